// The lottery-kind editor "彩种": one radio button per kind; clicking one makes it current, and
// "确定修改" writes the controls into that kind and the whole table into the kind file.
#pragma once

#include <QPointer>

#include "core/draw/cp_styles.h"
#include "widgets/module_form.h"
#include "widgets/shared_dialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

class Tf_cpstyle : public shared_dialog {
    Q_OBJECT
public:
    Tf_cpstyle();

    QRadioButton* rb[CP_KIND_COUNT]; // rb0 .. rb20
    QGroupBox* GroupBox2;
    QLineEdit* e_cpmm;
    QComboBox* combo_zhgs;
    QComboBox* combo_fhgs;
    QComboBox* combo_zh_from;
    QComboBox* combo_zh_to;
    QComboBox* combo_spec_from;
    QComboBox* combo_spec_to;
    QCheckBox* cb_hasspec;
    QComboBox* combo_ltorsz;
    QCheckBox* cb_run;
    QPushButton* Button1;
    QPushButton* b_ok;
    QPushButton* Button3;

    // Loads kind n into the controls and makes it current.
    void rbClick(int n);
    void cb_hasspecClick();
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;
    // However the dialog is closed, it closes with the OK result.
    void done(int result) override;
};

extern module_variable<Tf_cpstyle> f_cpstyle;

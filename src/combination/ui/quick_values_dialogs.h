// Two small dialogs for the allowed values of an indicator condition: "快速取值" (typed values or
// a from..to range) and "取值" (a check list whose item i stands for the value i).
#pragma once

#include <QPointer>
#include <cstdint>
#include <string>
#include <vector>

#include "widgets/module_form.h"
#include "widgets/shared_dialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class column_check_list;

class Tf_quickqz : public shared_dialog {
    Q_OBJECT
public:
    Tf_quickqz();

    std::vector<int32_t> values; // ascending after OK
    int32_t count = 0;
    std::string value_text; // the values' decimal texts without separator
    std::string formula;
    std::string zb_name;
    int32_t norm_from = 0; // the formula's smallest and largest value over the history
    int32_t norm_to = 0;

    QRadioButton* rb_qz;
    QLineEdit* e_qz;
    QRadioButton* rb_setfw;
    QComboBox* gb_from;
    QComboBox* gb_to;
    QPushButton* b_ok;
    QPushButton* b_cancel;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* b_cgfw;

public slots:
    void b_okClick();
    void rb_qzClick();
    void rb_setfwClick();
    void b_cgfwClick();
    void Button1Click(); // 提示
    void Button2Click(); // 过滤助手

protected:
    void showEvent(QShowEvent* event) override;

private:
    void switch_controls();
};

class Tf_xtqz : public shared_dialog {
    Q_OBJECT
public:
    Tf_xtqz();

    // The indexes of the checked items, ascending.
    std::vector<int32_t> checked_values() const;
    // The list emptied and filled with items, none ticked, the formula and the name edit set, then
    // shown modally; true on OK.
    bool pick(const std::vector<std::string>& items, const std::string& formula_text,
              const std::string& name);

    std::string formula;

    QLineEdit* e_zbmm;
    column_check_list* cb_xtqz;
    QCheckBox* cb_xtqz_rc;
    QPushButton* b_ok;
    QPushButton* b_cancel;
    QPushButton* b_allnot;
    QPushButton* b_all;
    QPushButton* b_reverse;
    QPushButton* b_glzs;

public slots:
    void b_okClick();
    void b_allnotClick();
    void b_allClick();
    void b_reverseClick();
    void b_glzsClick();

protected:
    void showEvent(QShowEvent* event) override;
};

extern module_variable<Tf_quickqz> f_quickqz;
extern module_variable<Tf_xtqz> f_xtqz;

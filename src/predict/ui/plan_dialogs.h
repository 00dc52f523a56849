// The plan tab's two dialogs: the item editor (编辑计划项目) and the formula library browser
// (计划公式收集库). The opener fills them before showing them and reads them after OK.
#pragma once

#include <QPointer>
#include <string>
#include <vector>

#include "widgets/module_form.h"
#include "widgets/shared_dialog.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class Tf_zhgl_ssjh_editor : public shared_dialog {
    Q_OBJECT
public:
    Tf_zhgl_ssjh_editor();

    void set_lines(const std::vector<std::string>& lines);
    std::vector<std::string> lines() const;

    QListWidget* lb_jhxm;
    QComboBox* combo_jhlx;
    QLineEdit* e_jhmm;
    QGroupBox* gb_zb;
    QLineEdit* e_zb_caption;
    QLineEdit* e_zb_code;
    QPushButton* b_sel;
    QPushButton* b_add;
    QPushButton* b_modify;
    QPushButton* b_delete;
    QPushButton* b_clear;
    QPushButton* b_up;
    QPushButton* b_down;
    QPushButton* b_save;
    QPushButton* b_load;

private:
    // The type part of a line from the fields; empty (after the message) when it is incomplete.
    bool line_from_fields(std::string& line);
    void b_selClick();
    void b_addClick();
    void lb_jhxmClick();
    void b_modifyClick();
    void b_deleteClick();
    void b_upClick(int delta);
    void combo_jhlxChange();
    void b_saveClick();
    void b_loadClick();
};

class Tf_zhgl_ssjh_gs_library : public shared_dialog {
    Q_OBJECT
public:
    Tf_zhgl_ssjh_gs_library();

    QTableWidget* sg_library;
    QComboBox* combo_jhmm;
    QLineEdit* e_gs;
    QPlainTextEdit* Memo1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;

    // Rebuilds the grid from the library entries of the chosen plan item.
    void combo_jhmmChange();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void sg_libraryClick();
    void Button3Click();
    void Button4Click();
};

extern module_variable<Tf_zhgl_ssjh_editor> f_zhgl_ssjh_editor;
extern module_variable<Tf_zhgl_ssjh_gs_library> f_zhgl_ssjh_gs_library;

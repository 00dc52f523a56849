// The windows the fix/kill workbench shows its results in: the row statistic's result window, the
// formula collection that stays open beside the workbench, and the 统计 window over the 不定位杀号
// grid.
#pragma once

#include <QPointer>

#include "widgets/module_form.h"
#include "widgets/shared_dialog.h"

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class up_down_edit;

// 频率统计's two lines, by value and by count; the caller sets the caption and shows it modally.
class Tf_resultjq : public shared_dialog {
    Q_OBJECT
public:
    Tf_resultjq();

    QPlainTextEdit* m_resultjq_1;
    QPlainTextEdit* m_resultjq_2;
    QPushButton* Button1;
};

// 收集当前公式: a list of formulas gathered from any tab, saved and loaded as a formula set.
class Tf_collectgs : public shared_dialog {
    Q_OBJECT
public:
    Tf_collectgs();

    QListWidget* l_gs;
    QLineEdit* e_add;
    QPushButton *b_add, *b_modify, *b_delete, *b_clear, *b_save, *b_load;

    void b_addClick();
    void b_modifyClick();
    void b_deleteClick();
    void b_clearClick();
    void b_saveClick();
    void b_loadClick();
    void l_gsClick();

private:
    void show_count();
};

// 统计: the numbers that lo..hi formulas of 不定位杀号 kill in each of the last periods, and how
// often each number was among them.
class Tf_tdsh_tj : public shared_dialog {
    Q_OBJECT
public:
    Tf_tdsh_tj();

    up_down_edit* e_tjqs;
    up_down_edit* e_tjcs_from;
    up_down_edit* e_tjcs_to;
    QPushButton* b_starttj;
    QPlainTextEdit* m_tj;

    void b_starttjClick();

protected:
    void showEvent(QShowEvent* event) override;
};

extern module_variable<Tf_resultjq> f_resultjq;
extern module_variable<Tf_collectgs> f_collectgs;
extern module_variable<Tf_tdsh_tj> f_tdsh_tj;
// The formula-set files' dialog filter and their folder.
QString formula_set_filter();
QString formula_set_folder();

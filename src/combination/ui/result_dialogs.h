// Dialogs of the result menu: the prize dialog of a period, the removal list and the set
// operations over result files. Created once at start and kept, with what they hold, until exit.
#pragma once

#include <QPointer>
#include <QStringList>
#include <cstdint>

#include "widgets/module_form.h"
#include "widgets/shared_dialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
enum class zh_set_op;

// "对奖": a period and its numbers; the caller sets the masks and captions of e_zh and e_spec.
class Tf_checkreward : public shared_dialog {
    Q_OBJECT
public:
    Tf_checkreward();

    QLineEdit* me_qs;
    QLabel* l_zh;
    QLineEdit* e_zh;
    QLabel* l_spec;
    QLineEdit* e_spec;
    QPushButton* b_ok;
    QPushButton* b_cancel;

public slots:
    // Fills the numbers of the typed period once it has seven characters.
    void me_qsChange();

protected:
    void showEvent(QShowEvent* event) override;
};

// "滤除组号": the bets to remove, one a line.
class Tf_zq_lczh : public shared_dialog {
    Q_OBJECT
public:
    Tf_zq_lczh();

    // The non-empty memo lines as entries of main_count numbers joined by blanks.
    void parse_list(QStringList& list) const;
    // The memo's lines as they stand.
    QStringList memo_lines() const;

    // How many numbers a line holds, for the hint; main_count when 0.
    int32_t numbers = 0;

    QLabel* l_hint;
    QPlainTextEdit* m_delete;
    QPushButton* b_ok;
    QPushButton* b_cancel;
    QPushButton* b_load;
    QPushButton* b_save;
    QPushButton* Button1;
    QPushButton* Button2;

public slots:
    void b_loadClick();
    void b_saveClick();
    void Button2Click(); // 提示
};

// "交集运算": result files combined from the top of the list down.
class Tf_jqys : public shared_dialog {
    Q_OBJECT
public:
    Tf_jqys();

    zh_set_op operation() const;

    QListWidget* ListBox1;
    QGroupBox* gb_style;
    QRadioButton* rb_jq;
    QRadioButton* rb_pq;
    QRadioButton* rb_cq;
    QRadioButton* rb_ja;
    QPlainTextEdit* Memo1;
    QLabel* l_result_count;
    QPushButton* b_add;
    QPushButton* b_modify;
    QPushButton* b_delete;
    QPushButton* b_clear;
    QPushButton* b_up;
    QPushButton* b_down;
    QPushButton* b_start;
    QPushButton* b_ok;
    QPushButton* b_cancel;

public slots:
    void b_addClick();
    void b_modifyClick();
    void b_upClick();
    void b_downClick();
    void b_startClick();

private:
    void move_selected(int step);
};

extern module_variable<Tf_checkreward> f_checkreward;
extern module_variable<Tf_zq_lczh> f_zq_lczh;
extern module_variable<Tf_jqys> f_jqys;

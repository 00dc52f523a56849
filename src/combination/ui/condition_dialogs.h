// The small dialogs of the condition menu: the batch filter's file list, the period choice and
// the display choice of the right/wrong report. Created once at start, kept until exit.
#pragma once

#include <QPointer>

#include "widgets/module_form.h"
#include "widgets/shared_dialog.h"

class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;

// "批量过滤": the condition files to run, in order. The list is kept from one use to the next.
class Tf_groupfilter : public shared_dialog {
    Q_OBJECT
public:
    Tf_groupfilter();
    QStringList files() const;

    QListWidget* lb_cond;
    QPushButton* b_add;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;

private:
    void b_addClick();
};

// "选择期号": one period of the working table; the last one preselected.
class Tf_qh : public shared_dialog {
    Q_OBJECT
public:
    Tf_qh();
    QComboBox* cb_qh;
    QPushButton* b_ok;

protected:
    void showEvent(QShowEvent* event) override;
};

// "选择": which lines of the right/wrong report to show.
class Tf_condchoice : public shared_dialog {
    Q_OBJECT
public:
    Tf_condchoice();
    QRadioButton* rb_1;
    QRadioButton* rb_2;
    QRadioButton* rb_3;
    QPushButton* b_ok;
};

extern module_variable<Tf_groupfilter> f_groupfilter;
extern module_variable<Tf_qh> f_qh;
extern module_variable<Tf_condchoice> f_condchoice;

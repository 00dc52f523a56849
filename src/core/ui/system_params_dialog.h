// "系统参数设置": the new-draw check and the plan delivery settings of cp_datainfo.
#pragma once

#include <QPointer>

#include "widgets/module_form.h"
#include "widgets/shared_dialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QWidget;
struct tcpdatainfo;

class Tf_sysparamset : public shared_dialog {
    Q_OBJECT
public:
    Tf_sysparamset();

    QTabWidget* PageControl1;
    QWidget *ts_gx, *ts_fs;
    QCheckBox* cb_dirup_allow;
    QLineEdit* e_dirup_interval;
    QSpinBox* ud_dirup_interval;
    QCheckBox* cb_auto_gxsjq;
    QRadioButton* rb_check[3];  // rb_check_0 .. rb_check_2
    QRadioButton* rb_update[5]; // rb_update_0 .. rb_update_4
    QPushButton *b_site_test, *b_default;
    QCheckBox* cb_fs_auto;
    QRadioButton *rb_fs_ctrenter, *rb_fs_enter, *rb_fs_alts;
    QLabel* l_fs_note;
    QListWidget* lb_fs;
    QPushButton *b_fs_add, *b_fs_delete, *b_fs_clear;
    QPushButton *b_ok, *b_cancel;

    // The settings into the controls, and back after OK (the interval in milliseconds).
    void load(const tcpdatainfo& info);
    void store(tcpdatainfo& info) const;

private:
    QWidget* build_update_tab();
    QWidget* build_deliver_tab();
    void cb_dirup_allowClick();
    void b_fs_addClick();
    void b_okClick();
};

extern module_variable<Tf_sysparamset> f_sysparamset;

// "隔期处理": which periods form the working table (all, every (n + 1)-th, or one period tail).
// Every change is stored into the current kind's gap settings, rebuilds the working table at once
// and refills the number grid of the selected draws.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>

#include "widgets/module_form.h"

class number_grid;

class Tf_jgcl : public QDialog {
    Q_OBJECT
public:
    explicit Tf_jgcl(QWidget* parent = nullptr);
    QRadioButton* rb_nojg;
    QRadioButton* rb_jgqs;
    QRadioButton* rb_qwh;
    QComboBox* gb_jgqs;
    QComboBox* gb_jgqs_wy;
    QComboBox* gb_qwh;
    QComboBox* cb_fq;
    QPushButton* b_ok;
    QRadioButton* rb_show_zh;
    QRadioButton* rb_show_zhspec;
    QPushButton* b_dc;
    number_grid* sg_bhdb;

    // Sets the controls from the current kind's settings without storing anything.
    void preset();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void apply_interval_mode();
    void enable_boxes();
    void b_dcClick();
    bool presetting = false;
};

extern module_variable<Tf_jgcl> f_jgcl;

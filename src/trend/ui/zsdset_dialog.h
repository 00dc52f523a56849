// 图表属性设置: grid lines, point values, the statistics range and the value axis of the two
// charts of 指标走势. Created once at start; its choices stay from one use to the next.
#pragma once

#include <QPointer>

#include "widgets/module_form.h"
#include "widgets/shared_dialog.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class t_s_zsd;

class Tf_zsdset : public shared_dialog {
    Q_OBJECT
public:
    Tf_zsdset();

    QCheckBox *cb_web, *cb_signal;
    QRadioButton *rb_all, *rb_show, *rb_setfw;
    QComboBox *cb_fxtj_from, *cb_fxtj_to;
    QRadioButton *rb_cgxs, *rb_jcxs, *rb_y_max;
    QComboBox* cb_y_max;
    QPushButton *b_ok, *b_cancel;

    // Fills the dialog from the indicator chart and the working table's periods, shows it and,
    // on 确定, applies it to both charts. True on 确定.
    bool edit(t_s_zsd& zbzs_chart, t_s_zsd& tz_chart);
};

extern module_variable<Tf_zsdset> f_zsdset;

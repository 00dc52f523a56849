// The page 扩展系列一 of the analysis workbench: ten options, each a call of one extension function
// of the formula language with its style combo and number boxes, drawn on the shared workbench
// chart. The formula itself is built by trend/extend_formulas.h. Every click of an option, change
// of a style, key released in a number box or arrow click redraws at once; so does showing the
// page.
#pragma once

#include <QObject>
#include <array>
#include <string>

#include "trend/extend_formulas.h"

class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class Tf_fxd;
class up_down_edit;
class workbench_chart;

class extend_page : public QObject {
    Q_OBJECT
public:
    // Builds the page's controls into the form's page ts_extend.
    explicit extend_page(Tf_fxd& form);

    QGroupBox* gb_extend;
    QRadioButton *rb_c_fq, *rb_c_ys, *rb_c_cz, *rb_c_hz, *rb_c_xw_cz, *rb_c_xw_hz, *rb_c_ylz, *rb_c_same,
        *rb_c_lwr, *rb_c_gqch;
    // "求奖号个数" / "求奖号和值"; any typed text other than the first counts as the second.
    QComboBox *cb_c_fq_style, *cb_c_ys_style, *cb_c_ylz_3, *cb_c_gqch_3;
    // The number boxes with their up-downs UpDown1 .. UpDown17, in this order.
    up_down_edit *cb_c_fq_1, *cb_c_fq_2, *cb_c_ys_1, *cb_c_ys_2, *cb_c_cz, *cb_c_hz, *cb_c_xw_cz, *cb_c_xw_hz,
        *cb_c_ylz_1, *cb_c_ylz_2, *cb_c_same_1, *cb_c_same_2, *cb_c_lwr_1, *cb_c_lwr_2, *cb_c_lwr_3,
        *cb_c_gqch_1, *cb_c_gqch_2;
    QPushButton* b_extend_zbpx; // 指标剖析
    workbench_chart* Chart_extend;

    // The page's boxes as the formula builder takes them.
    extend1_params params() const;
    std::string build_extend_formula() const;
    // Builds the formula and fills the chart.
    void draw_extend();

    void ts_extendShow();
    void b_extend_zbpxClick();

private:
    Tf_fxd& form;
};

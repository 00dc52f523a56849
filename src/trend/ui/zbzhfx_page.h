// The page 指标组合 of the analysis workbench: up to seven indicators in slots, combined by one
// of seven functions of the formula language into one value per period, drawn on the shared
// workbench chart. The formula itself is built by trend/combine_formula.h; the saved groups of
// "常用指标组合" are the list lines of trend/analysis_frame.h.
#pragma once

#include <QObject>
#include <array>
#include <string>

#include "trend/combine_formula.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;
class Tf_fxd;
class workbench_chart;

class zbzhfx_page : public QObject {
    Q_OBJECT
public:
    // Builds the page's controls into the form's page ts_zbzhfx.
    explicit zbzhfx_page(Tf_fxd& form);

    std::array<QLineEdit*, 7> e_zbzhfx; // e_zbzhfx_1 .. e_zbzhfx_7
    QPushButton* b_zbzhfx_refresh;
    QListWidget* lb_zbzhfx_style;
    QPushButton* b_zbzhfx_set;
    QPushButton* Button10; // 指标剖析
    QPushButton* Button11; // 过滤设置
    QComboBox* cb_zbzhfx_qs;
    // rb_tzfunc, rb_bdwylfunc, rb_csfunc, rb_lwrfunc, rb_ztjfunc, rb_wzxtfunc, rb_ztj
    std::array<QRadioButton*, COMBINE_FUNCTION_COUNT> rb_func;
    QLineEdit* e_ztj;
    QGroupBox* gb_zbzh_tz;
    QListWidget* lb_zbzhfx;
    QGroupBox* gb_zbzh_param;
    std::array<QComboBox*, 5> cb_zbzh_param;
    std::array<QLabel*, 5> l_zbzh_param;
    workbench_chart* chart_zbzhfx;

    // The page's texts as the formula builder takes them (selects the first feature when none is).
    combine_page_texts page_texts();
    std::string build_combine_formula();
    // Builds the formula and fills the chart.
    void draw_zbzhfx();
    // Rewrites the saved groups of the current numbers per draw from the list.
    void save_zbzhfx_styles();
    // Fills the list with the saved groups of the current numbers per draw, the first selected.
    void load_styles();

    void ts_zbzhfxShow();
    void lb_zbzhfx_styleClick();
    void e_zbzhfxClick(size_t slot);
    void function_chosen(combine_function f);
    void e_ztjClick();
    void b_zbzhfx_setClick();
    void Button10Click(); // 指标剖析
    void Button11Click(); // 过滤设置

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    combine_function checked_function() const;

    Tf_fxd& form;
};

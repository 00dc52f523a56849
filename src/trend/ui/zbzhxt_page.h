// The page 形态走势 of the analysis workbench: two or three indicators reduced to a pattern per
// period (trend/pattern_kinds.h), its number drawn on the shared workbench chart with the legend
// of what each number stands for below it. The common indicator groups are shared with 形态图表.
//
// Whenever the indicator count becomes two, by the count switch or by a change of lottery kind,
// set_indicator_count disables the third field, checks 单选奇偶 in place of 更多组合指标 (which
// has no value for two indicators) and disables 更多组合指标 with its list; three enables them.
//
// The indicator fields of 形态走势 and 形态图表 mirror each other through mirror_line_edits.
#pragma once

#include <QObject>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "trend/pattern_kinds.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class Tf_fxd;
class workbench_chart;

class zbzhxt_page : public QObject {
    Q_OBJECT
public:
    // Builds the page's controls into the form's page ts_zbzhxt.
    explicit zbzhxt_page(Tf_fxd& form);

    std::array<QLineEdit*, 3> e_zbzhxt_zb; // e_zbzhxt_zb1 .. e_zbzhxt_zb3
    QRadioButton* rb_zbzhxt_2;
    QRadioButton* rb_zbzhxt_3;
    std::array<QRadioButton*, ZBXT_KIND_COUNT> rb_kind; // by pattern code: rb_dxjo, rb_zxjo, ...
    QRadioButton* rb_morezhzb;
    QComboBox* cb_morezhzb; // choose-only
    QComboBox* cb_zbzhxt_style;
    QPushButton* b_zbzhxt_refresh;
    QPushButton* b_zbzhxt_set;
    QPushButton* b_zbzhxt_zbpx;
    QPushButton* b_zbzhxt_filterset;
    QPlainTextEdit* m_zbzhxt; // the legend
    workbench_chart* chart_zbzhxt;

    // 2 or 3, as the count options stand.
    int32_t indicator_count() const;
    // The checked pattern code, or 22 + the item of 更多组合指标.
    int32_t pattern_code() const;
    // The fields, the count and the code as the pattern formula takes them.
    zbxt_formula_input formula_input() const;
    std::string build_zbxt_formula() const;
    // Writes the legend, then fills the chart.
    void draw_zbzhxt();
    // Rewrites the common indicator groups of the current numbers per draw from the list.
    void save_zbzhxt_styles();
    // The field and options that depend on the count (see the top of this file); the count
    // options themselves are left as they are.
    void set_indicator_count(int32_t count);
    // Refills the list of common indicator groups, selecting item current (-1 none), without
    // running its change handler.
    void set_styles(const std::vector<std::string>& styles, int current);
    // After a change of lottery kind the count options follow the numbers per draw, without
    // running their click handlers.
    void kind_changed();

    void ts_zbzhxtShow();
    void cb_zbzhxt_styleChange();
    void count_chosen(int32_t count);
    void e_zbzhxt_zbClick(size_t field);
    // Edits the group list of both pattern pages.
    void b_zbzhxt_setClick();
    void b_zbzhxt_zbpxClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Tf_fxd& form;
};

// Checks the count option that fits the numbers per draw (none below two) without running the
// options' click handlers.
void check_kind_count(QRadioButton* two, QRadioButton* three);

// From now on a change of either field's text is copied into the other. The copy does not come
// back: a guard shared by the pair stops the second change.
void mirror_line_edits(QLineEdit* a, QLineEdit* b);

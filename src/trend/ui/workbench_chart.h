// The line chart that 扩展系列一, 扩展系列二, 指标组合 and 形态走势 share: a formula's value per
// record of the working table as a line with its value marks ("走势图", series 1) and the
// amplitude zf(formula) as bars ("振幅", series 0), point i at x = i labelled with its period
// ("预测区" for the prediction row), with the scroll bar, "放大", "缩小" and the two check boxes
// that switch the series.
//
// Use: make one with the page's names (workbench_chart_names below), lay it out on the page,
// set `rebuild` to the page's builder (the check boxes run it) and call fill() from the builder:
//     chart_zbzhfx = new workbench_chart(zbzhfx_chart_names, ts_zbzhfx);
//     chart_zbzhfx->rebuild = [this] { draw_zbzhfx(); };
//     ...
//     chart_zbzhfx->fill(formula, title);
//
// Behaviour:
// - fill() keeps every point's value, amplitude and label, shows the last page (the window rules
//   of trend/workbench_chart.h), and forgets the crosshair. A formula that does not compile is
//   reported and leaves the chart empty, the title and the window as they were.
// - The scroll bar moves the window; "放大"/"缩小" move the axis minimum by five points and set
//   the points per page, which later fills keep.
// - The two series and the bottom axis hold only the points in view and one either side: every
//   scroll, zoom or fill lays out and paints one page, however long the history. Where the plot
//   is too narrow for a label a point, every n-th point keeps its label, counted back from the
//   last one in view, so the labels never overlap.
// - Over the freshly painted chart the view draws a green dashed frame one point spacing wide
//   around the prediction row's point while it is in view, and a dotted crosshair at the latest
//   mouse position (ftc_chart_view).
// - The line takes the chart look (register_chart_look); the popup "图表设置" edits it and
//   applies it to every registered chart on OK. The charts are drawn flat.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "trend/workbench_chart.h"

class QAreaSeries;
class QCategoryAxis;
class QChart;
class QCheckBox;
class QHBoxLayout;
class QLineSeries;
class QMenu;
class QPushButton;
class QScrollBar;
class QValueAxis;
class ftc_chart_view;

// The object names of one chart's components and its background colour.
struct workbench_chart_names {
    const char* chart;
    const char* bars;
    const char* line;
    const char* scroll_bar;
    const char* larger;
    const char* smaller;
    const char* show_line;
    const char* show_bars;
    QColor background;
};
extern const workbench_chart_names extend_chart_names;  // 扩展系列一
extern const workbench_chart_names extend2_chart_names; // 扩展系列二
extern const workbench_chart_names zbzhfx_chart_names;  // 指标组合
extern const workbench_chart_names zbzhxt_chart_names;  // 形态走势

class workbench_chart : public QWidget {
    Q_OBJECT
public:
    workbench_chart(const workbench_chart_names& names, QWidget* parent);

    // The page's builder; the two check boxes run it. Empty: they only switch the series.
    std::function<void()> rebuild;

    // Fills the chart with formula's values and amplitudes and sets the title. False, after the
    // message, when the formula does not compile.
    bool fill(const std::string& formula, const QString& title);

    // Empties the chart: no points, no prediction frame; the title and the window stay.
    void clear();

    const chart_window& window() const { return shown; }
    // The value of every point of the last fill, point i at x = i.
    const std::vector<int32_t>& values() const { return point_values; }

    QChart* chart;
    ftc_chart_view* view;  // object name: the chart's name
    QAreaSeries* bars;     // series 0, "振幅": the points in view
    QLineSeries* line;     // series 1, "走势图": the points in view
    QCategoryAxis* axis_x; // labelled at the points in view
    QValueAxis* axis_y;
    QScrollBar* scroll_bar;
    QPushButton* larger;  // 放大
    QPushButton* smaller; // 缩小
    QCheckBox* show_line; // 走势图
    QCheckBox* show_bars; // 振幅条形图
    // The row under the scroll bar with the zoom buttons and the check boxes; a page may add its
    // own controls to it.
    QHBoxLayout* controls;
    QMenu* pm_chart_set;

private:
    void apply_window();
    // The period labels of the points in view, every label_step()-th one.
    void label_axis();
    int32_t label_step() const;
    void switch_series();
    void scrolled(int position);
    void zoom(int32_t step);

    std::vector<int32_t> point_values; // of every point; the line shows those in view
    QStringList labels;                // of every point
    std::vector<int32_t> amplitudes;   // of every point; the bars show those in view
    QLineSeries* bar_tops;
    QLineSeries* bar_base;
    chart_window shown;
    int32_t labelled_every = 1;
};

/*
 * Draws a formula's values as a line and its amplitudes as bars over one x axis, a page of points
 * at a time. fill evaluates the formula, stores the complete result and chooses the window;
 * apply_window then copies the stretch in view into the Qt series and labels the axis. Scrolling
 * and zooming change just the window `shown` and go through apply_window again, without evaluating
 * the formula. The scroll bar is set with its signals blocked, which keeps apply_window from
 * calling itself.
 */
#include "trend/ui/workbench_chart.h"

#include <QAction>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/draw/datainfo.h"
#include "widgets/chart_look.h"
#include "widgets/chart_set_dialog.h"
#include "widgets/form_builder.h"
#include "widgets/ftc_chart_view.h"

// The initialisers follow the member order of workbench_chart_names, so the second string names
// the bars and the third the line: here Series2 is the bars and Series1 the line.
const workbench_chart_names extend_chart_names{"Chart_extend",  "Series2",          "Series1",
                                               "sb_extend_h",   "bb_extend_larger", "bb_extend_smaller",
                                               "cb_extend_zsd", "cb_extend_bar",    QColor(255, 176, 216)};
const workbench_chart_names extend2_chart_names{"Chart_extend2",  "BarSeries1",        "LineSeries1",
                                                "sb_extend2_h",   "bb_extend2_larger", "bb_extend2_smaller",
                                                "cb_extend2_zsd", "cb_extend2_bar",    QColor(255, 214, 172)};
const workbench_chart_names zbzhfx_chart_names{"chart_zbzhfx",  "BarSeries2",       "LineSeries2",
                                               "sb_zbzhfx_h",   "bb_zbzhfx_larger", "bb_zbzhfx_smaller",
                                               "cb_zbzhfx_zsd", "cb_zbzhfx_bar",    QColor(200, 255, 214)};
const workbench_chart_names zbzhxt_chart_names{"chart_zbzhxt",  "BarSeries3",       "LineSeries3",
                                               "sb_zbzhxt_h",   "bb_zbzhxt_larger", "bb_zbzhxt_smaller",
                                               "cb_zbzhxt_zsd", "cb_zbzhxt_bar",    QColor(206, 206, 255)};

namespace {
// Half the width of an amplitude bar, in points.
constexpr double BAR_HALF = 0.3;

} // namespace

workbench_chart::workbench_chart(const workbench_chart_names& names, QWidget* parent) : QWidget(parent) {
    chart = new QChart;
    chart->setTitle(QStringLiteral("走势图"));
    chart->legend()->hide();
    QLinearGradient background(0, 0, 0, 1);
    background.setCoordinateMode(QGradient::ObjectBoundingMode);
    background.setColorAt(0, names.background);
    background.setColorAt(1, Qt::white);
    chart->setBackgroundBrush(background);
    chart->setPlotAreaBackgroundVisible(false);

    // Bars as one area between the bar tops and the zero line, so they sit on the same x axis
    // as the line.
    bar_tops = new QLineSeries(chart);
    bar_base = new QLineSeries(chart);
    bars = new QAreaSeries(bar_tops, bar_base);
    bars->setObjectName(QString::fromLatin1(names.bars));
    bars->setName(QStringLiteral("振幅"));
    QLinearGradient silver(0, 0, 0, 1);
    silver.setCoordinateMode(QGradient::ObjectBoundingMode);
    silver.setColorAt(0, QColor(240, 240, 240));
    silver.setColorAt(1, QColor(192, 192, 192));
    bars->setBrush(silver);
    bars->setPen(QPen(Qt::gray, 1));
    chart->addSeries(bars);

    line = new QLineSeries;
    line->setObjectName(QString::fromLatin1(names.line));
    line->setName(QStringLiteral("走势图"));
    line->setPen(QPen(Qt::gray, 1));
    line->setPointLabelsVisible(true);
    line->setPointLabelsFormat(QStringLiteral("@yPoint"));
    line->setPointLabelsClipping(true);
    chart->addSeries(line);

    axis_x = new QCategoryAxis(chart);
    // A category's label stands at its end value, so appending a label with value i puts it right
    // at point i.
    axis_x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis_x->setLabelsAngle(-90);
    axis_x->setTruncateLabels(false);
    axis_x->setRange(0, 25);
    chart->addAxis(axis_x, Qt::AlignBottom);
    axis_y = new QValueAxis(chart);
    axis_y->setLabelFormat(QStringLiteral("%d"));
    // Dynamic ticks are counted from the anchor in steps of the interval: with step 5 and a range
    // of -3 to 12 they stand at 0, 5 and 10, so zero keeps its tick.
    axis_y->setTickType(QValueAxis::TicksDynamic);
    axis_y->setTickAnchor(0);
    axis_y->setTickInterval(1);
    chart->addAxis(axis_y, Qt::AlignLeft);
    for (QAbstractSeries* s : {static_cast<QAbstractSeries*>(bars), static_cast<QAbstractSeries*>(line)}) {
        s->attachAxis(axis_x);
        s->attachAxis(axis_y);
    }
    register_chart_look(chart, 1);
    style_chart(chart, line, cp_datainfo);

    view = new ftc_chart_view(chart, this);
    view->setObjectName(QString::fromLatin1(names.chart));
    view->setFrameShape(QFrame::Panel);
    view->setFrameShadow(QFrame::Sunken);
    pm_chart_set = new QMenu(view);
    pm_chart_set->setObjectName(QStringLiteral("pm_chart_set"));
    QAction* n_chart_set = pm_chart_set->addAction(QStringLiteral("图表设置"));
    n_chart_set->setObjectName(QStringLiteral("n_chart_set"));
    connect(n_chart_set, &QAction::triggered, this, [] { edit_chart_look(); });
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pm_chart_set->popup(view->mapToGlobal(at)); });

    scroll_bar = named<QScrollBar>(this, names.scroll_bar, Qt::Horizontal);
    scroll_bar->setRange(0, 0);
    scroll_bar->setPageStep(0);
    larger = named<QPushButton>(this, names.larger, QStringLiteral("放大"));
    smaller = named<QPushButton>(this, names.smaller, QStringLiteral("缩小"));
    show_line = named<QCheckBox>(this, names.show_line, QStringLiteral("走势图"));
    show_line->setChecked(true);
    show_bars = named<QCheckBox>(this, names.show_bars, QStringLiteral("振幅条形图"));
    switch_series();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view, 1);
    layout->addWidget(scroll_bar);
    controls = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(larger), static_cast<QWidget*>(smaller),
                       static_cast<QWidget*>(show_line), static_cast<QWidget*>(show_bars)})
        controls->addWidget(w);
    controls->addStretch(1);
    layout->addLayout(controls);

    connect(scroll_bar, &QScrollBar::valueChanged, this, &workbench_chart::scrolled);
    // A wider or narrower plot may fit more or fewer period labels.
    connect(chart, &QChart::plotAreaChanged, this, [this] {
        // Relabelling can itself move the plot area and bring this handler back; comparing with
        // the step last used ends that round as soon as the step holds.
        if (label_step() != labelled_every)
            label_axis();
    });
    connect(larger, &QPushButton::clicked, this, [this] { zoom(5); });
    connect(smaller, &QPushButton::clicked, this, [this] { zoom(-5); });
    // setChecked doesn't emit clicked, so setting a box from code neither switches the series nor
    // rebuilds. The series are switched first, which makes the boxes work without a builder too.
    for (QCheckBox* box : {show_line, show_bars})
        connect(box, &QCheckBox::clicked, this, [this] {
            switch_series();
            if (rebuild)
                rebuild();
        });
}

void workbench_chart::switch_series() {
    line->setVisible(show_line->isChecked());
    bars->setVisible(show_bars->isChecked());
}

void workbench_chart::clear() {
    bar_tops->clear();
    bar_base->clear();
    line->clear();
    point_values.clear();
    amplitudes.clear();
    labels.clear();
    view->set_prediction_point(std::nullopt);
}

bool workbench_chart::fill(const std::string& formula, const QString& title) {
    clear();
    switch_series();
    const std::optional<chart_fill_data> data = chart_fill_data_of(formula);
    if (!data)
        return false;
    const auto n = static_cast<int32_t>(data->values.size());

    // Starting from 0 and 1 keeps the zero line in range and gives an empty or all-zero result
    // some height. The loop counts by values, so amplitudes must be at least as long. Hidden bars
    // count too, so the scale doesn't jump when a box is switched.
    int32_t lo = 0, hi = 1;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t v = data->values[size_t(i)], a = data->amplitudes[size_t(i)];
        lo = std::min({lo, v, a});
        hi = std::max({hi, v, a});
    }
    point_values = data->values;
    amplitudes = data->amplitudes;
    // The zero line reaches one point past either end, beyond the outer bars' half width, and
    // stays two points however long the history is: 100 points give -1 to 100.
    bar_base->replace(QList<QPointF>{QPointF(-1, 0), QPointF(std::max(n, 1), 0)});

    labels.reserve(n);
    for (const std::string& label : data->labels)
        labels.append(QString::fromStdString(label));
    // Leaves about a tenth of the height free above the highest point, and at least 1: lo = -5 and
    // hi = 25 give 25 + 3 + 1 = 29, an empty result 1 + 0 + 1 = 2.
    const int32_t top = hi + (hi - lo) / 10 + 1;
    // The step first: the range lays the axis out at once, with the step it has then.
    axis_y->setTickInterval(value_axis_step(int64_t(top) - lo));
    axis_y->setRange(lo, top);

    chart->setTitle(title);
    fill_window(shown, n);
    apply_window();
    if (n > 0 && data->labels.back() == PREDICT_LABEL)
        view->set_prediction_point(QPointF(n - 1, data->values.back()));
    view->forget_crosshair();
    return true;
}

void workbench_chart::apply_window() {
    {
        const QSignalBlocker quiet(scroll_bar);
        scroll_bar->setRange(shown.shown.bar_min, shown.shown.bar_max);
        scroll_bar->setValue(shown.shown.position);
    }
    // The series hold the points in view and one either side (so the line runs on to the plot's
    // edges): Qt Charts strokes, marks and labels every point a series holds, in view or not, so
    // a scroll, a zoom or a paint costs one page and not the whole history.
    {
        const int32_t n = static_cast<int32_t>(point_values.size());
        // With axis_min 75 and axis_max 99 of 100 points this copies 74 to 99, since there is no
        // point 100. With no points `to` is below zero and the loop doesn't run.
        const int32_t from = std::max<int32_t>(0, static_cast<int32_t>(shown.shown.axis_min) - 1);
        const int32_t to = std::min<int32_t>(n - 1, static_cast<int32_t>(shown.shown.axis_max) + 1);
        QList<QPointF> points, tops;
        points.reserve(std::max(0, to - from + 1));
        tops.reserve(4 * std::max(0, to - from + 1));
        for (int32_t i = from; i <= to; ++i) {
            points << QPointF(i, point_values[size_t(i)]);
            const int32_t a = amplitudes[size_t(i)];
            // Four corners draw one bar: point 10 with amplitude 7 gives (9.7, 0), (9.7, 7),
            // (10.3, 7), (10.3, 0). The next bar starts at 10.7, and between them the edge runs
            // along zero, so the area there has no height.
            tops << QPointF(i - BAR_HALF, 0) << QPointF(i - BAR_HALF, a) << QPointF(i + BAR_HALF, a)
                 << QPointF(i + BAR_HALF, 0);
        }
        line->replace(points);
        bar_tops->replace(tops);
    }
    label_axis();
    axis_x->setRange(shown.shown.axis_min, shown.shown.axis_max);
}

int32_t workbench_chart::label_step() const {
    // Rotated period labels stand side by side as thick as their digits are high; on a narrow
    // plot every n-th point keeps its label, counted back from the last one in view.
    const double span = shown.shown.axis_max - shown.shown.axis_min;
    // Zero stands for a plot not laid out yet or an empty span, and the last line then answers 1.
    // Otherwise a 500 wide plot over a span of 100 gives 5 a point, and labels 13 thick need
    // ceil(13 / 5) = 3, so one point in three is labelled.
    const double per_point = span > 0 ? chart->plotArea().width() / span : 0;
    const int thickness =
        QFontMetrics(axis_x->labelsFont()).tightBoundingRect(QStringLiteral("0123456789预测区")).height() + 3;
    return per_point > 0 ? std::max(1, static_cast<int>(std::ceil(thickness / per_point))) : 1;
}

void workbench_chart::label_axis() {
    // The axis carries the labels of the points in view only, likewise. Each change of the
    // categories lays the axis out again: they change quietly and the axis is laid out once.
    labelled_every = label_step();
    {
        const QSignalBlocker quiet(axis_x);
        for (const QString& label : axis_x->categoriesLabels())
            axis_x->remove(label);
        const int32_t first = std::max<int32_t>(0, static_cast<int32_t>(shown.shown.axis_min));
        const int32_t last = std::min<int32_t>(static_cast<int32_t>(labels.size()) - 1,
                                               static_cast<int32_t>(shown.shown.axis_max));
        // Set after the removal, while the axis has no categories: it is the lower edge of the
        // first one, and has to lie below the first label's value.
        axis_x->setStartValue(first - 1);
        // Counts up because QCategoryAxis takes a category only when its value is above the
        // previous one; it also refuses a label it already has. With last = 100 and a step of 3,
        // points 100, 97 and 94 are labelled.
        for (int32_t i = first; i <= last; ++i)
            if ((last - i) % labelled_every == 0)
                axis_x->append(labels[i], i);
    }
    // The blocker has ended with its block, so this one signal gets through and stands for all the
    // silent changes above.
    emit axis_x->categoriesChanged();
}

void workbench_chart::scrolled(int position) {
    scroll_window(shown, position);
    apply_window();
}

void workbench_chart::zoom(int32_t step) {
    // A false from zoom_window leaves the chart as it stands and saves a redraw.
    if (zoom_window(shown, step))
        apply_window();
}

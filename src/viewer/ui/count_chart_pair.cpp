/*
 * Draws one list of count points as a pie and as a paged bar chart with its own text marks above
 * the bars. show_points stores the points and rebuilds slices, bars, marks and the scroll range,
 * then scroll_to picks the page and place_marks puts the marks over the visible bars. The stored
 * points and the marks run in parallel by index, so they have to be replaced together. Scrolling
 * and changes of the plot area reuse them without a rebuild.
 */
#include "viewer/ui/count_chart_pair.h"

#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QPieSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>

#include "widgets/chart_look.h"

count_chart_pair::count_chart_pair(QWidget* parent, const char* pie_name, const QString& pie_title,
                                   const char* bar_name, const QString& bar_title, const char* scroll_name)
    : QObject(parent) {
    pie = new QChart;
    this->pie_title = pie_title;
    pie->setTitle(pie_title);
    pie->legend()->hide();
    pie_series = new QPieSeries(pie);
    pie_series->setPieSize(0.6); // room for the labels round the pie
    pie->addSeries(pie_series);
    pie_view = new QChartView(pie, parent);
    pie_view->setObjectName(QString::fromLatin1(pie_name));
    pie_view->setRenderHint(QPainter::Antialiasing);

    bar = new QChart;
    bar->setTitle(bar_title);
    bar->legend()->hide();
    bar_series = new QBarSeries(bar);
    bar->addSeries(bar_series);
    axis_x = new QBarCategoryAxis(bar);
    axis_x->setTruncateLabels(false);
    axis_y = new QValueAxis(bar);
    axis_y->setLabelFormat(QStringLiteral("%d"));
    bar->addAxis(axis_x, Qt::AlignBottom);
    bar->addAxis(axis_y, Qt::AlignLeft);
    // An axis can be attached only once it and the series are on the same chart, so this follows
    // addSeries and addAxis.
    bar_series->attachAxis(axis_x);
    bar_series->attachAxis(axis_y);
    bar_view = new QChartView(bar, parent);
    bar_view->setObjectName(QString::fromLatin1(bar_name));

    scroll = new QScrollBar(Qt::Horizontal, parent);
    scroll->setObjectName(QString::fromLatin1(scroll_name));
    connect(scroll, &QScrollBar::valueChanged, this, &count_chart_pair::scroll_to);
    // The marks are placed in pixels, so they must be placed again when the plot area moves or
    // changes size.
    connect(bar, &QChart::plotAreaChanged, this, &count_chart_pair::place_marks);
}

void count_chart_pair::clear() {
    show_points({}, false, 0);
}

void count_chart_pair::show_points(const std::vector<count_point>& points, bool percent, int32_t per_page) {
    shown = points;
    page = per_page;
    int64_t total = 0;
    for (const count_point& p : points)
        total += p.y;

    pie_series->clear();
    // With more points than PIE_MAX_SLICES the pie stays empty and its title says so; the bars
    // still show them all.
    const bool pie_readable = points.size() <= size_t(PIE_MAX_SLICES);
    pie->setTitle(pie_readable ? pie_title : QString::fromUtf8(PIE_TOO_MANY_TEXT));
    if (pie_readable && !points.empty()) {
        // Appended as one list: each single append lays the whole pie out again.
        QList<QPieSlice*> slices;
        QPieSlice* biggest = nullptr;
        for (const count_point& p : points) {
            auto* slice =
                new QPieSlice(QString::fromStdString(pie_mark_text(p.label, p.y, total, percent)), p.y);
            slice->setLabelVisible(true);
            // The strict comparison keeps the first of several equal largest slices, and that one
            // is pulled out of the pie.
            if (!biggest || p.y > biggest->value())
                biggest = slice;
            slices << slice;
        }
        biggest->setExploded(true);
        biggest->setExplodeDistanceFactor(0.2);
        pie_series->append(slices);
    }

    bar_series->clear();
    // The marks are children of the chart, not of the series, so clearing the series does not
    // remove them.
    for (QGraphicsSimpleTextItem* m : marks)
        delete m;
    marks.clear();
    QStringList categories;
    int32_t top = 0;
    if (!points.empty()) {
        auto* set = new QBarSet(QString());
        for (const count_point& p : points) {
            *set << p.y;
            categories << QString::fromStdString(p.label);
            top = std::max(top, p.y);
            auto* mark =
                new QGraphicsSimpleTextItem(QString::fromStdString(bar_mark_text(p.y, total, percent)), bar);
            mark->setZValue(10);
            marks.push_back(mark);
        }
        bar_series->append(set);
    }
    // The axes change only after marks and shown match again, since a new plot area calls
    // place_marks, which looks up shown by mark index.
    axis_x->setCategories(categories);
    // Leaves room for the marks above the tallest bar: a top of 50 gives 56. With no points or
    // only zeros the axis still runs to 1.
    set_whole_value_axis(axis_y, 0, top > 0 ? top + top / 10 + 1 : 1);

    const bar_scroll r =
        points.empty() ? bar_scroll{} : bar_scroll_range(points.front().x, points.back().x, per_page);
    {
        // Blocked so that setting range and value does not page through intermediate positions.
        // The explicit scroll_to below also covers an unchanged value, for which the bar would
        // send no signal.
        const QSignalBlocker block(scroll);
        scroll->setRange(r.minimum, r.maximum);
        scroll->setValue(r.minimum);
        // per_page may be 0, so the page step is held to at least 1.
        scroll->setPageStep(std::max(1, per_page));
    }
    scroll_to(r.minimum);
}

void count_chart_pair::scroll_to(int position) {
    // With no points the clamp below would get an upper bound of -1, under its lower bound.
    if (shown.empty())
        return;
    const auto n = int32_t(shown.size());
    // Takes x to rise by one from point to point, so that the distance from the first x is an
    // index. With 20 points from x = 1 and 10 per page, position 5 gives indexes 4 to 13, the
    // points x = 5 to 14.
    const int32_t first = std::clamp(position - shown.front().x, 0, n - 1);
    const int32_t last = page > 0 ? std::min(n - 1, first + page - 1) : n - 1;
    axis_x->setRange(QString::fromStdString(shown[size_t(first)].label),
                     QString::fromStdString(shown[size_t(last)].label));
    // Turning the page may leave the plot area as it is, so the marks are not moved by its signal
    // alone.
    place_marks();
}

void count_chart_pair::place_marks() {
    const QStringList cats = axis_x->categories();
    // The ends of the page are found by label, and indexOf takes the first match, so labels need
    // to be distinct.
    const int first = cats.indexOf(axis_x->min());
    const int last = cats.indexOf(axis_x->max());
    for (size_t i = 0; i < marks.size(); ++i) {
        QGraphicsSimpleTextItem* m = marks[i];
        const bool visible = int(i) >= first && int(i) <= last;
        m->setVisible(visible);
        if (!visible)
            continue;
        // Bar i is centred at x = i on a category axis, whichever page shows.
        const QPointF top = bar->mapToPosition(QPointF(double(i), shown[i].y), bar_series);
        const QRectF box = m->boundingRect();
        // Centres the text on the bar and leaves its lower edge 2 pixels above the bar's top.
        m->setPos(top.x() - box.width() / 2, top.y() - box.height() - 2);
    }
}

QStringList count_chart_pair::bar_mark_texts() const {
    QStringList out;
    for (const QGraphicsSimpleTextItem* m : marks)
        out << m->text();
    return out;
}

std::vector<bool> count_chart_pair::bar_marks_shown() const {
    std::vector<bool> out;
    for (const QGraphicsSimpleTextItem* m : marks)
        out.push_back(m->isVisible());
    return out;
}

QString count_chart_pair::axis_first() const {
    return axis_x->min();
}

QString count_chart_pair::axis_last() const {
    return axis_x->max();
}

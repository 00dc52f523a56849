/*
 * Applies one shared set of look settings to many line charts. Charts are registered with the
 * index of the series to style, and apply_chart_look walks that list and passes each live chart to
 * style_chart. Points are drawn as images by make_point_marker, whose side length comes from the
 * same marker_side that sets the series' marker size, so the two agree. The list does not own the
 * charts.
 */
#include "widgets/chart_look.h"

#include <QAbstractAxis>
#include <QChart>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QValueAxis>
#include <QXYSeries>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/draw/datainfo.h"
#include "core/paint/chart_frame.h"
#include "widgets/paint_support.h"

const char* const point_style_captions[8] = {"方形", "圆形", "三角", "倒三角",
                                             "十字", "叉形", "星形", "菱形"};

namespace {
struct registered_chart {
    // QPointer turns null when the chart is destroyed, which is how apply_chart_look finds entries
    // to drop.
    QPointer<QChart> chart;
    int series_index;
};

std::vector<registered_chart>& registry() {
    static std::vector<registered_chart> charts;
    return charts;
}

bool on(uint8_t flag) {
    // Any value other than 1 counts as off, not just 0.
    return flag == 1;
}

// Outline of the point style in a w x h box centred on the origin; the crosses are strokes only.
QPainterPath point_shape(int style, double w, double h, bool& stroked) {
    double x = w / 2, y = h / 2;
    QPainterPath path;
    stroked = false;
    switch (style) {
    case 0:
        path.addRect(-x, -y, w, h);
        break;
    case 2:
        // Pixel y grows downwards, so -y is the top and this triangle points up; style 3 is its
        // mirror.
        path.moveTo(0, -y);
        path.lineTo(x, y);
        path.lineTo(-x, y);
        path.closeSubpath();
        break;
    case 3:
        path.moveTo(-x, -y);
        path.lineTo(x, -y);
        path.lineTo(0, y);
        path.closeSubpath();
        break;
    case 4:
    case 6:
        path.moveTo(-x, 0);
        path.lineTo(x, 0);
        path.moveTo(0, -y);
        path.lineTo(0, y);
        stroked = true;
        if (style == 4)
            break;
        // The star is the upright cross of style 4 plus the diagonal one of style 5.
        [[fallthrough]];
    case 5:
        path.moveTo(-x, -y);
        path.lineTo(x, y);
        path.moveTo(-x, y);
        path.lineTo(x, -y);
        stroked = true;
        break;
    case 7:
        path.moveTo(0, -y);
        path.lineTo(x, 0);
        path.lineTo(0, y);
        path.lineTo(-x, 0);
        path.closeSubpath();
        break;
    default:
        // Style 1 and every number outside the list end here as an ellipse.
        path.addEllipse(QPointF(0, 0), x, y);
        break;
    }
    return path;
}

int marker_side(const tcpdatainfo& look) {
    // A border that is switched on takes at least one pixel per side. A 10 x 6 point with border 2
    // gives a side of 10 + 2 * 2 = 14.
    int border = on(look.bln_showpointborder) ? std::max<int>(1, look.b_pointborder_width) : 0;
    return std::max({1, static_cast<int>(look.b_point_width), static_cast<int>(look.b_point_height)}) +
           2 * border;
}
} // namespace

QImage make_point_marker(const tcpdatainfo& look) {
    int side = marker_side(look);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(side / 2.0, side / 2.0);
    bool stroked = false;
    QPainterPath path = point_shape(look.b_point_style, look.b_point_width, look.b_point_height, stroked);
    // Open strokes enclose no area to fill, so crosses are drawn in the point colour, and the
    // border width serves as their line thickness.
    if (stroked) {
        int width = on(look.bln_showpointborder) ? std::max<int>(1, look.b_pointborder_width) : 1;
        painter.strokePath(path, QPen(to_qcolor(look.c_point), width));
        return image;
    }
    painter.fillPath(path, to_qcolor(look.c_point));
    // With width 0 no outline is drawn; a zero-width pen would still paint a one-pixel line.
    if (on(look.bln_showpointborder) && look.b_pointborder_width > 0)
        painter.strokePath(path, QPen(to_qcolor(look.c_pointborder), look.b_pointborder_width));
    return image;
}

void style_chart(QChart* chart, QXYSeries* styled, const tcpdatainfo& look) {
    for (QAbstractAxis* axis : chart->axes())
        if (axis->alignment() == Qt::AlignBottom || axis->alignment() == Qt::AlignLeft)
            axis->setGridLineVisible(on(look.bln_shownet));
    // The grid setting above applies even when there is no series to style.
    if (!styled)
        return;
    styled->setPointLabelsVisible(on(look.bln_showmark));
    if (on(look.bln_showpoint)) {
        styled->setLightMarker(make_point_marker(look));
        styled->setMarkerSize(marker_side(look));
    } else {
        // An empty image removes a marker set by an earlier call, and the built-in points are
        // hidden too.
        styled->setLightMarker(QImage());
        styled->setPointsVisible(false);
    }
    // Working on a copy of the current pen keeps its style and other attributes.
    QPen pen = styled->pen();
    pen.setWidth(look.b_line_width);
    pen.setColor(to_qcolor(look.c_line));
    styled->setPen(pen);
    QFont font = styled->pointLabelsFont();
    // A font's point size must be above 0, so a stored 0 keeps the present size.
    if (look.b_mark_font_size > 0)
        font.setPointSize(look.b_mark_font_size);
    styled->setPointLabelsFont(font);
    styled->setPointLabelsColor(to_qcolor(look.c_mark_font));
}

void register_chart_look(QChart* chart, int series_index) {
    registry().push_back({chart, series_index});
}

void apply_chart_look() {
    auto& charts = registry();
    // Destroyed charts have to go first because the loop below dereferences each pointer.
    std::erase_if(charts, [](const registered_chart& r) { return r.chart.isNull(); });
    for (const registered_chart& r : charts) {
        QList<QAbstractSeries*> series = r.chart->series();
        // An index out of range or a series that is not an XY series yields null, so that chart
        // gets only the grid setting.
        auto* styled = r.series_index >= 0 && r.series_index < series.size()
                           ? qobject_cast<QXYSeries*>(series[r.series_index])
                           : nullptr;
        style_chart(r.chart, styled, cp_datainfo);
    }
}

void set_whole_value_axis(QValueAxis* axis, double lo, double hi) {
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->setTruncateLabels(false);
    axis->setTickType(QValueAxis::TicksDynamic);
    // Ticks sit at multiples of the interval counted from 0, not from lo: an interval of 5 over
    // 3..17 gives 5, 10 and 15.
    axis->setTickAnchor(0);
    axis->setRange(lo, hi);
    // Rounding the span up means a fractional one such as 9.2 is stepped as 10.
    axis->setTickInterval(value_axis_step(std::llround(std::ceil(hi - lo))));
}

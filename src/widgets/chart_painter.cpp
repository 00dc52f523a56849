/*
 * Puts planned chart geometry on the screen with QPainter. The planning functions work out pixel
 * positions, and the code here only draws them. draw_chart_point takes the prediction flag from
 * the table's cursor and leaves the drawing to draw_chart_value.
 */
#include "widgets/chart_painter.h"

#include <QPainter>

#include "widgets/paint_support.h"

void draw_chart_axes(tcoordinate& frame, QPainter& painter, const QString& title) {
    std::string title_text = title.toStdString();
    // The title is measured in the painter's current font, so the font must be set before this
    // call.
    chart_axes_plan plan = plan_chart_axes(frame, title_text, painter.fontMetrics().horizontalAdvance(title));
    draw_text_top_left(painter, plan.title.pos.x, plan.title.pos.y, title);
    for (const chart_line& line : plan.lines)
        painter.drawLine(line.from.x, line.from.y, line.to.x, line.to.y);
    for (const chart_text& label : plan.labels)
        draw_text_top_left(painter, label.pos.x, label.pos.y, QString::fromStdString(label.text));
}

QPoint draw_chart_point(const tcoordinate& frame, QPainter& painter, t_s_dm& dm, int32_t x, int32_t y,
                        int32_t radius) {
    return draw_chart_value(frame, painter, x, y, radius, cursor_on_prediction_row(dm));
}

QPoint draw_chart_value(const tcoordinate& frame, QPainter& painter, int32_t x, int32_t y, int32_t radius,
                        bool prediction) {
    chart_point_plot plot = plot_chart_value(frame, x, y, prediction);
    if (plot.prediction_frame) {
        // A pen of width 0 is cosmetic and stays one pixel wide under any scaling.
        painter.setPen(QPen(Qt::red, 0, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        const pixel_rect& f = plot.frame;
        painter.drawRect(f.left, f.top, f.width(), f.height());
    }
    painter.setPen(QPen(Qt::black, 0, Qt::SolidLine));
    painter.setBrush(Qt::blue);
    // The dot comes after the frame so that it lies on top. Radius 4 at (50, 30) fills the 8 x 8
    // box from (46, 26).
    painter.drawEllipse(QRect(plot.point.x - radius, plot.point.y - radius, 2 * radius, 2 * radius));
    painter.setBrush(Qt::white);
    return {plot.point.x, plot.point.y};
}

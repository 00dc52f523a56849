/*
 * Draws a dashed frame at the prediction point and dotted crosshair lines over the chart. The
 * setter, the mouse handlers and forget_crosshair store state and request a repaint;
 * drawForeground then works out both marks from that state and the current plot area. The point is
 * kept in chart values, so its frame follows the axes, while the mouse is kept in scene
 * coordinates.
 */
#include "widgets/ftc_chart_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QtCharts/QChart>

ftc_chart_view::ftc_chart_view(QChart* chart, QWidget* parent) : QChartView(chart, parent) {
    setMouseTracking(true);
    setRenderHint(QPainter::Antialiasing, false);
}

void ftc_chart_view::set_prediction_point(std::optional<QPointF> point) {
    prediction_point = point;
    viewport()->update();
}

QRectF ftc_chart_view::plot_rect() const {
    return chart()->mapRectToScene(chart()->plotArea());
}

std::optional<QRectF> ftc_chart_view::prediction_frame() const {
    if (!prediction_point || chart()->series().isEmpty())
        return std::nullopt;
    // The first series supplies the axes for the mapping, so the point must be given in that
    // series' values.
    QAbstractSeries* series = chart()->series().first();
    const QPointF at = chart()->mapToScene(chart()->mapToPosition(*prediction_point, series));
    const QPointF before = chart()->mapToScene(
        chart()->mapToPosition(QPointF(prediction_point->x() - 1, prediction_point->y()), series));
    // The point one x lower gives the step in pixels: with at 200 and before at 180, half is 10
    // and the frame spans 190 to 210.
    const double half = (at.x() - before.x()) / 2;
    const QRectF plot = plot_rect();
    // Half a pixel of slack keeps a point on the plot's very edge from vanishing through rounding.
    if (at.x() < plot.left() - 0.5 || at.x() > plot.right() + 0.5)
        return std::nullopt;
    return QRectF(QPointF(at.x() - half, plot.top() + 5), QPointF(at.x() + half, plot.bottom() - 5));
}

std::optional<QPointF> ftc_chart_view::crosshair() const {
    if (mouse && plot_rect().contains(*mouse))
        return mouse;
    return std::nullopt;
}

void ftc_chart_view::forget_crosshair() {
    mouse.reset();
    viewport()->update();
}

void ftc_chart_view::mouseMoveEvent(QMouseEvent* event) {
    mouse = mapToScene(event->position().toPoint());
    viewport()->update();
    QChartView::mouseMoveEvent(event);
}

void ftc_chart_view::leaveEvent(QEvent* event) {
    mouse.reset();
    viewport()->update();
    QChartView::leaveEvent(event);
}

void ftc_chart_view::drawForeground(QPainter* painter, const QRectF& rect) {
    QChartView::drawForeground(painter, rect);
    painter->save();
    const QRectF plot = plot_rect();
    // Near the plot's edge half the frame can reach past it; the clip cuts that off.
    painter->setClipRect(plot);
    if (std::optional<QRectF> frame = prediction_frame()) {
        painter->setPen(QPen(QColor(0, 128, 0), 1, Qt::DashLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(*frame);
    }
    if (std::optional<QPointF> c = crosshair()) {
        painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter->drawLine(QPointF(plot.left(), c->y()), QPointF(plot.right(), c->y()));
        painter->drawLine(QPointF(c->x(), plot.top()), QPointF(c->x(), plot.bottom()));
    }
    painter->restore();
}

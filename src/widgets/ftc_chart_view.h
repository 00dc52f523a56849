// The view of the signal chart. The crosshair and the frame around the prediction row are drawn
// on the view's foreground, over the freshly painted chart, so moving the mouse never leaves
// marks behind.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QtCharts/QChartView>
#include <optional>

class ftc_chart_view : public QChartView {
    Q_OBJECT
public:
    ftc_chart_view(QChart* chart, QWidget* parent);

    // The prediction row's point (x, y in chart values), or nothing when the series has none.
    void set_prediction_point(std::optional<QPointF> point);
    // The green dashed frame around the prediction row's point, in scene coordinates: one x step
    // wide, from 5 pixels below the top to 5 above the bottom of the plotting area; nothing while
    // the point is scrolled out of view.
    std::optional<QRectF> prediction_frame() const;
    // Where the crosshair crosses, in scene coordinates, while the mouse is over the plot.
    std::optional<QPointF> crosshair() const;
    // Draws no crosshair until the mouse moves again.
    void forget_crosshair();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    QRectF plot_rect() const;

    std::optional<QPointF> prediction_point;
    std::optional<QPointF> mouse;
};

/*
 * Keeps a chart as an image that the owner's painter function fills, and copies it to the widget
 * on each paint event. The crosshair is drawn over the copy, so mouse moves need no new picture.
 */
#include "widgets/image_chart.h"

#include <QMouseEvent>
#include <QPainter>

image_chart::image_chart(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void image_chart::repaint_image() {
    // A widget without area still gets a 1 by 1 image, so the painter function receives one it can
    // draw on.
    const QSize size = this->size().expandedTo(QSize(1, 1));
    if (picture.size() != size)
        picture = QImage(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    if (painter)
        painter(picture);
    update();
}

void image_chart::set_crosshair_state(int32_t* x, int32_t* y) {
    cross_x = x;
    cross_y = y;
}

std::optional<QPoint> image_chart::crosshair() const {
    // Only two negative values hide the crosshair.
    if (!cross_x || !cross_y || (*cross_x < 0 && *cross_y < 0))
        return std::nullopt;
    return QPoint(*cross_x, *cross_y);
}

void image_chart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawImage(0, 0, picture);
    if (const std::optional<QPoint> at = crosshair()) {
        p.setPen(QPen(Qt::black, 0, Qt::DotLine));
        p.drawLine(at->x(), 0, at->x(), height());
        p.drawLine(0, at->y(), width(), at->y());
    }
}

void image_chart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Until the owner first calls repaint_image there is no picture, and resizing does not start
    // one.
    if (!picture.isNull())
        repaint_image();
}

void image_chart::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    if (!cross_x || !cross_y)
        return;
    const QPoint at = event->position().toPoint();
    *cross_x = at.x();
    *cross_y = at.y();
    update();
}

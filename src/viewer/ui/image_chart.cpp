/*
 * Paints the chart into a kept picture only when asked or resized, and copies that picture to the
 * screen on paint events, so uncovering the window never runs the chart's painter.
 */
#include "viewer/ui/image_chart.h"

#include <QPainter>

image_chart::image_chart(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void image_chart::repaint_image() {
    const QSize size = this->size().expandedTo(QSize(1, 1));
    if (picture.size() != size)
        picture = QImage(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    if (painter)
        painter(picture);
    update();
}

void image_chart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawImage(0, 0, picture);
}

void image_chart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Before the first repaint_image there is no picture, so early resizes draw nothing.
    if (!picture.isNull())
        repaint_image();
}

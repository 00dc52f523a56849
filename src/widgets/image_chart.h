// A chart painted into a picture of our own: the tab's painter draws the whole picture into an
// image of the widget's size, and the widget shows that image. A resize paints it again. A
// crosshair follows the mouse over the picture without ever being drawn into it.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>

class image_chart : public QWidget {
    Q_OBJECT
public:
    explicit image_chart(QWidget* parent = nullptr);

    // Draws the picture into a white image of the widget's size.
    std::function<void(QImage&)> painter;

    // Paints the picture again and shows it.
    void repaint_image();
    const QImage& image() const { return picture; }

    // The crosshair position shared by the viewer's images (-1, -1: none); a painter that sets it
    // to -1 removes the crosshair.
    void set_crosshair_state(int32_t* x, int32_t* y);
    std::optional<QPoint> crosshair() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QImage picture;
    int32_t* cross_x = nullptr;
    int32_t* cross_y = nullptr;
};

// A chart painted into a picture of our own: the tab's painter draws the whole picture into an
// image of the widget's size, and the widget shows that image. A resize paints it again.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

class image_chart : public QWidget {
    Q_OBJECT
public:
    explicit image_chart(QWidget* parent = nullptr);

    // Draws the picture into a white image of the widget's size.
    std::function<void(QImage&)> painter;

    // Paints the picture again and shows it.
    void repaint_image();
    const QImage& image() const { return picture; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage picture;
};

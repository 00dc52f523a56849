// The splash picture shown while the program starts; a click anywhere closes it.
#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QLabel;

class Tf_runpic : public QWidget {
    Q_OBJECT
public:
    explicit Tf_runpic(QWidget* parent = nullptr);

    // Shows the splash centred on the screen and paints it before returning.
    void show_now();

    QLabel* Image1;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

extern QPointer<Tf_runpic> f_runpic;

// The start picture of the splash, drawn in code so the form carries it without a file.
QPixmap make_start_picture(int width, int height);

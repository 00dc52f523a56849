// The alarm window: a small borderless window that slides up from the bottom-right corner of the
// work area with the conditions that fired, and pages through the ten records of the history ring.
#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <cstdint>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPropertyAnimation;
class QPushButton;
class QToolButton;

// Where the slide ends: at the right edge of the work area less one pixel, the bottom edge on the
// work area's bottom, the height the 3-pixel steps reach first at or beyond full_height.
QRect alarm_slide_end(const QRect& work_area, int width, int full_height);
QRect alarm_slide_start(const QRect& work_area, int width);

class tf_alarm : public QWidget {
    Q_OBJECT
public:
    explicit tf_alarm(QWidget* parent = nullptr);

    // Starts the slide from just below the work area.
    void initData();
    // Shows ring record slot: its conditions, all ticked, and its label in the title.
    void show_slot(uint8_t slot);
    bool sliding() const;

    uint8_t b_view_slot = 0;
    bool bln_armed = false;
    int full_height = 185;

    QLabel* title;
    QToolButton* SpeedButton1;
    QListWidget* clb_alarm;
    QPushButton* b_top;
    QPushButton* b_prior;
    QPushButton* b_next;
    QPushButton* b_bottom;
    QPushButton* b_cond;
    QPushButton* b_gl;
    QMenu* pm_gl;
    QAction* n_all;
    QAction* n_allnot;

public slots:
    void SpeedButton1Click();
    void b_topClick();
    void b_priorClick();
    void b_nextClick();
    void b_bottomClick();
    void n_allClick();
    void n_allnotClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRect work_area() const;
    QPropertyAnimation* slide;
};

extern QPointer<tf_alarm> f_alarm;
// The alarm window, created on first use.
tf_alarm* alarm_window();

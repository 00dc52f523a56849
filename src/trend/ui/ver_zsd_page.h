// The page 纵向走势 of the analysis workbench: the chart tree with the period window on the left,
// the chart picture with its scroll bars on the right, and the auto-scroll timer with its menu.
#pragma once

#include <QWidget>

#include "trend/ver_zsd_builder.h"

class QAction;
class QActionGroup;
class QComboBox;
class QMenu;
class QPushButton;
class QScrollBar;
class QTimer;
class Tf_ver_zsd_panel;

// The picture: white, with the chart's grid painted over it once a build drew one.
class ver_zsd_image : public QWidget {
    Q_OBJECT
public:
    ver_zsd_image(const ver_zsd_chart& chart, QWidget* parent);

signals:
    void resized();
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const ver_zsd_chart& chart;
};

class ver_zsd_page : public QWidget {
    Q_OBJECT
public:
    explicit ver_zsd_page(QWidget* parent = nullptr);

    // Left panel: the chart tree, the window's first and last period, 设置 and the hidden 刷新.
    QWidget* p_ver_zsd_control;
    Tf_ver_zsd_panel* tree_panel;
    QComboBox* cb_ver_zsd_from;
    QComboBox* cb_ver_zsd_to;
    QPushButton* b_ver_zsd_set;
    QPushButton* b_ver_zsd_refresh;
    QPushButton* p_ver_zsd_ifshow;
    ver_zsd_image* i_ver_zsd;
    QScrollBar* sb_ver_zsd_v; // also the wheel's scroll step
    QScrollBar* sb_ver_zsd_h;
    QMenu* pm_ver_zsd;
    QAction* mi_ver_zsd_start;
    QAction* mi_ver_zsd_stop;
    QAction* mi_ver_zsd_down;
    QAction* mi_ver_zsd_up;
    QAction* mi_ver_zsd_slow;
    QAction* mi_ver_zsd_mid;
    QAction* mi_ver_zsd_quick;
    QAction* mi_ver_zsd_veryquick;
    QTimer* t_ver_zsd;
    int ver_zsd_cell_size = 20;

    ver_zsd_chart& chart() { return view; }

    // Runs when the page becomes visible: rebuilds the chosen chart and places the vertical bar
    // on the window.
    void ts_ver_zsdShow();
    // 刷新: evaluates the chart's columns over the window, then builds.
    void b_ver_zsd_refreshClick();
    void prepare_ver_zsd_columns();
    // Lays the visible rows out again and repaints.
    void build_ver_zsd();
    // After a data change: the next build chooses the first shown period again.
    void reset_first_shown() { view.set_first_shown(0); }
    // One auto-scroll step, or the timer stops itself when another page is showing.
    void t_ver_zsdTimer();

private:
    // Whether this page is the workbench's active page (the form itself may be hidden).
    bool page_showing() const;
    void periods_changed();
    void chart_chosen();
    void p_ver_zsd_ifshowClick();
    void start_scrolling(bool start);
    void set_speed(int interval);

    ver_zsd_chart view;
};

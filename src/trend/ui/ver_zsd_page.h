// The page 纵向走势 of the analysis workbench: the chart tree with the period window on the left,
// the chart picture with its scroll bars on the right, and the auto-scroll timer with its menu.
// The picture's commands (its popup, clicks, zoom, the prediction row) are in
// ver_zsd_commands.cpp.
#pragma once

#include <QPoint>
#include <QWidget>
#include <functional>

#include "trend/ver_zsd_builder.h"

class QAction;
class QActionGroup;
class QComboBox;
class QMenu;
class QPushButton;
class QScrollBar;
class QTimer;
class QPlainTextEdit;
class Tf_ver_zsd_panel;
class Tf_xhq_to_gl;
class module_services;

// The picture: white, with the chart's grid painted over it once a build drew one.
class ver_zsd_image : public QWidget {
    Q_OBJECT
public:
    ver_zsd_image(const ver_zsd_chart& chart, QWidget* parent);

signals:
    void resized();
    void clicked();
    // A button let go over the picture, at a point of the picture.
    void released(QPoint at, Qt::MouseButton button);
    void hovered(QPoint at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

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

    // The picture's commands.
    QPushButton* b_ver_zsd_larger;
    QPushButton* b_ver_zsd_smaller;
    QPushButton* b_tv_grid_gx;
    QPlainTextEdit* m_ver_zsd_help;
    QAction* mi_ver_zsd_zbpx;
    QAction* excel1;
    QAction* N15;
    QAction* N16;
    QAction* n_ver_zsd_addpredict;
    QAction* n_ver_zsd_clearpredict;
    QAction* n_verzsd_zbcode;
    QAction* n_verzsd_hint;
    QAction* n_ver_zsd_ylz;
    QAction* n_ver_zsd_zx;
    QAction* n_ver_zsd_cyli;
    QAction* n_xhq_gl_hint;
    Tf_xhq_to_gl* f_xhq_to_gl;
    // Other modules are reached through these; the program's own unless a test sets its own.
    std::function<module_services*()> services;

    ver_zsd_chart& chart() { return view; }

    // Runs when the page becomes visible: rebuilds the chosen chart and places the vertical bar
    // on the window.
    void ts_ver_zsdShow();
    // 刷新: evaluates the chart's columns over the window, then builds.
    void b_ver_zsd_refreshClick();
    void prepare_ver_zsd_columns();
    // Lays the visible rows out again and repaints; the scroll bars then follow the picture (the
    // horizontal range the chart's width, an offset past it taken back).
    void build_ver_zsd();
    // After a data change: the next build chooses the first shown period again.
    void reset_first_shown() { view.set_first_shown(0); }
    // One auto-scroll step, or the timer stops itself when another page is showing.
    void t_ver_zsdTimer();
    // The period lists from the working table, set to the last 100 periods; the next build
    // chooses its first row again.
    void fill_period_lists();
    // One wheel step of the form, -1 back or +1 forward.
    void wheel_step(int step);
    // 更新: refills the period lists and shows the page again.
    void b_tv_grid_gxClick();

private:
    // Whether this page is the workbench's active page (the form itself may be hidden).
    bool page_showing() const;
    void periods_changed();
    void chart_chosen();
    void p_ver_zsd_ifshowClick();
    void start_scrolling(bool start);
    void set_speed(int interval);
    void follow_picture();

    // ver_zsd_commands.cpp
    void make_picture_commands();
    void picture_released(QPoint at, Qt::MouseButton button);
    void picture_hovered(QPoint at);
    // The chart column under a picture point (-1 none) and the grid cell there.
    int column_at(QPoint at, grid_cell_pos* cell = nullptr) const;
    // The chart system's column of a shown column, or none.
    titem_data_info* chart_column(int column);
    void toggle_flag(bool titem_data_info::*flag, QAction* item);
    // The column under the last right click when it is an indicator, else the message or nothing.
    int indicator_column();
    std::string caption_prefix() const;
    void mi_ver_zsd_zbpxClick();
    void excel1Click(); // 导出数据至excel
    void zoom(bool larger);
    void n_ver_zsd_addpredictClick();
    void n_ver_zsd_clearpredictClick();
    void n_verzsd_zbcodeClick();
    void n_verzsd_hintClick();
    void n_xhq_gl_hintClick();
    void selection_row_click(QPoint at, grid_cell_pos cell);

    ver_zsd_chart view;
    QPoint last_right_click{-1, -1};
};

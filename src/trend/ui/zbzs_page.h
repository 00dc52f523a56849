// The page 指标走势 of the analysis workbench: an indicator tree and the feature choice on the
// left, the indicator chart and its feature chart on one image with a scroll bar, the statistics
// memo below, zoom, auto-scroll and the chart properties dialog.
#pragma once

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QWidget>

#include "trend/zsd_chart.h"

class QAction;
class QComboBox;
class QGroupBox;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimer;
class QTreeWidget;
class Tf_fxd;

// The image: the charts as last painted, and a dotted crosshair at the pointer over them.
class zbzs_image : public QWidget {
    Q_OBJECT
public:
    explicit zbzs_image(QWidget* parent);
    QImage picture;
    // The crosshair's position; (-1, -1) when there is none.
    QPoint crosshair{-1, -1};

signals:
    void resized();
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class zbzs_page : public QObject {
    Q_OBJECT
public:
    // Builds the page's controls into the form's tab ts_zbzs.
    explicit zbzs_page(Tf_fxd& form);

    t_s_zsd zbzs_chart; // the indicator
    t_s_zsd tz_chart;   // its feature

    QWidget* p_zbzs_control;
    QTreeWidget* tv_zbzs;
    QPushButton* b_zbzs_refresh;
    QGroupBox* gb_zbzs_tzxx;
    QRadioButton *rb_zbzs_tz, *rb_zbzs_dx, *rb_zbzs_ys;
    QComboBox *cb_zbzs_tz, *cb_zbzs_zjz, *cb_zbzs_ys;
    QComboBox* cb_zbzs_showzbtz;
    QPushButton* Button6;      // 缩小
    QPushButton* b_zbzs_small; // 放大
    QPushButton* b_zbzs_px;    // 剖析
    QPushButton* p_zbzs_ifshow;
    QWidget* p_zbzs_main;
    zbzs_image* i_zbzs;
    QScrollBar* sb_zbzs_h;
    QPlainTextEdit* m_zbzs_tj;
    QMenu* pm4;
    QAction *mi_zbzs_start, *mi_zbzs_stop, *mi_zbzs_down, *mi_zbzs_up;
    QAction *mi_zbzs_slow, *mi_zbzs_mid, *mi_zbzs_quick, *mi_zbzs_veryquick;
    QAction *mi_zbzs_px, *mi_zbzs_set, *mi_zbzs_update;
    QTimer* t_zbzs_scroll;

    void ts_zbzsShow();
    // The indicator tree: every system group, then every custom group.
    void fill_tv_zbzs();
    // 刷新: the tree refilled, then the page shown again.
    void b_zbzs_refreshClick();
    // One wheel step of the form, -1 back or +1 forward.
    void wheel_step(int step);
    // Recomputes both series from the chosen indicator and paints.
    void draw_zbzs();
    // Lays out, scales and paints both charts.
    void paint_zbzs();
    void show_zbzs_stats();
    void zoom_in();
    void zoom_out();
    void t_zbzs_scrollTimer();
    // 图表属性: the properties dialog, then the charts recomputed.
    void chart_properties();

private:
    bool page_showing() const;
    void build_controls();
    void build_menu();
    void wire();
    void show_mode_changed();
    void p_zbzs_ifshowClick();
    void indicator_analysis();

    Tf_fxd& form;
};

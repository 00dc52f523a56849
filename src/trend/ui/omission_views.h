// The pages 遗漏图表 and 尾号遗漏图表 of the analysis workbench, and the popups they share with
// 分布图: pm1 (display mode of drawn numbers, auto-scroll, 过滤条件) and pm2 (the picks and the
// prediction row). The grids read the last fill in place; the picks live in the form's marks.
#pragma once

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>

#include "trend/omission_tables.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class Tf_fxd;
class fbd_pick_target;

// Display modes of drawn numbers (yltb_show_mode).
enum : int32_t { YLTB_BALL_NUMBER = 0, YLTB_BALL = 1, YLTB_SQUARE_NUMBER = 2, YLTB_SQUARE = 3 };

// What the painter needs besides the fill: the display mode and the picks.
struct yltb_view_state {
    int32_t show_mode = YLTB_BALL_NUMBER;
    const number_picks* picks = nullptr; // 遗漏图表
    const tail_marks* marks = nullptr;   // 尾号遗漏图表
};

// Rows: the periods, 选号区 and the five statistic rows; columns: the values in order, then the
// row's numbers. The period column and the value header are the view's headers.
class yltb_model : public QAbstractTableModel {
    Q_OBJECT
public:
    yltb_model(const yltb_table& table, const yltb_view_state& state, QObject* parent);

    void refilled();
    void repaint_pick_row();
    int pick_row() const { return table.rows(); }
    // Whether the last column shows a row's numbers whole (its column has room for them) or
    // cut short.
    void show_whole_row_texts(bool whole) { whole_row_texts = whole; }
    int value_columns() const { return table.columns(); }
    // The value of a value column (-1 outside).
    int32_t value_at(int column) const;
    // How a cell is painted.
    struct look {
        QColor background;
        QColor pen;
        QString text;
        int32_t sprite = 0; // style of draw_number_sprite, 0 none
        int32_t frame = 0;
        bool left = false; // left-aligned at x + 1
    };
    look cell_look(int row, int column) const;
    look header_look(Qt::Orientation orientation, int section) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const yltb_table& table;
    const yltb_view_state& state;
    bool whole_row_texts = false;
};

class yltb_delegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

// Headers painted as the grid's fixed row and column.
class yltb_header : public QHeaderView {
    Q_OBJECT
public:
    using QHeaderView::QHeaderView;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logical_index) const override;
};

class yltb_grid : public QTableView {
    Q_OBJECT
public:
    explicit yltb_grid(QWidget* parent);
    yltb_model* grid_model() const { return static_cast<yltb_model*>(model()); }

signals:
    // A press on a cell (column -1: the period column), in global coordinates.
    void pressed_at(int row, int column, Qt::MouseButton button, QPoint global);
    // The view changed its size: the columns share a new width.
    void resized();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* corner;
};

// One of the two tables with its controls.
class yltb_page : public QWidget {
    Q_OBJECT
public:
    yltb_page(yltb_kind kind, const yltb_view_state& state, QWidget* parent);

    yltb_kind kind;
    yltb_grid* grid;
    QComboBox* cb_specshow;
    QComboBox* cb_sortaccofq;
    QComboBox* cb_fq;
    QComboBox* cb_startfrom;
    QComboBox* cb_to;
    QPushButton* b_refresh;
    QTimer* t_scroll;

    const yltb_table& table() const { return filled; }
    // Show handler: the period lists with the last 100 periods as the window, then the fill.
    void show_table();
    // Refills from the working table and the controls; a setting that cannot be used is named in
    // a message and the table stays as it was.
    void fill();
    // Column widths for the current width.
    void lay_out_columns();

private:
    yltb_table filled;
};

class omission_views : public QObject {
    Q_OBJECT
public:
    explicit omission_views(Tf_fxd& form);

    yltb_view_state state;
    yltb_page* p_zhyltb;
    yltb_page* p_ws_zqyltb;

    QMenu* pm1;
    QAction *pm_item_ballnum, *pm_item_ball, *pm_item_squarenum, *pm_item_square;
    QAction *pm_item_startmove, *N_stopmove, *N_scroll_down, *n_scroll_up;
    QAction *pm_item_slow, *pm_item_mid, *pm_item_quick, *pm_item_veryquick;
    QAction* n_selfcond;
    QMenu* pm2;
    QAction *n_clearxh, *n_xhtoyc, *n_clearyc;
    QTimer* t_redfbd_scroll;
    // The distribution map, which the form sets once both are built; while it is null the 分布图
    // branches of the popups do nothing.
    fbd_pick_target* fbd_target = nullptr;

    // The display mode changed: the active table refills, the map redraws.
    void refresh_yltb_mode();
    void n_clearxhClick();
    void n_xhtoycClick();
    void n_clearycClick();
    // Ticks of the three timers.
    void t_zhyltb_scrollTimer();
    void t_ws_zqyltb_scrollTimer();
    void t_redfbd_scrollTimer();
    // Opens a popup at a click point, 5 pixels to its right.
    static void open_at(QMenu* menu, QPoint global);

private:
    Tf_fxd& form;
    void set_show_mode(int32_t mode);
    void start_scrolling(bool start);
    void set_speed(int interval);
    QTimer* active_timer() const;
    void table_tick(yltb_page* page);
    void stop_ticking(QTimer* timer);
    void zhyltb_pressed(int row, int column, Qt::MouseButton button, QPoint global);
    void ws_pressed(int row, int column, Qt::MouseButton button, QPoint global);
};

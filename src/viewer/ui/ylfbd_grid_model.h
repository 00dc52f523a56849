// The omission grid (遗漏分布图表) as a table model and its painting: the engine's rows and
// footers with their colours; hit cells and the picked value carry a number sprite.
#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <optional>
#include <string>
#include <vector>

#include "viewer/omission_grid.h"

// Extra item roles the painter reads.
enum ylfbd_role {
    YLFBD_SPRITE_ROLE = Qt::UserRole + 1, // true: a number sprite goes under the text
    YLFBD_FRAME_ROLE,                     // frame of the sprite strip (0 when absent)
    YLFBD_HIT_ROLE, // on column 0 of a data row: the hit value column's model index, or -1
};

class ylfbd_grid_model : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // draws: the "开奖号" text of each row; filter: item index of "按类型显示".
    void set_grid(ylfbd_grid g, std::vector<std::string> draws, int32_t filter);
    void clear_grid();
    void set_selected(const std::optional<int32_t>* selected) { selected_value = selected; }
    void set_show_mode(int32_t mode);
    int32_t show_mode() const { return mode; }

    int data_rows() const { return int(grid.rows.size()); }
    int value_columns() const { return int(grid.columns.values.size()); }
    // Row of "选号区".
    int pick_row() const { return data_rows(); }
    // Value of a value column (model column 3..).
    int32_t column_value(int column) const { return grid.columns.values[size_t(column - 3)]; }
    void repaint_pick_row();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    ylfbd_grid grid;
    std::vector<std::string> draw_texts;
    int32_t value_filter = 0;
    int32_t mode = 0;
    const std::optional<int32_t>* selected_value = nullptr;
};

// Paints the cells: background, the sprite of hit cells (ball or square by display mode) and the
// text unless the mode shows the sprite alone.
class ylfbd_delegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

// The grid view: draws the line joining the hit cells over the cells when asked, reports presses.
class ylfbd_grid_view : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;
    bool show_line = false;

signals:
    void cell_pressed(int row, int column, Qt::MouseButton button, QPoint global);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

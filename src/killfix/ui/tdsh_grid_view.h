// A result grid of the fix/kill workbench: a table view over the last run's grid, painted cell by
// cell as the engine's look decisions (killfix/tdsh_view.h) say.
#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include "killfix/backtest.h"
#include "killfix/tdsh_view.h"

// The look the workbench's result grids share: fixed font, no headers, one cell selected at a time.
void set_up_result_grid(QTableView* view);
// Column widths from the engine's samples; a width with repeat 0 keeps the default.
void apply_column_widths(QTableView* view, const std::vector<tdsh_column_width>& widths);
// Paints one cell as the engine's look says: filled, then its text or its list value by value.
void paint_cell_look(QPainter* painter, const QStyleOptionViewItem& option, const tdsh_cell_look& look);

class tdsh_grid_model : public QAbstractTableModel {
    Q_OBJECT
public:
    tdsh_grid_model(tdsh_tab tab, QObject* parent);

    void set_grid(tdsh_grid g);
    const tdsh_grid& grid() const { return content; }
    tdsh_tab tab() const { return code; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    tdsh_tab code;
    tdsh_grid content;
};

class tdsh_grid_delegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

class tdsh_grid_view : public QTableView {
    Q_OBJECT
public:
    tdsh_grid_view(tdsh_tab tab, QWidget* parent);

    tdsh_grid_model* grid_model() const { return grid_data; }
    // Shows g and sizes its columns by the engine's width samples.
    void show_grid(tdsh_grid g);

signals:
    // Any mouse button on a cell.
    void row_pressed(int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    tdsh_grid_model* grid_data;
};

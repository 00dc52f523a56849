// The characteristic grid (特性图表) as a table model: rows 0 and 1 carry the component names
// (spanning their columns) and the class labels, then one row per period and the picking row.
// Painted by the omission grid's delegate.
#pragma once

#include <QAbstractTableModel>
#include <array>

#include "viewer/components.h"

class txd_grid_model : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void set_grid(txd_grid g);
    void set_selected(std::array<bool, 500>* flags) { selected = flags; }
    void set_show_mode(int32_t mode);
    void repaint_pick_row();
    int pick_row() const { return rowCount() - 1; }
    // Column spans of row 0: first grid column and width of each component.
    std::vector<std::pair<int, int>> header_spans() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    txd_grid grid;
    int32_t mode = 0;
    std::array<bool, 500>* selected = nullptr;
};

/*
 * Turns a txd_grid into table cells, with two header rows on top and a picking row at the bottom.
 * data first works out what kind of cell it has and its label, then answers each role from that.
 * The picking row is read through a pointer to the caller's flags, so after changing a flag the
 * caller has to call repaint_pick_row.
 */
#include "viewer/ui/txd_grid_model.h"

#include <QColor>

#include "core/draw/draw_table.h"
#include "viewer/ui/ylfbd_grid_model.h"

void txd_grid_model::set_grid(txd_grid g) {
    beginResetModel();
    grid = std::move(g);
    endResetModel();
}

void txd_grid_model::set_show_mode(int32_t m) {
    mode = m;
    // The mode changes how cells look but not how many there are, so a data change suffices and
    // the view keeps its scroll position. An empty grid has no valid corner indexes to report.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void txd_grid_model::repaint_pick_row() {
    if (rowCount() > 0)
        emit dataChanged(index(pick_row(), 0), index(pick_row(), columnCount() - 1));
}

// Joins neighbouring columns of the same component; the + 2 skips the period and value columns.
// Components 0, 0, 0, 1, 1 give (2, 3) and (5, 2).
std::vector<std::pair<int, int>> txd_grid_model::header_spans() const {
    std::vector<std::pair<int, int>> out;
    for (size_t c = 0; c < grid.labels.size(); ++c)
        if (c == 0 || grid.column_component[c] != grid.column_component[c - 1])
            out.emplace_back(int(c) + 2, 1);
        else
            ++out.back().second;
    return out;
}

int txd_grid_model::rowCount(const QModelIndex& parent) const {
    // Two header rows and the picking row make the 3: ten periods give 13 rows, with the picking
    // row at 12. Without labels the grid is empty, headers included.
    return parent.isValid() || grid.labels.empty() ? 0 : int(grid.rows.size()) + 3;
}

int txd_grid_model::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || grid.labels.empty() ? 0 : grid.column_count();
}

QVariant txd_grid_model::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    const int col = index.column();
    const bool class_col = col >= 2;
    // Wraps to a huge value for the first two columns, so k may be used only where class_col
    // holds.
    const size_t k = size_t(col - 2);
    const int32_t component = class_col ? grid.column_component[k] : -1;
    const bool last = row == pick_row();
    const bool data_row = row >= 2 && !last;
    QString label;
    if (class_col) {
        // A class column shows its label in row 1, and in the picking row only while its flag is
        // set. Period rows take their own cell text, and an empty text means no mark.
        if (row == 1 || (last && selected && (*selected)[k]))
            label = QString::fromStdString(grid.labels[k]);
        else if (data_row)
            label = QString::fromStdString(grid.rows[size_t(row - 2)].cells[k]);
    }
    const bool marked = (data_row || last) && !label.isEmpty();
    switch (role) {
    case Qt::DisplayRole:
        if (row == 0) {
            if (col < 2)
                return col == 0 ? QStringLiteral("期号") : QStringLiteral("指标值");
            // Only the first column of a component carries its name, the same column where
            // header_spans starts the span.
            const bool first = k == 0 || grid.column_component[k - 1] != component;
            return first ? QString::fromStdString(zj1_list.items[size_t(component + 1)].name) : QString();
        }
        if (col == 0)
            return row == 1 ? QString()
                   : last   ? QStringLiteral("选号区")
                   : grid.rows[size_t(row - 2)].period == PREDICT_QH
                       ? QStringLiteral("预测区")
                       : QString::number(grid.rows[size_t(row - 2)].period);
        if (col == 1)
            return data_row ? QString::number(grid.rows[size_t(row - 2)].value) : QString();
        // Modes 1 and 3 hide the text of marked cells; row 1 is not marked and keeps its labels.
        return marked && (mode == 1 || mode == 3) ? QString() : label;
    case YLFBD_SPRITE_ROLE:
        // Modes 0 and 1 give marked cells sprite 4 and higher modes sprite 1; 0 stands for an
        // unmarked cell.
        return marked ? (mode <= 1 ? 4 : 1) : 0;
    case YLFBD_FRAME_ROLE:
        // Frames repeat after nine components: component 0 gets frame 1, component 8 gets frame 0
        // and component 9 gets frame 1 again.
        return (component + 1) % 9;
    case Qt::BackgroundRole:
        if (row == 0)
            return QColor(255, 169, 128);
        if (row == 1)
            return QColor(255, 203, 179);
        if (class_col)
            return component % 2 == 0 ? QColor(255, 219, 247) : QColor(231, 239, 255);
        return QColor(Qt::white);
    case Qt::ForegroundRole:
        if (row <= 1)
            return QColor(Qt::black);
        if (col == 0)
            return QColor(Qt::blue);
        if (col == 1)
            return QColor(223, 95, 245);
        return QColor(252, 254, 216);
    default:
        return {};
    }
}

/*
 * Serves a signal_grid to Qt views as a read-only table: set_grid swaps the whole grid, and data
 * fetches a cell's text and derives its style from column, row and text.
 */
#include "viewer/ui/signal_grid_model.h"

#include <QColor>
#include <QFont>

void signal_grid_model::set_grid(signal_grid g) {
    // The swap sits between the reset calls so that attached views drop old indexes and reread the
    // column count.
    beginResetModel();
    grid = std::move(g);
    endResetModel();
}

int signal_grid_model::rowCount(const QModelIndex& parent) const {
    // Cells have no children, so a valid parent has zero rows.
    return parent.isValid() ? 0 : SIGNAL_GRID_ROWS;
}

int signal_grid_model::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid.column_count();
}

QVariant signal_grid_model::data(const QModelIndex& index, int role) const {
    // The column check keeps grid.text from being asked beyond the grid's width.
    if (!index.isValid() || index.column() >= grid.column_count())
        return {};
    const std::string& text = grid.text(index.column(), index.row());
    const signal_cell_style style = ftc_signal_cell_style(index.column(), index.row(), text);
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(text);
    case Qt::BackgroundRole:
        return QColor(style.background.r, style.background.g, style.background.b);
    case Qt::ForegroundRole:
        return QColor(style.text.r, style.text.g, style.text.b);
    case Qt::FontRole: {
        QFont f;
        f.setBold(style.bold);
        return f;
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignHCenter | Qt::AlignTop));
    default:
        return {};
    }
}

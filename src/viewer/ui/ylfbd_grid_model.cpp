/*
 * Turns one omission grid into table cells and paints them: the model answers every cell by role,
 * the delegate reads those roles to draw background, sprite and text, and the view adds the
 * joining line and reports presses. Rows run from the data rows through the pick row to the
 * footers; columns are three fixed ones, the value columns and two bookkeeping ones. The colour,
 * sprite and alignment roles stay empty until ylgrid_colors_ready is 1, and the delegate then
 * falls back to plain Qt painting. The selected value is read through a pointer the model does not
 * own, so a change to it shows only after repaint_pick_row.
 */
#include "viewer/ui/ylfbd_grid_model.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/draw/draw_table.h"
#include "widgets/pictures.h"
#include "widgets/shell_state.h"

namespace {
const QColor band_colors[2] = {QColor(255, 219, 247), QColor(231, 239, 255)};
const QColor hit_text(252, 254, 216);
} // namespace

// The swap sits between the reset calls because the row and column counts both derive from grid,
// and views must drop their old indexes.
void ylfbd_grid_model::set_grid(ylfbd_grid g, std::vector<std::string> draws, int32_t filter) {
    beginResetModel();
    grid = std::move(g);
    draw_texts = std::move(draws);
    value_filter = filter;
    endResetModel();
}

void ylfbd_grid_model::clear_grid() {
    set_grid({}, {}, 0);
}

// Both the text and the sprite of hit cells depend on the mode, so the whole table is announced as
// changed. An empty grid has no valid corner indexes, hence the guard.
void ylfbd_grid_model::set_show_mode(int32_t m) {
    mode = m;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void ylfbd_grid_model::repaint_pick_row() {
    if (value_columns() > 0)
        emit dataChanged(index(pick_row(), 0), index(pick_row(), columnCount() - 1));
}

// The six extra rows are the pick row, which is footer 0, and footers 1 to 5. A grid without
// footers counts as empty in both dimensions.
int ylfbd_grid_model::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || grid.footers.empty() ? 0 : data_rows() + 6;
}

int ylfbd_grid_model::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || grid.footers.empty() ? 0 : 3 + value_columns() + 2;
}

QVariant ylfbd_grid_model::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::BackgroundRole)
        return QColor(255, 203, 179);
    if (role != Qt::DisplayRole)
        return {};
    static const char* fixed[3] = {"期号", "开奖号", "指标值"};
    if (section < 3)
        return QString::fromUtf8(fixed[section]);
    if (section < 3 + value_columns())
        return QString::number(column_value(section));
    return {};
}

QVariant ylfbd_grid_model::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    const int col = index.column();
    const int values = value_columns();
    const bool data_row = row < data_rows();
    const bool value_col = col >= 3 && col < 3 + values;
    // With 10 value columns, model columns 3..12 hold values, and columns 13 and 14 give hidden 0
    // and 1; for every earlier column hidden is negative.
    const int hidden = col - 3 - values; // 0 and 1: the bookkeeping columns
    // Answered before the colour check and for any column, so the joining line also works while
    // the cells are painted plainly. A hit_column of 4 is reported as model column 7.
    if (role == YLFBD_HIT_ROLE)
        return data_row && grid.rows[size_t(row)].hit_column >= 0 ? 3 + grid.rows[size_t(row)].hit_column
                                                                  : -1;
    const bool painted = ylgrid_colors_ready == 1;
    const bool hit = data_row && value_col && grid.rows[size_t(row)].hit_column == col - 3;
    // Picked can hold only in the pick row, and both the pointer and the optional behind it may be
    // empty.
    const bool picked = row == pick_row() && value_col && selected_value && *selected_value &&
                        **selected_value == column_value(col);
    const bool shown = !value_col || ylfbd_shows_value(value_filter, column_value(col));
    if (role == Qt::DisplayRole) {
        if (hidden >= 0) {
            if (!data_row || grid.rows[size_t(row)].hit_column < 0)
                return QString();
            // The first bookkeeping column holds the model column of the hit, the second the
            // 1-based row number; rows without a hit and footers leave both blank.
            return QString::number(hidden == 0 ? 3 + grid.rows[size_t(row)].hit_column : row + 1);
        }
        if (data_row) {
            const ylfbd_row& r = grid.rows[size_t(row)];
            if (col == 0)
                return r.period == PREDICT_QH ? QStringLiteral("预测区") : QString::number(r.period);
            if (col == 1)
                return size_t(row) < draw_texts.size() ? QString::fromStdString(draw_texts[size_t(row)])
                                                       : QString();
            if (col == 2)
                return QString::number(r.value);
            // Modes 1 and 3 blank the number so the sprite stands alone. Without colours no sprite
            // is supplied, so the number stays.
            if (!shown || (hit && painted && (mode == 1 || mode == 3)))
                return QString();
            return QString::number(r.cells[size_t(col - 3)]);
        }
        const int footer = row - data_rows();
        if (col == 0)
            return QString::fromUtf8(YLFBD_FOOTERS[footer]);
        if (!value_col)
            return QString();
        if (footer == 0 && painted && (!picked || mode == 1 || mode == 3))
            return QString(); // the picking row shows only the picked value
        return QString::fromStdString(grid.footers[size_t(footer)][size_t(col - 3)]);
    }
    if (!painted)
        return {};
    if (role == YLFBD_SPRITE_ROLE) {
        // Modes 0 and 1 use sprite 4, modes 2 and 3 sprite 1; a value the filter hides gets none.
        if (shown && (hit || picked))
            return mode <= 1 ? 4 : 1;
        return 0;
    }
    if (role == Qt::BackgroundRole) {
        // Footers below the pick row alternate two colours by row parity. The pick row itself
        // falls through to white, as do the fixed columns.
        if (row > pick_row())
            return (row + 1) % 2 == 1 ? QColor(176, 240, 182) : QColor(236, 176, 240);
        if (data_row && value_col)
            return band_colors[grid.columns.bands[size_t(col - 3)] % 2];
        return QColor(Qt::white);
    }
    if (role == Qt::ForegroundRole) {
        if (row > pick_row())
            return {};
        if (col == 0)
            return QColor(Qt::blue);
        if (col == 1)
            return QColor(Qt::red);
        if (col == 2)
            return QColor(223, 95, 245);
        if (picked)
            return QColor(Qt::white);
        return hit ? hit_text : QColor(53, 96, 142);
    }
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignHCenter | Qt::AlignTop);
    return {};
}

void ylfbd_delegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    const QVariant bg = index.data(Qt::BackgroundRole);
    // No background means the model has no colours yet, so the standard delegate draws the cell.
    // The custom path below ignores the selection state, so selected cells get no highlight there.
    if (!bg.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    painter->save();
    painter->fillRect(option.rect, bg.value<QColor>());
    const int sprite = index.data(YLFBD_SPRITE_ROLE).toInt();
    if (sprite > 0)
        draw_number_sprite(*painter, option.rect, sprite, index.data(YLFBD_FRAME_ROLE).toInt());
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
        const QVariant fg = index.data(Qt::ForegroundRole);
        painter->setPen(fg.isValid() ? fg.value<QColor>() : option.palette.color(QPalette::Text));
        painter->setFont(option.font);
        painter->drawText(option.rect.adjusted(0, 4, 0, 0), Qt::AlignHCenter | Qt::AlignTop, text);
    }
    painter->restore();
}

void ylfbd_grid_view::mousePressEvent(QMouseEvent* event) {
    // The cell is looked up before the base handler runs, so a scroll that handler causes cannot
    // change which cell is reported. The signal goes out afterwards, when the view has already
    // handled the press.
    const QModelIndex at = indexAt(event->position().toPoint());
    QTableView::mousePressEvent(event);
    if (at.isValid())
        emit cell_pressed(at.row(), at.column(), event->button(), event->globalPosition().toPoint());
}

void ylfbd_grid_view::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (!show_line || !model())
        return;
    // One line chart through the hit cells of consecutive rows, over the cells.
    QPainter painter(viewport());
    painter.setPen(QPen(Qt::black, 1));
    QPoint previous;
    bool has_previous = false;
    for (int row = 0; row < model()->rowCount(); ++row) {
        const int hit = model()->index(row, 0).data(YLFBD_HIT_ROLE).toInt();
        // A row without a hit breaks the line, so hits on either side of it are not joined. The
        // pick row and footers report -1 too and end the line.
        if (hit < 0) {
            has_previous = false;
            continue;
        }
        const QPoint centre = visualRect(model()->index(row, hit)).center();
        if (has_previous)
            painter.drawLine(previous, centre);
        previous = centre;
        has_previous = true;
    }
}

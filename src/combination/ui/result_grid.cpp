/*
 * Feeds the result grids with texts and colours. zh_result_model keeps just a window on the global
 * table (first row, row count, number columns, prize flag) and fetches each cell when the view
 * asks, so it must be given a new page after the table changes. area_result_model holds its own
 * texts instead. Both swap their contents inside a model reset, which makes the views drop old
 * indexes, and both take their colours from cell_look.
 */
#include "combination/ui/result_grid.h"

#include <QBrush>

#include "combination/result_table.h"
#include "widgets/paint_support.h"

namespace {
// The look of a cell of the result grids, for every role but the text.
QVariant cell_look(int role, bool header, int column) {
    // Colours depend on the column and on header or body, not on the row. An invalid QVariant
    // leaves the role to the view's default, as for the alignment of headers.
    switch (role) {
    case Qt::TextAlignmentRole:
        return header ? QVariant() : QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::BackgroundRole:
        return QBrush(to_qcolor(zh_cell_colour(header, column).background));
    case Qt::ForegroundRole:
        return QBrush(to_qcolor(zh_cell_colour(header, column).text));
    default:
        return {};
    }
}
} // namespace

void zh_result_model::show_page(int32_t first_row, int32_t row_count, int32_t number_count, bool with_prize) {
    beginResetModel();
    first = first_row;
    rows = row_count;
    numbers = number_count;
    prize = with_prize;
    // An empty list makes headerData return to the computed texts after show_header.
    fixed_headers.clear();
    endResetModel();
}

void zh_result_model::show_header(const QStringList& headers) {
    beginResetModel();
    rows = 0;
    // The first header belongs to the row-number column: seven headers give numbers 6 and seven
    // columns. An empty list gives -1, which columnCount turns into 0.
    numbers = static_cast<int32_t>(headers.size()) - 1;
    prize = false;
    fixed_headers = headers;
    endResetModel();
}

int zh_result_model::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows;
}

int zh_result_model::columnCount(const QModelIndex& parent) const {
    // A table has no child cells, hence 0 for a valid parent. Six numbers make seven columns, or
    // eight with the prize.
    return parent.isValid() ? 0 : numbers + 1 + (prize ? 1 : 0);
}

QVariant zh_result_model::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows)
        return {};
    if (role == Qt::DisplayRole)
        return cell_text(table_row(index.row()), index.column());
    return cell_look(role, false, index.column());
}

QVariant zh_result_model::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return fixed_headers.isEmpty() ? header_text(section) : fixed_headers.value(section);
    return cell_look(role, true, section);
}

QString zh_result_model::cell_text(int32_t row, int column) const {
    return QString::fromStdString(zh_cell_text(row, column, numbers));
}

QString zh_result_model::header_text(int section) const {
    return QString::fromStdString(zh_header_text(section, numbers));
}

void zh_plain_cell_delegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // The flags go after the base class has filled them in. Only the painting changes: the cell
    // stays current in the view, so the pane can still tell which row was picked.
    option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
}

void area_result_model::show_rows(std::vector<std::vector<std::string>> texts) {
    beginResetModel();
    rows = std::move(texts);
    endResetModel();
}

int area_result_model::rowCount(const QModelIndex& parent) const {
    // Row 0 is the header, so five text rows show as four. The test for empty keeps the count from
    // becoming -1.
    return parent.isValid() || rows.empty() ? 0 : static_cast<int>(rows.size()) - 1;
}

int area_result_model::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || rows.empty() ? 0 : static_cast<int>(rows.front().size());
}

QVariant area_result_model::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() + 1 >= static_cast<int>(rows.size()))
        return {};
    const std::vector<std::string>& row = rows[static_cast<size_t>(index.row()) + 1];
    // The header row sets the number of columns; a shorter row shows empty cells at its end.
    if (role == Qt::DisplayRole)
        return index.column() < static_cast<int>(row.size())
                   ? QString::fromStdString(row[static_cast<size_t>(index.column())])
                   : QString();
    return cell_look(role, false, index.column());
}

QVariant area_result_model::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || rows.empty())
        return {};
    if (role == Qt::DisplayRole)
        return section < static_cast<int>(rows.front().size())
                   ? QString::fromStdString(rows.front()[static_cast<size_t>(section)])
                   : QString();
    return cell_look(role, true, section);
}

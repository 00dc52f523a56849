#include "combination/ui/result_grid.h"

#include <QBrush>

#include "combination/result_table.h"
#include "widgets/paint_support.h"

void zh_result_model::show_page(int32_t first_row, int32_t row_count, int32_t number_count, bool with_prize) {
    beginResetModel();
    first = first_row;
    rows = row_count;
    numbers = number_count;
    prize = with_prize;
    fixed_headers.clear();
    endResetModel();
}

void zh_result_model::show_header(const QStringList& headers) {
    beginResetModel();
    rows = 0;
    numbers = static_cast<int32_t>(headers.size()) - 1;
    prize = false;
    fixed_headers = headers;
    endResetModel();
}

int zh_result_model::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows;
}

int zh_result_model::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : numbers + 1 + (prize ? 1 : 0);
}

QVariant zh_result_model::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return cell_text(table_row(index.row()), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::BackgroundRole:
        return QBrush(to_qcolor(zh_cell_colour(false, index.column()).background));
    case Qt::ForegroundRole:
        return QBrush(to_qcolor(zh_cell_colour(false, index.column()).text));
    default:
        return {};
    }
}

QVariant zh_result_model::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        if (!fixed_headers.isEmpty())
            return fixed_headers.value(section);
        return header_text(section);
    case Qt::BackgroundRole:
        return QBrush(to_qcolor(zh_cell_colour(true, section).background));
    case Qt::ForegroundRole:
        return QBrush(to_qcolor(zh_cell_colour(true, section).text));
    default:
        return {};
    }
}

QString zh_result_model::cell_text(int32_t row, int column) const {
    return QString::fromStdString(zh_cell_text(row, column, numbers));
}

QString zh_result_model::header_text(int section) const {
    return QString::fromStdString(zh_header_text(section, numbers));
}

void zh_plain_cell_delegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
}

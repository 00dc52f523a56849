/*
 * Serves a table whose cells are computed when the view asks for them, and builds the view that
 * shows it. set_grid stores the size and the functions, and data and headerData call them per
 * request, so whatever those functions capture has to outlive their use by the model.
 */
#include "viewer/ui/text_grid_model.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

#include "widgets/paint_support.h"

void text_grid_model::set_grid(int r, int c, header_fn h, header_fn v, cell_fn f) {
    // Size and functions change inside one reset, so the view drops what it knew of the old grid
    // and never asks the new functions for old rows.
    beginResetModel();
    rows = r;
    cols = c;
    horizontal = std::move(h);
    vertical = std::move(v);
    cell = std::move(f);
    endResetModel();
}

int text_grid_model::rowCount(const QModelIndex& parent) const {
    // Cells have no children, so a valid parent has no rows; columnCount follows the same rule.
    return parent.isValid() ? 0 : rows;
}

int text_grid_model::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cols;
}

// cell runs anew for each of the text and colour roles, so painting one cell calls it several
// times and it should be cheap and free of side effects.
QVariant text_grid_model::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !cell)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return cell(index.row(), index.column()).text;
    case Qt::BackgroundRole:
        return to_qcolor(cell(index.row(), index.column()).background);
    case Qt::ForegroundRole:
        return to_qcolor(cell(index.row(), index.column()).text_color);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignHCenter | Qt::AlignTop));
    default:
        return {};
    }
}

QVariant text_grid_model::headerData(int section, Qt::Orientation orientation, int role) const {
    const header_fn& f = orientation == Qt::Horizontal ? horizontal : vertical;
    if (role == Qt::DisplayRole && f)
        return f(section);
    // Without a header function the base class supplies its default, the section number counted
    // from 1.
    return QAbstractTableModel::headerData(section, orientation, role);
}

QTableView* make_text_grid_view(QWidget* parent, const char* name, text_grid_model* model, bool row_headers) {
    auto* view = new QTableView(parent);
    view->setObjectName(QString::fromLatin1(name));
    // The view does not take ownership of the model; the caller keeps it alive.
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->verticalHeader()->setVisible(row_headers);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 8);
    view->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: rgb(255,203,179); color: black;"
                       " border: 1px solid #c0a090; padding: 2px; }"));
    return view;
}

int text_width_of(const QTableView* view, const QString& sample) {
    // The cell's own margins and the grid line come on top of the text.
    return view->fontMetrics().horizontalAdvance(sample) + 16;
}

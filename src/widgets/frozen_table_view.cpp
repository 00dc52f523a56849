#include "widgets/frozen_table_view.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {
// A caption whose column is wider than the part of the row in sight is drawn centred in that
// part, so a very wide column still says what it holds wherever it is scrolled to.
class caption_in_sight : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const auto* row = qobject_cast<const QTableView*>(option.widget);
        if (!row || index.column() == 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // Column 0 lies under the frozen corner.
        const int left = row->columnWidth(0);
        const QRect sight(left, option.rect.top(), row->viewport()->width() - left, option.rect.height());
        if (option.rect.width() <= sight.width()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem cell(option);
        initStyleOption(&cell, index);
        const QString text = cell.text;
        cell.text.clear();
        const QStyle* style = row->style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, row);
        painter->save();
        painter->setFont(cell.font);
        painter->setPen(cell.palette.color(QPalette::Text));
        painter->drawText(option.rect.intersected(sight), int(cell.displayAlignment), text);
        painter->restore();
    }
};

QTableView* overlay(QTableView* table) {
    auto* v = new QTableView(table);
    v->setFocusPolicy(Qt::NoFocus);
    v->horizontalHeader()->hide();
    v->verticalHeader()->hide();
    v->setFrameShape(QFrame::NoFrame);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setHorizontalScrollMode(table->horizontalScrollMode());
    v->setVerticalScrollMode(table->verticalScrollMode());
    v->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
    // The selection is shared: a current cell chosen in the table must not scroll the frozen
    // views away from their row or column; they follow the table's scroll bars only.
    v->setAutoScroll(false);
    return v;
}
} // namespace

frozen_table_view::frozen_table_view(QWidget* parent) : QTableView(parent) {
    // Pixel scrolling keeps the frozen views and the table on the same offsets.
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    caption_row = overlay(this);
    caption_row->setItemDelegate(new caption_in_sight(caption_row));
    name_column = overlay(this);
    corner = overlay(this);
    viewport()->stackUnder(caption_row);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        for (QTableView* v : {caption_row, name_column, corner})
            v->setColumnWidth(section, size);
        place();
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        for (QTableView* v : {caption_row, name_column, corner})
            v->setRowHeight(section, size);
        place();
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, caption_row->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, name_column->verticalScrollBar(),
            &QScrollBar::setValue);
}

void frozen_table_view::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    for (QTableView* v : {caption_row, name_column, corner}) {
        v->setModel(model);
        v->setSelectionModel(selectionModel());
    }
    connect(model, &QAbstractItemModel::modelReset, this, [this] { refreeze(); });
    connect(model, &QAbstractItemModel::layoutChanged, this, [this] { refreeze(); });
    connect(model, &QAbstractItemModel::rowsInserted, this, [this] { refreeze(); });
    connect(model, &QAbstractItemModel::columnsInserted, this, [this] { refreeze(); });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { refreeze(); });
    connect(model, &QAbstractItemModel::columnsRemoved, this, [this] { refreeze(); });
    refreeze();
}

void frozen_table_view::refreeze() {
    if (!model())
        return;
    // Each frozen view shows only its own edge, so only its sections need the table's sizes.
    for (int c = 0; c < model()->columnCount(); ++c)
        caption_row->setColumnWidth(c, columnWidth(c));
    // Setting a section's size costs a style and font look-up even when it does not change, and a
    // table of every period has thousands of rows.
    for (int r = 0; r < model()->rowCount(); ++r)
        if (name_column->rowHeight(r) != rowHeight(r))
            name_column->setRowHeight(r, rowHeight(r));
    if (model()->rowCount() > 0 && model()->columnCount() > 0)
        for (QTableView* v : {caption_row, name_column, corner}) {
            v->setColumnWidth(0, columnWidth(0));
            v->setRowHeight(0, rowHeight(0));
        }
    place();
}

void frozen_table_view::place() {
    const bool any = model() && model()->rowCount() > 0 && model()->columnCount() > 0;
    const int w = any ? columnWidth(0) : 0;
    const int h = any ? rowHeight(0) : 0;
    const QRect port = viewport()->geometry();
    caption_row->setGeometry(port.left(), port.top(), port.width(), h);
    name_column->setGeometry(port.left(), port.top(), w, port.height());
    corner->setGeometry(port.left(), port.top(), w, h);
    caption_row->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    name_column->verticalScrollBar()->setValue(verticalScrollBar()->value());
    for (QTableView* v : {caption_row, name_column, corner})
        v->setVisible(any);
    corner->raise();
}

void frozen_table_view::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    place();
}

void frozen_table_view::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    caption_row->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    name_column->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

// The keyboard's cursor never hides under the frozen row or column.
QModelIndex frozen_table_view::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    QModelIndex current = QTableView::moveCursor(action, modifiers);
    if (!current.isValid())
        return current;
    if (current.column() == 0 && model()->columnCount() > 1 &&
        (action == MoveLeft || action == MoveHome || action == MovePrevious))
        current = model()->index(current.row(), 1);
    if (current.row() == 0 && model()->rowCount() > 1 && (action == MoveUp || action == MovePageUp))
        current = model()->index(1, current.column());
    return current;
}

void frozen_table_view::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QTableView::scrollTo(index, hint);
    if (!index.isValid() || !model())
        return;
    // Bring the cell out from under the frozen views.
    const QRect r = visualRect(index);
    if (index.column() > 0 && r.left() < columnWidth(0))
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (columnWidth(0) - r.left()));
    if (index.row() > 0 && r.top() < rowHeight(0))
        verticalScrollBar()->setValue(verticalScrollBar()->value() - (rowHeight(0) - r.top()));
}

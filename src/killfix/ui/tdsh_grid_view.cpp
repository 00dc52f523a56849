/*
 * Holds a back-test's result grid in a Qt table and paints it from the engine's look decisions.
 * show_grid hands the result to the model, which keeps it until the next one; on a repaint the
 * delegate passes tab, grid, row and column to tdsh_cell and draws the answer through
 * paint_cell_look. Row height and vertical text offset are set in two functions and have to agree.
 */
#include "killfix/ui/tdsh_grid_view.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

#include "killfix/tdsh_view.h"
#include "widgets/form_builder.h"

namespace {

QColor qcolor(t_color c) {
    return QColor(color_red(c), color_green(c), color_blue(c));
}

} // namespace

tdsh_grid_model::tdsh_grid_model(tdsh_tab tab, QObject* parent) : QAbstractTableModel(parent), code(tab) {}

void tdsh_grid_model::set_grid(tdsh_grid g) {
    beginResetModel();
    content = std::move(g);
    endResetModel();
}

int tdsh_grid_model::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : content.rows;
}

int tdsh_grid_model::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : content.cols;
}

QVariant tdsh_grid_model::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return qs(content.at(index.row(), index.column()));
}

void paint_cell_look(QPainter* painter, const QStyleOptionViewItem& option, const tdsh_cell_look& look) {
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->fillRect(r, qcolor(look.fill));
    painter->setFont(option.font);
    const QFontMetrics fm(option.font);
    // The 4 pixels above the text pair with the 8 that set_up_result_grid adds to the font height:
    // a font 16 high gives rows of 24, with 4 free above and below.
    const int y = r.top() + 4;
    const int left = r.left() + (look.align == tdsh_align::left1 ? 1 : 2);
    if (look.is_list) {
        int x = left;
        // With a step sample the items stand at equal distances: from 2, a sample 16 wide gives 2,
        // 18, 34. Without one, an item starts where the text before it ends.
        const int step = look.step_sample.empty() ? 0 : fm.horizontalAdvance(qs(look.step_sample));
        for (const tdsh_list_item& item : look.items) {
            const QString text = qs(item.text);
            painter->setPen(item.red ? Qt::red : Qt::black);
            painter->drawText(QPoint(x, y + fm.ascent()), text);
            x += step ? step : fm.horizontalAdvance(text);
        }
    } else {
        const QString text = qs(look.text);
        QColor pen = qcolor(look.text_color);
        if (look.grid_text_color)
            pen = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        painter->setPen(pen);
        const int x =
            look.align == tdsh_align::centre ? r.left() + (r.width() - fm.horizontalAdvance(text)) / 2 : left;
        // Centred text wider than its cell starts left of it: 60 in a cell of 40 starts 10 before
        // the edge. The clip keeps it out of the neighbouring cells.
        painter->setClipRect(r);
        painter->drawText(QPoint(x, y + fm.ascent()), text);
    }
    painter->restore();
}

void tdsh_grid_delegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    // The cast is unchecked, so the delegate must sit directly on a tdsh_grid_model, with no proxy
    // model between.
    const auto* model = static_cast<const tdsh_grid_model*>(index.model());
    paint_cell_look(painter, option, tdsh_cell(model->tab(), model->grid(), index.row(), index.column()));
}

tdsh_grid_view::tdsh_grid_view(tdsh_tab tab, QWidget* parent)
    : QTableView(parent), grid_data(new tdsh_grid_model(tab, this)) {
    setModel(grid_data);
    setItemDelegate(new tdsh_grid_delegate(this));
    set_up_result_grid(this);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void tdsh_grid_view::show_grid(tdsh_grid g) {
    // Copied before g is moved away. The widths follow the new grid because apply_column_widths
    // stops at the model's current column count.
    const std::vector<tdsh_column_width> widths = g.widths;
    grid_data->set_grid(std::move(g));
    apply_column_widths(this, widths);
}

void set_up_result_grid(QTableView* view) {
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(QFontMetrics(view->font()).height() + 8);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
}

void apply_column_widths(QTableView* view, const std::vector<tdsh_column_width>& widths) {
    const QFontMetrics fm(view->font());
    const int cols = view->model()->columnCount();
    for (int c = 0; c < static_cast<int>(widths.size()) && c < cols; ++c) {
        const tdsh_column_width& w = widths[static_cast<size_t>(c)];
        // Three times a sample 8 wide plus 10 extra makes 34 pixels.
        if (w.repeat > 0)
            view->setColumnWidth(c, w.repeat * fm.horizontalAdvance(qs(w.sample)) + w.extra);
    }
}

void tdsh_grid_view::mousePressEvent(QMouseEvent* event) {
    // The base class goes first, so the selection has already moved when row_pressed is handled.
    QTableView::mousePressEvent(event);
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid())
        emit row_pressed(at.row());
}

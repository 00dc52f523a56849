/*
 * Shows past draws as a table of numbers, with one more row at the bottom where the user picks
 * numbers. number_grid holds the rows and the selection flags; the model stores only the table
 * size and headings and asks the grid for texts, while the delegate asks it for the kind and zone
 * of each cell. fill has to run before there is anything to show, and again whenever the draws
 * change. Importing or clearing the prediction changes the working table, refills the grid and
 * then emits prediction_changed.
 */
#include "predict/ui/number_grid.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <exception>

#include "core/draw/prediction_row.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/atomic_file.h"
#include "core/text/number_text.h"
#include "predict/plan_page.h"
#include "widgets/file_dialogs.h"
#include "widgets/form_builder.h"
#include "widgets/pictures.h"

// Rows and columns as number_grid lays them out; the texts come from the grid.
class number_grid_model : public QAbstractTableModel {
public:
    // The grid is both the parent, which deletes the model, and the source of its texts.
    explicit number_grid_model(number_grid* grid) : QAbstractTableModel(grid), grid(grid) {}
    int rows = 0, cols = 0;
    QStringList headers;

    // The size and headings change between begin and end, so the view drops its old indexes and
    // never sees a mix of old and new. cols always equals the number of headings.
    void reset(int row_count, QStringList column_headers) {
        beginResetModel();
        rows = row_count;
        headers = std::move(column_headers);
        cols = static_cast<int>(headers.size());
        endResetModel();
    }
    void changed(int row, int col) { emit dataChanged(index(row, col), index(row, col)); }
    void row_changed(int row) { emit dataChanged(index(row, 0), index(row, cols - 1)); }

    // A table has no child rows, so a valid parent gets 0 here and in columnCount.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : cols; }
    // Only the text comes from the model; colours and balls are left to the delegate.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole)
            return grid->cell_text(index.row(), index.column());
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < cols)
            return headers[section];
        return {};
    }

private:
    number_grid* grid;
};

namespace {

const QColor odd_zone(255, 219, 247);
const QColor even_zone(231, 239, 255);
const QColor ball_text(252, 254, 216);

// Texts centred, 4 pixels below the cell top; drawn numbers as balls over the zone colour.
class number_grid_delegate : public QStyledItemDelegate {
public:
    explicit number_grid_delegate(number_grid* grid) : QStyledItemDelegate(grid), grid(grid) {}

    // Picks the colours by cell kind, then paints background, ball and text in that order, as each
    // covers the one before.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QRect r = option.rect;
        const QString text = index.data().toString();
        const number_grid::cell_kind kind = grid->kind_at(index.row(), index.column());
        painter->save();
        QColor fill = Qt::white;
        QColor colour = Qt::black;
        bool ball = false;
        switch (kind) {
        case number_grid::cell_kind::period:
            colour = Qt::blue;
            break;
        case number_grid::cell_kind::text:
            colour = QColor(0, 128, 0);
            break;
        case number_grid::cell_kind::number:
        case number_grid::cell_kind::drawn:
        case number_grid::cell_kind::selected:
            // Zones alternate between two colours by odd and even number, so neighbouring zones
            // can be told apart.
            fill = grid->zone_at(index.column()) % 2 == 1 ? odd_zone : even_zone;
            ball = kind != number_grid::cell_kind::number;
            colour = kind == number_grid::cell_kind::selected ? QColor(Qt::white) : ball_text;
            break;
        }
        painter->fillRect(r, fill);
        if (ball)
            draw_number_sprite(*painter, r, 2, 0);
        // A number neither drawn nor selected gets only its zone colour, even in the selection
        // row, where the model does supply its text.
        if (kind != number_grid::cell_kind::number) {
            painter->setPen(colour);
            painter->drawText(r.adjusted(0, 4, 0, 0), Qt::AlignHCenter | Qt::AlignTop, text);
        }
        painter->restore();
    }

private:
    number_grid* grid;
};

} // namespace

number_grid::number_grid(const char* name, bool zones_from_first, QWidget* parent)
    : QTableView(parent), model_(new number_grid_model(this)), zones_from_first(zones_from_first) {
    setObjectName(QString::fromLatin1(name));
    setModel(model_);
    setItemDelegate(new number_grid_delegate(this));
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(24);
    horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: rgb(255,203,179); color: black; }"));
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(8); // keno's 80 columns share the width
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt's own selection is off; mousePressEvent keeps the chosen numbers in the flags instead.
    setSelectionMode(QAbstractItemView::NoSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    pm2 = named<QMenu>(this, "pm2");
    connect(pm2->addAction(QStringLiteral("清除选号区")), &QAction::triggered, this,
            &number_grid::clear_selection_row);
    connect(pm2->addAction(QStringLiteral("将选号导入到预测区")), &QAction::triggered, this,
            &number_grid::import_selection);
    connect(pm2->addAction(QStringLiteral("清除预测区")), &QAction::triggered, this,
            &number_grid::clear_prediction);
}

// Takes the number range and the draws anew. A range of 1 to 33 gives 35 columns: the period, 33
// numbers and a text column. The selection flags are not touched, so a choice outlives a refill.
void number_grid::fill() {
    first = main_min;
    last = main_max;
    rows = number_grid_rows(*work_dm, main_count);
    QStringList headers{QStringLiteral("期号")};
    for (int32_t v = first; v <= last; ++v)
        headers << qs(format_two_digits(v));
    headers << QString();
    // The extra row is the selection row, which has no entry in rows.
    model_->reset(static_cast<int>(rows.size()) + 1, headers);
    // The number of columns may have changed with the reset, so the widths are worked out again.
    size_columns();
    const QModelIndex current = model_->index(selection_row(), 1);
    setCurrentIndex(current);
    scrollTo(current);
}

// Zones affect only the background, so a repaint is enough and the model stays as it is.
void number_grid::set_zone_count(int zones) {
    zone_count = zones;
    viewport()->update();
}

void number_grid::set_flags(const selection_flags& flags) {
    selected = flags;
    // Before the first fill the model has no rows, and there is no selection row to report as
    // changed.
    if (model_->rows > 0)
        model_->row_changed(selection_row());
}

void number_grid::clear_selection_row() {
    set_flags({});
}

// One past the last draw: with 100 draws in rows 0 to 99 it is row 100.
int number_grid::selection_row() const {
    return static_cast<int>(rows.size());
}

// The inverse of value_of: with first = 0, the number 0 is in column 1, because column 0 holds the
// period.
int number_grid::number_column(int32_t v) const {
    return v - first + 1;
}

// Gives -1 for the period and text columns. 0 can be a real number when first is 0, so callers
// test for a negative value.
int32_t number_grid::value_of(int col) const {
    return col >= 1 && col <= last - first + 1 ? first + col - 1 : -1;
}

// In the selection row every number has its text; in a draw's row only the drawn ones have, and
// the others are empty.
QString number_grid::cell_text(int row, int col) const {
    if (row < 0 || row > selection_row() || col < 0 || col >= model_->cols)
        return {};
    const int32_t v = value_of(col);
    if (row == selection_row()) {
        if (col == 0)
            return QStringLiteral("选号区");
        return v >= 0 ? qs(format_two_digits(v)) : QString();
    }
    const number_grid_row& r = rows[static_cast<size_t>(row)];
    if (col == 0)
        return qs(r.period);
    if (v < 0)
        return qs(r.text);
    return r.drawn(v) ? qs(format_two_digits(v)) : QString();
}

number_grid::cell_kind number_grid::kind_at(int row, int col) const {
    if (col == 0)
        return cell_kind::period;
    const int32_t v = value_of(col);
    if (v < 0)
        return cell_kind::text;
    // The flags are a table of fixed or limited size, so a number beyond it counts as not
    // selected.
    if (row == selection_row())
        return v < static_cast<int32_t>(selected.size()) && selected[v] ? cell_kind::selected
                                                                        : cell_kind::number;
    if (row >= 0 && row < selection_row() && rows[static_cast<size_t>(row)].drawn(v))
        return cell_kind::drawn;
    return cell_kind::number;
}

// Zones are counted from first or from 1, as the constructor was told; this matters only when
// first is not 1.
int number_grid::zone_at(int col) const {
    const int32_t v = value_of(col);
    return zone_of(v, zones_from_first ? first : 1, last, zone_count);
}

// Reacts only to number cells of the selection row; other clicks are dropped and not passed to
// QTableView. The left button toggles a number, the right one opens the menu.
void number_grid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || index.row() != selection_row() || value_of(index.column()) < 0)
        return;
    const int32_t v = value_of(index.column());
    if (event->button() == Qt::LeftButton) {
        if (v < static_cast<int32_t>(selected.size())) {
            selected[v] = !selected[v];
            model_->changed(index.row(), index.column());
        }
    } else if (event->button() == Qt::RightButton) {
        pm2->popup(viewport()->mapToGlobal(event->position().toPoint() + QPoint(5, 0)));
    }
}

// The column widths are fixed, so Qt does not stretch them; they are shared out again for the new
// width.
void number_grid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    size_columns();
}

void number_grid::size_columns() {
    const int cols = model_->cols;
    // With fewer than three columns there is no number column, and two would make the division
    // below divide by zero.
    if (cols < 3)
        return;
    const int text_width = fontMetrics().horizontalAdvance(QStringLiteral("01 02 03 04 05 06 07 08")) + 20;
    const int period_width = fontMetrics().horizontalAdvance(QStringLiteral("20240000000")) + 8;
    setColumnWidth(0, period_width);
    setColumnWidth(cols - 1, text_width);
    // The number columns share what the period and text columns leave. With 732 pixels left for 33
    // numbers, each gets 732 / 33 - 1 = 21. Below 12 pixels the floor applies, and the horizontal
    // scroll bar appears if the columns no longer fit.
    const int each = (viewport()->width() - period_width - text_width) / (cols - 2) - 1;
    for (int c = 1; c < cols - 1; ++c)
        setColumnWidth(c, std::max(each, 12));
}

// Checks the choice before touching the working table, so a refused one changes nothing. The
// selection stays after a successful import.
void number_grid::import_selection() {
    const prediction_import chosen = selected_for_prediction(selected, main_count, main_min);
    if (!chosen.error.empty()) {
        show_message(chosen.error);
        return;
    }
    put_prediction_row(*work_dm, chosen.values, sub_count);
    fill();
    // Emitted after the refill, so receivers find the grid already up to date.
    emit prediction_changed();
}

void number_grid::clear_prediction() {
    // Without a prediction row to remove, there is no refill and no signal.
    if (remove_prediction_row(*work_dm)) {
        fill();
        emit prediction_changed();
    }
}

// The lines are produced only once a file is chosen, so cancelling costs nothing. They are
// complete before writing starts: if producing them throws, the file is not touched and the error
// is shown.
void export_text_lines(QWidget* parent, const std::function<std::vector<std::string>()>& lines) {
    const QString path = save_file_dialog(parent, QStringLiteral("导出到文本文件"),
                                          QStringLiteral("文本文件(*.txt)|*.txt"), qs(app_dir));
    if (path.isEmpty())
        return;
    try {
        write_file_atomic(ss(path), plan_text_bytes(lines()));
    } catch (const std::exception& e) {
        show_message(e.what());
    }
}

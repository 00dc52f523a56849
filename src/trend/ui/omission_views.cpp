/*
 * Shows two omission tables, main numbers and tails, in tabs of an analysis form, with popups and
 * scroll timers that also serve the map tab. A page turns its controls into settings, fill_yltb
 * writes the table, and the model turns table, display mode and pick marks into looks that the
 * delegate and headers paint. The grid reports presses to omission_views, which changes marks or
 * opens a menu. The marks live in the form, the display mode in one state common to both pages.
 * After a fill the model must be reset before the columns are laid out.
 */
#include "trend/ui/omission_views.h"

#include <QActionGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/globals.h"
#include "core/messages.h"
#include "trend/analysis_frame.h"
#include "trend/ui/analysis_form.h"
#include "trend/ui/fbd_pick_target.h"
#include "widgets/change_messages.h"
#include "widgets/combo_items.h"
#include "widgets/form_builder.h"
#include "widgets/module_services.h"
#include "widgets/pictures.h"
#include "widgets/shell_state.h"

namespace {
const QColor header_fill(255, 203, 179);
const QColor band_fill[2] = {QColor(255, 219, 247), QColor(231, 239, 255)};
const QColor statistic_fill[2] = {QColor(236, 176, 240), QColor(176, 240, 182)}; // even, odd row
const QColor drawn_pen(252, 254, 216);
const QColor omission_pen(53, 96, 142);
const QColor row_text_pen(0, 128, 0);

// The grid paints its own colours only while it filled the shared grid colours last.
bool painted() {
    // yltb_page::fill sets the flag to 0; with another value the delegate and headers fall back to
    // Qt's own painting.
    return ylgrid_colors_ready == 0;
}

// Style of draw_number_sprite for a display mode: ball or square.
int32_t sprite_style(int32_t mode) {
    return mode == YLTB_BALL_NUMBER || mode == YLTB_BALL ? 2 : 1;
}

bool shows_number(int32_t mode) {
    return mode == YLTB_BALL_NUMBER || mode == YLTB_SQUARE_NUMBER;
}

QComboBox* list_combo(QWidget* parent, const char* name, const QStringList& items, bool editable) {
    auto* box = named<QComboBox>(parent, name);
    box->addItems(items);
    box->setEditable(editable);
    // Without NoInsert, Enter on a typed value would add it to the list, and items_of would later
    // read it back as a real period.
    if (editable)
        box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

std::vector<std::string> items_of(const QComboBox* box) {
    std::vector<std::string> items;
    for (int i = 0; i < box->count(); ++i)
        items.push_back(box->itemText(i).toStdString());
    return items;
}

void paint_look(QPainter* painter, const QRect& rect, const yltb_model::look& l, const QFont& font) {
    // The view hands the same painter to cell after cell, so pen and font must be restored.
    // Background, sprite and text go in this order because each covers the one before.
    painter->save();
    painter->fillRect(rect, l.background);
    if (l.sprite > 0)
        draw_number_sprite(*painter, rect, l.sprite, l.frame);
    if (!l.text.isEmpty()) {
        painter->setPen(l.pen);
        painter->setFont(font);
        if (l.left)
            painter->drawText(rect.adjusted(1, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop, l.text);
        else
            painter->drawText(rect.adjusted(0, 4, 0, 0), Qt::AlignHCenter | Qt::AlignTop, l.text);
    }
    painter->restore();
}
} // namespace

// ---- model ----

yltb_model::yltb_model(const yltb_table& table, const yltb_view_state& state, QObject* parent)
    : QAbstractTableModel(parent), table(table), state(state) {}

void yltb_model::refilled() {
    // The table has already been rewritten by fill_yltb; the reset makes the views ask again for
    // row and column counts, which may both have changed.
    beginResetModel();
    endResetModel();
}

void yltb_model::repaint_pick_row() {
    // An unfilled table has no rows, and index() would then give invalid indexes.
    if (rowCount() > 0)
        emit dataChanged(index(pick_row(), 0), index(pick_row(), columnCount() - 1));
}

int32_t yltb_model::value_at(int column) const {
    // The text column and a header press (column -1) give -1, which is no number or tail.
    return column >= 0 && column < value_columns() ? table.values[size_t(column)] : -1;
}

int yltb_model::rowCount(const QModelIndex& parent) const {
    // Empty stats mean the table was not filled yet; zero rows and columns then keep data() from
    // indexing empty vectors. Otherwise the footers, the pick row first and the statistics after
    // it, follow the periods.
    return parent.isValid() || table.stats.empty() ? 0 : table.rows() + int(YLTB_FOOTERS.size());
}

int yltb_model::columnCount(const QModelIndex& parent) const {
    // The extra column at the end holds the row's drawn numbers or tails as text.
    return parent.isValid() || table.stats.empty() ? 0 : value_columns() + 1;
}

QVariant yltb_model::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    // Only the text comes from here; yltb_header takes the colours straight from header_look.
    return header_look(orientation, section).text;
}

QVariant yltb_model::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const int row = index.row();
    const int col = index.column();
    const bool value_col = col < value_columns();
    if (row < table.rows())
        return QString::fromStdString(value_col ? table.cell_text(row, col) : table.row_texts[size_t(row)]);
    // Footer rows have no entry in row_texts, so their last column must be answered before the
    // lookups below.
    if (!value_col)
        return QString();
    // The pick row gives the column's own number or tail. cell_look ignores this text and shows
    // the header text on marked cells only, so it appears just in Qt's default painting.
    if (row == pick_row())
        return QString::number(value_at(col));
    const yltb_stats& s = table.stats[size_t(col)];
    const int32_t figures[5] = {s.appear_count, s.max_omission, s.average, s.last_omission, s.current};
    // With 30 periods the pick row is 30 and row 31 gives figures[0], the appearance count. The
    // order of figures has to match the footer captions.
    return QString::number(figures[row - pick_row() - 1]);
}

yltb_model::look yltb_model::header_look(Qt::Orientation orientation, int section) const {
    look l;
    l.pen = Qt::black;
    if (orientation == Qt::Horizontal) {
        l.background = header_fill;
        // The section after the value columns keeps its fill but has no caption.
        if (section < value_columns())
            l.text = QString::fromStdString(table.header_text(section));
        return l;
    }
    l.background = Qt::white;
    if (section < table.rows()) {
        const int32_t period = table.periods[size_t(section)];
        // The prediction row carries the marker PREDICT_QH instead of a real period, so it gets a
        // caption rather than the number.
        l.text = period == PREDICT_QH ? QStringLiteral("预测区") : QString::number(period);
        l.pen = QColor(0, 0, 255);
    } else if (section - table.rows() < int(YLTB_FOOTERS.size())) {
        // The footers count from the end of the periods: with 30 periods, section 30 reads the
        // first caption.
        l.text = QString::fromUtf8(YLTB_FOOTERS[size_t(section - table.rows())]);
        if (section == pick_row())
            l.pen = QColor(0, 0, 255);
        else
            l.background = statistic_fill[(section + 1) % 2]; // the grid's row number is one more
    }
    return l;
}

yltb_model::look yltb_model::cell_look(int row, int column) const {
    // The cases run from the most special to the plain one: statistics, text column, pick row,
    // then the omission cells, where column is a valid index into bands.
    look l;
    l.background = Qt::white;
    l.pen = Qt::black;
    const QString text = data(index(row, column), Qt::DisplayRole).toString();
    if (row > pick_row()) {
        // The same parity as in header_look, so a statistic row and its caption share one colour.
        l.background = statistic_fill[(row + 1) % 2];
        l.text = text;
        return l;
    }
    const bool numbers = table.kind == yltb_kind::numbers;
    if (column >= value_columns()) {
        // The row's numbers, cut short unless their column has room for them all.
        if (row < table.rows()) {
            // Eighteen characters hold six two-digit numbers with their blanks, twelve hold six
            // tails. Only the tails layout calls show_whole_row_texts, as it alone gives this
            // column extra width.
            l.text = whole_row_texts ? text : text.left(numbers ? 18 : 12) + QStringLiteral("...");
            l.pen = row_text_pen;
            l.left = true;
        }
        return l;
    }
    const int32_t mode = state.show_mode;
    if (row == pick_row()) {
        const int32_t v = value_at(column);
        int32_t mark = 0;
        // A number is picked or not, giving mark 1 or 0. A tail's mark is a level, so mark 2
        // selects frame 1; 0 leaves the cell white and empty.
        if (numbers)
            mark = state.picks && state.picks->picked(v) ? 1 : 0;
        else
            mark = state.marks ? (*state.marks)[size_t(v)] : 0;
        if (mark > 0) {
            l.sprite = sprite_style(mode);
            l.frame = mark - 1;
            // In the modes without numbers the sprite alone shows the pick.
            if (shows_number(mode)) {
                l.text = QString::fromStdString(table.header_text(column));
                l.pen = Qt::white;
            }
        }
        return l;
    }
    // Only the parity of the band counts, so zones 0 and 2 share a colour and neighbouring zones
    // differ.
    l.background = band_fill[table.bands[size_t(column)] % 2];
    // A column hidden by the type filter keeps its place and band colour but shows neither sprite
    // nor text.
    if (!table.shows(column))
        return l;
    const int hits = table.hit(row, column);
    if (hits > 0) {
        l.sprite = sprite_style(mode);
        // Tails can be hit several times in a draw: one hit gives frame 0, two give 1, and three
        // or more stay at 2, so five hits give min(5, 3) - 1 = 2.
        l.frame = numbers ? 0 : std::min(hits, 3) - 1;
        if (shows_number(mode)) {
            l.text = text;
            l.pen = drawn_pen;
        }
    } else {
        // The omission count is written in all display modes; the mode only affects hits.
        l.text = text;
        l.pen = omission_pen;
    }
    return l;
}

void yltb_delegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    if (!painted()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The unchecked cast holds because yltb_page sets a yltb_model directly on the grid. A proxy
    // model in between would break it.
    const auto* model = static_cast<const yltb_model*>(index.model());
    paint_look(painter, option.rect, model->cell_look(index.row(), index.column()), option.font);
}

void yltb_header::paintSection(QPainter* painter, const QRect& rect, int logical_index) const {
    // The header exists before the page sets its model, so a missing model has to be handled here.
    const auto* m = qobject_cast<const yltb_model*>(model());
    if (!painted() || !m) {
        QHeaderView::paintSection(painter, rect, logical_index);
        return;
    }
    paint_look(painter, rect, m->header_look(orientation(), logical_index), font());
    painter->save();
    // paint_look fills the whole section, so the separating lines must be drawn afterwards.
    painter->setPen(QColor(192, 192, 192));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->restore();
}

// ---- grid ----

yltb_grid::yltb_grid(QWidget* parent) : QTableView(parent) {
    // The headers are replaced first, because the settings below apply to whichever header is
    // installed at that moment.
    setHorizontalHeader(new yltb_header(Qt::Horizontal, this));
    setVerticalHeader(new yltb_header(Qt::Vertical, this));
    // Fixed sections keep the user from dragging the widths that lay_out_columns works out.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setFixedWidth(64);
    verticalHeader()->setDefaultSectionSize(22);
    horizontalHeader()->setDefaultSectionSize(24);
    horizontalHeader()->setFixedHeight(22);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setCornerButtonEnabled(false);
    // The right button opens the table's own popups (omission_views), no other menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
    viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
    setItemDelegate(new yltb_delegate(this));
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        // A press on a header does not reach the grid's mousePressEvent, so right clicks there
        // arrive as context menu requests and are passed on as pressed_at with -1 for the missing
        // row or column.
        header->setContextMenuPolicy(Qt::CustomContextMenu);
        header->setSectionsClickable(false);
    }
    connect(verticalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        emit pressed_at(verticalHeader()->logicalIndexAt(at), -1, Qt::RightButton,
                        verticalHeader()->mapToGlobal(at));
    });
    connect(horizontalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        emit pressed_at(-1, horizontalHeader()->logicalIndexAt(at), Qt::RightButton,
                        horizontalHeader()->mapToGlobal(at));
    });
    // A plain label laid over the table's corner, which has no caption of its own; resizeEvent
    // places it.
    corner = new QLabel(QStringLiteral("期号"), this);
    corner->setAlignment(Qt::AlignCenter);
    corner->setAutoFillBackground(true);
    QPalette p = corner->palette();
    p.setColor(QPalette::Window, header_fill);
    corner->setPalette(p);
}

void yltb_grid::mousePressEvent(QMouseEvent* event) {
    // The cell is looked up before the base class handles the press, so scrolling done there
    // cannot change which cell is reported.
    const QModelIndex at = indexAt(event->position().toPoint());
    QTableView::mousePressEvent(event);
    if (at.isValid())
        emit pressed_at(at.row(), at.column(), event->button(), event->globalPosition().toPoint());
}

void yltb_grid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // The label is no part of the table's layout, so it has to follow the header sizes by hand and
    // be raised above them. The page listens to resized to share out the new width.
    corner->setGeometry(frameWidth(), frameWidth(), verticalHeader()->width(), horizontalHeader()->height());
    corner->raise();
    emit resized();
}

// ---- one table ----

yltb_page::yltb_page(yltb_kind kind, const yltb_view_state& state, QWidget* parent)
    : QWidget(parent), kind(kind) {
    const bool numbers = kind == yltb_kind::numbers;
    grid = new yltb_grid(this);
    grid->setObjectName(numbers ? QStringLiteral("sg_zhyltb") : QStringLiteral("sg_ws_zqyltb"));
    // The model belongs to the grid, while the table it shows stays in the page and is refilled in
    // place.
    grid->setModel(new yltb_model(filled, state, grid));
    connect(grid, &yltb_grid::resized, this, [this] { lay_out_columns(); });

    auto* box = new QGroupBox(this);
    // fill() passes the position in this list, not the caption, so reordering the entries changes
    // what is filtered.
    const QStringList filters{"显示全部",   "显示奇数号", "显示偶数号", "显示质数号",
                              "显示合数号", "显示0路号",  "显示1路号",  "显示2路号"};
    QStringList sorts{"常规顺序", "按质合", "按奇偶"};
    // The three entries before the loop make the list position equal to the divisor: k = 3 lands
    // at index 3 and k = 20 at index 20.
    for (int k = 3; k <= 20; ++k)
        sorts << QStringLiteral("按除%1余数").arg(k);
    QStringList zones;
    for (int z = 2; z <= 15; ++z)
        zones << QString::number(z);
    cb_specshow = list_combo(box, numbers ? "cb_specshow" : "cb_ws_specshow", filters, false);
    cb_sortaccofq = list_combo(box, numbers ? "cb_sortaccofq" : "cb_ws_sortaccofq", sorts, false);
    cb_fq = list_combo(box, numbers ? "cb_fq" : "cb_ws_fq", zones, true);
    // Set before the signals are connected, so choosing the default does not start a fill.
    cb_fq->setCurrentText(numbers ? QStringLiteral("3") : QStringLiteral("2"));
    cb_startfrom = list_combo(box, numbers ? "cb_zhyltb_startfrom" : "cb_ws_startfrom", {}, true);
    cb_to = list_combo(box, numbers ? "cb_zhyltb_to" : "cb_ws_to", {}, true);
    // Wide enough for the prediction row's period.
    for (QComboBox* c : {cb_startfrom, cb_to}) {
        c->setMinimumContentsLength(10);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    b_refresh = named<QPushButton>(box, numbers ? "b_zhyltb" : "b_ws_zqyltb", QStringLiteral("刷新"));
    t_scroll = new QTimer(this);
    t_scroll->setObjectName(numbers ? QStringLiteral("t_zhyltb_scroll")
                                    : QStringLiteral("t_ws_zqyltb_scroll"));
    // Matches the slow speed, which is the one checked in the menu at the start.
    t_scroll->setInterval(1000);

    auto* controls = new QHBoxLayout(box);
    controls->addWidget(new QLabel(QStringLiteral("按类型显示"), box));
    controls->addWidget(cb_specshow);
    controls->addWidget(new QLabel(QStringLiteral("按类型排序"), box));
    controls->addWidget(cb_sortaccofq);
    controls->addWidget(new QLabel(QStringLiteral("常规顺序分区"), box));
    controls->addWidget(cb_fq);
    controls->addSpacing(12);
    controls->addWidget(cb_startfrom);
    controls->addWidget(new QLabel(QStringLiteral("<=分析区域<="), box));
    controls->addWidget(cb_to);
    controls->addWidget(b_refresh);
    controls->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid, 1);
    layout->addWidget(box);

    // Connected last, so building the lists above does not trigger a fill before the periods are
    // known.
    connect(b_refresh, &QPushButton::clicked, this, [this] { fill(); });
    for (QComboBox* c : {cb_specshow, cb_sortaccofq, cb_fq, cb_startfrom, cb_to})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { fill(); });
    // A typed zone count or period counts when confirmed with Enter.
    for (QComboBox* c : {cb_fq, cb_startfrom, cb_to})
        connect(c->lineEdit(), &QLineEdit::returnPressed, this, [this] { fill(); });
}

void yltb_page::show_table() {
    // The period range goes back to the default window whenever the tab is shown. The lists are
    // filled quietly so that the table is computed once here, not again for each combo that
    // changes.
    const std::vector<std::string> periods = period_items();
    const period_combo_window window = default_period_window(int(periods.size()));
    fill_combo_quietly(cb_startfrom, periods, window.from);
    fill_combo_quietly(cb_to, periods, window.to);
    fill();
}

void yltb_page::fill() {
    // Filter and order go by list position; zone count and periods go by text because the user may
    // type them.
    const yltb_settings settings{kind,
                                 int32_t(cb_specshow->currentIndex()),
                                 int32_t(cb_sortaccofq->currentIndex()),
                                 cb_fq->currentText().trimmed().toStdString(),
                                 cb_startfrom->currentText().trimmed().toStdString(),
                                 cb_to->currentText().trimmed().toStdString()};
    const std::string message = fill_yltb(*work_dm, settings, filled);
    // A message means the settings were refused: the model is not reset, and the scroll position
    // and the colour flag stay as they are.
    if (!message.empty()) {
        show_message(message);
        return;
    }
    // Claims the shared colours before the reset, so that the repaint it causes already uses this
    // page's own painting.
    ylgrid_colors_ready = 0;
    grid->grid_model()->refilled();
    // The header has its new sections only after the reset, so their widths can be set only now.
    lay_out_columns();
    // The latest periods and the statistics in view.
    grid->scrollToBottom();
    if (grid->isVisible())
        grid->setFocus();
}

void yltb_page::lay_out_columns() {
    const int n = filled.columns();
    // A resize may come before the first fill; without this the divisions below would be by zero.
    if (n == 0)
        return;
    const QFontMetrics metrics = grid->fontMetrics();
    QHeaderView* header = grid->horizontalHeader();
    const bool numbers = kind == yltb_kind::numbers;
    int last = metrics.horizontalAdvance(numbers ? QStringLiteral("01 02 03 04 05 06 07 08")
                                                 : QStringLiteral("0 1 2 3 4 5 6 7 8 9")) +
               20;
    // The viewport leaves out the period header and a visible scroll bar, so this is the width the
    // columns really have.
    const int view = grid->viewport()->width();
    int width = 0;
    if (numbers) {
        // The value columns share what the period column and the numbers leave, but stay wide
        // enough for two digits.
        width = std::max((view - last) / n - 1, metrics.horizontalAdvance(QStringLiteral("88")) + 10);
    } else {
        // The ten tail columns give up width, down to four digits, so the tails column shows its
        // widest row (all twenty tails of a keno draw) where the view has room for it.
        int widest = 0;
        for (const std::string& text : filled.row_texts)
            widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(text)) + 10);
        // With a view of 700, ten tails and a widest row of 250, this gives 450 / 10 - 1 = 44,
        // provided four digits fit in that; 60 is the upper limit.
        width =
            std::clamp((view - widest) / n - 1, metrics.horizontalAdvance(QStringLiteral("8888")) + 10, 60);
        // Continuing the example, 700 - 10 * 45 = 250 is left, which equals the widest row, so the
        // texts are shown whole. In a narrow view the sample width remains and longer texts are
        // cut.
        last = std::max(last, std::min(widest, view - n * (width + 1)));
        grid->grid_model()->show_whole_row_texts(last >= widest);
    }
    for (int k = 0; k < n; ++k)
        header->resizeSection(k, width);
    // Section n is the text column, just past the value columns 0 to n - 1.
    header->resizeSection(n, last);
}

// ---- the shared popups ----

omission_views::omission_views(Tf_fxd& f) : QObject(&f), form(f) {
    setObjectName(QStringLiteral("omission_views"));
    // Both pages read the marks through these pointers, so a change made in the form's marks shows
    // at the next repaint without copying.
    state.picks = &form.marks.xhq_marks;
    state.marks = &form.marks.ws_xhq_marks;
    form.marks.xhq_marks.cover(main_min, main_max);
    // Adding the page to the tab's layout keeps the tab as its parent; table_tick depends on that
    // to tell whether the page is in front.
    auto host = [](QWidget* tab, yltb_page* page) {
        auto* layout = new QVBoxLayout(tab);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        return page;
    };
    p_zhyltb = host(form.ts_zhyltb, new yltb_page(yltb_kind::numbers, state, form.ts_zhyltb));
    p_ws_zqyltb = host(form.ts_ws_zqyltb, new yltb_page(yltb_kind::tails, state, form.ts_ws_zqyltb));
    form.ts_zhyltb->show = [this] {
        // Covers the number range as it stands at this showing, before the table with its pick row
        // is drawn.
        form.marks.xhq_marks.cover(main_min, main_max);
        p_zhyltb->show_table();
    };
    form.ts_ws_zqyltb->show = [this] { p_ws_zqyltb->show_table(); };

    pm1 = new QMenu(&form);
    pm1->setObjectName(QStringLiteral("pm1"));
    auto item = [](QMenu* menu, const char* name, const char* caption, QActionGroup* group) {
        QAction* a = menu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        // Actions in a group behave like radio buttons, since a QActionGroup is exclusive by
        // default. Those without a group are plain commands.
        if (group) {
            a->setCheckable(true);
            group->addAction(a);
        }
        return a;
    };
    QMenu* modes = pm1->addMenu(QStringLiteral("显示模式"));
    auto* mode_group = new QActionGroup(this);
    pm_item_ballnum = item(modes, "pm_item_ballnum", "球+数字", mode_group);
    pm_item_ball = item(modes, "pm_item_ball", "球", mode_group);
    pm_item_squarenum = item(modes, "pm_item_squarenum", "方块+数字", mode_group);
    pm_item_square = item(modes, "pm_item_square", "方块", mode_group);
    pm1->addSeparator();
    // Start and stop share a group, so checking the stop item in stop_ticking also unchecks start.
    auto* run_group = new QActionGroup(this);
    pm_item_startmove = item(pm1, "pm_item_startmove", "开始滚动", run_group);
    N_stopmove = item(pm1, "N_stopmove", "停止滚动", run_group);
    QMenu* direction = pm1->addMenu(QStringLiteral("滚动方向"));
    auto* direction_group = new QActionGroup(this);
    N_scroll_down = item(direction, "N_scroll_down", "向下滚动", direction_group);
    n_scroll_up = item(direction, "n_scroll_up", "向上滚动", direction_group);
    QMenu* speed = pm1->addMenu(QStringLiteral("滚动速度"));
    auto* speed_group = new QActionGroup(this);
    pm_item_slow = item(speed, "pm_item_slow", "慢速", speed_group);
    pm_item_mid = item(speed, "pm_item_mid", "中速", speed_group);
    pm_item_quick = item(speed, "pm_item_quick", "快速", speed_group);
    pm_item_veryquick = item(speed, "pm_item_veryquick", "特快", speed_group);
    pm1->addSeparator();
    n_selfcond = item(pm1, "n_selfcond", "过滤条件", nullptr);
    n_selfcond->setEnabled(false);
    // setChecked does not emit triggered, so these defaults call none of the handlers connected
    // below.
    pm_item_ballnum->setChecked(true);
    N_stopmove->setChecked(true);
    N_scroll_down->setChecked(true);
    pm_item_slow->setChecked(true);

    // This menu is for the pick row; pm1 opens on the rest of a table.
    pm2 = new QMenu(&form);
    pm2->setObjectName(QStringLiteral("pm2"));
    n_clearxh = item(pm2, "n_clearxh", "清除选号区", nullptr);
    n_xhtoyc = item(pm2, "n_xhtoyc", "将选号导入到预测区", nullptr);
    n_clearyc = item(pm2, "n_clearyc", "清除预测区", nullptr);

    // The map's timer is kept here, next to the menu that starts and stops it.
    t_redfbd_scroll = new QTimer(this);
    t_redfbd_scroll->setObjectName(QStringLiteral("t_redfbd_scroll"));
    t_redfbd_scroll->setInterval(1000);

    const std::pair<QAction*, int32_t> mode_items[] = {{pm_item_ballnum, YLTB_BALL_NUMBER},
                                                       {pm_item_ball, YLTB_BALL},
                                                       {pm_item_squarenum, YLTB_SQUARE_NUMBER},
                                                       {pm_item_square, YLTB_SQUARE}};
    for (auto [action, mode] : mode_items)
        connect(action, &QAction::triggered, this, [this, mode] { set_show_mode(mode); });
    // The intervals are in milliseconds per scroll step, so a smaller one scrolls faster.
    const std::pair<QAction*, int> speed_items[] = {
        {pm_item_slow, 1000}, {pm_item_mid, 800}, {pm_item_quick, 500}, {pm_item_veryquick, 200}};
    for (auto [action, interval] : speed_items)
        connect(action, &QAction::triggered, this, [this, interval] { set_speed(interval); });
    connect(pm_item_startmove, &QAction::triggered, this, [this] { start_scrolling(true); });
    connect(N_stopmove, &QAction::triggered, this, [this] { start_scrolling(false); });
    // The map's filter condition is there only once the map is.
    connect(pm1, &QMenu::aboutToShow, this, [this] { n_selfcond->setEnabled(fbd_target != nullptr); });
    connect(n_selfcond, &QAction::triggered, this, [this] {
        // The map may not have been created, so its pointer is tested before use here as
        // elsewhere.
        if (fbd_target)
            fbd_target->add_filter_condition();
    });
    connect(n_clearxh, &QAction::triggered, this, [this] { n_clearxhClick(); });
    connect(n_xhtoyc, &QAction::triggered, this, [this] { n_xhtoycClick(); });
    connect(n_clearyc, &QAction::triggered, this, [this] { n_clearycClick(); });
    connect(p_zhyltb->t_scroll, &QTimer::timeout, this, [this] { t_zhyltb_scrollTimer(); });
    connect(p_ws_zqyltb->t_scroll, &QTimer::timeout, this, [this] { t_ws_zqyltb_scrollTimer(); });
    connect(t_redfbd_scroll, &QTimer::timeout, this, [this] { t_redfbd_scrollTimer(); });
    connect(p_zhyltb->grid, &yltb_grid::pressed_at, this,
            [this](int row, int column, Qt::MouseButton button, QPoint global) {
                zhyltb_pressed(row, column, button, global);
            });
    connect(p_ws_zqyltb->grid, &yltb_grid::pressed_at, this,
            [this](int row, int column, Qt::MouseButton button, QPoint global) {
                ws_pressed(row, column, button, global);
            });
}

void omission_views::open_at(QMenu* menu, QPoint global) {
    // popup() returns at once; the choice arrives later through the action's triggered signal, so
    // callers cannot wait for a result.
    menu->popup(global + QPoint(5, 0));
}

void omission_views::set_show_mode(int32_t mode) {
    // The mode counts for both tables, but only the tab in front is redrawn now; a table tab is
    // filled again when it is shown.
    state.show_mode = mode;
    refresh_yltb_mode();
}

void omission_views::refresh_yltb_mode() {
    // Clicking the refresh button takes the same way as the user's click, into yltb_page::fill, so
    // a changed period or zone count is picked up too.
    QWidget* tab = form.pc_redfxd->currentWidget();
    if (tab == form.ts_zhyltb)
        p_zhyltb->b_refresh->click();
    else if (tab == form.ts_ws_zqyltb)
        p_ws_zqyltb->b_refresh->click();
    else if (tab == form.ts_fbd && fbd_target)
        fbd_target->refresh();
}

void omission_views::zhyltb_pressed(int row, int column, Qt::MouseButton button, QPoint global) {
    yltb_model* model = p_zhyltb->grid->grid_model();
    // Header presses carry -1 as row or column, so the row is tested before it is compared with
    // the pick row.
    if (row >= 0 && row == model->pick_row()) {
        // The pick row's caption and its text column stand for no number; a press there does
        // nothing and opens no menu.
        if (column < 0 || column >= model->value_columns())
            return;
        if (button == Qt::LeftButton)
            form.marks.xhq_marks.toggle(model->value_at(column));
        else if (button == Qt::RightButton) {
            // Returns before the repaint because opening the menu changes no marks.
            open_at(pm2, global);
            return;
        }
        model->repaint_pick_row();
        return;
    }
    if (button == Qt::RightButton)
        open_at(pm1, global);
}

void omission_views::ws_pressed(int row, int column, Qt::MouseButton button, QPoint global) {
    yltb_model* model = p_ws_zqyltb->grid->grid_model();
    if (row >= 0 && row == model->pick_row()) {
        if (column < 0 || column >= model->value_columns())
            return;
        // A tail steps through several marks instead of toggling, and cell_look picks the sprite
        // frame from the mark.
        if (button == Qt::LeftButton)
            cycle_tail_mark(form.marks.ws_xhq_marks, model->value_at(column));
        else if (button == Qt::RightButton)
            form.marks.ws_xhq_marks.fill(0);
        // Right clears the marks of all tails at once, without a menu, unlike the numbers table.
        // Only the pick row depends on them, so no refill is needed.
        model->repaint_pick_row();
        return;
    }
    if (button == Qt::RightButton)
        open_at(pm1, global);
}

void omission_views::n_clearxhClick() {
    // The menu action does not say where it was opened, so the tab in front decides whose picks
    // are cleared.
    QWidget* tab = form.pc_redfxd->currentWidget();
    if (tab == form.ts_zhyltb) {
        form.marks.xhq_marks.clear();
        p_zhyltb->grid->grid_model()->repaint_pick_row();
    } else if (tab == form.ts_fbd && fbd_target) {
        fbd_target->clear_picks();
        fbd_target->refresh();
    }
}

void omission_views::n_xhtoycClick() {
    QWidget* tab = form.pc_redfxd->currentWidget();
    std::vector<int32_t> picks;
    // Stays empty when neither the numbers table nor an existing map is in front, and so also
    // tells whether there are picks to transfer.
    std::string what;
    if (tab == form.ts_zhyltb) {
        // The marks are brought to the current number range before collecting from it.
        form.marks.xhq_marks.cover(main_min, main_max);
        picks = form.marks.xhq_marks.collect(main_count);
        what = "主号";
    } else if (tab == form.ts_fbd && fbd_target) {
        picks = fbd_target->picked_numbers();
        what = "号码";
    }
    if (!what.empty()) {
        const std::string message = picks_to_prediction_row(*work_dm, picks, main_count, sub_count, what);
        // A message means the picks were not taken over; the lists and the table are then left
        // alone.
        if (!message.empty()) {
            show_message(message);
        } else if (tab == form.ts_zhyltb) {
            // Both tables read the same data, so both upper period lists get the prediction row.
            // They are filled quietly, and the single click below refills the table in front.
            for (QComboBox* box : {p_zhyltb->cb_to, p_ws_zqyltb->cb_to}) {
                std::vector<std::string> items = items_of(box);
                const int last = add_prediction_item(items);
                fill_combo_quietly(box, items, last);
            }
            p_zhyltb->b_refresh->click();
        } else {
            fbd_target->refresh();
        }
    }
    // The charts are told whatever the outcome above, while n_clearycClick skips this when
    // clear_prediction_row returns false.
    form.services->broadcast_to_charts(WM_DATA_CHANGED);
}

void omission_views::n_clearycClick() {
    if (!clear_prediction_row(*work_dm))
        return;
    // The prediction item leaves the lists before the refresh, because fill() reads the upper
    // period from there.
    for (QComboBox* box : {p_zhyltb->cb_to, p_ws_zqyltb->cb_to}) {
        std::vector<std::string> items = items_of(box);
        const int last = remove_prediction_item(items);
        fill_combo_quietly(box, items, last);
    }
    QWidget* tab = form.pc_redfxd->currentWidget();
    // The tails tab needs no case here, as its presses never open pm2.
    if (tab == form.ts_zhyltb)
        p_zhyltb->b_refresh->click();
    else if (tab == form.ts_fbd && fbd_target)
        fbd_target->refresh();
    form.services->broadcast_to_charts(WM_DATA_CHANGED);
}

QTimer* omission_views::active_timer() const {
    // The three timers run separately, but menu commands act only on the one for the tab in front;
    // other tabs give null and the commands do nothing.
    QWidget* tab = form.pc_redfxd->currentWidget();
    if (tab == form.ts_zhyltb)
        return p_zhyltb->t_scroll;
    if (tab == form.ts_ws_zqyltb)
        return p_ws_zqyltb->t_scroll;
    if (tab == form.ts_fbd)
        return t_redfbd_scroll;
    return nullptr;
}

void omission_views::start_scrolling(bool start) {
    QTimer* timer = active_timer();
    if (!timer)
        return;
    if (start)
        timer->start();
    else
        timer->stop();
}

void omission_views::set_speed(int interval) {
    // Only the front tab's timer changes; Qt applies a new interval to a running timer without a
    // new start().
    if (QTimer* timer = active_timer())
        timer->setInterval(interval);
}

void omission_views::stop_ticking(QTimer* timer) {
    timer->stop();
    // Brings the menu in line with the stopped timer. It emits no triggered signal, so
    // start_scrolling is not called again.
    N_stopmove->setChecked(true);
}

void omission_views::table_tick(yltb_page* page) {
    // Leaving the tab does not stop its timer; the next tick notices the change and stops it.
    if (form.pc_redfxd->currentWidget() != page->parentWidget()) {
        stop_ticking(page->t_scroll);
        return;
    }
    // The top row moves by one, down to the last row or up to the first.
    QScrollBar* bar = page->grid->verticalScrollBar();
    // The scroll bar keeps the value within its range, so at either end the table stands still
    // while the timer goes on ticking.
    bar->setValue(bar->value() + (N_scroll_down->isChecked() ? 1 : -1));
}

void omission_views::t_zhyltb_scrollTimer() {
    table_tick(p_zhyltb);
}

void omission_views::t_ws_zqyltb_scrollTimer() {
    table_tick(p_ws_zqyltb);
}

void omission_views::t_redfbd_scrollTimer() {
    // The same test as in table_tick, written out because the map is no yltb_page.
    if (form.pc_redfxd->currentWidget() != form.ts_fbd) {
        stop_ticking(t_redfbd_scroll);
        return;
    }
    // The map scrolls itself; it is only told the direction, 1 for down and -1 for up.
    if (fbd_target)
        fbd_target->scroll_step(N_scroll_down->isChecked() ? 1 : -1);
}

/*
 * Calculates a compound recommendation for each period from a chosen start and shows it in a
 * five-column table with a text summary. calc_fstj reads the settings, has compound_table build
 * the whole grid, and hands it to compound_grid_model, from which the delegate takes text and
 * colours. Row 0 is the heading and the last row is the one offered for export. The schemes and
 * the exported numbers live in the shared zntj_state, so the export stores its numbers there
 * before it emits close_asked.
 */
#include "predict/ui/fstj_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "core/convert.h"
#include "core/messages.h"
#include "widgets/combo_items.h"
#include "widgets/form_builder.h"
#include "widgets/up_down_edit.h"
#include "widgets/wait_box.h"

namespace {

QColor colour_of(t_color c) {
    return QColor(color_red(c), color_green(c), color_blue(c));
}

// Fills a cell with its background and draws its text centred, 4 pixels below the cell's top.
class compound_grid_delegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Paints the cell without calling the base class, so the usual selection look does not appear;
    // the focus tint is the only mark of the current cell. Both colour roles must be supplied by
    // the model for each cell.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The painter is shared by all cells of the view, so its pen must be put back afterwards.
        p->save();
        p->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QColor>());
        // Alpha 40 of 255 lets the cell's own colour show through. It has to come after the
        // background and before the text, or it would be covered or would tint the digits.
        if (option.state & QStyle::State_HasFocus)
            p->fillRect(option.rect, QColor(0, 0, 128, 40));
        p->setPen(index.data(Qt::ForegroundRole).value<QColor>());
        p->drawText(option.rect.adjusted(0, 4, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                    index.data().toString());
        p->restore();
    }
};

constexpr int GRID_ROW_HEIGHT = 24;

} // namespace

// The reset must enclose the change: views drop their old indexes and ask again for row count and
// data, including when the new grid has fewer rows.
void compound_grid_model::set_grid(compound_grid grid) {
    beginResetModel();
    shown = std::move(grid);
    endResetModel();
}

int compound_grid_model::rowCount(const QModelIndex& parent) const {
    // A flat table has no children, so a valid parent yields 0 rows; the heading row is part of
    // the count.
    return parent.isValid() ? 0 : static_cast<int>(shown.rows.size());
}

int compound_grid_model::columnCount(const QModelIndex& parent) const {
    // data() subscripts each row with the column, so every row in shown must hold at least five
    // texts.
    return parent.isValid() ? 0 : 5;
}

QVariant compound_grid_model::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    // Colours depend on the position and the number of rows only, not on the text in the cell.
    const recommend_cell_colours c = compound_cell_colours(index.row(), index.column(), rowCount());
    switch (role) {
    case Qt::DisplayRole:
        return qs(shown.rows[static_cast<size_t>(index.row())][static_cast<size_t>(index.column())]);
    case Qt::BackgroundRole:
        return colour_of(c.background);
    case Qt::ForegroundRole:
        return colour_of(c.text);
    default:
        return {};
    }
}

fstj_page::fstj_page(zntj_state& state, QWidget* parent)
    : module_page(QStringLiteral("ts_fstj"), QStringLiteral("复式推荐"), parent), state(state) {
    sg_fstj = named<QTableView>(this, "sg_fstj");
    grid_model = new compound_grid_model(this);
    sg_fstj->setModel(grid_model);
    sg_fstj->setItemDelegate(new compound_grid_delegate(sg_fstj));
    sg_fstj->horizontalHeader()->hide();
    sg_fstj->verticalHeader()->hide();
    sg_fstj->verticalHeader()->setDefaultSectionSize(GRID_ROW_HEIGHT);
    sg_fstj->setSelectionMode(QAbstractItemView::SingleSelection);
    sg_fstj->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_fstj = named<QPlainTextEdit>(this, "m_fstj");
    m_fstj->setReadOnly(true);
    m_fstj->setMaximumWidth(240);
    pb_fstj = named<QProgressBar>(this, "pb_fstj");
    pb_fstj->setTextVisible(false);
    cb_fstj_fa = named<QComboBox>(this, "cb_fstj_fa");
    for (int i = 1; i <= ZNTJ_SCHEME_COUNT; ++i)
        cb_fstj_fa->addItem(QStringLiteral("方案%1").arg(i));
    cb_fstj_fa->setCurrentIndex(0);
    cb_fstj_qsq = named<QComboBox>(this, "cb_fstj_qsq");
    e_fstj_zh = new up_down_edit(this, "e_fstj_zh", "ud_fstj_zh", 1, 1000, QStringLiteral("6"));
    e_fstj_fh = named<QLineEdit>(this, "e_fstj_fh", QStringLiteral("3"));
    // The field stays hidden, so the user cannot edit it here; sub_number_count still reads its 3
    // for each calculation.
    e_fstj_fh->hide();
    b_fstj_js = named_button(this, "b_fstj_js", QStringLiteral("计算结果  "));
    b_fstj_yh = named_button(this, "b_fstj_yh", QStringLiteral("优化"));
    b_fstj_lucky = named_button(this, "b_fstj_lucky", QStringLiteral("幸运数字  "));
    b_fstj_qqq = named_button(this, "b_fstj_qqq", QStringLiteral("幸运敲敲敲  "));
    b_fstj_dzzh = named_button(this, "b_fstj_dzzh", QStringLiteral("导至超强组号  "));
    b_fstj_cancel = named_button(this, "b_fstj_cancel", QStringLiteral("返回"));
    b_fstj_savefa = named_button(this, "b_fstj_savefa", QStringLiteral("保存方案  "));
    cb_fstj_loadfa = named_button(this, "cb_fstj_loadfa", QStringLiteral("载入方案"));

    auto* settings = new QHBoxLayout;
    settings->addWidget(new QLabel(QStringLiteral("方案"), this));
    settings->addWidget(cb_fstj_fa);
    settings->addWidget(new QLabel(QStringLiteral("起始期"), this));
    settings->addWidget(cb_fstj_qsq);
    settings->addWidget(new QLabel(QStringLiteral("推荐号码个数"), this));
    settings->addWidget(e_fstj_zh);
    settings->addStretch(1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {b_fstj_js, b_fstj_yh, b_fstj_lucky, b_fstj_qqq, b_fstj_savefa, cb_fstj_loadfa,
                           b_fstj_dzzh, b_fstj_cancel})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(sg_fstj, 1);
    middle->addWidget(m_fstj);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(settings);
    layout->addLayout(buttons);
    layout->addLayout(middle, 1);
    layout->addWidget(pb_fstj);

    connect(b_fstj_js, &QPushButton::clicked, this, &fstj_page::calc_fstj);
    // activated answers the user's choice only, so data_changed can fill the period box and then
    // calculate once.
    connect(cb_fstj_fa, &QComboBox::activated, this, &fstj_page::calc_fstj);
    connect(cb_fstj_qsq, &QComboBox::activated, this, &fstj_page::calc_fstj);
    connect(b_fstj_yh, &QPushButton::clicked, this, &fstj_page::b_fstj_yhClick);
    // The getter looks up the current scheme on each call, so the buttons follow cb_fstj_fa.
    connect_scheme_buttons(
        this, {b_fstj_lucky, b_fstj_qqq, b_fstj_savefa, cb_fstj_loadfa}, true, state.compound,
        [this]() -> tzntj_fa& { return scheme(); }, [this] { calc_fstj(); });
    connect(b_fstj_dzzh, &QPushButton::clicked, this, &fstj_page::b_fstj_dzzhClick);
    connect(b_fstj_cancel, &QPushButton::clicked, this, [this] { emit close_asked(false); });
}

void fstj_page::data_changed() {
    const std::vector<std::string> items = draw_periods(state);
    // Presets the start to the last 50 periods: 120 items give index 70, while 30 items give -20,
    // which is raised to 0.
    fill_combo_quietly(cb_fstj_qsq, items, std::max(0, static_cast<int>(items.size()) - 50));
    calc_fstj();
}

// The reference points into state.compound, so optimising changes the stored scheme itself.
// Without a selection the first scheme is chosen, because -1 cannot serve as a subscript.
tzntj_fa& fstj_page::scheme() {
    if (cb_fstj_fa->currentIndex() < 0)
        cb_fstj_fa->setCurrentIndex(0);
    return state.compound[static_cast<size_t>(cb_fstj_fa->currentIndex())];
}

int32_t fstj_page::number_count() const {
    return str_to_int(ss(e_fstj_zh->text().trimmed()));
}

int32_t fstj_page::sub_number_count() const {
    return str_to_int(ss(e_fstj_fh->text().trimmed()));
}

void fstj_page::calc_fstj() {
    const wait_box_scope wait(QStringLiteral("正在计算中，请稍候..."));
    const int32_t m = number_count();
    const int32_t s = sub_number_count();
    // An empty period box reports -1; the calculation then starts at 0.
    const int start = std::max(0, cb_fstj_qsq->currentIndex());
    const int d = cb_fstj_qsq->count() - start;
    // The upper end is at least 1 because a QProgressBar with the range 0 to 0 shows a busy
    // animation instead of a value.
    pb_fstj->setRange(0, std::max(d, 1));
    pb_fstj->setValue(0);
    // The whole table is computed in this one call, so the bar goes from 0 straight to full.
    compound_grid grid = compound_table(state.layout, state.draws, start, scheme(), m, s);
    QStringList summary;
    // The summary is copied out before the grid is moved into the model, after which grid must not
    // be read.
    for (const std::string& line : grid.summary)
        summary << qs(line);
    grid_model->set_grid(std::move(grid));
    pb_fstj->setValue(std::max(d, 1));
    m_fstj->setPlainText(summary.join(QLatin1Char('\n')));
    m_fstj->moveCursor(QTextCursor::Start);

    const QFontMetrics metrics = sg_fstj->fontMetrics();
    // Column 2 is sized from a sample text, not from its content, so its width does not change
    // between calculations.
    sg_fstj->setColumnWidth(2, metrics.horizontalAdvance(QStringLiteral("01 02 03 04 05 06-01 02 ")) + 20);
    // The first data cell sets the width; the header's caption stays readable over an empty one.
    if (grid_model->rowCount() > 1)
        for (int c : {3, 4})
            sg_fstj->setColumnWidth(
                c, std::max(metrics.horizontalAdvance(grid_model->index(0, c).data().toString()),
                            metrics.horizontalAdvance(grid_model->index(1, c).data().toString())) +
                       20);
    // The last row is brought into view. For an empty model last is -1, and index() then returns
    // an invalid index.
    const int last = grid_model->rowCount() - 1;
    sg_fstj->setCurrentIndex(grid_model->index(last, 1));
    sg_fstj->scrollTo(grid_model->index(last, 1));
    // The delegate tints only a cell with focus, so the view needs the focus for the chosen row to
    // stand out.
    sg_fstj->setFocus();
}

void fstj_page::b_fstj_yhClick() {
    show_message("复式推荐的优化只适合从小到大排列的开奖数据，否则优化可能不成功！");
    optimiser_request r;
    r.caption = QStringLiteral("复式推荐方案优化");
    r.info = QStringLiteral("推荐号码个数") + e_fstj_zh->text();
    // Mode 1 goes with the two number counts filled in below, where the single-bet page uses mode
    // 0 and a bet count.
    r.mode = 1;
    r.fstj_count = number_count();
    r.fstj_sub_count = sub_number_count();
    // The optimiser works on the stored scheme by reference; the table is rebuilt only if it
    // reports a change.
    if (optimise_offset(r, scheme()))
        calc_fstj();
}

void fstj_page::b_fstj_dzzhClick() {
    const int last = grid_model->rowCount() - 1;
    // Row 0 is the heading, so a last index below 1 means there is no result row to export.
    if (last < 1)
        return;
    const QString cell = grid_model->index(last, 3).data().toString().trimmed();
    if (cell.isEmpty())
        return;
    // Stored before the signal, so that a receiver of close_asked(true) finds the numbers in
    // state. If the cell yields none, no signal is sent and the page stays open.
    state.fstj_numbers = compound_cell_numbers(state.layout, ss(cell), number_count());
    if (state.fstj_numbers.empty())
        return;
    emit close_asked(true);
}

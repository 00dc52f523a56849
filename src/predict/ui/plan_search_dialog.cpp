/*
 * Runs a search for plan formulas that meet the limits entered in the dialog and shows the hits in
 * a table while the search goes on. b_okClick clears the table and calls search_gs, which starts
 * the worker search and keeps a nested event loop running until it ends. Found rows travel from
 * the shared live object through a timer into the model. The enabled state of b_stop doubles as
 * the mark of a running search, and other handlers test it. The chosen formula is left in
 * result_gs, with dialog result 1.
 */
#include "predict/ui/plan_search_dialog.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include "core/convert.h"
#include "core/messages.h"
#include "core/plan_formula_library.h"
#include "formula/walks/worker_runner.h"
#include "predict/ui/plan_grid_delegate.h"
#include "widgets/form_builder.h"
#include "widgets/text_dialogs.h"
#include "widgets/wait_box.h"

QPointer<Tf_zhgl_searchgs> f_zhgl_searchgs;

namespace {

// The order is that of the cells in a result row: column 0 is the formula read by the apply
// handlers, and the last one is the result text used by b_tjClick.
const char* const HEADERS[PLAN_SEARCH_COLUMNS] = {"公式",     "准确率",   "计划数",   "错误数",   "剩余期数",
                                                  "最大连错", "当前连错", "最大连对", "当前连对", "本期结果"};

QLineEdit* number_edit(QWidget* parent, const char* name, const char* value) {
    auto* e = named(new QLineEdit(QString::fromLatin1(value), parent), name);
    e->setMaximumWidth(60);
    return e;
}

std::string text_of(const QLineEdit* e) {
    return e->text().trimmed().toStdString();
}

plan_bounds bounds_of(const QLineEdit* from, const QLineEdit* to) {
    return {str_to_int(text_of(from)), str_to_int(text_of(to))};
}

} // namespace

// A model reset makes the view drop its current index and selection, so callers that need a
// current row must set one again.
void plan_search_model::set_rows(std::vector<std::vector<std::string>> rows) {
    beginResetModel();
    cells = std::move(rows);
    endResetModel();
}

void plan_search_model::append_rows(const std::vector<std::vector<std::string>>& more) {
    // An empty insert would announce a range whose end lies before its start, which Qt does not
    // allow.
    if (more.empty())
        return;
    const int first = static_cast<int>(cells.size());
    // The range is inclusive: with 3 rows present and 2 more, it is 3 to 4. Inserting instead of
    // resetting keeps the user's current row and scroll position during a search.
    beginInsertRows({}, first, first + static_cast<int>(more.size()) - 1);
    cells.insert(cells.end(), more.begin(), more.end());
    endInsertRows();
}

int plan_search_model::rowCount(const QModelIndex& parent) const {
    // A flat table has no children, so a valid parent must report 0 rows.
    return parent.isValid() ? 0 : static_cast<int>(cells.size());
}

int plan_search_model::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : PLAN_SEARCH_COLUMNS;
}

QVariant plan_search_model::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    // Relies on each stored row having at least PLAN_SEARCH_COLUMNS cells; there is no check here.
    return qs(cells[size_t(index.row())][size_t(index.column())]);
}

QVariant plan_search_model::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= PLAN_SEARCH_COLUMNS)
        return {};
    return QString::fromUtf8(HEADERS[section]);
}

Tf_zhgl_searchgs::Tf_zhgl_searchgs()
    : shared_dialog(QStringLiteral("f_zhgl_searchgs"), QStringLiteral("智能搜索公式")) {
    auto* layout = new QVBoxLayout(this);
    auto* conditions = new QGroupBox(QStringLiteral("搜索条件"), this);
    auto* g = new QGridLayout(conditions);
    e_gs_count = number_edit(conditions, "e_gs_count", "1");
    e_zql_from = number_edit(conditions, "e_zql_from", "90");
    e_zql_to = number_edit(conditions, "e_zql_to", "100");
    cb_maxwrong = named(new QCheckBox(QStringLiteral("计划的最大连错<="), conditions), "cb_maxwrong");
    e_maxwrong = number_edit(conditions, "e_maxwrong", "1");
    cb_curwrong = named(new QCheckBox(QStringLiteral("计划的当前连错"), conditions), "cb_curwrong");
    e_curwrong_from = number_edit(conditions, "e_curwrong_from", "0");
    e_curwrong_to = number_edit(conditions, "e_curwrong_to", "1");
    cb_curright = named(new QCheckBox(QStringLiteral("计划的当前连对"), conditions), "cb_curright");
    e_curright_from = number_edit(conditions, "e_curright_from", "0");
    e_curright_to = number_edit(conditions, "e_curright_to", "1");
    cb_left = named(new QCheckBox(QStringLiteral("计划的剩余期数"), conditions), "cb_left");
    e_left_from = number_edit(conditions, "e_left_from", "0");
    e_left_to = number_edit(conditions, "e_left_to", "1");
    const auto label = [conditions](const char* text) {
        return new QLabel(QString::fromUtf8(text), conditions);
    };
    g->addWidget(label("公式数量"), 0, 0);
    g->addWidget(e_gs_count, 0, 1);
    g->addWidget(label("个"), 0, 2);
    g->addWidget(e_zql_from, 1, 1);
    g->addWidget(label("% <=计划的正确率<="), 1, 2);
    g->addWidget(e_zql_to, 1, 3);
    g->addWidget(label("%"), 1, 4);
    g->addWidget(cb_maxwrong, 2, 0);
    g->addWidget(e_maxwrong, 2, 1);
    const std::pair<QCheckBox*, std::pair<QLineEdit*, QLineEdit*>> ranges[] = {
        {cb_curwrong, {e_curwrong_from, e_curwrong_to}},
        {cb_curright, {e_curright_from, e_curright_to}},
        {cb_left, {e_left_from, e_left_to}},
    };
    const char* const words[] = {"个 <=连错<=", "个 <=连对<=", "个 <=期数<="};
    // Puts the three range conditions into grid rows 3 to 5, each as check box, lower bound, text
    // and upper bound. ranges and words must keep the same order.
    for (int i = 0; i < 3; ++i) {
        g->addWidget(ranges[i].first, 3 + i, 0);
        g->addWidget(ranges[i].second.first, 3 + i, 1);
        g->addWidget(label(words[i]), 3 + i, 2);
        g->addWidget(ranges[i].second.second, 3 + i, 3);
    }
    m_state = named(new QPlainTextEdit(this), "m_state");
    m_state->setReadOnly(true);
    m_state->setMaximumHeight(60);
    // Hidden from the user; it only receives the indicator codes, one per line.
    m_zb = named(new QPlainTextEdit(this), "m_zb");
    QStringList zb;
    for (const std::string& code : plan_gs_indicators())
        zb << qs(code);
    m_zb->setPlainText(zb.join(QLatin1Char('\n')));
    m_zb->hide();
    auto* top = new QHBoxLayout;
    top->addWidget(conditions);
    top->addWidget(m_state, 1);
    layout->addLayout(top);

    model = new plan_search_model(this);
    sg_result = named(new QTableView(this), "sg_result");
    sg_result->setModel(model);
    // False because this table has a real header view, so row 0 is an ordinary result.
    sg_result->setItemDelegate(new plan_grid_delegate(sg_result, false));
    sg_result->verticalHeader()->hide();
    sg_result->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sg_result->setSelectionBehavior(QAbstractItemView::SelectRows);
    sg_result->setSelectionMode(QAbstractItemView::SingleSelection);
    sg_result->horizontalHeader()->setSectionsClickable(true);
    sg_result->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: rgb(255, 203, 179); color: black; }"));
    sg_result->setColumnWidth(0, 260);
    sg_result->setColumnWidth(
        9, sg_result->fontMetrics().horizontalAdvance(QStringLiteral("    012345-67890-67890   ")));
    sg_result->setMinimumSize(900, 240);
    layout->addWidget(sg_result, 1);

    auto* buttons = new QHBoxLayout;
    b_ok = named_button(this, "b_ok", QStringLiteral("开始生成"));
    b_stop = named_button(this, "b_stop", QStringLiteral("停止生成"));
    b_apply = named_button(this, "b_apply", QStringLiteral("应用"));
    b_cancel = named_button(this, "b_cancel", QStringLiteral("取消"));
    b_tj = named_button(this, "b_tj", QStringLiteral("统计结果"));
    b_saveall = named_button(this, "b_saveall", QStringLiteral("保存上面所有公式到公式库       "));
    for (QPushButton* b : {b_ok, b_stop, b_apply, b_cancel, b_tj, b_saveall}) {
        // Without this, Enter in one of the number fields could press a button of the dialog, for
        // example start a search.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    // Must come before update_apply, which takes an enabled b_stop as a running search.
    b_stop->setEnabled(false);
    update_apply();

    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_stop, &QPushButton::clicked, this, [this] {
        // Only asks the search to end; search_gs then returns through its normal path and the rows
        // found so far stay. Outside a search active is null and nothing happens.
        if (active)
            active->cancel = true;
    });
    connect(b_apply, &QPushButton::clicked, this, [this] { b_applyClick(); });
    // Leaves with result 2, distinct from the 1 used when a formula was applied.
    connect(b_cancel, &QPushButton::clicked, this, [this] { done(2); });
    connect(b_tj, &QPushButton::clicked, this, [this] { b_tjClick(); });
    connect(b_saveall, &QPushButton::clicked, this, [this] { b_saveallClick(); });
    connect(sg_result, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { sg_resultDblClick(i); });
    connect(sg_result->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { header_clicked(c); });
    // The selection model belongs to the model set above, so this connection has to follow
    // setModel.
    connect(sg_result->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { update_apply(); });
}

std::string Tf_zhgl_searchgs::make_random_gs(int64_t value_count, int32_t section_count) {
    return make_random_plan_gs(value_count, section_count);
}

// Reads the limits from the fields. The accuracy range is always set, while a limit with an
// unticked box keeps its default in plan_search_targets.
plan_search_targets Tf_zhgl_searchgs::targets() const {
    plan_search_targets t;
    t.accuracy_from = str_to_float(text_of(e_zql_from));
    t.accuracy_to = str_to_float(text_of(e_zql_to));
    if (cb_maxwrong->isChecked())
        t.max_wrong = str_to_int(text_of(e_maxwrong));
    if (cb_curwrong->isChecked())
        t.cur_wrong = bounds_of(e_curwrong_from, e_curwrong_to);
    if (cb_curright->isChecked())
        t.cur_right = bounds_of(e_curright_from, e_curright_to);
    if (cb_left->isChecked())
        t.left = bounds_of(e_left_from, e_left_to);
    return t;
}

void Tf_zhgl_searchgs::b_okClick() {
    setWindowTitle(QStringLiteral("智能搜索公式 正在搜索中，请稍候..."));
    model->set_rows({});
    // No column counts as sorted any more, as the new rows arrive in search order.
    sort_col = -1;
    search_gs();
    setWindowTitle(QStringLiteral("智能搜索公式"));
    // A close requested during the search was held back, because search_gs was still on the stack
    // with its local objects in use. It is carried out here, once the search has returned.
    if (close_held) {
        close_held = false;
        reject();
    }
}

void Tf_zhgl_searchgs::set_searching(bool on) {
    for (QPushButton* b : {b_ok, b_cancel, b_tj, b_saveall})
        b->setEnabled(!on);
    // b_stop has to change before update_apply runs, since that method reads it. In the other
    // order the apply button would stay disabled after a search.
    b_stop->setEnabled(on);
    if (on)
        b_apply->setEnabled(false);
    else
        update_apply();
}

// Applying needs a finished search and a current row. This is called again whenever the current
// row changes or a search ends.
void Tf_zhgl_searchgs::update_apply() {
    b_apply->setEnabled(!b_stop->isEnabled() && model->rowCount() > 0 && sg_result->currentIndex().isValid());
}

void Tf_zhgl_searchgs::set_progress(int32_t found, int32_t wanted) {
    const QString line = QStringLiteral("搜索进度：") + QString::number(found) + QStringLiteral(" / ") +
                         QString::number(wanted);
    // Only the last line is replaced, so earlier text in the box survives. Splitting an empty text
    // still gives one empty line, which the first call overwrites; later calls turn "0 / 5" into
    // "1 / 5" in place.
    QStringList lines = m_state->toPlainText().split(QLatin1Char('\n'));
    if (lines.isEmpty())
        lines << line;
    else
        lines.back() = line;
    m_state->setPlainText(lines.join(QLatin1Char('\n')));
}

// Runs one search from start to end and returns only when it is over. control, live and the
// callbacks are locals that the search refers to, so they must outlive the call to
// search_plan_formulas.
void Tf_zhgl_searchgs::search_gs() {
    plan_search_request q;
    q.item = item;
    // The request gets its own copy of the item, with the type replaced by item_type; the member
    // item is unchanged.
    q.item.str_ssjh_item_type = item_type;
    q.sort = sort;
    q.from001 = from001;
    q.wanted = str_to_int(text_of(e_gs_count));
    q.targets = targets();
    // At least two workers, so the dialog paints and 停止生成 answers while formulas are scored.
    q.threads = std::max(2, default_worker_threads());
    walk_control control;
    plan_search_live live;
    q.control = &control;
    q.live = &live;
    const int32_t wanted = q.wanted;
    // Kept rows show as they come, with the progress line.
    const auto show_kept = [this, &live, wanted] {
        std::vector<std::vector<std::string>> more;
        for (const plan_search_row& row : live.take_new())
            more.push_back(row.cells());
        // Most ticks may bring nothing new; returning here avoids needless repainting of the
        // progress text.
        if (more.empty())
            return;
        model->append_rows(more);
        set_progress(model->rowCount(), wanted);
    };
    // Waits without freezing the window: the nested loop handles events, and every 20 ms the timer
    // shows new rows and looks whether the search has finished. The gate gets the stop button and
    // a callback that cancels the search.
    q.wait = [this, &show_kept](walk_control& c) {
        const input_gate gate(b_stop, [&c] { c.cancel = true; });
        QEventLoop loop;
        QTimer tick;
        tick.setInterval(20);
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            show_kept();
            if (c.finished)
                loop.quit();
        });
        tick.start();
        loop.exec();
        // The gate is gone when this callback returns, so its note of a held close is saved for
        // b_okClick.
        if (gate.held_close)
            close_held = true;
    };
    set_progress(0, wanted);
    active = &control;
    set_searching(true);
    plan_search_result r;
    try {
        // active points to a local, so it must be cleared on every way out, including an
        // exception; otherwise b_stop would later write to a dead object. The buttons are restored
        // too before the exception goes on.
        r = search_plan_formulas(q);
    } catch (...) {
        active = nullptr;
        set_searching(false);
        throw;
    }
    active = nullptr;
    // Collects rows that were kept after the last tick had already looked but before the search
    // ended.
    show_kept();
    // Makes the first row current unless the user has picked one. It comes before
    // set_searching(false), whose update_apply enables the apply button only with a current row.
    if (model->rowCount() > 0 && !sg_result->currentIndex().isValid())
        sg_result->setCurrentIndex(model->index(0, 0));
    set_searching(false);
    if (!r.error.empty())
        show_message(r.error);
}

void Tf_zhgl_searchgs::b_applyClick() {
    const QModelIndex i = sg_result->currentIndex();
    if (!i.isValid())
        return;
    result_gs = model->rows()[size_t(i.row())][0];
    done(1);
}

void Tf_zhgl_searchgs::sg_resultDblClick(const QModelIndex& index) {
    // While a search runs a double click must not close the dialog, as search_gs is still using
    // it.
    if (!index.isValid() || b_stop->isEnabled())
        return;
    result_gs = model->rows()[size_t(index.row())][0];
    done(1);
}

void Tf_zhgl_searchgs::header_clicked(int col) {
    // Column 0, the formula, is not sortable, and sorting waits until no more rows are being
    // appended.
    if (col <= 0 || col >= PLAN_SEARCH_COLUMNS || b_stop->isEnabled())
        return;
    // Sorts a copy and hands it back through set_rows, so the view learns of the change. The reset
    // loses the current row, hence the first row is made current again below.
    std::vector<std::vector<std::string>> rows = model->rows();
    sort_grid_by_col(rows, col, next_sort_descending(sort_col, col));
    model->set_rows(std::move(rows));
    if (model->rowCount() > 0)
        sg_result->setCurrentIndex(model->index(0, 0));
}

void Tf_zhgl_searchgs::b_tjClick() {
    std::vector<std::string> texts;
    for (const std::vector<std::string>& row : model->rows())
        texts.push_back(row[PLAN_SEARCH_COLUMNS - 1]);
    // The memo window is shared and created on first use. Its title and hint are changed only for
    // this showing and put back after exec returns, so other users find it as it was.
    if (!f_memo)
        f_memo = new Tf_memo;
    QStringList lines;
    for (const std::string& line : plan_search_statistics(texts))
        lines << qs(line);
    f_memo->m_content->clear();
    f_memo->l_hint->hide();
    const QString caption = f_memo->windowTitle();
    f_memo->setWindowTitle(QStringLiteral("统计结果"));
    f_memo->set_lines(lines);
    f_memo->exec();
    f_memo->setWindowTitle(caption);
    f_memo->l_hint->show();
}

// Adds every row of the table to the formula library, not just the current one, in the order
// shown. Existing entries stay, and the rows share one copy of the item with item_type as its
// type.
void Tf_zhgl_searchgs::b_saveallClick() {
    tzhgl_ssjh_item_data d = item;
    d.str_ssjh_item_type = item_type;
    for (const std::vector<std::string>& row : model->rows())
        zhgl_gs_library.push_back(plan_search_library_entry(row, d, style_text, start_text));
}

/*
 * Builds the scheme page and runs back-tests of the chosen scheme. The schemes live in the shared
 * mlszh_fa_list; cur_fa_index picks one of them, so lb_mlszh has to list them in the same order.
 * Clicking a scheme refills the item list and starts a run, and ticking an item copies the ticks
 * into the scheme and starts one too. b_mlszh_startClick keeps the finished run in last and paints
 * it into the grid; the condition and history commands read last afterwards. The dialogs work on
 * copies, which are written back only once they are accepted.
 */
#include "predict/ui/mlszh_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "core/errors.h"
#include "core/globals.h"
#include "core/messages.h"
#include "formula/globals.h"
#include "formula/interpreter/follow_up_stats.h"
#include "predict/magic.h"
#include "predict/predict_schemes.h"
#include "predict/ui/mlszh_dialogs.h"
#include "predict/ui/start_periods.h"
#include "widgets/form_builder.h"
#include "widgets/module_services.h"
#include "widgets/questions.h"

namespace {

// Backgrounds of the item blocks, taken by item position modulo 3, so the fourth item has the
// first colour again and neighbouring blocks differ.
const QColor block_colours[3] = {QColor(245, 254, 173), QColor(198, 249, 198), QColor(208, 208, 255)};

// The scheme list's lines: a rounded frame inside a rounded frame, the inner one filled when the
// line is selected, the name centred.
class scheme_delegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Draws the whole line without calling the base class, so selection and focus show only as far
    // as they are painted here.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->fillRect(option.rect, Qt::white);
        const QRect outer = option.rect.adjusted(3, 3, -2, -2);
        const QRect inner = outer.adjusted(3, 3, -3, -3);
        p->setPen(QColor(21, 19, 19));
        p->setBrush(QColor(247, 247, 255));
        p->drawRoundedRect(outer, 4, 4);
        const bool selected = option.state & QStyle::State_Selected;
        p->setBrush(selected ? QColor(181, 178, 255) : QColor(247, 247, 255));
        p->drawRoundedRect(inner, 2.5, 2.5);
        p->setPen(selected ? Qt::blue : Qt::black);
        p->drawText(option.rect, Qt::AlignCenter, index.data(Qt::DisplayRole).toString());
        // The focus mark is one pixel inside the inner frame. The brush is switched off first, or
        // the rectangle would be filled over the name just drawn.
        if (option.state & QStyle::State_HasFocus) {
            p->setPen(QPen(Qt::black, 1, Qt::DotLine));
            p->setBrush(Qt::NoBrush);
            p->drawRect(inner.adjusted(1, 1, -1, -1));
        }
        p->restore();
    }

    // Only the width follows the text; the height is fixed at 25 pixels.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), 25};
    }
};

// Shortens a draw to its first six numbers. {1, 2, 3, 4, 5, 6, 7} gives "01 02 03 04 05 06...",
// exactly six numbers give no dots, and an empty draw gives an empty text.
QString draw_text(const std::vector<int32_t>& draw) {
    QString t;
    const size_t shown = std::min<size_t>(draw.size(), 6);
    for (size_t c = 0; c < shown; ++c)
        t += QStringLiteral("%1 ").arg(draw[c], 2, 10, QLatin1Char('0'));
    // Each number was added with a blank after it; trimming drops the last one before the dots are
    // joined on.
    return t.trimmed() + (draw.size() > shown ? QStringLiteral("...") : QString());
}

} // namespace

mlszh_page::mlszh_page(predict_frame& frame, QWidget* parent)
    : module_page(QStringLiteral("ts_mlszh"), QStringLiteral("魔力定杀组合"), parent), frame(frame) {
    auto* outer = new QHBoxLayout(this);
    Splitter1 = named<QSplitter>(this, "Splitter1");
    outer->addWidget(Splitter1);

    gb_fa = new QGroupBox(QStringLiteral("方案编辑"), Splitter1);
    auto* left = new QVBoxLayout(gb_fa);
    lb_mlszh = named<QListWidget>(gb_fa, "lb_mlszh");
    // Qt views do not take ownership of a delegate, so the list is also its parent and deletes it.
    lb_mlszh->setItemDelegate(new scheme_delegate(lb_mlszh));
    left->addWidget(lb_mlszh, 1);
    auto* fa_buttons = new QGridLayout;
    b_mlszh_addfa = named_button(gb_fa, "b_mlszh_addfa", QStringLiteral("增加"));
    b_mlszh_modifyfa = named_button(gb_fa, "b_mlszh_modifyfa", QStringLiteral("修改"));
    b_mlszh_delete = named_button(gb_fa, "b_mlszh_delete", QStringLiteral("删除"));
    b_mlszh_up = named_button(gb_fa, "b_mlszh_up", QStringLiteral("上移"));
    b_mlszh_down = named_button(gb_fa, "b_mlszh_down", QStringLiteral("下移"));
    b_gl = named_button(gb_fa, "b_gl", QStringLiteral("更多"));
    int at = 0;
    for (QPushButton* b : {b_mlszh_addfa, b_mlszh_modifyfa, b_mlszh_delete, b_mlszh_up, b_mlszh_down, b_gl}) {
        // Three buttons to a line: the fourth, b_mlszh_up with at = 3, goes to row 1, column 0.
        fa_buttons->addWidget(b, at / 3, at % 3);
        ++at;
    }
    left->addLayout(fa_buttons);
    pm_mlszh_fa = named<QMenu>(this, "pm_mlszh_fa");
    n_mlszh_clear = pm_mlszh_fa->addAction(QStringLiteral("清除"));
    n_mlszh_clear->setObjectName(QStringLiteral("n_mlszh_clear"));
    N_mlszh_addaclone = pm_mlszh_fa->addAction(QStringLiteral("克隆当前选中方案"));
    N_mlszh_addaclone->setObjectName(QStringLiteral("N_mlszh_addaclone"));
    n_mlszh_clone = pm_mlszh_fa->addAction(QStringLiteral("克隆方案系统至所有的彩种"));
    n_mlszh_clone->setObjectName(QStringLiteral("n_mlszh_clone"));

    auto* right = new QWidget(Splitter1);
    auto* rlayout = new QVBoxLayout(right);
    rlayout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    cb_mlszh_qsq = named<QComboBox>(right, "cb_mlszh_qsq");
    cb_mlszh_showzbz = named<QCheckBox>(right, "cb_mlszh_showzbz", QStringLiteral("显示指标值"));
    // Ticked before the toggled signal is connected below, so building the page starts no run.
    cb_mlszh_showzbz->setChecked(true);
    b_mlszh_start = named_button(right, "b_mlszh_start", QStringLiteral("开始分析"));
    b_mlszh_yhfa = named_button(right, "b_mlszh_yhfa", QStringLiteral("优化魔力算法"));
    b_mlsz_yhfa_gss = named_button(right, "b_mlsz_yhfa_gss", QStringLiteral("优化公式算法 "));
    b_mlszh_tjz = named_button(right, "b_mlszh_tjz", QStringLiteral("形成条件组"));
    b_mlszh_history = named_button(right, "b_mlszh_history", QStringLiteral("历史容错"));
    b_mlszh_dtj = named_button(right, "b_mlszh_dtj", QStringLiteral("形成单条件"));
    bar->addWidget(new QLabel(QStringLiteral("起始期"), right));
    bar->addWidget(cb_mlszh_qsq);
    bar->addWidget(cb_mlszh_showzbz);
    for (QPushButton* b :
         {b_mlszh_start, b_mlszh_yhfa, b_mlsz_yhfa_gss, b_mlszh_tjz, b_mlszh_history, b_mlszh_dtj})
        bar->addWidget(b);
    // Hidden as the page has always had them; their operations work all the same.
    for (QPushButton* b : {b_mlszh_tjz, b_mlszh_history, b_mlszh_dtj})
        b->hide();
    bar->addStretch();
    rlayout->addLayout(bar);
    clb_mlszh = named<QListWidget>(right, "clb_mlszh");
    // Items run down a column and wrap into the next one; Adjust lays them out again when the list
    // is resized.
    clb_mlszh->setFlow(QListView::TopToBottom);
    clb_mlszh->setWrapping(true);
    clb_mlszh->setResizeMode(QListView::Adjust);
    clb_mlszh->setGridSize(QSize(170, 25));
    // Room for four lines of the 25 pixel grid set above, plus 8 pixels.
    clb_mlszh->setFixedHeight(25 * 4 + 8);
    rlayout->addWidget(clb_mlszh);
    sg_mlszh = new magic_grid("sg_mlszh", frame, right);
    rlayout->addWidget(sg_mlszh, 1);
    Splitter1->addWidget(gb_fa);
    Splitter1->addWidget(right);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({200, 1000});
    pm_mlszh = named<QMenu>(this, "pm_mlszh");
    n_mlszh_tj = pm_mlszh->addAction(QStringLiteral("当前魔力定杀形成条件"));
    n_mlszh_tj->setObjectName(QStringLiteral("n_mlszh_tj"));
    // There is no run to export yet; the first completed one enables these commands.
    enable_exports(false);

    connect(Splitter1, &QSplitter::splitterMoved, lb_mlszh->viewport(), qOverload<>(&QWidget::update));
    connect(lb_mlszh, &QListWidget::itemClicked, this, &mlszh_page::lb_mlszhClick);
    connect(b_mlszh_addfa, &QPushButton::clicked, this, &mlszh_page::b_mlszh_addfaClick);
    connect(b_mlszh_modifyfa, &QPushButton::clicked, this, &mlszh_page::b_mlszh_modifyfaClick);
    connect(b_mlszh_delete, &QPushButton::clicked, this, &mlszh_page::b_mlszh_deleteClick);
    connect(b_mlszh_up, &QPushButton::clicked, this, [this] { move_current(-1); });
    connect(b_mlszh_down, &QPushButton::clicked, this, [this] { move_current(1); });
    connect(b_gl, &QPushButton::clicked, this,
            [this] { pm_mlszh_fa->popup(b_gl->mapToGlobal(QPoint(0, b_gl->height()))); });
    connect(n_mlszh_clear, &QAction::triggered, this, &mlszh_page::n_mlszh_clearClick);
    connect(N_mlszh_addaclone, &QAction::triggered, this, &mlszh_page::N_mlszh_addacloneClick);
    connect(n_mlszh_clone, &QAction::triggered, this, &mlszh_page::n_mlszh_cloneClick);
    // Fires for a tick by the user, and would also fire while the list is being filled, which is
    // why refill_items blocks the list's signals.
    connect(clb_mlszh, &QListWidget::itemChanged, this, [this] {
        take_checks();
        b_mlszh_startClick();
    });
    // activated comes only from the user's choice, so refilling the period list from code starts
    // no run.
    connect(cb_mlszh_qsq, &QComboBox::activated, this, &mlszh_page::b_mlszh_startClick);
    connect(cb_mlszh_showzbz, &QCheckBox::toggled, this, &mlszh_page::b_mlszh_startClick);
    connect(b_mlszh_start, &QPushButton::clicked, this, &mlszh_page::b_mlszh_startClick);
    connect(b_mlszh_yhfa, &QPushButton::clicked, this, &mlszh_page::b_mlszh_yhfaClick);
    connect(b_mlsz_yhfa_gss, &QPushButton::clicked, this, &mlszh_page::b_mlsz_yhfa_gssClick);
    connect(b_mlszh_tjz, &QPushButton::clicked, this, &mlszh_page::b_mlszh_tjzClick);
    connect(b_mlszh_history, &QPushButton::clicked, this, &mlszh_page::b_mlszh_historyClick);
    connect(b_mlszh_dtj, &QPushButton::clicked, this, [] {
        show_message("在图表上右击鼠标弹出菜单，点击“当前魔力杀形成条件”可将当前鼠标所在位置的单个魔力杀形成"
                     "过滤条件。");
    });
    connect(sg_mlszh, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pm_mlszh->popup(sg_mlszh->viewport()->mapToGlobal(p)); });
    connect(n_mlszh_tj, &QAction::triggered, this, &mlszh_page::n_mlszh_tjClick);
}

// Switches the commands that need a run. They are switched off only during construction, so after
// kind_changed has emptied last they can still be enabled; their handlers therefore check last
// themselves.
void mlszh_page::enable_exports(bool on) {
    for (QPushButton* b : {b_mlszh_history, b_mlszh_tjz, b_mlszh_dtj})
        b->setEnabled(on);
    n_mlszh_tj->setEnabled(on);
}

// The run in last and the grid stay as they are until the next start.
void mlszh_page::data_changed() {
    fill_start_periods(*cb_mlszh_qsq);
}

// Leaves cur_fa_index alone. Clearing the list loses its current row, so the caller has to select
// one again.
void mlszh_page::refill_schemes() {
    lb_mlszh->clear();
    for (const tmlszh_fa& fa : mlszh_fa_list)
        lb_mlszh->addItem(qs(fa.str_fa_name));
}

// Loads the schemes first, then rebuilds everything that depends on them. setCurrentRow does not
// emit itemClicked, so no back-test starts here; page_shown or a user action does that.
void mlszh_page::kind_changed() {
    load_predict_xml(predict_xml_path());
    refill_schemes();
    cur_fa_index = mlszh_fa_list.empty() ? -1 : 0;
    // Forgets the run of the former schemes, whose item indexes mean nothing in the newly loaded
    // ones.
    last = {};
    if (cur_fa_index < 0) {
        clb_mlszh->clear();
        return;
    }
    lb_mlszh->setCurrentRow(0);
    refill_items();
}

void mlszh_page::refill_items() {
    // Without this, setFlags and setCheckState would emit itemChanged on a half-filled list. Its
    // handler would copy the still missing tick of the new line into the scheme, before the line
    // below has read the stored one, and start a run for each line.
    const QSignalBlocker quiet(clb_mlszh);
    clb_mlszh->clear();
    if (cur_fa_index < 0 || size_t(cur_fa_index) >= mlszh_fa_list.size())
        return;
    const std::vector<tmlszh_fa_data>& items = mlszh_fa_list[size_t(cur_fa_index)].items;
    for (size_t i = 0; i < items.size(); ++i) {
        // The text carries a number counted from 1, while the scheme's items are indexed from 0.
        auto* line = new QListWidgetItem(qs(mlszh_item_text(int32_t(i + 1), items[i])), clb_mlszh);
        line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
        line->setCheckState(items[i].bln_checked ? Qt::Checked : Qt::Unchecked);
    }
}

// The list line and the scheme item with the same index belong together. The loop ends at the
// shorter of the two, and without a valid current scheme nothing is copied.
void mlszh_page::take_checks() {
    if (cur_fa_index < 0 || size_t(cur_fa_index) >= mlszh_fa_list.size())
        return;
    std::vector<tmlszh_fa_data>& items = mlszh_fa_list[size_t(cur_fa_index)].items;
    for (int i = 0; i < clb_mlszh->count() && size_t(i) < items.size(); ++i)
        items[size_t(i)].bln_checked = clb_mlszh->item(i)->checkState() == Qt::Checked;
}

// Setting the row from code does not count as a click, so the click handler is called directly to
// refill the items and start the run.
void mlszh_page::select_scheme(int index) {
    cur_fa_index = index;
    lb_mlszh->setCurrentRow(index);
    lb_mlszhClick();
}

// Takes the index from the list, so a caller must have set the current row first. With no current
// row the former scheme stays current.
void mlszh_page::lb_mlszhClick() {
    if (lb_mlszh->currentRow() < 0)
        return;
    cur_fa_index = lb_mlszh->currentRow();
    refill_items();
    b_mlszh_startClick();
}

// Runs the current scheme from the chosen start period and lays the result out in the grid. It
// does nothing without a valid scheme or a chosen period, so page_shown may call it at any time
// after construction.
void mlszh_page::b_mlszh_startClick() {
    if (cur_fa_index < 0 || size_t(cur_fa_index) >= mlszh_fa_list.size() || cb_mlszh_qsq->currentIndex() < 0)
        return;
    take_checks();
    // Copies: the window keeps running while a long run waits for its workers.
    const tmlszh_fa fa = mlszh_fa_list[size_t(cur_fa_index)];
    const std::array<std::string, 4> formulas = magic_gs;
    const int32_t start = cb_mlszh_qsq->currentText().toInt();
    // Rows (the prediction row too) times the enabled items.
    int64_t total = 0;
    // With 100 periods listed and index 90 chosen, each enabled item counts 100 - 90 + 1 = 11
    // rows: ten periods and the prediction. Three enabled items make a total of 33.
    for (const tmlszh_fa_data& d : fa.items)
        total += d.bln_checked ? cb_mlszh_qsq->count() - cb_mlszh_qsq->currentIndex() + 1 : 0;
    try {
        // The workers fill a local run, which replaces last only when they have finished. If the
        // run is given up or throws an engine_error, the former result stays in last and in the
        // grid.
        mlszh_run run;
        if (!run_on_frame_workers(
                frame, total,
                [&](walk_control& control, const walk_wait_hook& wait, std::atomic<int32_t>& done) {
                    run = run_mlszh(*work_dm, start, fa, formulas, default_worker_threads(), &control, wait,
                                    &done);
                }))
            return;
        last = std::move(run);
    } catch (const engine_error& e) {
        show_message(e.what());
        return;
    }
    const bool show_values = cb_mlszh_showzbz->isChecked();
    QStringList heads;
    std::vector<int> status_columns;
    // Each item takes three columns: a narrow separator, its value and its status. They start at
    // grid column 3, so item 1 has columns 6, 7 and 8, and its status is at 5 + 3 * 1 = 8.
    for (size_t i = 0; i < last.items.size(); ++i) {
        // last.items holds indexes into the scheme as it was when the run began, so they are
        // resolved in the copy fa and not in mlszh_fa_list, which may have changed meanwhile.
        const tmlszh_fa_data& d = fa.items[size_t(last.items[i])];
        heads << QString() << qs(mlszh_item_header(last.items[i] + 1, d)) << QStringLiteral("状态");
        status_columns.push_back(5 + 3 * int(i));
    }
    std::vector<QString> draws;
    for (const mlszh_row& r : last.rows)
        draws.push_back(draw_text(r.draw));
    const magic_run shell = mlszh_frame(last);
    sg_mlszh->lay_out(shell, heads, draws);
    // Only rows that were calculated are painted; a run that ended early has fewer of them than
    // last.rows. Run row r goes to grid row r + 1.
    for (int32_t r = 0; r < last.rows_done; ++r) {
        const mlszh_row& row = last.rows[size_t(r)];
        for (size_t i = 0; i < last.items.size(); ++i) {
            const tmlszh_fa_data& d = fa.items[size_t(last.items[i])];
            const QColor block = block_colours[i % 3];
            sg_mlszh->set_cell(r + 1, 4 + 3 * int(i), qs(mlszh_value_text(d, row.values[i])), block,
                               Qt::blue);
            // The prediction row has no outcome to compare with yet, so its status stays blank.
            const QString status = row.is_prediction()
                                       ? QString()
                                       : qs(mlszh_status_text(d, row.right[i], row.actual[i], show_values));
            // The colour is decided by the finished text: a status containing 正确 is red, any other
            // black.
            sg_mlszh->set_cell(r + 1, 5 + 3 * int(i), status, block,
                               status.contains(QStringLiteral("正确")) ? Qt::red : Qt::black);
        }
    }
    sg_mlszh->put_statistics(shell, status_columns);
    const QFontMetrics fm = fontMetrics();
    sg_mlszh->setColumnWidth(0, fm.horizontalAdvance(QStringLiteral(" 1000 ")) + 5);
    sg_mlszh->setColumnWidth(1, fm.horizontalAdvance(QStringLiteral(" 201001235 ")) + 5);
    sg_mlszh->setColumnWidth(2, fm.horizontalAdvance(QStringLiteral(" 01 02 03 04 05 06 07-01 ")) + 5);
    // The status column is measured with a sample as long as the texts being shown, so it is wider
    // while the values are displayed.
    const QString status_sample = show_values ? QStringLiteral(" 正确 <值: 3> ") : QStringLiteral(" 正确 ");
    for (size_t i = 0; i < last.items.size(); ++i) {
        sg_mlszh->setColumnWidth(3 + 3 * int(i), 2);
        // heads leaves out the first three grid columns, so the value heading of item 1, in column
        // 7, is heads[3 * 1 + 1] = heads[4].
        sg_mlszh->setColumnWidth(4 + 3 * int(i), fm.horizontalAdvance(heads[int(3 * i + 1)]) + 5);
        sg_mlszh->setColumnWidth(5 + 3 * int(i), fm.horizontalAdvance(status_sample) + 5);
    }
    enable_exports(true);
    // Said after painting, so the rows finished before the error can already be seen.
    if (!last.error.empty())
        show_message(last.error);
}

// Made at the first use with the page as parent, which deletes it. The same dialog is used again
// each time and keeps its fields, so callers set them before exec.
Tf_mlszh_set& mlszh_page::editor() {
    if (!f_mlszh_set)
        f_mlszh_set = new Tf_mlszh_set(this);
    return *f_mlszh_set;
}

Tf_predict_scfa& mlszh_page::optimiser() {
    if (!f_predict_scfa)
        f_predict_scfa = new Tf_predict_scfa(this);
    return *f_predict_scfa;
}

// The kept dialog still has the scheme edited last, so the name, the code and the items are
// emptied first. A cancelled dialog leaves the scheme list unchanged.
void mlszh_page::b_mlszh_addfaClick() {
    Tf_mlszh_set& dlg = editor();
    dlg.e_fa_name->clear();
    dlg.e_gs_code->clear();
    dlg.b_clearClick();
    dlg.edit_fa.str_fa_name.clear();
    if (dlg.exec() != QDialog::Accepted)
        return;
    // The scheme and its line are both appended, so the last line number is also the index of the
    // new scheme.
    mlszh_fa_list.push_back(dlg.edit_fa);
    lb_mlszh->addItem(qs(dlg.edit_fa.str_fa_name));
    select_scheme(lb_mlszh->count() - 1);
}

void mlszh_page::b_mlszh_modifyfaClick() {
    if (cur_fa_index < 0 || size_t(cur_fa_index) >= mlszh_fa_list.size()) {
        show_message("请先在右边方案列表中选择要修改的方案，再点击修改。");
        return;
    }
    // Brings the ticks into the scheme before it is copied to the dialog; otherwise accepting the
    // dialog could write back older ones.
    take_checks();
    Tf_mlszh_set& dlg = editor();
    dlg.edit_fa = mlszh_fa_list[size_t(cur_fa_index)];
    dlg.e_fa_name->setText(qs(dlg.edit_fa.str_fa_name));
    dlg.redraw();
    if (dlg.exec() != QDialog::Accepted)
        return;
    mlszh_fa_list[size_t(cur_fa_index)] = dlg.edit_fa;
    lb_mlszh->item(cur_fa_index)->setText(qs(dlg.edit_fa.str_fa_name));
    // Selecting it again refills the item list from the edited scheme and runs it.
    select_scheme(cur_fa_index);
}

void mlszh_page::b_mlszh_deleteClick() {
    if (mlszh_fa_list.empty() ||
        !ask_yes_no(this, QStringLiteral("确认"), QStringLiteral("是否真的要删除当前方案？"), false))
        return;
    // delete_scheme returns the index that becomes current; a negative one means no scheme is left
    // to show.
    cur_fa_index = delete_scheme(mlszh_fa_list, cur_fa_index);
    refill_schemes();
    if (cur_fa_index < 0) {
        clb_mlszh->clear();
        return;
    }
    select_scheme(cur_fa_index);
}

// Moves the current scheme by delta places, -1 being up. An unchanged index means nothing moved.
void mlszh_page::move_current(int delta) {
    const int was = cur_fa_index;
    cur_fa_index = move_scheme(mlszh_fa_list, cur_fa_index, delta);
    if (cur_fa_index == was)
        return;
    // The two schemes have changed places, so rewriting their two lines is enough. The current
    // scheme is the same one at a new index; its items and its run need no refresh.
    lb_mlszh->item(was)->setText(qs(mlszh_fa_list[size_t(was)].str_fa_name));
    lb_mlszh->item(cur_fa_index)->setText(qs(mlszh_fa_list[size_t(cur_fa_index)].str_fa_name));
    lb_mlszh->setCurrentRow(cur_fa_index);
}

void mlszh_page::n_mlszh_clearClick() {
    if (!ask_yes_no(this, QStringLiteral("确认"), QStringLiteral("是否真的要清除所有方案？"), false))
        return;
    mlszh_fa_list.clear();
    lb_mlszh->clear();
    clb_mlszh->clear();
    // With -1 the start, modify, clone, condition and optimiser commands return early instead of
    // indexing the empty list.
    cur_fa_index = -1;
}

void mlszh_page::N_mlszh_addacloneClick() {
    if (cur_fa_index < 0 || size_t(cur_fa_index) >= mlszh_fa_list.size()) {
        show_message("请先在右边方案列表中选择要克隆的方案，再点击此处。");
        return;
    }
    take_checks();
    // The new line is appended, so this relies on clone_scheme putting the copy at the end of the
    // list.
    const int made = clone_scheme(mlszh_fa_list, cur_fa_index);
    lb_mlszh->addItem(qs(mlszh_fa_list[size_t(made)].str_fa_name));
    select_scheme(made);
}

void mlszh_page::n_mlszh_cloneClick() {
    if (!ask_yes_no(this, QStringLiteral("确认"),
                    QStringLiteral(
                        "是否真的要将当前彩种的魔力定杀方案克隆到其它所有彩种（其他彩种原有魔力定杀方案将被覆"
                        "盖）？"),
                    false))
        return;
    take_checks();
    try {
        clone_predict_schemes(predict_xml_path());
    } catch (const engine_error& e) {
        show_message(e.what());
    }
}

// Makes a condition from the item whose column was right-clicked, using its value in the last row
// of the run.
void mlszh_page::n_mlszh_tjClick() {
    const int32_t m = int32_t(last.items.size());
    // Inverts the column layout: column 7 gives (7 - 3) / 3 = 1. Column 1 would give -2 / 3 = 0
    // and pass for item 0, hence the separate test for columns below 3.
    const int32_t i = (frame.popup_col - 3) / 3;
    // A run that ended early is refused, because its last row has no values to build from.
    if (m == 0 || frame.popup_col < 3 || i >= m || last.rows_done < int32_t(last.rows.size()) ||
        cur_fa_index < 0 || size_t(cur_fa_index) >= mlszh_fa_list.size())
        return;
    const tmlszh_fa& fa = mlszh_fa_list[size_t(cur_fa_index)];
    // Two indexes are in play: i counts the items of the run and picks the value, index is the
    // item's place in the scheme. The scheme may have become shorter since the run, so index is
    // checked.
    const size_t index = size_t(last.items[size_t(i)]);
    if (index >= fa.items.size())
        return;
    const tmlszh_fa_data& d = fa.items[index];
    tselfzbnode node = mlszh_single_condition(d, last.rows.back().values[size_t(i)]);
    node.fault_tolerant =
        ask_yes_no(this, QStringLiteral("容错选择"), QStringLiteral("是否进行容错?"), false) ? 1 : 0;
    // The text is built in its own statement because node is moved away in the call below.
    const std::string line = mlszh_single_condition_line(node);
    services().add_selfzb_condition(std::move(node), line,
                                    mlszh_condition_message(mlszh_item_header(int32_t(index) + 1, d)));
}

// Like the single condition, but with one member for each item of the run. It needs a complete
// run, and collecting stops at the first item index the current scheme no longer has.
void mlszh_page::b_mlszh_tjzClick() {
    if (last.items.empty() || last.rows_done < int32_t(last.rows.size()) || cur_fa_index < 0 ||
        size_t(cur_fa_index) >= mlszh_fa_list.size())
        return;
    const tmlszh_fa& fa = mlszh_fa_list[size_t(cur_fa_index)];
    std::vector<cond_group_member> members;
    for (size_t i = 0; i < last.items.size() && size_t(last.items[i]) < fa.items.size(); ++i)
        members.push_back(mlszh_group_member(fa.items[size_t(last.items[i])], last.rows.back().values[i]));
    services().add_condition_group(members, condition_group_message);
}

// Works from last alone, so it needs neither a current scheme nor a complete run.
void mlszh_page::b_mlszh_historyClick() {
    if (last.items.empty())
        return;
    show_magic_history(mlszh_frame(last), mlszh_wrong_per_row(last), qs(mlszh_history_caption(last)));
}

// Returns indexes rather than copies so that results can be written back to the same places. It
// does not check cur_fa_index; callers do that first.
std::vector<int32_t> mlszh_page::enabled_items(uint8_t method) const {
    std::vector<int32_t> out;
    const tmlszh_fa& fa = mlszh_fa_list[size_t(cur_fa_index)];
    for (size_t i = 0; i < fa.items.size(); ++i)
        if (fa.items[i].bln_checked && fa.items[i].b_method == method)
            out.push_back(int32_t(i));
    return out;
}

// Optimises the four shared magic formulas, not the scheme. The items with method 0 go to the
// dialog as copies, and its yh_items are not read back.
void mlszh_page::b_mlszh_yhfaClick() {
    if (cur_fa_index < 0 || size_t(cur_fa_index) >= mlszh_fa_list.size())
        return;
    show_message(
        "此功能是通过修改魔力杀中的参数来优化当前方案，但仅针对方案中用到魔力杀的那部分项目（不修改公式杀）"
        "。优化后，将影响所有用到魔力杀的其他方案。");
    take_checks();
    Tf_predict_scfa& dlg = optimiser();
    dlg.yh_items.clear();
    for (int32_t i : enabled_items(0))
        dlg.yh_items.push_back(mlszh_fa_list[size_t(cur_fa_index)].items[size_t(i)]);
    dlg.setWindowTitle(QStringLiteral("优化当前方案中的魔力杀"));
    // Both optimiser commands share one dialog, so each sets the title, the mode and the
    // visibility of cb_simple every time.
    dlg.yh_mode = 0;
    dlg.cb_simple->hide();
    if (dlg.exec() == QDialog::Accepted && dlg.has_result) {
        magic_gs = dlg.yh_gs;
        try {
            // The new formulas are already in use in memory; if saving fails, they stay so and the
            // error is shown.
            save_magic_gs(magic_gs_path(), magic_gs);
        } catch (const engine_error& e) {
            show_message(e.what());
        }
    }
    // Runs again after a cancelled dialog too.
    b_mlszh_startClick();
}

// Optimises the formula items themselves, those with method 1, and replaces them in the current
// scheme.
void mlszh_page::b_mlsz_yhfa_gssClick() {
    if (cur_fa_index < 0 || size_t(cur_fa_index) >= mlszh_fa_list.size())
        return;
    take_checks();
    Tf_predict_scfa& dlg = optimiser();
    const std::vector<int32_t> indexes = enabled_items(1);
    dlg.yh_items.clear();
    for (int32_t i : indexes)
        dlg.yh_items.push_back(mlszh_fa_list[size_t(cur_fa_index)].items[size_t(i)]);
    dlg.setWindowTitle(QStringLiteral("优化当前方案中的公式杀"));
    dlg.yh_mode = 1;
    dlg.cb_simple->show();
    if (dlg.exec() != QDialog::Accepted || !dlg.has_result)
        return;
    tmlszh_fa& fa = mlszh_fa_list[size_t(cur_fa_index)];
    // Result j belongs to the item at indexes[j]: with enabled formula items at 0 and 2, the
    // second result replaces item 2. The ticks must be taken before the indexes are collected, and
    // the order of yh_items has to match them.
    for (size_t j = 0; j < indexes.size() && j < dlg.yh_items.size(); ++j)
        fa.items[size_t(indexes[j])] = dlg.yh_items[j];
    b_mlszh_startClick();
}

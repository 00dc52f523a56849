/*
 * Runs the tab that filters pairs of second-area numbers: the user picks a pool and fixed numbers,
 * ticks standard or custom conditions, and the matching pairs land in a grid. The conditions,
 * value lists and results live in shared variables such as zh_fq, zh_zq and zh_fq_result, and the
 * widgets only mirror them. Check boxes and fault-range choices therefore have to be read into
 * zh_fq before a run, a save, a load or a reset, and written back after a load or reset. The
 * result menu edits the shared result table directly and then redraws the grid from it.
 */
#include "combination/ui/second_zone_tab.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "combination/custom_conditions.h"
#include "combination/result_ops.h"
#include "combination/second_area_files.h"
#include "combination/second_area_filters.h"
#include "combination/second_area_lists.h"
#include "combination/ui/condition_tab_support.h"
#include "combination/ui/form_support.h"
#include "combination/ui/result_grid.h"
#include "combination/workbench_state.h"
#include "core/draw/cp_styles.h"
#include "core/draw/draw_history_edit.h"
#include "core/draw/prediction_row.h"
#include "core/globals.h"
#include "core/text/number_text.h"
#include "widgets/change_messages.h"
#include "widgets/file_dialogs.h"
#include "widgets/row_edit_dialog.h"

namespace {

// Index 0 is a blank placeholder because the standard rows are numbered from 1, like the widget
// arrays and zh_fq. The object names are built from these parts: row 3 gives cb_f_aver, e_f_aver,
// b_f_aver and cb_f_averrc.
const char* const fq_names[] = {"", "num1", "num2", "aver", "hz", "cz"};
const QString fq_list_filter = QStringLiteral("组号结果文件|*.txt");

} // namespace

// Builds the condition side on the left and the result grid on the right, then the menu, the first
// grid contents and the connections. The menu and the model have to exist before the lambdas that
// use them can run.
fqgl_tab::fqgl_tab(QWidget* parent)
    : module_page(QStringLiteral("ts_fqgl"), QStringLiteral("副区过滤"), parent) {
    auto* panes = new QHBoxLayout(this);
    auto* left = new QGridLayout;
    panes->addLayout(left, 3);

    b_fqkxhm = named<QPushButton>("b_fqkxhm", QStringLiteral("副区可选号码  "));
    m_fqkxhm = named<QPlainTextEdit>("m_fqkxhm");
    b_fqdm = named<QPushButton>("b_fqdm", QStringLiteral("副区胆码"));
    m_fqdm = named<QPlainTextEdit>("m_fqdm");
    left->addWidget(b_fqkxhm, 0, 0);
    left->addWidget(m_fqkxhm, 0, 1, 1, 3);
    left->addWidget(b_fqdm, 1, 0);
    left->addWidget(m_fqdm, 1, 1, 1, 3);
    // A text edit receives its mouse clicks on the viewport, not on the widget itself, so the
    // filter is installed there and eventFilter compares against the viewports.
    for (QPlainTextEdit* memo : {m_fqkxhm, m_fqdm}) {
        memo->setReadOnly(true);
        memo->setMaximumHeight(64);
        memo->viewport()->installEventFilter(this);
    }

    pc_fqgl = named<QTabWidget>("pc_fqgl");
    ts_fqgl_cg = named<QWidget>("ts_fqgl_cg");
    auto* rows = new QGridLayout(ts_fqgl_cg);
    // Rows count from 1 but the layout counts from 0, hence r - 1 below. The widget arrays hold
    // six entries, so FQ_ROW_COUNT must not exceed 5 without enlarging them.
    for (int r = 1; r <= FQ_ROW_COUNT; ++r) {
        const std::string base = std::string("f_") + fq_names[r];
        cb_f[r] = named<QCheckBox>(("cb_" + base).c_str(),
                                   QString::fromUtf8(fq_rows[static_cast<size_t>(r)].check_caption));
        e_f[r] = named<QLineEdit>(("e_" + base).c_str());
        e_f[r]->setReadOnly(true);
        b_f[r] = named<QPushButton>(("b_" + base).c_str(), QStringLiteral("..."));
        b_f[r]->setMaximumWidth(32);
        cb_frc[r] = named<QCheckBox>(("cb_" + base + "rc").c_str(), QStringLiteral("容错"));
        rows->addWidget(cb_f[r], r - 1, 0);
        rows->addWidget(e_f[r], r - 1, 1);
        rows->addWidget(b_f[r], r - 1, 2);
        rows->addWidget(cb_frc[r], r - 1, 3);
        // The clicked signal comes from the user only, not from setChecked, so show_fq_conds can
        // set the boxes without running this handler.
        connect(cb_f[r], &QCheckBox::clicked, this, [this, r] {
            zh_fq.checked[static_cast<size_t>(r)] = cb_f[r]->isChecked();
            fq_row_clicked(r);
        });
        // The list is taken by reference from the shared lists, the same ones the condition file
        // fills. The row's text is rewritten only when the picker reports success, so a cancelled
        // pick leaves the old text standing.
        connect(b_f[r], &QPushButton::clicked, this, [this, r] {
            const fq_row_def& def = fq_rows[static_cast<size_t>(r)];
            std::vector<int32_t>& values = zh_fq_cond_values[static_cast<size_t>(r)];
            if (pick_area_values(def.formula, def.picker_name, values))
                e_f[r]->setText(qs(area_values_text(values)));
        });
    }
    // The rows occupy layout rows 0 to FQ_ROW_COUNT - 1, so stretching the next, empty one pushes
    // them to the top.
    rows->setRowStretch(FQ_ROW_COUNT, 1);
    rows->setColumnStretch(1, 1);
    pc_fqgl->addTab(ts_fqgl_cg, QStringLiteral("常规条件"));

    ts_fqgl_selfzb = named<QWidget>("ts_fqgl_selfzb");
    auto* custom = new QVBoxLayout(ts_fqgl_selfzb);
    lb_fqgl_selfzb = named<QListWidget>("lb_fqgl_selfzb");
    lb_fqgl_selfzb->setSelectionMode(QAbstractItemView::ExtendedSelection);
    custom->addWidget(lb_fqgl_selfzb);
    b_fqgl_selfzb_add = named<QPushButton>("b_fqgl_selfzb_add", QStringLiteral("添加"));
    b_fqgl_selfzb_delete = named<QPushButton>("b_fqgl_selfzb_delete", QStringLiteral("删除"));
    b_fqgl_selfzb_modify = named<QPushButton>("b_fqgl_selfzb_modify", QStringLiteral("修改"));
    auto* custom_buttons = new QHBoxLayout;
    for (QPushButton* b : {b_fqgl_selfzb_add, b_fqgl_selfzb_delete, b_fqgl_selfzb_modify})
        custom_buttons->addWidget(b);
    custom_buttons->addStretch();
    custom->addLayout(custom_buttons);
    pc_fqgl->addTab(ts_fqgl_selfzb, QStringLiteral("自定义指标"));
    left->addWidget(pc_fqgl, 2, 0, 1, 4);

    cb_fqgl_rcnum = named<QCheckBox>("cb_fqgl_rcnum");
    combo_fqgl_rcnum_from = fault_range_combo("combo_fqgl_rcnum_from", "0");
    combo_fqgl_rcnum_to = fault_range_combo("combo_fqgl_rcnum_to", "3");
    auto* range = new QHBoxLayout;
    range->addWidget(cb_fqgl_rcnum);
    range->addWidget(combo_fqgl_rcnum_from);
    // The label is created without a parent; adding this layout to the tab's layout below gives it
    // one, and with it an owner.
    range->addWidget(new QLabel(QStringLiteral("<=总容错<=")));
    range->addWidget(combo_fqgl_rcnum_to);
    range->addStretch();
    left->addLayout(range, 3, 0, 1, 4);

    b_fqgl_reset = named<QPushButton>("b_fqgl_reset", QStringLiteral("重置"));
    b_fqgl_start = named<QPushButton>("b_fqgl_start", QStringLiteral("开始过滤 "));
    b_savefq = named<QPushButton>("b_savefq", QStringLiteral("保存条件  "));
    Button4 = named<QPushButton>("Button4", QStringLiteral("  载入条件  "));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {b_fqgl_reset, b_fqgl_start, b_savefq, Button4})
        buttons->addWidget(b);
    buttons->addStretch();
    left->addLayout(buttons, 4, 0, 1, 4);
    // Layout row 2 holds the condition pages, so they take the spare height while the memos, fault
    // range and buttons keep theirs.
    left->setRowStretch(2, 1);
    left->setColumnStretch(3, 1);

    auto* right = new QVBoxLayout;
    panes->addLayout(right, 2);
    l_fqgl_tzresult = named<QLabel>("l_fqgl_tzresult", QStringLiteral("投注结果："));
    sg_fqresult = named<QTableView>("sg_fqresult");
    sg_fqresult->setToolTip(QStringLiteral("按右键弹出组号操作菜单"));
    fq_model = new area_result_model(sg_fqresult);
    sg_fqresult->setModel(fq_model);
    sg_fqresult->setItemDelegate(new zh_plain_cell_delegate(sg_fqresult));
    sg_fqresult->verticalHeader()->hide();
    sg_fqresult->verticalHeader()->setDefaultSectionSize(24);
    sg_fqresult->horizontalHeader()->setHighlightSections(false);
    sg_fqresult->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The menu actions work on one result at a time, so the grid allows a single whole row and no
    // typing into cells; changes go through the row editor.
    sg_fqresult->setSelectionMode(QAbstractItemView::SingleSelection);
    sg_fqresult->setSelectionBehavior(QAbstractItemView::SelectRows);
    sg_fqresult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sg_fqresult->setContextMenuPolicy(Qt::CustomContextMenu);
    right->addWidget(l_fqgl_tzresult);
    right->addWidget(sg_fqresult, 1);

    build_result_menu();
    // Fills the grid directly instead of through show_fq_results, so the label keeps its bare
    // caption until a result is shown.
    fq_model->show_rows(fq_result_grid_rows());

    connect(b_fqkxhm, &QPushButton::clicked, this, &fqgl_tab::b_fqkxhmClick);
    connect(b_fqdm, &QPushButton::clicked, this, &fqgl_tab::b_fqdmClick);
    connect(cb_fqgl_rcnum, &QCheckBox::clicked, this, &fqgl_tab::cb_fqgl_rcnumClick);
    connect(b_fqgl_reset, &QPushButton::clicked, this, &fqgl_tab::b_fqgl_resetClick);
    connect(b_fqgl_start, &QPushButton::clicked, this, &fqgl_tab::b_fqgl_startClick);
    connect(b_savefq, &QPushButton::clicked, this, &fqgl_tab::b_savefqClick);
    connect(Button4, &QPushButton::clicked, this, &fqgl_tab::b_loadfqClick);
    connect(b_fqgl_selfzb_add, &QPushButton::clicked, this, &fqgl_tab::b_fqgl_selfzb_addClick);
    connect(b_fqgl_selfzb_delete, &QPushButton::clicked, this, &fqgl_tab::b_fqgl_selfzb_deleteClick);
    connect(b_fqgl_selfzb_modify, &QPushButton::clicked, this, &fqgl_tab::b_fqgl_selfzb_modifyClick);
    // The position arrives in viewport coordinates for a scrolling view, so it is the viewport
    // that maps it to the screen.
    connect(sg_fqresult, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pm_fqgl_result->popup(sg_fqresult->viewport()->mapToGlobal(pos)); });

    // The value lists outlive the tab, being shared variables, so they are emptied here while the
    // row texts are still blank.
    clear_area_lists(zh_fq_cond_values);
}

void fqgl_tab::build_result_menu() {
    pm_fqgl_result = named<QMenu>("pm_fqgl_result", this);
    // The null lines separate three groups: the prediction row, the result files and the edits of
    // single rows.
    const menu_line<fqgl_tab> items[] = {
        {"n_fqgl_addycq", "加到预测区", &fqgl_tab::n_fqgl_addycqClick},
        {"n_fqgl_clearycq", "清除预测区", &fqgl_tab::n_fqgl_clearycqClick},
        {nullptr, nullptr, nullptr},
        {"n_fqgl_savezh", "保存组号", &fqgl_tab::n_fqgl_savezhClick},
        {"n_fqgl_loadzh", "载入组号", &fqgl_tab::n_fqgl_loadzhClick},
        {nullptr, nullptr, nullptr},
        {"n_fqgl_addzh", "添加组号", &fqgl_tab::n_fqgl_addzhClick},
        {"n_fqgl_deletzh", "删除组号", &fqgl_tab::n_fqgl_deletzhClick},
        {"n_fqgl_modifyzh", "修改组号", &fqgl_tab::n_fqgl_modifyzhClick},
    };
    add_menu_lines(pm_fqgl_result, this, items);
}

// Conditions go first, then the results, and the grid is redrawn last so that it and its label
// show the table after clearing.
void fqgl_tab::kind_changed() {
    reset_fq_conds();
    // Second-area results of the old kind must not reach two-zone matching.
    clear_fq_results();
    show_fq_results();
}

// Also handed to the number pickers as their callback, so one pick refreshes both memos from
// zh_zq.
void fqgl_tab::show_marks() {
    m_fqkxhm->setPlainText(qs(zq_numbers_text(zh_zq.fq_selectable)));
    m_fqdm->setPlainText(qs(zq_numbers_text(zh_zq.fq_fixed)));
}

// Touches only the display. The text stands until the next show_marks, which writes the memo again
// from zh_zq, so the caller must have set zh_zq as well.
void fqgl_tab::show_numbers_text(bool fixed, const QString& text) {
    (fixed ? m_fqdm : m_fqkxhm)->setPlainText(text);
}

// Adds the visible line only. A line whose condition is not in zh_fq_selfzb disappears at the next
// refill_custom_list.
void fqgl_tab::add_custom_line(const std::string& line) {
    lb_fqgl_selfzb->addItem(qs(line));
}

void fqgl_tab::refill_custom_list() {
    lb_fqgl_selfzb->clear();
    for (const std::string& line : selfzb_list_lines(zh_fq_selfzb, false))
        lb_fqgl_selfzb->addItem(qs(line));
}

// The second flag is the only difference from b_fqdmClick: false picks the pool, true the fixed
// numbers.
void fqgl_tab::b_fqkxhmClick() {
    pick_marks(true, false, [this] { show_marks(); });
}

void fqgl_tab::b_fqdmClick() {
    pick_marks(true, true, [this] { show_marks(); });
}

// Any mouse button opens the picker. Returning true swallows the press, so the memo does not start
// a text selection behind the dialog; other events go on to the base class.
bool fqgl_tab::eventFilter(QObject* watched, QEvent* event) {
    // A click into a number memo opens its picker.
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_fqkxhm->viewport()) {
            b_fqkxhmClick();
            return true;
        }
        if (watched == m_fqdm->viewport()) {
            b_fqdmClick();
            return true;
        }
    }
    return module_page::eventFilter(watched, event);
}

// Works from the box's present state, so it serves a user's click and a programmed change alike.
// The values text is read-only and stays as it is, even while the row is off.
void fqgl_tab::fq_row_clicked(int row) {
    const bool on = cb_f[row]->isChecked();
    b_f[row]->setEnabled(on);
    cb_frc[row]->setEnabled(on);
}

void fqgl_tab::cb_fqgl_rcnumClick() {
    combo_fqgl_rcnum_from->setEnabled(cb_fqgl_rcnum->isChecked());
    combo_fqgl_rcnum_to->setEnabled(cb_fqgl_rcnum->isChecked());
}

// Copies the ticks, tolerances and fault range into zh_fq. The picked values and marks are not
// read here, because their widgets are read-only displays of shared data. The range ends are
// stored as text, not as numbers.
void fqgl_tab::read_fq_controls() {
    for (int r = 1; r <= FQ_ROW_COUNT; ++r) {
        zh_fq.checked[static_cast<size_t>(r)] = cb_f[r]->isChecked();
        zh_fq.tolerant[static_cast<size_t>(r)] = cb_frc[r]->isChecked();
    }
    zh_fq.cb_fqgl_rcnum = cb_fqgl_rcnum->isChecked();
    zh_fq.combo_fqgl_rcnum_from = combo_fqgl_rcnum_from->currentText().toStdString();
    zh_fq.combo_fqgl_rcnum_to = combo_fqgl_rcnum_to->currentText().toStdString();
}

// Writes zh_fq to the widgets, the opposite of read_fq_controls. Since setChecked does not emit
// clicked, the enabling of dependent controls is done by hand for each row and for the fault
// range. The value texts of the rows are not touched.
void fqgl_tab::show_fq_conds() {
    for (int r = 1; r <= FQ_ROW_COUNT; ++r) {
        cb_f[r]->setChecked(zh_fq.checked[static_cast<size_t>(r)]);
        cb_frc[r]->setChecked(zh_fq.tolerant[static_cast<size_t>(r)]);
        fq_row_clicked(r);
    }
    cb_fqgl_rcnum->setChecked(zh_fq.cb_fqgl_rcnum);
    combo_fqgl_rcnum_from->setCurrentText(qs(zh_fq.combo_fqgl_rcnum_from));
    combo_fqgl_rcnum_to->setCurrentText(qs(zh_fq.combo_fqgl_rcnum_to));
    cb_fqgl_rcnumClick();
    show_marks();
    refill_custom_list();
}

// Reading the controls first means that whatever the shared reset leaves alone returns to the
// screen as the user last set it, not as zh_fq last knew it. The leading :: selects the free
// function; without it the name would find this member.
void fqgl_tab::reset_fq_conds() {
    read_fq_controls();
    ::reset_fq_conds(zh_fq, zh_zq);
    show_fq_conds();
}

void fqgl_tab::b_fqgl_resetClick() {
    reset_fq_conds();
}

void fqgl_tab::show_fq_results() {
    fq_model->show_rows(fq_result_grid_rows());
    l_fqgl_tzresult->setText(qs(fq_result_label()));
}

// Result rows count from 1 and grid rows from 0, so grid row 0 is result 1, and 0 is free to mean
// no choice. Callers still compare the answer with zh_fq_result_count before indexing the table.
int32_t fqgl_tab::selected_fq_row() const {
    const QModelIndex current = sg_fqresult->currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

// Reads the controls, runs the filter on the shared conditions and shows what it left in the
// result table. The hook lets the run tell the charts about a changed prediction row without
// knowing about windows.
void fqgl_tab::b_fqgl_startClick() {
    read_fq_controls();
    second_area_hooks hooks;
    hooks.prediction_row_changed = [] { broadcast_to_charts(WM_DATA_CHANGED); };
    fq_run_report report;
    try {
        report = run_fq_filter(zh_fq, zh_zq, hooks);
    } catch (...) {
        // The run has put everything back; the error itself is shown by the application.
        show_fq_results();
        // A bare throw passes on the original exception with its type intact, after the grid has
        // been brought back in line with the table.
        throw;
    }
    // When nothing ran, the title, grid and label stay as they were.
    if (!report.ran)
        return;
    emit title_requested(qs(report.caption));
    show_fq_results();
}

// The controls are read first so that the file receives what is on screen, including ticks and
// range ends changed since the last run.
void fqgl_tab::save_fzh_file(const std::string& path) {
    read_fq_controls();
    ::save_fzh_file(fzh_file_name(path));
}

// The controls are read before loading so that zh_fq agrees with the screen if the load fails. In
// that case nothing is redrawn and false is returned.
bool fqgl_tab::load_fzh_file(const std::string& path) {
    read_fq_controls();
    if (!::load_fzh_file(path))
        return false;
    show_fq_conds();
    // show_fq_conds does not write the value texts, so the ticked rows get theirs here from the
    // lists.
    for (int r = 1; r <= FQ_ROW_COUNT; ++r)
        if (zh_fq.checked[static_cast<size_t>(r)])
            e_f[r]->setText(qs(area_values_text(zh_fq_cond_values[static_cast<size_t>(r)])));
    return true;
}

// An empty path means the dialog was cancelled, and then no file is written.
void fqgl_tab::b_savefqClick() {
    if (const QString path = ask_area_cond_file(this, true, ".fzh"); !path.isEmpty())
        save_fzh_file(path.toStdString());
}

void fqgl_tab::b_loadfqClick() {
    if (const QString path = ask_area_cond_file(this, false, ".fzh"); !path.isEmpty())
        load_fzh_file(path.toStdString());
}

// The helper receives the shared condition list together with the list widget, so that lines and
// conditions can stay in step. Deleting and modifying work the same way.
void fqgl_tab::b_fqgl_selfzb_addClick() {
    custom_list_add(zh_fq_selfzb, lb_fqgl_selfzb, true);
}

void fqgl_tab::b_fqgl_selfzb_deleteClick() {
    custom_list_delete(zh_fq_selfzb, lb_fqgl_selfzb, true);
}

void fqgl_tab::b_fqgl_selfzb_modifyClick() {
    custom_list_modify(zh_fq_selfzb, lb_fqgl_selfzb, true);
}

// ---- the result menu ---------------------------------------------------------------------------

void fqgl_tab::n_fqgl_clearycqClick() {
    clear_prediction_row_from_tab();
}

// With results but no usable choice, the first one is taken and selected so the user sees which
// was used: with 5 results and nothing chosen, row goes from 0 to 1. With no results, the row is
// passed on unchanged. The charts are told only when the call reports success.
void fqgl_tab::n_fqgl_addycqClick() {
    int32_t row = selected_fq_row();
    if (zh_fq_result_count > 0 && (row < 1 || row > zh_fq_result_count)) {
        row = 1;
        sg_fqresult->setCurrentIndex(fq_model->index(0, 0));
    }
    if (fq_result_to_prediction_row(row))
        broadcast_to_charts(WM_DATA_CHANGED);
}

void fqgl_tab::n_fqgl_savezhClick() {
    const QString path =
        save_file_dialog(this, QStringLiteral("保存副区组号结果"), fq_list_filter, second_area_save_folder());
    if (!path.isEmpty())
        save_fq_result_list(path.toStdString());
}

// The grid is redrawn only after a successful load; a cancelled dialog or a refused file leaves it
// alone.
void fqgl_tab::n_fqgl_loadzhClick() {
    const QString path = open_file_dialog(this, QStringLiteral(" 打开副区组号结果存储文件"), fq_list_filter,
                                          second_area_save_folder());
    if (!path.isEmpty() && load_fq_result_list(path.toStdString()))
        show_fq_results();
}

// Borrows the shared row editor and shows only its second-number line. The unused lines are hidden
// for the call and shown again before the answer is looked at.
bool fqgl_tab::ask_second_area_row(const QString& caption, const std::string& text,
                                   std::vector<int32_t>& numbers) {
    Tf_xgzh* dialog = row_edit_dialog();
    dialog->setWindowTitle(caption);
    // The mask is set before the text, because a line edit fits a new text into the mask it has at
    // that moment.
    set_edit_mask(dialog->e_spec, number_edit_mask(sub_count));
    for (QWidget* w : {static_cast<QWidget*>(dialog->l_qs), static_cast<QWidget*>(dialog->e_qs),
                       static_cast<QWidget*>(dialog->l_zh), static_cast<QWidget*>(dialog->e_zh)})
        w->hide();
    dialog->l_spec->show();
    dialog->e_spec->show();
    dialog->e_spec->setText(qs(text));
    const bool ok = dialog->exec() == QDialog::Accepted;
    // The text has to be copied here, since the fields are cleared a few steps further on.
    const std::string typed = dialog->e_spec->text().toStdString();
    for (QWidget* w : {static_cast<QWidget*>(dialog->l_qs), static_cast<QWidget*>(dialog->e_qs),
                       static_cast<QWidget*>(dialog->l_zh), static_cast<QWidget*>(dialog->e_zh)})
        w->show();
    for (QLineEdit* e : {dialog->e_qs, dialog->e_zh, dialog->e_spec})
        e->clear();
    if (!ok)
        return false;
    // Parsing comes after the dialog has been put back, so a conversion error leaves the editor
    // ready for its next user and numbers unchanged.
    numbers = parse_typed_row(typed, sub_count);
    return true;
}

void fqgl_tab::n_fqgl_addzhClick() {
    // Checked before the dialog opens, so that nobody types a row the table cannot take.
    if (zh_fq_result_count >= ZH_FQ_RESULT_CAPACITY) {
        show_message(fq_result_full_message());
        return;
    }
    std::vector<int32_t> numbers;
    if (!ask_second_area_row(QStringLiteral("添加副区组号"), {}, numbers))
        return;
    // Guarantees the two entries read below: a single 7 becomes 7 and 0, and numbers beyond the
    // second are dropped.
    numbers.resize(2, 0);
    add_fq_result(static_cast<uint8_t>(numbers[0]), static_cast<uint8_t>(numbers[1]));
    show_fq_results();
}

// The range test also catches 0, the answer for no choice, so remove_fq_result gets only rows that
// exist.
void fqgl_tab::n_fqgl_deletzhClick() {
    const int32_t row = selected_fq_row();
    if (row < 1 || row > zh_fq_result_count) {
        show_message("请先在上边的列表中选择一组需要删除的号码");
        return;
    }
    remove_fq_result(row);
    show_fq_results();
}

void fqgl_tab::n_fqgl_modifyzhClick() {
    const int32_t row = selected_fq_row();
    if (row < 1 || row > zh_fq_result_count) {
        show_message("请先在上边的列表中选择一组需要修改的号码");
        return;
    }
    // A reference into the shared table, indexed from 1, so assigning to it further down is the
    // edit itself.
    auto& pair = zh_fq_result[static_cast<size_t>(row)];
    std::vector<int32_t> numbers;
    // The present pair is offered as two-digit text, 3 and 11 as 03-11. Cancelling returns before
    // the pair is touched.
    if (!ask_second_area_row(QStringLiteral("修改副区组号"),
                             format_two_digits(pair[0]) + "-" + format_two_digits(pair[1]), numbers))
        return;
    numbers.resize(2, 0);
    pair = {static_cast<uint8_t>(numbers[0]), static_cast<uint8_t>(numbers[1])};
    show_fq_results();
    // Selects the edited row again after the refill, so a further action continues on it; row - 1
    // turns the table's count into the grid's.
    sg_fqresult->setCurrentIndex(fq_model->index(row - 1, 0));
}

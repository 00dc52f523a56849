/*
 * Lays out the page that filters second-area numbers and moves its settings between the controls
 * and the global zh_blue. A row click, a reset and a filter run start with read_blue_controls,
 * which copies the controls into zh_blue, and let a free function work on it; show_blue_conds then
 * brings the state back where the settings may have changed. The picked values of the list rows
 * live apart in zh_blue_cond_values and are written by the pick buttons. The result list is a view
 * of the stored second-area results and is refilled after a run or a change by hand.
 */
#include "combination/ui/blue_tab.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "combination/custom_conditions.h"
#include "combination/second_area_files.h"
#include "combination/second_area_filters.h"
#include "combination/ui/condition_tab_support.h"
#include "combination/ui/form_support.h"
#include "core/convert.h"
#include "core/draw/cp_styles.h"
#include "core/draw/prediction_row.h"
#include "core/globals.h"
#include "core/text/text_list.h"
#include "widgets/change_messages.h"
#include "widgets/module_services.h"

namespace {

// Indexed by row number, with index 0 unused, so the order must match blue_rows. The names form
// the object names: row 1 gets cb_bluejo and, for its fault box, cb_bluejorc.
const char* const blue_names[] = {"",   "jo", "zh",    "dxq",     "c3ys",   "c4ys",   "c5ys",
                                  "zf", "yl", "twojz", "threejz", "fourjz", "fivejz", "tenjz"};

} // namespace

lhgl_tab::lhgl_tab(QWidget* parent)
    : module_page(QStringLiteral("ts_lhgl"), QStringLiteral("蓝号过滤"), parent) {
    auto* panes = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    panes->addLayout(left, 3);

    pc_lhgl = named<QTabWidget>("pc_lhgl");
    ts_lhgl_cgtj = named<QWidget>("ts_lhgl_cgtj");
    auto* rows = new QGridLayout(ts_lhgl_cgtj);
    rows->addWidget(new QLabel(QStringLiteral("设置")), 0, 1);
    rows->addWidget(new QLabel(QStringLiteral("容错")), 0, 4);
    for (int r = 1; r <= BLUE_ROW_COUNT; ++r) {
        const blue_row_def& def = blue_rows[static_cast<size_t>(r)];
        const std::string base = std::string("blue") + blue_names[r];
        cb_blue[r] = named<QCheckBox>(("cb_" + base).c_str(), QString::fromUtf8(def.check_caption));
        cb_bluerc[r] = named<QCheckBox>(("cb_" + base + "rc").c_str());
        // Cleared first because a row gets only the controls of its kind. Later code tests these
        // pointers for null to tell which controls a row has.
        e_blue[r] = e_bluefrom[r] = e_blueto[r] = nullptr;
        b_blue[r] = nullptr;
        // combo_blue is touched for rows 1 to 3 alone; the same test guards it in
        // read_blue_controls and show_blue_conds.
        if (r <= 3)
            combo_blue[r] = nullptr;
        rows->addWidget(cb_blue[r], r, 0);
        rows->addWidget(cb_bluerc[r], r, 4);
        switch (def.kind) {
        case blue_row_kind::choice:
            combo_blue[r] = named<QComboBox>(("combo_" + base).c_str());
            combo_blue[r]->addItem(QString::fromUtf8(def.choices[0]));
            combo_blue[r]->addItem(QString::fromUtf8(def.choices[1]));
            rows->addWidget(combo_blue[r], r, 1, 1, 3);
            break;
        case blue_row_kind::list:
            e_blue[r] = named<QLineEdit>(("e_" + base).c_str());
            // Read-only because the values come from the picker; the text is merely their display
            // and is not parsed back.
            e_blue[r]->setReadOnly(true);
            b_blue[r] = named<QPushButton>(("b_" + base).c_str(), QStringLiteral("..."));
            b_blue[r]->setMaximumWidth(32);
            rows->addWidget(e_blue[r], r, 1, 1, 2);
            rows->addWidget(b_blue[r], r, 3);
            connect(b_blue[r], &QPushButton::clicked, this, [this, r] {
                // The value lists count from 1, so the first list row uses entry 1. The edit is
                // refreshed only when the picker reports true.
                const blue_row_def& row = blue_rows[static_cast<size_t>(r)];
                std::vector<int32_t>& values =
                    zh_blue_cond_values[static_cast<size_t>(r - BLUE_FIRST_LIST_ROW + 1)];
                if (pick_area_values(row.formula, row.picker_name, values))
                    e_blue[r]->setText(qs(area_values_text(values)));
            });
            break;
        case blue_row_kind::mean: {
            // The two longest spans keep the masked edits' names.
            const std::string prefix = r >= 12 ? "me_" : "e_";
            e_bluefrom[r] = named<QLineEdit>((prefix + base + "from").c_str());
            e_blueto[r] = named<QLineEdit>((prefix + base + "to").c_str());
            auto* span = new QHBoxLayout;
            span->addWidget(e_bluefrom[r]);
            span->addWidget(new QLabel(QStringLiteral("<=") + QString::fromUtf8(def.check_caption) +
                                       QStringLiteral("<=")));
            span->addWidget(e_blueto[r]);
            rows->addLayout(span, r, 1, 1, 3);
            break;
        }
        }
        // clicked is not emitted by setChecked, so show_blue_conds can set the boxes without
        // coming back into blue_row_clicked.
        connect(cb_blue[r], &QCheckBox::clicked, this, [this, r] { blue_row_clicked(r); });
    }
    // The empty line below the last row takes the spare height and keeps the rows together at the
    // top.
    rows->setRowStretch(BLUE_ROW_COUNT + 1, 1);
    rows->setColumnStretch(1, 1);
    pc_lhgl->addTab(ts_lhgl_cgtj, QStringLiteral("常规条件"));

    ts_lhgl_selfzb = named<QWidget>("ts_lhgl_selfzb");
    auto* custom = new QVBoxLayout(ts_lhgl_selfzb);
    lb_lhgl_selfzb = named<QListWidget>("lb_lhgl_selfzb");
    lb_lhgl_selfzb->setSelectionMode(QAbstractItemView::ExtendedSelection);
    custom->addWidget(lb_lhgl_selfzb);
    b_lhgl_selfzb_add = named<QPushButton>("b_lhgl_selfzb_add", QStringLiteral("添加"));
    b_lhgl_selfzb_delete = named<QPushButton>("b_lhgl_selfzb_delete", QStringLiteral("删除"));
    b_lhgl_selfzb_modify = named<QPushButton>("b_lhgl_selfzb_modify", QStringLiteral("修改"));
    auto* custom_buttons = new QHBoxLayout;
    for (QPushButton* b : {b_lhgl_selfzb_add, b_lhgl_selfzb_delete, b_lhgl_selfzb_modify})
        custom_buttons->addWidget(b);
    custom_buttons->addStretch();
    custom->addLayout(custom_buttons);
    pc_lhgl->addTab(ts_lhgl_selfzb, QStringLiteral("自定义指标"));
    left->addWidget(pc_lhgl, 1);

    cb_bluercnum = named<QCheckBox>("cb_bluercnum");
    combo_bluercnum_from = fault_range_combo("combo_bluercnum_from", "0");
    combo_bluercnum_to = fault_range_combo("combo_bluercnum_to", "3");
    auto* range = new QHBoxLayout;
    range->addWidget(cb_bluercnum);
    range->addWidget(combo_bluercnum_from);
    range->addWidget(new QLabel(QStringLiteral("<=总容错<=")));
    range->addWidget(combo_bluercnum_to);
    range->addStretch();
    left->addLayout(range);

    b_lhgl_reset = named<QPushButton>("b_lhgl_reset", QStringLiteral("重置"));
    b_bluefilter = named<QPushButton>("b_bluefilter", QStringLiteral("开始过滤 "));
    b_lhgl_savecond = named<QPushButton>("b_lhgl_savecond", QStringLiteral("保存条件"));
    b_lhgl_loadcond = named<QPushButton>("b_lhgl_loadcond", QStringLiteral("载入条件"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {b_lhgl_reset, b_bluefilter, b_lhgl_savecond, b_lhgl_loadcond})
        buttons->addWidget(b);
    buttons->addStretch();
    left->addLayout(buttons);

    auto* right = new QVBoxLayout;
    panes->addLayout(right, 1);
    l_lhgl_tzresult = named<QLabel>("l_lhgl_tzresult", QStringLiteral("投注结果："));
    lb_bluefilter = named<QListWidget>("lb_bluefilter");
    lb_bluefilter->setContextMenuPolicy(Qt::CustomContextMenu);
    cb_spec_add = named<QComboBox>("cb_spec_add");
    b_spec_add = named<QPushButton>("b_spec_add", QStringLiteral("添加"));
    b_spec_delete = named<QPushButton>("b_spec_delete", QStringLiteral("删除"));
    auto* hand = new QHBoxLayout;
    hand->addWidget(cb_spec_add);
    hand->addWidget(b_spec_add);
    hand->addWidget(b_spec_delete);
    right->addWidget(l_lhgl_tzresult);
    right->addWidget(lb_bluefilter, 1);
    right->addLayout(hand);

    pm_lhgl_result = named<QMenu>("pm_lhgl_result", this);
    QAction* add = pm_lhgl_result->addAction(QStringLiteral("加到预测区"));
    add->setObjectName(QStringLiteral("n_lhgl_1"));
    QAction* clear = pm_lhgl_result->addAction(QStringLiteral("清除预测区"));
    clear->setObjectName(QStringLiteral("n_lhgl_2"));
    connect(add, &QAction::triggered, this, &lhgl_tab::n_lhgl_1Click);
    connect(clear, &QAction::triggered, this, &lhgl_tab::n_lhgl_2Click);
    // A scroll area reports this position in the coordinates of its viewport, so the viewport does
    // the mapping to the screen.
    connect(lb_bluefilter, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        pm_lhgl_result->popup(lb_bluefilter->viewport()->mapToGlobal(pos));
    });

    connect(cb_bluercnum, &QCheckBox::clicked, this, &lhgl_tab::cb_bluercnumClick);
    connect(b_lhgl_reset, &QPushButton::clicked, this, &lhgl_tab::b_lhgl_resetClick);
    connect(b_bluefilter, &QPushButton::clicked, this, &lhgl_tab::b_bluefilterClick);
    connect(b_lhgl_savecond, &QPushButton::clicked, this, &lhgl_tab::b_lhgl_savecondClick);
    connect(b_lhgl_loadcond, &QPushButton::clicked, this, &lhgl_tab::b_lhgl_loadcondClick);
    connect(b_lhgl_selfzb_add, &QPushButton::clicked, this, &lhgl_tab::b_lhgl_selfzb_addClick);
    connect(b_lhgl_selfzb_delete, &QPushButton::clicked, this, &lhgl_tab::b_lhgl_selfzb_deleteClick);
    connect(b_lhgl_selfzb_modify, &QPushButton::clicked, this, &lhgl_tab::b_lhgl_selfzb_modifyClick);
    connect(b_spec_add, &QPushButton::clicked, this, &lhgl_tab::b_spec_addClick);
    connect(b_spec_delete, &QPushButton::clicked, this, &lhgl_tab::b_spec_deleteClick);
    // List rows count from 0 and nodes from 1, hence row + 1. A row past the stored indicators
    // gives an empty hint instead of asking for a node that is not there.
    new custom_list_hints(lb_lhgl_selfzb, [](const QListWidget&, int row, const QListWidgetItem&) {
        return row < zh_blue_selfzb.count
                   ? QStringLiteral("该指标代码是：") + qs(zh_blue_selfzb.node(row + 1).formula)
                   : QString();
    });

    // The value lists are global and not part of the page, so they are emptied here to match the
    // empty edits of a new page.
    clear_area_lists(zh_blue_cond_values);
    // Relies on the first three entries of blue_rows being of the choice kind, since only that
    // kind creates a combo box.
    for (int r = 1; r <= 3; ++r)
        combo_blue[r]->setCurrentIndex(0);
}

void lhgl_tab::kind_changed() {
    reset_blue_conds();
    lb_bluefilter->clear();
}

void lhgl_tab::add_custom_line(const std::string& line) {
    lb_lhgl_selfzb->addItem(qs(line));
}

// Rebuilds the list from zh_blue_selfzb, so a selection in it is lost. show_blue_conds calls this,
// which means that a click on a condition row does it too.
void lhgl_tab::refill_custom_list() {
    lb_lhgl_selfzb->clear();
    for (const std::string& line : selfzb_list_lines(zh_blue_selfzb, false))
        lb_lhgl_selfzb->addItem(qs(line));
}

void lhgl_tab::fill_spec_numbers() {
    cb_spec_add->clear();
    for (int n = 1; n <= sub_max; ++n)
        cb_spec_add->addItem(QString::number(n));
    // An empty box, as with sub_max 0, gets index -1, which means no selection.
    cb_spec_add->setCurrentIndex(cb_spec_add->count() > 0 ? 0 : -1);
}

// The edits and combo boxes do not report their changes, so zh_blue is out of date until this
// runs. Call it before anything that works on zh_blue, or typed input is missed.
void lhgl_tab::read_blue_controls() {
    blue_conds& st = zh_blue;
    for (int r = 1; r <= BLUE_ROW_COUNT; ++r) {
        const size_t i = static_cast<size_t>(r);
        st.checked[i] = cb_blue[r]->isChecked();
        st.tolerant[i] = cb_bluerc[r]->isChecked();
        // currentIndex is -1 when nothing is selected; the first choice is stored then.
        if (r <= 3)
            st.choice[i] = std::max(combo_blue[r]->currentIndex(), 0);
        // Only mean rows have these edits. Their bounds are kept as text, so input that is
        // incomplete comes back unchanged when the page is shown again.
        if (e_bluefrom[r]) {
            st.mean_from[i] = e_bluefrom[r]->text().toStdString();
            st.mean_to[i] = e_blueto[r]->text().toStdString();
        }
    }
    st.cb_bluercnum = cb_bluercnum->isChecked();
    st.combo_bluercnum_from = combo_bluercnum_from->currentText().toStdString();
    st.combo_bluercnum_to = combo_bluercnum_to->currentText().toStdString();
}

// Writes zh_blue into the controls and enables the parts of a row by its tick. The texts of the
// list rows are not touched here; the picker and load_lzh_file set them.
void lhgl_tab::show_blue_conds() {
    const blue_conds& st = zh_blue;
    for (int r = 1; r <= BLUE_ROW_COUNT; ++r) {
        const size_t i = static_cast<size_t>(r);
        const bool on = st.checked[i];
        cb_blue[r]->setChecked(on);
        cb_bluerc[r]->setChecked(st.tolerant[i]);
        cb_bluerc[r]->setEnabled(on);
        if (r <= 3) {
            combo_blue[r]->setCurrentIndex(st.choice[i]);
            combo_blue[r]->setEnabled(on);
        }
        if (b_blue[r])
            b_blue[r]->setEnabled(on);
        if (e_bluefrom[r]) {
            e_bluefrom[r]->setText(qs(st.mean_from[i]));
            e_blueto[r]->setText(qs(st.mean_to[i]));
            e_bluefrom[r]->setEnabled(on);
            e_blueto[r]->setEnabled(on);
        }
    }
    cb_bluercnum->setChecked(st.cb_bluercnum);
    combo_bluercnum_from->setCurrentText(qs(st.combo_bluercnum_from));
    combo_bluercnum_to->setCurrentText(qs(st.combo_bluercnum_to));
    // Called directly because setChecked above does not emit clicked, and the two range boxes
    // would keep their old enabled state.
    cb_bluercnumClick();
    refill_custom_list();
}

void lhgl_tab::blue_row_clicked(int row) {
    // The box already has its new state when clicked arrives. Reading the controls first saves
    // what was typed in other rows, since show_blue_conds rewrites the whole page afterwards.
    const bool on = cb_blue[row]->isChecked();
    read_blue_controls();
    check_blue_row(zh_blue, row, on);
    show_blue_conds();
}

void lhgl_tab::cb_bluercnumClick() {
    combo_bluercnum_from->setEnabled(cb_bluercnum->isChecked());
    combo_bluercnum_to->setEnabled(cb_bluercnum->isChecked());
}

void lhgl_tab::reset_blue_conds() {
    // Read first, so that settings the reset leaves alone are shown as they stood on the page and
    // not as last stored.
    read_blue_controls();
    ::reset_blue_conds(zh_blue);
    show_blue_conds();
}

void lhgl_tab::b_lhgl_resetClick() {
    reset_blue_conds();
    // Stored results and shown list go together, because b_spec_deleteClick takes the list row for
    // the position of a stored result.
    clear_fq_results();
    lb_bluefilter->clear();
}

// Refills the list in the order of the lines it gets; deletion by row depends on that order. A
// filter run asks for two digits, changes by hand do not.
void lhgl_tab::show_blue_results(bool two_digits) {
    lb_bluefilter->clear();
    for (const std::string& line : blue_result_lines(two_digits))
        lb_bluefilter->addItem(qs(line));
}

void lhgl_tab::b_bluefilterClick() {
    read_blue_controls();
    second_area_hooks hooks;
    // Set before the run, which receives it and can tell the charts about a changed prediction row
    // while it is still working.
    hooks.prediction_row_changed = [] { broadcast_to_charts(WM_DATA_CHANGED); };
    const blue_run_report report = run_blue_filter(zh_blue, hooks);
    // When the filter did not run, the former list and result line stay on the page.
    if (!report.ran)
        return;
    show_blue_results(true);
    l_lhgl_tzresult->setText(qs(report.result_line));
}

void lhgl_tab::save_lzh_file(const std::string& path) {
    // Saving gets no settings passed, just the file name, so the controls have to be in the
    // globals by now. The :: below picks the free function; this member has the same name and
    // would call itself.
    read_blue_controls();
    ::save_lzh_file(lzh_file_name(path));
}

bool lhgl_tab::load_lzh_file(const std::string& path) {
    // Brings the page into zh_blue first, so that a setting the file does not replace is shown
    // again as it was typed.
    read_blue_controls();
    // After a failed load the function returns before it changes a control or the result list.
    if (!::load_lzh_file(path))
        return false;
    show_blue_conds();
    // show_blue_conds leaves the texts of the list rows alone, so the loaded values of the ticked
    // ones are written here. The loop covers the rows from the first list row up to the one before
    // the first mean row.
    for (int r = BLUE_FIRST_LIST_ROW; r < BLUE_FIRST_MEAN_ROW; ++r)
        if (zh_blue.checked[static_cast<size_t>(r)])
            e_blue[r]->setText(
                qs(area_values_text(zh_blue_cond_values[static_cast<size_t>(r - BLUE_FIRST_LIST_ROW + 1)])));
    lb_bluefilter->clear();
    return true;
}

void lhgl_tab::b_lhgl_savecondClick() {
    // An empty path means that no file was chosen, and nothing is saved.
    if (const QString path = ask_area_cond_file(this, true, ".lzh"); !path.isEmpty())
        save_lzh_file(path.toStdString());
}

void lhgl_tab::b_lhgl_loadcondClick() {
    if (const QString path = ask_area_cond_file(this, false, ".lzh"); !path.isEmpty())
        load_lzh_file(path.toStdString());
}

void lhgl_tab::b_lhgl_selfzb_addClick() {
    custom_list_add(zh_blue_selfzb, lb_lhgl_selfzb, true);
}

void lhgl_tab::b_lhgl_selfzb_deleteClick() {
    custom_list_delete(zh_blue_selfzb, lb_lhgl_selfzb, true);
}

void lhgl_tab::b_lhgl_selfzb_modifyClick() {
    custom_list_modify(zh_blue_selfzb, lb_lhgl_selfzb, true);
}

void lhgl_tab::b_spec_addClick() {
    const std::optional<int32_t> n = try_str_to_int(trim_text(cb_spec_add->currentText().toStdString()));
    // The number is stored as a byte, so values outside 0..255 are refused; the cast below would
    // turn 256 into 0.
    if (!n || *n < 0 || *n > 255) {
        show_message("请选择要添加的号码");
        return;
    }
    // The list is redrawn only when the add reports success.
    if (add_fq_result(static_cast<uint8_t>(*n), 0))
        show_blue_results(false);
}

void lhgl_tab::b_spec_deleteClick() {
    const int row = lb_bluefilter->currentRow();
    // The row test comes first, so currentItem is not null when it is used. A current row can be
    // unselected, which counts as no choice, and a line without a stored result behind it is
    // refused as well.
    if (row < 0 || !lb_bluefilter->currentItem()->isSelected() || row >= zh_fq_result_count) {
        show_message("请先在上边的列表中选择一组需要删除的号码");
        return;
    }
    // List rows count from 0, stored results from 1: the top line is result 1.
    remove_fq_result(row + 1);
    show_blue_results(false);
}

void lhgl_tab::n_lhgl_1Click() {
    services().close_standalone_viewer();
    QListWidgetItem* item = lb_bluefilter->currentItem();
    // The number is taken from the text of the line, which may have a leading zero. No item, an
    // unselected one and a text that is not a number all end in the same message.
    const std::optional<int32_t> n =
        item && item->isSelected() ? try_str_to_int(trim_text(item->text().toStdString())) : std::nullopt;
    if (!n) {
        show_message(AREA_NO_ROW_MESSAGE);
        return;
    }
    blue_to_prediction_row(*n);
    // Sent after the row is written, so that charts reacting to it find the new number.
    broadcast_to_charts(WM_DATA_CHANGED);
}

void lhgl_tab::n_lhgl_2Click() {
    clear_prediction_row_from_tab();
}

/*
 * Lets the user search indicator formulas for extreme conditions and then work on what was found.
 * The memo's lines and the chosen features, theories and window go through search_lines() and
 * read_options() into a plain search or a history verification, whose conditions land in
 * search_fit_zb. Checking, tidying, analysing and exporting all start from that vector, and
 * m_fitcond only displays its lines, so every change to it must be followed by a refresh or clear
 * of the list. Long runs report through a walk_control that wait_hook() watches. The working table
 * must exist before the dialog is shown.
 */
#include "predict/ui/searchcond_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "combination/condition_imports.h"
#include "core/draw/cp_styles.h"
#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "core/messages.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"
#include "formula/tree/tree_routines.h"
#include "formula/walks/worker_runner.h"
#include "predict/ui/extreme_dialogs.h"
#include "predict/ui/indicator_lists.h"
#include "predict/ui/zbps_dialog.h"
#include "widgets/combo_items.h"
#include "widgets/form_builder.h"
#include "widgets/module_services.h"
#include "widgets/questions.h"
#include "widgets/shell_open.h"
#include "widgets/wait_box.h"

module_variable<Tf_searchcond> f_searchcond;

namespace {

// The column the analysed formula is computed into. fill_value_column and the viewer must be given
// the same number, or the viewer would show values of something else.
constexpr int STANDALONE_VIEWER_COLUMN = 23;
constexpr const char* SEARCH_WAIT_TEXT = "正在搜索中，请稍候...";

// The order is significant: box i becomes features[i] in read_options(), and the first two entries
// are the default selection. Moving an entry changes which feature its box switches on.
constexpr std::array<check_box_text, EXTREME_FEATURE_COUNT> feature_box_texts{{
    {"cb_tx_zb", "指标本身"},
    {"cb_tx_sj", "升降"},
    {"cb_tx_jo", "奇偶"},
    {"cb_tx_wdyy", "尾的阴阳"},
    {"cb_tx_zh", "质合"},
    {"cb_tx_wdzh", "尾的质合"},
    {"cb_tx_wddx", "尾的大小"},
    {"cb_tx_wddzx", "尾的大中小"},
    {"cb_tx_wdlwr", "尾的冷温热"},
    {"cb_tx_lgc", "邻孤传"},
    {"cb_tx_fgz", "复隔中"},
    {"cb_tx_spj", "升平降"},
    {"cb_tx_012", "012路"},
    {"cb_tx_c4ys", "除4余数"},
    {"cb_tx_c5ys", "除5余数"},
    {"cb_tx_c6ys", "除6余数"},
    {"cb_tx_ys", "除"},
}};

// Records count from 1 and field 0 holds the period, so combo index i stands for record i + 1. An
// empty table gives an empty list.
std::vector<std::string> all_periods() {
    std::vector<std::string> periods;
    for (int32_t r = 1; r <= work_dm->record_count(); ++r)
        periods.push_back(std::to_string(work_dm->record(r).fields[0]));
    return periods;
}

// toInt() gives 0 for text that is not a number, which includes an empty combo.
int32_t period_of(const QComboBox* box) {
    return box->currentText().toInt();
}

} // namespace

Tf_searchcond::Tf_searchcond()
    : shared_dialog(QStringLiteral("f_searchcond"), QStringLiteral("极限条件搜索")) {
    // The indicators to search.
    m_searchcond = named<QPlainTextEdit>(this, "m_searchcond");
    m_searchcond->setLineWrapMode(QPlainTextEdit::NoWrap);
    show_count_hint(m_searchcond);
    b_syszb = named_button(this, "b_syszb", QStringLiteral("追加系统指标"));
    b_zbps = named_button(this, "b_zbps", QStringLiteral("追加派生指标"));
    b_load = named_button(this, "b_load", QStringLiteral("追加载入"));
    b_save = named_button(this, "b_save", QStringLiteral("保存"));
    b_clear = named_button(this, "b_clear", QStringLiteral("清除"));
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("要搜索的指标"), this));
    left->addWidget(m_searchcond, 1);
    auto* list_buttons = new QGridLayout;
    list_buttons->addWidget(b_syszb, 0, 0);
    list_buttons->addWidget(b_zbps, 0, 1);
    list_buttons->addWidget(b_load, 1, 0);
    list_buttons->addWidget(b_save, 1, 1);
    list_buttons->addWidget(b_clear, 2, 0);
    left->addLayout(list_buttons);

    // Features, theories and the window.
    auto* features = named<QGroupBox>(this, "GroupBox1", QStringLiteral("依据的特性"));
    auto* feature_grid = new QGridLayout(features);
    feature_boxes = check_box_grid(features, feature_grid, feature_box_texts);
    combo_tx_ys = number_box(features, "combo_tx_ys", 2, 100);
    combo_tx_ys->setCurrentText(QString::number(EXTREME_DEFAULT_DIVISOR));
    auto* divisor = new QHBoxLayout;
    divisor->addWidget(combo_tx_ys);
    divisor->addWidget(new QLabel(QStringLiteral("余数"), features));
    // Puts the divisor to the right of the last feature box, counting three boxes a row: with 17
    // features the last index is 16, its box is at row 5, column 1, and the divisor goes to row 5,
    // column 2. The two buttons then take row 17 / 3 + 1 = 6.
    feature_grid->addLayout(divisor, (EXTREME_FEATURE_COUNT - 1) / 3, (EXTREME_FEATURE_COUNT - 1) % 3 + 1);
    Button1 = named_button(features, "Button1", QStringLiteral("全选"));
    Button2 = named_button(features, "Button2", QStringLiteral("默认"));
    feature_grid->addWidget(Button1, EXTREME_FEATURE_COUNT / 3 + 1, 0);
    feature_grid->addWidget(Button2, EXTREME_FEATURE_COUNT / 3 + 1, 1);
    feature_boxes[0]->setChecked(true);
    feature_boxes[1]->setChecked(true);

    auto* theories = named<QGroupBox>(this, "GroupBox2", QStringLiteral("排除依据的理论"));
    cb_ll_yclimit = named<QCheckBox>(theories, "cb_ll_yclimit", QStringLiteral("遗传极限"));
    cb_ll_yclimit->setChecked(true);
    cb_ll_xl = named<QCheckBox>(theories, "cb_ll_xl", QStringLiteral("序列"));
    combo_ll_xl_from = number_box(theories, "combo_ll_xl_from", 1, 100);
    combo_ll_xl_to = number_box(theories, "combo_ll_xl_to", 1, 100);
    combo_ll_xl_from->setCurrentText(QStringLiteral("5"));
    combo_ll_xl_to->setCurrentText(QStringLiteral("15"));
    // toggled is emitted only on a change, so the initial disabled state has to be set by hand to
    // agree with the unticked sequence box.
    combo_ll_xl_from->setEnabled(false);
    combo_ll_xl_to->setEnabled(false);
    auto* theory_grid = new QGridLayout(theories);
    theory_grid->addWidget(cb_ll_yclimit, 0, 0);
    theory_grid->addWidget(cb_ll_xl, 1, 0);
    theory_grid->addWidget(combo_ll_xl_from, 1, 1);
    theory_grid->addWidget(new QLabel(QStringLiteral("<=序列长度<="), theories), 1, 2);
    theory_grid->addWidget(combo_ll_xl_to, 1, 3);

    auto* window = named<QGroupBox>(this, "GroupBox3", QStringLiteral("搜索区域"));
    rb_allqs = named<QRadioButton>(window, "rb_allqs", QStringLiteral("所有期"));
    rb_nearqs = named<QRadioButton>(window, "rb_nearqs", QStringLiteral("近"));
    e_nearqs = named<QSpinBox>(window, "e_nearqs");
    e_nearqs->setRange(1, 99999);
    e_nearqs->setSingleStep(10);
    e_nearqs->setValue(50);
    // The three radio buttons share the group box as parent, which is what makes Qt treat them as
    // mutually exclusive; the nested layout for the middle one does not alter that.
    rb_selfqs = named<QRadioButton>(window, "rb_selfqs", QStringLiteral("自定义区域"));
    rb_allqs->setChecked(true);
    cb_startfrom = named<QComboBox>(window, "cb_startfrom");
    cb_to = named<QComboBox>(window, "cb_to");
    auto* window_grid = new QGridLayout(window);
    window_grid->addWidget(rb_allqs, 0, 0);
    auto* near = new QHBoxLayout;
    near->addWidget(rb_nearqs);
    near->addWidget(e_nearqs);
    near->addWidget(new QLabel(QStringLiteral("期"), window));
    near->addStretch(1);
    window_grid->addLayout(near, 0, 1, 1, 2);
    window_grid->addWidget(rb_selfqs, 1, 0);
    window_grid->addWidget(cb_startfrom, 1, 1);
    window_grid->addWidget(cb_to, 1, 2);

    cb_rc = named<QCheckBox>(this, "cb_rc", QStringLiteral("条件是否都容错"));
    pb1 = named<QProgressBar>(this, "pb1");
    pb1->setTextVisible(false);
    b_search = named_button(this, "b_search", QStringLiteral("开始搜索"));
    auto* middle = new QVBoxLayout;
    middle->addWidget(features);
    middle->addWidget(theories);
    middle->addWidget(window);
    middle->addWidget(cb_rc);
    middle->addStretch(1);
    middle->addWidget(pb1);
    middle->addWidget(b_search);

    // The found conditions.
    m_fitcond = named<QListWidget>(this, "m_fitcond");
    show_count_hint(m_fitcond);
    b_check = named_button(this, "b_check", QStringLiteral("核对"));
    b_fitcond_clear = named_button(this, "b_fitcond_clear", QStringLiteral("清除"));
    b_fitcond_zbpx = named_button(this, "b_fitcond_zbpx", QStringLiteral("指标剖析"));
    b_yhzl = named_button(this, "b_yhzl", QStringLiteral("优化整理"));
    b_hitory = named_button(this, "b_hitory", QStringLiteral("历史验证"));
    b_gencond = named_button(this, "b_gencond", QStringLiteral("形成条件"));
    b_return = named_button(this, "b_return", QStringLiteral("返回"));
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("符合条件的指标"), this));
    right->addWidget(m_fitcond, 1);
    auto* result_buttons = new QGridLayout;
    result_buttons->addWidget(b_check, 0, 0);
    result_buttons->addWidget(b_fitcond_clear, 0, 1);
    result_buttons->addWidget(b_fitcond_zbpx, 0, 2);
    result_buttons->addWidget(b_yhzl, 1, 0);
    result_buttons->addWidget(b_hitory, 1, 1);
    result_buttons->addWidget(b_gencond, 1, 2);
    result_buttons->addWidget(b_return, 2, 2);
    right->addLayout(result_buttons);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addLayout(middle, 3);
    layout->addLayout(right, 4);
    resize(1180, 640);

    connect(b_syszb, &QPushButton::clicked, this, [this] { append_system_indicators(m_searchcond); });
    connect(b_zbps, &QPushButton::clicked, this, &Tf_searchcond::b_zbpsClick);
    connect(b_load, &QPushButton::clicked, this, [this] { load_list_file(this, m_searchcond); });
    connect(b_save, &QPushButton::clicked, this, [this] { save_list_file(this, memo_lines(m_searchcond)); });
    connect(b_clear, &QPushButton::clicked, m_searchcond, &QPlainTextEdit::clear);
    connect(Button1, &QPushButton::clicked, this, [this] {
        for (QCheckBox* box : feature_boxes)
            box->setChecked(true);
    });
    // Restores the same two boxes the constructor ticks; the divisor, the theories and the window
    // are left as they are.
    connect(Button2, &QPushButton::clicked, this, [this] {
        for (size_t i = 0; i < feature_boxes.size(); ++i)
            feature_boxes[i]->setChecked(i < 2);
    });
    connect(cb_ll_xl, &QCheckBox::toggled, combo_ll_xl_from, &QWidget::setEnabled);
    connect(cb_ll_xl, &QCheckBox::toggled, combo_ll_xl_to, &QWidget::setEnabled);
    // clicked reacts to the user only. setChecked() in code does not emit it, so show_window() can
    // select the custom button without starting these handlers.
    connect(rb_allqs, &QRadioButton::clicked, this, &Tf_searchcond::apply_window);
    connect(rb_nearqs, &QRadioButton::clicked, this, &Tf_searchcond::apply_window);
    connect(rb_selfqs, &QRadioButton::clicked, this, &Tf_searchcond::remember_custom_window);
    // With another window chosen, a new count is merely kept in the box and takes effect when the
    // button beside it is clicked.
    connect(e_nearqs, &QSpinBox::valueChanged, this, [this] {
        if (rb_nearqs->isChecked())
            apply_window();
    });
    // activated is emitted for a choice by the user, not for an index set in code. Refilling the
    // combos or applying a window therefore does not switch the dialog to the custom window.
    for (QComboBox* box : {cb_startfrom, cb_to})
        connect(box, &QComboBox::activated, this, [this] {
            rb_selfqs->setChecked(true);
            remember_custom_window();
        });
    connect(b_search, &QPushButton::clicked, this, &Tf_searchcond::b_searchClick);
    connect(b_check, &QPushButton::clicked, this, &Tf_searchcond::b_checkClick);
    connect(b_fitcond_clear, &QPushButton::clicked, this, &Tf_searchcond::b_fitcond_clearClick);
    connect(b_fitcond_zbpx, &QPushButton::clicked, this, &Tf_searchcond::b_fitcond_zbpxClick);
    connect(b_yhzl, &QPushButton::clicked, this, &Tf_searchcond::b_yhzlClick);
    connect(b_hitory, &QPushButton::clicked, this, &Tf_searchcond::b_hitoryClick);
    connect(b_gencond, &QPushButton::clicked, this, &Tf_searchcond::b_gencondClick);
    connect(b_return, &QPushButton::clicked, this, &QDialog::reject);
}

void Tf_searchcond::showEvent(QShowEvent* event) {
    // The periods are read again at each showing, since the dialog object is kept while the
    // working table may have changed. For an empty table, last is -1, meaning no selection.
    const std::vector<std::string> periods = all_periods();
    const int last = static_cast<int>(periods.size()) - 1;
    fill_combo_quietly(cb_startfrom, periods, 0);
    fill_combo_quietly(cb_to, periods, last);
    if (rb_selfqs->isChecked()) {
        // The remembered window, where its periods are still listed.
        const int start = cb_startfrom->findText(custom_start);
        const int end = cb_to->findText(custom_end);
        if (start >= 0)
            cb_startfrom->setCurrentIndex(start);
        if (end >= 0)
            cb_to->setCurrentIndex(end);
    } else {
        // The window is worked out anew, so a choice of the latest issues moves along with the end
        // of the table.
        apply_window();
    }
    shared_dialog::showEvent(event);
}

// Serves both fixed choices; the end is the last period in either case. With 200 periods and a
// count of 50, the start index is 150 and indexes 150 to 199 make exactly 50 issues. With only 30
// periods, 30 - 50 is raised to 0 and all of them are taken.
void Tf_searchcond::apply_window() {
    const int count = cb_to->count();
    if (count == 0)
        return;
    const QSignalBlocker quiet_start(cb_startfrom);
    const QSignalBlocker quiet_end(cb_to);
    cb_to->setCurrentIndex(count - 1);
    cb_startfrom->setCurrentIndex(rb_nearqs->isChecked() ? std::max(0, count - e_nearqs->value()) : 0);
}

// Kept as text rather than indexes, so that showEvent can find the same issues after the combos
// were refilled.
void Tf_searchcond::remember_custom_window() {
    custom_start = cb_startfrom->currentText();
    custom_end = cb_to->currentText();
}

// Moves both ends or neither: if one period is not in the combos, the display stays as it was. The
// window is remembered explicitly because selecting the button in code emits no clicked signal.
void Tf_searchcond::show_window(int32_t start_period, int32_t end_period) {
    const int start = cb_startfrom->findText(QString::number(start_period));
    const int end = cb_to->findText(QString::number(end_period));
    if (start < 0 || end < 0)
        return;
    cb_startfrom->setCurrentIndex(start);
    cb_to->setCurrentIndex(end);
    rb_selfqs->setChecked(true);
    remember_custom_window();
}

// Returns the lines that extreme_search_lines() makes of the memo. When their number differs from
// the memo's, the memo is rewritten to show what will be searched. An empty result has already
// been reported to the user here, so callers simply return.
std::vector<std::string> Tf_searchcond::search_lines() {
    const std::vector<std::string> memo = memo_lines(m_searchcond);
    const std::vector<std::string> lines = extreme_search_lines(memo);
    if (lines.size() != memo.size())
        set_memo_lines(m_searchcond, lines);
    if (lines.empty())
        show_message("请先点击<追加系统指标>按钮导入要搜索的指标，再点击开始搜索。");
    return lines;
}

// Takes a snapshot of the controls, so the search works on plain values and not on widgets. The
// sequence lengths are read even while their boxes are disabled; the sequence flag tells whether
// they were asked for. The window is passed as periods, not combo indexes.
extreme_search_options Tf_searchcond::read_options() const {
    extreme_search_options o;
    for (size_t i = 0; i < feature_boxes.size(); ++i)
        o.features[i] = feature_boxes[i]->isChecked();
    o.divisor = combo_tx_ys->currentText().toInt();
    o.repeat_limit = cb_ll_yclimit->isChecked();
    o.sequence = cb_ll_xl->isChecked();
    o.shortest = combo_ll_xl_from->currentText().toInt();
    o.longest = combo_ll_xl_to->currentText().toInt();
    o.start_period = period_of(cb_startfrom);
    o.end_period = period_of(cb_to);
    o.threads = default_worker_threads();
    return o;
}

// Rebuilds the list with one row per condition in the vector's order. b_fitcond_zbpxClick()
// depends on this, as it uses the row number as an index into search_fit_zb.
void Tf_searchcond::show_found() {
    std::vector<std::string> lines;
    lines.reserve(search_fit_zb.size());
    for (const extreme_condition& c : search_fit_zb)
        lines.push_back(c.line);
    set_list_lines(m_fitcond, lines);
}

// Prepares the progress bar and returns the hook that the search calls with its control. The hook
// stays in the event loop until finished is set, turning the done count into bar position and
// text, and a cancel by the user only sets a flag for the search to notice. The text function is
// captured by copy because the hook is used after this call has returned.
walk_wait_hook Tf_searchcond::wait_hook(const std::function<QString(int64_t done)>& text, int32_t lines) {
    // A range of 0 to 0 would make QProgressBar show a busy indicator instead of progress, hence
    // the minimum of 1.
    pb1->setRange(0, std::max(1, lines));
    pb1->setValue(0);
    return [this, text](walk_control& c) {
        wait_in_event_loop([&c] { return c.finished.load(); },
                           [this, &c, &text] {
                               const int64_t done = c.done.load();
                               pb1->setValue(static_cast<int>(done));
                               return text(done);
                           },
                           [&c] { c.cancel = true; });
        show_wait_box(QString());
    };
}

void Tf_searchcond::b_zbpsClick() {
    Tf_zbps& d = zbps_dialog();
    if (d.exec() == QDialog::Accepted)
        append_memo_lines(m_searchcond, d.result_lines());
}

// An empty memo returns before anything is touched. After that the old conditions are dropped
// first, so a cancelled or failed search ends with an empty list rather than results that belong
// to other options.
void Tf_searchcond::b_searchClick() {
    const std::vector<std::string> lines = search_lines();
    if (lines.empty())
        return;
    setWindowTitle(QStringLiteral("特殊条件搜索"));
    search_fit_zb.clear();
    m_fitcond->clear();
    const extreme_search_options options = read_options();
    walk_control control;
    const int32_t count = static_cast<int32_t>(lines.size());
    extreme_search_result result;
    try {
        result = search_extreme_conditions(lines, options, &control,
                                           wait_hook(
                                               [count](int64_t done) {
                                                   return QString::fromUtf8(SEARCH_WAIT_TEXT) +
                                                          QStringLiteral(" %1/%2").arg(done).arg(count);
                                               },
                                               count));
    } catch (const std::exception& e) {
        show_message(e.what());
        return;
    }
    // The hook's last poll may have come before the final count, so the bar is brought up to date
    // once more.
    pb1->setValue(static_cast<int>(control.done.load()));
    if (result.cancelled)
        return;
    search_fit_zb = std::move(result.conditions);
    // Conditions are shown before any message, because a result with a failed line may still carry
    // some. A failed line takes precedence over the capacity notice, so at most one message
    // appears.
    show_found();
    if (result.failed_line >= 0)
        show_message(result.message);
    else if (result.capped)
        show_message("符合条件的指标超过" + std::to_string(EXTREME_CONDITION_CAPACITY) + "个，只列出了前" +
                     std::to_string(EXTREME_CONDITION_CAPACITY) + "个。");
}

void Tf_searchcond::b_checkClick() {
    const std::optional<QString> period = services().choose_period();
    if (!period)
        return;
    check_tally tally;
    try {
        tally = check_extreme_conditions(search_fit_zb, period->toInt());
    } catch (const std::exception& e) {
        // The conditions before the failing one keep their new marks.
        show_found();
        show_message(e.what());
        return;
    }
    // The check works on search_fit_zb itself, so the list has to be rebuilt before the summary is
    // shown.
    show_found();
    show_message(check_summary(tally));
}

void Tf_searchcond::b_fitcond_clearClick() {
    m_fitcond->clear();
    search_fit_zb.clear();
}

void Tf_searchcond::b_fitcond_zbpxClick() {
    const int row = m_fitcond->currentRow();
    // A list can keep a current row that is no longer selected, so both are tested. The bounds
    // come first: they keep item(row) from being asked for a row without a condition, including -1
    // when there is no current row.
    if (row < 0 || row >= static_cast<int>(search_fit_zb.size()) || !m_fitcond->item(row)->isSelected()) {
        show_message("请先在右边的列表框中选中要剖析的指标项目,再点击指标剖析");
        return;
    }
    const extreme_condition& c = search_fit_zb[static_cast<size_t>(row)];
    tbtree_handle root = compile_or_empty(c.formula);
    if (!root) {
        show_message("公式有误");
        return;
    }
    // The column is filled before the viewer is pointed at it, and the value range found on the
    // way is handed to the viewer.
    const value_range range = fill_value_column(STANDALONE_VIEWER_COLUMN, *root);
    cur_zb_gs = c.formula;
    services().set_standalone_viewer_column(STANDALONE_VIEWER_COLUMN);
    services().show_standalone_viewer(range, qs(c.name), qs(c.name));
}

void Tf_searchcond::b_yhzlClick() {
    // Only an empty optional means cancelled; a tolerance of 0 is a valid answer and goes on to
    // the tidying.
    const std::optional<int> tolerance = yhzl_dialog().ask_tolerance();
    if (!tolerance)
        return;
    tidy_extreme_conditions(search_fit_zb, *tolerance);
    show_found();
}

void Tf_searchcond::b_hitoryClick() {
    Tf_history_param& param = history_param_dialog();
    if (param.exec() != QDialog::Accepted)
        return;
    const int32_t from = param.start_period();
    const int32_t to = param.end_period();
    // Refuses an end period that sits in the table's last record: with 200 records, record 200 is
    // turned down and record 199 is accepted.
    const std::optional<int32_t> last = record_of_period(*work_dm, to);
    if (last && *last == work_dm->record_count()) {
        show_message("最后一期不能验证");
        return;
    }
    // Stays empty when tidying is not ticked, which tells the run to do without it. If it is
    // ticked, cancelling the tolerance question abandons the whole verification.
    std::optional<int32_t> tolerance;
    if (param.cb_yhzl->isChecked()) {
        tolerance = yhzl_dialog().ask_tolerance();
        if (!tolerance)
            return;
    }
    const std::vector<std::string> lines = search_lines();
    if (lines.empty())
        return;
    // Not const, unlike in b_searchClick(): show_window() reads the window from this object after
    // the run, so the periods it holds then are the ones displayed.
    extreme_search_options options = read_options();
    walk_control control;
    // Shared by reference between two callbacks: the step callback stores the new caption, and the
    // wait text returns whatever is current. It must be declared outside the try block's call so
    // that it lives as long as the run uses it.
    QString caption;
    const int32_t count = static_cast<int32_t>(lines.size());
    history_run run;
    try {
        run = run_history_verification(
            lines, options, from, to, tolerance,
            [this, &caption](int32_t step, int32_t steps) {
                caption = qs(history_caption(step, steps));
                setWindowTitle(caption);
            },
            &control, wait_hook([&caption](int64_t) { return caption; }, count));
    } catch (const std::exception& e) {
        show_message(e.what());
        return;
    }
    // Nothing has been replaced up to here, so after a cancel or an exception the earlier
    // conditions are still listed, in contrast to a plain search.
    if (run.cancelled)
        return;
    search_fit_zb = std::move(run.conditions);
    show_found();
    show_window(options.start_period, options.end_period);
    // A run that ends with a message still shows its conditions and window, but no report is
    // written or opened for it.
    if (!run.message.empty()) {
        show_message(run.message);
        return;
    }
    try {
        write_history_report(run.report);
    } catch (const std::exception& e) {
        show_message(e.what());
        return;
    }
    const QString path = qs(history_report_path());
    // The report already exists at this point, so failing to open it is only a notice that gives
    // the path.
    if (!open_document(path))
        show_message("历史验证结果已写入文件" + history_report_path() + "，但没有能打开它的程序。");
}

void Tf_searchcond::b_gencondClick() {
    const tcpstyle& kind = cp_styles[cur_cp_index];
    selfzb_target target = selfzb_target::main;
    std::string area = kind.main_caption;
    // Without a second area there is nothing to choose and the target stays main. Otherwise yes
    // keeps main, and no selects blue for a sub_count of 1 and fq for 2 or more; the caption
    // changes along with it so that the final message names the right area.
    if (sub_count > 0) {
        const question_answer answer =
            ask_yes_no_cancel(this, QStringLiteral("选择"),
                              qs("选择\"是\"则导至" + kind.main_caption + "过滤，选择\"否\"则导至" +
                                 kind.sub_caption + "过滤"));
        if (answer == question_answer::cancel)
            return;
        if (answer == question_answer::no) {
            target = sub_count == 1 ? selfzb_target::blue : selfzb_target::fq;
            area = kind.sub_caption;
        }
    }
    const export_outcome outcome = export_extreme_conditions(search_fit_zb, target, cb_rc->isChecked());
    // When nothing was appended, the export's own message explains the outcome instead of the
    // success text.
    show_message(outcome.appended ? export_done_message(area) : outcome.message);
}

// The dialog is made on first use and then kept, so the memo, the options, the found conditions
// and the custom window survive between showings. The pointer is tested at every call and the
// dialog is made again if it is empty.
Tf_searchcond& searchcond_dialog() {
    if (!f_searchcond)
        f_searchcond = new Tf_searchcond;
    return *f_searchcond;
}

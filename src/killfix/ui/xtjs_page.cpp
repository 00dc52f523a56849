/*
 * Builds the 常用指标荐杀 page and decides what its formulas are tested against: an indicator, a
 * two-digit form or a digit pattern. The controls themselves hold that choice, and `choice()`
 * reads them afresh for the back-test, the value names and the scheme file. A change runs through
 * `choice_changed`, which loads the matching scheme file, shows its first formula and starts the
 * back-test. The radio buttons and the two-digit list sit in a hidden box and are found by object
 * name, so those names must not change without the lookups.
 */
#include "killfix/ui/xtjs_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "core/globals.h"
#include "killfix/code_backtests.h"
#include "killfix/scheme_files.h"
#include "killfix/ui/formula_openers.h"
#include "killfix/ui/tdsh_grid_view.h"
#include "killfix/ui/zbcollect_dialog.h"
#include "killfix/xtjs_zb_edit.h"
#include "widgets/combo_items.h"

namespace {

// The pattern radio buttons in pattern order (单选 0..11, 组选 12..23).
constexpr std::array<const char*, XTJS_PATTERN_COUNT> pattern_buttons = {
    "rb_dxjo",  "rb_dxzh",  "rb_dxdx",   "rb_dxyy",  "rb_dxsj",  "rb_dxdzx", "rb_dx012l", "rb_dxfgz",
    "rb_dxlgc", "rb_dxspj", "rb_dxsxp",  "rb_dxlwr", "rb_zxjo",  "rb_zxzh",  "rb_zxdx",   "rb_zxyy",
    "rb_zxsj",  "rb_zxdzx", "rb_zx012l", "rb_zxfgz", "rb_zxlgc", "rb_zxspj", "rb_zxsxp",  "rb_zxlwr"};

} // namespace

// The order of the steps matters: the indicator chooser has to exist before the layout is
// rearranged, and the result buttons before `b_more` can be moved.
xtjs_page::xtjs_page(QWidget* parent) : tdsh_page(tab, parent) {
    combo_xtjs_zb = add_chooser(QStringLiteral("combo_xtjs_zb"), QStringLiteral("指标"), false);
    combo_xtjs_zb->setMinimumContentsLength(12);
    b_xtjs_zbchoose = add_button("b_xtjs_zbchoose", "编辑");
    connect(b_xtjs_zbchoose, &QPushButton::clicked, this, &xtjs_page::edit_indicator_list);
    // The button takes the last used column of row 2 and the formula field shrinks to make room.
    // With `next_column` at 8, the field spans columns 1 to 6 and the button sits in column 7.
    grid->addWidget(b_xtjs_zbchoose, 2, next_column - 1);
    // Taking a widget out of a layout does not delete it. It has to be removed first, or the
    // layout would hold two entries for the same field.
    grid->removeWidget(e_edit);
    grid->addWidget(e_edit, 2, 1, 1, next_column - 2);
    m_hm->setPlainText(QStringLiteral("形态在这里是指前三个号码尾数的组合\n形态。\n"
                                      "单击上面表格中的某一行，在这里便可\n"
                                      "显示相应期的杀号列表。单击预测期一\n"
                                      "行，便可显示对未来的杀号情况。"));

    pm1 = new QMenu(this);
    pm1->setObjectName(QStringLiteral("pm1"));
    auto item = [this](const char* name, const char* caption) { return add_menu_item(pm1, name, caption); };
    n_gsss = item("n_gsss", "单个公式搜索");
    n_yhfa = item("n_yhfa", "优化当前方案");
    pm1->addSeparator();
    N14 = item("N14", "当前行频率统计");
    N16 = item("N16", "公式按准确率排序");
    N17 = item("N17", "公式按频率排序");
    connect_formula_items(this);
    connect_menu_item(N16, this, [this] { sort_by_accuracy(); });
    connect_menu_item(N17, this, [this] { sort_by_frequency(); });
    pm1->addSeparator();
    n_dcsj = item("n_dcsj", "导出杀号数据");
    n_collectgs = item("n_collectgs", "收集当前公式");
    n_savegsz = item("n_savegsz", "保存公式组");
    n_drgs = item("n_drgs", "导入公式文件");
    pm1->addSeparator();
    n_randfa1 = item("n_randfa1", "随机所有方案");
    // The separator is kept as an action with a name so that it can be shown or hidden together
    // with the two items after it.
    N10 = pm1->addSeparator();
    N10->setObjectName(QStringLiteral("N10"));
    n_yctogl = item("n_yctogl", "预测转至过滤");
    n_glcond = item("n_glcond", "过滤条件");
    // The conversions are offered nowhere.
    for (QAction* hidden : {N10, n_yctogl, n_glcond})
        hidden->setVisible(false);
    grid_menu = pm1;
    // Creates `b_more`, which the lines below take out of the extra row; they would have no button
    // to move if they came first.
    add_result_buttons({.more = "b_xtjs_more", .more_by_run = true});
    // Beside 开始分析, where the other tabs have their searches.
    extra_row->removeWidget(b_more);
    grid->addWidget(b_more, 3, 3);
    add_hidden_modes();
    // `activated` fires only when the user picks an entry, so filling the list from code starts no
    // back-test.
    connect(combo_xtjs_zb, &QComboBox::activated, this, &xtjs_page::choice_changed);
}

void xtjs_page::add_hidden_modes() {
    auto* box = new QGroupBox(gb);
    box->setObjectName(QStringLiteral("GroupBox12"));
    // Hidden, but its controls still work as state: `choice()` reads which button is checked
    // whether or not the box is visible.
    box->hide();
    auto* layout = new QGridLayout(box);
    auto radio = [&](const char* name, const QString& caption, int at) {
        auto* r = new QRadioButton(caption, box);
        r->setObjectName(QString::fromLatin1(name));
        // Six buttons to a row. Positions 0 and 1 are the two mode buttons, and pattern k takes 6
        // + k: pattern 0 lands in row 1, column 0, and pattern 23 at position 29 in row 4, column
        // 5.
        layout->addWidget(r, at / 6, at % 6);
        connect(r, &QRadioButton::clicked, this, &xtjs_page::choice_changed);
        return r;
    };
    // `setChecked` emits no `clicked`, so choosing the initial mode does not trigger
    // `choice_changed` while the page is still being built.
    radio("rb_xtjs_zb", QStringLiteral("常用指标及定位杀"), 0)->setChecked(true);
    radio("rb_xtjs_2m", QStringLiteral("二码"), 1);
    auto* combo_2m = new QComboBox(box);
    combo_2m->setObjectName(QStringLiteral("combo_xtjs_2m"));
    combo_2m->addItems({QStringLiteral("组选二码"), QStringLiteral("百十二码"), QStringLiteral("十个二码"),
                        QStringLiteral("百个二码")});
    combo_2m->setCurrentIndex(0);
    // Matches the initial mode; from then on `choice_changed` enables the list exactly when 二码 is
    // checked.
    combo_2m->setEnabled(false);
    layout->addWidget(combo_2m, 0, 2);
    for (int32_t k = 0; k < XTJS_PATTERN_COUNT; ++k)
        radio(pattern_buttons[static_cast<size_t>(k)], QString(), 6 + k);
    grid->addWidget(box, 7, 0, 1, 9);
    connect(combo_2m, &QComboBox::activated, this, &xtjs_page::choice_changed);
}

// Two-digit mode is tested first and returns at once. A checked pattern button comes next, and
// with neither the mode keeps the default of `xtjs_choice`. The indicator text is filled in for
// each mode.
xtjs_choice xtjs_page::choice() const {
    xtjs_choice c;
    c.item = combo_xtjs_zb->currentText().toStdString();
    const auto* rb_2m = gb->findChild<QRadioButton*>(QStringLiteral("rb_xtjs_2m"));
    if (rb_2m && rb_2m->isChecked()) {
        c.mode = xtjs_mode::two_digit;
        // A list without a selection reports -1, which is raised to 0, the first entry.
        c.two_digit = std::max(gb->findChild<QComboBox*>(QStringLiteral("combo_xtjs_2m"))->currentIndex(), 0);
        return c;
    }
    for (int32_t k = 0; k < XTJS_PATTERN_COUNT; ++k) {
        const auto* r =
            gb->findChild<QRadioButton*>(QString::fromLatin1(pattern_buttons[static_cast<size_t>(k)]));
        // The loop runs on after a hit, which does no harm: radio buttons with the same parent
        // exclude one another, so at most one pattern is checked.
        if (r && r->isChecked()) {
            c.mode = xtjs_mode::pattern;
            c.pattern = k;
        }
    }
    return c;
}

tdsh_grid xtjs_page::analyse(const tdsh_run& run) const {
    return analyse_xtjs(run, choice());
}

void xtjs_page::after_run() {
    const int rows = sg->model()->rowCount();
    // Selects the last row in column 2, for example row 11 of 12. That column exists only with
    // three or more columns, and an empty grid is left without a selection.
    if (rows > 0 && sg->model()->columnCount() > 2)
        sg->setCurrentIndex(sg->model()->index(rows - 1, 2));
}

std::vector<std::string> xtjs_page::value_names() const {
    return get_xtjs_value_names(choice());
}

// The new choice can mean another scheme file, so the table is loaded before the editor shows a
// formula and before the engine runs. Running it earlier would test the previous choice's formulas
// against the new target.
void xtjs_page::choice_changed() {
    auto* rb_zb = gb->findChild<QRadioButton*>(QStringLiteral("rb_xtjs_zb"));
    auto* rb_2m = gb->findChild<QRadioButton*>(QStringLiteral("rb_xtjs_2m"));
    combo_xtjs_zb->setEnabled(rb_zb->isChecked());
    gb->findChild<QComboBox*>(QStringLiteral("combo_xtjs_2m"))->setEnabled(rb_2m->isChecked());
    load_xtjs_fa_file(get_xtjs_target(choice(), cur_cp_index));
    show_first_formula();
    run_engine();
}

void xtjs_page::edit_indicator_list() {
    // The dialog works on a copy of the entries, so cancelling it leaves the chooser and the saved
    // list as they were.
    std::vector<std::string> items;
    for (int i = 0; i < combo_xtjs_zb->count(); ++i)
        items.push_back(combo_xtjs_zb->itemText(i).toStdString());
    if (!f_zbcollect)
        f_zbcollect = new Tf_zbcollect;
    f_zbcollect->set_lines(items);
    if (f_zbcollect->exec() != QDialog::Accepted)
        return;
    const std::vector<std::string> lines = f_zbcollect->lines();
    // Read before the list is refilled, because refilling loses the selection. `choice_after_edit`
    // uses it to decide what is selected afterwards.
    const std::string chosen = combo_xtjs_zb->currentText().toStdString();
    save_xtjs_zb_list(lines);
    fill_combo_quietly(combo_xtjs_zb, lines, choice_after_edit(lines, chosen));
    // Called explicitly, as a refill from code does not emit `activated` and the selected
    // indicator may now be another one.
    choice_changed();
}

// `n` counts from 1 and the slots from 0, so formula 1 goes to slot 0; `s` is used as it comes.
// The text is in the table even when the result is false, which means only that there was no
// target and so no file was written.
bool xtjs_page::store_formula(int32_t s, int32_t n, const std::string& text) {
    info.table->slot(s, n - 1) = text;
    const std::optional<xtjs_target> target = get_xtjs_target(choice(), cur_cp_index);
    if (!target)
        return false;
    // The file is written from the whole table up to the capacity, so changes to other formulas
    // held in the table are saved along with this one.
    write_scheme_file(target->path, *info.table, info.capacity);
    return true;
}

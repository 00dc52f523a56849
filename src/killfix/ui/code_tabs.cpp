/*
 * Equips the ddtj and xtjs tabs of a workbench page with their own controls and supplies their
 * back-test, their scheme file and the steps after a run. Controls are created under p.gb with
 * object names, and later calls find them again by those names, so a name must match in both
 * places. A changed style or choice follows one path: its scheme file is loaded into the shared
 * formula texts, the first formula is shown and run_engine runs. The shared texts therefore belong
 * to one style or choice at a time, and the load has to come first.
 */
#include "killfix/ui/code_tabs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "core/convert.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text_list.h"
#include "killfix/code_backtests.h"
#include "killfix/ddtj_bets.h"
#include "killfix/formula_set_file.h"
#include "killfix/scheme_files.h"
#include "killfix/ui/tdsh_grid_view.h"
#include "killfix/ui/tdsh_page.h"
#include "killfix/ui/tdsh_sorts.h"
#include "killfix/ui/zbcollect_dialog.h"
#include "killfix/xtjs_zb_edit.h"
#include "widgets/combo_items.h"
#include "widgets/file_dialogs.h"
#include "widgets/module_services.h"
#include "widgets/questions.h"

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// The pattern radio buttons of 常用指标荐杀 in pattern order (单选 0..11, 组选 12..23).
constexpr std::array<const char*, XTJS_PATTERN_COUNT> pattern_buttons = {
    "rb_dxjo",  "rb_dxzh",  "rb_dxdx",   "rb_dxyy",  "rb_dxsj",  "rb_dxdzx", "rb_dx012l", "rb_dxfgz",
    "rb_dxlgc", "rb_dxspj", "rb_dxsxp",  "rb_dxlwr", "rb_zxjo",  "rb_zxzh",  "rb_zxdx",   "rb_zxyy",
    "rb_zxsj",  "rb_zxdzx", "rb_zx012l", "rb_zxfgz", "rb_zxlgc", "rb_zxspj", "rb_zxsxp",  "rb_zxlwr"};

QPushButton* button_of(const tdsh_page& p, const char* name) {
    return p.gb->findChild<QPushButton*>(QString::fromLatin1(name));
}

// QComboBox reports -1 when nothing is selected; the clamp turns that into style 0, so the result
// can be used as a style number straight away.
int32_t ddtj_style_of(const tdsh_page& p) {
    return std::max(p.cb_style->currentIndex(), 0);
}

void show_first_formula(tdsh_page& p) {
    {
        // Both setters can emit change signals. They are blocked so that no handler runs halfway
        // through, and show_formula runs once after the blocker has gone out of scope.
        const QSignalBlocker quiet(p.cb_number);
        p.cb_number->setCurrentIndex(0);
        p.cb_number->setEditText(QStringLiteral("1"));
    }
    p.show_formula();
}

// cb_ddtj_styleChange: the new style's schemes, its counts, then the back-test.
void ddtj_style_changed(tdsh_page& p) {
    const int32_t style = ddtj_style_of(p);
    load_ddtj_fa_file(style, cur_cp_index);
    // The number of formulas on offer depends on the lines the new style keeps, so the counts are
    // refilled before a formula is shown and before the run.
    p.fill_counts(ddtj_style(style).lines, tab_info(tdsh_tab::ddtj).default_count);
    show_first_formula(p);
    p.run_engine();
}

// rb_dxjoClick: the lists follow their radio buttons, then the choice's schemes and back-test.
void xtjs_choice_changed(tdsh_page& p) {
    // The three widgets are used without a null check, so add_xtjs_controls must have built them;
    // the handlers it connects are what lead here.
    auto* rb_zb = p.gb->findChild<QRadioButton*>(QStringLiteral("rb_xtjs_zb"));
    auto* rb_2m = p.gb->findChild<QRadioButton*>(QStringLiteral("rb_xtjs_2m"));
    auto* combo_2m = p.gb->findChild<QComboBox*>(QStringLiteral("combo_xtjs_2m"));
    p.combo_zb->setEnabled(rb_zb->isChecked());
    combo_2m->setEnabled(rb_2m->isChecked());
    // A choice may have no target. The optional is passed on as it is, so the loader receives that
    // case too.
    load_xtjs_fa_file(get_xtjs_target(xtjs_choice_of(p), cur_cp_index));
    show_first_formula(p);
    p.run_engine();
}

// Button18Click (保存公式组): the whole style's capacity or the formulas in use.
void save_formula_group(tdsh_page& p) {
    const bool whole = ask_yes_no(
        &p, QStringLiteral("选择"),
        QStringLiteral("如果想保存当前整个方案，请选“是”;如果只保存当前所用公式组，请选“否”？"), true);
    // Yes takes the number of entries in the count list, No the number currently entered in it:
    // with 80 entries and 5 entered, 80 or 5 formulas are written.
    const int32_t count = whole ? p.cb_gsgs->count() : str_to_int(p.cb_gsgs->currentText().toStdString());
    const QString path = save_file_dialog(&p, QStringLiteral("保存公式集"),
                                          QStringLiteral("公式集文件(*.txt)|*.txt"), qs(app_dir + "save"));
    // An empty path means the dialog was cancelled, and nothing is written.
    if (path.isEmpty())
        return;
    write_formula_set(path.toStdString(), scheme_texts(ddtj_fa_texts, p.cb_fa->currentIndex(), count));
}

// Button16Click (导入公式文件): as many formulas as the style keeps, then 确认修改.
void import_formula_file(tdsh_page& p) {
    const QString path = open_file_dialog(&p, QStringLiteral(" 打开公式集文件"),
                                          QStringLiteral("公式集文件(*.txt)|*.txt"), qs(app_dir + "save"));
    if (path.isEmpty())
        return;
    // The style's line capacity is passed as the limit, which keeps the slot numbers used below
    // within what the style can hold.
    const std::vector<std::string> lines =
        read_formula_set(path.toStdString(), ddtj_style(ddtj_style_of(p)).lines);
    if (lines.empty())
        return;
    const int32_t s = p.cb_fa->currentIndex();
    // Line i goes to slot i of the current scheme, so three lines replace slots 0 to 2 and the
    // formulas after them keep their text.
    for (size_t i = 0; i < lines.size(); ++i)
        ddtj_fa_texts.slot(s, static_cast<int32_t>(i)) = lines[i];
    {
        // The count is set with signals blocked because its handler is called by hand below, once
        // the new texts are in place.
        const QSignalBlocker quiet(p.cb_gsgs);
        p.cb_gsgs->setEditText(QString::number(lines.size()));
    }
    // The order matters: the new count and the displayed formula are brought up to date first, and
    // the save comes last so that it works on the imported state.
    p.gsgs_changed();
    p.number_changed();
    p.save_clicked();
}

// b_ddtj_zztzClick (转至投注): the memo's codes become the combination workbench's bets.
void hand_over_codes(tdsh_page& p) {
    const QString memo = p.m_hm->toPlainText();
    if (memo.isEmpty())
        return;
    std::vector<std::string> lines;
    for (const QString& line : memo.split(QLatin1Char('\n')))
        lines.push_back(line.toStdString());
    // Until a row is clicked the memo holds the instruction set by add_ddtj_controls. Such text
    // must not be parsed as codes, so the user is told what to click first.
    if (ddtj_memo_is_hint(lines)) {
        show_message(
            "请先在大底图表的某一期点击一下，在右下角列表里就会显示相应号码数据，再点击“转至投注”按钮就会"
            "将这些号码转到超强组号中的投注号码列表里。");
        return;
    }
    // The joined text serves only to detect a memo made of nothing but blank lines, which ends
    // here without a message.
    std::string joined;
    for (const std::string& line : lines)
        joined += trim_text(line);
    if (joined.empty())
        return;
    // Read whole first: an item that is no number leaves the result table untouched.
    const std::vector<int32_t> codes = ddtj_memo_codes(lines);
    put_codes_in_zh_result(codes, main_count);
    services().show_handed_over_bets(main_count);
    show_message("已将上面结果栏中号码转至超强组号中的投注结果列表，用户可以在此基础上，通过设置过滤条件，利"
                 "用继续过滤进一"
                 "步缩小投注注数。");
}

// b_xtjs_zbchooseClick (编辑): the list editor over the choice list; on 确定 the list and its file
// take the edit, the choice stays where it can, and the tab reloads and runs.
void edit_indicator_list(tdsh_page& p) {
    std::vector<std::string> items;
    for (int i = 0; i < p.combo_zb->count(); ++i)
        items.push_back(p.combo_zb->itemText(i).toStdString());
    // The editor is created at first use and kept; set_lines gives it the current list on each
    // opening, so edits cancelled earlier do not reappear.
    if (!f_zbcollect)
        f_zbcollect = new Tf_zbcollect;
    f_zbcollect->set_lines(items);
    if (f_zbcollect->exec() != QDialog::Accepted)
        return;
    const std::vector<std::string> lines = f_zbcollect->lines();
    // The selected text is read before the list is refilled, since refilling replaces the items it
    // comes from.
    const std::string chosen = p.combo_zb->currentText().toStdString();
    save_xtjs_zb_list(lines);
    fill_combo_quietly(p.combo_zb, lines, choice_after_edit(lines, chosen));
    // QComboBox::activated fires only when the user picks an item, so refilling the list does not
    // start the reload and it has to be called here.
    xtjs_choice_changed(p);
}

void add_ddtj_controls(tdsh_page& p, QGridLayout* grid) {
    p.m_hm->setPlainText(
        QStringLiteral("单击上面表格中的某一行，在这里便可显示相\n应期的大底数据；单击预测期一行，便可显示\n"
                       "对未来的大底推荐。"));
    // The page is also the context object, so Qt drops the connection when the page is destroyed
    // and the captured reference is not used after that. This holds for the other connections to p
    // as well.
    QObject::connect(p.cb_style, &QComboBox::activated, &p, [&p] { ddtj_style_changed(p); });
    auto add = [&](const char* name, const char* caption, int col) {
        auto* b = new QPushButton(QString::fromUtf8(caption), p.gb);
        b->setObjectName(QString::fromLatin1(name));
        grid->addWidget(b, 5, col);
        return b;
    };
    QObject::connect(add("Button16", "导入公式文件", 2), &QPushButton::clicked, &p,
                     [&p] { import_formula_file(p); });
    QObject::connect(add("Button18", "保存公式组", 3), &QPushButton::clicked, &p,
                     [&p] { save_formula_group(p); });
    // Unlike the two buttons above, this one is looked up, not created, so it has to exist in p.gb
    // before this function runs.
    QObject::connect(button_of(p, "b_ddtj_zztz"), &QPushButton::clicked, &p, [&p] { hand_over_codes(p); });
}

void add_xtjs_controls(tdsh_page& p, QGridLayout* grid) {
    p.m_hm->setPlainText(QStringLiteral(
        "形态在这里是指前三个号码尾数的组合\n形态。\n单击上面表格中的某一行，在这里便可\n显示相应"
        "期的杀号列表。单击预测期一\n行，便可显示对未来的杀号情况。"));
    auto* edit = new QPushButton(QStringLiteral("编辑"), p.gb);
    edit->setObjectName(QStringLiteral("b_xtjs_zbchoose"));
    grid->addWidget(edit, 5, 0);
    QObject::connect(edit, &QPushButton::clicked, &p, [&p] { edit_indicator_list(p); });

    // The pattern and two-digit modes are built but never shown; only the indicator list is offered.
    auto* box = new QGroupBox(p.gb);
    box->setObjectName(QStringLiteral("GroupBox12"));
    box->hide();
    auto* layout = new QGridLayout(box);
    // Places a radio button by running number, six to a row. They share the parent box, so Qt lets
    // just one of them be checked at a time, across modes and patterns.
    auto radio = [&](const char* name, const QString& caption, int at) {
        auto* r = new QRadioButton(caption, box);
        r->setObjectName(QString::fromLatin1(name));
        layout->addWidget(r, at / 6, at % 6);
        QObject::connect(r, &QRadioButton::clicked, &p, [&p] { xtjs_choice_changed(p); });
        return r;
    };
    // setChecked does not emit clicked, so preselecting the indicator mode starts no load or
    // back-test while the page is being built.
    radio("rb_xtjs_zb", QStringLiteral("常用指标及定位杀"), 0)->setChecked(true);
    radio("rb_xtjs_2m", QStringLiteral("二码"), 1);
    auto* combo_2m = new QComboBox(box);
    combo_2m->setObjectName(QStringLiteral("combo_xtjs_2m"));
    combo_2m->addItems({QStringLiteral("组选二码"), QStringLiteral("百十二码"), QStringLiteral("十个二码"),
                        QStringLiteral("百个二码")});
    combo_2m->setCurrentIndex(0);
    // Matches the unchecked rb_xtjs_2m; xtjs_choice_changed later keeps the two in step.
    combo_2m->setEnabled(false);
    layout->addWidget(combo_2m, 0, 2);
    // Patterns start at position 6, leaving row 0 to the mode buttons and the two-digit list:
    // pattern 0 lands in row 1, column 0, and pattern 23 at position 29, which is row 4, column 5.
    for (int32_t k = 0; k < XTJS_PATTERN_COUNT; ++k)
        radio(pattern_buttons[static_cast<size_t>(k)], QString(), 6 + k);
    grid->addWidget(box, 6, 0, 1, 9);
    QObject::connect(p.combo_zb, &QComboBox::activated, &p, [&p] { xtjs_choice_changed(p); });
    QObject::connect(combo_2m, &QComboBox::activated, &p, [&p] { xtjs_choice_changed(p); });
}

} // namespace

void add_code_tab_controls(tdsh_page& p) {
    // The cast is unchecked, so the layout of p.gb must be a QGridLayout.
    auto* grid = static_cast<QGridLayout*>(p.gb->layout());
    if (p.info.tab == tdsh_tab::ddtj)
        add_ddtj_controls(p, grid);
    else if (p.info.tab == tdsh_tab::xtjs)
        add_xtjs_controls(p, grid);
}

// Missing widgets are tolerated here. With neither the two-digit button nor a pattern button
// checked, the choice keeps its default mode and carries the indicator text.
xtjs_choice xtjs_choice_of(const tdsh_page& p) {
    xtjs_choice c;
    if (p.combo_zb)
        c.item = p.combo_zb->currentText().toStdString();
    const auto* rb_2m = p.gb->findChild<QRadioButton*>(QStringLiteral("rb_xtjs_2m"));
    if (rb_2m && rb_2m->isChecked()) {
        c.mode = xtjs_mode::two_digit;
        c.two_digit =
            std::max(p.gb->findChild<QComboBox*>(QStringLiteral("combo_xtjs_2m"))->currentIndex(), 0);
        return c;
    }
    // The position in pattern_buttons is the pattern number, so the order of that table must not
    // change: rb_zxjo at position 12 gives pattern 12.
    for (int32_t k = 0; k < XTJS_PATTERN_COUNT; ++k) {
        const auto* r =
            p.gb->findChild<QRadioButton*>(QString::fromLatin1(pattern_buttons[static_cast<size_t>(k)]));
        if (r && r->isChecked()) {
            c.mode = xtjs_mode::pattern;
            c.pattern = k;
        }
    }
    return c;
}

// A tab other than ddtj is treated as xtjs, so callers must restrict this to the two tabs; the
// same goes for save_code_tab_file.
tdsh_grid analyse_code_tab(const tdsh_page& p, const tdsh_run& run) {
    if (p.info.tab == tdsh_tab::ddtj)
        return analyse_ddtj(run, ddtj_style_of(p));
    return analyse_xtjs(run, xtjs_choice_of(p));
}

bool save_code_tab_file(const tdsh_page& p) {
    if (p.info.tab == tdsh_tab::ddtj) {
        const int32_t style = ddtj_style_of(p);
        // The style and cur_cp_index select the file, and the style's own line count, not the
        // capacity of the shared table, decides how much is written per scheme.
        write_scheme_file(ddtj_path(style, cur_cp_index), ddtj_fa_texts, ddtj_style(style).lines);
        return true;
    }
    const std::optional<xtjs_target> target = get_xtjs_target(xtjs_choice_of(p), cur_cp_index);
    if (!target)
        return false;
    write_scheme_file(target->path, xtjs_fa_texts, xtjs_fa_texts.capacity());
    return true;
}

void after_backtest(tdsh_page& p) {
    if (QPushButton* more = button_of(p, more_button_name(p.info.tab)))
        more->setEnabled(true);
    if (p.info.tab != tdsh_tab::ddtj && p.info.tab != tdsh_tab::xtjs)
        return;
    // The names are tried on both tabs, and a button the page does not have is skipped.
    for (const char* name : {"b_ddtj_convtocond", "b_ddtj_zztz", "b_ddtj_jq"})
        if (QPushButton* b = button_of(p, name))
            b->setEnabled(true);
    const int rows = p.sg->model()->rowCount();
    // Column 2 exists only from three columns on, and an empty grid has no last row; with 51 rows
    // the cell at row 50, column 2 becomes current.
    if (rows > 0 && p.sg->model()->columnCount() > 2)
        p.sg->setCurrentIndex(p.sg->model()->index(rows - 1, 2));
}

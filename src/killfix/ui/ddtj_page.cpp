/*
 * Implements the ddtj tab as a subclass of tdsh_page: the constructor adds the style list and
 * buttons, and the overrides supply the tab's back-test, formula storage and reactions to a listed
 * row or finished run. The index in the style list is the key to everything style-dependent,
 * namely the file, the line capacity and the analysis. Formulas live in the table behind
 * info.table, which a style change reloads before anything is shown or run. Imported formulas go
 * into the same table and then through the normal save.
 */
#include "killfix/ui/ddtj_page.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "core/convert.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/text_list.h"
#include "killfix/code_backtests.h"
#include "killfix/ddtj_bets.h"
#include "killfix/formula_sets.h"
#include "killfix/scheme_files.h"
#include "killfix/ui/formula_openers.h"
#include "killfix/ui/tdsh_grid_view.h"
#include "widgets/file_dialogs.h"
#include "widgets/module_services.h"
#include "widgets/questions.h"

namespace {

const QString set_filter = QStringLiteral("公式集文件(*.txt)|*.txt");

QString save_folder() {
    return QString::fromStdString(app_dir + "save");
}

} // namespace

ddtj_page::ddtj_page(QWidget* parent) : tdsh_page(tab, parent) {
    connect_formula_buttons(this);
    cb_ddtj_style = add_chooser(QStringLiteral("cb_ddtj_style"), QStringLiteral("大底类型"), false);
    // Items are added in style order, so an item's index is its style number; style() relies on
    // that.
    for (int32_t s = 0; s < DDTJ_STYLE_COUNT; ++s)
        cb_ddtj_style->addItem(QString::fromUtf8(ddtj_style(s).name));
    // The memo stays editable, so the user can change the listed codes before hand_over_codes
    // reads them.
    m_hm->setReadOnly(false);
    m_hm->setPlainText(QStringLiteral("单击上面表格中的某一行，在这里便可显示相\n"
                                      "应期的大底数据；单击预测期一行，便可显示\n"
                                      "对未来的大底推荐。"));
    b_ddtj_zztz = add_extra_button("b_ddtj_zztz", "转至投注");
    add_result_buttons({.convtocond = "b_ddtj_convtocond",
                        .convtocond_caption = "形成条件   ",
                        .convtocond_shown = true,
                        .dcsj = "b_ddtj_dcddsj",
                        .dcsj_caption = "导出大底数据",
                        .collect = "b_ddtj_collect",
                        .dr = "Button16",
                        .savegsz = "Button18",
                        .more = "b_ddtj_more",
                        .more_by_run = true,
                        .jq = "b_ddtj_jq",
                        .jq_caption = "频率统计",
                        .jq_shown = true});
    // Handing over needs codes from a run, whereas importing and saving formulas do not, so those
    // two buttons below are enabled from the start.
    enable_after_run(b_ddtj_zztz);
    connect(b_ddtj_zztz, &QPushButton::clicked, this, &ddtj_page::hand_over_codes);
    b_dr->setEnabled(true);
    connect(b_dr, &QPushButton::clicked, this, &ddtj_page::import_formula_file);
    b_savegsz->setEnabled(true);
    connect(b_savegsz, &QPushButton::clicked, this, &ddtj_page::save_formula_group);
    // activated fires only on a pick by the user, so selecting an item from code does not start a
    // reload.
    connect(cb_ddtj_style, &QComboBox::activated, this, &ddtj_page::style_changed);
}

int32_t ddtj_page::style() const {
    return std::max(cb_ddtj_style->currentIndex(), 0);
}

tdsh_grid ddtj_page::analyse(const tdsh_run& run) const {
    return analyse_ddtj(run, style());
}

bool ddtj_page::store_formula(int32_t s, int32_t n, const std::string& text) {
    // Formula numbers start at 1 and slots at 0, so formula 1 of a scheme is stored in slot 0. The
    // file is then rewritten from the table, which must already hold the new text.
    info.table->slot(s, n - 1) = text;
    write_scheme_file(ddtj_path(style(), cur_cp_index), *info.table, ddtj_style(style()).lines);
    return true;
}

void ddtj_page::row_listed() {
    // Both work on the memo's codes.
    b_convtocond->setEnabled(true);
    b_ddtj_zztz->setEnabled(true);
}

void ddtj_page::after_run() {
    const int rows = sg->model()->rowCount();
    // Guards the cell lookup: the last row needs a non-empty grid and column 2 at least three
    // columns.
    if (rows > 0 && sg->model()->columnCount() > 2)
        sg->setCurrentIndex(sg->model()->index(rows - 1, 2));
}

void ddtj_page::style_changed() {
    // The table is loaded first because the steps after it depend on the new style's formulas, and
    // the run comes last so that it sees the new counts too.
    load_ddtj_fa_file(style(), cur_cp_index);
    fill_counts(ddtj_style(style()).lines, info.default_count);
    show_first_formula();
    run_engine();
}

void ddtj_page::save_formula_group() {
    const bool whole = ask_yes_no(
        this, QStringLiteral("选择"),
        QStringLiteral("如果想保存当前整个方案，请选“是”;如果只保存当前所用公式组，请选“否”？"), true);
    const int32_t count = whole ? cb_gsgs->count() : count_value();
    const QString path = save_file_dialog(this, QStringLiteral("保存公式集"), set_filter, save_folder());
    if (path.isEmpty())
        return;
    // The lines come from the table in memory, for the scheme selected in cb_fa, and not from the
    // style's own file.
    write_text_lines(path.toStdString(), formula_group_lines(*info.table, cb_fa->currentIndex(), count));
}

void ddtj_page::import_formula_file() {
    const QString path = open_file_dialog(this, QStringLiteral(" 打开公式集文件"), set_filter, save_folder());
    if (path.isEmpty())
        return;
    // The style's capacity limits the read, which keeps the slots filled below in range. A file
    // that yields no lines leaves the scheme as it was.
    const std::vector<std::string> lines = read_formula_set(path.toStdString(), ddtj_style(style()).lines);
    if (lines.empty())
        return;
    const int32_t s = cb_fa->currentIndex();
    // Slots beyond the imported lines keep their old formulas; the count set below takes them out
    // of use. Four lines fill slots 0 to 3 and set the count to 4.
    for (size_t i = 0; i < lines.size(); ++i)
        info.table->slot(s, static_cast<int32_t>(i)) = lines[i];
    {
        const QSignalBlocker quiet(cb_gsgs);
        cb_gsgs->setEditText(QString::number(lines.size()));
    }
    // The blocked signal ran no handler, so the handlers are called here, with the save last so
    // that it follows the new count and formula.
    gsgs_changed();
    number_changed();
    save_clicked();
}

void ddtj_page::hand_over_codes() {
    const QString memo = m_hm->toPlainText();
    if (memo.isEmpty())
        return;
    std::vector<std::string> lines;
    for (const QString& line : memo.split(QLatin1Char('\n')))
        lines.push_back(line.toStdString());
    // The memo opens with the instruction from the constructor; while such text is still there,
    // the user is asked to click a row instead.
    if (ddtj_memo_is_hint(lines)) {
        show_message(
            "请先在大底图表的某一期点击一下，在右下角列表里就会显示相应号码数据，再点击“转至投注”按钮就会"
            "将这些号码转到超强组号中的投注号码列表里。");
        return;
    }
    // Needed only to recognise a memo of blank lines, which is left without a message.
    std::string joined;
    for (const std::string& line : lines)
        joined += trim_text(line);
    if (joined.empty())
        return;
    // Read whole first: an item that is no number leaves the result table untouched.
    const std::vector<int32_t> codes = ddtj_memo_codes(lines);
    // The result table is filled before the other module is asked to show it, and both calls use
    // the same main_count.
    put_codes_in_zh_result(codes, main_count);
    services().show_handed_over_bets(main_count);
    show_message("已将上面结果栏中号码转至超强组号中的投注结果列表，用户可以在此基础上，通过设置过滤条件，利"
                 "用继续过滤进一"
                 "步缩小投注注数。");
}

/*
 * Carries a tab's back-test result out of the fix/kill workbench: into filter conditions, files,
 * the collection window or statistics dialogs. The connect functions bind buttons and menu items
 * to handlers that take the page, and each handler branches on `page.info.tab`, so one handler can
 * serve several tabs. Handlers read the page's controls and grid when they run, so they reflect
 * what is on screen at that moment. Conversions go from the grid through `prediction` to a
 * condition builder and then to `services()`; only 大底推荐 starts from its memo text instead. The
 * dialogs are created on first use and kept in globals, and `cur_cp_index` together with the
 * page's choice decides the target on 常用指标荐杀.
 */
#include "killfix/ui/tdsh_results.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextBlock>

#include "combination/condition_imports.h"
#include "combination/globals.h"
#include "core/convert.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/xlsx_table.h"
#include "killfix/formula_sets.h"
#include "killfix/prediction_conditions.h"
#include "killfix/row_statistics.h"
#include "killfix/ui/ddtj_page.h"
#include "killfix/ui/hmsh_page.h"
#include "killfix/ui/killfix_form.h"
#include "killfix/ui/result_dialogs.h"
#include "killfix/ui/selfsh_page.h"
#include "killfix/ui/tdsh_grid_view.h"
#include "killfix/ui/tdsh_page.h"
#include "killfix/ui/xtjs_page.h"
#include "killfix/xtjs_target.h"
#include "widgets/file_dialogs.h"
#include "widgets/form_builder.h"
#include "widgets/module_services.h"
#include "widgets/questions.h"
#include "widgets/shell_open.h"

namespace {

// What each tab offers, by the names and captions its buttons carry.
struct result_buttons {
    // Strings in this struct are compared by content, so "none" is an empty string and not a null
    // pointer; `export_grid` dereferences `export_caption` without a null test.
    const char* convert;  // suffix; empty: none here
    const char* exporter; // suffix of the export button
    const char* export_caption;
    bool text_export;
    bool formula_sets; // 保存公式组 and 导入公式文件
    const char* collect;
    const char* jq_caption;
};

// `export_grid` takes two things from here: whether the tab writes text, and the dialog caption.
// For 常用指标荐杀 the switch falls through to the last return, so it gets no text export and an empty
// caption, which `export_grid` replaces by 导出杀号数据.
result_buttons buttons_of(tdsh_tab tab) {
    switch (tab) {
    case tdsh_tab::hmsh:
        return {"_convtocond", "_dcshsj", "导出杀号数据", false, true, "_collect", "频率统计"};
    case tdsh_tab::lmsh:
        return {"_convtocond", "_dcshsj", "导出杀号数据", true, true, "_collectgs", "交集统计"};
    case tdsh_tab::hmtd:
        return {"_convtocond", "_dcshsj", "导出定胆数据", false, true, "_collectgs", "频率统计"};
    case tdsh_tab::fqtd:
        return {"_convtocond", "_dcshsj", "导出定胆数据", true, true, "_collectgs", "交集统计"};
    case tdsh_tab::hmsw:
        return {"", "_dcshsj", "导出杀号数据", true, true, "_collectgs", "交集统计"};
    case tdsh_tab::selfsh:
        return {"_convtocond", "_dcsj", "导出杀值数据", false, true, "_collectgs", "交集统计"};
    case tdsh_tab::ddtj:
        return {"", "_dcddsj", "导出大底数据", false, false, "_collect", "频率统计"};
    case tdsh_tab::xtjs:
        break;
    }
    // 常用指标荐杀 offers its roads in its grid menu.
    return {"", "", "", false, false, "", "交集统计"};
}

// Derived from the chooser's length and position, not from its text, so entries added to or
// removed from `cb_qsq` change the outcome.
int32_t periods_of(const tdsh_page& page) {
    return backtest_periods(page.cb_qsq->count(), page.cb_qsq->currentIndex());
}

int32_t count_of(const tdsh_page& page) {
    return str_to_int(page.cb_gsgs->currentText().toStdString());
}

// Returns a reference into the grid model, not a copy. Fetch it again after a back-test instead of
// holding on to it.
const tdsh_grid& grid_of(const tdsh_page& page) {
    return page.sg->grid_model()->grid();
}

// A tab widget keeps its pages inside an inner stack, so the page's direct parent is not the tab
// widget and the loop has to climb. The caption shown on the tab wins; `info.caption` serves a
// page that sits in no tab widget.
std::string sheet_caption(const tdsh_page& page) {
    for (QWidget* w = page.parentWidget(); w; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            return tabs->tabText(tabs->indexOf(const_cast<tdsh_page*>(&page))).toStdString();
    return page.info.caption;
}

bool ask_fault(tdsh_page& page) {
    return ask_yes_no(&page, QStringLiteral("容错选择"), QStringLiteral("是否进行容错?"), false);
}

// The common source of the conversions that read the grid. `from` and `to` bound the values asked
// for, and `names` is filled only for the pattern mode of 常用指标荐杀, where values go by name.
std::vector<int32_t> prediction(const tdsh_page& page, int32_t from, int32_t to,
                                const std::vector<std::string>& names = {}) {
    return prediction_values(page.info.tab, grid_of(page), periods_of(page), count_of(page), from, to, names);
}

// The cast is unchecked, so call this only for a page whose tab is `xtjs`.
xtjs_choice xtjs_choice_of(const tdsh_page& page) {
    return static_cast<const xtjs_page&>(page).choice();
}

// Unchecked as well: valid only for the `selfsh` tab, which both callers establish first.
const selfsh_page& custom(const tdsh_page& page) {
    return static_cast<const selfsh_page&>(page);
}

// Refuses one case only, two-digit mode with entry 0 of its list (组选二码). Entries 1 to 3 pass, and
// so do the indicator and pattern modes. Callers stop at once on true, since the message has
// already been shown.
bool xtjs_pair_refused(const xtjs_choice& choice) {
    if (choice.mode != xtjs_mode::two_digit || choice.two_digit != 0)
        return false;
    show_message(XTJS_PAIR_REFUSAL);
    return true;
}

void convert_numbers(tdsh_page& page, bool dan) {
    const std::vector<int32_t> values = prediction(page, main_min, main_max);
    // Tested before the question, so the user is not asked about fault tolerance for a line that
    // could not be added.
    if (!hmset_has_room())
        return;
    const bool fault = ask_fault(page);
    number_group_condition c = dan ? dan_number_group(values, fault, sheet_caption(page))
                                   : kill_number_group(values, fault, sheet_caption(page));
    // The message comes once the list shows the new line.
    if (!services().add_number_group(std::move(c.row), c.line, ""))
        return;
    services().show_condition_list(condition_list::number_groups);
    show_message(c.message);
}

void convert_second_kill(tdsh_page& page) {
    // Without second-area numbers there is nothing to convert, and the range `sub_min` to
    // `sub_max` would have no meaning.
    if (sub_count == 0)
        return;
    // The kind decides the form of the hand-over: flags and memo text where numbers can be
    // selected, the remaining numbers where only a result can be set. With another kind nothing is
    // handed over and nothing is said.
    const second_area_kill k = lmsh_second_area(prediction(page, sub_min, sub_max), zh_zq.fq_selectable);
    if (k.kind == second_area_kill::selectable)
        services().set_second_area_numbers(false, k.flags, k.memo, k.message);
    else if (k.kind == second_area_kill::result)
        services().set_second_area_results(k.remaining, k.message);
}

void convert_second_dan(tdsh_page& page) {
    const std::vector<int32_t> dans = prediction(page, 1, sub_max);
    const second_area_dan d = fqtd_second_area(dans, zh_zq.fq_fixed);
    services().set_second_area_numbers(true, d.flags, d.memo, "");
}

// Shared ending of the 自定义杀, 大底推荐 and 常用指标荐杀 conversions: check room, ask about fault tolerance,
// build, add. `make` runs before this function returns, so callers may pass lambdas that capture
// their locals by reference; storing it for later would leave those references dangling.
void hand_condition(tdsh_page& page, const std::function<selfzb_condition(bool fault)>& make) {
    if (!selfzb_has_room(selfzb_target::main))
        return;
    selfzb_condition c = make(ask_fault(page));
    services().add_selfzb_condition(std::move(c.node), c.line, c.message);
}

void convert_selfsh(tdsh_page& page) {
    const selfsh_page& c = custom(page);
    // An indicator of the second area is refused before the grid is read, because `hand_condition`
    // adds to the main area's list.
    if (selfsh_second_area(c.selfsh_zb)) {
        show_message(SELFSH_SECOND_AREA_REFUSAL);
        return;
    }
    // The grid is read over the fixed range 0 to 999, while the indicator's own bounds
    // `selfsh_qzfrom` and `selfsh_qzto` go to the condition builder separately.
    const std::vector<int32_t> killed = prediction(page, 0, 999);
    const std::string name = c.e_selfsh_zb_caption->text().toStdString();
    hand_condition(page, [&](bool fault) {
        return kill_value_condition(killed, c.selfsh_qzfrom, c.selfsh_qzto, c.selfsh_zb, name, fault,
                                    SELFSH_MESSAGE_TAIL);
    });
}

// Works from the memo as it stands, so edits made there by hand count. One text block becomes one
// line for `read_ddtj_memo`.
void convert_ddtj(tdsh_page& page) {
    std::vector<std::string> lines;
    for (QTextBlock b = page.m_hm->document()->begin(); b.isValid(); b = b.next())
        lines.push_back(b.text().toStdString());
    // A text document has at least one block even when empty, so the loop yields a single "" line.
    // Clearing it makes an empty memo arrive as no lines at all.
    if (page.m_hm->toPlainText().isEmpty())
        lines.clear();
    const ddtj_memo_reading r = read_ddtj_memo(lines);
    if (r.outcome == ddtj_memo_reading::hint)
        show_message(DDTJ_HINT_MESSAGE);
    // The hint outcome ends here too, after its message; only readable values go on to become a
    // condition.
    if (r.outcome != ddtj_memo_reading::values)
        return;
    const int32_t style = static_cast<const ddtj_page&>(page).style();
    hand_condition(page, [&](bool fault) { return ddtj_condition(r.marked, style, fault); });
}

void convert_xtjs(tdsh_page& page) {
    const xtjs_choice choice = xtjs_choice_of(page);
    if (xtjs_pair_refused(choice))
        return;
    // The target supplies the value range, the expression and the caption. The same range is used
    // to read the prediction and to build the condition, so the two have to come from one target.
    const std::optional<xtjs_target> target = get_xtjs_target(choice, cur_cp_index);
    if (!target)
        return;
    // Names are passed in pattern mode only; in the other modes the empty list leaves the
    // prediction to work with plain numbers.
    const std::vector<std::string> names =
        choice.mode == xtjs_mode::pattern ? get_xtjs_value_names(choice) : std::vector<std::string>{};
    const std::vector<int32_t> killed = prediction(page, target->min, target->max, names);
    hand_condition(page, [&](bool fault) {
        return kill_value_condition(killed, target->min, target->max, target->expression, target->caption,
                                    fault, XTJS_MESSAGE_TAIL);
    });
}

// The text export's dialog by tab.
struct text_export_dialog {
    const char* filter;
    const char* title;
};
// Asked only for the tabs with `text_export` set, which are 蓝码杀号, 副区定胆 and 红码杀尾. The last return
// is therefore the answer for 蓝码杀号.
text_export_dialog text_export_of(tdsh_tab tab) {
    if (tab == tdsh_tab::fqtd)
        return {"定胆数据文件(*.txt)|*.txt", "保存定胆数据"};
    if (tab == tdsh_tab::hmsw)
        return {"杀尾数据文件(*.txt)|*.txt", "保存杀尾数据"};
    return {"杀号数据文件(*.txt)|*.txt", "保存杀号数据"};
}

// Connects a button the page built to its road and enables it (or leaves that to a back-test).
void connect_button(tdsh_page& page, QPushButton* b, void (*handler)(tdsh_page&), bool by_run = false) {
    // A page leaves the pointer null for a button it did not build, which lets
    // `connect_result_controls` list the same buttons for different tabs.
    if (!b)
        return;
    // The page is the connection's context object, so the connection ends with the page and the
    // captured reference cannot outlive it. `handler` is copied, since the parameter is gone by
    // the time of a click.
    QObject::connect(b, &QPushButton::clicked, &page, [&page, handler] { handler(page); });
    if (by_run)
        page.enable_after_run(b);
    else
        b->setEnabled(true);
}

} // namespace

// Call once per page, after its buttons are built; a second call would connect them again and run
// each handler twice per click. The 自定义杀 step has to stay last, because `connect_button` enables
// the very buttons it disables.
void connect_result_controls(tdsh_page& page) {
    const tdsh_tab tab = page.info.tab;
    if (tab == tdsh_tab::xtjs)
        return; // its roads are in its grid menu
    // A back-test that shows its grid enables the conversion (and 大底推荐's statistic).
    connect_button(page, page.b_convtocond, convert_to_conditions, true);
    connect_button(page, page.b_dcsj, export_grid);
    // 大底推荐 keeps its own formula sets, within its style's capacity.
    if (tab != tdsh_tab::ddtj) {
        connect_button(page, page.b_savegsz, save_formula_group);
        connect_button(page, page.b_dr, import_formula_file);
    }
    connect_button(page, page.b_collect, collect_formula);
    connect_button(page, page.b_jq, row_statistic, tab == tdsh_tab::ddtj);
    if (tab == tdsh_tab::hmsh)
        connect_button(page, static_cast<hmsh_page&>(page).b_hmsh_tj, [](tdsh_page&) { open_tdsh_tj(); });
    // 自定义杀 waits for an indicator kill file.
    if (tab == tdsh_tab::selfsh)
        for (QPushButton* w : {page.b_dcsj, page.b_dr, page.b_collect})
            w->setEnabled(false);
}

// Reverses the disabling at the end of `connect_result_controls`, for the same three buttons.
// 保存公式组 is not among them, as it was not held back.
void enable_selfsh_results(tdsh_page& page) {
    for (QPushButton* b : {page.b_dcsj, page.b_collect, page.b_dr})
        b->setEnabled(true);
}

void connect_result_menus(Tf_tdsh& form) {
    // The page is looked up at click time because this menu serves several grids. The cast gives
    // null when no page is current, and 常用指标荐杀 is left out since its own menu has the item N14.
    connect_menu_item(form.n_currow_pltj, &form, [&form] {
        if (auto* p = qobject_cast<tdsh_page*>(form.pc_tdsh->currentWidget());
            p && p->info.tab != tdsh_tab::xtjs)
            row_statistic(*p);
    });
    // Dereferenced without a test, so the page must exist before this function is called.
    xtjs_page& xtjs = *form.page_of<xtjs_page>();
    const struct {
        QAction* item;
        void (*handler)(tdsh_page&);
    } items[] = {
        {xtjs.N14, row_statistic},
        {xtjs.n_dcsj, export_grid},
        {xtjs.n_collectgs, collect_formula},
        {xtjs.n_savegsz, save_formula_group},
        {xtjs.n_drgs, import_formula_file},
        {xtjs.n_yctogl, convert_to_conditions},
        {xtjs.n_glcond, xtjs_pick_condition},
    };
    // `h` is a copy of the function pointer: `items` is a local array and is gone when a menu item
    // is triggered.
    for (const auto& item : items)
        connect_menu_item(item.item, &xtjs, [&xtjs, h = item.handler] { h(xtjs); });
    // The two conversions of 常用指标荐杀 are shown, after their separator.
    for (QAction* shown : {xtjs.N10, xtjs.n_yctogl, xtjs.n_glcond})
        shown->setVisible(true);
}

// The `switch` has no default, so a compiler that warns about unhandled enumerators points here
// when a tab is added.
void convert_to_conditions(tdsh_page& page) {
    switch (page.info.tab) {
    case tdsh_tab::hmsh:
        convert_numbers(page, false);
        break;
    case tdsh_tab::hmtd:
        convert_numbers(page, true);
        break;
    case tdsh_tab::lmsh:
        convert_second_kill(page);
        break;
    case tdsh_tab::fqtd:
        convert_second_dan(page);
        break;
    case tdsh_tab::selfsh:
        convert_selfsh(page);
        break;
    case tdsh_tab::ddtj:
        convert_ddtj(page);
        break;
    case tdsh_tab::xtjs:
        convert_xtjs(page);
        break;
    // 红码杀尾 has no conversion; the call does nothing.
    case tdsh_tab::hmsw:
        break;
    }
}

// Unlike `convert_xtjs` this takes no values from the grid: the user picks them from a list built
// from the target's range. It casts the page to `xtjs_page`, so it may be connected to that page
// only.
void xtjs_pick_condition(tdsh_page& page) {
    const xtjs_choice choice = xtjs_choice_of(page);
    if (xtjs_pair_refused(choice))
        return;
    services().close_standalone_viewer();
    const std::optional<xtjs_target> target = get_xtjs_target(choice, cur_cp_index);
    if (!target)
        return;
    // The two flags tell the list builder which mode is active, with pattern mode implied when
    // both are false.
    const std::vector<std::string> items =
        xtjs_picker_items(target->min, target->max, choice.mode == xtjs_mode::indicator,
                          choice.mode == xtjs_mode::two_digit, get_xtjs_value_names(choice));
    const std::optional<picked_values> picked =
        services().pick_listed_values(target->expression, items, target->caption);
    // Cancelling the picker leaves the condition list unchanged.
    if (!picked)
        return;
    selfzb_condition c =
        picked_value_condition(picked->values, target->min, target->expression, picked->name.toStdString(),
                               picked->fault_tolerant, target->caption);
    // Appended quietly: the workbench keeps its page, the message follows.
    if (services().add_selfzb_condition(std::move(c.node), c.line, ""))
        show_message(c.message);
}

void export_grid(tdsh_page& page) {
    const result_buttons b = buttons_of(page.info.tab);
    // The text export writes the formulas and periods currently chosen, whereas the spreadsheet
    // below is given the grid alone. The text branch returns without opening the file.
    if (b.text_export) {
        const int32_t n = count_of(page);
        const int32_t periods = periods_of(page);
        const text_export_dialog d = text_export_of(page.info.tab);
        const QString path = save_file_dialog(&page, QString::fromUtf8(d.title), QString::fromUtf8(d.filter),
                                              formula_set_folder());
        if (path.isEmpty())
            return;
        write_text_lines(path.toStdString(), text_export_lines(page.info.tab, grid_of(page), periods, n));
        return;
    }
    const QString title = QString::fromUtf8(*b.export_caption ? b.export_caption : "导出杀号数据");
    const QString path =
        save_file_dialog(&page, title, QStringLiteral("Excel 工作簿|*.xlsx"), formula_set_folder());
    if (path.isEmpty())
        return;
    if (!write_xlsx_table(path.toStdString(), "Sheet1", grid_export_table(grid_of(page)))) {
        show_message("无法写入文件" + path.toStdString() + "。");
        return;
    }
    // The file has already been written here, so failing to open it leads to a message that names
    // its path, not to an error.
    if (!open_document(path))
        show_message("数据已导出到文件" + path.toStdString() + "，没有找到打开它的程序。");
}

void save_formula_group(tdsh_page& page) {
    const bool whole = ask_yes_no(
        &page, QStringLiteral("选择"),
        QStringLiteral("如果想保存当前整个方案，请选“是”;如果只保存当前所用公式组，请选“否”？"), true);
    // 是 saves as many formulas as the scheme has room for, 否 only those in use. With a capacity of
    // 20 and 5 chosen in `cb_gsgs`, that is 20 or 5 from the scheme selected in `cb_fa`.
    const int32_t count = whole ? page.info.capacity : count_of(page);
    const QString path =
        save_file_dialog(&page, QStringLiteral("保存公式集"), formula_set_filter(), formula_set_folder());
    if (path.isEmpty())
        return;
    write_text_lines(path.toStdString(),
                     formula_group_lines(*page.info.table, page.cb_fa->currentIndex(), count));
}

void import_formula_file(tdsh_page& page) {
    const QString path = open_file_dialog(&page, QStringLiteral(" 打开公式集文件"), formula_set_filter(),
                                          formula_set_folder());
    if (path.isEmpty())
        return;
    // The capacity goes along with the path, as a scheme has no slots beyond it.
    const std::vector<std::string> lines = read_formula_set(path.toStdString(), page.info.capacity);
    const std::optional<int32_t> count =
        import_formula_set(page.info.tab, *page.info.table, page.cb_fa->currentIndex(), lines);
    // No count means nothing was imported, so the choosers, the stored scheme and the grid are
    // left alone.
    if (!count)
        return;
    // As the count list, the number list and 确认修改 would: the choosers follow, formula 1 is edited
    // and stored, the scheme file is written and the back-test runs.
    page.fill_counts(page.info.capacity, *count);
    page.show_formula();
    // `click()` has no effect on a disabled button, so `b_save` must be enabled here or the
    // imported formulas stay unsaved.
    page.b_save->click();
}

// Reuses the collection window's own add step: the edited formula is put into its input field,
// added as if typed there, and the field is cleared for the next one. The window is shown without
// blocking, so it can stay open while formulas are collected from several tabs.
void collect_formula(tdsh_page& page) {
    if (!f_collectgs)
        f_collectgs = new Tf_collectgs;
    f_collectgs->show();
    f_collectgs->raise();
    f_collectgs->e_add->setText(page.e_edit->text());
    f_collectgs->b_addClick();
    f_collectgs->e_add->clear();
}

void row_statistic(tdsh_page& page) {
    const int32_t periods = periods_of(page);
    // -1 stands for no selected row, and `row_stat_row_ok` judges it together with the number of
    // periods.
    const int32_t row = page.sg->currentIndex().isValid() ? page.sg->currentIndex().row() : -1;
    if (!row_stat_row_ok(row, periods)) {
        show_message(ROW_STAT_NO_ROW);
        return;
    }
    // The scope describes which values the statistic covers and how they are labelled. 自定义杀 brings
    // its own bounds, 大底推荐 its style and 常用指标荐杀 its target's range; for the remaining tabs zeros
    // are passed and the tab decides.
    row_stat_scope scope;
    switch (page.info.tab) {
    case tdsh_tab::selfsh:
        scope = tdsh_row_stat_scope(page.info.tab, custom(page).selfsh_qzfrom, custom(page).selfsh_qzto, 0);
        break;
    case tdsh_tab::ddtj:
        scope = tdsh_row_stat_scope(page.info.tab, 0, 0, static_cast<const ddtj_page&>(page).style());
        break;
    // The braces are needed: `choice` and `target` are initialised inside this case, and a jump to
    // `default` past them would not compile.
    case tdsh_tab::xtjs: {
        const xtjs_choice choice = xtjs_choice_of(page);
        const std::optional<xtjs_target> target = get_xtjs_target(choice, cur_cp_index);
        if (!target)
            return;
        scope = tdsh_row_stat_scope(page.info.tab, target->min, target->max, 0);
        // The label is adjusted after `tdsh_row_stat_scope` because the tab alone does not tell
        // the modes apart. Indicator mode keeps the label it was given.
        if (choice.mode == xtjs_mode::two_digit)
            scope.label = row_stat_scope::two_digits;
        if (choice.mode == xtjs_mode::pattern) {
            scope.label = row_stat_scope::names;
            scope.value_names = get_xtjs_value_names(choice);
        }
        break;
    }
    default:
        scope = tdsh_row_stat_scope(page.info.tab, 0, 0, 0);
        break;
    }
    const row_stat_result st = tdsh_row_statistic(page.info.tab, grid_of(page), row, count_of(page), scope);
    // One dialog is reused, so both texts and the title are replaced on each call before it opens.
    // `exec` blocks until it is closed.
    if (!f_resultjq)
        f_resultjq = new Tf_resultjq;
    f_resultjq->m_resultjq_1->setPlainText(qs(st.by_value));
    f_resultjq->m_resultjq_2->setPlainText(qs(st.by_count));
    f_resultjq->setWindowTitle(qs(st.caption));
    f_resultjq->exec();
}

// Takes no page: the dialog is opened as it is, which is why the 不定位杀号 button wraps the call in a
// lambda that ignores its argument.
void open_tdsh_tj() {
    if (!f_tdsh_tj)
        f_tdsh_tj = new Tf_tdsh_tj;
    f_tdsh_tj->exec();
}

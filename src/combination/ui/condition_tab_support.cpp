/*
 * Shared actions behind the condition tabs of the workbench, for the main and the second area.
 * Number marks are edited in one reused picker and written back to zh_zq, and custom conditions
 * are edited through the condition steps. A custom table and its list box run in parallel: the
 * table counts from 1 and the list from 0, so row n always stands for entry n + 1, and each change
 * has to touch both. The remaining helpers supply line hints, fault-range combos, file dialogs and
 * the removal of the prediction row.
 */
#include "combination/ui/condition_tab_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHelpEvent>
#include <QListWidget>
#include <QToolTip>
#include <algorithm>
#include <set>

#include "combination/custom_conditions.h"
#include "combination/ui/condition_steps.h"
#include "combination/ui/form_support.h"
#include "combination/ui/value_picker_dialog.h"
#include "combination/ui/value_selection_dialog.h"
#include "combination/workbench_state.h"
#include "core/draw/cp_styles.h"
#include "core/draw/prediction_row.h"
#include "core/globals.h"
#include "core/text/text_list.h"
#include "formula/interpreter/interpreter.h"
#include "formula/tree/cursor.h"
#include "widgets/change_messages.h"
#include "widgets/file_dialogs.h"
#include "widgets/module_services.h"

void pick_marks(bool second_area, bool fixed, const std::function<void()>& show_marks) {
    t_s_dm& dm = *work_dm;
    // The main area finds its draw again by period, the second area by record number.
    const int32_t rec = dm.rec_no();
    // Without a current record there is no period to read; 0 stands in and is not used for seeking
    // later.
    const int32_t period = rec >= 1 ? dm.field(0) : 0;
    dm.last();
    if (!f_getchoiceextend)
        f_getchoiceextend = new Tf_getchoiceextend;
    Tf_getchoiceextend& dialog = *f_getchoiceextend;
    const int32_t from = second_area ? sub_min : 1;
    const int32_t to = second_area ? sub_max : main_max;
    // A reference into zh_zq, so set_picked_marks below changes the workbench state directly.
    std::array<int32_t, 81>& marks = second_area ? (fixed ? zh_zq.fq_fixed : zh_zq.fq_selectable)
                                                 : (fixed ? zh_zq.zq_fixed : zh_zq.zq_selectable);
    dialog.layout_choice_labels(from, to, 0);
    // These two do not apply to picking marks. The dialog is reused, so they are enabled again
    // after exec() on both the OK and the cancel path.
    dialog.cb_change->setEnabled(false);
    dialog.cb_twojz->setEnabled(false);
    services().close_standalone_viewer();
    dialog.mode = fixed ? Tf_getchoiceextend::mode_fixed : Tf_getchoiceextend::mode_pool;
    // Preselection from an earlier use, perhaps of the other area, must not remain.
    dialog.preselect.fill(0);
    // The mark arrays hold indexes 0 to 80, so the area's bounds are clamped to that. An area of
    // 1..33 copies marks 1 to 33 and leaves the rest at 0.
    for (int32_t n = std::max(from, 0); n <= std::min(to, 80); ++n)
        dialog.preselect[static_cast<size_t>(n)] = marks[static_cast<size_t>(n)] != 0;
    if (dialog.exec() == QDialog::Accepted) {
        // Fixed numbers are limited by how many numbers the area draws; for the pool 0 is passed.
        const int32_t limit = fixed ? (second_area ? sub_count : main_count) : 0;
        const std::string refusal =
            set_picked_marks(marks, from, to, dialog.chosen_values(), limit, second_area ? "副区" : "红号");
        // The marks are redrawn before the message, so the user reads the refusal with the
        // resulting choice already on screen.
        show_marks();
        if (!refusal.empty())
            show_message(refusal);
    }
    dialog.cb_change->setEnabled(true);
    dialog.cb_twojz->setEnabled(true);
    if (second_area) {
        dm.set_rec_no(rec);
    } else if (rec >= 1) {
        // set_key comes first so that the period goes into the search key, which goto_key then
        // looks up.
        dm.set_key();
        dm.set_field(0, period);
        dm.goto_key();
    }
}

bool pick_area_values(const std::string& formula, const std::string& name, std::vector<int32_t>& values) {
    const cursor_guard keep;
    work_dm->last();
    auto range = prepare_value_picker(formula, name);
    if (!range)
        return false;
    // A stored value outside the formula's present range would have no row to check, so the range
    // is widened before loading.
    range = widened_range(*range, values);
    Tf_getchoiceextend_plus& picker = value_picker();
    if (!picker.load_values(range->first, range->second))
        return false;
    picker.check_values(values);
    // The row has its own fault box.
    picker.cb_selfzbrc->hide();
    const bool ok = picker.exec() == QDialog::Accepted;
    picker.cb_selfzbrc->show();
    if (!ok)
        return false;
    // Replaced only here, so a cancel or a formula that fails leaves the caller's values
    // untouched.
    values = picker.checked_values();
    return true;
}

namespace {

// Rebuilds the list from the table, which restores row n to entry n + 1 after entries have moved.
void refill_list(QListWidget* list, const tselfzb& table, bool second_area) {
    list->clear();
    for (const std::string& line : selfzb_list_lines(table, !second_area))
        list->addItem(qs(line));
}

} // namespace

void custom_list_add(tselfzb& table, QListWidget* list, bool second_area) {
    // Checked before the chooser opens, so the user does not go through two dialogs for an entry
    // that has no slot.
    if (table.count >= tselfzb::capacity) {
        show_message(selfzb_table_full_message());
        return;
    }
    const tcpstyle& kind = cp_styles[cur_cp_index];
    indicator_request request;
    if (second_area) {
        request.title = qs("指标选择(请选择只与" + kind.sub_caption + "相关的指标)");
        request.mode = 2;
    } else {
        if (sub_count > 0)
            request.title = qs("指标选择(请选择只与" + kind.main_caption + "相关的指标)");
        // With a second area only indicators of the main area are offered.
        request.mode = sub_count > 0 ? 1 : 0;
    }
    const std::optional<chosen_indicator> chosen = services().choose_indicator(request);
    if (!chosen)
        return;
    const std::string formula = strip_spaces(chosen->code.toStdString());
    const std::string chosen_name(trim_text(chosen->name.toStdString()));
    // An indicator without a name goes by its formula. In the second area the picker is still
    // given the empty name, while the entry stores this fallback.
    const std::string name = chosen_name.empty() ? formula : chosen_name;
    std::optional<tselfzbnode> node = pick_new_condition(formula, second_area ? chosen_name : name);
    if (!node)
        return;
    // The second area keeps the chooser's name, whatever the name box says.
    if (second_area)
        node->name = name;
    // The line is made from the node before the move below empties it. Both are appended at the
    // end, so row and entry stay paired.
    list->addItem(qs(selfzb_list_line(*node, !second_area)));
    table.node(++table.count) = std::move(*node);
}

void custom_list_modify(tselfzb& table, QListWidget* list, bool second_area,
                        const std::function<bool(int32_t)>& open_group) {
    const int line = line_to_act_on(list);
    if (line < 0) {
        show_message("请先在自定义指标列表框中选择一项要修改的条件");
        return;
    }
    if (line >= table.count)
        return;
    tselfzbnode& node = table.node(line + 1);
    // A packed group is handled completely by the callback, so the value picker must not open for
    // it as well.
    if (open_group && open_group(line + 1))
        return;
    // Values and fault flag are already changed in the table when this returns; only the name and
    // the list line are left to do.
    const std::optional<std::string> shown = ::modify_custom_condition(node, true);
    if (!shown)
        return;
    if (second_area) {
        // The line takes the name box; the entry keeps its name and formula.
        tselfzbnode look;
        look.name = *shown;
        look.formula = node.formula;
        look.fault_tolerant = node.fault_tolerant;
        look.values = node.values;
        list->item(line)->setText(qs(selfzb_list_line(look, false)));
        return;
    }
    // An emptied name box falls back to the formula, so the entry does not end up nameless.
    node.name = shown->empty() ? node.formula : *shown;
    list->item(line)->setText(qs(selfzb_modify_line(node)));
}

void custom_list_delete(tselfzb& table, QListWidget* list, bool second_area) {
    const std::set<int> gone = selected_rows(list);
    // With nothing selected the main area returns silently; only the second area tells the user.
    if (gone.empty()) {
        if (second_area)
            show_message("请先在自定义指标列表框中选择一项要删除的条件");
        return;
    }
    // Closes the gaps in place and in order. With four entries and row 1 selected, entry 2 is
    // dropped, 3 moves to 2, 4 moves to 3, and kept ends at 3. The test against i avoids moving an
    // entry onto itself.
    int32_t kept = 0;
    for (int32_t i = 1; i <= table.count; ++i)
        if (!gone.count(i - 1) && ++kept != i)
            table.node(kept) = std::move(table.node(i));
    // Slots behind the new end still hold moved-from or deleted entries; they are cleared while
    // count still has its old value.
    for (int32_t i = kept + 1; i <= table.count; ++i)
        table.node(i).clear();
    table.count = kept;
    refill_list(list, table, second_area);
}

// The list is the QObject parent and deletes this object with itself. The filter sits on the
// viewport because a scroll area's mouse and tooltip events arrive there, not at the list.
custom_list_hints::custom_list_hints(QListWidget* list, hint_text hint)
    : QObject(list), list(list), hint(std::move(hint)) {
    list->viewport()->installEventFilter(this);
}

bool custom_list_hints::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip || watched != list->viewport())
        return QObject::eventFilter(watched, event);
    auto* help = static_cast<QHelpEvent*>(event);
    // The event position is relative to the viewport, which is what itemAt expects.
    QListWidgetItem* item = list->itemAt(help->pos());
    if (!item) {
        QToolTip::hideText();
        // Reporting the event as handled keeps Qt from showing the widget's own tooltip.
        return true;
    }
    QToolTip::showText(help->globalPos(), hint(*list, list->row(item), *item), list);
    return true;
}

QComboBox* fault_range_combo(const char* name, const char* text) {
    auto* combo = named<QComboBox>(name);
    combo->setEditable(true);
    for (int i = 0; i <= 15; ++i)
        combo->addItem(QString::number(i));
    // The combo is editable, so this may be a text that is not among the items, such as a number
    // above 15.
    combo->setCurrentText(QString::fromLatin1(text));
    combo->setEnabled(false);
    combo->setMaximumWidth(60);
    return combo;
}

QString ask_area_cond_file(QWidget* parent, bool save, const char* ext) {
    const QString caption = qs(cp_styles[cur_cp_index].sub_caption);
    // The extension brings its own dot: ".lzh" gives the pattern "*.lzh" after the bar.
    const QString filter = caption + QStringLiteral("过滤条件格式文件|*") + QString::fromLatin1(ext);
    return save ? save_file_dialog(parent, QStringLiteral("保存") + caption + QStringLiteral("过滤条件"),
                                   filter, second_area_save_folder())
                : open_file_dialog(parent,
                                   QStringLiteral("打开") + caption + QStringLiteral("过滤条件存储文件"),
                                   filter, second_area_save_folder());
}

void clear_prediction_row_from_tab() {
    services().close_standalone_viewer();
    // The charts are told only when a row was really removed, so pressing the button again causes
    // no redraw.
    if (remove_prediction_row(*work_dm))
        broadcast_to_charts(WM_DATA_CHANGED);
}

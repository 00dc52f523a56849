// The one door between modules. A form never calls another module's form, dialog or global form
// pointer itself; it asks services(), so a page can be tested alone with a recording stand-in
// (tests/support/recording_services.h). The program's own implementation lives in src/app and is
// installed by the main window at start; before that (and in tests that install nothing) a quiet
// stand-in answers every call with "nothing done".
//
// Conditions reach the combination workbench by one of three roads:
// 1. a plain formula: addforselfzb (main area) or addforfqselfzb (second area); the workbench
//    lets the user pick the allowed values and appends the condition;
// 2. a condition whose values the caller chose itself: add_selfzb_condition appends it to the
//    table of its area, adds the caller's list line, shows the workbench's list of indicator
//    conditions and the caller's message (with no message it appends quietly and shows nothing);
// 3. number and tail groups: addforselfcond (the workbench's own number-group dialog), or rows
//    the caller built: add_number_group, add_tail_group, each with its list line and message;
// 4. a condition group: add_condition_group opens the workbench's group dialog "条件分组" emptied
//    and filled with the caller's members, and on OK packs it into a new indicator condition.
// The second area is set whole: its selectable or dan numbers (set_second_area_numbers) or its
// result list (set_second_area_results).
// Every road refuses, with a message, a table that is full (2000 indicator conditions, 1000
// number groups, 500 tail groups); a second-area condition goes to the single-number table or
// to the several-numbers table of the kind, and is refused when the kind has no second area.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "combination/cond_groups.h"
#include "combination/globals.h"
#include "formula/tree/tree_routines.h"
#include "widgets/indicator_dialogs.h"

// The working-table field that holds the values of the viewer docked in 指标剖析.
constexpr int DOCKED_VIEWER_COLUMN = 22;

// What a caller asks of the value picker "取值选择".
struct value_pick_request {
    std::string formula; // the formula whose values are picked, for the picker's own tools; may be empty
    QString name;        // the name edit's start
    QString title;       // the caption
    int32_t from = 0, to = 0;
    bool offer_fault_tolerance = true;  // false: "是否容错" unchecked and hidden while the picker shows
    bool offer_filter_assistant = true; // false: "过滤助手" hidden while the picker shows
};
// What the user confirmed: the name edit, the checked values ascending, "是否容错".
struct picked_values {
    QString name;
    std::vector<int32_t> values;
    bool fault_tolerant = false;
};

// A plain list of values from..to picked in "取值选择", captioned "(取值选择)", with no name or
// formula and neither "是否容错" nor "过滤助手": the checked values ascending, joined by ",", on OK.
std::optional<QString> pick_value_list(int32_t from, int32_t to);

// The workbench's condition lists a caller can bring to the front.
enum class condition_list { indicators, number_groups, tail_groups };

class module_services {
public:
    virtual ~module_services() = default;

    // The indicator viewers. The caller has written the values into the viewer's value column
    // (22 for the docked viewer, 23 for the standalone one); caption is also the status text's
    // start ("…的信号图").
    virtual void show_docked_viewer(value_range range, const QString& caption, const QString& name) = 0;
    // No name keeps the name the viewer shows.
    virtual void show_standalone_viewer(value_range range, const QString& caption,
                                        const std::optional<QString>& name) = 0;
    virtual void close_standalone_viewer() = 0;
    virtual void hide_standalone_viewer() = 0;
    // The working-table field the standalone viewer shows (0: none yet, or no viewer); set by the
    // indicator analysis before it shows its values there.
    virtual int standalone_viewer_column() = 0;
    virtual void set_standalone_viewer_column(int column) = 0;
    // Indicator management analyses an indicator (its code, shown under name) in the standalone
    // viewer, as its 开始剖析 does for a chosen existing indicator.
    virtual void analyse_in_indicator_management(const std::string& code, const QString& name) = 0;

    // Road 1.
    virtual void addforselfzb(const std::string& formula, const std::string& name) = 0;
    virtual void addforfqselfzb(const std::string& formula, const std::string& name) = 0;
    // Road 2: the area follows the formula (second area when it holds "f_num"). False when
    // nothing was appended.
    virtual bool add_selfzb_condition(tselfzbnode node, const std::string& line,
                                      const std::string& message) = 0;
    // Road 3.
    virtual void addforselfcond() = 0;
    // The same for tail groups: the workbench's own tail-group dialog.
    virtual void addforselfcond_ws() = 0;
    virtual bool add_number_group(tzh_group_cond row, const std::string& line,
                                  const std::string& message) = 0;
    virtual bool add_tail_group(tzh_group_cond row, const std::string& line, const std::string& message) = 0;
    // Road 4: true when the user confirmed the group and it was added; the message then shows.
    virtual bool add_condition_group(const std::vector<cond_group_member>& members,
                                     const std::string& message) = 0;
    // Brings the workbench's condition page and the given list to the front.
    virtual void show_condition_list(condition_list list) = 0;
    // Bets: the caller wrote zh_result rows 1..zh_result_count of `numbers` numbers each; the
    // workbench takes them as its result table, shows them and may filter them further.
    virtual void show_handed_over_bets(int32_t numbers) = 0;
    // The second area's selectable numbers (zh_zq.fq_selectable and 副区可选号码), or with dan its
    // dan numbers (zh_zq.fq_fixed and 副区胆码): flags for 0..80 (-1 marked, 0 not) and the memo's
    // text; 副区过滤 comes to the front and the message (none when empty) shows.
    virtual void set_second_area_numbers(bool dan, const std::array<int32_t, 81>& flags,
                                         const std::string& memo, const std::string& message) = 0;
    // The second-area result table rebuilt with one row per number and its list shown; 蓝号过滤
    // comes to the front and the message shows.
    virtual void set_second_area_results(const std::vector<int32_t>& numbers, const std::string& message) = 0;

    // "指标选择" as asked (by default over every group, its edits empty); the code and name as the
    // user confirmed them, nothing on cancel.
    virtual std::optional<chosen_indicator> choose_indicator(const indicator_request& request = {}) = 0;
    // "取值选择" over request.from..request.to; nothing on cancel, or when the range cannot be
    // offered (the picker said why).
    virtual std::optional<picked_values> pick_values(const value_pick_request& request) = 0;
    // The pattern value picker: the formula's value texts as a check list, every item unchecked,
    // the name edit starting at name (the formula when empty).
    virtual std::optional<picked_values> pick_listed_values(const std::string& formula,
                                                            const std::vector<std::string>& items,
                                                            const std::string& name = {}) = 0;
    // 辅助输入: the formula input dialog, emptied first; its text when the user confirmed.
    virtual std::optional<QString> ask_formula_input() = 0;
    // The period chooser; its chosen period text when the user confirmed.
    virtual std::optional<QString> choose_period() = 0;
    // 计划群发设置: the settings form's group-send page, as its own button opens it.
    virtual void open_group_send_settings() = 0;
    // 滤除组号: the removal list dialog, its hint for bets of `numbers` numbers; its lines as they
    // stand when the user confirmed.
    virtual std::optional<std::vector<std::string>> ask_removal_lines(int numbers) = 0;
    // 交集运算: the set operations over result files; the lines of its result when confirmed.
    virtual std::optional<std::vector<std::string>> ask_set_operation_lines() = 0;

    // After a caller wrote or deleted the prediction row: WM_DATA_CHANGED to the chart modules,
    // handled before this returns.
    virtual void broadcast_to_charts(int msg) = 0;
    // app_dir + relative, without waiting.
    virtual void play_sound(const std::string& relative) = 0;
};

// The installed services (the quiet stand-in when none is installed).
module_services& services();
// Installs s (nullptr: the quiet stand-in again); returns what was installed before.
module_services* install_services(module_services* s);

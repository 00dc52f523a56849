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
//    the caller built: add_number_group, add_tail_group, each with its list line and message.
// Every road refuses, with a message, a table that is full (2000 indicator conditions, 1000
// number groups, 500 tail groups); a second-area condition goes to the single-number table or
// to the several-numbers table of the kind, and is refused when the kind has no second area.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "combination/globals.h"
#include "formula/tree/tree_routines.h"

// The working-table field that holds the values of the viewer docked in 指标剖析.
constexpr int DOCKED_VIEWER_COLUMN = 22;

// An indicator as the user confirmed it in "指标选择".
struct picked_indicator {
    QString code;
    QString name;
};

// The workbench's condition lists a caller can bring to the front.
enum class condition_list { indicators, number_groups, tail_groups };

class module_services {
public:
    virtual ~module_services() = default;

    // The indicator viewers. The caller has written the values into the viewer's value column
    // (22 for the docked viewer, 23 for the standalone one); caption is also the status text's
    // start ("…的信号图").
    virtual void show_docked_viewer(value_range range, const QString& caption, const QString& name) = 0;
    virtual void show_standalone_viewer(value_range range, const QString& caption, const QString& name) = 0;
    virtual void close_standalone_viewer() = 0;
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
    virtual bool add_number_group(tzh_group_cond row, const std::string& line,
                                  const std::string& message) = 0;
    virtual bool add_tail_group(tzh_group_cond row, const std::string& line, const std::string& message) = 0;
    // Brings the workbench's condition page and the given list to the front.
    virtual void show_condition_list(condition_list list) = 0;

    // "指标选择" over every group, its edits starting at name and code; nothing on cancel.
    virtual std::optional<picked_indicator> choose_indicator(const QString& name = {},
                                                             const QString& code = {}) = 0;
    // 辅助输入: the formula input dialog, emptied first; its text when the user confirmed.
    virtual std::optional<QString> ask_formula_input() = 0;
    // The period chooser; its chosen period text when the user confirmed.
    virtual std::optional<QString> choose_period() = 0;
    // 计划群发设置: the settings form's group-send page, as its own button opens it.
    virtual void open_group_send_settings() = 0;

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

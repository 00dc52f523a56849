// A stand-in for the services door that only writes down each call, one line per call in a
// readable form ("addforselfzb z_hz 主区和值"), so a test compares what a page asked of other
// modules. The dialogs answer with what the test put in the answer fields.
#pragma once

#include <QString>
#include <QStringList>

#include "widgets/module_services.h"

// Each answer field is returned as it stands and is not used up: a test sets it before it drives
// the page, and it holds for every later call until changed. A dialog call is logged before it
// answers, so a cancelled dialog leaves its line too.
class recording_services : public module_services {
public:
    // In the order of the calls, so a test can compare the whole list and catch extra or swapped
    // calls as well as missing ones.
    QStringList calls;
    // What the finished-condition and group roads answer.
    bool accept = true;
    // What the dialogs answer; empty: the user cancelled.
    std::optional<chosen_indicator> indicator;
    // Only an unset optional stands for cancel. An empty string that was set is returned as an
    // answer.
    std::optional<QString> formula_input, period;
    std::optional<std::vector<std::string>> removal_lines, set_operation_lines;
    std::optional<picked_values> values;

    // Caption and name go into one arg call, which replaces both markers in a single pass. With
    // two chained calls a caption that holds "%1" would have the name put into it.
    void show_docked_viewer(value_range range, const QString& caption, const QString& name) override {
        calls << QStringLiteral("show_docked_viewer %1..%2 %3 %4")
                     .arg(range.min)
                     .arg(range.max)
                     .arg(caption, name);
    }
    // A missing name is logged as "-", so the line keeps its four parts: range 1..80 with caption
    // "a" and no name gives "show_standalone_viewer 1..80 a -".
    void show_standalone_viewer(value_range range, const QString& caption,
                                const std::optional<QString>& name) override {
        calls << QStringLiteral("show_standalone_viewer %1..%2 %3 %4")
                     .arg(range.min)
                     .arg(range.max)
                     .arg(caption, name.value_or(QStringLiteral("-")));
    }
    void close_standalone_viewer() override { calls << QStringLiteral("close_standalone_viewer"); }
    void hide_standalone_viewer() override { calls << QStringLiteral("hide_standalone_viewer"); }
    // The standalone viewer's field.
    int viewer_column = 23;
    // Reading the column leaves no line in calls; only setting it does.
    int standalone_viewer_column() override { return viewer_column; }
    // Stored as well as logged, so a page that reads the column back gets the one it set last.
    void set_standalone_viewer_column(int column) override {
        calls << QStringLiteral("set_standalone_viewer_column %1").arg(column);
        viewer_column = column;
    }
    void analyse_in_indicator_management(const std::string& code, const QString& name) override {
        calls << QStringLiteral("analyse_in_indicator_management %1 %2").arg(q(code), name);
    }
    void addforselfzb(const std::string& formula, const std::string& name) override {
        calls << QStringLiteral("addforselfzb %1 %2").arg(q(formula), q(name));
    }
    void addforfqselfzb(const std::string& formula, const std::string& name) override {
        calls << QStringLiteral("addforfqselfzb %1 %2").arg(q(formula), q(name));
    }
    // Of the node only name and formula reach the log; a test that depends on its other members
    // cannot see them here.
    bool add_selfzb_condition(tselfzbnode node, const std::string& line,
                              const std::string& message) override {
        calls << QStringLiteral("add_selfzb_condition %1 %2 | %3 | %4")
                     .arg(q(node.name), q(node.formula), q(line), q(message));
        return accept;
    }
    void addforselfcond() override { calls << QStringLiteral("addforselfcond"); }
    void addforselfcond_ws() override { calls << QStringLiteral("addforselfcond_ws"); }
    // The group itself is not logged, only the line and the message. The first word tells this
    // call from add_tail_group, which takes the same arguments and gives the same answer.
    bool add_number_group(tzh_group_cond, const std::string& line, const std::string& message) override {
        calls << QStringLiteral("add_number_group %1 | %2").arg(q(line), q(message));
        return accept;
    }
    bool add_tail_group(tzh_group_cond, const std::string& line, const std::string& message) override {
        calls << QStringLiteral("add_tail_group %1 | %2").arg(q(line), q(message));
        return accept;
    }
    // One line per member after the call's own: "  name formula | v v".
    bool add_condition_group(const std::vector<cond_group_member>& members,
                             const std::string& message) override {
        // The count comes first, then one entry per member, so a call with two members adds three
        // entries to calls. A member "a" with formula "z_hz" and values 1 and 2 gives "  a z_hz |
        // 1 2".
        calls << QStringLiteral("add_condition_group %1 | %2").arg(members.size()).arg(q(message));
        for (const cond_group_member& m : members) {
            QStringList values;
            for (int32_t v : m.values)
                values << QString::number(v);
            calls
                << QStringLiteral("  %1 %2 | %3").arg(q(m.name), q(m.formula), values.join(QLatin1Char(' ')));
        }
        return accept;
    }
    // The list is logged as the number of its enumerator, so a changed order in condition_list
    // changes the lines that tests expect.
    void show_condition_list(condition_list list) override {
        calls << QStringLiteral("show_condition_list %1").arg(int(list));
    }
    // The first number is no argument: it is the global zh_result_count as it stands at the moment
    // of the call, so a test must know that state too.
    void show_handed_over_bets(int32_t numbers) override {
        calls << QStringLiteral("show_handed_over_bets %1 %2").arg(zh_result_count).arg(numbers);
    }

    // The array of numbers is left out of the log; the flag shows as "dan" or "pool".
    void set_second_area_numbers(bool dan, const std::array<int32_t, 81>&, const std::string& memo,
                                 const std::string& message) override {
        calls << QStringLiteral("set_second_area_numbers %1 %2 | %3")
                     .arg(dan ? "dan" : "pool", q(memo), q(message));
    }
    // The numbers are logged in the order given, without sorting. An empty list leaves two blanks
    // before the bar.
    void set_second_area_results(const std::vector<int32_t>& numbers, const std::string& message) override {
        QStringList shown;
        for (int32_t n : numbers)
            shown << QString::number(n);
        calls << QStringLiteral("set_second_area_results %1 | %2")
                     .arg(shown.join(QLatin1Char(' ')), q(message));
    }
    std::optional<chosen_indicator> choose_indicator(const indicator_request& r) override {
        calls << QStringLiteral("choose_indicator %1 %2 %3 %4").arg(r.name, r.code).arg(r.mode).arg(r.title);
        return indicator;
    }
    // Shares the answer field values with pick_listed_values, so a test that reaches both dialogs
    // gets the same answer from both unless it changes the field in between.
    std::optional<picked_values> pick_values(const value_pick_request& r) override {
        calls << QStringLiteral("pick_values %1 %2..%3 %4")
                     .arg(q(r.formula))
                     .arg(r.from)
                     .arg(r.to)
                     .arg(r.title);
        return values;
    }
    std::optional<picked_values> pick_listed_values(const std::string& formula,
                                                    const std::vector<std::string>& items,
                                                    const std::string& name) override {
        QStringList texts;
        for (const std::string& item : items)
            texts << q(item);
        // The name is added with its blank only when there is one: formula "z_hz" with items a and
        // b gives "pick_listed_values z_hz a|b", and a name n adds " n".
        calls << QStringLiteral("pick_listed_values %1 %2").arg(q(formula), texts.join(QLatin1Char('|'))) +
                     (name.empty() ? QString() : QStringLiteral(" ") + q(name));
        return values;
    }
    std::optional<QString> ask_formula_input() override {
        calls << QStringLiteral("ask_formula_input");
        return formula_input;
    }
    std::optional<QString> choose_period() override {
        calls << QStringLiteral("choose_period");
        return period;
    }
    void open_group_send_settings() override { calls << QStringLiteral("open_group_send_settings"); }
    std::optional<std::vector<std::string>> ask_removal_lines(int numbers) override {
        calls << QStringLiteral("ask_removal_lines %1").arg(numbers);
        return removal_lines;
    }
    std::optional<std::vector<std::string>> ask_set_operation_lines() override {
        calls << QStringLiteral("ask_set_operation_lines");
        return set_operation_lines;
    }
    void broadcast_to_charts(int msg) override { calls << QStringLiteral("broadcast_to_charts %1").arg(msg); }
    void play_sound(const std::string& relative) override {
        calls << QStringLiteral("play_sound %1").arg(q(relative));
    }

private:
    // Reads the engine's strings as UTF-8, so Chinese text in a logged line compares equal to a
    // QStringLiteral.
    static QString q(const std::string& s) { return QString::fromStdString(s); }
};

#include "widgets/module_services.h"

#include <QStringList>

namespace {
// Answers every call with "nothing done", so a form works before the main window installs the
// program's services.
class quiet_services final : public module_services {
public:
    void show_docked_viewer(value_range, const QString&, const QString&) override {}
    void show_standalone_viewer(value_range, const QString&, const std::optional<QString>&) override {}
    void close_standalone_viewer() override {}
    void hide_standalone_viewer() override {}
    int standalone_viewer_column() override { return 0; }
    void set_standalone_viewer_column(int) override {}
    void analyse_in_indicator_management(const std::string&, const QString&) override {}
    void addforselfzb(const std::string&, const std::string&) override {}
    void addforfqselfzb(const std::string&, const std::string&) override {}
    bool add_selfzb_condition(tselfzbnode, const std::string&, const std::string&) override { return false; }
    void addforselfcond() override {}
    void addforselfcond_ws() override {}
    bool add_number_group(tzh_group_cond, const std::string&, const std::string&) override { return false; }
    bool add_condition_group(const std::vector<cond_group_member>&, const std::string&) override {
        return false;
    }
    bool add_tail_group(tzh_group_cond, const std::string&, const std::string&) override { return false; }
    void show_condition_list(condition_list) override {}
    void show_handed_over_bets(int32_t) override {}
    void set_second_area_numbers(bool, const std::array<int32_t, 81>&, const std::string&,
                                 const std::string&) override {}
    void set_second_area_results(const std::vector<int32_t>&, const std::string&) override {}
    std::optional<chosen_indicator> choose_indicator(const indicator_request&) override { return {}; }
    std::optional<picked_values> pick_values(const value_pick_request&) override { return {}; }
    std::optional<picked_values> pick_listed_values(const std::string&, const std::vector<std::string>&,
                                                    const std::string&) override {
        return {};
    }
    std::optional<QString> ask_formula_input() override { return {}; }
    std::optional<QString> choose_period() override { return {}; }
    void open_group_send_settings() override {}
    // The braces make an empty optional, not an empty list: the caller sees a cancel rather than a
    // confirmed result without lines.
    std::optional<std::vector<std::string>> ask_removal_lines(int) override { return {}; }
    std::optional<std::vector<std::string>> ask_set_operation_lines() override { return {}; }
    void broadcast_to_charts(int) override {}
    void play_sound(const std::string&) override {}
};

quiet_services quiet;
module_services* installed = nullptr;
} // namespace

module_services& services() {
    return installed ? *installed : quiet;
}

// The pointer is stored, not owned: s must stay alive until another call replaces it. Passing the
// returned value to a later call restores the earlier state, null included.
module_services* install_services(module_services* s) {
    module_services* before = installed;
    installed = s;
    return before;
}

std::optional<QString> pick_value_list(int32_t from, int32_t to) {
    value_pick_request request;
    request.title = QStringLiteral("(取值选择)");
    request.from = from;
    request.to = to;
    request.offer_fault_tolerance = false;
    request.offer_filter_assistant = false;
    const std::optional<picked_values> picked = services().pick_values(request);
    if (!picked)
        return std::nullopt;
    // Values 3, 5 and 12 become "3,5,12". A confirmed pick without values gives an empty text,
    // which stays distinct from the nullopt of a cancel.
    QStringList values;
    for (int32_t v : picked->values)
        values << QString::number(v);
    return values.join(QLatin1Char(','));
}

// A file that cannot be read: the load reports it and changes nothing in memory, the caller goes
// on, and the next save keeps the old bytes as <name>.bad before it writes.

#include <functional>

#include "core/shell/alarm_files.h"
#include "core/text/gbk.h"
#include "core/zb_collect.h"
#include "module_files_support.h"
#include "predict/plans.h"
#include "predict/predict_schemes.h"
#include "trend/chart_system.h"

namespace {

// Returns a check that memory still equals what it is now.
using snapshot = std::function<std::function<bool()>()>;

// Works in two steps. The table of cases is built once, before anything is filled, so it stores
// only a reference to the global. Calling the result copies the value at that moment and returns
// the check against the copy. The type needs a copy constructor and ==.
template <typename T> snapshot snapshot_of(T& global) {
    return [&global] { return [&global, copy = global] { return global == copy; }; };
}

// The target is a function because a path is worked out when its case runs. Here memory is called
// after fill, so the copy holds the filled value.
struct broken_case {
    const char* fixture;
    std::function<std::string()> target;
    std::function<void()> fill, load, save;
    snapshot memory;
};

// The fill functions put in content that differs from an empty state, so a load that clears or
// half fills the global is noticed.
void fill_schemes() {
    tmlszh_fa scheme;
    scheme.str_fa_name = "内存中的方案";
    scheme.items.emplace_back().str_zb = "z_hz";
    mlszh_fa_list = {scheme};
}
void fill_plans() {
    zhgl_ssjh = {};
    zhgl_ssjh.items.emplace_back().str_ssjh_mm = "内存中的计划";
}
void fill_charts() {
    grid_admin = {};
    grid_admin.class_names = {"类"};
    grid_admin.charts.emplace_back().str_grid_mm = "图";
}
void fill_history() {
    // The chosen slot and the filled slot are both 2, which gives a state that can be saved and
    // read back whole.
    alarm_calc = {};
    alarm_calc.b_cur = 2;
    alarm_calc.str_qs[2] = "1期";
}

const std::vector<broken_case>& cases() {
    static const std::vector<broken_case> table = {
        {"broken_truncated.xml", predict_xml_path, fill_schemes, [] { load_predict_xml(predict_xml_path()); },
         [] { save_predict_xml(predict_xml_path()); }, snapshot_of(mlszh_fa_list)},
        {"broken_truncated.xml",
         [] {
             // Sets the global path that the next case reads directly, so this case has to stay
             // ahead of it in the table.
             set_zhgl_xml_path();
             return zhgl_xml_path;
         },
         fill_plans, load_zhgl_xml, save_zhgl_xml, snapshot_of(zhgl_ssjh)},
        {"broken_over_capacity_plans.xml", [] { return zhgl_xml_path; }, fill_plans, load_zhgl_xml,
         save_zhgl_xml, snapshot_of(zhgl_ssjh)},
        {"broken_bad_bytes.xml", vergrid_path, fill_charts, load_vergrid, save_vergrid,
         snapshot_of(grid_admin)},
        {"broken_over_capacity.vg", vergrid_path, fill_charts, load_vergrid, save_vergrid,
         snapshot_of(grid_admin)},
        {"broken_truncated.xml", alarm_calc_xml_path, fill_history, load_alarm_calc_xml, save_alarm_calc_xml,
         snapshot_of(alarm_calc)},
        {"broken_alarm_calc_nine.xml", alarm_calc_xml_path, fill_history, load_alarm_calc_xml,
         save_alarm_calc_xml, snapshot_of(alarm_calc)},
        {"broken_alarm_calc_b_cur.xml", alarm_calc_xml_path, fill_history, load_alarm_calc_xml,
         save_alarm_calc_xml, snapshot_of(alarm_calc)},
        {"broken_bad_bytes.ini", default_alarm_set_path,
         [] {
             alarm_infos = {{"a", "1", "", false}};
         },
         [] { load_alarm_set(""); }, [] { save_alarm_set(""); }, snapshot_of(alarm_infos)},
        {"broken_zb_before_group.zbc", self_zb_collect_path,
         [] {
             zb_collect.self_groups = {{{{"z_hz", "和值"}}, "组"}};
         },
         load_self_zb_collect, save_self_zb_collect, snapshot_of(zb_collect.self_groups)},
    };
    return table;
}

} // namespace

TEST_F(module_files_test, a_broken_file_is_reported_and_kept_and_memory_stays) {
    for (const broken_case& c : cases()) {
        SCOPED_TRACE(c.fixture);
        const std::string target = c.target();
        const std::string original = bytes_of(test_data_path(c.fixture));
        // Replaces whatever an earlier case with the same target saved there.
        write_file_atomic(target, original);
        c.fill();
        const std::function<bool()> unchanged = c.memory();
        // Emptied just before the load, so the load has to add exactly one message and the save
        // exactly one more.
        log.texts.clear();
        c.load();
        EXPECT_TRUE(unchanged());
        // The failed load must leave the file alone too; keeping a copy is the job of the save.
        EXPECT_EQ(bytes_of(target), original);
        // An assertion and not an expectation, because the next line reads the first element.
        ASSERT_EQ(log.texts.size(), 1u);
        EXPECT_NE(log.texts[0].find(target), std::string::npos) << log.texts[0];

        c.save();
        EXPECT_TRUE(unchanged());
        EXPECT_EQ(bytes_of(target + ".bad"), original);
        ASSERT_EQ(log.texts.size(), 2u);
        EXPECT_NE(log.texts[1].find(target + ".bad"), std::string::npos) << log.texts[1];
        // What the save wrote reads back whole.
        log.texts.clear();
        // Memory still holds the filled value, so the file is proved by two things together: no
        // message from the load, and a value that is equal afterwards.
        c.load();
        EXPECT_TRUE(log.texts.empty());
        EXPECT_TRUE(unchanged());
        // Several cases share a target. A copy left behind would push the next one to the name
        // .bad1, and the check for .bad would compare the wrong bytes.
        std::remove((target + ".bad").c_str());
    }
}

TEST_F(module_files_test, a_second_unreadable_copy_gets_a_numbered_name) {
    const std::string target = vergrid_path();
    // The name .bad is already taken, so the save has to leave these bytes alone and use .bad1 for
    // the new copy.
    write_file_atomic(target + ".bad", "older");
    install_fixture("broken_truncated.xml", target);
    load_vergrid();
    save_vergrid();
    EXPECT_EQ(bytes_of(target + ".bad"), "older");
    EXPECT_EQ(bytes_of(target + ".bad1"), bytes_of(test_data_path("broken_truncated.xml")));
}

TEST_F(module_files_test, a_character_outside_gb2312_round_trips) {
    grid_admin = {{}, {"朱镕基喆"}};
    save_vergrid();
    // Looks at the raw bytes, so a substitute character written in its place would fail here,
    // before the reading is tested.
    EXPECT_NE(bytes_of(vergrid_path()).find(utf8_to_gbk("镕")), std::string::npos);
    // Cleared first, so the name can only come from the file.
    grid_admin = {};
    load_vergrid();
    EXPECT_EQ(grid_admin.class_names, std::vector<std::string>{"朱镕基喆"});
}

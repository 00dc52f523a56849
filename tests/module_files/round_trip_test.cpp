// Every module file read and written back gives the same bytes: one table over small fixtures
// that hold the edge cases of each format.

#include <functional>
#include <map>

#include "core/plan_formula_library.h"
#include "core/shell/alarm_files.h"
#include "core/zb_collect.h"
#include "killfix/tdsh_control.h"
#include "module_files_support.h"
#include "predict/plans.h"
#include "predict/predict_schemes.h"
#include "trend/chart_system.h"

namespace {

std::map<std::string, int32_t> control_values;

struct round_trip_case {
    const char* fixture; // under tests/data/module_files
    std::function<std::string()> target;
    std::function<void()> clear, load, save;
};

const std::vector<round_trip_case>& cases() {
    static const std::vector<round_trip_case> table = {
        // two schemes, the second without items; other kinds empty
        {"predict_xml_file_200.xml", predict_xml_path, [] { mlszh_fa_list.clear(); },
         [] { load_predict_xml(predict_xml_path()); }, [] { save_predict_xml(predict_xml_path()); }},
        // a free third slot before a used fourth, 20 empty formulas, formulas with a blank and a
        // quote, p5 beside p20
        {"zhgl_xml_file.xml",
         [] {
             set_zhgl_xml_path();
             return zhgl_xml_path;
         },
         [] { zhgl_ssjh = {}; }, load_zhgl_xml, save_zhgl_xml},
        // statistics text with blanks and a "\"
        {"zhgl_ssjh_gs_library.txt", ssjh_gs_library_path, [] { zhgl_gs_library.clear(); },
         load_ssjh_gs_library, save_ssjh_gs_library},
        // an empty group between two others
        {"selfzbcollect.zbc", self_zb_collect_path, [] { zb_collect.self_groups.clear(); },
         load_self_zb_collect, save_self_zb_collect},
        {"alarm_set_p200.ini", default_alarm_set_path, [] { alarm_infos.clear(); },
         [] { load_alarm_set(""); }, [] { save_alarm_set(""); }},
        // namespaced conditions, a character outside GB2312, the prediction label
        {"alarm_calc.xml", alarm_calc_xml_path, [] { alarm_calc = {}; }, load_alarm_calc_xml,
         save_alarm_calc_xml},
        // a chart without columns, a class without charts
        {"vergrid_p200.vg", vergrid_path, [] { grid_admin = {}; }, load_vergrid, save_vergrid},
        // -1 for choosers with nothing chosen
        {"control.ini", tdsh_control_path, [] { control_values.clear(); },
         [] { load_tdsh_control([](const tdsh_control_key& k, int32_t v) { control_values[k.key] = v; }); },
         [] { save_tdsh_control([](const tdsh_control_key& k) { return control_values.at(k.key); }); }},
    };
    return table;
}

} // namespace

TEST_F(module_files_test, every_file_reads_and_writes_back_the_same_bytes) {
    for (const round_trip_case& c : cases()) {
        SCOPED_TRACE(c.fixture);
        const std::string target = c.target();
        const std::string original =
            read_file_bytes(test_data_path(std::string("module_files/") + c.fixture));
        write_file_atomic(target, original);
        c.clear();
        c.load();
        c.save();
        EXPECT_EQ(bytes_of(target), original);
        // Read back once more: what was written is what the first read gave.
        c.clear();
        c.load();
        c.save();
        EXPECT_EQ(bytes_of(target), original);
        EXPECT_FALSE(file_exists(target + ".bad"));
    }
    EXPECT_TRUE(log.texts.empty());
}

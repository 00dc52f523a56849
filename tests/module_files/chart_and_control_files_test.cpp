// Chart-class files and the fix/kill control file.

#include <map>

#include "core/text/gbk.h"
#include "core/text/ini_file.h"
#include "killfix/tdsh_control.h"
#include "module_files_support.h"
#include "trend/chart_system.h"

namespace {

// The columns differ in caption, start value and b_szws, so a lost or swapped column breaks the
// comparison. With columns = 0 the chart has none, which the tests use for the self-closing
// element and for cheap bulk charts.
tgrid_item chart(const std::string& name, int class_index, int columns = 1) {
    tgrid_item g;
    g.str_grid_mm = name;
    g.class_index = class_index;
    for (int i = 0; i < columns; ++i) {
        titem_data_info c;
        c.str_caption = name + std::to_string(i);
        c.str_zb = "z_hz";
        c.i_qz_from = -i;
        c.b_szws = static_cast<uint8_t>(i);
        c.bln_showcyli = true;
        g.columns.push_back(c);
    }
    return g;
}

// Gives name and class as one text, such as b@1, so order and class are checked together.
std::vector<std::string> chart_names() {
    std::vector<std::string> names;
    for (const tgrid_item& g : grid_admin.charts)
        names.push_back(g.str_grid_mm + "@" + std::to_string(g.class_index));
    return names;
}

} // namespace

TEST_F(module_files_test, interleaved_classes_come_back_grouped_by_class) {
    grid_admin = {{chart("a", 0), chart("b", 1, 3), chart("c", 0, 0)}, {"零", "一"}};
    save_vergrid();
    // The file is in GBK while the literals here are UTF-8, so it is converted before the search.
    const std::string text = gbk_to_utf8(bytes_of(vergrid_path()));
    EXPECT_NE(text.find("<grid_class0 str_grid_class_mm=\"零\"><grid0 str_grid_mm=\"a\" bln_tjq=\"True\">"),
              std::string::npos);
    // Charts are numbered within their class: c is third in memory but second in class 0, so it
    // becomes grid1. Without columns its element closes itself.
    EXPECT_NE(text.find("<grid1 str_grid_mm=\"c\" bln_tjq=\"True\"/></grid_class0>"), std::string::npos);
    const tgrid_admin saved = grid_admin;
    grid_admin = {};
    load_vergrid();
    EXPECT_EQ(chart_names(), (std::vector<std::string>{"a@0", "c@0", "b@1"}));
    // Grouping moves b from place 1 to place 2, with its three columns unchanged.
    EXPECT_EQ(grid_admin.charts[2], saved.charts[1]);
    EXPECT_EQ(grid_admin.class_names, saved.class_names);
}

TEST_F(module_files_test, importing_a_class_twice_adds_its_charts_twice) {
    grid_admin = {{chart("x", 0), chart("y", 1)}, {"甲", "乙"}};
    const std::string class_file = folder.file("b.ltb");
    export_vergrid_class(class_file, 1);
    import_vergrid_class(class_file);
    import_vergrid_class(class_file);
    // The class is matched by its name, so 乙 is not added again. Its charts are not matched and
    // are appended at each import.
    EXPECT_EQ(chart_names(), (std::vector<std::string>{"x@0", "y@1", "y@1", "y@1"}));
    EXPECT_EQ(grid_admin.class_names.size(), 2u);
    EXPECT_EQ(log.texts, std::vector<std::string>(2, "已加载《乙》分类图表到图表系统"));
}

TEST_F(module_files_test, importing_two_classes_reports_the_second_and_appends_new_ones) {
    grid_admin = {{chart("p", 0), chart("q", 1)}, {"甲", "乙"}};
    const std::string system_file = folder.file("all.tbx");
    save_vergrid_file(system_file);
    grid_admin = {{chart("r", 0)}, {"乙"}};
    import_vergrid_class(system_file);
    // 乙 exists and keeps index 0; 甲 is new and goes to the end as index 1.
    EXPECT_EQ(grid_admin.class_names, (std::vector<std::string>{"乙", "甲"}));
    // The class numbers of the file are translated to those in memory: p goes from 0 to 1 and q
    // from 1 to 0.
    EXPECT_EQ(chart_names(), (std::vector<std::string>{"r@0", "p@1", "q@0"}));
    EXPECT_EQ(log.texts, std::vector<std::string>{"已加载《乙》分类图表到图表系统"});
}

TEST_F(module_files_test, exporting_replaces_the_file_with_the_one_class) {
    grid_admin = {{chart("p", 0), chart("q", 1)}, {"甲", "乙"}};
    const std::string file = folder.file("all.tbx");
    save_vergrid_file(file);
    // Writes over the file that held both classes. The exported class is alone in it and is read
    // back with index 0 instead of 1.
    export_vergrid_class(file, 1);
    grid_admin = {};
    load_vergrid_file(file);
    EXPECT_EQ(grid_admin.class_names, std::vector<std::string>{"乙"});
    EXPECT_EQ(chart_names(), std::vector<std::string>{"q@0"});
}

TEST_F(module_files_test, a_column_without_its_number_list_reads_zeros) {
    // A minimal file: the column has its indicator and nothing else, and the class has no name.
    write_file_atomic(vergrid_path(), "<?xml version=\"1.0\"?><ver_grid><grid_class0><grid0><grid_item0 "
                                      "str_zb=\"z_hz\"/></grid0></grid_class0></ver_grid>");
    load_vergrid();
    ASSERT_EQ(grid_admin.charts.size(), 1u);
    ASSERT_EQ(grid_admin.charts[0].columns.size(), 1u);
    // A default item plus the indicator is the expected result, so the absent attributes must read
    // as the defaults. A chart without bln_tjq reads as true.
    titem_data_info expected;
    expected.str_zb = "z_hz";
    EXPECT_EQ(grid_admin.charts[0].columns[0], expected);
    EXPECT_TRUE(grid_admin.charts[0].bln_tjq);
}

TEST_F(module_files_test, importing_a_missing_file_changes_nothing) {
    grid_admin = {{chart("x", 0)}, {"甲"}};
    const tgrid_admin before = grid_admin;
    import_vergrid_class(folder.file("none.ltb"));
    EXPECT_EQ(grid_admin, before);
    // A missing file is reported once and does not throw.
    EXPECT_EQ(log.texts.size(), 1u);
}

TEST_F(module_files_test, an_import_that_would_overfill_the_chart_system_changes_nothing) {
    grid_admin = {{}, {"甲"}};
    // Fills the system up to its capacity, so a single further chart is too many. The charts have
    // no columns, to keep this small.
    for (int i = 0; i < GRID_CHART_CAPACITY; ++i)
        grid_admin.charts.push_back(chart("c", 0, 0));
    const tgrid_admin before = grid_admin;
    const std::string file = folder.file("one.ltb");
    // Saving works on the global, so memory is swapped for one chart to write the file and then
    // set back to the full state.
    grid_admin = {{chart("more", 0, 0)}, {"甲"}};
    save_vergrid_file(file);
    grid_admin = before;
    import_vergrid_class(file);
    // The import is all or nothing: neither the chart nor a class may have been added.
    EXPECT_EQ(grid_admin, before);
    EXPECT_EQ(log.texts.size(), 1u);
}

TEST_F(module_files_test, a_new_installation_chooses_the_defaults) {
    std::map<std::string, int32_t> values;
    // No control file was installed, so the callback receives the defaults. The map is keyed by
    // name, and 23 entries mean 23 different keys.
    load_tdsh_control([&](const tdsh_control_key& k, int32_t v) { values[k.key] = v; });
    ASSERT_EQ(values.size(), 23u);
    // The special key is tested first because it has its own default of 50. The other counts get
    // 8, and keys that are not counts get 0.
    for (const tdsh_control_key& k : tdsh_control_keys())
        EXPECT_EQ(values[k.key], std::string(k.key) == "i_ddtj_gsgs" ? 50 : k.is_count ? 8 : 0) << k.key;
    EXPECT_TRUE(log.texts.empty());
}

TEST_F(module_files_test, a_count_that_is_no_number_stops_the_save_at_its_key) {
    install_fixture("module_files/control.ini", tdsh_control_path());
    save_tdsh_control([](const tdsh_control_key& k) -> int32_t {
        // Thrown from the callback in the middle of the save, in place of a value.
        if (std::string(k.key) == "i_lmsh_gsgs")
            throw convert_error("");
        return 7;
    });
    EXPECT_EQ(log.texts, std::vector<std::string>{"保存窗体参数时出现错误！"});
    const ini_file ini(tdsh_control_path());
    // The save goes key by key and is not undone: i_lmsh_fa already has the new 7, the failing key
    // keeps its 12, and i_ddtj_gsgs, which comes later, keeps its 60.
    EXPECT_EQ(ini.read_integer("tdsh", "i_lmsh_fa", 0), 7);
    EXPECT_EQ(ini.read_integer("tdsh", "i_lmsh_gsgs", 0), 12);
    EXPECT_EQ(ini.read_integer("tdsh", "i_ddtj_gsgs", 0), 60);
}

TEST_F(module_files_test, a_value_the_chooser_refuses_stops_the_load_at_its_key) {
    install_fixture("module_files/control.ini", tdsh_control_path());
    std::vector<std::string> applied;
    load_tdsh_control([&](const tdsh_control_key& k, int32_t) {
        // The load stops in the same way. The three keys before this one stay applied, no later
        // key reaches the callback, and the error ends as a message instead of leaving the
        // function.
        if (std::string(k.key) == "i_hmtd_fa")
            throw range_error();
        applied.push_back(k.key);
    });
    EXPECT_EQ(applied, (std::vector<std::string>{"i_hmsh_fa", "i_hmsh_gsgs", "i_hmsh_lbxs"}));
    EXPECT_EQ(log.texts, std::vector<std::string>{"读入窗体参数时出现错误！"});
}

TEST_F(module_files_test, a_write_error_reaches_the_caller) {
    grid_admin = {{chart("x", 0)}, {"甲"}};
    // Unlike an unreadable file, which is only logged, a failed write is thrown, so callers of
    // these two functions have to be ready for file_error.
    EXPECT_THROW(save_vergrid_file(folder.file("no/such/folder/x.vg")), file_error);
    EXPECT_THROW(export_vergrid_class(folder.file("no/such/folder/x.ltb"), 0), file_error);
}

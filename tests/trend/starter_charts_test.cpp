// The shipped starter chart system: the file equals the table, and every chart builds on the
// keno history with its columns drawn.
#include <gtest/gtest.h>

#include "core/draw/cp_styles.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "formula/globals.h"
#include "history_fixture.h"
#include "test_env.h"
#include "trend/starter_charts.h"
#include "trend/ver_zsd_builder.h"

namespace {
int32_t eight_pixels_a_byte(const std::string& s) {
    return 8 * static_cast<int32_t>(s.size());
}
} // namespace

// The shipped file is generated from the table: build/tools/write_starter_charts data/save
TEST(starter_charts, shipped_file_equals_the_table) {
    temp_data_folder folder;
    const std::string written = folder.file("save/" + starter_chart_file_name());
    write_vergrid_file(written, starter_chart_system(), {0});
    EXPECT_EQ(read_file_bytes(source_data_path("save/" + starter_chart_file_name())),
              read_file_bytes(written));
    EXPECT_EQ(read_vergrid_file(source_data_path("save/" + starter_chart_file_name())),
              starter_chart_system());
}

TEST(starter_charts, every_chart_builds_on_the_keno_history) {
    create_formula_engine();
    use_layout(keno_layout);
    cp_styles[cur_cp_index].lotto_type = 1; // as the shipped kind table has it
    ASSERT_GT(fill_work_dm_from_csv("kl8/kuaile8.csv"), 1000);
    const tgrid_admin system = starter_chart_system();
    ASSERT_FALSE(system.charts.empty());
    const std::string from = std::to_string(work_dm->record(work_dm->record_count() - 99).fields[0]);
    const std::string to = std::to_string(work_dm->record(work_dm->record_count()).fields[0]);
    for (const tgrid_item& def : system.charts) {
        SCOPED_TRACE(def.str_grid_mm);
        EXPECT_EQ(def.class_index, 0);
        ver_zsd_chart chart;
        ASSERT_NO_THROW(chart.prepare(&def, from, to));
        ASSERT_NO_THROW(chart.build({1400, 900, 20, eight_pixels_a_byte}));
        ASSERT_TRUE(chart.has_grid());
        ASSERT_EQ(chart.columns().size(), def.columns.size());
        // Each column's first period row holds something: a ball, a text or a list.
        const t_s_grid& g = chart.grid();
        for (const ver_zsd_column& c : chart.columns()) {
            bool drawn = false;
            for (int32_t x = c.col_first; x < c.col_first + c.col_span; ++x)
                drawn = drawn || !g.get_text(x, 2).empty() || g.cell(x, 2).shape != shape_none;
            EXPECT_TRUE(drawn) << c.info.str_caption;
        }
    }
}

/*
 * Checks the rows of the advanced conditions panel: reading their names from funcpart.fp,
 * collecting the checked ones for a run, restoring them from loaded lines and resetting them. The
 * rows live in the global zh_funcparts, and zh_funcpart_run lists the active ones by number
 * counted from 1.
 */
#include <filesystem>
#include <gtest/gtest.h>

#include "combination/advanced_panel.h"
#include "combination/cond_file.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "workbench_fixture.h"

namespace {

class advanced_panel_test : public workbench_test {};

TEST_F(advanced_panel_test, every_line_is_a_row_up_to_a_hundred) {
    // Blanks around a name are trimmed, but an empty line stays as a nameless row, so later rows
    // keep their places. The final line end adds no row.
    const adv_row_names r = read_adv_row_names(" 数据类型 \r\n\r\n二码过滤\n");
    EXPECT_EQ(r.names, (std::vector<std::string>{"数据类型", "", "二码过滤"}));
    std::string many;
    for (int i = 0; i < 101; ++i)
        many += "r\r\n";
    const adv_row_names capped = read_adv_row_names(many);
    EXPECT_EQ(capped.names.size(), 100u);
    EXPECT_EQ(capped.left_out, 1);

    EXPECT_EQ(build_adv_panel(), std::vector<std::string>{"缺少高级条件的相关文件。"});
    EXPECT_TRUE(zh_funcparts.empty());
    std::filesystem::create_directories(app_dir + "database");
    write_file_atomic(app_dir + "database/funcpart.fp", utf8_to_gbk(many));
    const std::vector<std::string> msg = build_adv_panel();
    ASSERT_EQ(msg.size(), 1u);
    EXPECT_NE(msg[0].find("funcpart.fp"), std::string::npos);
    EXPECT_NE(msg[0].find("1行未载入"), std::string::npos);
    EXPECT_EQ(zh_funcparts.size(), 100u);
}

TEST_F(advanced_panel_test, collect_restore_and_reset) {
    zh_funcparts.resize(3);
    zh_funcparts[1] = {"定位匹配", "D|1", "z_num1>2", 1, 1, {}};
    zh_funcparts[2] = {"自由匹配", "Z|2", "z_num2>2", 0, 0, {}};
    const std::vector<zh_adv_line> run = collect_adv_conds();
    ASSERT_EQ(run.size(), 1u);
    EXPECT_EQ(run[0].text, "D|1");
    EXPECT_EQ(run[0].position, 1);
    // The checked row has index 1 and is therefore listed as 2.
    EXPECT_EQ(zh_funcpart_run, std::vector<int32_t>{2});
    // Unchecking keeps what the builder set.
    EXPECT_EQ(zh_funcparts[2].formula, "z_num2>2");

    // The first line fills row 0. The second, whose 7 lies past the three rows, fills none, and
    // row 1 loses its old content.
    restore_adv_rows({{"E|0", "z_num3>0", 0, 0}, {"X", "z_num1", 7, 1}});
    EXPECT_EQ(zh_funcparts[0].checked, 1);
    EXPECT_EQ(zh_funcparts[0].cond_text, "E|0");
    EXPECT_EQ(zh_funcparts[1].checked, 0);
    EXPECT_EQ(zh_funcparts[1].formula, "");
    EXPECT_EQ(zh_funcpart_run, std::vector<int32_t>{1});

    reset_zq_conds(zh_zq);
    EXPECT_EQ(zh_funcparts[0].checked, 0);
    EXPECT_EQ(zh_funcparts[0].cond_text, "");
    EXPECT_TRUE(zh_funcpart_run.empty());
}

} // namespace

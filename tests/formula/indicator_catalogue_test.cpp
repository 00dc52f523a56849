/*
 * Checks the table that gives an indicator code its caption and value range. lookup_indicator_info
 * leaves its answer in the global zb_info, which the tests read after each call; ranges can depend
 * on the layout set before the lookup, and the caption of f_num1 on the current entry of
 * cp_styles.
 */
#include <gtest/gtest.h>

#include "core/draw/cp_styles.h"
#include "core/globals.h"
#include "formula/indicators/indicator_catalogue.h"
#include "history_fixture.h"

namespace {

struct expected_row {
    const char* code;
    const char* caption;
    int32_t min, max;
};

void expect_rows(const std::vector<expected_row>& rows) {
    for (const auto& r : rows) {
        lookup_indicator_info(r.code);
        EXPECT_EQ(zb_info.code, r.code);
        EXPECT_EQ(zb_info.caption, r.caption) << r.code;
        EXPECT_EQ(zb_info.min, r.min) << r.code;
        EXPECT_EQ(zb_info.max, r.max) << r.code;
    }
}

} // namespace

TEST(indicator_catalogue, holds_239_rows) {
    EXPECT_EQ(indicator_catalogue_size(), 239);
}

TEST(indicator_catalogue, ranges_follow_the_current_kind) {
    use_layout(keno_layout);
    // Limits can come from the layout: twenty numbers up to 80 give z_xjhe 20 * 80 = 1600 and
    // z_lmzs 20 - 1 = 19, six numbers up to 33 give 198 and 5.
    expect_rows({
        {"z_xjhe", "小奇数和值", 0, 1600},
        {"z_aver", "主区平均值", 3, 77},
        {"z_lmzs", "主区连码组数", 0, 19},
        {"z_num3", "红号三", 1, 80},
        {"z_c4y3", "除4余3个数", 0, 20},
        {"z_zdjj", "主区最大邻位间距", 1, 79},
        {"xh21", "线和2_1", 3, 65},
        {"xh61zf", "线和6_1(极和)振幅", 0, 65},
        {"xc61zf", "线差6_1(极差)振幅", 0, 32},
        {"xh73", "线和7_3", 3, 65},
        {"z_hzyl", "主区和值遗漏", 0, 500},
        {"z_hwylzf", "主区和尾遗漏振幅", 0, 50},
        {"z_averzf", "主区平均值振幅", 0, 33},
        {"z_lmzszf", "主区连码组数振幅", 0, 19},
        {"z_num5ylzf", "红号五遗漏振幅", 0, 150},
    });
    use_layout(ssq_layout);
    expect_rows({
        {"z_xjhe", "小奇数和值", 0, 198},
        {"z_aver", "主区平均值", 3, 30},
        {"z_lmzs", "主区连码组数", 0, 5},
        {"f_num1zf", "蓝号振幅", 0, 16},
    });
}

TEST(indicator_catalogue, unknown_codes_keep_the_previous_caption_and_range) {
    use_layout(keno_layout);
    // This known code leaves the caption and range that the unknown codes below must not change;
    // the code itself is still replaced.
    lookup_indicator_info("z_hz");
    for (const char* code : {"z_hz+1", "Z_HZ", "z_num6ylzf", "z_num7ylzf", "test", "z_num8", "z_num20",
                             "z_whlwr_lmgs_0", "xh11"}) {
        lookup_indicator_info(code);
        EXPECT_EQ(zb_info.code, code);
        EXPECT_EQ(zb_info.caption, "主区和值") << code;
        EXPECT_EQ(zb_info.min, 30) << code;
        EXPECT_EQ(zb_info.max, 180) << code;
    }
}

TEST(indicator_catalogue, first_second_area_number_is_named_after_the_area) {
    use_layout(ssq_layout);
    // cur_cp_index and cp_styles are globals that outlive this test, so both are put back at the
    // end; EXPECT checks let the run get there even after a failure.
    int saved = cur_cp_index;
    std::string saved_caption = cp_styles[0].sub_caption;
    cur_cp_index = 0;
    cp_styles[0].sub_caption = "副号";
    lookup_indicator_info("f_num1");
    // 副号 gets the numeral 一 appended, 蓝球 below is taken as it stands.
    EXPECT_EQ(zb_info.caption, "副号一");
    EXPECT_EQ(zb_info.max, 16);
    cp_styles[0].sub_caption = "蓝球";
    lookup_indicator_info("f_num1");
    EXPECT_EQ(zb_info.caption, "蓝球");
    cp_styles[0].sub_caption = saved_caption;
    cur_cp_index = saved;
}

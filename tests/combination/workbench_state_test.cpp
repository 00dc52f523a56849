/*
 * Checks the period list, the choice of second-zone tabs, the reset of the main zone and the
 * marking of picked numbers. The period and reset tests work on the fixture's global tables and
 * set up the draws or the kind they need, while the tab and pick tests depend on their arguments
 * alone. Marks are arrays indexed by the number itself, and zq_numbers_text turns them into text
 * for comparison.
 */
#include "combination/globals.h"
#include "combination/workbench_state.h"
#include "core/draw/prediction_row.h"
#include "core/globals.h"
#include "workbench_fixture.h"

namespace {

class workbench_state_test : public workbench_test {};

TEST_F(workbench_state_test, the_period_list_ends_with_the_undrawn_period_and_skips_the_prediction_row) {
    fill_work_dm({{1}, {2}, {3}}, 2024050);
    // The placeholder becomes a fourth record. The list must show it as the closing 未开奖期 and not
    // as a period of its own.
    append_placeholder_row(*work_dm, 20);
    // The cursor is parked on a middle record so that the last check can tell whether building the
    // list left it in place.
    work_dm->set_rec_no(2);
    EXPECT_EQ(zq_period_items(), (std::vector<std::string>{"2024050", "2024051", "2024052", "未开奖期"}));
    EXPECT_EQ(work_dm->rec_no(), 2);
}

TEST_F(workbench_state_test, second_zone_tabs_follow_the_second_area) {
    struct row {
        int32_t sub_count;
        const char* caption;
        bool lhgl, fqgl, sqzh;
    };
    // The caption matters only while the second area has numbers: 特别号 turns on one tab with a
    // count of 1 and none with 0.
    const row rows[] = {
        {0, "", false, false, false},      {1, "蓝球", true, false, true},     {2, "后区", false, true, true},
        {1, "特别号", true, false, false}, {0, "特别号", false, false, false},
    };
    for (const row& r : rows) {
        const zq_second_zone_tabs tabs = second_zone_tabs(r.sub_count, r.caption);
        EXPECT_EQ(tabs.lhgl, r.lhgl) << r.sub_count << r.caption;
        EXPECT_EQ(tabs.fqgl, r.fqgl) << r.sub_count << r.caption;
        EXPECT_EQ(tabs.sqzh, r.sqzh) << r.sub_count << r.caption;
    }
}

TEST_F(workbench_state_test, a_reset_empties_the_main_zone_and_keeps_the_spacing_options) {
    use_kind({5, 0, 1, 35, 0, 0});
    set_zq_marks(zh_zq.zq_selectable, {1, 2, 3}, -1);
    set_zq_marks(zh_zq.zq_fixed, {2}, 1);
    // All four options are switched on, so the checks below can tell the two that the reset clears
    // from the two it keeps.
    zh_zq.cb_nothistory = zh_zq.cb_rcnumlimit = zh_zq.cb_notequaldist = zh_zq.cb_specnext = true;
    add_number_group({1}, {1});
    add_tail_group({1}, {1});
    add_custom("z_num1", {1});
    add_advanced("z_num1=1");
    reset_zq_conds(zh_zq);
    // Each number takes two digits and a blank, so a full pool of 35 gives 105 characters.
    EXPECT_EQ(zq_numbers_text(zh_zq.zq_selectable).size(), 35u * 3);
    EXPECT_EQ(zq_numbers_text(zh_zq.zq_selectable).substr(0, 9), "01 02 03 ");
    EXPECT_EQ(zq_numbers_text(zh_zq.zq_fixed), "");
    EXPECT_FALSE(zh_zq.cb_nothistory || zh_zq.cb_rcnumlimit);
    EXPECT_TRUE(zh_zq.cb_notequaldist && zh_zq.cb_specnext);
    EXPECT_EQ(zh_hmset.count + zh_wsset.count + zh_selfzb.count, 0);
    // After the reset the advanced panel still has a first row, only unchecked; at(0) would throw
    // on an empty list.
    EXPECT_EQ(zh_funcparts.at(0).checked, 0);

    // A digit game's pool starts at its 0.
    use_kind({3, 0, 0, 9, 0, 0}, false);
    reset_zq_conds(zh_zq);
    EXPECT_EQ(zq_numbers_text(zh_zq.zq_selectable), "00 01 02 03 04 05 06 07 08 09 ");
}

} // namespace

namespace {

TEST(picked_marks, a_pick_marks_the_chosen_numbers_and_a_fixed_pick_over_the_limit_marks_none) {
    std::array<int32_t, 81> marks{};
    marks[40] = -1; // outside the area: kept
    EXPECT_EQ(set_picked_marks(marks, 1, 12, {3, 5}, 2, "副区"), "");
    EXPECT_EQ(zq_numbers_text(marks), "03 05 40 ");
    EXPECT_EQ(marks[3], -1);
    // A refused pick still clears the old marks inside 1..12, so 3 and 5 are gone afterwards,
    // while 40 lies outside and stays.
    EXPECT_EQ(set_picked_marks(marks, 1, 12, {3, 5, 7}, 2, "副区"), "选择副区胆码不能大于2个");
    EXPECT_EQ(zq_numbers_text(marks), "40 ");
    // A limit of 0 means no limit, so all seven numbers are marked.
    EXPECT_EQ(set_picked_marks(marks, 1, 35, {1, 2, 3, 4, 5, 6, 7}, 0, "红号"), "");
    EXPECT_EQ(zq_numbers_text(marks), "01 02 03 04 05 06 07 40 ");
}

} // namespace

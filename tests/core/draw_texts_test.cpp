/*
 * Checks the three texts that describe the current draw (runs of consecutive numbers, numbers one
 * away from the previous draw's, and groups sharing a last digit) over several layouts and bet
 * sizes, then the small string helpers beside them. Building the texts must leave the table's
 * cursor where it was.
 */
#include <gtest/gtest.h>

#include "core/draw/draw_texts.h"
#include "history_fixture.h"
#include "kind_state.h"

namespace {

struct text_case {
    kind_layout layout;
    int bet;
    std::vector<std::vector<int>> draws; // the last is the current draw
    int rec;                             // the current record
    std::string runs, neighbours, tails;
};

} // namespace

TEST_F(kind_test, draw_texts_describe_the_current_draw) {
    const std::vector<int> keno = {1, 2, 5, 6, 7, 10, 12, 20, 22, 31, 33, 41, 45, 51, 55, 60, 66, 70, 75, 80};
    // The first record has no predecessor and is compared with itself, which is why 1, 2, 5, 6, 7
    // list all five as neighbours. Numbers beyond the bet count are ignored: the trailing 3 of the
    // ssq draw would otherwise extend the run 01,02. Tail groups need two members, and tail 0
    // comes last.
    const text_case cases[] = {
        {keno_layout,
         20,
         {{3, 4, 9, 11, 13, 15, 17, 19, 21, 23, 24, 25, 27, 29, 35, 37, 39, 43, 47, 49}, keno},
         2,
         "01,02 | 05,06,07",
         "02,05,10,12,20,22,",
         "01,31,41,51 | 02,12,22 | 05,45,55,75 | 06,66 | 10,20,60,70,80"},
        {ssq_layout, 6, {{1, 2, 5, 6, 7, 10, 3}}, 1, "01,02 | 05,06,07", "01,02,05,06,07,", ""},
        {dlt_layout, 5, {{1, 5, 11, 15, 21, 1, 2}}, 1, "", "", "01,11,21 | 05,15"},
        {dlt_layout, 4, {{5, 10, 30, 33}, {4, 6, 11, 20}}, 2, "", "04,06,11,", ""},
        {dlt_layout, 2, {{1, 2}}, 1, "01,02", "01,02,", ""},
        {dlt_layout, 1, {{7}}, 1, "", "", ""},
    };
    for (const text_case& c : cases) {
        use_layout(c.layout);
        main_count = c.bet;
        fill_work_dm(c.draws);
        work_dm->set_rec_no(c.rec);
        // Starting from "x" exposes a function that appends or leaves its argument alone, even
        // where the expected text is empty.
        std::string runs = "x", neighbours = "x", tails = "x";
        consecutive_runs_text(runs);
        neighbour_numbers_text(neighbours);
        same_tail_groups_text(tails);
        EXPECT_EQ(runs, c.runs) << c.bet;
        EXPECT_EQ(neighbours, c.neighbours) << c.bet;
        EXPECT_EQ(tails, c.tails) << c.bet;
        EXPECT_EQ(work_dm->rec_no(), c.rec);
    }
}

TEST(draw_texts, count_substr_and_components) {
    EXPECT_EQ(count_substr("ab", "ababab"), 3);
    // Matches do not overlap: once the first two letters are taken, a single "a" is left.
    EXPECT_EQ(count_substr("aa", "aaa"), 1);
    EXPECT_EQ(count_substr("", "aaa"), 0);
    EXPECT_EQ(count_substr("x", ""), 0);

    std::string caption = "keep", wrapped = "keep";
    component_caption(6, caption);
    wrap_component_formula("z_hz", 6, wrapped);
    EXPECT_EQ(caption, "012路");
    EXPECT_EQ(wrapped, "(z_hz)%3");
    component_caption(0, caption);
    wrap_component_formula("z_hz", 0, wrapped);
    EXPECT_EQ(caption, "");
    EXPECT_EQ(wrapped, "z_hz");
    wrap_component_formula("z_hz", 11, wrapped);
    EXPECT_EQ(wrapped, "lwr(z_hz)");
    // An index outside the known components leaves the output untouched, unlike index 0, which
    // empties the caption and returns the bare formula.
    caption = wrapped = "keep";
    component_caption(12, caption);
    wrap_component_formula("z_hz", -1, wrapped);
    EXPECT_EQ(caption, "keep");
    EXPECT_EQ(wrapped, "keep");
}

/*
 * Fills the shared tables of number combinations for several game layouts and checks the rows,
 * their order, the counts and the lookups. The generators recurse with a chosen buffer, a depth
 * and a top number, and advance the global counters zh_result_count and sub_comb_count. Those
 * counters outlive a test, so the fixture clears them first, and a test that generates twice
 * clears them in between. Rows and the numbers inside them count from 1.
 */
#include <gtest/gtest.h>

#include "combination/globals.h"
#include "combination/zh_tables.h"
#include "history_fixture.h"
#include "kind_state.h"

namespace {

class zh_tables_test : public kind_test {
protected:
    void SetUp() override {
        kind_test::SetUp();
        zh_result_count = 0;
        sub_comb_count = 0;
    }
    void TearDown() override {
        zh_result_count = 0;
        kind_test::TearDown();
    }
    // Copies slots 1..main_count of a row, so main_count must still be the bet size the table was
    // generated with. Vectors compare lexicographically, which lets the order check use plain <.
    std::vector<int> row(int32_t r) const {
        std::vector<int> out;
        for (int i = 1; i <= main_count; ++i)
            out.push_back(zh_result[size_t(r)].b[size_t(i)]);
        return out;
    }
    message_log log;
};

} // namespace

TEST_F(zh_tables_test, every_combination_in_lexicographic_order) {
    struct row_case {
        kind_layout layout;
        // The row counts are binomials: 3 of 5 gives 10, 20 of 21 gives 21 and 5 of 35 gives
        // 324632. An empty first list skips the checks on single rows.
        int bet;
        uint8_t top;
        int32_t rows;
        std::vector<int> first, second, last;
    } cases[] = {
        {keno_layout, 3, 5, 10, {1, 2, 3}, {1, 2, 4}, {3, 4, 5}},
        {keno_layout, 20, 21, 21, {}, {}, {}},
        {dlt_layout, 5, 35, 324632, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 6}, {31, 32, 33, 34, 35}},
    };
    for (const row_case& c : cases) {
        use_layout(c.layout);
        main_count = c.bet;
        zh_result_count = 0;
        zh_chosen_buffer chosen{};
        ASSERT_TRUE(gen_main_zh_table(chosen, 0, c.top));
        EXPECT_EQ(zh_result_count, c.rows);
        if (!c.first.empty()) {
            EXPECT_EQ(row(1), c.first);
            EXPECT_EQ(row(2), c.second);
            EXPECT_EQ(row(zh_result_count), c.last);
        }
        // Strictly rising neighbours also rule out duplicate rows.
        for (int32_t r = 2; r <= zh_result_count; ++r)
            ASSERT_LT(row(r - 1), row(r)) << r;

        // Starting at 7 shows that counting adds to the total it is given instead of overwriting
        // it.
        int32_t total = 7, none = 0;
        count_main_zh(0, c.top, none, total);
        EXPECT_EQ(total, 7 + c.rows);
    }
}

TEST_F(zh_tables_test, a_table_past_the_capacity_is_refused_and_the_rows_stay) {
    use_layout(ssq_layout);
    zh_result_count = 2;
    zh_result[1].b[1] = 9;
    // With a count of 2, row 3 is the next to be written, so its marker would change if generation
    // stored anything before refusing.
    zh_result[3].b[1] = 77;
    zh_chosen_buffer chosen{};
    EXPECT_FALSE(gen_main_zh_table(chosen, 0, 33)); // 1,107,568 rows
    EXPECT_EQ(zh_result_count, 2);
    EXPECT_EQ(zh_result[1].b[1], 9);
    EXPECT_EQ(zh_result[3].b[1], 77);
    EXPECT_EQ(chosen[0], 0);
    ASSERT_EQ(log.texts.size(), 1u);
    EXPECT_NE(log.texts[0].find("1000000"), std::string::npos);

    // Counting does not store, so it answers for any range that fits 32 bits.
    int32_t total = 0, none = 0;
    count_main_zh(0, 33, none, total);
    EXPECT_EQ(total, 1107568);
}

TEST_F(zh_tables_test, counting_twenty_of_eighty_overflows_at_once) {
    use_layout(keno_layout);
    int32_t total = 0, none = 0;
    // 20 of 80 is about 3.5e18, far above the 32-bit limit.
    EXPECT_THROW(count_main_zh(0, 80, none, total), int_overflow_error);
    // With 19 chosen one of the 80 - 19 left completes a bet.
    int32_t chosen = 19;
    count_main_zh(19, 80, chosen, total);
    EXPECT_EQ(total, 61);
}

TEST_F(zh_tables_test, finders_answer_the_first_equal_row_or_zero) {
    use_layout(keno_layout);
    main_count = 3;
    zh_chosen_buffer chosen{};
    ASSERT_TRUE(gen_main_zh_table(chosen, 0, 5));
    EXPECT_EQ(find_main_zh(std::vector<int32_t>{0, 1, 2, 3}), 1);
    // Slot 0 of the wanted row is padding. In order, 1 2 3 is row 1, the six rows with a 1 come
    // first, 2 3 4 is row 7 and 2 3 5 is row 8.
    EXPECT_EQ(find_main_zh(std::vector<int32_t>{0, 2, 3, 5}), 8);
    // Numbers are compared slot by slot, so the same set in descending order is not found.
    EXPECT_EQ(find_main_zh(std::vector<int32_t>{0, 3, 2, 1}), 0);

    use_layout(dlt_layout);
    sub_chosen_buffer sub{};
    ASSERT_TRUE(gen_sub_zh_table(sub, 0, 12));
    EXPECT_EQ(sub_comb_count, 66);
    EXPECT_EQ(sub_combs[66][1], 11);
    EXPECT_EQ(sub_combs[66][2], 12);
    EXPECT_EQ(find_sub_zh(std::vector<uint8_t>{0, 1, 3}), 2);
    EXPECT_EQ(find_sub_zh(std::vector<uint8_t>{0, 12, 11}), 0);
    // 2 of 16 is 120 pairs, more than the table holds.
    sub_comb_count = 0;
    EXPECT_FALSE(gen_sub_zh_table(sub, 0, 16));
    EXPECT_EQ(sub_comb_count, 0);
}

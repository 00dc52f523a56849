#include <gtest/gtest.h>
#include <numeric>
#include <vector>

#include "core/globals.h"
#include "formula/interpreter/follow_up_stats.h"
#include "formula_support.h"
#include "history_fixture.h"

namespace {

// Numbers 1..35 in the order given first, then the rest ascending.
std::vector<int32_t> ranking(const std::vector<int32_t>& head) {
    std::vector<int32_t> out = head;
    for (int32_t n = 1; n <= 35; ++n)
        if (std::find(head.begin(), head.end(), n) == head.end())
            out.push_back(n);
    return out;
}

std::vector<int32_t> range(int32_t a, int32_t b) {
    std::vector<int32_t> out(size_t(b - a + 1));
    std::iota(out.begin(), out.end(), a);
    return out;
}

std::vector<int32_t> concat(std::initializer_list<std::vector<int32_t>> parts) {
    std::vector<int32_t> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

} // namespace

TEST(follow_up_stats, numbers_ranked_by_what_followed_matching_draws) {
    use_layout(dlt_layout);
    fill_work_dm({{1, 2, 3, 4, 5, 1, 2},
                  {6, 7, 8, 9, 10, 1, 2},
                  {1, 2, 3, 4, 5, 1, 2},
                  {11, 12, 13, 14, 15, 1, 2},
                  {1, 2, 3, 4, 5, 1, 2}});
    struct stats_case {
        std::string mask;
        int32_t skip, follow, back, max_scan;
        std::vector<int32_t> ranked;
    } cases[] = {
        // Earlier equal draws only; the reference's own followers lie at the cursor or beyond.
        {"11111", 1, 1, 0, 0, ranking(concat({range(6, 10), range(11, 15)}))},
        // No "1" matches every draw: plain frequencies of the following periods.
        {"00000", 1, 2, 0, 0, ranking(concat({range(1, 5), range(11, 15), range(6, 10)}))},
        {"00000", 1, 2, 0, 2, ranking(range(11, 15))}, // records 5..3 only
        {"10000", 3, 1, 0, 0, ranking(range(11, 15))},
        // Reference two draws back: record 3; its followers before the cursor count.
        {"11111", 1, 1, 2, 0, ranking(range(6, 15))},
        // Back past the first record: nothing is scanned.
        {"11111", 1, 1, 9, 0, ranking({})},
    };
    for (const stats_case& c : cases) {
        work_dm->set_rec_no(5);
        std::vector<int32_t> counts(36, -1);
        follow_up_stats_positions(counts, c.mask, c.skip, c.follow, c.back, c.max_scan, false);
        EXPECT_EQ(std::vector<int32_t>(counts.begin() + 1, counts.end()), c.ranked)
            << c.mask << " " << c.back;
        EXPECT_EQ(work_dm->rec_no(), 5);
    }
}

TEST(follow_up_stats, any_order_uses_each_number_of_a_draw_once) {
    use_layout(dlt_layout);
    main_count = 2;
    fill_work_dm({{5, 5}, {7, 8}, {5, 9}, {30, 31}, {5, 5}});
    work_dm->set_rec_no(5);
    std::vector<int32_t> counts(36, -1);
    follow_up_stats_positions(counts, "11", 1, 1, 0, 0, true);
    // Only record 1 matches 5 5; record 3 holds 5 once.
    EXPECT_EQ(std::vector<int32_t>(counts.begin() + 1, counts.begin() + 4), (std::vector<int32_t>{7, 8, 1}));
    EXPECT_EQ(work_dm->rec_no(), 5);
}

TEST(follow_up_stats, formula_value_picked_by_the_magic_formula) {
    use_layout(dlt_layout);
    std::vector<std::vector<int>> draws;
    for (int v : {1, 2, 1, 3, 1, 2, 1})
        draws.push_back({v, 20, 21, 22, 23, 1, 2});
    fill_work_dm(draws);
    compile_formula("1"); // the compiler exists
    struct pick_case {
        int32_t index, rec;
        std::string magic;
        int32_t value;
    } cases[] = {
        // Followers of value 1 one period on: 2 twice, 3 once; ranked 1, 3, 2.
        {0, 7, "0", 1},
        {0, 7, "1", 3},
        {0, 7, "5", 2},
        {0, 7, "z_num1", 2},
        // Two periods on: 1 twice, 2 twice, 3 once; ranked 3, 1, 2.
        {1, 7, "0", 3},
        {1, 7, "2", 2},
        // Two back from record 2 is past the first record: no counts, ranked 1, 2, 3.
        {0, 2, "1", 2},
    };
    for (const pick_case& c : cases) {
        magic_gs = {};
        magic_gs[size_t(c.index)] = c.magic;
        work_dm->set_rec_no(c.rec);
        EXPECT_EQ(follow_up_stats_formula("z_num1", 1, 3, c.index), c.value) << c.index << " " << c.magic;
        EXPECT_EQ(work_dm->rec_no(), c.rec);
    }
    magic_gs = {};
}

TEST(follow_up_stats, twenty_number_draws_match_at_the_masked_positions) {
    use_layout(keno_layout);
    std::vector<int> a(20), b(20), c(20);
    for (int i = 0; i < 20; ++i) {
        a[size_t(i)] = i + 1;  // 1..20
        b[size_t(i)] = i + 41; // 41..60
        c[size_t(i)] = i + 21; // 21..40
    }
    std::vector<int> a2 = a;
    a2[19] = 80; // equal to a in its first position only
    fill_work_dm({a, b, a2, c, a});
    struct keno_case {
        std::string mask;
        std::vector<int32_t> head;
    } cases[] = {
        {std::string(20, '1'), range(41, 60)},         // only record 1 equals the reference
        {"1", concat({range(21, 40), range(41, 60)})}, // records 3 and 1 match
        {std::string(19, '0') + "1", range(41, 60)},   // 20 stands last in record 1 only
    };
    for (const keno_case& k : cases) {
        work_dm->set_rec_no(5);
        std::vector<int32_t> counts(81, -1);
        follow_up_stats_positions(counts, k.mask, 1, 1, 0, 0, false);
        std::vector<int32_t> want = k.head;
        for (int32_t n = 1; n <= 80; ++n)
            if (std::find(k.head.begin(), k.head.end(), n) == k.head.end())
                want.push_back(n);
        EXPECT_EQ(std::vector<int32_t>(counts.begin() + 1, counts.end()), want) << k.mask;
        EXPECT_EQ(work_dm->rec_no(), 5);
    }
}

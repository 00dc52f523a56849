// Six draws whose first three numbers repeat, skip and move between periods, as a 20-number keno
// history and as a 5+2 two-area history. The first three numbers are the same in both:
//   record 1:  5 10 15    record 4:  5 10 18
//   record 2:  5 11 16    record 5:  7 12 19
//   record 3:  6 10 17    record 6:  5 10 20
// Keno positions 4..20 hold 61..77 in every draw; two-area positions 4 and 5 hold 30 and 31, and
// the second area holds (1,2) (3,4) (1,12) (5,6) (1,2) (1,7).
#pragma once

#include <climits>
#include <gtest/gtest.h>
#include <vector>

#include "formula_support.h"
#include "history_fixture.h"

constexpr int first_three[6][3] = {{5, 10, 15}, {5, 11, 16}, {6, 10, 17},
                                   {5, 10, 18}, {7, 12, 19}, {5, 10, 20}};

inline void use_keno_lookback() {
    use_layout(keno_layout);
    std::vector<std::vector<int>> draws;
    for (const auto& f : first_three) {
        std::vector<int> d(f, f + 3);
        for (int n = 61; n <= 77; ++n)
            d.push_back(n);
        draws.push_back(d);
    }
    fill_work_dm(draws);
}

inline void use_dlt_lookback() {
    use_layout(dlt_layout);
    constexpr int second[6][2] = {{1, 2}, {3, 4}, {1, 12}, {5, 6}, {1, 2}, {1, 7}};
    std::vector<std::vector<int>> draws;
    for (int r = 0; r < 6; ++r)
        draws.push_back(
            {first_three[r][0], first_three[r][1], first_three[r][2], 30, 31, second[r][0], second[r][1]});
    fill_work_dm(draws);
}

// A row of a worked-example table: the value of a formula at a record of each history.
constexpr int NOT_CHECKED = INT_MIN;
struct lookback_case {
    const char* formula;
    int rec;
    int keno;
    int dlt;
};

// Evaluates every case on both histories; NOT_CHECKED skips a history.
inline void check_cases(const lookback_case* first, const lookback_case* last) {
    use_keno_lookback();
    for (auto c = first; c != last; ++c) {
        if (c->keno != NOT_CHECKED) {
            EXPECT_EQ(eval_formula_at(c->formula, c->rec), c->keno)
                << "keno: " << c->formula << " @" << c->rec;
        }
    }
    use_dlt_lookback();
    for (auto c = first; c != last; ++c) {
        if (c->dlt != NOT_CHECKED) {
            EXPECT_EQ(eval_formula_at(c->formula, c->rec), c->dlt) << "5+2: " << c->formula << " @" << c->rec;
        }
    }
}

// The small histories of the partition and matrix tests: six keno draws (four blocks of twenty,
// then five numbers of four of those blocks) and six 5+2 draws whose second-area numbers must
// never count.
#pragma once

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "formula_support.h"
#include "history_fixture.h"

inline void use_keno_history() {
    use_layout(keno_layout);
    std::vector<std::vector<int>> draws;
    for (int first : {1, 11, 21, 41, 61}) {
        std::vector<int> d;
        for (int i = 0; i < 20; ++i)
            d.push_back(first + i);
        draws.push_back(d);
    }
    draws.push_back({1, 2, 3, 4, 5, 21, 22, 23, 24, 25, 41, 42, 43, 44, 45, 61, 62, 63, 64, 65});
    fill_work_dm(draws);
}

inline void use_dlt_history() {
    use_layout(dlt_layout);
    fill_work_dm({{1, 2, 3, 4, 5, 1, 2},
                  {3, 4, 5, 6, 7, 3, 4},
                  {10, 20, 30, 31, 35, 5, 6},
                  {1, 11, 21, 31, 33, 1, 2},
                  {2, 12, 22, 32, 34, 7, 8},
                  {5, 10, 15, 20, 25, 9, 10}});
}

// One worked example: a formula, the record it is evaluated at, and its value on each history.
struct worked_case {
    const char* formula;
    int rec;
    int keno;
    int dlt;
};

// A suite run once on each history: the parameter is true for keno, false for the two-area one.
class block_history_test : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam())
            use_keno_history();
        else
            use_dlt_history();
    }
    // Every case evaluates to its value on the history of this run.
    template <size_t N> void expect_worked_cases(const worked_case (&cases)[N]) {
        for (const worked_case& c : cases)
            EXPECT_EQ(eval_formula_at(c.formula, c.rec), GetParam() ? c.keno : c.dlt)
                << c.formula << " on record " << c.rec;
    }
};

// Test names "keno" and "two_area" for the two runs.
inline std::string block_history_name(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "keno" : "two_area";
}

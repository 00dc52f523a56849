// Random statistics deduction for the 不定位杀号 tab: for each scheme a..b, N times over, all 80
// formulas of a copy of the scheme are replaced by random ones ("[q]" + make_random_gs over the
// main area), the copy's first F formulas are back-tested at the last T rows (the last T - 1
// periods and the coming draw), and the kills are condensed in three rounds:
// 1. per row, the numbers that e1from..e1to formulas kill;
// 2. per randomisation, the numbers whose count of round-1 rows (total1) lies in e2from..e2to,
//    counted per scheme (total2);
// 3. per scheme, the numbers whose total2 lies in e3from..e3to, counted over the schemes (total3).
// The formulas are drawn from the one random source in that order (scheme, randomisation,
// formula) before any back-test runs, so the text for a seed is the same on any number of
// threads. The tab's schemes, its file and its grid are never touched.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formula/walks/formula_columns.h"
#include "formula/walks/worker_runner.h"

struct dctj_request {
    int32_t scheme_from = 1;    // a, 1..10
    int32_t scheme_to = 5;      // b; a > b examines no scheme
    int32_t randomisations = 5; // N
    int32_t formula_count = 80; // F, 1..80
    int32_t periods = 1;        // T
    int32_t tab_periods = 0;    // R: the periods the tab back-tests
    // e1from, e1to, e2from, e2to, e3from, e3to as typed; they are read as integers.
    std::array<std::string, 6> bounds{"8", "100", "1", "100", "2", "100"};
    std::string indicator_code = "z_hw"; // printed in the header
    int threads = 1;
    walk_control* control = nullptr;
    walk_wait_hook wait;
};

struct dctj_result {
    std::vector<std::string> lines;
    bool stopped = false; // the memo ends where the run was stopped
};

// "统计期数不能大于定胆杀号中的显示期数!" (engine_error) when R + 1 < T, before anything is drawn;
// range_error for T < 1, a, b outside 1..10, N < 1 or F outside 1..80; convert_error for a bound
// that is no integer.
dctj_result run_dctj(const dctj_request& request);
// The memo of a run whose first done_runs randomisations (scheme by scheme) were back-tested:
// cols holds F columns per randomisation, each over the T rows. A run stopped before a
// randomisation ends the text after the last one done, as a stop before it would.
dctj_result dctj_text(const dctj_request& request, const std::vector<formula_column>& cols,
                      int32_t done_runs);

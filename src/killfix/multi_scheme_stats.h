// Multi-scheme frequency statistics of the 自定义杀 tab: how many of the schemes a..b pick each
// value of the custom indicator's range at each of the last T rows of the tab's back-test (the
// last T - 1 periods and the coming draw). A scheme picks a value when from..to of its first N
// formulas produce it, or when no value is produced more often. The schemes are back-tested here
// as the tab back-tests them (the same values per formula and row), on the table as it stands:
// nothing of the tab or its schemes changes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/draw/draw_table.h"
#include "formula/walks/worker_runner.h"
#include "killfix/count_summary.h"

struct pltj_request {
    int32_t scheme_from = 1; // a, 1..10
    int32_t scheme_to = 10;  // b; a > b examines no scheme
    int32_t formula_count = 10;
    int32_t periods = 5; // T
    bool only_highest = false;
    int32_t freq_from = 2;
    int32_t freq_to = 100;
    int32_t value_from = 0; // the indicator's value range
    int32_t value_to = 0;
    std::string indicator;
    int threads = 1;
    walk_control* control = nullptr;
    walk_wait_hook wait;
};

struct pltj_row {
    value_counts counts;  // how many schemes picked each value of the range
    int32_t period = 0;   // PREDICT_QH on the coming draw's row
    std::string qh_text;  // the period as the tab's grid shows it, "预测期" for the coming draw
    std::string zbz_text; // the indicator's value there, empty when it has none
};

struct pltj_result {
    std::vector<pltj_row> rows;
    bool cancelled = false;
};

// range_error for T outside 1..the periods of the working table, a or b outside 1..10, N outside
// 1..100 or an empty range; engine_error "自定义指标有误" when the indicator does not compile. The
// working table is left as found.
pltj_result gather_pltj(const pltj_request& request);
// The statistics text: per row "期号：", the total line and the count lines, " X " marking the
// line that holds the real value, then an empty line.
std::vector<std::string> pltj_text(const pltj_result& result);

// The error chart's series: per row with a real value, a record of its period with field 1 -1 and
// field 23 the number of schemes that picked the real value; high is the largest count of any
// value in any row (main_count when that is 0).
struct pltj_chart {
    std::vector<tdm_rec> records;
    int32_t high = 0;
};
pltj_chart pltj_error_chart(const pltj_result& result);

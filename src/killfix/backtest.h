// The back-tests of the five number tabs and the 自定义杀 tab. A run replays the first N formulas
// of a scheme from a start period to the latest period and once more on a record appended for the
// coming draw, and gives the grid the tab shows: what each formula predicted per period and
// whether it was right, a summary per period, the prediction, and each formula's accuracy.
//
// Order of a run: the choices are checked (N, scheme, list mode, the start period among the
// periods, 自定义杀's indicator), and only then is the prediction record appended; every text is
// evaluated once per row (columns in parallel, formula_columns.h); the grid is written row by row;
// the working table is left as found on every way out, cancel included.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formula/walks/worker_runner.h"
#include "killfix/globals.h"
#include "killfix/tdsh_tabs.h"

enum class tdsh_row_kind : uint8_t { header, period, prediction, accuracy };

// A column's width: repeat times the width of sample plus extra pixels; repeat 0 leaves the
// grid's default width.
struct tdsh_column_width {
    std::string sample;
    int32_t repeat = 0;
    int32_t extra = 0;
};

// What a run gives the form to paint.
struct tdsh_grid {
    int32_t rows = 0;
    int32_t cols = 0;
    std::vector<std::string> cells; // row-major
    std::vector<tdsh_row_kind> row_kinds;
    std::vector<tdsh_column_width> widths;
    int32_t periods = 0;              // R
    std::vector<int32_t> right_count; // per formula 1..N at index 0..N-1
    int32_t failed_formula = 0;       // the last formula that failed, in row-major order; 0 none
    std::string failure;              // the message the form shows; empty when nothing failed
    bool cancelled = false;           // the run was stopped: nothing else holds a result

    std::string& at(int32_t r, int32_t c) { return cells[static_cast<size_t>(r) * cols + c]; }
    const std::string& at(int32_t r, int32_t c) const { return cells[static_cast<size_t>(r) * cols + c]; }
};

// The mark a right prediction's cell ends with; the grid's readers recognise right cells by it.
constexpr const char* RIGHT_MARK = "    正确";

struct tdsh_run {
    int32_t scheme = 0;
    int32_t start_period = 0;
    int32_t formula_count = 1; // N
    int32_t list_mode = 0;     // 0 "常规显示", 1 "按频率从低到高", 2 "按频率从高到低"
    std::string indicator;     // 自定义杀: the indicator formula the kills are judged against
    int threads = 1;           // the form passes default_worker_threads()
    walk_control* control = nullptr;
    walk_wait_hook wait;
};

// The back-test of tab (hmsh, lmsh, hmtd, fqtd, hmsw or selfsh: analyse_hmsh and its siblings) over
// its scheme table. range_error
// for N outside 1..capacity, a scheme outside 0..9, a list mode outside 0..2 or a start period
// that is no period of the working table; 自定义杀 with an indicator that does not compile raises
// engine_error "自定义指标有误". All before the table changes.
tdsh_grid analyse_tab(tdsh_tab tab, const tdsh_run& run);

// What every back-test of the workbench shares.
struct formula_column;
// Formulas 1..n of a scheme of table, in order.
std::vector<std::string> scheme_texts(const ttdsh_fa_table& table, int32_t scheme, int32_t n);
// The distinct values 0..999 of a list column in frequency order (list mode 1 rarest first, 2 most
// frequent first, equal counts by ascending value); other values are left out.
std::vector<int32_t> values_by_frequency(const std::vector<int32_t>& values, int32_t list_mode);
// An empty grid of R = periods period rows (R + 4 rows) and cols columns, its row kinds set.
tdsh_grid make_tdsh_grid(int32_t periods, int32_t cols);
// The formula (1..) that failed last in row-major order over the rows, 0 when none failed; message
// takes the reason of the interpreted text that failed last in the same order.
int32_t last_failed_formula(const std::vector<formula_column>& columns, const std::vector<std::string>& texts,
                            std::string& message);

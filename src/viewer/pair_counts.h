// Pair co-occurrence of the more-charts module: over a window of draws, how many draws held each
// pair of first-area numbers together, the square matrix of those counts and the pairs drawn
// together more often than one threshold (相生) or less often than another (相克).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/paint/color.h"
#include "viewer/period_window.h"

class t_s_dm;

// Counts of the pairs of main_min..main_max (as the table was made); (a, a) counts the draws
// holding a.
struct pair_table {
    int32_t lo = 0;
    int32_t hi = -1;
    std::vector<int32_t> counts;
    int32_t size() const { return hi - lo + 1; }
    int32_t at(int32_t a, int32_t b) const { return counts[size_t((a - lo) * size() + (b - lo))]; }
};

// Counts over the window's draws of dm: each draw's first-area numbers (fields 1..main_count)
// inside main_min..main_max, each number once per draw. The cursor does not move.
pair_table count_pairs(const t_s_dm& dm, const draw_window& w);

// The matrix: row and column 0 hold the numbers, cell (column of a, row of b) the count of the
// pair; the diagonal and cell (0, 0) stay empty. Columns and rows: size() + 1.
std::string pair_matrix_text(const pair_table& t, int32_t col, int32_t row);

// The lists: pairs h < e ordered by e, then h, as h + ":" + e + "==>" + count + "次"; a count
// above x goes to xs, else one below y to xk.
struct pair_lists {
    std::vector<std::string> xs;
    std::vector<std::string> xk;
};
pair_lists list_pairs(const pair_table& t, int32_t x, int32_t y);

// Background of a matrix cell's count: red above x, else green below y, else light cyan.
t_color pair_cell_color(int32_t count, int32_t x, int32_t y);
constexpr t_color PAIR_HEADER_COLOR = rgb(255, 203, 179);
constexpr t_color PAIR_PLAIN_COLOR = rgb(209, 254, 254);

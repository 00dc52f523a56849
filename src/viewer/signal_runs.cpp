/*
 * Turns plotted values into binary signals, lays these out in a grid of runs and picks the colours
 * of each cell. The builder over a table reads the plotted field, so build_ftc_series has to fill
 * it first. The cell style goes by the text alone, so the words here and in ftc_signal_text must
 * change together.
 */
#include "viewer/signal_runs.h"

#include "core/draw/draw_table.h"
#include "formula/support/number_class.h"
#include "viewer/signal_series.h"
#include "viewer/viewer_lists.h"

int ftc_signal(signal_type type, int32_t s, int32_t prev, int32_t threshold) {
    switch (type) {
    case signal_type::sjd:
        return s > prev ? 1 : 0;
    case signal_type::jod:
        return s % 2 == 1 ? 0 : 1;
    case signal_type::zhd:
        return is_prime(s) ? 0 : 1;
    case signal_type::dxd:
        return s < threshold ? 1 : 0;
    }
    return 0;
}

std::string ftc_signal_text(signal_type type, int signal, bool words) {
    if (!words)
        return signal ? "X" : "O";
    // Rows follow the order of signal_type; the second index is the signal.
    static const char* const pairs[4][2] = {{"降", "升"}, {"奇", "偶"}, {"质", "合"}, {"大", "小"}};
    return pairs[static_cast<int>(type)][signal ? 1 : 0];
}

// Signals 0, 0, 1 fill rows 1 and 2 of column 1, then row 1 of column 2; a sixth equal signal
// opens a new column too. Because run starts at 0, a series opening with 1 begins in column 2.
signal_grid build_signal_grid(const std::vector<int32_t>& s, const std::vector<int32_t>& periods,
                              signal_type type, int32_t threshold, bool words) {
    signal_grid g;
    g.columns.resize(s.size() + 1);
    int row = 0;
    size_t col = 1;
    int run = 0;
    int32_t prev = s.empty() ? 0 : s[0];
    for (size_t i = 0; i < s.size(); ++i) {
        const int sig = ftc_signal(type, s[i], prev, threshold);
        prev = s[i];
        if (sig == run) {
            if (++row > 5) {
                ++col;
                row = 1;
            }
        } else {
            ++col;
            row = 1;
            run = sig;
        }
        // A series that opens with 1 and changes at every record needs one column more than was
        // reserved.
        if (col >= g.columns.size())
            g.columns.resize(col + 1);
        if (row == 1)
            g.columns[col][0] = std::to_string(periods[i]);
        g.columns[col][row] = ftc_signal_text(type, sig, words);
    }
    // Drops the unused columns; an empty series keeps columns 0 and 1, both blank.
    g.columns.resize(col + 1);
    return g;
}

signal_grid build_signal_grid(const t_s_dm& dm, signal_type type, int32_t threshold, bool words) {
    return build_signal_grid(column_values(dm, FTC_PLOT_COLUMN), column_values(dm, 0), type, threshold,
                             words);
}

signal_cell_style ftc_signal_cell_style(int col, int row, const std::string& text) {
    constexpr signal_rgb green{148, 226, 197}, white{255, 255, 255}, black{0, 0, 0}, red{255, 0, 0},
        blue{0, 0, 255};
    if (row == 0)
        return {green, black, false};
    const bool o_side = text == "O" || text == "降" || text == "奇" || text == "质" || text == "大";
    return {col == 0 ? green : white, o_side ? red : blue, true};
}

// The signal grid under the signal chart: each plotted value becomes a binary signal (rise/fall,
// odd/even, prime/composite, big/small), and equal signals run down a column of five rows, a new
// column starting when the signal changes or the column is full.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class t_s_dm;

// The "信号图类型" of the signal chart, in the order of its radio buttons.
enum class signal_type { sjd, jod, zhd, dxd };

// Signal 1 or 0 of value s after the value prev (the first record passes its own value). For
// dxd, 1 means below threshold.
int ftc_signal(signal_type type, int32_t s, int32_t prev, int32_t threshold);

// Cell text of a signal: symbols "X" (1) / "O" (0), or the type's two words (升/降, 偶/奇, 合/质,
// 小/大).
std::string ftc_signal_text(signal_type type, int signal, bool words);

constexpr int SIGNAL_GRID_ROWS = 6;

// Row 0 of a column holds the period that opened it, rows 1..5 the signals; column 0 stays empty.
struct signal_grid {
    std::vector<std::array<std::string, SIGNAL_GRID_ROWS>> columns;
    int column_count() const { return static_cast<int>(columns.size()); }
    const std::string& text(int col, int row) const { return columns[col][row]; }
};

// Lays the signals of the plotted values s (periods alongside) out in runs.
signal_grid build_signal_grid(const std::vector<int32_t>& s, const std::vector<int32_t>& periods,
                              signal_type type, int32_t threshold, bool words);
// The same over field 24 of every record of dm; the cursor does not move.
signal_grid build_signal_grid(const t_s_dm& dm, signal_type type, int32_t threshold, bool words);

// A colour of the signal grid as three bytes.
struct signal_rgb {
    uint8_t r, g, b;
    bool operator==(const signal_rgb&) const = default;
};
struct signal_cell_style {
    signal_rgb background;
    signal_rgb text;
    bool bold;
};
// How a cell is painted: the period row and column 0 on green, signals bold, red for the "O"-side
// texts (O, 降, 奇, 质, 大) and blue for the others.
signal_cell_style ftc_signal_cell_style(int col, int row, const std::string& text);

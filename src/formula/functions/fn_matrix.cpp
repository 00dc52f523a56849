// Number-matrix functions: the numbers of a kind laid out row by row in a grid of cols x rows
// cells, and which rows and columns the current draw touches. The plain grid holds the numbers
// in natural order, the dynamic one a ranking before the current record, the extend one the
// cell values written in the formula.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "core/errors.h"
#include "core/globals.h"
#include "formula/functions/functions.h"
#include "formula/support/draw_numbers.h"
#include "formula/support/number_matrix.h"
#include "formula/tree/value_slots.h"

namespace {

constexpr int32_t MAX_DYNAMIC_EXTRAS = 10; // values after the sixth argument
constexpr int32_t MAX_EXTEND_INDEX = 2005; // cells past the written list read as 0 up to here
constexpr int32_t MAX_PATTERN_BIT = 30;    // bit 31 would leave the 32-bit range

// Which values of 0..99 the current draw holds (its numbers, or their tails).
class draw_flags {
public:
    explicit draw_flags(bool tail) {
        for (int32_t v : current_numbers()) {
            if (tail ? v < 0 : (v < 0 || v >= MATRIX_SLOTS)) [[unlikely]]
                throw range_error();
            set[tail ? v % 10 : v] = true;
        }
    }
    bool holds(int32_t cell) const {
        if (cell < 0 || cell >= MATRIX_SLOTS) [[unlikely]]
            throw range_error();
        return set[cell];
    }

private:
    std::array<bool, MATRIX_SLOTS> set{};
};

// A grid over a cell function: cell(linear index) gives the value of the cell. A row (column) is
// scanned only up to its first occupied cell.
template <class Cell> class grid {
public:
    grid(int32_t cols, int32_t rows, const draw_flags& flags, Cell cell)
        : cols(cols), rows(rows), flags(flags), cell(cell) {}

    bool row_occupied(int32_t r) const {
        for (int32_t c = 0; c < cols; ++c)
            if (flags.holds(cell(int64_t(r) * cols + c)))
                return true;
        return false;
    }
    bool column_occupied(int32_t c) const {
        for (int32_t r = 0; r < rows; ++r)
            if (flags.holds(cell(int64_t(r) * cols + c)))
                return true;
        return false;
    }

    // Lines without a cell are empty, so the scan is skipped when the other side has none.
    int32_t empty_rows() const { return rows - (cols > 0 ? occupied(rows, &grid::row_occupied) : 0); }
    int32_t empty_columns() const { return cols - (rows > 0 ? occupied(cols, &grid::column_occupied) : 0); }

    // Bit first_bit + i is set for each occupied line i (the first line is the lowest bit).
    int32_t row_bits(int64_t first_bit) const {
        return cols > 0 ? bits(rows, first_bit, &grid::row_occupied) : 0;
    }
    int32_t column_bits(int64_t first_bit) const {
        return rows > 0 ? bits(cols, first_bit, &grid::column_occupied) : 0;
    }

private:
    int32_t occupied(int32_t lines, bool (grid::*test)(int32_t) const) const {
        int32_t n = 0;
        for (int32_t i = 0; i < lines; ++i)
            if ((this->*test)(i))
                ++n;
        return n;
    }
    int32_t bits(int32_t lines, int64_t first_bit, bool (grid::*test)(int32_t) const) const {
        int32_t total = 0;
        for (int32_t i = 0; i < lines; ++i)
            if ((this->*test)(i)) {
                if (first_bit + i > MAX_PATTERN_BIT) [[unlikely]]
                    throw range_error();
                total |= int32_t(1) << (first_bit + i);
            }
        return total;
    }

    int32_t cols;
    int32_t rows;
    const draw_flags& flags;
    Cell cell;
};

// Empty rows (mode 0), empty columns (any mode but 0 and 2) or both added (mode 2).
template <class Cell>
int32_t empty_lines(int32_t mode, int32_t cols, int32_t rows, const draw_flags& flags, Cell cell) {
    const grid<Cell> g(cols, rows, flags, cell);
    const int32_t empty_rows = mode != 1 ? g.empty_rows() : 0;
    const int32_t empty_columns = mode != 0 ? g.empty_columns() : 0;
    if (mode == 0)
        return empty_rows;
    if (mode == 2)
        return checked_add(empty_rows, empty_columns);
    return empty_columns;
}

// Occupied rows as bits (any mode but 1 and 2), occupied columns (mode 1), or the rows followed by
// the columns in the higher bits (mode 2). Both scans run unless the mode names one side.
template <class Cell>
int32_t line_pattern(int32_t mode, int32_t cols, int32_t rows, const draw_flags& flags, Cell cell) {
    const grid<Cell> g(cols, rows, flags, cell);
    const int32_t row_bits = mode != 1 ? g.row_bits(0) : 0;
    if (mode == 0)
        return row_bits;
    if (mode == 1)
        return g.column_bits(0);
    if (mode == 2) // the columns follow the whole row text
        return row_bits | g.column_bits(std::max(rows, 0));
    // Other modes scan the columns too, so a bad cell value raises, but use only the rows.
    g.empty_columns();
    return row_bits;
}

int32_t plain_cell(int64_t index) {
    const int64_t v = main_min + index;
    if (v < 0 || v >= MATRIX_SLOTS) [[unlikely]]
        throw range_error();
    return static_cast<int32_t>(v);
}

template <bool Pattern> class plain_node : public tbtreenode {
public:
    int32_t evaluate() override {
        const int32_t mode = arg(1), cols = arg(2), rows = arg(3);
        const draw_flags flags(false);
        return Pattern ? line_pattern(mode, cols, rows, flags, plain_cell)
                       : empty_lines(mode, cols, rows, flags, plain_cell);
    }
};

// mode, cols, rows, tail, by_frequency, order, then up to ten extra values, the first of them the
// periods of the frequency ranking.
template <bool Pattern> class dynamic_node : public tbtreenode {
public:
    int32_t evaluate() override {
        std::vector<int32_t> v;
        for (int i = 1; i <= arg_count(); ++i) {
            if (i > 6 + MAX_DYNAMIC_EXTRAS) [[unlikely]]
                throw range_error();
            v.push_back(arg(i));
        }
        const int32_t mode = v[0], cols = v[1], rows = v[2], tail = v[3], by_frequency = v[4], order = v[5];
        if (tail < 0 || tail > 255 || order < 0 || order > 255) [[unlikely]]
            throw range_error();
        // The omission ranking reads no periods, so its formulas may leave them out.
        const int32_t periods = v.size() > 6 ? v[6] : 0;
        const draw_flags flags(tail != 0);
        matrix_slots slots;
        if (by_frequency != 0)
            rank_numbers_by_frequency(slots, order != 0, periods, tail != 0);
        else
            rank_numbers_by_omission(slots, order != 0, tail != 0);
        auto cell = [&slots](int64_t index) {
            if (index >= MATRIX_SLOTS) [[unlikely]]
                throw range_error();
            return slots[index];
        };
        return Pattern ? line_pattern(mode, cols, rows, flags, cell)
                       : empty_lines(mode, cols, rows, flags, cell);
    }
};

// mode, cols, rows, tail, then the cell values row by row.
template <bool Pattern> class extend_node : public tbtreenode {
public:
    int32_t evaluate() override {
        const int32_t mode = arg(1), cols = arg(2), rows = arg(3), tail = arg(4);
        std::vector<int32_t> cells;
        eval_args(*this, 5, arg_count(), cells);
        const draw_flags flags(tail != 0);
        // A cell past the written list reads as 0, as the formulas have always been read.
        auto cell = [&cells](int64_t index) {
            if (index > MAX_EXTEND_INDEX) [[unlikely]]
                throw range_error();
            return index < static_cast<int64_t>(cells.size()) ? cells[index] : 0;
        };
        return Pattern ? line_pattern(mode, cols, rows, flags, cell)
                       : empty_lines(mode, cols, rows, flags, cell);
    }
};

class tbtreenode_e_hns_khkn final : public plain_node<false> {};
class tbtreenode_e_hns_zhxt final : public plain_node<true> {};
class tbtreenode_e_hns_khkn_dynamic final : public dynamic_node<false> {};
class tbtreenode_e_hns_zhxt_dynamic final : public dynamic_node<true> {};
class tbtreenode_e_hns_khkn_extend final : public extend_node<false> {};
class tbtreenode_e_hns_zhxt_extend final : public extend_node<true> {};

const function_def matrix_defs[] = {
    {"e_hns_khkn_extend", 4, make_node<tbtreenode_e_hns_khkn_extend>},
    {"e_hns_khkn", 3, make_node<tbtreenode_e_hns_khkn>},
    {"e_hns_khkn_dynamic", 6, make_node<tbtreenode_e_hns_khkn_dynamic>},
    {"e_hns_zhxt", 3, make_node<tbtreenode_e_hns_zhxt>},
    {"e_hns_zhxt_dynamic", 6, make_node<tbtreenode_e_hns_zhxt_dynamic>},
    {"e_hns_zhxt_extend", 4, make_node<tbtreenode_e_hns_zhxt_extend>},
};

} // namespace

std::span<const function_def> matrix_functions() {
    return matrix_defs;
}

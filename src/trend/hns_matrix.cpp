/*
 * Reads and writes number matrix files, lays out one matrix per record on a page, and turns chosen
 * matrix rows and columns into group filters, captions and formula texts. The cells come from
 * cells_at, either as stored or ranked for a given record. A page is built from page_geometry
 * through page_views to cell_views, and selection_number_at maps a click back using the same
 * geometry and ranking. hns_group collects the numbers which the exports and group_count_at then
 * work on. Cells are stored row by row, and the value 99 stands for an empty cell throughout.
 */
#include "trend/hns_matrix.h"

#include <algorithm>
#include <cctype>

#include "combination/group_conditions.h"
#include "core/draw/draw_table.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/number_text.h"
#include "core/text/text_list.h"
#include "formula/support/draw_numbers.h"
#include "trend/analysis_frame.h"

hns_matrix::hns_matrix() {
    fill_regular(cells, false);
}

// A fixed order returns the stored cells whatever the record. A dynamic order ranks into a new
// array on every call and leaves the stored cells alone, so switching back to a fixed order finds
// them unchanged.
matrix_slots hns_matrix::cells_at(int32_t record) const {
    if (!order.dynamic)
        return cells;
    matrix_slots ranked{};
    if (order.by_frequency)
        rank_numbers_by_frequency(ranked, order.descending, order.periods, order.tail, record);
    else
        rank_numbers_by_omission(ranked, order.descending, order.tail, record);
    return ranked;
}

// Tails count from 0 and numbers from 1, over all slots and not just the cols * rows in use, so a
// later change of size finds every slot filled.
void fill_regular(matrix_slots& cells, bool tail) {
    for (int32_t i = 0; i < MATRIX_SLOTS; ++i)
        cells[static_cast<size_t>(i)] = tail ? i : i + 1;
}

// The size is given as columns, then rows, while the preset names put the rows first: p8x10 is 10
// columns by 8 rows.
hns_size preset_size(hns_preset preset) {
    switch (preset) {
    case hns_preset::p8x10:
        return {10, 8};
    case hns_preset::p10x8:
        return {8, 10};
    default:
        return {9, 9};
    }
}

// At most 99 cells are accepted. A larger request keeps its rows, takes 40 / rows columns and sets
// the flag: 12 columns by 9 rows make 108 cells, so the answer is 4 by 9. Raising rows to 1 first
// keeps the division from meeting zero, and the 64-bit product cannot overflow.
own_size_check check_own_size(int32_t cols, int32_t rows) {
    rows = std::max(rows, 1);
    if (int64_t{cols} * rows > 99)
        return {{40 / rows, rows}, true};
    return {{cols, rows}, false};
}

// Only swaps are made, so the first n slots keep exactly the values of the regular order and the
// slots behind them stay untouched. A result of pick outside 0..n-1 is clamped into it. With n at
// 0 or below pick is not called.
void random_order(matrix_slots& cells, int32_t n, bool tail, const std::function<int32_t(int32_t)>& pick) {
    fill_regular(cells, tail);
    n = std::clamp(n, 0, MATRIX_SLOTS);
    for (int32_t j = 0; j < n; ++j)
        std::swap(cells[static_cast<size_t>(j)], cells[static_cast<size_t>(std::clamp(pick(n), 0, n - 1))]);
}

// --- Matrix files ---

namespace {
// Columns and rows of a matrix whose cells fit the cell table.
bool fits_matrix(int32_t cols, int32_t rows) {
    return cols >= 1 && rows >= 1 && cols <= MATRIX_SLOTS && rows <= MATRIX_SLOTS &&
           int64_t{cols} * rows <= MATRIX_SLOTS;
}

// Nine characters at most, sign included, keep the value within int32_t without an overflow test.
// A lone minus sign, a plus sign or any other non-digit is refused, and out is written only on
// success.
bool read_int(std::string_view token, int32_t& out) {
    if (token.empty() || token.size() > 9)
        return false;
    int32_t v = 0;
    size_t i = token[0] == '-' ? 1 : 0;
    if (i == token.size())
        return false;
    for (; i < token.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(token[i])))
            return false;
        v = v * 10 + (token[i] - '0');
    }
    out = token[0] == '-' ? -v : v;
    return true;
}

// The first blank-separated word of a line.
std::string_view first_word(std::string_view line) {
    line = trim_text(line);
    const size_t end = line.find_first_of(" \t");
    return line.substr(0, end);
}

// Blanks, tabs and commas all separate, and a run of them yields no empty word. The views point
// into text, which must outlive them. first_word differs: it does not stop at a comma, so a size
// line such as "10,8" is no number.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == ','))
            ++i;
        size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\t' && text[j] != ',')
            ++j;
        if (j > i)
            out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

// Cell k is r * cols + c, the same row-by-row numbering as in the cell table. The blank after the
// last cell of a line does no harm on reading, since words skips it.
std::string lines_of_cells(int32_t cols, int32_t rows, const std::function<std::string(int32_t)>& cell) {
    std::string out;
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < cols; ++c)
            out += cell(r * cols + c) + " ";
        out += "\r\n";
    }
    return out;
}

// These are the three lines parse_jz_text expects before the cells. The name has to stay on one
// line, otherwise the columns would be looked for in the wrong place.
std::string head_lines(const std::string& name, int32_t cols, int32_t rows) {
    return single_line(name) + "\r\n" + std::to_string(cols) + "\r\n" + std::to_string(rows) + "\r\n";
}
} // namespace

jz_read_result parse_jz_text(const std::string& text, const std::string& path) {
    jz_read_result out;
    // The parsed matrix is moved into out only at the very end, so a failure returns the error
    // text without any half-read matrix.
    auto fail = [&](const std::string& what) {
        out.error = "矩阵文件" + path + what + "，未载入。";
        return out;
    };
    std::vector<std::string_view> lines = text_lines(text);
    if (lines.size() < 3)
        return fail("不完整");
    jz_file f;
    f.name = std::string(lines[0]);
    if (!read_int(first_word(lines[1]), f.cols) || !read_int(first_word(lines[2]), f.rows))
        return fail("的列数或行数不是数字");
    // Each side is checked before the product, which could otherwise wrap and pass.
    if (!fits_matrix(f.cols, f.rows))
        return fail("的列数或行数不对（行乘列须在1到100之间）");
    // Both loops stop at a full table, because one line can carry more values than there are slots
    // left; text after the last slot is not examined. Fewer values than cols * rows are accepted
    // here, and apply_jz deals with the gap.
    for (size_t i = 3; i < lines.size() && f.values.size() < MATRIX_SLOTS; ++i)
        for (std::string_view w : words(lines[i])) {
            if (f.values.size() == MATRIX_SLOTS)
                break;
            int32_t v = 0;
            if (!read_int(w, v))
                return fail("中有不是数字的内容");
            if (v < 0 || v > 99)
                return fail("中有超出0到99的号码");
            f.values.push_back(v);
        }
    out.file = std::move(f);
    return out;
}

// An engine_error while reading or decoding becomes an error text, so callers handle an unreadable
// file just like a malformed one.
jz_read_result read_jz_file(const std::string& path) {
    try {
        return parse_jz_text(gbk_to_utf8_lenient(read_file_bytes(path)), path);
    } catch (const engine_error&) {
        jz_read_result out;
        out.error = "矩阵文件" + path + "无法读取，未载入。";
        return out;
    }
}

// Slots beyond the values of the file keep what they held before. The order settings are not
// touched either, so a matrix with a dynamic order goes on showing ranked cells. The file must
// hold no more values than there are slots, which parse_jz_text ensures.
void apply_jz(hns_matrix& m, const jz_file& f) {
    m.name = f.name;
    m.cols = f.cols;
    m.rows = f.rows;
    for (size_t i = 0; i < f.values.size(); ++i)
        m.cells[i] = f.values[i];
}

// The index into cells is not checked here: cols * rows must not exceed the slots.
std::string jz_text_plain(const std::string& name, int32_t cols, int32_t rows, const matrix_slots& cells) {
    return head_lines(name, cols, rows) + lines_of_cells(cols, rows, [&](int32_t k) {
               return std::to_string(cells[static_cast<size_t>(k)]);
           });
}

// Gives two characters per cell: "7" becomes "07", a longer text keeps its last two bytes ("105"
// gives "05"), and the empty choice becomes 99.
std::string jz_cell_text(const std::string& t) {
    if (t == "空")
        return "99";
    if (t.size() < 2)
        return "0" + t;
    return t.substr(t.size() - 2);
}

// A cell without a selector text is written as empty, so a short list still yields a full cols by
// rows file.
std::string jz_text_of_selectors(const std::string& name, int32_t cols, int32_t rows,
                                 const std::vector<std::string>& texts) {
    return head_lines(name, cols, rows) + lines_of_cells(cols, rows, [&](int32_t k) {
               return jz_cell_text(static_cast<size_t>(k) < texts.size() ? texts[static_cast<size_t>(k)]
                                                                         : "空");
           });
}

// On failure the user has already been told when false comes back, so a caller need not show a
// second message.
bool write_jz_file(const std::string& path, const std::string& text) {
    try {
        write_file_atomic(path, utf8_to_gbk(text));
        return true;
    } catch (const engine_error&) {
        show_message("文件" + path + "无法写入。");
        return false;
    }
}

std::string builtin_jz_path(int32_t k) {
    return data_path("save/inthns") + std::to_string(k) + ".jz";
}

std::string with_jz_extension(const std::string& path) {
    return path.find(".jz") == std::string::npos ? path + ".jz" : path;
}

// The regular matrix always takes the first line, which puts slot_names[0] on the second.
bool save_hns_sort_list(const std::vector<std::string>& slot_names) {
    std::string text = std::string(hns_regular_name) + "\r\n";
    for (const std::string& n : slot_names)
        text += single_line(n) + "\r\n";
    try {
        write_file_atomic(hns_sort_path(), utf8_to_gbk(text));
        return true;
    } catch (const engine_error&) {
        show_message("文件" + hns_sort_path() + "无法写入。");
        return false;
    }
}

// --- The page ---

hns_geometry page_geometry(int32_t iw, int32_t ih, int32_t page_size, int32_t per_row, int32_t cols,
                           int32_t rows) {
    // The 100 pixels of gap are shared out per direction, and the tighter direction sets the
    // square cell. For 1000 x 800 pixels, 4 matrices, 2 per row, 10 columns and 8 rows:
    // matrix_rows is 2 and w0 and h0 are both 50, so the height decides: (800 - 110) / 2 = 345,
    // cell 43, width 430. A tiny window gives cell 0.
    hns_geometry g{};
    g.per_row = std::max(1, std::min(per_row, std::max(1, page_size)));
    // Rounds up, so a last row that is only partly filled still gets its space: 5 matrices at 2
    // per row need 3 rows.
    g.matrix_rows = std::max(1, (page_size + g.per_row - 1) / g.per_row);
    g.gap_x = 100 / g.per_row;
    g.gap_y = 100 / g.matrix_rows;
    cols = std::clamp(cols, 1, MATRIX_SLOTS);
    rows = std::clamp(rows, 1, MATRIX_SLOTS);
    const int32_t w0 = iw / (cols * g.per_row);
    const int32_t h0 = ih / (rows * g.matrix_rows);
    if (w0 < h0) {
        g.width = (iw - 100) / g.per_row;
        g.cell = std::max(0, g.width / cols);
        g.height = g.cell * rows;
    } else {
        g.height = (ih - 110) / g.matrix_rows;
        g.cell = std::max(0, g.height / rows);
        g.width = g.cell * cols;
    }
    return g;
}

std::vector<hns_cell_view> cell_views(const matrix_slots& cells, int32_t cols, int32_t rows,
                                      const std::array<bool, 100>& hits, bool tail) {
    if (!fits_matrix(cols, rows))
        return {};
    const size_t n = static_cast<size_t>(cols * rows);
    // The upper bound leaves out the empty value 99 and also keeps larger cell values, such as
    // those at the end of a regular order, from indexing past hits.
    auto hit = [&](int32_t v) { return v >= 0 && v < 99 && hits[static_cast<size_t>(v)]; };
    // A frame depends on the whole row and column of a cell, so the hits are gathered in a first
    // pass before any view is built.
    std::vector<bool> row_hit(static_cast<size_t>(rows)), col_hit(static_cast<size_t>(cols));
    for (size_t k = 0; k < n; ++k)
        if (hit(cells[k])) {
            row_hit[k / static_cast<size_t>(cols)] = true;
            col_hit[k % static_cast<size_t>(cols)] = true;
        }
    std::vector<hns_cell_view> out;
    for (size_t k = 0; k < n; ++k) {
        const int32_t v = cells[k];
        hns_cell_view c{v, hit(v), 4, 0, {}};
        // Frame 0 goes to cells whose row or column has no hit at all. In a 2 x 2 matrix with only
        // the first cell hit, the other three get frame 0 and the hit keeps 4.
        if (!row_hit[k / static_cast<size_t>(cols)] || !col_hit[k % static_cast<size_t>(cols)])
            c.frame = 0;
        if (c.hit)
            c.text_rgb = 0xFFFFFF;
        if (v != 99)
            c.text = tail ? std::to_string(v) : format_two_digits(v);
        out.push_back(std::move(c));
    }
    return out;
}

// Views run from start until the page is full or the selection matrix has been added, so the
// result can be shorter than page_size. The selection matrix is ranked as record count + 1, the
// period after the last one, and takes its hits from marks instead of a draw.
std::vector<hns_matrix_view> page_views(const hns_matrix& m, int32_t start, int32_t page_size,
                                        const hns_geometry& g, const std::array<int32_t, 100>& marks) {
    std::vector<hns_matrix_view> out;
    const int32_t count = work_dm->record_count();
    int32_t rec = std::max(1, start);
    for (int32_t j = 1; j <= page_size; ++j) {
        hns_matrix_view v{};
        v.selection = rec > count;
        v.record = v.selection ? count + 1 : rec;
        v.x0 = ((j - 1) % g.per_row) * (g.width + g.gap_x);
        v.y0 = ((j - 1) / g.per_row) * (g.height + g.gap_y);
        std::array<bool, 100> hits{};
        if (v.selection) {
            for (size_t n = 0; n < 100; ++n)
                hits[n] = marks[n] != 0;
            v.caption = "选号区";
        } else {
            for (int32_t n : numbers_of_record(rec)) {
                // By tail, 3, 13 and 23 all hit the cell holding 3.
                const int32_t d = m.order.tail ? n % 10 : n;
                if (d >= 0 && d < 100)
                    hits[static_cast<size_t>(d)] = true;
            }
            const int32_t period = work_dm->record(rec).fields[0];
            v.caption = period == PREDICT_QH ? "预测区" : std::to_string(period) + "期";
        }
        v.cells = cell_views(m.cells_at(v.record), m.cols, m.rows, hits, m.order.tail);
        out.push_back(std::move(v));
        // v has been moved from by now, so the stored view is asked.
        if (out.back().selection)
            break;
        ++rec;
    }
    return out;
}

// Leaves one place for the selection matrix: with 30 records and a page of 10 the start is 22,
// giving nine periods and the selection.
int32_t first_page_start(int32_t count, int32_t page_size) {
    return std::max(1, count - (page_size - 2));
}

int32_t previous_page_start(int32_t start, int32_t page_size) {
    return std::max(1, start - page_size);
}

// A step past the last record goes to the last but one instead, so the page never starts beyond
// the data: from 22 with 30 records and a page of 10, 32 becomes 29.
int32_t next_page_start(int32_t start, int32_t count, int32_t page_size) {
    const int32_t target = start + page_size;
    return target > count ? std::max(1, count - 1) : target;
}

int32_t previous_record_start(int32_t start) {
    return std::max(1, start - 1);
}

int32_t next_record_start(int32_t start, int32_t count) {
    return start < count ? start + 1 : start;
}

// left and top are the corner of the selection matrix as drawn, and g must be the geometry it was
// drawn with. Empty cells and points outside give no number.
std::optional<int32_t> selection_number_at(const hns_matrix& m, const hns_geometry& g, int32_t left,
                                           int32_t top, int32_t x, int32_t y) {
    if (g.cell <= 0 || x < left || y < top || x > left + g.width || y > top + g.height)
        return std::nullopt;
    const int32_t c = (x - left) / g.cell;
    const int32_t r = (y - top) / g.cell;
    // The box test includes its far edge, and the width or height can hold pixels left over from
    // the division, so a point inside the box may still fall past the last column or row.
    if (c >= m.cols || r >= m.rows || int64_t{r} * m.cols + c >= MATRIX_SLOTS)
        return std::nullopt;
    // Ranked for the same record as the selection matrix in page_views, so the number found is the
    // one shown under the pointer.
    const int32_t v = m.cells_at(work_dm->record_count() + 1)[static_cast<size_t>(r * m.cols + c)];
    if (v < 0 || v >= 99)
        return std::nullopt;
    return v;
}

// Cells of 50 x 25 with gaps of 10 and a margin of 2 on each side: ten columns need 500 + 90 + 4 =
// 594.
jzset_panel jzset_panel_size(int32_t cols, int32_t rows) {
    cols = std::clamp(cols, 1, 10);
    rows = std::clamp(rows, 1, 10);
    return {cols * 50 + (cols - 1) * 10 + 4, rows * 25 + (rows - 1) * 10 + 4};
}

// c and r count from 0, and the steps 60 and 35 are cell plus gap as in jzset_panel_size. Change
// both together: column 9 starts at 542 and ends at 592, just inside the panel of 594.
jzset_point jzset_cell_position(int32_t c, int32_t r) {
    return {c * 60 + 2, r * 35 + 2};
}

// --- Filters ---

std::vector<int32_t> hns_group(const matrix_slots& cells, int32_t cols, int32_t rows,
                               const std::set<int32_t>& rows_chosen, const std::set<int32_t>& cols_chosen) {
    // Chosen rows and columns count from 1, and a cell joins when either its row or its column is
    // chosen. In a regular matrix of 3 columns and 2 rows, row 1 with column 1 gives 1, 2, 3, 4.
    // The set sorts the numbers and drops repeats.
    std::set<int32_t> group;
    if (!fits_matrix(cols, rows))
        return {};
    for (int32_t r = 1; r <= rows; ++r)
        for (int32_t c = 1; c <= cols; ++c)
            if (rows_chosen.count(r) || cols_chosen.count(c)) {
                const int32_t v = cells[static_cast<size_t>((r - 1) * cols + c - 1)];
                if (v >= 0 && v < 99)
                    group.insert(v);
            }
    return {group.begin(), group.end()};
}

// All or nothing: one bad or too large word refuses the whole text, as does a text without words.
// "2,1 2" gives 1 and 2.
std::optional<std::vector<int32_t>> parse_hit_counts(const std::string& text, int32_t max_count) {
    std::set<int32_t> counts;
    for (std::string_view w : words(text)) {
        int32_t v = 0;
        if (!read_int(w, v) || v < 0 || v > max_count)
            return std::nullopt;
        counts.insert(v);
    }
    if (counts.empty())
        return std::nullopt;
    return std::vector<int32_t>(counts.begin(), counts.end());
}

namespace {
tzh_group_cond group_row(const std::vector<int32_t>& group, const std::vector<int32_t>& counts,
                         bool fault_tolerant) {
    // The numbers are stored from index 1, so that n is both the count and the last index used; 80
    // is the most a row takes.
    tzh_group_cond row;
    for (int32_t v : group)
        if (row.n < 80)
            row.numbers[++row.n] = static_cast<uint8_t>(v);
    row.values = counts;
    row.fault_tolerant = fault_tolerant ? 1 : 0;
    return row;
}
} // namespace

// The message quotes the line, so the line must be complete first. Without two_digits the numbers
// are written unpadded.
hns_group_export number_group_export(const std::vector<int32_t>& group, const std::vector<int32_t>& counts,
                                     bool fault_tolerant, bool two_digits) {
    hns_group_export out{group_row(group, counts, fault_tolerant), {}, {}};
    if (two_digits) {
        out.line = number_group_list_line(out.row);
    } else {
        out.line = "号码组: ";
        for (int32_t v : group)
            out.line += std::to_string(v) + " ";
        out.line += ";命中个数: ";
        for (int32_t v : counts)
            out.line += std::to_string(v) + " ";
        if (fault_tolerant)
            out.line += "容错";
    }
    out.message = "行列式过滤设置结果是：" + out.line + "。现已成功导出到超强组号的出号设置中";
    return out;
}

hns_group_export tail_group_export(const std::vector<int32_t>& group, const std::vector<int32_t>& counts,
                                   bool fault_tolerant, bool count_once) {
    hns_group_export out{group_row(group, counts, fault_tolerant), {}, {}};
    // Set before the line is made, because the line is built from the row.
    out.row.option = count_once ? 1 : 0;
    out.line = tail_group_import_line(out.row);
    out.message = "行列式过滤设置结果是：" + out.line + "。现已成功导出到超强组号的尾号设置中";
    return out;
}

std::string group_chart_caption(const std::set<int32_t>& rows_chosen, const std::set<int32_t>& cols_chosen,
                                bool tail, bool count_once) {
    std::string out = "行：";
    for (int32_t r : rows_chosen)
        out += std::to_string(r) + ",";
    out += " 列：";
    for (int32_t c : cols_chosen)
        out += std::to_string(c) + ",";
    if (!tail)
        return out + " 的奖号出现个数走势图（过滤助手）";
    return out + " 的开奖尾号" +
           (count_once ? "(重复号仅计算一次)出现个数走势图(过滤助手)" : "出现个数走势图(过滤助手)");
}

// Every value of group must lie in 0..99, as it is used as an index unchecked; hns_group delivers
// 0..98. For a draw of 3, 13, 25 and the tail group {3} the count is 2, or 1 with count_once.
int32_t group_count_at(int32_t record, const std::vector<int32_t>& group, bool tail, bool count_once) {
    std::array<bool, 100> in{}, seen{};
    for (int32_t v : group)
        in[static_cast<size_t>(v)] = true;
    int32_t n = 0;
    for (int32_t v : numbers_of_record(record)) {
        const int32_t d = tail ? v % 10 : v;
        if (d < 0 || d >= 100 || !in[static_cast<size_t>(d)])
            continue;
        if (tail && count_once && seen[static_cast<size_t>(d)])
            continue;
        seen[static_cast<size_t>(d)] = true;
        ++n;
    }
    return n;
}

namespace {
const char* const empty_kinds[] = {"空行个数", "空列个数", "空行+空列个数"};
const char* const pattern_kinds[] = {"行组合形态", "列组合形态"};

// A fixed order is identified by its first seven cells, a dynamic one by its item and sort texts,
// with the number of periods added when it ranks by frequency.
std::string condition_name(const hns_matrix& m, const std::string& kind_text, const std::string& dynamic_item,
                           const std::string& sort_text) {
    std::string out = std::to_string(m.cols) + "列Ｘ" + std::to_string(m.rows) + "行（";
    if (!m.order.dynamic) {
        for (size_t i = 0; i < 7; ++i)
            out += (m.order.tail ? std::to_string(m.cells[i]) : format_two_digits(m.cells[i])) + ",";
        out += "...）";
    } else if (m.order.by_frequency) {
        out += dynamic_item + " " + std::to_string(m.order.periods) + "期 " + sort_text + "）";
    } else {
        out += dynamic_item + " " + sort_text + "）";
    }
    if (m.order.tail)
        out += "尾的";
    return out + kind_text;
}

// A fixed order lists every cell in an _extend call; a dynamic one passes only its ranking rule to
// _dynamic. Kind 0 on 10 columns by 8 rows, by numbers, ranked by frequency over 30 periods in
// descending order gives the arguments (0,10,8,0,1,1,30).
std::string formula_of(const hns_matrix& m, const char* function, int32_t kind,
                       const std::string& sort_text) {
    const std::string head = std::to_string(kind) + "," + std::to_string(m.cols) + "," +
                             std::to_string(m.rows) + "," + (m.order.tail ? "1" : "0");
    if (!m.order.dynamic) {
        std::string out = std::string(function) + "_extend(" + head;
        for (int32_t k = 0; k < std::clamp(m.size(), 0, MATRIX_SLOTS); ++k)
            out += "," + std::to_string(m.cells[static_cast<size_t>(k)]);
        return out + ")";
    }
    // The direction comes from sort_text and not from m.order.descending, so the caller must pass
    // the text that matches the order. Any text other than 升序 counts as descending.
    const std::string desc = sort_text == "升序" ? "0" : "1";
    if (m.order.by_frequency)
        return std::string(function) + "_dynamic(" + head + ",1," + desc + "," +
               std::to_string(m.order.periods) + ")";
    return std::string(function) + "_dynamic(" + head + ",0," + desc + ")";
}
} // namespace

hns_filter_texts empty_lines_texts(const hns_matrix& m, int32_t kind, const std::string& dynamic_item,
                                   const std::string& sort_text) {
    // The clamped kind serves both as index into empty_kinds and as first argument of the formula,
    // so name and formula agree.
    kind = std::clamp(kind, 0, 2);
    return {condition_name(m, empty_kinds[kind], dynamic_item, sort_text),
            formula_of(m, "e_hns_khkn", kind, sort_text)};
}

std::optional<hns_filter_texts> pattern_texts(const hns_matrix& m, int32_t kind,
                                              const std::string& dynamic_item, const std::string& sort_text) {
    kind = std::clamp(kind, 0, 1);
    // The limit applies to the lines the pattern describes: 40 columns by 2 rows work for the row
    // pattern but yield nothing for the column pattern.
    if ((kind == 0 ? m.rows : m.cols) > 31)
        return std::nullopt;
    return hns_filter_texts{condition_name(m, pattern_kinds[kind], dynamic_item, sort_text),
                            formula_of(m, "e_hns_zhxt", kind, sort_text)};
}

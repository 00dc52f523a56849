/*
 * Turns a chart definition and a range of periods into a filled grid, in two stages. prepare()
 * finds the records of the range, gives each chart column its place, evaluates its formulas on the
 * working table and keeps values, hit positions and statistics. build() then writes headers,
 * period rows, summary rows and link lines into the cells for one picture size, from those stored
 * results. It needs a successful prepare() first; without one it leaves an empty grid. Both stages
 * move the shared cursor of work_dm and hold a cursor_guard meanwhile.
 */
#include "trend/ver_zsd_builder.h"

#include <algorithm>

#include "core/convert.h"
#include "core/draw/cp_styles.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/number_text.h"
#include "core/text/text_list.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"
#include "formula/indicators/zb_getters.h"
#include "formula/interpreter/shared_formula_ops.h"
#include "formula/support/number_class.h"
#include "formula/tree/cursor.h"
#include "trend/chart_model.h"

// Column backgrounds, picked by the column's position through entry(). The first two also
// alternate over the summary rows, and the first marks cells of the selection row.
const std::array<t_color, 7> ver_zsd_row_palette = {
    rgb(219, 219, 219), rgb(128, 255, 128), rgb(255, 255, 0), rgb(255, 128, 255),
    rgb(128, 255, 255), rgb(128, 255, 128), rgb(255, 255, 0)};
// Font colours of the omission counts and group values, picked by the column's position, so all
// the sub-columns of one column share a colour.
const std::array<t_color, 7> ver_zsd_omission_palette = {
    rgb(0, 128, 0),     rgb(128, 128, 128), rgb(128, 128, 128), rgb(255, 255, 255),
    rgb(128, 128, 128), rgb(0, 0, 0),       rgb(172, 168, 153)};
// Ball colours. Trend columns use the first two in turn; distribution columns pick one through
// their colour formula.
const std::array<t_color, 7> ver_zsd_mark_palette = {rgb(255, 0, 0),   rgb(0, 0, 255),  rgb(0, 125, 0),
                                                     rgb(255, 0, 255), rgb(132, 66, 0), rgb(75, 20, 150),
                                                     rgb(90, 68, 56)};

namespace {

// A palette entry for any value: the non-negative remainder, so a negative value stays inside.
template <class Palette> t_color entry(const Palette& palette, int64_t v, int32_t count) {
    // With count 7, v = 9 gives 2 and v = -3 gives (-3 + 7) % 7 = 4. count must match the
    // palette's size, as it alone bounds the index.
    const int64_t m = ((v % count) + count) % count;
    return palette[static_cast<size_t>(m)];
}

// Thresholds are tested from the largest down, so a cell of 17 gets size 8. The result is the
// default of the rows below the headers.
int32_t font_size_for(int32_t cell_size) {
    if (cell_size >= 20)
        return 10;
    if (cell_size >= 15)
        return 8;
    if (cell_size >= 10)
        return 6;
    if (cell_size >= 5)
        return 4;
    return 2;
}

// The stored value of a feature type; p1 and p2 are the values one and two records back.
int32_t feature_value(int feature, int32_t v, int32_t p1, int32_t p2) {
    // A feature's result is an index into its label list, not the value: 7 gives 0 under odd-even,
    // since it is odd, and 0 under prime. Without a feature the value passes through unchanged.
    switch (feature) {
    case FEATURE_ODD_EVEN:
        return v % 2 == 0 ? 1 : 0;
    case FEATURE_PRIME:
        return is_prime(v) ? 0 : 1;
    case FEATURE_TAIL_SIZE:
        return v % 10 <= 4 ? 1 : 0;
    case FEATURE_TAIL_YIN:
        return is_yin_tail(v % 10) ? 0 : 1;
    case FEATURE_RISE:
        // An equal value counts as no rise here; FEATURE_RISE_FLAT gives it a code of its own.
        return p1 >= v ? 1 : 0;
    case FEATURE_ROAD:
        return v % 3;
    case FEATURE_TAIL_BMS: {
        // Tails 0 to 2 give 2, 3 to 5 give 1 and 6 to 9 give 0, so 14 gives 1.
        const int32_t t = v % 10;
        return t <= 2 ? 2 : t <= 5 ? 1 : 0;
    }
    case FEATURE_NEIGHBOUR:
        if (v == p1)
            return 2;
        // The subtraction is done in 64 bits because the difference of two int32_t values can
        // overflow.
        return int64_t{v} - p1 == 1 || int64_t{p1} - v == 1 ? 0 : 1;
    case FEATURE_REPEAT:
        // The value one record back is tested first, so a value equal to both earlier ones gives
        // 0.
        return v == p1 ? 0 : v == p2 ? 1 : 2;
    case FEATURE_RISE_FLAT:
        return p1 < v ? 0 : v == p1 ? 1 : 2;
    default:
        return v;
    }
}

// Has to name each feature whose case in feature_value reads p1 or p2. One left out would get no
// earlier records loaded, and the first period would be compared with itself.
bool needs_earlier_values(int feature) {
    return feature == FEATURE_RISE || feature == FEATURE_NEIGHBOUR || feature == FEATURE_REPEAT ||
           feature == FEATURE_RISE_FLAT;
}

// Thrown when a column's formula does not compile, and caught in prepare(). It keeps the index
// from 0, while the message counts columns from 1.
class column_failure {
public:
    explicit column_failure(int index) : index(index) {}
    std::string message() const {
        return "此图表中，第" + std::to_string(index + 1) + "列指标你无权限使用，或指标有误";
    }

private:
    int index;
};

// Turns the empty handle of a failed compilation into an exception, so callers can use the tree
// without a test.
tbtree_handle compile_item(const std::string& text, int index) {
    tbtree_handle tree = compile_or_empty(text);
    if (!tree)
        throw column_failure(index);
    return tree;
}

} // namespace

// Wraps any colour number into the palette: 7 gives the first colour again, -1 the last.
t_color ver_zsd_mark_colour(int64_t v) {
    return entry(ver_zsd_mark_palette, v, 7);
}

// Statistics of one value over n periods, from its hit positions, which must be ascending and
// distinct. Hits 2, 3, 7 with n = 10 give count 3, current omission 2, longest omission 3, longest
// run 2 and mean omission 5 / 3 = 1.
ver_zsd_stats hit_stats(const std::vector<int32_t>& hits, int32_t n) {
    ver_zsd_stats s;
    s.count = static_cast<int32_t>(hits.size());
    // A value never hit has been missing for the whole range. The early return also keeps the mean
    // below from dividing by zero.
    if (hits.empty()) {
        s.longest = n;
        s.current = n;
        return s;
    }
    s.current = n - 1 - hits.back();
    s.longest = s.current;
    int64_t sum = 0;
    int32_t run = 1;
    s.run = 1;
    // Walks back from the last hit. Neighbouring positions have gap 0 and lengthen the run; any
    // other gap starts a new run of 1.
    for (size_t i = hits.size() - 1; i > 0; --i) {
        const int32_t gap = hits[i] - hits[i - 1] - 1;
        s.longest = std::max(s.longest, gap);
        sum += gap;
        run = gap == 0 ? run + 1 : 1;
        s.run = std::max(s.run, run);
    }
    // The walk ends at the first period; without a hit there its misses are one more gap.
    if (hits.front() > 0) {
        s.longest = std::max(s.longest, hits.front());
        sum += hits.front();
    }
    // The mean is cut to a whole number. The misses after the last hit count for longest and
    // current but are not in sum.
    s.mean = static_cast<int32_t>(sum / s.count);
    return s;
}

// Gives the record number of a period, or 0 when the text is no number or the period is not found.
// The number is read before the guard's destructor runs, as a return value is computed first.
int32_t period_record(const std::string& period_text) {
    cursor_guard back(*work_dm, cursor_guard::walk_mark::unmarked);
    const std::optional<int32_t> period = try_str_to_int(trim_text(period_text));
    if (!period || !goto_period_by_key(*period))
        return 0;
    return work_dm->rec_no();
}

// Misses of value u up to and including position k, 0 when k itself is a hit. With hits 2, 3, 7,
// position 5 gives 5 - 3 = 2, and position 1, with no hit yet, gives 1 + 1 = 2. u must lie in lo
// to hi.
int32_t ver_zsd_column::omission(int32_t u, int32_t k) const {
    const std::vector<int32_t>& h = hits[static_cast<size_t>(u - lo)];
    auto it = std::upper_bound(h.begin(), h.end(), k);
    return it == h.begin() ? k + 1 : k - *(it - 1);
}

// Position of the last hit in the whole range, -1 if there is none.
int32_t ver_zsd_column::last_hit(int32_t u) const {
    const std::vector<int32_t>& h = hits[static_cast<size_t>(u - lo)];
    return h.empty() ? -1 : h.back();
}

// With a replacement list the value is an index into it: of three entries, 1 picks the second,
// while 5 falls back to the plain number. A list of one entry replaces nothing but still turns off
// the zero padding.
std::string column_value_text(const ver_zsd_column& c, int32_t v) {
    const std::vector<std::string>& r = c.replacements;
    if (!r.empty()) {
        if (r.size() >= 2 && v >= 0 && static_cast<size_t>(v) < r.size())
            return r[static_cast<size_t>(v)];
        return std::to_string(v);
    }
    if (c.info.b_szws != 0)
        return pad_text(std::to_string(v), "0", c.info.b_szws, false);
    return std::to_string(v);
}

// Copies the three palettes into the grid's own colour tables, whose colors must hold at least
// seven entries.
ver_zsd_chart::ver_zsd_chart() : cells(ver_zsd_grid_cols, ver_zsd_grid_rows) {
    const auto use = [](t_s_grid::color_table& table, const std::array<t_color, 7>& palette) {
        std::copy(palette.begin(), palette.end(), table.colors.begin());
        table.count = static_cast<int32_t>(palette.size());
    };
    use(cells.band_colors, ver_zsd_row_palette);
    use(cells.omission_colors, ver_zsd_omission_palette);
    use(cells.mark_colors, ver_zsd_mark_palette);
}

// Reads the definition and computes all that build() needs. ready stays false on each early exit,
// so a failed call cannot leave an older chart to be drawn.
void ver_zsd_chart::prepare(const tgrid_item* chart, const std::string& from_period,
                            const std::string& to_period) {
    cursor_guard back(*work_dm, cursor_guard::walk_mark::unmarked);
    cols.clear();
    ready = false;
    fixed_cols = cp_styles[cur_cp_index].lotto_type ? 1 : 2;
    from_rec = period_record(from_period);
    to_rec = period_record(to_period);
    // Both ends count: records 101 to 130 are 30 periods. An end that was not found, or a reversed
    // range, gives 0.
    periods = from_rec > 0 && to_rec >= from_rec ? to_rec - from_rec + 1 : 0;
    if (!chart || periods == 0)
        return;
    for (const titem_data_info& info : chart->columns) {
        ver_zsd_column c;
        c.info = info;
        c.kind = column_kind(info);
        c.feature = c.kind == GRID_KIND_TREND ? column_feature(info) : FEATURE_NONE;
        // fill_frame writes each column's caption, so a spacer's is emptied here.
        if (c.kind == GRID_KIND_EMPTY)
            c.info.str_caption.clear();
        cols.push_back(std::move(c));
    }
    // Must come before prepare_column, which sizes and indexes the hit lists by the lo and hi set
    // here.
    lay_out_columns();
    try {
        for (size_t i = 0; i < cols.size(); ++i)
            if (!prepare_column(cols[i], static_cast<int>(i)))
                return;
    } catch (const column_failure& f) {
        // One bad column drops the whole chart, so no half-prepared columns remain.
        cols.clear();
        show_message(f.message());
        return;
    } catch (const engine_error& e) {
        cols.clear();
        show_message(e.what());
        return;
    }
    ready = true;
}

// Places the columns side by side after the fixed ones: with 2 fixed columns, spans of 3 and 10
// start at 2 and 5. The sum is kept in 64 bits so that a huge span fails the limit test instead of
// overflowing.
void ver_zsd_chart::lay_out_columns() {
    int64_t next = fixed_cols;
    for (size_t i = 0; i < cols.size(); ++i) {
        ver_zsd_column& c = cols[i];
        const int64_t span = sub_column_count(c.info);
        // A column of no sub-columns, or one past the grid's last column, cannot be drawn; the
        // columns before it still are.
        if (span < 1 || next + span > ver_zsd_grid_cols) {
            show_message("此图表中，第" + std::to_string(i + 1) + "列没有可显示的取值或超出图表的" +
                         std::to_string(ver_zsd_grid_cols) + "列，该列及其后各列不显示");
            cols.resize(i);
            return;
        }
        c.col_span = static_cast<int32_t>(span);
        c.col_first = static_cast<int32_t>(next);
        next += span;
        // A feature column has one sub-column per label, 0 to top; the others run over the value
        // range of their definition.
        if (c.feature != FEATURE_NONE) {
            c.lo = 0;
            c.hi = feature_label_info(c.feature).top;
        } else {
            c.lo = c.info.i_qz_from;
            c.hi = c.info.i_qz_to;
        }
    }
}

// Evaluates one column for the range: its values, then the items of a distribution or group, then
// hits and statistics where the column shows one cell per value. A formula that does not compile
// leaves through column_failure.
bool ver_zsd_chart::prepare_column(ver_zsd_column& c, int index) {
    // Done ahead of the early return, so each kind of column has its replacements.
    if (!c.info.str_a.empty())
        c.replacements = split_delimited(c.info.str_a, '\\');
    if (c.kind == GRID_KIND_LIST || c.kind == GRID_KIND_EMPTY)
        return true;
    const int32_t n = periods;
    // The value formula, and for the tail heat feature the heat of its value. A 分布图 draws
    // only its command's values and has no formula of its own.
    tbtree_handle tree = compile_item(c.kind == GRID_KIND_DISTRIBUTION ? "0" : c.info.str_zb, index);
    tbtree_handle heat;
    if (c.feature == FEATURE_TAIL_HEAT)
        heat = compile_item("lwr(" + c.info.str_zb + ")", index);
    // Values one and two records back come from the same evaluation; record 1 is its own
    // predecessor.
    const int32_t lead = needs_earlier_values(c.feature) ? std::min(2, from_rec - 1) : 0;
    // From record 5 with lead 2, raw starts at record 3, and period k is found at raw[k + lead].
    // From record 1 lead is 0.
    std::vector<int32_t> raw(static_cast<size_t>(n + lead));
    for (int32_t k = 0; k < n + lead; ++k)
        raw[size_t(k)] = eval_on(*work_dm, *tree, from_rec - lead + k);
    c.values.resize(size_t(n));
    for (int32_t k = 0; k < n; ++k) {
        const int32_t at = k + lead;
        const int32_t v = raw[size_t(at)];
        // At record 1 the index is held at 0, so the value meets itself: a repeat feature gives 0
        // there, a neighbour feature 2.
        const int32_t p1 = raw[size_t(std::max(0, at - 1))];
        const int32_t p2 = raw[size_t(std::max(0, at - 2))];
        c.values[size_t(k)] =
            heat ? eval_on(*work_dm, *heat, from_rec + k) : feature_value(c.feature, v, p1, p2);
    }
    // Remembers values outside the range, whose balls land in the edge sub-columns; fill_frame
    // then labels those edges with - or +.
    if (c.kind == GRID_KIND_TREND && c.feature == FEATURE_NONE) {
        for (int32_t v : c.values) {
            c.below_range = c.below_range || v < c.info.i_qz_from;
            c.above_range = c.above_range || v > c.info.i_qz_to;
        }
    }
    if (c.kind == GRID_KIND_DISTRIBUTION) {
        const distribution_command cmd = read_distribution_command(c.info.str_b);
        std::vector<tbtree_handle> formulas;
        for (const std::string& f : cmd.value_formulas)
            formulas.push_back(compile_item(f, index));
        tbtree_handle colour = compile_item(cmd.colour_formula, index);
        // items is stored period by period, stride entries each: with stride 6, item 3 of period 2
        // is at 2 * 6 + 3 = 15. colours runs parallel to it.
        c.stride = static_cast<int32_t>(formulas.size());
        c.items.resize(size_t(n) * size_t(c.stride));
        c.colours.resize(c.items.size());
        fbd_active = 0;
        for (int32_t k = 0; k < n; ++k)
            for (int32_t j = 0; j < c.stride; ++j) {
                const size_t at = size_t(k) * size_t(c.stride) + size_t(j);
                const int32_t u = eval_on(*work_dm, *formulas[size_t(j)], from_rec + k);
                // The value is put in this global before the colour formula runs, so each colour
                // is evaluated with its own value set. Splitting the two evaluations into separate
                // loops would break that.
                fbd_cur_value = u;
                c.items[at] = u;
                c.colours[at] = eval_on(*work_dm, *colour, from_rec + k);
            }
    } else if (c.kind == GRID_KIND_GROUP) {
        const group_command cmd = read_group_command(c.info.str_b);
        c.names = cmd.names;
        std::vector<tbtree_handle> formulas;
        for (const std::string& f : cmd.formulas)
            formulas.push_back(compile_item(f, index));
        c.stride = static_cast<int32_t>(formulas.size());
        c.items.resize(size_t(n) * size_t(c.stride));
        for (int32_t k = 0; k < n; ++k)
            for (int32_t j = 0; j < c.stride; ++j)
                c.items[size_t(k) * size_t(c.stride) + size_t(j)] =
                    eval_on(*work_dm, *formulas[size_t(j)], from_rec + k);
    }
    if (c.kind != GRID_KIND_TREND && c.kind != GRID_KIND_DISTRIBUTION)
        return true;
    // One forward pass: the positions that hit each value, then its statistics.
    c.hits.assign(size_t(c.value_count()), {});
    for (int32_t k = 0; k < n; ++k) {
        if (c.kind == GRID_KIND_TREND) {
            // A value out of range counts for the nearest edge, as its ball is drawn there: 15 in
            // a range up to 10 is a hit of 10.
            c.hits[size_t(std::clamp(c.values[size_t(k)], c.lo, c.hi) - c.lo)].push_back(k);
            continue;
        }
        for (int32_t j = 0; j < c.stride; ++j) {
            const int32_t u = c.items[size_t(k) * size_t(c.stride) + size_t(j)];
            // A distribution leaves such values out instead of moving them to the edge;
            // fill_period_row does the same.
            if (u < c.lo || u > c.hi)
                continue;
            std::vector<int32_t>& h = c.hits[size_t(u - c.lo)];
            // A value that occurs twice in one period counts once. This keeps the positions
            // distinct, as hit_stats and omission need.
            if (h.empty() || h.back() != k)
                h.push_back(k);
        }
    }
    // stats follows the order of hits, so value u has its statistics at u - lo.
    c.stats.clear();
    for (const std::vector<int32_t>& h : c.hits)
        c.stats.push_back(hit_stats(h, n));
    return true;
}

// Redraws the cells from the prepared columns and may be called again, for another size or first
// row, without evaluating the column formulas anew.
void ver_zsd_chart::build(const ver_zsd_picture& picture) {
    t_s_grid& g = cells;
    cursor_guard back(*work_dm, cursor_guard::walk_mark::unmarked);
    g.fixed_rows = 2;
    g.fixed_cols = fixed_cols;
    g.clear_cells();
    drawn = false;
    if (!ready || cols.empty()) {
        g.layout_cols = 0;
        return;
    }
    // Sets the row heights and column widths, so it runs before the bounds are set and the visible
    // rows are read.
    fill_frame(picture);
    // The target gives the rows below the headers that fit.
    g.set_bounds({10, 10, picture.width - 10, picture.height - 10});
    const int32_t r = g.visible_rows;
    const int32_t last_row = g.layout_rows - 1;
    g.set_row_border_widths(last_row, 0, 0, 2, 0);
    // The first period row: the window's start when everything fits, else the last period six
    // rows above the bottom (room for the summary rows); always inside the window.
    int32_t first = g.first_row;
    // 0 means that no first row has been chosen. With r = 30 and 100 periods ending at record 100
    // it becomes 100 + 7 - 30 = 77: records 77 to 100 fill rows 2 to 25 and leave rows 26 to 31
    // for the six summary rows.
    if (first == 0)
        first = r > periods + 5 ? from_rec : to_rec + 7 - r;
    first = std::clamp(first, from_rec, to_rec);
    // Written back, so the next build starts from the row really shown.
    g.first_row = first;
    int32_t row = 2;
    int32_t rec = first;
    // Rows 0 and 1 are headers, so the r visible rows are 2 to r + 1.
    for (; row <= r + 1 && rec <= to_rec; ++row, ++rec)
        fill_period_row(row, rec);
    // The summary follows only when the last period has been drawn and a row is left under it.
    if (rec > to_rec && row <= last_row)
        fill_summary_rows(row);
    // Looks for the balls' tags in the cells, so the period rows must be filled first.
    draw_link_lines();
    g.layout();
    drawn = true;
}

// Sets sizes, borders, headers and default fonts. cols must not be empty; build() checks that.
void ver_zsd_chart::fill_frame(const ver_zsd_picture& picture) {
    t_s_grid& g = cells;
    const ver_zsd_column& last = cols.back();
    const int32_t used = last.col_first + last.col_span;
    g.layout_cols = used;
    g.data_row_count = periods;
    // Column 0 is left out of the cell width because its width is measured from a text further
    // down.
    for (int32_t x = 0; x < used; ++x) {
        if (x >= 1)
            g.set_col_width(x, picture.cell_size);
        for (int32_t y = 0; y < g.rows(); ++y)
            g.cell(x, y).height = picture.cell_size;
        g.set_col_borders(x, {ver_zsd_border_colour, 1, pen_solid});
        g.set_col_border_visible(x, true);
    }
    g.set_row_border_widths(0, 4, 2, 2, 2);
    g.set_row_border_widths(1, 0, 0, 2, 0);
    g.set_col_border_widths(0, 0, 4, 0, 0);
    for (const ver_zsd_column& c : cols) {
        g.set_col_border_widths(c.col_first, 0, 2, 0, 0);
        g.set_col_border_widths(c.col_first + c.col_span - 1, 0, 0, 0, 2);
    }
    // Fixed headers.
    g.merge_rows(0, 0, 1);
    g.set_text(0, 0, "期数");
    // Measured with the text of a summary title, since these titles share the column with the
    // period numbers.
    g.set_col_width(0, picture.text_width("  出现总次数  "));
    g.set_col_color(0, color_white);
    if (fixed_cols == 2) {
        g.merge_rows(1, 0, 1);
        g.set_text(1, 0, "奖号");
        g.set_col_width(1, picture.text_width(" 0 ") * main_count);
        g.set_col_color(1, color_white);
    }
    // Titles and column colours.
    for (size_t m = 0; m < cols.size(); ++m) {
        const ver_zsd_column& c = cols[m];
        g.merge_cols(0, c.col_first, c.col_first + c.col_span - 1);
        if (c.kind == GRID_KIND_EMPTY) {
            // For a spacer i_qz_to is its width in pixels, held between 0 and the maximum.
            g.set_col_width(c.col_first, std::clamp(c.info.i_qz_to, 0, ver_zsd_spacer_max_width));
            g.merge_rows(c.col_first, 0, 1);
        } else if (c.kind == GRID_KIND_DATA || c.kind == GRID_KIND_LIST) {
            // These kinds have no label row, so the caption takes both header rows and its text
            // sets the width.
            g.set_col_width(c.col_first, picture.text_width("    " + c.info.str_caption));
            g.merge_rows(c.col_first, 0, 1);
        }
        g.set_text(c.col_first, 0, c.info.str_caption);
        for (int32_t x = c.col_first; x < c.col_first + c.col_span; ++x)
            g.set_col_color(x, entry(ver_zsd_row_palette, int64_t(m), 7));
    }
    const int32_t size = font_size_for(picture.cell_size);
    for (int32_t x = 0; x < used; ++x) {
        for (int32_t y = 0; y < 2; ++y) {
            if (x >= 1)
                g.cell(x, y).background = color_white;
            g.cell(x, y).font.style = font_bold;
        }
        // Defaults for the rows below the headers. They have to be set before fill_period_row,
        // which overrides size and colour in single cells.
        for (int32_t y = 2; y < g.rows(); ++y) {
            t_s_font& f = g.cell(x, y).font;
            f.color = color_black;
            f.style = 0;
            f.size = size;
        }
    }
    // The label row.
    for (const ver_zsd_column& c : cols) {
        if (c.kind == GRID_KIND_TREND && c.feature != FEATURE_NONE) {
            const feature_labels& labels = feature_label_info(c.feature);
            for (int32_t k = 0; k <= labels.top; ++k)
                g.set_text(c.cell_of(k), 1, labels.labels[size_t(k)]);
        } else if (c.kind == GRID_KIND_TREND || c.kind == GRID_KIND_DISTRIBUTION) {
            for (int32_t k = 0; k < c.col_span; ++k)
                g.set_text(c.col_first + k, 1, column_value_text(c, c.lo + k));
            // Overwrites the edge labels from the loop above: a range of 1 to 10 with larger
            // values in it ends in "10+".
            if (c.kind == GRID_KIND_TREND && c.below_range)
                g.set_text(c.col_first, 1, std::to_string(c.info.i_qz_from) + "-");
            if (c.kind == GRID_KIND_TREND && c.above_range)
                g.set_text(c.col_first + c.col_span - 1, 1, std::to_string(c.info.i_qz_to) + "+");
        } else if (c.kind == GRID_KIND_GROUP) {
            // Names and sub-columns may differ in number; the smaller count keeps the text inside
            // the column.
            const size_t shown = std::min(c.names.size(), size_t(c.col_span));
            for (size_t k = 0; k < shown; ++k)
                g.set_text(c.col_first + int32_t(k), 1, c.names[k]);
        }
    }
}

// Writes one record into one grid row. rec must lie within the prepared range, since its distance
// from from_rec indexes the stored values, items and hits.
void ver_zsd_chart::fill_period_row(int32_t row, int32_t rec) {
    t_s_grid& g = cells;
    // The period number below is read from the current record, so the cursor moves first.
    work_dm->set_rec_no(rec);
    const int32_t k = rec - from_rec;
    const int32_t period = work_dm->field(0);
    g.set_text(0, row, period == PREDICT_QH ? "预测区" : std::to_string(period));
    if (fixed_cols == 2) {
        g.set_text(1, row, pad_text(std::to_string(z_dxhm(0)), "0", main_count, false));
        g.cell(1, row).background = entry(ver_zsd_row_palette, int64_t{main_count} - z_wzgs(0), 7);
    }
    for (size_t m = 0; m < cols.size(); ++m) {
        const ver_zsd_column& c = cols[m];
        const t_color omission_colour = entry(ver_zsd_omission_palette, int64_t(m), 7);
        // Omission counts (and bars after a value's last hit) in the cells of the values not hit.
        auto omissions = [&] {
            if (!c.info.bln_showylz)
                return;
            for (int32_t u = c.lo; u <= c.hi; ++u) {
                const int32_t o = c.omission(u, k);
                // 0 means a hit in this period, and that cell gets a ball.
                if (o == 0)
                    continue;
                t_s_cell& cell = g.cell(c.cell_of(u), row);
                cell.text = std::to_string(o);
                cell.font.size = 8;
                cell.font.color = omission_colour;
                cell.tag = 0;
                // A value not hit in the window was last hit before it (record 1 stands for never).
                const int32_t last = c.last_hit(u);
                // For a value last hit at position 7, the bar covers positions 8 and later, while
                // earlier gaps keep plain counts.
                const bool before = last >= 0 ? last < k : from_rec > 1 || rec > 1;
                if (c.info.bln_showcyli && before) {
                    cell.background = ver_zsd_bar_colour;
                    cell.font.color = color_white;
                }
            }
        };
        // Draws a hit. Tag 1 marks the cell as a ball for draw_link_lines; omission and group
        // cells carry 0.
        auto ball = [&](int32_t u, const std::string& text, t_color fill) {
            t_s_cell& cell = g.cell(c.cell_of(u), row);
            cell.text = text;
            cell.shape = shape_ellipse;
            cell.shape_color = fill;
            cell.shape_pen_style = pen_clear;
            cell.font.color = color_white;
            cell.tag = 1;
        };
        switch (c.kind) {
        case GRID_KIND_EMPTY:
            g.cell(c.col_first, row).background = color_white;
            break;
        case GRID_KIND_LIST:
            // The text comes from the column's command and not from the record, so it is the same
            // in each period.
            g.set_text(c.col_first, row, class_numbers_text(read_list_command(c.info.str_b)));
            break;
        case GRID_KIND_DATA: {
            const int32_t v = c.values[size_t(k)];
            g.set_text(c.col_first, row, column_value_text(c, v));
            if (c.info.bln_vari_bgcolor && !c.replacements.empty())
                g.cell(c.col_first, row).background = entry(g.named_colors.colors, v, 10);
            break;
        }
        case GRID_KIND_TREND: {
            const int32_t v = c.values[size_t(k)];
            omissions();
            // Clamped as in prepare_column, so the ball lands in the cell that omissions()
            // skipped. A plain trend still shows the real value: 15 appears as 15 in the edge
            // column of 10.
            const int32_t u = std::clamp(v, c.lo, c.hi);
            const std::string text =
                c.feature ? feature_label_info(c.feature).labels[size_t(u)] : column_value_text(c, v);
            // The two colours alternate by column position, which sets neighbouring trend columns
            // apart.
            ball(u, text, ver_zsd_mark_palette[m % 2]);
            break;
        }
        case GRID_KIND_DISTRIBUTION:
            omissions();
            // If a value occurs twice, the later item's colour stays.
            for (int32_t j = 0; j < c.stride; ++j) {
                const size_t at = size_t(k) * size_t(c.stride) + size_t(j);
                const int32_t u = c.items[at];
                if (u >= c.lo && u <= c.hi)
                    ball(u, column_value_text(c, u), ver_zsd_mark_colour(c.colours[at]));
            }
            break;
        case GRID_KIND_GROUP: {
            // Formulas beyond the column's span are not shown; they would run into the next
            // column.
            const int32_t shown = std::min(c.stride, c.col_span);
            for (int32_t j = 0; j < shown; ++j) {
                const int32_t u = c.items[size_t(k) * size_t(c.stride) + size_t(j)];
                t_s_cell& cell = g.cell(c.col_first + j, row);
                cell.text = column_value_text(c, u);
                cell.font.size = 8;
                cell.font.color = omission_colour;
                cell.tag = 0;
                if (c.info.bln_vari_bgcolor)
                    cell.background = entry(g.named_colors.colors, u, 10);
            }
            break;
        }
        default:
            break;
        }
    }
}

// Fills the selection row at row and up to five rows of statistics below it, as far as the grid
// reaches.
void ver_zsd_chart::fill_summary_rows(int32_t row) {
    t_s_grid& g = cells;
    const int32_t last_row = g.layout_rows - 1;
    // A request that is served once: the saved row is cleared before restore_row, and the flag is
    // reset.
    if (clear_saved_row) {
        g.clear_saved_row();
        clear_saved_row = false;
    }
    g.restore_row(row);
    g.set_text(0, row, "选号区");
    for (int32_t x = 0; x < fixed_cols; ++x)
        g.cell(x, row).background = ver_zsd_row_palette[0];
    for (const ver_zsd_column& c : cols) {
        if (c.kind == GRID_KIND_DATA)
            g.cell(c.col_first, row).background = ver_zsd_row_palette[0];
        else if (c.kind == GRID_KIND_EMPTY)
            g.cell(c.col_first, row).background = color_white;
    }
    if (row < last_row)
        g.set_row_border_widths(row + 1, 2, 0, 0, 0);
    static const char* const titles[] = {"出现总次数", "最大遗漏值", "平均遗漏值", "当前遗漏值",
                                         "最大连出值"};
    // k counts the statistics while y is the grid row. Rows after the fifth statistic get only the
    // alternating background.
    for (int32_t y = row + 1, k = 0; y <= last_row; ++y, ++k) {
        g.set_row_color(y, ver_zsd_row_palette[size_t(y % 2)]);
        g.cell(0, y).font.style = font_bold;
        if (k >= 5)
            continue;
        g.set_text(0, y, titles[k]);
        for (const ver_zsd_column& c : cols) {
            if (c.kind != GRID_KIND_TREND && c.kind != GRID_KIND_DISTRIBUTION)
                continue;
            for (int32_t u = c.lo; u <= c.hi; ++u) {
                const ver_zsd_stats& s = c.stats[size_t(u - c.lo)];
                // Must keep the order of titles, as k indexes both.
                const int32_t values[] = {s.count, s.longest, s.mean, s.current, s.run};
                g.set_text(c.cell_of(u), y, std::to_string(values[k]));
            }
        }
    }
}

// Joins the balls of neighbouring period rows in each trend column that asks for it.
void ver_zsd_chart::draw_link_lines() {
    t_s_grid& g = cells;
    const int32_t r = g.visible_rows;
    // Gives the grid column of the first ball in the row, or -1 without one. A trend column has
    // one ball per period.
    auto first_hit = [&](const ver_zsd_column& c, int32_t row) {
        for (int32_t x = c.col_first; x < c.col_first + c.col_span; ++x)
            if (g.cell(x, row).tag == 1)
                return x;
        return -1;
    };
    for (const ver_zsd_column& c : cols) {
        if (c.kind != GRID_KIND_TREND || !c.info.bln_drawlinkline)
            continue;
        // Stops at r because each step also reads row + 1, and r + 1 is the last visible row.
        for (int32_t row = 2; row <= r; ++row) {
            const int32_t a = first_hit(c, row);
            const int32_t b = first_hit(c, row + 1);
            if (a < 0 || b < 0)
                continue;
            t_s_cell& from = g.cell(a, row);
            from.has_link = 1;
            // A raw pointer into the grid, so the cells must not move in memory while the link is
            // in use.
            from.linked_cell = &g.cell(b, row + 1);
            from.link_width = 2;
        }
    }
}

/*
 * Evaluates the chosen schemes' formulas at one record or over a run of records and builds grids
 * of their value lists, hit counts and union. A fill first builds a fill_run, which checks the
 * request, copies the formula texts and compiles the indicator if needed; then a period_walk
 * supplies the record for the coming draw, and all columns are evaluated in one go. For each row,
 * read_draw gives the drawn values, scheme_list condenses each scheme's results, combination
 * merges those lists, and list_look turns them into cells. The work runs on the shared work_dm and
 * the current kind's globals, so neither may be switched during a fill.
 */
#include "killfix/scheme_compare.h"

#include <algorithm>
#include <array>
#include <exception>
#include <span>

#include "core/draw/cp_styles.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/text/number_text.h"
#include "formula/compile/compiler.h"
#include "formula/support/value_groups.h"
#include "formula/walks/formula_columns.h"
#include "formula/walks/period_walk.h"

namespace {

// Indexed by the request's type number, so the order of the entries is part of the interface.
constexpr std::array<fazh_type_info, FAZH_TYPE_COUNT> types = {{
    {"红码杀号", tdsh_tab::hmsh, false},
    {"红码定胆", tdsh_tab::hmtd, true},
    {"红码杀尾", tdsh_tab::hmsw, false},
    {"自定义杀号", tdsh_tab::selfsh, false},
    {"蓝码杀号", tdsh_tab::lmsh, false},
}};

constexpr t_color header_fill = rgb(251, 183, 166);
constexpr t_color label_blue = rgb(0, 0, 255);
// Marks hold the values 0..999; a value outside them is neither marked nor counted.
constexpr int32_t MARKS = 1000;

// Guards the indexing of the MARKS-sized arrays; formula results can be any integer, so test
// before using one as an index.
bool markable(int32_t v) {
    return v >= 0 && v < MARKS;
}

// What a type reads, lists and counts under the current kind.
struct type_rules {
    tdsh_tab tab;
    int32_t low = 0, high = 0; // the value range
    bool tails = false;
    bool custom = false;
    bool lotto = false;

    // The range and label rules are copied from the globals here, so an object built before a
    // change of kind keeps the old limits.
    explicit type_rules(int32_t type) : tab(fazh_type(type).tab) {
        tails = tab == tdsh_tab::hmsw;
        custom = tab == tdsh_tab::selfsh;
        lotto = cp_styles[static_cast<size_t>(cur_cp_index)].lotto_type == 1;
        if (tails) {
            low = 0, high = 9;
        } else if (custom) {
            low = 0, high = 999;
        } else if (tab == tdsh_tab::lmsh) {
            low = sub_min, high = sub_max;
        } else {
            low = main_min, high = main_max;
        }
    }
    bool two_digits() const { return !tails && !custom && lotto; }
    std::string text(int32_t v) const {
        if (custom)
            return pad_number(v, 3, true);
        return two_digits() ? format_two_digits(v) : std::to_string(v);
    }
    // For three-digit and two-digit labels the sample is one character longer than the label,
    // matching the blank that list_look puts after each value.
    const char* step_sample() const { return custom ? "0123" : two_digits() ? "012" : "01"; }
};

// The drawn side of one record: which values count, and for tails how many numbers end in each.
struct drawn_values {
    std::array<uint8_t, MARKS> counts{};
    bool known = false; // a period's draw (the coming draw has none)
    std::string text;   // 方案组合's draw column

    void add(int32_t v) {
        if (markable(v))
            ++counts[static_cast<size_t>(v)];
    }
    bool has(int32_t v) const { return markable(v) && counts[static_cast<size_t>(v)] > 0; }
};

// For the custom type the record's drawn fields are not used: the indicator is evaluated at rec_no
// and its result is the single drawn value. Otherwise the main or the sub numbers are read from
// the record, reduced to their last digit for tails.
drawn_values read_draw(const type_rules& rules, const tdm_rec& rec, tbtreenode* indicator, int32_t rec_no) {
    drawn_values d;
    d.known = true;
    if (rules.custom) {
        work_dm->set_rec_no(rec_no);
        // A failing indicator leaves known true and the counts empty, so the record shows 0 right
        // rather than an unknown result, and the fill goes on.
        try {
            const int32_t v = walk_value(*indicator);
            d.add(v);
            d.text = std::to_string(v);
        } catch (const std::exception&) {
            // No value at this period: nothing counts.
        }
        return d;
    }
    const bool second = rules.tab == tdsh_tab::lmsh;
    // Sub numbers follow the main ones in the record, and field 0 is the period: with main_count 6
    // and sub_count 1 the sub number is field 7.
    const int first = second ? main_count + 1 : 1;
    const int last = second ? main_count + sub_count : main_count;
    for (int f = first; f <= last; ++f) {
        const int32_t n = rec.fields[f];
        if (rules.tails) {
            d.add(n % 10);
            d.text += std::to_string(n % 10) + " ";
        } else {
            d.add(n);
            d.text += format_two_digits(n) + " ";
        }
    }
    return d;
}

// One list: its values in list order, how many lie in the range and how many of those count.
struct value_list {
    std::vector<int32_t> values;
    int32_t size = 0;
    int32_t right = 0;
};

std::vector<int32_t> by_frequency(const std::vector<int32_t>& produced, int32_t mode) {
    // Slot 0 is a placeholder so that the values sit at 1..count for the sort; the returned slice
    // leaves it out. With no markable value the sort is skipped and the result is empty.
    std::vector<int32_t> buffer{0};
    for (int32_t v : produced)
        if (markable(v))
            buffer.push_back(v);
    int32_t count = static_cast<int32_t>(buffer.size()) - 1;
    if (count > 0)
        sort_by_frequency(std::span<int32_t>(buffer), count, mode);
    return {buffer.begin() + 1, buffer.begin() + 1 + count};
}

// size and right count distinct values inside the type's range, however many formulas gave them:
// results 5, 5, 9 give size 2. The mode changes only which values are listed and in what order.
value_list scheme_list(const type_rules& rules, const std::vector<int32_t>& produced, int32_t mode,
                       const drawn_values& d) {
    std::array<uint8_t, MARKS> marks{};
    for (int32_t v : produced)
        if (markable(v))
            marks[static_cast<size_t>(v)] = 1;
    value_list l;
    const int32_t low = std::max(rules.low, 0), high = std::min(rules.high, MARKS - 1);
    for (int32_t v = low; v <= high; ++v)
        if (marks[static_cast<size_t>(v)]) {
            ++l.size;
            if (d.has(v))
                ++l.right;
            if (mode == 0)
                l.values.push_back(v);
        }
    // The frequency modes need the raw results with their repeats, since the marks no longer tell
    // how often a value came up. This list is not cut to low..high, so it can hold values that
    // size leaves out.
    if (mode != 0)
        l.values = by_frequency(produced, mode);
    if (rules.custom)
        l.right = std::min(l.right, 1);
    return l;
}

// Merges the finished lists, not the raw formula results, so in the frequency modes a value weighs
// by how often it stands in the schemes' lists. size is again the number of distinct values in
// range.
value_list combination(const type_rules& rules, const std::vector<value_list>& lists, int32_t mode,
                       const drawn_values& d) {
    std::vector<int32_t> all;
    std::array<uint8_t, MARKS> in_union{};
    for (const value_list& l : lists)
        for (int32_t v : l.values) {
            all.push_back(v);
            if (markable(v))
                in_union[static_cast<size_t>(v)] = 1;
        }
    value_list c;
    const int32_t low = std::max(rules.low, 0), high = std::min(rules.high, MARKS - 1);
    // For tails right can exceed size: a draw of 3, 13, 25 and a union of 3 and 5 give size 2 but
    // right 3, where a single scheme's list with the same tails would give 2.
    for (int32_t v = low; v <= high; ++v)
        if (in_union[static_cast<size_t>(v)]) {
            ++c.size;
            // A tail drawn twice counts twice here.
            c.right += rules.tails ? d.counts[static_cast<size_t>(v)] : d.has(v) ? 1 : 0;
            if (mode == 0)
                c.values.push_back(v);
        }
    if (mode != 0)
        c.values = by_frequency(all, mode);
    if (rules.custom)
        c.right = std::min(c.right, 1);
    return c;
}

tdsh_cell_look plain(std::string text, t_color color = color_black) {
    tdsh_cell_look look;
    look.text = std::move(text);
    look.text_color = color;
    return look;
}

// Fills the text and the items in step, so both carry the same values in the same order. The flag
// of an item is set only when the draw is known, so nothing is marked for the coming draw.
tdsh_cell_look list_look(const type_rules& rules, const value_list& l, const drawn_values& d) {
    tdsh_cell_look look;
    look.is_list = true;
    look.align = tdsh_align::left2;
    look.step_sample = rules.step_sample();
    for (int32_t v : l.values) {
        std::string t = rules.text(v);
        look.text += t + " ";
        look.items.push_back({std::move(t), d.known && d.has(v)});
    }
    return look;
}

// Call it after the captions are set: plain returns a whole new look, and assigning one afterwards
// would drop the fill.
void header_row(fazh_grid& g) {
    for (int32_t c = 0; c < g.cols; ++c)
        g.at(0, c).fill = header_fill;
}

// The evaluation of one fill: the chosen schemes' texts over rows records, and the indicator.
struct fill_run {
    const fazh_request& request;
    type_rules rules;
    tbtree_handle indicator;
    std::vector<std::string> texts; // scheme k's formula i at k * N + i

    // All refusals happen here, before a fill builds its period_walk, so a bad request throws with
    // no record appended. The request is held by reference and must outlive the run.
    explicit fill_run(const fazh_request& r) : request(r), rules(r.type) {
        const int32_t cap = fazh_capacity(r.type);
        if (r.formula_count < 1 || r.formula_count > cap || r.list_mode < 0 || r.list_mode > 2 ||
            r.schemes.empty())
            throw range_error();
        const ttdsh_fa_table& table = *tab_info(rules.tab).table;
        for (int32_t s : r.schemes) {
            // Scheme numbers count from 1 and table slots from 0, hence s - 1. Texts are stored
            // scheme by scheme: with N = 5, formula 2 (from 0) of the second chosen scheme is at
            // index 7.
            if (s < 1 || s > TDSH_SCHEMES)
                throw range_error();
            for (int32_t i = 0; i < r.formula_count; ++i)
                texts.push_back(table.slot(s - 1, i));
        }
        if (work_dm->is_empty())
            throw range_error();
        if (rules.custom) {
            indicator = compile_or_empty(r.indicator);
            if (!indicator)
                throw engine_error("自定义指标有误");
        }
    }

    // The columns, or nothing when cancelled; the first failing row (-1 none).
    std::vector<formula_column> columns(int32_t first_rec, int32_t rows, int32_t& failed_row) const {
        // At least one scheme and one formula are guaranteed by the constructor, so an empty
        // result can stand for a cancelled run and is not confused with having nothing to
        // evaluate.
        std::vector<formula_column> cols =
            evaluate_formula_columns(texts, first_rec, rows, request.threads, request.control, request.wait);
        failed_row = -1;
        // Takes the smallest failing row over all columns; rows before it have a value from every
        // formula, which is what lists relies on.
        for (const formula_column& c : cols)
            if (c.first_failed_row >= 0 && (failed_row < 0 || c.first_failed_row < failed_row))
                failed_row = c.first_failed_row;
        return cols;
    }

    // row counts from 0 at the first evaluated record and must lie before the failed row. The
    // lists come out in the order of the request's schemes.
    std::vector<value_list> lists(const std::vector<formula_column>& cols, int32_t row,
                                  const drawn_values& d) const {
        std::vector<value_list> out;
        const int32_t n = request.formula_count;
        std::vector<int32_t> produced(static_cast<size_t>(n));
        for (size_t k = 0; k < request.schemes.size(); ++k) {
            for (int32_t i = 0; i < n; ++i)
                produced[static_cast<size_t>(i)] = cols[k * n + i].values[static_cast<size_t>(row)];
            out.push_back(scheme_list(rules, produced, request.list_mode, d));
        }
        return out;
    }
};

tdsh_column_width main_width() {
    return {" 00  ", main_max, 0};
}

// Any period of the table starts the walk: only the appended record and the records asked for
// are read. range_error when the table holds no period.
int32_t any_period() {
    // Skips a record that carries the prediction period's number, as that is no drawn period to
    // start from.
    for (int32_t r = 1; r <= work_dm->record_count(); ++r)
        if (work_dm->record(r).fields[0] != PREDICT_QH)
            return work_dm->record(r).fields[0];
    throw range_error();
}

} // namespace

const fazh_type_info& fazh_type(int32_t type) {
    if (type < 0 || type >= FAZH_TYPE_COUNT)
        throw range_error();
    return types[static_cast<size_t>(type)];
}

int32_t fazh_capacity(int32_t type) {
    return tab_info(fazh_type(type).tab).capacity;
}

fazh_grid fill_fabj_grid(const fazh_request& request, std::optional<int32_t> period) {
    const fill_run run(request);
    t_s_dm& dm = *work_dm;
    std::optional<int32_t> rec;
    if (period) {
        // Checked before the walk exists, because an unknown period and the prediction number
        // itself must both be refused.
        rec = record_of_period(dm, *period);
        if (!rec || *period == PREDICT_QH)
            throw range_error();
    }
    const period_walk walk(dm, any_period());
    // The walk has added a record to the table by now, so the record number is looked up again
    // instead of reusing the earlier one.
    if (period)
        rec = record_of_period(dm, *period);
    const int32_t at = rec ? *rec : walk.appended_rec();

    const int32_t schemes = static_cast<int32_t>(request.schemes.size());
    fazh_grid g;
    // One header row, one row per scheme and the combination row: 3 schemes make 5 rows, with the
    // combination in row 4.
    g.rows = schemes + 2;
    g.cols = 5;
    g.cells.assign(static_cast<size_t>(g.rows) * g.cols, tdsh_cell_look{});
    g.widths.assign(5, {});
    g.widths[1] = main_width();
    const bool fix = fazh_type(request.type).fix;
    g.at(0, 0) = plain("方案");
    g.at(0, 1) = plain(fix ? "推荐列表" : "杀号列表");
    g.at(0, 2) = plain(fix ? "推荐个数" : "杀号个数");
    g.at(0, 3) = plain(fix ? "正确个数" : "杀错个数");
    header_row(g);
    for (int32_t k = 0; k < schemes; ++k)
        g.at(k + 1, 0) = plain("方案" + std::to_string(request.schemes[static_cast<size_t>(k)]), label_blue);
    g.at(schemes + 1, 0) = plain("方案组合", label_blue);

    int32_t failed = -1;
    const std::vector<formula_column> cols = run.columns(at, 1, failed);
    // On a cancel or a failing formula the grid goes back with its headings and scheme labels but
    // empty value cells, so callers must look at cancelled and failure first.
    if (cols.empty()) {
        g.cancelled = true;
        return g;
    }
    if (failed >= 0) {
        g.failure = "公式有误";
        return g;
    }
    drawn_values d;
    // For the coming draw d stays unknown. The custom indicator can still have a value at the
    // appended record, so only its text is taken; copying the counts too would mark hits for a
    // draw that has not happened.
    if (rec)
        d = read_draw(run.rules, dm.record(at), run.indicator.get(), at);
    else if (run.rules.custom)
        d.text = read_draw(run.rules, dm.record(at), run.indicator.get(), at).text;
    g.indicator_value = d.text;

    const std::vector<value_list> lists = run.lists(cols, 0, d);
    auto write = [&](int32_t row, const value_list& l) {
        g.at(row, 1) = list_look(run.rules, l, d);
        g.at(row, 2) = plain(std::to_string(l.size));
        // A known draw with no hits prints 0, which is distinct from the coming draw's text.
        g.at(row, 3) = plain(d.known ? std::to_string(l.right) : "未知");
    };
    for (int32_t k = 0; k < schemes; ++k)
        write(k + 1, lists[static_cast<size_t>(k)]);
    write(schemes + 1, combination(run.rules, lists, request.list_mode, d));
    return g;
}

fazh_grid fill_fazh_grid(const fazh_request& request, int32_t start_period) {
    const fill_run run(request);
    t_s_dm& dm = *work_dm;
    const period_walk walk(dm, start_period);
    const int32_t schemes = static_cast<int32_t>(request.schemes.size());
    const int32_t rows = walk.rows();

    fazh_grid g;
    // Three leading columns, one per scheme and the combination last: with 3 schemes there are 7
    // columns, the schemes in 3..5 and the combination in 6.
    g.cols = schemes + 4;
    g.widths.assign(static_cast<size_t>(g.cols), {});
    const tcpstyle& kind = cp_styles[static_cast<size_t>(cur_cp_index)];
    std::string draw_header;
    if (run.rules.tails) {
        draw_header = "尾号";
        g.widths[2] = {" 0 1 2 3 4 5 6 ", 1, 0};
    } else if (run.rules.custom) {
        draw_header = "指标";
        g.widths[2] = {"指标  ", 1, 0};
    } else if (run.rules.tab == tdsh_tab::lmsh) {
        draw_header = kind.sub_caption;
        g.widths[2] = {draw_header + "    ", 1, 0};
    } else {
        draw_header = kind.main_caption;
        g.widths[2] = {" 00 01 02 03 04 05 06 ", 1, 0};
    }
    g.widths[static_cast<size_t>(g.cols - 1)] = main_width();

    int32_t failed = -1;
    const std::vector<formula_column> cols = run.columns(walk.first_rec(), rows, failed);
    // Here rows is still 0 and no cells exist, so a cancelled grid must not be read through at.
    if (cols.empty()) {
        g.cancelled = true;
        return g;
    }
    // The failed row counts from 0, so it equals the number of good rows before it: a failure at
    // row 12 keeps rows 0..11, and one at row 0 leaves only the header.
    const int32_t filled = failed >= 0 ? failed : rows;
    if (failed >= 0)
        g.failure = "公式有误";
    g.rows = filled + 1;
    g.cells.assign(static_cast<size_t>(g.rows) * g.cols, tdsh_cell_look{});
    g.at(0, 0) = plain("序号");
    g.at(0, 1) = plain("期号");
    g.at(0, 2) = plain(draw_header);
    for (int32_t k = 0; k < schemes; ++k)
        g.at(0, 3 + k) = plain("方案" + std::to_string(request.schemes[static_cast<size_t>(k)]));
    g.at(0, g.cols - 1) = plain("方案组合");
    header_row(g);

    for (int32_t row = 0; row < filled; ++row) {
        const int32_t rec_no = walk.first_rec() + row;
        const bool prediction = rec_no == walk.appended_rec();
        drawn_values d;
        // The prediction row keeps a default d: its draw cell is blank, even for the custom type,
        // and no value in its lists is marked as a hit.
        if (!prediction)
            d = read_draw(run.rules, dm.record(rec_no), run.indicator.get(), rec_no);
        const int32_t r = row + 1;
        g.at(r, 0) = plain(std::to_string(r));
        g.at(r, 1) = plain(prediction ? "预测期" : std::to_string(dm.record(rec_no).fields[0]));
        g.at(r, 2) = plain(d.text, label_blue);
        // A draw of more numbers than the column holds is read from its start.
        g.at(r, 2).align = tdsh_align::left2;
        const std::vector<value_list> lists = run.lists(cols, row, d);
        for (int32_t k = 0; k < schemes; ++k)
            g.at(r, 3 + k) = list_look(run.rules, lists[static_cast<size_t>(k)], d);
        g.at(r, g.cols - 1) = list_look(run.rules, combination(run.rules, lists, request.list_mode, d), d);
    }
    return g;
}

std::string fabj_draw_text(std::optional<int32_t> period) {
    if (!period)
        return "尚未开奖";
    const std::optional<int32_t> rec = record_of_period(*work_dm, *period);
    if (!rec)
        throw range_error();
    const tdm_rec& r = work_dm->record(*rec);
    std::string text;
    for (int f = 1; f <= 6; ++f)
        text += format_two_digits(r.fields[f]) + " ";
    return text + "...";
}

// One character is enough because the last digits of 1..10 all differ. Only that character is
// checked, so the text before it may be anything.
int32_t fazh_scheme_number(const std::string& item) {
    if (item.empty() || item.back() < '0' || item.back() > '9')
        throw range_error();
    const int32_t d = item.back() - '0';
    return d == 0 ? 10 : d;
}

std::vector<std::string> fazh_width_items() {
    std::vector<std::string> items{"默认"};
    for (int w = 50; w <= 110; w += 10)
        items.push_back(std::to_string(w));
    for (int w = 150; w <= 1000; w += 50)
        items.push_back(std::to_string(w));
    return items;
}

// The grid's own header row is replaced by the title row, hence the start at 1; the two count
// columns are not exported.
std::vector<std::vector<std::string>> fabj_export_rows(const fazh_grid& grid, int32_t type,
                                                       const std::string& period_text) {
    std::vector<std::vector<std::string>> rows;
    rows.push_back({"方案", std::string(fazh_type(type).caption) + "（分析期号：" + period_text + "）"});
    for (int32_t r = 1; r < grid.rows; ++r)
        rows.push_back({grid.at(r, 0).text, grid.at(r, 1).text});
    return rows;
}

// Row 0 goes through the same column filter, so captions stay above their data. With 3 schemes and
// all false, columns 0, 1, 2 and 6 remain.
std::vector<std::vector<std::string>> fazh_export_rows(const fazh_grid& grid, bool all) {
    std::vector<std::vector<std::string>> rows;
    for (int32_t r = 0; r < grid.rows; ++r) {
        std::vector<std::string> row;
        for (int32_t c = 0; c < grid.cols; ++c)
            if (all || c <= 2 || c == grid.cols - 1)
                row.push_back(grid.at(r, c).text);
        rows.push_back(std::move(row));
    }
    return rows;
}

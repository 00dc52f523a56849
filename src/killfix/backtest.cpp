/*
 * Builds the back-test grid for six tabs from one routine, with a constant table row per tab
 * holding what differs: columns, draw text, judging rule and summary layout. analyse_tab picks
 * that row, checks the choices, evaluates the scheme's formulas into columns of values, then turns
 * these into text one grid row at a time. Grid row q, value row q - 1 and record first_rec + q - 1
 * belong together throughout. The number lists and summaries go through flag tables that are
 * reused from row to row and cleared before each use. The functions after analyse_tab have no
 * tab-specific parts.
 */
#include "killfix/backtest.h"

#include <algorithm>
#include <array>
#include <exception>
#include <span>
#include <string_view>

#include "core/convert.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/text/number_text.h"
#include "formula/compile/compiler.h"
#include "formula/support/value_groups.h"
#include "formula/walks/formula_columns.h"
#include "formula/walks/period_walk.h"

namespace {

// The draw text of a period row: what a formula's text is looked for in.
enum class draw_text : uint8_t {
    first_area,  // the first-area numbers, two-digit text + blank each
    second_area, // the second-area numbers, the same
    tails,       // the tail digit of each first-area number + blank
    // Shown but not searched: the one variant with this text judges by right_rule::differs. It
    // reads fields 1..6 whatever main_count is.
    first_six,   // fields 1..6, two-digit text + blank each, then "..."
};
enum class right_rule : uint8_t {
    absent,  // a kill: the formula's text does not occur in the draw text
    present, // a dan: it occurs
    differs, // a value kill: the value differs from the indicator's
};
// The numbers the list column and the number summaries cover.
enum class number_span : uint8_t {
    first_area, // main_min..80
    all,        // 1..80
    digits,     // 0..9
    values,     // 0..999
};
enum class summary_style : uint8_t {
    kill_numbers,  // wrong formulas "n,", wrong numbers two-digit + ","; "0", "", "0", "" when all right
    kill_formulas, // wrong formulas "n "; "0", "" when all right
    kill_tails,    // wrong formulas "n ", wrong tails "d "; "0", "", "0", "" when all right
    dan_comma,     // right formulas "n,", drawn dans two-digit + ","
    dan_blank,     // right formulas and drawn dans two-digit + " "
};

// Everything in which the tabs differ, so that analyse_tab has no branch on the tab itself. A new
// tab needs a row in variants and, if it judges or summarises differently, a new enum value
// handled in the switches and tests below.
struct backtest_variant {
    tdsh_tab tab;
    // Must match the layout the writers use. hmsh has 3 leading columns, the list and 4 summaries,
    // so 8; lmsh has only 2 summaries, so 6; selfsh adds the indicator column to that, so 7.
    int32_t extra_columns; // N + this columns
    const char* draw_header;
    draw_text draw;
    bool indicator_column; // column 3 holds the indicator (自定义杀)
    bool decimal_cells;    // formula cells in decimal, not two-digit text
    right_rule right;
    const char* list_header;        // row 0; empty: built from the indicator
    const char* list_header_repeat; // row R + 2
    // The two spans may differ: hmtd lists main_min..80 but counts its right numbers over 1..80.
    number_span list_span;
    number_span summary_span;
    summary_style summary;
    // Unused entries are nullptr, which write_headers tests for before it assigns the text.
    std::array<const char*, 4> summary_headers; // two or four used
    const char* accuracy_label;
    // Put between the formula number and the message in failure_text; the variants use either the
    // full-width or the ASCII sign.
    const char* colon;
    const char* formula_sample;
    const char* draw_sample;
    int32_t draw_extra;
    const char* list_sample;
};

// The initialisers are positional. Several neighbouring fields share a type, so two swapped
// captions or samples would still compile and only show up in the painted grid.
constexpr std::array<backtest_variant, 6> variants = {{
    {tdsh_tab::hmsh,
     8,
     "开奖号",
     draw_text::first_area,
     false,
     false,
     right_rule::absent,
     "杀号列表",
     "杀号列表",
     number_span::first_area,
     number_span::first_area,
     summary_style::kill_numbers,
     {"杀错的公式个数", "杀错的公式序号", "杀错的号码个数", "杀错的号码"},
     "正确率(%)",
     "：",
     "0000正确",
     "01 02 03 04 05 06",
     20,
     "000"},
    {tdsh_tab::lmsh,
     6,
     "副区号码",
     draw_text::second_area,
     false,
     false,
     right_rule::absent,
     "杀号列表",
     "杀号列表",
     number_span::all,
     number_span::all,
     summary_style::kill_formulas,
     {"杀错的公式个数", "杀错的公式序号", nullptr, nullptr},
     "正确率(%)",
     "：",
     "0000正确",
     " 01 02 03 04 06 ",
     0,
     "000"},
    {tdsh_tab::hmtd,
     8,
     "开奖号",
     draw_text::first_area,
     false,
     false,
     right_rule::present,
     "定胆列表",
     "定胆列表",
     number_span::first_area,
     number_span::all,
     summary_style::dan_comma,
     {"胆对的公式个数", "胆对的公式序号", "胆对的号码个数", "胆对的号码"},
     "正确率(%)",
     ":",
     "0000正确",
     "01 02 03 04 05 06",
     20,
     "000"},
    {tdsh_tab::fqtd,
     8,
     "副区号码",
     draw_text::second_area,
     false,
     false,
     right_rule::present,
     "定胆列表",
     "提胆列表",
     number_span::all,
     number_span::all,
     summary_style::dan_blank,
     {"胆对的公式个数", "胆对的公式序号", "胆对的号码个数", "胆对的号码"},
     "正确率",
     ":",
     "0000正确",
     "01 02 03 04 05 06",
     20,
     "000"},
    {tdsh_tab::hmsw,
     8,
     "主区尾号",
     draw_text::tails,
     false,
     true,
     right_rule::absent,
     "杀号列表",
     "杀号列表",
     number_span::digits,
     number_span::digits,
     summary_style::kill_tails,
     {"杀错的公式个数", "杀错的公式序号", "杀错的尾号个数", "杀错的尾号"},
     "正确率(%)",
     "：",
     "0000正确",
     "01 02 03 04 05 06",
     20,
     "000"},
    {tdsh_tab::selfsh,
     7,
     "开奖号",
     draw_text::first_six,
     true,
     true,
     right_rule::differs,
     "",
     "",
     number_span::values,
     number_span::values,
     summary_style::kill_formulas,
     {"杀错的公式个数", "杀错的公式序号", nullptr, nullptr},
     "正确率(%)",
     "：",
     "00000000正确",
     " 11  11  11  11  11  11  11 11 ",
     0,
     "0000"},
}};

// Tabs without a row, such as ddtj and xtjs, end in range_error. analyse_tab calls this first, so
// such a tab is refused before anything else is looked at.
const backtest_variant& variant_of(tdsh_tab tab) {
    for (const backtest_variant& v : variants)
        if (v.tab == tab)
            return v;
    throw range_error();
}

// Together with span_high this gives the inclusive range that list_cell and write_summary step
// through. Results stay within 0..80, or 0..999 for values, which is what the flag tables are
// sized for.
int32_t span_low(number_span s) {
    switch (s) {
    case number_span::first_area:
        // main_min is read at each call, so the span follows its current value; a negative one is
        // raised to 0 because flags start there.
        return std::max(main_min, 0);
    case number_span::all:
        return 1;
    case number_span::digits:
    case number_span::values:
        return 0;
    }
    return 0;
}

int32_t span_high(number_span s) {
    switch (s) {
    case number_span::digits:
        return 9;
    case number_span::values:
        return 999;
    default:
        return 80;
    }
}

// The per-row table of flagged values: 0..80, or 0..999 for value kills. A value outside it is
// judged as usual but never flagged.
struct value_flags {
    // One slot more than top, so that top itself is a valid index: 80 gives 81 slots for 0..80.
    explicit value_flags(int32_t top) : flags(static_cast<size_t>(top) + 1) {}
    void clear() { std::fill(flags.begin(), flags.end(), uint8_t{0}); }
    // A formula may yield any int32_t. The bounds test drops values such as -3 or 1200 instead of
    // writing outside the vector.
    void set(int32_t v) {
        if (v >= 0 && v < static_cast<int32_t>(flags.size()))
            flags[static_cast<size_t>(v)] = 1;
    }
    bool test(int32_t v) const {
        return v >= 0 && v < static_cast<int32_t>(flags.size()) && flags[static_cast<size_t>(v)];
    }
    std::vector<uint8_t> flags;
};

// The blank after each number keeps neighbours apart for the search in analyse_tab. Numbers 01 and
// 12 give "01 12 "; joined without the blank they would read "0112" and a kill of 11 would be
// found in them by mistake.
std::string row_draw_text(const backtest_variant& v, const tdm_rec& rec) {
    std::string d;
    auto number = [&](int field) {
        d += format_two_digits(rec.fields[field]);
        d += ' ';
    };
    switch (v.draw) {
    case draw_text::first_area:
        for (int f = 1; f <= main_count; ++f)
            number(f);
        break;
    case draw_text::second_area:
        // The second-area numbers follow the first-area ones in the record: with main_count 6 and
        // sub_count 1 this reads field 7 alone.
        for (int f = main_count + 1; f <= main_count + sub_count; ++f)
            number(f);
        break;
    case draw_text::tails:
        for (int f = 1; f <= main_count; ++f) {
            // 17 gives "7 ". As single digits stand between blanks, a formula value of two digits,
            // say 17, is never found in this text.
            d += std::to_string(rec.fields[f] % 10);
            d += ' ';
        }
        break;
    case draw_text::first_six:
        for (int f = 1; f <= 6; ++f)
            number(f);
        d += "...";
        break;
    }
    return d;
}

// A value's text in the list column and the frequency lists.
std::string list_item(number_span s, int32_t v) {
    switch (s) {
    case number_span::digits:
        return std::to_string(v);
    case number_span::values:
        return pad_number(v, 3, true);
    default:
        return format_two_digits(v);
    }
}

// Mode 0 lists the distinct values of the span in ascending order; the other modes leave order and
// duplicates to values_by_frequency. Values 7, 3, 7 in two-digit text give " 03 07" in mode 0, "03
// 07 " in mode 1 and "07 03 " in mode 2. The span is applied only in mode 0.
std::string list_cell(const backtest_variant& v, const std::vector<int32_t>& values, int32_t list_mode,
                      value_flags& flags) {
    std::string cell;
    if (list_mode == 0) {
        // The caller passes the same table for every row, so without this the values of earlier
        // periods would be listed again.
        flags.clear();
        for (int32_t x : values)
            flags.set(x);
        for (int32_t x = span_low(v.list_span); x <= span_high(v.list_span); ++x)
            if (flags.test(x)) {
                // The blank stands after the item for three-digit values and before it otherwise,
                // so the cell's outer blank changes sides with the span.
                if (v.list_span == number_span::values) {
                    cell += list_item(v.list_span, x);
                    cell += ' ';
                } else {
                    cell += ' ';
                    cell += list_item(v.list_span, x);
                }
            }
        return cell;
    }
    for (int32_t x : values_by_frequency(values, list_mode)) {
        cell += list_item(v.list_span, x);
        cell += ' ';
    }
    return cell;
}

// Called for row 0 and for row R + 2, the header above the accuracy row. repeat chooses the second
// list caption, which differs from the first only for fqtd; with an indicator column both captions
// are built from the indicator.
void write_headers(const backtest_variant& v, tdsh_grid& g, int32_t row, int32_t n,
                   const std::string& indicator, bool repeat) {
    // The same offsets are computed in set_widths and analyse_tab. The three must agree, or
    // headers, widths and cells drift apart.
    const int32_t first = v.indicator_column ? 3 : 2; // column of formula 1, minus 1
    const int32_t list = n + first + 1;
    g.at(row, 0) = "序号";
    g.at(row, 1) = "期号";
    g.at(row, 2) = v.draw_header;
    if (v.indicator_column)
        g.at(row, 3) = "指标" + indicator;
    for (int32_t i = 1; i <= n; ++i)
        g.at(row, first + i) = "公式" + std::to_string(i);
    g.at(row, list) =
        v.indicator_column ? "杀" + indicator + "列表" : (repeat ? v.list_header_repeat : v.list_header);
    // The column test matters because at() does not check bounds: a column past the end would land
    // in the next row's cells. For lmsh with n = 5 there are 11 columns and the list is column 8,
    // so the loop stops after columns 9 and 10.
    for (int32_t k = 0; k < 4 && list + 1 + k < g.cols; ++k)
        if (v.summary_headers[static_cast<size_t>(k)])
            g.at(row, list + 1 + k) = v.summary_headers[static_cast<size_t>(k)];
}

void set_widths(const backtest_variant& v, tdsh_grid& g, int32_t n, const std::string& indicator) {
    const int32_t first = v.indicator_column ? 3 : 2;
    const int32_t list = n + first + 1;
    // Resets all columns to repeat 0, the default width; columns 0 and 1 are left that way.
    g.widths.assign(static_cast<size_t>(g.cols), {});
    for (int32_t i = 1; i <= n; ++i)
        g.widths[static_cast<size_t>(first + i)] = {v.formula_sample, 1, 20};
    g.widths[2] = {v.draw_sample, 1, v.draw_extra};
    if (v.indicator_column)
        g.widths[3] = {indicator, 1, 30};
    // Repeated n times because the list can hold up to n different values, one per formula.
    g.widths[static_cast<size_t>(list)] = {v.list_sample, n, 20};
    for (int32_t k = 0; k < 4 && list + 1 + k < g.cols; ++k)
        g.widths[static_cast<size_t>(list + 1 + k)] = {"杀错的公式个数", 1, k % 2 == 0 ? 0 : 20};
}

struct row_summary {
    int32_t right = 0;
    std::string formulas; // wrong (kills) or right (dans) formula numbers
    std::vector<int32_t> numbers;
};

// col is the first summary column. numbers must hold this row's flagged values: the wrong ones for
// kills, the right ones for dans, as collected in analyse_tab.
void write_summary(const backtest_variant& v, tdsh_grid& g, int32_t row, int32_t col, int32_t n,
                   const row_summary& s, const value_flags& numbers) {
    std::string listed;
    int32_t listed_count = 0;
    const bool four = v.summary != summary_style::kill_formulas;
    if (four)
        for (int32_t x = span_low(v.summary_span); x <= span_high(v.summary_span); ++x)
            if (numbers.test(x)) {
                // Counts distinct numbers, not formulas: two wrong formulas that both gave 07 add
                // one here. Numbers outside the summary span are not counted.
                ++listed_count;
                if (v.summary == summary_style::kill_tails)
                    listed += std::to_string(x) + " ";
                else
                    listed += format_two_digits(x) + (v.summary == summary_style::dan_blank ? " " : ",");
            }
    const bool dan = v.summary == summary_style::dan_comma || v.summary == summary_style::dan_blank;
    // Only kills take this exit, leaving the text cells as the empty strings they were created
    // with. A dan row with nothing right passes through the code below and reaches "0" there.
    if (!dan && s.right == n) {
        g.at(row, col) = "0";
        if (four)
            g.at(row, col + 2) = "0";
        return;
    }
    // With n = 10 and 7 right, a kill tab shows 3 and a dan tab shows 7.
    g.at(row, col) = std::to_string(dan ? s.right : n - s.right);
    g.at(row, col + 1) = s.formulas;
    if (four) {
        g.at(row, col + 2) = std::to_string(listed_count);
        g.at(row, col + 3) = listed;
    }
}

std::string failure_text(const backtest_variant& v, int32_t n, const std::string& message) {
    return "第" + std::to_string(n) + "条公式有误" + v.colon + message;
}

} // namespace

tdsh_grid analyse_tab(tdsh_tab tab, const tdsh_run& run) {
    const backtest_variant& v = variant_of(tab);
    const int32_t n = run.formula_count;
    check_tab_choice(tab, n, run.scheme);
    if (run.list_mode < 0 || run.list_mode > 2)
        throw range_error();
    t_s_dm& dm = *work_dm;
    // PREDICT_QH is refused even if the table has a record under that number. This has to stay
    // ahead of period_walk, which is given the start period with no further test.
    if (!record_of_period(dm, run.start_period) || run.start_period == PREDICT_QH)
        throw range_error();
    // Stays empty for the tabs without an indicator column; the row loop dereferences it only when
    // v.indicator_column is set.
    tbtree_handle indicator;
    if (v.indicator_column) {
        indicator = compile_or_empty(run.indicator);
        if (!indicator)
            throw engine_error("自定义指标有误");
    }
    const std::vector<std::string> texts = scheme_texts(*tab_info(tab).table, run.scheme, n);

    // Keep every check that can refuse the run above this line. As a local object the walk is
    // destroyed on each return or exception below, and it has to outlive the loop that reads the
    // records.
    const period_walk walk(dm, run.start_period);
    const int32_t r_count = walk.period_rows();
    const int32_t rows = walk.rows();
    const std::vector<formula_column> columns =
        evaluate_formula_columns(texts, walk.first_rec(), rows, run.threads, run.control, run.wait);
    // Fewer columns than texts means the evaluation was cancelled. n is at least 1 after
    // check_tab_choice, so an empty result cannot pass for a complete one.
    if (columns.size() != texts.size()) {
        tdsh_grid cancelled;
        cancelled.cancelled = true;
        return cancelled;
    }

    const int32_t first = v.indicator_column ? 3 : 2;
    const int32_t list_col = n + first + 1;
    tdsh_grid g = make_tdsh_grid(r_count, n + v.extra_columns);
    write_headers(v, g, 0, n, run.indicator, false);
    write_headers(v, g, r_count + 2, n, run.indicator, true);
    set_widths(v, g, n, run.indicator);
    g.right_count.assign(static_cast<size_t>(n), 0);

    // Sized by the list span, since selfsh lists up to 999. number_flags can stay at 80: the only
    // style that goes with larger values is kill_formulas, which does not read it.
    value_flags list_flags(v.list_span == number_span::values ? 999 : 80);
    value_flags number_flags(80);
    std::vector<int32_t> values(static_cast<size_t>(n));
    // With R = 3 there are 4 rows: q = 1..3 are periods and q = 4 is the prediction. Grid rows 5
    // and 6, the second header and the accuracy, are written outside the loop.
    for (int32_t q = 1; q <= rows; ++q) {
        const int32_t row = q - 1; // row of the columns
        const bool prediction = q == rows;
        for (int32_t i = 0; i < n; ++i)
            values[static_cast<size_t>(i)] = columns[static_cast<size_t>(i)].values[static_cast<size_t>(row)];
        // The coming draw has nothing to judge against, so this row gets values and the list but
        // no mark or summary, and it adds nothing to right_count.
        if (prediction) {
            g.at(q, 1) = "预测期";
            for (int32_t i = 1; i <= n; ++i) {
                const int32_t x = values[static_cast<size_t>(i - 1)];
                g.at(q, first + i) = v.decimal_cells ? std::to_string(x) : format_two_digits(x);
            }
            g.at(q, list_col) = list_cell(v, values, run.list_mode, list_flags);
            continue;
        }
        const int32_t rec_no = walk.first_rec() + row;
        const tdm_rec& rec = dm.record(rec_no);
        const std::string d = row_draw_text(v, rec);
        g.at(q, 0) = std::to_string(q);
        g.at(q, 1) = std::to_string(rec.fields[0]);
        g.at(q, 2) = d;
        // Kept apart from the value because 0 is a genuine indicator value. It is set only after
        // walk_value has returned, so a failed evaluation is never compared as 0.
        bool have_indicator = false;
        int32_t indicator_value = 0;
        if (v.indicator_column) {
            // walk_value is given no record, so the table must stand on this period first. The
            // formula columns are already complete and are not affected by the move.
            dm.set_rec_no(rec_no);
            try {
                indicator_value = walk_value(*indicator);
                have_indicator = true;
                g.at(q, 3) = std::to_string(indicator_value);
            } catch (const std::exception&) {
                // A value the indicator cannot give at this period leaves its cell empty and
                // judges no kill wrong.
            }
        }
        number_flags.clear();
        row_summary s;
        const bool dan = v.summary == summary_style::dan_comma || v.summary == summary_style::dan_blank;
        for (int32_t i = 1; i <= n; ++i) {
            const int32_t x = values[static_cast<size_t>(i - 1)];
            // The same text is searched for and shown, so the mark may be appended only after the
            // test; a cell with the mark would never be found in the draw.
            std::string cell = v.decimal_cells ? std::to_string(x) : format_two_digits(x);
            bool right;
            switch (v.right) {
            case right_rule::absent:
                // In the draw text "01 07 13 " a formula value of 7 becomes "07" and is found:
                // wrong as a kill, right as a dan. A value of 8 is the reverse.
                right = d.find(cell) == std::string::npos;
                break;
            case right_rule::present:
                right = d.find(cell) != std::string::npos;
                break;
            case right_rule::differs:
            default:
                right = !have_indicator || x != indicator_value;
                break;
            }
            if (right) {
                cell += RIGHT_MARK;
                ++g.right_count[static_cast<size_t>(i - 1)];
                ++s.right;
            }
            // Kills list their wrong formulas and numbers, dans their right ones.
            if (right == dan) {
                // If formulas 2 and 5 both give a listed 07, both formula numbers go into the text
                // ("2,5,") while the number is flagged once.
                number_flags.set(x);
                if (v.summary == summary_style::kill_numbers || v.summary == summary_style::dan_comma)
                    s.formulas += std::to_string(i) + ",";
                else if (v.summary == summary_style::dan_blank)
                    s.formulas += format_two_digits(i) + " ";
                else
                    s.formulas += std::to_string(i) + " ";
            }
            g.at(q, first + i) = std::move(cell);
        }
        write_summary(v, g, q, list_col + 1, n, s, number_flags);
        g.at(q, list_col) = list_cell(v, values, run.list_mode, list_flags);
    }
    // The percentages are taken over R periods, which matches right_count, as the prediction row
    // was never judged.
    const int32_t acc = r_count + 3;
    g.at(acc, 1) = v.accuracy_label;
    for (int32_t i = 1; i <= n; ++i)
        g.at(acc, first + i) = accuracy_text(g.right_count[static_cast<size_t>(i - 1)], r_count);

    std::string message;
    // The formula number and the message may belong to different formulas, see
    // last_failed_formula. A failure does not stop the run: the grid is returned filled, with the
    // text beside it.
    g.failed_formula = last_failed_formula(columns, texts, message);
    if (g.failed_formula > 0)
        g.failure = failure_text(v, g.failed_formula, message);
    return g;
}

// Slot 0 of the buffer is a placeholder, as sort_by_frequency works on entries 1..count. It also
// reduces count to the number of distinct values. For 5, 5, 9 in mode 1 count goes from 3 to 2,
// the buffer starts 0, 9, 5, and 9, 5 is returned.
std::vector<int32_t> values_by_frequency(const std::vector<int32_t>& values, int32_t list_mode) {
    // sort_by_frequency counts values 0..999: others are not listed.
    std::vector<int32_t> buffer{0};
    for (int32_t x : values)
        if (x >= 0 && x <= 999)
            buffer.push_back(x);
    int32_t count = static_cast<int32_t>(buffer.size()) - 1;
    if (count > 0)
        sort_by_frequency(std::span<int32_t>(buffer), count, list_mode);
    // Cuts off what lies beyond the distinct values; with no usable value only the placeholder is
    // left, and the next line empties the list.
    buffer.resize(static_cast<size_t>(count) + 1);
    buffer.erase(buffer.begin());
    return buffer;
}

std::vector<std::string> scheme_texts(const ttdsh_fa_table& table, int32_t scheme, int32_t n) {
    std::vector<std::string> texts;
    for (int32_t i = 0; i < n; ++i)
        texts.push_back(table.slot(scheme, i));
    return texts;
}

// For 3 periods there are 7 rows: header 0, periods 1..3, prediction 4, header 5, accuracy 6.
// Callers write to these fixed places, so the layout cannot be changed here alone.
tdsh_grid make_tdsh_grid(int32_t periods, int32_t cols) {
    tdsh_grid g;
    g.periods = periods;
    g.rows = periods + 4;
    g.cols = cols;
    // The cast comes first so that the product is formed in size_t and not in 32 bits.
    g.cells.assign(static_cast<size_t>(g.rows) * g.cols, std::string());
    g.row_kinds.assign(static_cast<size_t>(g.rows), tdsh_row_kind::period);
    g.row_kinds[0] = g.row_kinds[static_cast<size_t>(periods + 2)] = tdsh_row_kind::header;
    g.row_kinds[static_cast<size_t>(periods + 1)] = tdsh_row_kind::prediction;
    g.row_kinds[static_cast<size_t>(periods + 3)] = tdsh_row_kind::accuracy;
    return g;
}

// Each column knows its last failed row, which is enough: the last failure of the whole grid is
// the largest of these. message is left untouched when no interpreted text failed.
int32_t last_failed_formula(const std::vector<formula_column>& columns, const std::vector<std::string>& texts,
                            std::string& message) {
    // The message is that of the last failing interpreted text: a tree text has none.
    const int64_t n = static_cast<int64_t>(columns.size());
    // -1 lies below every position, so a failure of formula 1 in row 0, position 0, still counts.
    int64_t last = -1, last_interpreted = -1;
    int32_t failed = 0;
    for (int64_t i = 0; i < n; ++i) {
        const formula_column& c = columns[static_cast<size_t>(i)];
        if (c.last_failed_row < 0)
            continue;
        // Row-major position, row first and then formula. With n = 3, formula 1 failing in row 4
        // is at 12 and formula 3 failing in row 3 is at 11, so formula 1 failed last.
        const int64_t at = int64_t(c.last_failed_row) * n + i;
        if (at > last) {
            last = at;
            failed = static_cast<int32_t>(i + 1);
        }
        if (is_interpreted_text(texts[static_cast<size_t>(i)]) && at > last_interpreted) {
            last_interpreted = at;
            message = c.last_message;
        }
    }
    return failed;
}

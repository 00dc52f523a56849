/*
 * Back-tests two kinds of formulas: ones whose value stands for a draw code that should be hit,
 * and ones whose value should miss a chosen target. analyse_ddtj and analyse_xtjs check the
 * choices, take the scheme's texts and hand walk_texts a callback, which builds the grid while the
 * walk and the evaluated columns exist. finish_grid then needs the complete right_count to write
 * the accuracy row. The code grid is filled in blocks of rows by several threads; the target grid
 * is filled in order, because it moves the table from record to record.
 */
#include "killfix/code_backtests.h"

#include <algorithm>
#include <array>
#include <exception>
#include <span>

#include "core/convert.h"
#include "core/draw/digit_codes.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/text/number_text.h"
#include "formula/compile/compiler.h"
#include "formula/support/value_groups.h"
#include "formula/walks/formula_columns.h"
#include "formula/walks/period_walk.h"
#include "killfix/scheme_files.h"

namespace {

// The 常用指标荐杀 kill list flags values 0..this; others are judged but never listed.
constexpr int32_t XTJS_LIST_TOP = 2000;

// Has to run before periods_from, which dereferences the result of record_of_period untested, and
// before walk_texts, which passes the start period on as it is.
void check_start(const tdsh_run& run) {
    if (run.list_mode < 0 || run.list_mode > 2)
        throw range_error();
    if (!record_of_period(*work_dm, run.start_period) || run.start_period == PREDICT_QH)
        throw range_error();
}

// The period rows a run from start_period covers, counted without touching the table.
int32_t periods_from(int32_t start_period) {
    // Both ends count: 100 records with the start at record 91 give 10 periods. Call it only while
    // no walk exists, since an appended prediction record would be counted as well.
    return work_dm->record_count() - *record_of_period(*work_dm, start_period) + 1;
}

// The draw's first-area numbers as decimal texts joined: digits 1, 0, 7 give "107".
std::string joined_draw(const tdm_rec& rec) {
    // The numbers are joined without padding or blanks, so the text has one character per number
    // only when all of them are single digits.
    std::string d;
    for (int f = 1; f <= main_count; ++f)
        d += std::to_string(rec.fields[f]);
    return d;
}

// How many different tail digits the first-area numbers have.
int32_t distinct_tails(const tdm_rec& rec) {
    std::array<bool, 10> seen{};
    int32_t count = 0;
    for (int f = 1; f <= main_count; ++f) {
        // The remainder of a negative number is negative in C++; adding 10 and reducing again
        // gives an index in 0..9, for example -3 gives 7.
        const int32_t t = ((rec.fields[f] % 10) + 10) % 10;
        if (!seen[static_cast<size_t>(t)]) {
            seen[static_cast<size_t>(t)] = true;
            ++count;
        }
    }
    return count;
}

// A hit always wins. Otherwise styles 1 and 2 name certain draws as exceptions instead of misses:
// 7 2 7 has two different tails, which is 组三除外 in style 1 but 否 in style 2, while 1 2 3 is 组六除外 in
// style 2. Styles 0 and 3 know only 是 and 否.
std::string ddtj_verdict(int32_t style, int32_t hits, int32_t tails) {
    if (hits > 0)
        return "是";
    if (style == 1 && tails == 1)
        return "豹子号除外";
    if (style == 1 && tails == 2)
        return "组三除外";
    if (style == 2 && tails == 1)
        return "豹子号除外";
    if (style == 2 && tails == 3)
        return "组六除外";
    return "否";
}

// prefix is empty for the top row and the style's name for the repeated header. Formula i stands
// in column 3 + i, the place finish_grid relies on.
void write_ddtj_headers(tdsh_grid& g, int32_t row, int32_t n, const std::string& prefix) {
    g.at(row, 0) = "序号";
    g.at(row, 1) = "期号";
    g.at(row, 2) = "开奖号";
    g.at(row, 3) = "是否中奖";
    for (int32_t i = 1; i <= n; ++i)
        g.at(row, 3 + i) = prefix + "公式" + std::to_string(i);
}

// The captions differ between the two header rows only in column 2, which the rows of analyse_xtjs
// leave without text. The three columns after the formulas start at n + 4.
void write_xtjs_headers(tdsh_grid& g, int32_t row, int32_t n, const std::string& caption, bool repeat) {
    g.at(row, 0) = "序号";
    g.at(row, 1) = "期号";
    g.at(row, 2) = repeat ? "开奖号" : "";
    g.at(row, 3) = caption;
    for (int32_t i = 1; i <= n; ++i)
        g.at(row, 3 + i) = "公式" + std::to_string(i);
    g.at(row, n + 4) = "杀号列表";
    g.at(row, n + 5) = "杀错的公式个数";
    g.at(row, n + 6) = "杀错的公式序号";
}

// The 常用指标荐杀 grid with both header rows and its column widths.
tdsh_grid xtjs_frame(int32_t periods, int32_t n, const std::string& caption, int32_t min, int32_t max) {
    // Four leading columns, n formulas and three closing ones: with n = 5 there are 12 columns and
    // the list is column 9. analyse_xtjs also returns this frame as it is when it has no usable
    // target.
    tdsh_grid g = make_tdsh_grid(periods, n + 7);
    write_xtjs_headers(g, 0, n, caption, false);
    write_xtjs_headers(g, periods + 2, n, caption, true);
    g.widths.assign(static_cast<size_t>(g.cols), {});
    g.widths[2] = {"", 1, 1};
    g.widths[3] = {caption + "一孤一邻一传", 1, 0};
    for (int32_t i = 1; i <= n; ++i)
        g.widths[static_cast<size_t>(3 + i)] = {"一奇一奇一奇 正确", 1, 20};
    // At least 1, because a repeat of 0 would mean the default width; a target whose max lies
    // below its min would otherwise give 0 or less.
    const int32_t span = std::max(max - min + 1, 1);
    g.widths[static_cast<size_t>(n + 4)] = {"奇奇奇", span, 6};
    g.widths[static_cast<size_t>(n + 5)] = {"杀错的公式个数", 1, 0};
    g.widths[static_cast<size_t>(n + 6)] = {"奇奇奇", span, 26};
    return g;
}

// flags is the caller's work table and must have XTJS_LIST_TOP + 1 entries. It is wiped here, so
// nothing carries over from one row to the next.
std::string xtjs_list(const std::vector<int32_t>& values, int32_t list_mode, int32_t min, int32_t max,
                      xtjs_mode mode, const std::vector<std::string>& names, std::vector<uint8_t>& flags) {
    std::string cell;
    if (list_mode == 0) {
        std::fill(flags.begin(), flags.end(), uint8_t{0});
        for (int32_t x : values)
            if (x >= 0 && x <= XTJS_LIST_TOP)
                flags[static_cast<size_t>(x)] = 1;
        // The target's range is cut to what flags can hold: -5..5000 becomes 0..2000. Values
        // outside the range are judged elsewhere but do not appear here.
        for (int32_t x = std::max(min, 0); x <= std::min(max, XTJS_LIST_TOP); ++x)
            if (flags[static_cast<size_t>(x)])
                cell += " " + xtjs_value_text(mode, names, x);
        return cell;
    }
    // The frequency modes do not look at min and max; here the limit is the 0..999 of
    // values_by_frequency.
    for (int32_t x : values_by_frequency(values, list_mode))
        cell += xtjs_value_text(mode, names, x) + " ";
    return cell;
}

// Walks the periods from the run's start with the texts evaluated and lets fill write the grid from
// the walk and the columns; a cancelled run gives a cancelled grid.
template <class Fill>
tdsh_grid walk_texts(const tdsh_run& run, const std::vector<std::string>& texts, Fill fill) {
    // The walk lives until fill has returned, so fill can still read the records, the prediction's
    // included. fill must not keep references to the walk or the columns in what it returns.
    const period_walk walk(*work_dm, run.start_period);
    const std::vector<formula_column> columns =
        evaluate_formula_columns(texts, walk.first_rec(), walk.rows(), run.threads, run.control, run.wait);
    // A cancelled evaluation gives fewer columns than texts; fill is not called then and need not
    // handle missing columns.
    if (columns.size() != texts.size()) {
        tdsh_grid cancelled;
        cancelled.cancelled = true;
        return cancelled;
    }
    return fill(walk, columns);
}

// The accuracy row of formulas 1..N from column 4 on, and the formula that failed last; gives the
// message of the interpreted text that failed last.
std::string finish_grid(tdsh_grid& g, const std::vector<formula_column>& columns,
                        const std::vector<std::string>& texts) {
    // Expects right_count to have one entry per formula and to be final. Entry 0 belongs to
    // formula 1 and goes to column 4.
    const int32_t acc = g.periods + 3;
    g.at(acc, 1) = "正确率(%)";
    for (size_t i = 0; i < g.right_count.size(); ++i)
        g.at(acc, 4 + static_cast<int32_t>(i)) = accuracy_text(g.right_count[i], g.periods);
    std::string message;
    g.failed_formula = last_failed_formula(columns, texts, message);
    return message;
}

} // namespace

// In style 0 the value is the code itself and is passed through without a range test. In styles 1
// to 3 it is a position in a code table, counted from 1, so 0, negative values and positions past
// the end have no code.
std::optional<int32_t> ddtj_code(int32_t style, int32_t value) {
    switch (style) {
    case 0:
        return value;
    case 1:
        if (value >= 1 && value < static_cast<int32_t>(codes_3d_distinct.size()))
            return codes_3d_distinct[static_cast<size_t>(value)];
        return std::nullopt;
    case 2:
        if (value >= 1 && value < static_cast<int32_t>(codes_3d_pair.size()))
            return codes_3d_pair[static_cast<size_t>(value)];
        return std::nullopt;
    case 3:
        if (value >= 1 && value < static_cast<int32_t>(codes_3d_sorted.size()))
            return codes_3d_sorted[static_cast<size_t>(value)];
        return std::nullopt;
    default:
        throw range_error();
    }
}

tdsh_grid analyse_ddtj(const tdsh_run& run, int32_t style) {
    const int32_t n = run.formula_count;
    check_tab_choice(tdsh_tab::ddtj, n, run.scheme);
    const ddtj_style_info& info = ddtj_style(style);
    check_start(run);
    // Done on the starting thread before walk_texts, and so before the row blocks run on several
    // threads.
    build_digit_group_tables();
    const std::vector<std::string> texts = scheme_texts(ddtj_fa_texts, run.scheme, n);

    // The callback captures by reference, which holds because walk_texts calls it before
    // returning, while texts and info still exist.
    return walk_texts(run, texts, [&](const period_walk& walk, const std::vector<formula_column>& columns) {
        const int32_t r_count = walk.period_rows();
        const int32_t rows = walk.rows();

        // No list or summary columns here: four leading columns and then the formulas, so formula
        // n is in the last one, n + 3.
        tdsh_grid g = make_tdsh_grid(r_count, n + 4);
        write_ddtj_headers(g, 0, n, "");
        write_ddtj_headers(g, r_count + 2, n, info.name);
        g.widths.assign(static_cast<size_t>(g.cols), {});
        g.widths[2] = {"01 02 03 04 05 06", 1, 20};
        for (int32_t i = 1; i <= n; ++i)
            g.widths[static_cast<size_t>(3 + i)] = {"000    正确", 1, 20};
        g.right_count.assign(static_cast<size_t>(n), 0);

        // Every code's text once.
        std::vector<std::string> code_texts(1000), right_texts(1000);
        // Filled before the blocks start and only read by them, so the threads can share both
        // tables without a lock; most cells are then a plain copy.
        for (int32_t c = 0; c < 1000; ++c) {
            code_texts[static_cast<size_t>(c)] = pad_text(std::to_string(c), "0", main_count, false);
            right_texts[static_cast<size_t>(c)] = code_texts[static_cast<size_t>(c)] + RIGHT_MARK;
        }
        // Rows in blocks over the workers (a grid of 1,000 formulas has two million cells), each
        // block counting its own right formulas.
        const int32_t blocks = std::min(rows, 64);
        // A counter set for each block, because blocks run at the same time and adding to
        // g.right_count directly would be a data race. There are never more blocks than rows, so
        // no block is empty.
        std::vector<std::vector<int32_t>> block_rights(static_cast<size_t>(blocks), std::vector<int32_t>(n));
        // A block touches only the cells of its own rows and its own counters. The grid has its
        // final size already; nothing in here may resize it.
        const auto write_rows = [&](int32_t b, int) {
            std::vector<int32_t>& rights = block_rights[static_cast<size_t>(b)];
            // Each block starts one row after the previous one ends, so no row is skipped or done
            // twice. With 100 rows and 64 blocks, block 0 is row 1, block 1 is rows 2..3 and block
            // 63 is rows 99..100. The 64-bit product cannot overflow.
            const int32_t first_row = int32_t(int64_t(b) * rows / blocks) + 1;
            const int32_t last_row = int32_t(int64_t(b + 1) * rows / blocks);
            for (int32_t q = first_row; q <= last_row; ++q) {
                const int32_t row = q - 1;
                const bool prediction = q == rows;
                // Stays empty for the prediction and for a draw that gives no number, and then no
                // formula is right. Style 0 compares the digits in drawn order; the other styles
                // compare sorted digits, so the order drawn does not matter.
                std::optional<int64_t> target;
                // Read through work_dm inside the task, since each worker has its own table bound
                // to it; a reference taken outside would point into the starting thread's table.
                const tdm_rec& rec = work_dm->record(walk.first_rec() + row);
                if (prediction) {
                    g.at(q, 1) = "预测期";
                } else {
                    const std::string d = joined_draw(rec);
                    g.at(q, 0) = std::to_string(q);
                    g.at(q, 1) = std::to_string(rec.fields[0]);
                    g.at(q, 2) = d;
                    // A draw text too long for a number (not a digit game) matches no code.
                    if (const std::optional<int32_t> number = try_str_to_int(d); number && *number >= 0)
                        target = style == 0 ? *number
                                            : sorted_digits_value(static_cast<uint32_t>(*number),
                                                                  static_cast<uint8_t>(main_count));
                }
                int32_t hits = 0;
                for (int32_t i = 1; i <= n; ++i) {
                    const int32_t value =
                        columns[static_cast<size_t>(i - 1)].values[static_cast<size_t>(row)];
                    const std::optional<int32_t> code = ddtj_code(style, value);
                    // A value without a code is shown as it is, but it cannot be right, because
                    // the test below requires a code.
                    const int32_t shown = code.value_or(value);
                    const bool right = target && code && *code == *target;
                    if (right) {
                        ++rights[static_cast<size_t>(i - 1)];
                        ++hits;
                    }
                    // The prepared texts cover 0..999 only; anything else would index past them
                    // and is formatted on its own.
                    if (shown >= 0 && shown < 1000)
                        g.at(q, 3 + i) = (right ? right_texts : code_texts)[static_cast<size_t>(shown)];
                    else
                        g.at(q, 3 + i) = pad_text(std::to_string(shown), "0", main_count, false);
                }
                // Comes after the formula loop because it needs the row's number of hits. The
                // prediction row has no draw and keeps this cell empty.
                if (!prediction)
                    g.at(q, 3) = ddtj_verdict(style, hits, distinct_tails(rec));
            }
        };
        // Returns only when all blocks are done, so the counters can be summed right after it. No
        // control is passed, so this step cannot be cancelled and its result needs no test.
        run_ordered_tasks(run.threads, blocks, write_rows);
        for (const std::vector<int32_t>& rights : block_rights)
            for (int32_t i = 0; i < n; ++i)
                g.right_count[static_cast<size_t>(i)] += rights[static_cast<size_t>(i)];
        // The returned message is dropped: this tab reports only which formula failed.
        finish_grid(g, columns, texts);
        if (g.failed_formula > 0)
            g.failure = "第" + std::to_string(g.failed_formula) + "条公式有误!";
        return g;
    });
}

// In pattern mode the value is an index into names, and one outside it falls back to its decimal
// text: with 4 names, 2 gives names[2] and 9 gives "9".
std::string xtjs_value_text(xtjs_mode mode, const std::vector<std::string>& names, int32_t v) {
    switch (mode) {
    case xtjs_mode::two_digit:
        return format_two_digits(v);
    case xtjs_mode::pattern:
        if (v >= 0 && v < static_cast<int32_t>(names.size()))
            return names[static_cast<size_t>(v)];
        return std::to_string(v);
    case xtjs_mode::indicator:
    default:
        return std::to_string(v);
    }
}

tdsh_grid analyse_xtjs(const tdsh_run& run, const xtjs_choice& choice) {
    const int32_t n = run.formula_count;
    check_tab_choice(tdsh_tab::xtjs, n, run.scheme);
    check_start(run);
    // Without a target only the frame with its headers comes back. No walk has been made at this
    // point, so the period count comes from periods_from.
    const std::optional<xtjs_target> target = get_xtjs_target(choice, cur_cp_index);
    if (!target)
        return xtjs_frame(periods_from(run.start_period), n, "", 0, 0);
    const std::vector<std::string> names = get_xtjs_value_names(choice);
    // 组选二码 has no expression of its own: the draw's three-digit number decides.
    const bool pair_rule = target->expression.empty() && choice.mode == xtjs_mode::two_digit;
    const std::string expression = pair_rule ? std::string("z_dxhm") : target->expression;
    tbtree_handle tree;
    // Outside pair_rule the expression may be empty. tree then stays empty too, no period gets an
    // actual value, and every kill is judged right.
    if (!expression.empty()) {
        tree = compile_or_empty(expression);
        // Unlike the indicator in analyse_tab, an expression that does not compile is reported in
        // the grid's failure text and not raised. The test stands before walk_texts, so no formula
        // is evaluated for nothing.
        if (!tree) {
            tdsh_grid g =
                xtjs_frame(periods_from(run.start_period), n, target->caption, target->min, target->max);
            g.failure = "形态指标有误!";
            return g;
        }
    }
    const std::vector<std::string> texts = scheme_texts(xtjs_fa_texts, run.scheme, n);

    return walk_texts(run, texts, [&](const period_walk& walk, const std::vector<formula_column>& columns) {
        t_s_dm& dm = *work_dm;
        const int32_t r_count = walk.period_rows();
        const int32_t rows = walk.rows();

        tdsh_grid g = xtjs_frame(r_count, n, target->caption, target->min, target->max);
        g.right_count.assign(static_cast<size_t>(n), 0);
        std::vector<uint8_t> flags(static_cast<size_t>(XTJS_LIST_TOP) + 1);
        std::vector<int32_t> values(static_cast<size_t>(n));
        const xtjs_mode mode = choice.mode;
        for (int32_t q = 1; q <= rows; ++q) {
            const int32_t row = q - 1;
            const bool prediction = q == rows;
            for (int32_t i = 0; i < n; ++i)
                values[static_cast<size_t>(i)] =
                    columns[static_cast<size_t>(i)].values[static_cast<size_t>(row)];
            g.at(q, 0) = prediction ? "" : std::to_string(q);
            if (prediction) {
                g.at(q, 1) = "预测期";
                for (int32_t i = 1; i <= n; ++i)
                    g.at(q, 3 + i) = xtjs_value_text(mode, names, values[static_cast<size_t>(i - 1)]);
            } else {
                const int32_t rec_no = walk.first_rec() + row;
                g.at(q, 1) = std::to_string(dm.record(rec_no).fields[0]);
                std::optional<int32_t> actual;
                if (tree) {
                    // walk_value reads the period the table stands on, so this must come first. It
                    // also means that these rows depend on a shared position and cannot be split
                    // over threads as they are.
                    dm.set_rec_no(rec_no);
                    try {
                        actual = walk_value(*tree);
                    } catch (const std::exception&) {
                        // A period the target cannot value judges no kill wrong.
                    }
                }
                // Under pair_rule the value is the z_dxhm number, used only for the test below, so
                // the target's column stays empty.
                if (actual && !pair_rule)
                    g.at(q, 3) = xtjs_value_text(mode, names, *actual);
                int32_t right = 0;
                std::string wrong;
                for (int32_t i = 1; i <= n; ++i) {
                    const int32_t x = values[static_cast<size_t>(i - 1)];
                    std::string cell = xtjs_value_text(mode, names, x);
                    // Starts as right when the target has no value for this period; the comparison
                    // below runs only when there is one.
                    bool is_right = !actual;
                    // Under pair_rule a kill is wrong when has_digit_pair reports x for the draw's
                    // number, otherwise when it equals the target. The max keeps a negative number
                    // from turning into a huge unsigned one: -1 would become 4294967295.
                    if (actual)
                        is_right = pair_rule ? !has_digit_pair(x, static_cast<uint32_t>(std::max(*actual, 0)))
                                             : x != *actual;
                    if (is_right) {
                        cell += RIGHT_MARK;
                        ++g.right_count[static_cast<size_t>(i - 1)];
                        ++right;
                    } else {
                        wrong += std::to_string(i) + ",";
                    }
                    g.at(q, 3 + i) = std::move(cell);
                }
                // Matches the list beside it: with n = 5 and formulas 1 and 4 wrong, right is 3
                // and the cells read "2" and "1,4,". With all right they are "0" and empty.
                g.at(q, n + 5) = std::to_string(n - right);
                g.at(q, n + 6) = wrong;
            }
            // Stands after both branches because the prediction row shows its kill list too.
            g.at(q, n + 4) = xtjs_list(values, run.list_mode, target->min, target->max, mode, names, flags);
        }
        // The accuracy row can be written only now, when right_count is final. The message stays
        // empty if the failing formulas include no interpreted text, and the failure text then
        // ends after the colon.
        const std::string message = finish_grid(g, columns, texts);
        if (g.failed_formula > 0)
            g.failure = "第" + std::to_string(g.failed_formula) + "条公式有误：" + message;
        return g;
    });
}

/*
 * Builds kill reports by replaying a span of draws under pairs of parameter and transform. The
 * working table is first cut to a span; both reports then hand a test function to kill_blocks,
 * which builds one map per parameter, rewrites a scratch copy of the draws per pair and collects
 * the flags the test returns. The pattern test looks for repeats and diagonals, the dan test for
 * formula values found among past draws. Flags stay per pair until all pairs are done, then are
 * merged in pair order into text blocks per period, and a summary is added.
 */
#include "predict/transform_kill.h"

#include <algorithm>
#include <array>

#include "core/text/number_text.h"
#include "formula/compile/compiler.h"
#include "formula/interpreter/interpreter.h"
#include "formula/walks/formula_columns.h"
#include "formula/walks/worker_runner.h"

int32_t search_span(int32_t record_count, int32_t first_index) {
    // The 100 extra records give the backward runs some history before the first predicted period.
    // With 1000 records and first_index 950 this is 150; with first_index 50 it would be 1050 and
    // is cut to 1000.
    return std::min(record_count, record_count - first_index + 100);
}

t_s_dm span_table(const t_s_dm& work, int32_t span, int32_t field_count) {
    t_s_dm out;
    const int32_t n = work.record_count();
    // With 1000 records and a span of 150 the copy holds records 851 to 1000, renumbered 1 to 150.
    // A span longer than the table starts at record 1.
    for (int32_t r = std::max(1, n - span + 1); r <= n; ++r) {
        tdm_rec rec{};
        for (int32_t i = 0; i <= field_count && i < DM_FIELD_COUNT; ++i)
            rec.fields[i] = work.record(r).fields[i];
        out.insert_record(out.record_count() + 1, rec);
    }
    return out;
}

std::string search_range_error(int32_t first_index, int32_t last_index) {
    // A reversed range is reported before a missing earlier draw, so settings with both problems
    // show only this message. The reports size their vectors from last - first + 1 and rely on a
    // range that passes here.
    if (last_index < first_index)
        return "终止期数不能小于起始期数，请重新设置。";
    if (first_index < 1)
        return "第一期之前没有开奖数据，无法预测，请从第二期或以后开始。";
    return "";
}

int32_t pattern_run(const t_s_dm& table, int32_t c, int32_t v, int32_t step, int32_t main_count,
                    int32_t limit) {
    int32_t run = 0;
    // The loop goes on while run <= limit, so with limit 5 it can count to 6, which is just enough
    // to tell an absolute kill from a plain one. For v 10 and step -1, draw c must hold 9, draw c
    // - 1 must hold 8, and so on until one is missing or the table begins.
    for (int32_t r = c, j = 1; r >= 1 && run <= limit; --r, ++j) {
        const int32_t want = v + step * j;
        const tdm_rec& rec = table.record(r);
        if (std::find(rec.fields + 1, rec.fields + 1 + main_count, want) == rec.fields + 1 + main_count)
            break;
        ++run;
    }
    return run;
}

namespace {

// What one (parameter, transform) pair flags for each predicted period, in log order: each
// entry is one flag and one log line.
struct flag_entry {
    int32_t number;
    std::string log;
};
// The outer index is the period's offset from first_index, the inner list its flags. An absolute
// flag is also entered in kills, so absolute is a subset.
struct pair_flags {
    std::vector<std::vector<flag_entry>> kills;
    std::vector<std::vector<flag_entry>> absolute;
};

// The rewritten draws and the map that produced them are used with the same record number, so they
// must come from the same pair.
struct transformed_span {
    t_s_dm draws;
    t_s_dm map;
};

// The bracket stays open on purpose: the pattern test closes it at once, while the dan test first
// adds the scheme and formula numbers.
std::string pair_text(int32_t k, int32_t p) {
    return "(变换" + std::to_string(k) + ",参数" + std::to_string(p);
}

pair_flags flags_of_pair(const transformed_span& ts, const transform_shape& shape,
                         const transform_search_settings& s, int32_t c0, int32_t n_pred, int32_t p,
                         int32_t k) {
    pair_flags out;
    out.kills.resize(n_pred);
    out.absolute.resize(n_pred);
    const std::string log = pair_text(k, p) + "),";
    std::array<std::pair<bool, int32_t>, 3> patterns{{{s.repeat, 0}, {s.left, -1}, {s.right, 1}}};
    for (int32_t t = 0; t < n_pred; ++t) {
        // Record c is the last draw before the predicted period, which itself is record c + 1.
        // With a span of 150, 1000 records and first_index 950, c0 is 100, so the first period
        // judged is record 101 of the span.
        const int32_t c = c0 + t;
        if (c < 1 || c > ts.map.record_count())
            continue; // no mapping row: nothing can be turned back into a number
        for (int32_t v = 1; v <= shape.main_max; ++v) {
            // Patterns are searched among transformed values, but the report names real numbers,
            // so v is turned back through the map row of draw c. Results outside 1..80 are dropped
            // here because the merge uses the number as an index into arrays of 81 flags.
            const int32_t number = number_at(ts.map, c, v, 1);
            if (number < 1 || number > 80)
                continue;
            for (const auto& [on, step] : patterns) {
                if (!on)
                    continue;
                const int32_t run = pattern_run(ts.draws, c, v, step, shape.main_count, s.limit);
                // With limit 5 a run of 5 enters kills only, and a run of 6 enters both lists. A
                // number caught by two patterns gets two log entries but is listed once.
                if (run >= s.limit)
                    out.kills[t].push_back({number, log});
                if (run > s.limit)
                    out.absolute[t].push_back({number, log});
            }
        }
    }
    return out;
}

// A flagged number that was drawn after all counts as a wrong kill. The count is appended only for
// a period whose draw is known and only when it is at least 1.
std::string number_list(const std::array<bool, 81>& flags, const std::vector<int32_t>& drawn, bool known) {
    std::string text;
    int32_t wrong = 0;
    for (int32_t v = 1; v <= 80; ++v)
        if (flags[v]) {
            text += format_two_digits(v) + "  ";
            if (std::find(drawn.begin(), drawn.end(), v) != drawn.end())
                ++wrong;
        }
    if (known && wrong >= 1)
        text += "(杀错" + std::to_string(wrong) + "个)";
    return text;
}

// Tests every (parameter, transform) pair with test(pair's tables, p, k, worker) and writes the
// period blocks; the caller adds the summary.
using pair_test = std::function<pair_flags(transformed_span&, int32_t p, int32_t k, int worker)>;

// Gives nullopt when progress returns false or the runner does not finish, so no partial report
// gets out. The test must return kills and absolute with one slot per predicted period, even when
// it flags nothing, because the merge indexes both by period.
std::optional<std::vector<std::string>>
kill_blocks(const t_s_dm& span, int32_t record_count, const transform_shape& shape,
            const transform_search_settings& s, const parameter_source& parameter,
            const std::function<bool(int32_t, int32_t, int32_t, int32_t)>& progress, int threads,
            walk_control* control, const walk_wait_hook& wait, const pair_test& test) {
    const int32_t n_pred = s.last_index - s.first_index + 1;
    // The callers compute the same c0 for their tests; the formulas must stay equal, or the flags
    // would be printed under the wrong period.
    const int32_t c0 = span.record_count() + s.first_index - record_count;
    const int32_t p_count = s.p_to - s.p_from + 1;
    const int32_t k_count = shape.main_max;
    // The mapping depends on p only: built once per parameter on this thread (formulas compile
    // here), then every (parameter, transform) pair is scrambled, rewritten and tested on its own
    // copy, each into its own slot, so the merge below reads them in the sequential order.
    std::vector<t_s_dm> base_maps(static_cast<size_t>(std::max(p_count, 0)));
    for (int32_t p = s.p_from; p <= s.p_to; ++p) {
        if (progress && !progress(1, n_pred, p - s.p_from + 1, p_count))
            return std::nullopt;
        // A parameter without a value leaves its map a default table. The tests skip a period
        // whose draw has no map row.
        if (const auto value = parameter(p, span))
            build_change_table(span, shape, *value, base_maps[p - s.p_from]);
    }
    // The pair number encodes both choices: with 35 transforms and p_from 1, pair 71 gives
    // parameter index 2, so p = 3, and remainder 1, so k = 2. Scrambling changes the map, so it
    // works on a copy and leaves the shared base map unchanged for the other transforms; it must
    // come before the rewrite, which reads the scrambled map.
    auto transform_pair = [&](int32_t pair, transformed_span& ts) {
        ts.draws = span;
        ts.map = base_maps[pair / k_count];
        scramble_change_table(ts.map, shape, pair % k_count + 1);
        rewrite_draws(ts.draws, ts.map, shape);
    };
    // A parameter range with p_to below p_from gives no pairs; the period blocks are still
    // written, with empty kill lists.
    const int32_t pair_count = std::max(p_count, 0) * k_count;
    // Sized before the workers start, so storing one pair's result does not move the slots the
    // others write to.
    std::vector<pair_flags> pairs(static_cast<size_t>(pair_count));
    // Reused from pair to pair: a fresh table clears room for a thousand records.
    std::vector<transformed_span> scratch(static_cast<size_t>(std::max(threads, 1)));
    const bool whole = run_ordered_tasks(
        threads, pair_count,
        [&](int32_t pair, int worker) {
            transformed_span& ts = scratch[static_cast<size_t>(worker)];
            transform_pair(pair, ts);
            pairs[pair] = test(ts, s.p_from + pair / k_count, pair % k_count + 1, worker);
        },
        control, wait);
    if (!whole)
        return std::nullopt;
    // The headings read the tables of the last pair, as the sequential run leaves them.
    transformed_span last;
    // The scratch tables cannot serve here, since which pair a worker handled last depends on
    // scheduling; the last pair is worked out again instead.
    if (pair_count > 0)
        transform_pair(pair_count - 1, last);
    else
        last.draws = span;
    std::vector<std::string> lines;
    for (int32_t t = 0; t < n_pred; ++t) {
        const int32_t c = c0 + t;
        std::array<bool, 81> kill{}, absolute{};
        std::string kill_log, absolute_log;
        int32_t kill_entries = 0, absolute_entries = 0;
        // Pairs are read by pair number, so the log runs through all transforms of one parameter
        // before the next parameter.
        for (const pair_flags& pair : pairs) {
            for (const flag_entry& e : pair.kills[t]) {
                kill[e.number] = true;
                // The capacity limits only the log text. Later entries still set their flag, so
                // the number list stays complete when the log is cut.
                if (kill_entries < KILL_LOG_CAPACITY) {
                    kill_log += e.log;
                    ++kill_entries;
                }
            }
            for (const flag_entry& e : pair.absolute[t]) {
                absolute[e.number] = true;
                if (absolute_entries < KILL_LOG_CAPACITY) {
                    absolute_log += e.log;
                    ++absolute_entries;
                }
            }
        }
        // Record c + 1 exists only when c is below the record count. When first_index equals the
        // full record count, c0 is the last record of the span and the period is reported as
        // undrawn.
        const bool known = c < last.draws.record_count();
        std::vector<int32_t> drawn;
        if (known) {
            const tdm_rec& next = last.draws.record(c + 1);
            std::string heading = std::to_string(next.fields[0]) + "期  开奖号：";
            for (int32_t i = 1; i <= shape.main_count; ++i) {
                const int32_t v = next.fields[i];
                // The draws here are already rewritten, so their values are turned back into
                // numbers for the heading; without a map row for c the stored value is shown as it
                // is.
                const int32_t number = c <= last.map.record_count() ? number_at(last.map, c, v, 1) : v;
                drawn.push_back(number);
                heading += format_two_digits(number) + ",";
            }
            lines.push_back(heading);
        } else {
            lines.push_back("未开奖期");
        }
        lines.push_back("所杀号码：" + number_list(kill, drawn, known));
        lines.push_back("绝杀号码：" + number_list(absolute, drawn, known));
        lines.push_back("杀号所用变换：" + kill_log);
        lines.push_back("绝杀所用变换：" + absolute_log);
        lines.push_back("");
    }
    return lines;
}

void add_summary(std::vector<std::string>& lines, const transform_search_settings& s) {
    std::string features = "以上结果源于对以下特性的分析：";
    if (s.repeat)
        features += "重复特性，";
    if (s.left)
        features += "左斜特性，";
    if (s.right)
        features += "右斜特性";
    lines.push_back(features);
    lines.push_back("杀号标准：次数>=" + std::to_string(s.limit));
    lines.push_back("绝杀标准：次数>=" + std::to_string(s.limit + 1));
    lines.push_back(std::to_string(s.p_from) + "<=使用参数范围<=" + std::to_string(s.p_to));
}

} // namespace

std::optional<std::vector<std::string>>
transform_kill_report(const t_s_dm& span, int32_t record_count, const transform_shape& shape,
                      const transform_search_settings& s, const parameter_source& parameter,
                      const std::function<bool(int32_t, int32_t, int32_t, int32_t)>& progress, int threads,
                      walk_control* control, const walk_wait_hook& wait) {
    const int32_t n_pred = s.last_index - s.first_index + 1;
    const int32_t c0 = span.record_count() + s.first_index - record_count;
    auto lines = kill_blocks(span, record_count, shape, s, parameter, progress, threads, control, wait,
                             [&](transformed_span& ts, int32_t p, int32_t k, int) {
                                 return flags_of_pair(ts, shape, s, c0, n_pred, p, k);
                             });
    if (lines)
        add_summary(*lines, s);
    return lines;
}

namespace {

// One worker's dan formulas: trees compiled once, on the worker's first pair.
struct dan_formulas {
    // Indexed like the formula texts. A null tree marks an empty or an interpreted text.
    std::vector<std::shared_ptr<tbtreenode>> trees;
    bool compiled = false;
    tgs interpreter;

    void compile(const std::vector<std::string>& texts) {
        trees.clear();
        for (const std::string& text : texts)
            trees.push_back(text.empty() || is_interpreted_text(text) ? nullptr : compile_or_empty(text));
        compiled = true;
    }
    // The value of formula i at the current record of work_dm.
    int32_t value(const std::vector<std::string>& texts, size_t i) {
        // The tree is used when there is one; otherwise the three characters "[q]" are cut off and
        // the rest is interpreted. Callers must skip empty texts, because they also have a null
        // tree and substr(3) would throw on them.
        if (trees[i])
            return walk_value(*trees[i]);
        int32_t v = 0;
        interpreter.evaluate(std::string_view(texts[i]).substr(3), v);
        return v;
    }
};

} // namespace

dan_kill_result dan_kill_report(const t_s_dm& span, int32_t record_count, const transform_shape& shape,
                                const transform_search_settings& settings, const parameter_source& parameter,
                                const std::vector<std::string>& formulas,
                                const std::function<bool(int32_t, int32_t, int32_t, int32_t)>& progress,
                                int threads, walk_control* control, const walk_wait_hook& wait) {
    transform_search_settings s = settings;
    s.left = s.right = false; // only the repeat is part of this search
    dan_kill_result result;
    // Every text must compile before anything runs; an empty slot is no formula.
    {
        // The trial compile runs with a copy of the span as the work table, placed on its last
        // record. Its trees are dropped, and each worker compiles its own later. Interpreted texts
        // are not tried here.
        t_s_dm probe = span;
        point_work_dm here(&probe);
        probe.last();
        for (size_t i = 0; i < formulas.size(); ++i)
            if (!formulas[i].empty() && !is_interpreted_text(formulas[i]) && !compile_or_empty(formulas[i])) {
                // Index 83 is reported as scheme 2, formula 4: 83 / 80 + 1 and 83 % 80 + 1.
                result.error = "第" + std::to_string(i / DAN_FORMULAS_PER_SCHEME + 1) + "方案" + "第" +
                               std::to_string(i % DAN_FORMULAS_PER_SCHEME + 1) +
                               "个公式有误或无权使用该公式!";
                return result;
            }
    }
    const int32_t n_pred = s.last_index - s.first_index + 1;
    const int32_t c0 = span.record_count() + s.first_index - record_count;
    std::vector<dan_formulas> per_worker(static_cast<size_t>(std::max(threads, 1)));
    auto test = [&](transformed_span& ts, int32_t p, int32_t k, int worker) {
        pair_flags out;
        out.kills.resize(n_pred);
        out.absolute.resize(n_pred);
        // Without the repeat setting nothing is flagged, but the sized empty slots are still
        // returned for the merge.
        if (!s.repeat)
            return out;
        dan_formulas& dan = per_worker[static_cast<size_t>(worker)];
        // Formulas read the current record of the work table, so it has to be this worker's
        // rewritten draws before anything is compiled or evaluated.
        point_work_dm here(&ts.draws);
        // A worker keeps the same scratch table object from pair to pair, with new draws assigned
        // into it, so the trees from its first pair are used again.
        if (!dan.compiled) {
            ts.draws.last();
            dan.compile(formulas);
        }
        const std::string pair = pair_text(k, p);
        for (int32_t t = 0; t < n_pred; ++t) {
            const int32_t c = c0 + t;
            if (c < 1 || c > ts.map.record_count())
                continue;
            // The predicted period of the last draw is a prediction row of zeros for this pass.
            const bool appended = c == ts.draws.record_count();
            // An undrawn period has no record c + 1 for the formulas to stand on, so one is added,
            // carrying only the prediction period in field 0.
            if (appended) {
                tdm_rec row{};
                row.fields[0] = PREDICT_QH;
                ts.draws.insert_record(c + 1, row);
            }
            for (size_t i = 0; i < formulas.size(); ++i) {
                if (formulas[i].empty())
                    continue;
                // The value at the predicted record decides which number is at stake. It is
                // computed before the walk back, so a formula without a usable value costs no
                // further evaluations.
                ts.draws.set_rec_no(c + 1);
                const int32_t w = dan.value(formulas, i);
                if (w < 1 || w > shape.main_max)
                    continue; // no number stands for it
                int32_t run = 0;
                // The formula is evaluated anew at each earlier draw and must be among that same
                // draw's main values. With limit 5, hits at c to c - 4 and a miss at c - 5 give a
                // run of 5, a kill; a sixth hit makes it absolute and ends the loop.
                for (int32_t r = c; r >= 1 && run <= s.limit; --r) {
                    ts.draws.set_rec_no(r);
                    const int32_t v = dan.value(formulas, i);
                    const tdm_rec& rec = ts.draws.record(r);
                    if (std::find(rec.fields + 1, rec.fields + 1 + shape.main_count, v) ==
                        rec.fields + 1 + shape.main_count)
                        break;
                    ++run;
                }
                if (run < s.limit)
                    continue;
                const int32_t number = number_at(ts.map, c, w, 1);
                if (number < 1 || number > 80)
                    continue;
                // For transform 3, parameter 7 and index 83 killing number 12, the entry reads
                // "(变换3,参数7,方案2,公式4)12,".
                const std::string log = pair + ",方案" + std::to_string(i / DAN_FORMULAS_PER_SCHEME + 1) +
                                        ",公式" + std::to_string(i % DAN_FORMULAS_PER_SCHEME + 1) + ")" +
                                        std::to_string(number) + ",";
                out.kills[t].push_back({number, log});
                if (run > s.limit)
                    out.absolute[t].push_back({number, log});
            }
            // The walk back has moved the current record, so it is set to the added row again
            // before the delete. This restores the drawn records before the next period compares c
            // with the record count.
            if (appended) {
                ts.draws.set_rec_no(c + 1);
                ts.draws.delete_record(false);
            }
        }
        return out;
    };
    result.lines =
        kill_blocks(span, record_count, shape, s, parameter, progress, threads, control, wait, test);
    // Empty lines with an empty error mean a stop or cancel; a formula error has already returned
    // with its text. The summary uses s, whose diagonals are off, so it names at most the repeat
    // feature.
    if (result.lines)
        add_summary(*result.lines, s);
    return result;
}

// 3725 seconds gives 1 hour, 2 minutes and 5 seconds: 3725 / 3600, then 125 / 60, then the
// remainder by 60. Parts are not padded, and hours do not roll over into days.
std::string elapsed_line(int64_t seconds) {
    return "共耗时：" + std::to_string(seconds / 3600) + "时" + std::to_string(seconds % 3600 / 60) + "分" +
           std::to_string(seconds % 60) + "秒";
}

/*
 * Back-tests number schemes over past draws and computes the ranked picks of the four magic
 * formulas. The group runs share run_rows: it appends a prediction row, snapshots the draws into
 * arrays, moves the cursor row by row and lets a callback fill in groups and verdicts, which are
 * then counted per scheme. Each scheme has a follow_up_ranker that carries its counts from row to
 * row, so rows must be visited in ascending order. run_schemes_on_workers splits a run by scheme
 * and joins the parts. The magic path is separate: per-record formula values feed magic_ranking,
 * then magic_pick.
 */
#include "predict/magic.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "core/errors.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/text_list.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"
#include "formula/interpreter/follow_up_stats.h"
#include "formula/tree/cursor.h"
#include "formula/walks/period_walk.h"
#include "predict/predict_schemes.h"

// Indexed by kind 0..3, the same number that magic_ranking uses as the count of extra follow-ups.
const std::array<std::string, 4> magic_kind_names{"妙算", "巧算", "智算", "慧算"};

// Copies the draws into one flat array, main_count numbers per record, and indexes the records by
// number: leading by the first number, holding by a number at any position. Both lists are in
// ascending record order, which rank_at relies on.
draw_arrays read_draw_arrays(const t_s_dm& dm) {
    // Field 0 holds the period, so at most DM_FIELD_COUNT - 1 numbers fit; the index lists need
    // numbers from 0 up.
    if (main_count < 1 || main_count > DM_FIELD_COUNT - 1 || main_min < 0 || main_max < main_min)
        throw range_error();
    draw_arrays a;
    a.count = dm.record_count();
    a.main_count = main_count;
    a.main_min = main_min;
    a.main_max = main_max;
    a.numbers.reserve(size_t(a.count) * size_t(main_count));
    a.holding.resize(size_t(main_max) + 1);
    a.leading.resize(size_t(main_max) + 1);
    for (int32_t r = 1; r <= a.count; ++r)
        for (int32_t c = 1; c <= main_count; ++c) {
            const int32_t n = dm.record(r).fields[c];
            a.numbers.push_back(n);
            // A number out of range stays in the flat array but enters neither index.
            if (n < 0 || n > main_max)
                continue;
            if (c == 1)
                a.leading[size_t(n)].push_back(r);
            std::vector<int32_t>& at = a.holding[size_t(n)];
            // A number drawn twice in one record is listed once. Records arrive in ascending
            // order, so comparing with the last entry is enough.
            if (at.empty() || at.back() != r)
                at.push_back(r);
        }
    return a;
}

// counts is a width by width table: the row is the key number, the column a number that followed
// it. consumed remembers, for each key, how many of its records are already counted.
follow_up_ranker::follow_up_ranker(const draw_arrays& arrays, int32_t skip, bool any_order)
    : a(arrays), skip(skip), any_order(any_order), width(arrays.main_max + 1), consumed(size_t(width), 0),
      counts(size_t(width) * size_t(width), 0), ranked(size_t(arrays.main_max - arrays.main_min + 1)) {
    if (skip < 1)
        throw range_error();
}

// Orders the main numbers by how often they appeared skip records after earlier records with the
// same key. Counts only grow, so calls must not go back to a smaller rec, or later draws would
// leak into the ranking. The returned reference is overwritten by the next call.
const std::vector<int32_t>& follow_up_ranker::rank_at(int32_t rec) {
    std::iota(ranked.begin(), ranked.end(), a.main_min);
    // The key is the first number of the previous record. Record 1 has none, so it gets the
    // numbers in plain ascending order.
    const int32_t key = rec >= 2 ? a.at(rec - 1, 1) : -1;
    if (key < 0 || key >= width)
        return ranked;
    // The earlier records holding the key whose follow-up lies before rec: m + skip < rec.
    int32_t* row = &counts[size_t(key) * size_t(width)];
    const std::vector<int32_t>& records = any_order ? a.holding[size_t(key)] : a.leading[size_t(key)];
    size_t& k = consumed[size_t(key)];
    // With skip 2 and rec 10 this counts records up to 7, whose follow-up is record 9. Stopping
    // there keeps the row under test out of its own ranking.
    for (; k < records.size() && records[k] + skip < rec; ++k)
        for (int32_t c = 1; c <= a.main_count; ++c) {
            const int32_t n = a.at(records[k] + skip, c);
            if (n < 0 || n >= width)
                throw range_error();
            ++row[n];
        }
    // Most frequent first. The stable sort leaves equal counts in ascending number order, so the
    // result is repeatable.
    std::stable_sort(ranked.begin(), ranked.end(), [&](int32_t x, int32_t y) { return row[x] > row[y]; });
    return ranked;
}

// The result is indexed by record number, with slot 0 an unused zero. The guard covers the cursor,
// which the loop moves through every record.
std::vector<int32_t> formula_values_per_record(t_s_dm& dm, const std::string& formula) {
    tbtree_handle f = compile_or_empty(formula);
    if (!f)
        throw engine_error("公式有误：" + formula);
    cursor_guard g(dm);
    std::vector<int32_t> values(size_t(dm.record_count()) + 1, 0);
    for (int32_t r = 1; r <= dm.record_count(); ++r) {
        dm.set_rec_no(r);
        values[size_t(r)] = f->evaluate();
    }
    return values;
}

// Ranks from..to by how seldom each value followed earlier occurrences of base[rec - 2], looking
// at kind + 1 records after each. With records 1..4 holding 4,7,4,2, rec 5 and kind 0, the value
// is 4 and its followers are 2 and 7; 0..9 then ranks as 0,1,3,4,5,6,8,9,2,7.
std::vector<int32_t> magic_ranking(std::span<const int32_t> base, int32_t rec, int32_t from, int32_t to,
                                   int32_t kind) {
    // The upper limit of 2000 matches the 2001 counters, and base[0] is filler, so rec starts at
    // 1.
    if (from < 0 || to > 2000 || from > to || kind < 0 || kind > 3 || rec < 1 || size_t(rec) >= base.size())
        throw range_error();
    const int32_t count = int32_t(base.size()) - 1;
    std::array<int32_t, 2001> counters{};
    // Below record 3 there is no value two records back; all counters stay zero and the order is
    // from..to.
    if (rec >= 3) {
        const int32_t v = base[size_t(rec - 2)];
        for (int32_t m = rec - 2; m >= 1; --m) {
            if (base[size_t(m)] != v)
                continue;
            // f < rec keeps the record being predicted, and anything after it, out of the counts.
            for (int32_t k = 0, f = m + 1; k <= kind && f <= count && f < rec; ++k, ++f) {
                const int32_t x = base[size_t(f)];
                if (x < 0 || x > 2000)
                    throw range_error();
                ++counters[size_t(x)];
            }
        }
    }
    std::vector<int32_t> ranked(size_t(to - from + 1));
    std::iota(ranked.begin(), ranked.end(), from);
    // Ascending, the reverse of rank_at: the rarest followers come first and ties stay in number
    // order.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [&](int32_t x, int32_t y) { return counters[size_t(x)] < counters[size_t(y)]; });
    return ranked;
}

int32_t magic_pick(std::span<const int32_t> ranked, std::span<const int32_t> magic, int32_t rec,
                   int32_t kind) {
    if (rec < 1 || size_t(rec) >= magic.size() || ranked.empty() || kind < 0 || kind > 3)
        throw range_error();
    // Uses the magic value of the previous record, since the one at rec would depend on the draw
    // being predicted. Record 1 has no predecessor and uses its own.
    const int32_t j = magic[size_t(std::max(rec - 1, 1))];
    if (j < 0)
        throw engine_error(negative_magic_message(kind));
    // The remainder wraps large values round the ranking: 23 over ten entries picks index 3.
    return ranked[size_t(j) % ranked.size()];
}

int32_t magic_value(std::span<const int32_t> base, std::span<const int32_t> magic, int32_t rec, int32_t from,
                    int32_t to, int32_t kind) {
    // Both series are indexed by the same record number, so they must be equally long.
    if (magic.size() != base.size())
        throw range_error();
    return magic_pick(magic_ranking(base, rec, from, to, kind), magic, rec, kind);
}

std::array<std::vector<int32_t>, 4> magic_formula_values(t_s_dm& dm,
                                                         const std::array<std::string, 4>& formulas) {
    std::array<std::vector<int32_t>, 4> values;
    for (size_t k = 0; k < formulas.size(); ++k) {
        const std::string name = magic_kind_names[k];
        if (trim_text(formulas[k]).empty())
            throw engine_error(name + "的魔力公式为空，不能使用！");
        // Compiled once here just to give an error naming the kind; formula_values_per_record
        // compiles it again. The first bad formula ends the whole call.
        if (!compile_or_empty(formulas[k]))
            throw engine_error(name + "的魔力公式有误或无权使用！");
        values[k] = formula_values_per_record(dm, formulas[k]);
    }
    return values;
}

std::string negative_magic_message(int32_t kind) {
    return magic_kind_names.at(size_t(kind)) + "的魔力公式取值为负，不能使用！";
}

std::vector<int32_t> base_formula_values(t_s_dm& dm, const std::string& formula, const std::string& item) {
    if (trim_text(formula).empty() || !compile_or_empty(formula))
        throw engine_error(item + "的公式有误或无权使用！");
    std::vector<int32_t> values = formula_values_per_record(dm, formula);
    // The 0..2000 limit is what magic_ranking's counters can take. A row whose period is
    // PREDICT_QH is exempt, so its value may lie outside.
    for (int32_t r = 1; r <= dm.record_count(); ++r)
        if (dm.record(r).fields[0] != PREDICT_QH && (values[size_t(r)] < 0 || values[size_t(r)] > 2000))
            throw engine_error(item + "的公式取值超出0至2000，不能使用！");
    return values;
}

// Each verdict extends one run and resets the other. Right, right, wrong, right gives 3 right, a
// longest right run of 2 and a longest wrong run of 1.
scheme_stats stats_of(const std::vector<bool>& right) {
    scheme_stats s;
    int32_t run_right = 0, run_wrong = 0;
    for (bool r : right) {
        s.right += r ? 1 : 0;
        run_right = r ? run_right + 1 : 0;
        run_wrong = r ? 0 : run_wrong + 1;
        s.longest_right = std::max(s.longest_right, run_right);
        s.longest_wrong = std::max(s.longest_wrong, run_wrong);
    }
    return s;
}

// Accepts the ends in either order: 5 and 3 give 3, 4, 5.
std::vector<int32_t> scheme_range(int32_t from, int32_t to) {
    std::vector<int32_t> s(size_t(std::abs(to - from)) + 1);
    std::iota(s.begin(), s.end(), std::min(from, to));
    return s;
}

// Nothing separates the numbers, so the text can be split again only when each is a single digit;
// break_formula reads it that way.
std::string digits_text(const std::vector<int32_t>& group) {
    std::string t;
    for (int32_t n : group)
        t += std::to_string(n);
    return t;
}

// Groups 12, 34 and 567 become fw_ljfs(1,2,jgf,3,4,jgf,5,6,7). Each character is one argument, and
// jgf stands between groups.
std::string break_formula(const std::array<std::string, 3>& groups) {
    std::string body;
    for (const std::string& g : groups) {
        if (!body.empty())
            body += "jgf,";
        for (char c : g)
            body += std::string(1, c) + ",";
    }
    // Removes the comma left after the last digit.
    if (!body.empty())
        body.pop_back();
    return "fw_ljfs(" + body + ")";
}

std::string break_condition_name(const std::array<std::string, 3>& groups) {
    return "分位不定位垃圾复式(" + groups[0] + "," + groups[1] + "," + groups[2] + ")";
}

namespace {

std::string two_digits(int32_t n) {
    return (n >= 0 && n < 10 ? "0" : "") + std::to_string(n);
}

std::string joined(const std::vector<int32_t>& group, const std::string& sep) {
    std::string t;
    for (int32_t n : group)
        t += (t.empty() ? "" : sep) + two_digits(n);
    return t;
}

// Expects right[b] to belong to schemes[b] in every row. Prediction rows have no verdicts, so they
// must be skipped before indexing.
void count_statistics(magic_run& run) {
    run.stats.clear();
    for (size_t b = 0; b < run.schemes.size(); ++b) {
        std::vector<bool> right;
        for (const magic_row& r : run.rows)
            if (!r.is_prediction())
                right.push_back(r.right[b]);
        run.stats.push_back(stats_of(right));
    }
}

// The run frame both back-tests share: the prediction row appended and zeroed, the cursor on each
// row in turn, the progress, and the statistics.
template <class Row>
magic_run run_rows(t_s_dm& dm, int32_t start_period, const std::vector<int32_t>& schemes,
                   const magic_progress& progress, Row&& row) {
    magic_run run;
    run.schemes = schemes;
    {
        // The appended row exists for the length of this block; the statistics afterwards need
        // only the collected rows.
        period_walk walk(dm, start_period);
        dm.set_rec_no(walk.appended_rec());
        int32_t* fields = dm.current_fields();
        // Clears all but the period, and must precede read_draw_arrays, which copies the numbers.
        // The zeros never count as a follow-up, because rankings only use records before the row
        // at hand.
        std::fill(fields + 1, fields + DM_FIELD_COUNT, 0);
        const draw_arrays arrays = read_draw_arrays(dm);
        const int32_t total = walk.rows();
        for (int32_t i = 0; i < total; ++i) {
            const int32_t rec = walk.first_rec() + i;
            magic_row r;
            r.period = dm.record(rec).fields[0];
            // The prediction row keeps an empty draw.
            if (rec != walk.appended_rec())
                for (int32_t c = 1; c <= arrays.main_count; ++c)
                    r.draw.push_back(arrays.at(rec, c));
            // Set before the callback, which may evaluate a formula at the cursor.
            dm.set_rec_no(rec);
            // A false return drops this row and ends the run; the rows before it are kept. A stop
            // through progress happens after the row was added, so that row stays.
            if (!row(arrays, rec, r, run))
                break;
            run.rows.push_back(std::move(r));
            if (progress && !progress(i + 1, total)) {
                run.stopped = true;
                break;
            }
        }
    }
    count_statistics(run);
    return run;
}

} // namespace

std::string dan_group_text(const std::vector<int32_t>& group) {
    return joined(group, " ");
}

// Numbers below ten get a leading zero: 1, 5 and 12 give e_hmzh(0,01,05,12).
std::string dan_formula(const std::vector<int32_t>& group) {
    return "e_hmzh(0," + joined(group, ",") + ")";
}

std::string dan_condition_name(const std::vector<int32_t>& group, bool only_once) {
    return std::to_string(group.size()) + "码胆组(" + joined(group, ",") + ")" +
           (only_once ? "(重复号不累加)" : "");
}

// Takes the d best-ranked numbers of each scheme as its group and calls a row right when at least
// one of them was drawn. A scheme's value is the skip of its ranker.
magic_run run_dan_groups(t_s_dm& dm, int32_t start_period, int32_t d, const std::vector<int32_t>& schemes,
                         bool only_once, const magic_progress& progress) {
    if (d < 1)
        throw range_error();
    std::vector<follow_up_ranker> rankers;
    return run_rows(dm, start_period, schemes, progress,
                    [&](const draw_arrays& arrays, int32_t rec, magic_row& r, magic_run&) {
                        // Built on the first row, because the arrays exist only inside run_rows,
                        // and then kept so the counts accumulate. The true makes a number at any
                        // position of a draw count as the key.
                        if (rankers.empty())
                            for (int32_t s : schemes)
                                rankers.emplace_back(arrays, s, true);
                        // A group cannot be larger than the range of numbers to choose from.
                        const int32_t dd = std::min<int32_t>(d, arrays.main_max - arrays.main_min + 1);
                        for (follow_up_ranker& ranker : rankers) {
                            const std::vector<int32_t>& ranked = ranker.rank_at(rec);
                            std::vector<int32_t> group(ranked.begin(), ranked.begin() + dd);
                            // The ranking is by frequency; the group is shown in number order.
                            std::sort(group.begin(), group.end());
                            if (!r.is_prediction()) {
                                int32_t hits = 0;
                                for (int32_t n : group) {
                                    const auto drawn = std::count(r.draw.begin(), r.draw.end(), n);
                                    // For draw 3,3,5 and group 3,5 this adds up to 3 hits, or 2
                                    // with only_once.
                                    hits += only_once ? (drawn > 0 ? 1 : 0) : int32_t(drawn);
                                }
                                r.hits.push_back(hits);
                                r.right.push_back(hits > 0);
                            }
                            r.groups.push_back(std::move(group));
                        }
                        return true;
                    });
}

// Splits the first ten ranked numbers of each scheme into groups of 3, 3 and 4, and judges them by
// evaluating a break formula on the row's own draw.
magic_run run_break_groups(t_s_dm& dm, int32_t start_period, const std::vector<int32_t>& schemes,
                           const magic_progress& progress) {
    if (main_count != 3)
        throw range_error();
    std::vector<follow_up_ranker> rankers;
    // The same groups come back often; each formula is compiled once per run.
    std::unordered_map<std::string, tbtree_handle> compiled;
    return run_rows(dm, start_period, schemes, progress,
                    [&](const draw_arrays& arrays, int32_t rec, magic_row& r, magic_run& run) {
                        // Here the false restricts the key to records that begin with the number.
                        if (rankers.empty())
                            for (int32_t s : schemes)
                                rankers.emplace_back(arrays, s, false);
                        for (follow_up_ranker& ranker : rankers) {
                            const std::vector<int32_t>& ranked = ranker.rank_at(rec);
                            std::array<std::vector<int32_t>, 3> g{
                                std::vector<int32_t>(ranked.begin(), ranked.begin() + 3),
                                std::vector<int32_t>(ranked.begin() + 3, ranked.begin() + 6),
                                std::vector<int32_t>(ranked.begin() + 6, ranked.begin() + 10)};
                            for (auto& x : g)
                                std::sort(x.begin(), x.end());
                            if (!r.is_prediction()) {
                                const std::string f =
                                    break_formula({digits_text(g[0]), digits_text(g[1]), digits_text(g[2])});
                                // The reference points at the map entry, so compiling into root
                                // also fills the cache. A new entry starts empty, which is what
                                // the next test looks for.
                                tbtree_handle& root = compiled[f];
                                if (!root)
                                    root = compile_or_empty(f);
                                if (!root) {
                                    run.error = "指标有误或无权使用!";
                                    return false;
                                }
                                // Evaluated at the cursor run_rows placed on this row; only the
                                // value 1 counts as right.
                                r.right.push_back(root->evaluate() == 1);
                            }
                            // Adds three groups per scheme, so scheme b owns groups 3b to 3b + 2.
                            // They are moved only after the formula text was built from them.
                            for (auto& x : g)
                                r.groups.push_back(std::move(x));
                        }
                        return true;
                    });
}

// Runs each scheme as a task of its own, then glues the rows together sideways in scheme order,
// giving the column layout of a single run over all schemes.
magic_run run_schemes_on_workers(int threads, const std::vector<int32_t>& schemes,
                                 const magic_scheme_run& run, walk_control& control,
                                 const walk_wait_hook& wait, std::atomic<int32_t>& rows_done) {
    std::vector<magic_run> parts(schemes.size());
    const bool complete = run_ordered_tasks(
        threads, int32_t(schemes.size()),
        [&](int32_t task, int) {
            parts[size_t(task)] = run({schemes[size_t(task)]}, [&](int32_t, int32_t) {
                // Counts rows over all schemes together, so a full run ends at rows times schemes.
                rows_done.fetch_add(1, std::memory_order_relaxed);
                return !control.cancel.load(std::memory_order_relaxed);
            });
        },
        &control, wait);
    magic_run joined;
    joined.schemes = schemes;
    joined.stopped = !complete;
    // A stopped run leaves parts of different lengths. Only rows that every scheme finished are
    // joined, and a scheme that never started reduces this to none.
    size_t rows = parts.empty() ? 0 : parts[0].rows.size();
    for (const magic_run& p : parts) {
        rows = std::min(rows, p.rows.size());
        joined.stopped = joined.stopped || p.stopped;
        // Keeps the first error in scheme order, whichever worker met it first.
        if (joined.error.empty())
            joined.error = p.error;
    }
    for (size_t i = 0; i < rows; ++i) {
        // Period and draw are the same in every part, so they come from the first; the others add
        // only their columns.
        magic_row row = parts[0].rows[i];
        for (size_t t = 1; t < parts.size(); ++t) {
            const magic_row& r = parts[t].rows[i];
            row.groups.insert(row.groups.end(), r.groups.begin(), r.groups.end());
            row.hits.insert(row.hits.end(), r.hits.begin(), r.hits.end());
            row.right.insert(row.right.end(), r.right.begin(), r.right.end());
        }
        joined.rows.push_back(std::move(row));
    }
    // Counted afresh, because the parts' own statistics may include rows cut off above.
    count_statistics(joined);
    return joined;
}

std::string magic_gs_path() {
    return data_path("save/usinggs.mug");
}

void save_magic_gs(const std::string& path, const std::array<std::string, 4>& formulas) {
    std::string bytes;
    for (const std::string& f : formulas)
        bytes += utf8_to_gbk(f) + "\r\n";
    write_file_atomic(path, bytes);
}

// A missing file is first created with four default formulas and then read like any other.
// magic_gs is assigned at the end, so a read that throws leaves the old formulas in place.
void load_magic_gs(const std::string& path) {
    if (!file_exists(path))
        save_magic_gs(path, {"z_hz", "z_hz", "z_hz", "z_hz"});
    const std::string text = gbk_to_utf8(read_file_bytes(path));
    std::array<std::string, 4> formulas;
    size_t at = 0;
    for (std::string& f : formulas) {
        // A file with fewer than four lines leaves the remaining formulas empty.
        if (at >= text.size())
            break;
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        f = text.substr(at, end - at);
        // Lines ending in LF alone are accepted as well as CR LF.
        if (!f.empty() && f.back() == '\r')
            f.pop_back();
        at = end + 1;
    }
    magic_gs = formulas;
}

// Pairs values[i] with row i and stops at the shorter of the two. Each record carries the period,
// the draw from field 1 on, and the value in field 23.
magic_history_view history_view_of(const magic_run& run, const std::vector<int32_t>& values) {
    magic_history_view v;
    for (size_t i = 0; i < values.size() && i < run.rows.size(); ++i) {
        tdm_rec r{};
        r.fields[0] = run.rows[i].period;
        for (size_t c = 0; c < run.rows[i].draw.size() && c + 1 < size_t(DM_FIELD_COUNT); ++c)
            r.fields[c + 1] = run.rows[i].draw[c];
        r.fields[23] = values[i];
        v.records.push_back(r);
    }
    if (!values.empty()) {
        v.min = *std::min_element(values.begin(), values.end());
        v.max = *std::max_element(values.begin(), values.end());
    }
    // Widens a flat range so the view has some height: a constant 4 with three main numbers gives
    // 4..6.
    if (v.min == v.max)
        v.max = v.min + main_count - 1;
    // The view is never without a record; an empty run gets one blank one.
    if (v.records.empty())
        v.records.push_back(tdm_rec{});
    return v;
}

// One count per drawn row, in row order. The prediction row is left out, so the result can be
// shorter than run.rows.
std::vector<int32_t> wrong_schemes_per_row(const magic_run& run) {
    std::vector<int32_t> wrong;
    for (const magic_row& r : run.rows)
        if (!r.is_prediction())
            wrong.push_back(int32_t(std::count(r.right.begin(), r.right.end(), false)));
    return wrong;
}

// Number 3 with method 0, index 1 and category 2 reads 3：巧算定全码. Categories 0 and 2 cover all
// numbers and ignore the caption; the index is clamped to 0..3, so a stored value out of range
// still yields a name.
std::string mlszh_item_text(int32_t number, const tmlszh_fa_data& item) {
    std::string method = item.b_method == 1 ? (item.str_gs_caption.empty() ? "公式法" : item.str_gs_caption)
                                            : magic_kind_names.at(size_t(std::clamp(item.i_ms_index, 0, 3)));
    const std::string action = item.b_category <= 1 ? "杀" : "定";
    const std::string target = item.b_category == 0 || item.b_category == 2 ? "全码" : item.str_caption;
    return std::to_string(number) + "：" + method + action + target;
}

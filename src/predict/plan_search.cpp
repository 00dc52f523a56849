/*
 * Searches for plan formulas by drawing random ones, replaying each over the history and keeping
 * those that meet the targets. Worker tasks take chunks of draws, build and score the texts
 * without a lock, and hand them back to be judged strictly in draw order, so the thread count does
 * not change which formulas are kept or their order. All workers read work_dm while one
 * ssjh_issue_scope holds the appended issue. Kept rows go to the result and, if given, to a
 * plan_search_live that another thread can poll. The remaining functions sort the rows as text
 * cells, summarise them and turn one into a library entry.
 */
#include "predict/plan_search.h"

#include <algorithm>
#include <array>
#include <deque>
#include <limits>
#include <map>
#include <memory>

#include "core/convert.h"
#include "core/draw/cp_styles.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/random_source.h"
#include "core/text/text_list.h"
#include "formula/compile/compiler.h"
#include "predict/plan_items.h"
#include "predict/plan_page.h"
#include "predict/plan_run.h"

namespace {

// Formulas a task draws, scores and hands back at once.
constexpr int32_t SEARCH_CHUNK = 16;

// Per term, in the order they are drawn: the three indicators (zb1, zb2, zb3), the five operator
// choices (A, B, P, Q, the term) and the three reals (c1, c2, c3).
constexpr int32_t TERM_PICKS = 8;
constexpr int32_t TERM_REALS = 3;

// The upper 53 bits times 2^-53 give a fraction below 1, so c lies in 0..1000 without the upper
// end. Values under 1 are drawn again, which also rules out a division by zero where the constant
// is a divisor.
double random_real() {
    double c = 0;
    while (c < 1)
        c = static_cast<double>(random_bits() >> 11) * 0x1.0p-53 * 1000;
    return c;
}

// Text that is no number counts as 0, so sorting never fails on a cell.
double real_of(const std::string& text) {
    return try_str_to_float(text).value_or(0);
}

} // namespace

const std::vector<std::string>& plan_gs_indicators() {
    static const std::vector<std::string> zb{"z_num1", "z_num2", "z_num3", "z_num4", "z_num5"};
    return zb;
}

int32_t plan_gs_terms(int64_t value_count) {
    // One term per ten values, rounded up: 10 values give 1 term, 11 give 2.
    return value_count <= 0 ? 0 : static_cast<int32_t>((value_count + 9) / 10);
}

int32_t plan_gs_sections(std::string_view item_type) {
    if (item_type == "直选复式")
        return 3;
    if (item_type == "百十位复式" || item_type == "十个位复式" || item_type == "百个位复式")
        return 2;
    return 1;
}

plan_gs_draws draw_plan_gs(int64_t value_count, int32_t section_count) {
    plan_gs_draws d;
    d.terms = plan_gs_terms(value_count);
    // Without terms the sections are dropped too, so plan_gs_text returns an empty text rather
    // than bare separators.
    d.sections = d.terms > 0 ? section_count : 0;
    const int32_t indicators = static_cast<int32_t>(plan_gs_indicators().size());
    for (int32_t t = 0; t < d.terms * d.sections; ++t) {
        // Picks and reals are drawn term by term in a fixed order. Changing that order would turn
        // the same random sequence into other formulas.
        for (int32_t k = 0; k < TERM_PICKS; ++k)
            d.picks.push_back(random_between(0, k < 3 ? indicators - 1 : 1));
        for (int32_t k = 0; k < TERM_REALS; ++k)
            d.reals.push_back(random_real());
    }
    return d;
}

std::string plan_gs_text(const plan_gs_draws& d) {
    const std::vector<std::string>& zb = plan_gs_indicators();
    std::string text;
    for (int32_t s = 0; s < d.sections; ++s) {
        if (s > 0)
            text += "~";
        for (int32_t t = 0; t < d.terms; ++t) {
            // Terms lie flat, section after section: with 3 terms per section, term 1 of section 1
            // is number 4, its picks start at 32 and its reals at 12.
            const size_t at = size_t(s * d.terms + t);
            const int32_t* pick = &d.picks[at * TERM_PICKS];
            const double* real = &d.reals[at * TERM_REALS];
            const auto indicator = [&](int k) { return "(" + zb[size_t(pick[k])] + ")"; };
            const auto op = [&](int k, const char* pair) { return std::string(1, pair[pick[k]]); };
            const std::string a = indicator(0) + op(3, "*/") + float_to_str(real[0]);
            const std::string b = indicator(1) + op(4, "*/") + float_to_str(real[1]);
            const std::string p = "(" + a + op(5, "+-") + b + ")";
            const std::string q = "(" + indicator(2) + op(6, "+-") + float_to_str(real[2]) + ")";
            // Picks 0,1,2,0,1,0,1,0 with reals written 2, 3 and 4 give
            // ref(((z_num1)*2+(z_num2)/3)*((z_num3)-4),1).
            text += (t > 0 ? "$" : "") + ("ref(" + p + op(7, "*/") + q + ",1)");
        }
    }
    return text;
}

std::string make_random_plan_gs(int64_t value_count, int32_t section_count) {
    return plan_gs_text(draw_plan_gs(value_count, section_count));
}

bool meets_targets(const plan_score& s, const plan_search_targets& t) {
    const ssjh_counters& c = s.counters;
    // A formula that finished no plan is refused whatever the targets are; this also drops the
    // default score of a formula that raised.
    if (c.plans <= 0)
        return false;
    // Tenths become a percentage, 875 being 87.5, and both bounds are inclusive. The optional
    // targets after this test apply only when they are set.
    const double accuracy = s.accuracy_tenths / 10.0;
    if (accuracy < t.accuracy_from || accuracy > t.accuracy_to)
        return false;
    if (t.max_wrong && c.longest_error > *t.max_wrong)
        return false;
    if (t.cur_wrong && !t.cur_wrong->holds(c.error_run))
        return false;
    if (t.cur_right && !t.cur_right->holds(c.right_run))
        return false;
    return !t.left || t.left->holds(s.issues_left);
}

std::vector<std::string> plan_search_row::cells() const {
    const ssjh_counters& c = score.counters;
    // The order is relied on elsewhere: plan_search_library_entry reads cells 0 to 8 by index, and
    // sort_grid_by_col treats the last one as text.
    return {formula,
            c.plans > 0 ? accuracy_text(c.plans - c.errors, c.plans) : std::string("0"),
            std::to_string(c.plans),
            std::to_string(c.errors),
            std::to_string(score.issues_left),
            std::to_string(c.longest_error),
            std::to_string(c.error_run),
            std::to_string(c.longest_right),
            std::to_string(c.right_run),
            score.current};
}

plan_score score_plan_formula(const ssjh_plan_setup& setup, std::string_view formula, int32_t start_record) {
    plan_score s;
    const ssjh_terms terms = compile_ssjh_formula(formula);
    const ssjh_replay r = replay_ssjh(setup, terms, start_record);
    s.counters = r.counters;
    s.issues_left = r.issues_left;
    // 7 right plans of 8 give 7000 / 8 = 875 tenths. The product is 64-bit so that many plans
    // cannot overflow it.
    if (s.counters.plans > 0)
        s.accuracy_tenths = static_cast<int32_t>(
            div_round_half_even(int64_t(s.counters.plans - s.counters.errors) * 1000, s.counters.plans));
    // If a term fails, the current values stay empty, while the counters keep the plans before the
    // failure.
    if (r.formula_ok)
        s.current = plan_value_text(setup, r.values, std::nullopt);
    return s;
}

std::vector<plan_search_row> plan_search_live::take_new() {
    const std::lock_guard guard(lock);
    // Taking and emptying under one lock hands each row out exactly once, even while workers add
    // more.
    return std::exchange(fresh, {});
}

int32_t plan_search_live::found() const {
    const std::lock_guard guard(lock);
    // A running total that take_new does not lower.
    return count;
}

void plan_search_live::add(const plan_search_row& row) {
    const std::lock_guard guard(lock);
    fresh.push_back(row);
    ++count;
}

plan_search_result search_plan_formulas(const plan_search_request& request) {
    plan_search_result out;
    const ssjh_item_setup prepared = ssjh_setup_of(request.item, request.sort);
    if (!prepared.error.empty()) {
        out.error = prepared.error;
        return out;
    }
    const ssjh_plan_setup& setup = prepared.setup;
    const int64_t value_count = int64_t(setup.to) - setup.from + 1;
    const int32_t sections = plan_gs_sections(setup.item_type);
    const bool indicator = is_indicator_item(setup.item_type);
    const std::string code = indicator_item_code(setup.item_type);
    const int threads = std::max(1, request.threads);
    // Used when the caller passes no control, because judge needs a flag to end the search in
    // either case.
    walk_control own;
    walk_control& control = request.control ? *request.control : own;
    if (request.wanted <= 0)
        return out;

    // Stays alive until the function returns, past the end of the workers, because their replays
    // read the appended issue. The start record is taken after it for the same reason.
    const ssjh_issue_scope issue;
    const int32_t start = ssjh_start_record(request.item, request.from001);
    std::mutex draw_lock, judge_lock;
    int64_t drawn_chunks = 0;                                             // chunks drawn so far
    std::map<int64_t, std::vector<plan_gs_draws>> ahead;                  // drawn, not yet handed out
    std::deque<std::optional<std::pair<std::string, plan_score>>> scored; // from formula `judged` on
    int64_t judged = 0;
    // One compiled tree per worker, filled on first use, so no two threads evaluate the same tree.
    std::vector<tbtree_handle> indicators(static_cast<size_t>(threads));

    // Formulas go out and come back in chunks, so the workers seldom meet at a lock.
    const auto draws_of = [&](int64_t first) {
        const std::lock_guard guard(draw_lock);
        // Tasks ask in nearly their order; chunks drawn for a later task wait in `ahead`.
        const int64_t number = first / SEARCH_CHUNK;
        // If task 2 asks first, chunks 0, 1 and 2 are drawn and the first two wait. Chunk n
        // therefore holds the same draws whichever worker comes for it. The lock also guards the
        // random source.
        for (; drawn_chunks <= number; ++drawn_chunks) {
            std::vector<plan_gs_draws>& chunk = ahead[drawn_chunks];
            for (int32_t k = 0; k < SEARCH_CHUNK; ++k)
                chunk.push_back(draw_plan_gs(value_count, sections));
            out.generated += SEARCH_CHUNK;
        }
        // Each chunk is asked for once; a second request for the same number would find no node to
        // read.
        auto node = ahead.extract(number);
        return std::move(node.mapped());
    };
    const auto judge = [&](int64_t first, std::vector<std::pair<std::string, plan_score>>&& chunk) {
        const std::lock_guard guard(judge_lock);
        // Cannot be negative: judged advances only over scored formulas, so it never passes a
        // chunk that has not come back. With judged at 16, the chunk starting at 48 lands at
        // offset 32.
        const size_t at = static_cast<size_t>(first - judged);
        if (scored.size() < at + SEARCH_CHUNK)
            scored.resize(at + SEARCH_CHUNK);
        for (size_t k = 0; k < chunk.size(); ++k)
            scored[at + k] = std::move(chunk[k]);
        // A chunk a stop cut short leaves a gap, and nothing after it is judged.
        while (!scored.empty() && scored.front() && std::ssize(out.rows) < request.wanted) {
            ++out.scored;
            auto& [formula, score] = *scored.front();
            if (meets_targets(score, request.targets)) {
                out.rows.push_back({std::move(formula), std::move(score)});
                if (request.live)
                    request.live->add(out.rows.back());
                // Tells the other workers to stop. Chunks that still arrive are stored, but the
                // loop condition keeps them from being judged, so no more than the wanted rows are
                // kept.
                if (std::ssize(out.rows) == request.wanted)
                    control.cancel = true;
            }
            scored.pop_front();
            ++judged;
        }
    };
    // The task limit keeps the formula numbers within 32 bits. Otherwise the search ends through
    // the cancel flag.
    run_ordered_tasks(
        threads, std::numeric_limits<int32_t>::max() / SEARCH_CHUNK,
        [&](int32_t task, int worker) {
            const int64_t first = int64_t(task) * SEARCH_CHUNK;
            // A copy, so that each worker can point the setup at its own tree without touching the
            // shared one.
            ssjh_plan_setup own_setup = setup;
            if (indicator) {
                tbtree_handle& tree = indicators[size_t(worker)];
                if (!tree)
                    tree = compile_or_empty(code);
                own_setup.indicator = tree.get();
            }
            std::vector<std::pair<std::string, plan_score>> chunk;
            for (const plan_gs_draws& d : draws_of(first)) {
                // Checked before each formula, so a stop waits for at most the one being scored.
                if (control.cancel)
                    break;
                std::string formula = plan_gs_text(d);
                plan_score score;
                try {
                    score = score_plan_formula(own_setup, formula, start);
                } catch (const engine_error&) {
                    // A formula whose term raises is dropped like one that misses the targets.
                }
                // Added even when scoring raised, since an unfilled place would block the judging
                // of all later formulas.
                chunk.emplace_back(std::move(formula), std::move(score));
            }
            judge(first, std::move(chunk));
        },
        &control, request.wait);
    // Also true when the tasks ran out before enough rows were found.
    out.stopped = std::ssize(out.rows) < request.wanted;
    return out;
}

bool next_sort_descending(int32_t& sort_col, int32_t col) {
    // Clicking column 2 stores 2 and sorts ascending; a second click finds 2, sorts descending and
    // stores -2; a third no longer matches and is ascending again.
    const bool descending = sort_col == col;
    sort_col = descending ? -col : col;
    return descending;
}

void sort_grid_by_col(std::vector<std::vector<std::string>>& rows, int32_t col, bool descending) {
    const size_t c = static_cast<size_t>(col);
    const auto before = [&](const std::vector<std::string>& a, const std::vector<std::string>& b) {
        if (col == PLAN_SEARCH_COLUMNS - 1)
            return descending ? a[c] > b[c] : a[c] < b[c];
        // The other columns compare as numbers, so "9" comes before "10". Columns whose cells are
        // not numbers compare as equal and keep their order.
        const double x = real_of(a[c]), y = real_of(b[c]);
        return descending ? x > y : x < y;
    };
    // Swaps only on a strict difference, but rows with equal keys can still change places when a
    // later row is exchanged past them.
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t r = i + 1; r < rows.size(); ++r)
            if (before(rows[r], rows[i]))
                std::swap(rows[i], rows[r]);
}

std::vector<std::string> plan_search_statistics(const std::vector<std::string>& current_texts) {
    constexpr int32_t LARGEST = 2000;
    // The fixed size bounds the count; numbers outside 0..2000 and pieces that are no integer are
    // skipped.
    std::array<int32_t, LARGEST + 1> counts{};
    int32_t top = -1;
    for (const std::string& text : current_texts)
        for (const std::string& piece : split_delimited(text, ','))
            if (const std::optional<int32_t> v = try_str_to_int(piece); v && *v >= 0 && *v <= LARGEST) {
                ++counts[size_t(*v)];
                top = std::max(top, *v);
            }
    std::vector<std::string> lines{"统计结果："};
    // Lists each number up to the largest seen, including those never seen: "1,3" and "3" give 0,
    // 1, 0 and 2 times for 0 to 3. Without any number top stays -1 and no line is written.
    for (int32_t v = 0; v <= top; ++v)
        lines.push_back("数字 " + std::to_string(v) + " 出现 " + std::to_string(counts[size_t(v)]) + " 次");
    lines.push_back("");
    lines.push_back("输出公式结果：");
    lines.insert(lines.end(), current_texts.begin(), current_texts.end());
    return lines;
}

tzhgl_ssjh_gs_library plan_search_library_entry(const std::vector<std::string>& c,
                                                const tzhgl_ssjh_item_data& item,
                                                const std::string& style_text,
                                                const std::string& start_text) {
    tzhgl_ssjh_gs_library e;
    // c must hold at least nine cells in the order of plan_search_row::cells.
    e.formula = c[0];
    e.extra_value = 100;
    e.plan_type = item.str_ssjh_mm;
    e.plan_style = style_text;
    e.cp_name =
        cur_cp_index >= 0 && cur_cp_index < CP_KIND_COUNT ? cp_styles[cur_cp_index].name : std::string();
    e.hm_count = item.i_ssjh_hmgs;
    e.plan_cycle = item.i_ssjh_zq;
    e.history_info = library_history_head(start_text) + "当前共有" + c[2] + "个计划，其中错误" + c[3] +
                     "个，正确率：" + c[1] + "%，剩余期数" + c[4] + "期，最大连错" + c[5] + "个,当前连错" +
                     c[6] + "个,最大连对" + c[7] + "个，当前连对" + c[8] + "个。";
    return e;
}

int32_t search_issue_count(const tzhgl_ssjh_item_data& item, bool from001) {
    t_s_dm& dm = *work_dm;
    const int32_t last = dm.record_count();
    if (from001) {
        int32_t rec = last;
        // Includes the last record, unlike ssjh_start_record, which skips it as the appended
        // issue. The latest match wins, and the cursor is moved to it.
        for (int32_t r = last; r >= 1; --r)
            if (is_first_issue_of_day(dm.record(r).fields[0])) {
                rec = r;
                break;
            }
        if (rec >= 1)
            dm.set_rec_no(rec);
        return last - rec + 1;
    }
    if (item.b_ssjh_fix_qsq != 0) {
        // If the period has no record, the cursor stays and the count runs from its current
        // record. From record 81 of 100 that is 20 issues.
        if (const std::optional<int32_t> rec = record_of_period(dm, item.i_ssjh_fix_qsq))
            dm.set_rec_no(*rec);
        return last - dm.rec_no() + 1;
    }
    // The plain window is returned as it stands, not limited to the records there are, and the
    // cursor is not moved.
    return item.i_ssjh_qs;
}

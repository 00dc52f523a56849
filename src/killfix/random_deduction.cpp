/*
 * Makes random formulas for a range of schemes, evaluates them over the last T rows and condenses
 * the values in three rounds of counting, written out as text. run_dctj prepares the formulas and
 * their columns, then hands them to dctj_text, which does the counting and needs no table. Both
 * rely on one layout: runs in order of scheme and randomisation, F columns per run. The random
 * formulas stay in local storage, and the scheme tables are not written.
 */
#include "killfix/random_deduction.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "core/convert.h"
#include "core/draw/cp_styles.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/text/number_text.h"
#include "formula/interpreter/interpreter.h"
#include "formula/walks/formula_columns.h"
#include "formula/walks/period_walk.h"
#include "killfix/count_summary.h"
#include "killfix/formula_generators.h"
#include "killfix/globals.h"

namespace {

constexpr const char* RULE = "============================================";
// Every randomisation replaces all the formulas of a scheme, whatever F is.
constexpr int32_t RANDOM_FORMULAS = 80;

struct bound {
    int32_t from, to;
    // Both ends count; a bound with from above to holds nothing.
    bool holds(int32_t v) const { return v >= from && v <= to; }
};

// The numbers of c within b, each as text gives it followed by ",".
std::string kept_line(const value_counts& c, bound b, const std::function<std::string(int32_t)>& text) {
    // With counts 2 for 3 and 4 for 7 and a bound of 2..4 the line is "3,7,". It is empty when no
    // count fits.
    std::string line;
    for (int32_t v = c.low; v <= c.high(); ++v)
        if (b.holds(c[v]))
            line += text(v) + ",";
    return line;
}

void add_summary(std::vector<std::string>& out, const value_counts& c,
                 const std::function<std::string(int32_t)>& text) {
    out.push_back(count_total_line(c));
    for (std::string& l : count_lines(c, text))
        out.push_back(std::move(l));
}

} // namespace

namespace {

std::array<int32_t, 6> read_bounds(const dctj_request& q) {
    std::array<int32_t, 6> b{};
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = str_to_int(q.bounds[i]);
    return b;
}

void check_request(const dctj_request& q) {
    // The tab's rows include the coming draw: with 30 periods shown, T may be 31.
    if (q.tab_periods + 1 < q.periods)
        throw engine_error("统计期数不能大于定胆杀号中的显示期数!");
    if (q.periods < 1 || q.scheme_from < 1 || q.scheme_from > TDSH_SCHEMES || q.scheme_to < 1 ||
        q.scheme_to > TDSH_SCHEMES || q.randomisations < 1 || q.formula_count < 1 ||
        q.formula_count > RANDOM_FORMULAS)
        throw range_error();
    // The values are not needed here; reading them makes a bound that is no integer fail before
    // any formula is generated.
    read_bounds(q);
}

int32_t run_count(const dctj_request& q) {
    // Schemes 3..5 with 4 randomisations make 12 runs. A first scheme above the last gives 0
    // rather than a negative count.
    return std::max(q.scheme_to - q.scheme_from + 1, 0) * q.randomisations;
}

} // namespace

dctj_result run_dctj(const dctj_request& q) {
    check_request(q);
    const int32_t t = q.periods;
    // Every formula first, in the order of a run by hand.
    const int32_t runs = run_count(q);
    const int32_t f = q.formula_count;
    std::vector<std::string> texts;
    texts.reserve(static_cast<size_t>(runs) * f);
    for (int32_t r = 0; r < runs; ++r)
        for (int32_t i = 0; i < RANDOM_FORMULAS; ++i) {
            std::string formula = INTERPRETED_MARK + make_random_gs(main_min, main_max);
            // The generator is called 80 times per run whatever F is, but only the first F texts
            // are kept, so formula i of run r is texts[r * f + i].
            if (i < f)
                texts.push_back(std::move(formula));
        }

    // Each back-test column on the worker runner; a stop leaves the columns of a prefix done.
    int32_t done_runs = runs;
    std::vector<formula_column> cols(texts.size());
    if (runs > 0) {
        t_s_dm& dm = *work_dm;
        int32_t periods = dm.record_count();
        if (periods > 0 && dm.record(periods).fields[0] == PREDICT_QH)
            --periods;
        // T rows need T - 1 drawn periods besides the coming draw. This tests the table itself,
        // whereas check_request compares T with the tab's setting.
        if (periods < 1 || periods + 1 < t)
            throw range_error();
        // With 50 periods and T 10 this passes record 42's period: 42..50 are nine rows and the
        // coming draw is the tenth. T 1 passes the last period, as record 51 would lie past it.
        const period_walk walk(dm, dm.record(t >= 2 ? periods - t + 2 : periods).fields[0]);
        const int32_t first = walk.appended_rec() - t + 1;
        const int threads = std::max(1, std::min(q.threads, static_cast<int>(texts.size())));
        // One interpreter per worker, since tasks on different threads run at the same time and
        // must not share one.
        std::vector<std::unique_ptr<tgs>> interpreters;
        for (int w = 0; w < threads; ++w)
            interpreters.push_back(std::make_unique<tgs>());
        walk_control own;
        walk_control& ctl = q.control ? *q.control : own;
        // A caller's control may already carry a count from earlier work, so the difference from
        // this value is what matters.
        const int64_t done_before = ctl.done.load();
        const bool complete = run_ordered_tasks(
            threads, static_cast<int32_t>(texts.size()),
            [&](int32_t task, int worker) {
                // Each task writes just its own element, and cols already has its full size, so
                // the workers need no lock here.
                cols[static_cast<size_t>(task)] = evaluate_formula_column(
                    texts[static_cast<size_t>(task)], first, t, *interpreters[static_cast<size_t>(worker)]);
            },
            &ctl, q.wait);
        if (!complete)
            done_runs = static_cast<int32_t>((ctl.done.load() - done_before) / f);
    }
    return dctj_text(q, cols, done_runs);
}

dctj_result dctj_text(const dctj_request& q, const std::vector<formula_column>& cols, int32_t done_runs) {
    // Checked again because this function can be called with columns of another origin. cols must
    // hold at least done_runs * F columns of T values each.
    check_request(q);
    const int32_t t = q.periods;
    const int32_t f = q.formula_count;
    const std::array<int32_t, 6> b = read_bounds(q);
    const bound round1{b[0], b[1]}, round2{b[2], b[3]}, round3{b[4], b[5]};
    const bool lotto = cp_styles[static_cast<size_t>(cur_cp_index)].lotto_type == 1;
    // Lotto kinds show 7 as "07", the others as "7".
    const auto text = [lotto](int32_t v) { return lotto ? format_two_digits(v) : std::to_string(v); };

    dctj_result result;
    std::vector<std::string>& out = result.lines;
    const std::string a_text = std::to_string(q.scheme_from), b_text = std::to_string(q.scheme_to);
    out.push_back("参数信息：统计方案" + a_text + "至方案" + b_text + "，使用" + std::to_string(f) +
                  "个公式，将每个方案的公式随机产生" + std::to_string(q.randomisations) + "次，");
    out.push_back("随机公式中由指标：" + q.indicator_code + "组成，统计最后" + std::to_string(t) +
                  "期（包括预测期）。");
    out.push_back(q.bounds[0] + "<=第一轮统计提取号码要求次数<=" + q.bounds[1] + "，" + q.bounds[2] +
                  "<=第二轮统计提取号码要求次数<=" + q.bounds[3] + "，" + q.bounds[4] +
                  "<=综合统计（第三轮）提取号码要求次数<=" + q.bounds[5]);
    value_counts total3(main_min, main_max);
    std::vector<std::string> third_lines;
    // run goes on across the schemes and is raised in the inner loop only, so it stays the index
    // of the run's block in cols.
    for (int32_t s = q.scheme_from, run = 0; s <= q.scheme_to; ++s) {
        if (run >= done_runs) {
            result.stopped = true;
            return result;
        }
        const std::string st = std::to_string(s);
        out.push_back("方案" + st);
        value_counts total2(main_min, main_max);
        std::vector<std::string> second_lines;
        for (int32_t k = 1; k <= q.randomisations; ++k, ++run) {
            // On a stop inside a scheme the finished first rounds stay in the text, but the
            // scheme's second-round part is missing.
            if (run >= done_runs) {
                result.stopped = true;
                return result;
            }
            value_counts total1(main_min, main_max);
            out.push_back("--------方案" + st + "的第一轮第" + std::to_string(k) + "次统计---------");
            for (int32_t row = 0; row < t; ++row) {
                // Round one, per row: how many of the F formulas gave each number. Values outside
                // main_min..main_max are skipped.
                value_counts cnt1(main_min, main_max);
                for (int32_t j = 0; j < f; ++j) {
                    const int32_t v = cols[static_cast<size_t>(run) * f + j].values[static_cast<size_t>(row)];
                    if (cnt1.holds(v))
                        ++cnt1[v];
                }
                std::string line;
                for (int32_t v = cnt1.low; v <= cnt1.high(); ++v)
                    if (round1.holds(cnt1[v])) {
                        // A row adds at most 1 per number, however many formulas gave it, so
                        // total1 counts rows and cannot exceed T. With a bound of 3..10, a number
                        // given by 4 formulas adds 1.
                        ++total1[v];
                        line += text(v) + " ";
                    }
                out.push_back(std::move(line));
            }
            out.push_back("针对方案" + st + "第" + std::to_string(k) + "次结果的汇总");
            add_summary(out, total1, text);
            // Round two: each randomisation adds at most 1 to a number, so total2 cannot exceed
            // the number of randomisations.
            for (int32_t v = total1.low; v <= total1.high(); ++v)
                if (round2.holds(total1[v]))
                    ++total2[v];
            // Held back until all randomisations of the scheme are printed, because the
            // second-round block comes after them.
            second_lines.push_back(kept_line(total1, round2, text));
            out.emplace_back(" ");
        }
        out.emplace_back(RULE);
        out.push_back("方案" + st + "的第二轮统计：（对第一次汇总结果按要求提取）");
        out.insert(out.end(), second_lines.begin(), second_lines.end());
        out.emplace_back();
        out.push_back("针对方案" + st + "第二轮统计结果的汇总");
        add_summary(out, total2, text);
        // Round three works the same way with one step per scheme, so total3 cannot exceed the
        // number of schemes.
        for (int32_t v = total2.low; v <= total2.high(); ++v)
            if (round3.holds(total2[v]))
                ++total3[v];
        third_lines.push_back(kept_line(total2, round3, text));
        out.emplace_back(" ");
    }
    // Reached only when no run is missing. With no schemes in the range the block is still
    // written, with nothing extracted.
    out.emplace_back(RULE);
    out.push_back("方案" + a_text + "至方案" + b_text +
                  "的综合统计（即第三轮统计）：（对第二轮汇总结果按要求提取）");
    out.insert(out.end(), third_lines.begin(), third_lines.end());
    out.emplace_back();
    out.push_back("综合统计结果的汇总");
    add_summary(out, total3, text);
    return result;
}

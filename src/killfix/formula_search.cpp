/*
 * Searches random weighted sums of an indicator's earlier values for formulas that fit past
 * periods under a tab's hit rule. A lag_search reads the indicator and the drawn results of its
 * range once into arrays; batches of random coefficients are then tested on worker threads, giving
 * a hit pattern and a summary per candidate. Candidates are judged afterwards in drawing order, so
 * it does not matter which task finishes first. One search collects formulas that meet the limits
 * together through scfa_acceptor, the other ends at the first that meets them alone. Interpreted
 * mode evaluates the formula's text instead of the arrays.
 */
#include "killfix/formula_search.h"

#include <algorithm>
#include <array>
#include <memory>

#include "core/draw/digit_codes.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/random_source.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"
#include "formula/interpreter/eval_by_code.h"
#include "formula/interpreter/interpreter.h"
#include "formula/tree/tree.h"

namespace {

using hr = tdsh_hit_rule;

// Indexed directly by the tab's enum value, so the rows must stay in tab order; the static_assert
// below enforces it. A row pairs what is read from a period with the condition that makes a value
// right.
constexpr std::array<tdsh_hit_rule, TDSH_TAB_COUNT> hit_rules = {{
    {tdsh_tab::hmsh, hr::actual::main_numbers, hr::right::absent},
    {tdsh_tab::lmsh, hr::actual::sub_numbers, hr::right::absent},
    {tdsh_tab::hmtd, hr::actual::main_numbers, hr::right::present},
    {tdsh_tab::fqtd, hr::actual::sub_numbers, hr::right::present},
    {tdsh_tab::hmsw, hr::actual::tail_text, hr::right::text_absent},
    {tdsh_tab::ddtj, hr::actual::tail_value, hr::right::ddtj_code},
    {tdsh_tab::xtjs, hr::actual::digit_number, hr::right::no_digit_pair},
    {tdsh_tab::selfsh, hr::actual::formula, hr::right::differs},
}};

constexpr bool rules_in_tab_order() {
    for (size_t i = 0; i < hit_rules.size(); ++i)
        if (static_cast<size_t>(hit_rules[i].tab) != i)
            return false;
    return true;
}
static_assert(rules_in_tab_order(), "one hit rule per tab, in tab order");

// Keeps the low 32 bits, as a 32-bit sum would: 4294967297 becomes 1.
int32_t wrap32(int64_t v) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

// Two 64-bit words cover the values 0..99: value 70 is bit 6 of word 1. Values outside are dropped
// here and read as absent by has_bit.
void set_bit(uint64_t* mask, int32_t v) {
    if (v >= 0 && v < 100)
        mask[v >> 6] |= uint64_t(1) << (v & 63);
}

bool has_bit(const uint64_t* mask, int32_t v) {
    return v >= 0 && v < 100 && (mask[v >> 6] >> (v & 63) & 1);
}

// The code table of a 大底类型 other than 单选.
const int32_t* ddtj_codes(int32_t style, int32_t& size) {
    // The tables are used with indexes 1..size. 120 is the number of triples of distinct digits,
    // 90 of those with exactly one pair (10 * 9), and 220 adds the 10 triples of a single digit to
    // both.
    switch (style) {
    case 1:
        size = 120;
        return codes_3d_distinct.data();
    case 2:
        size = 90;
        return codes_3d_pair.data();
    default:
        size = 220;
        return codes_3d_sorted.data();
    }
}

// Used both for the full batch size and for the cutting in test_batch, so a full batch splits into
// tasks of the size candidates_per_task chose.
constexpr int TASKS_PER_THREAD = 4;

// Candidates per task of a batch, so a task takes a few milliseconds and a stop is seen soon.
int32_t candidates_per_task(const lag_search& s) {
    // 100 periods with 6 terms count as 800 steps: a task takes 8000000 / 800 = 10000 candidates,
    // or 4000 / 800 = 5 when interpreted. The clamp below keeps at least one candidate however
    // long the range is.
    const int64_t work = int64_t(s.periods()) * (s.settings().terms + 2);
    const int64_t budget = s.settings().interpreted ? 4000 : 8000000;
    return static_cast<int32_t>(std::clamp<int64_t>(budget / std::max<int64_t>(work, 1), 1, 1 << 20));
}

// Batches grow from a few candidates, so a run that ends soon draws little beyond its end, to a size
// that keeps every thread busy for some milliseconds; a small batch runs on fewer threads, as each
// thread costs a copy of the table.
class batch_sizes {
public:
    batch_sizes(const lag_search& s, const search_hooks& hooks)
        : fixed(hooks.batch), all(std::max(1, hooks.threads)), per_task(candidates_per_task(s)) {}
    int32_t next() {
        // A batch size fixed by the caller switches off the growth and uses all threads.
        if (fixed > 0) {
            used = all;
            return fixed;
        }
        // Doubling starts from 32, so the first batch has 64 candidates unless the full size is
        // smaller.
        size = std::min<int64_t>(int64_t(per_task) * all * TASKS_PER_THREAD, size * 2);
        // Each quarter of a task's candidates earns one thread: with 1000 per task a batch of 2000
        // gets 8 threads, or all of them if there are fewer.
        used = static_cast<int>(std::clamp<int64_t>(size * 4 / per_task, 1, all));
        return static_cast<int32_t>(size);
    }
    int threads() const { return used; }
    // No batch is larger.
    int64_t largest() const { return fixed > 0 ? fixed : int64_t(per_task) * all * TASKS_PER_THREAD; }

private:
    int32_t fixed;
    int all;
    int32_t per_task;
    int64_t size = 32;
    int used = 1;
};

} // namespace

// The last entry of coefs is the constant, the ones before it are the weights, so coefs must not
// be empty. {3, 5, 7} with z_hw and the range 0..9 gives
// "((3*ref(z_hw,1))+(5*ref(z_hw,2))+7)%10+0"; in the other form the first term reads
// "(3*[-1]z_hw)".
std::string lag_formula_text(lag_text form, const std::vector<int32_t>& coefs, const std::string& code,
                             int32_t from, int32_t to) {
    std::string text = "(";
    const size_t terms = coefs.size() - 1;
    for (size_t i = 1; i <= terms; ++i) {
        const std::string w = std::to_string(coefs[i - 1]);
        if (form == lag_text::ref_form)
            text += "(" + w + "*ref(" + code + "," + std::to_string(i) + "))+";
        else
            text += "(" + w + "*[-" + std::to_string(i) + "]" + code + ")+";
    }
    return text + std::to_string(coefs[terms]) + ")%" + std::to_string(int64_t(to) - from + 1) + "+" +
           std::to_string(from);
}

lag_candidate make_lag_formula(lag_text form, int32_t terms, const std::string& code, int32_t from,
                               int32_t to) {
    lag_candidate c;
    // One draw more than there are terms, the last being the constant; with terms of 0 or less the
    // constant alone is drawn.
    for (int32_t i = 0; i <= std::max(terms, 0); ++i)
        c.coefs.push_back(random_between(0, 99));
    c.text = lag_formula_text(form, c.coefs, code, from, to);
    return c;
}

int32_t lag_value(const int32_t* coefs, int32_t terms, const int32_t* x, int32_t r, int32_t from,
                  int32_t modulus) {
    // Record r has only r - 1 predecessors, so lags reaching before record 1 count as 0: at r = 3
    // with 6 terms only x[2] and x[1] enter. The constant still comes from coefs[terms], not from
    // the entry after the last weight used.
    const int32_t used = std::min(terms, r - 1);
    // Unsigned arithmetic wraps as the 32-bit sum does, without signed overflow.
    uint32_t sum = 0;
    for (int32_t i = 1; i <= used; ++i)
        sum += static_cast<uint32_t>(coefs[i - 1]) * static_cast<uint32_t>(x[r - i]);
    sum += static_cast<uint32_t>(coefs[terms]);
    const int32_t s = static_cast<int32_t>(sum);
    // Every remainder by -1 is 0, but computing it for the smallest integer is undefined in C++,
    // hence the separate case. Otherwise the remainder keeps the sign of s: s = -7 with modulus 10
    // and from = 1 gives -6.
    const int32_t rem = modulus == -1 ? 0 : s % modulus;
    return static_cast<int32_t>(static_cast<uint32_t>(rem) + static_cast<uint32_t>(from));
}

const tdsh_hit_rule& hit_rule(tdsh_tab tab) {
    return hit_rules[static_cast<size_t>(tab)];
}

// Does the reading that testing by coefficients depends on: x gets the indicator's value per
// record number, read_actuals the results to compare with. Once built, fast tests need the working
// table no more.
lag_search::lag_search(const lag_search_settings& settings) : set(settings) {
    t_s_dm& dm = *work_dm;
    const std::optional<int32_t> a = record_of_period(dm, set.start_period);
    const std::optional<int32_t> b = record_of_period(dm, set.end_period);
    if (!a || !b || *b < *a)
        throw range_error("搜索范围有误");
    first = *a;
    n = *b - *a + 1;
    // A range with to below from gives a negative width, which is accepted; only a width of 0 is
    // refused, here and not later inside a worker's division.
    modulus = wrap32(int64_t(set.to) - set.from + 1);
    if (modulus == 0)
        throw zero_divide_error();
    if (set.tab == tdsh_tab::ddtj || set.tab == tdsh_tab::xtjs)
        build_digit_group_tables();

    // The reads below move the cursor of the shared table. It is put back both after the last read
    // and when one of them throws.
    const t_s_dm::cursor_mark mark = dm.mark_cursor();
    x.assign(static_cast<size_t>(*b) + 1, 0);
    // The records before the range serve as lags: a range starting at record 50 with 6 terms is
    // read from record 44, and never from below record 1. Entries of x before low stay 0 and are
    // not used by tests within the range.
    const int32_t low = std::max(1, first - std::max(set.terms, 0));
    try {
        if (set.form == lag_text::ref_form) {
            dm.set_rec_no(first);
            const tbtree_handle root = compile_or_empty(set.indicator);
            if (!root)
                throw engine_error("指标有误");
            for (int32_t r = low; r <= *b; ++r) {
                dm.set_rec_no(r);
                x[size_t(r)] = walk_value(*root);
            }
        } else {
            for (int32_t r = low; r <= *b; ++r) {
                dm.set_rec_no(r);
                x[size_t(r)] = eval_indicator_by_name(tgs_use_candidate, set.indicator);
            }
        }
        read_actuals();
    } catch (...) {
        dm.restore_cursor(mark);
        throw;
    }
    dm.restore_cursor(mark);
}

// Keeps for each period what the tab's rule compares: two mask words, the tail text or a value.
// Runs inside the constructor's try block, so it may move the cursor and throw freely.
void lag_search::read_actuals() {
    t_s_dm& dm = *work_dm;
    const tdsh_hit_rule& rule = hit_rule(set.tab);
    values.assign(size_t(n), 0);
    masks.assign(size_t(n) * 2, 0);
    tails.assign(size_t(n), std::string());
    tbtree_handle target;
    tgs interp;
    // A target that can be compiled is compiled once and walked per period. For a formula in the
    // other text form the handle stays empty, which sends the loop below to the interpreter.
    if ((rule.what == hr::actual::formula && set.form == lag_text::ref_form) ||
        rule.what == hr::actual::digit_number) {
        dm.set_rec_no(first);
        target = compile_or_empty(rule.what == hr::actual::digit_number ? std::string("z_dxhm") : set.target);
        if (!target)
            throw engine_error("公式有误");
    }
    for (int32_t j = 0; j < n; ++j) {
        dm.set_rec_no(first + j);
        uint64_t* mask = &masks[size_t(j) * 2];
        switch (rule.what) {
        case hr::actual::main_numbers:
            for (int32_t i = 1; i <= main_count; ++i)
                set_bit(mask, dm.field(i));
            break;
        case hr::actual::sub_numbers:
            for (int32_t i = main_count + 1; i <= main_count + sub_count; ++i)
                set_bit(mask, dm.field(i));
            break;
        case hr::actual::tail_text:
        case hr::actual::tail_value: {
            std::string t;
            int64_t d = 0;
            // Main numbers 12, 5 and 30 give the text "250" and the value 250.
            for (int32_t i = 1; i <= main_count; ++i) {
                const int32_t digit = dm.field(i) % 10;
                t += std::to_string(digit);
                d = d * 10 + digit;
            }
            // Marks each digit and each two neighbouring digits that form 10..99, so that hit()
            // can replace a text search by a bit test: "250" marks 2, 25, 5, 50 and 0. A pair with
            // a leading 0 is left out because no value prints that way.
            for (size_t p = 0; p < t.size(); ++p) {
                if (t[p] < '0' || t[p] > '9')
                    continue;
                set_bit(mask, t[p] - '0');
                if (p + 1 < t.size() && t[p] != '0' && t[p + 1] >= '0' && t[p + 1] <= '9')
                    set_bit(mask, (t[p] - '0') * 10 + (t[p + 1] - '0'));
            }
            tails[size_t(j)] = t;
            // The value is cut to 32 bits as an integer result would be; the group styles then
            // sort its digits, so the order of the numbers no longer matters.
            const int32_t dv = wrap32(d);
            values[size_t(j)] = set.ddtj_style == 0
                                    ? dv
                                    : sorted_digits_value(static_cast<uint32_t>(dv), uint8_t(main_count));
            break;
        }
        case hr::actual::digit_number:
        case hr::actual::formula:
            if (target) {
                values[size_t(j)] = walk_value(*target);
            } else {
                int32_t v = 0;
                if (!interp.evaluate(set.target, v))
                    throw engine_error("公式有误:" + interp.message);
                values[size_t(j)] = v;
            }
            break;
        }
    }
}

lag_candidate lag_search::make_candidate() const {
    return make_lag_formula(set.form, set.terms, set.indicator, set.from, set.to);
}

// One fill supplies count rows of width coefficients, each row with the weights first and the
// constant last. run_batches draws before it starts the workers, so thread timing has no influence
// on which candidates arise.
candidate_batch lag_search::draw_batch(int32_t count) const {
    candidate_batch b;
    b.width = std::max(set.terms, 0) + 1;
    b.coefs.resize(size_t(count) * size_t(b.width));
    random_fill(0, 99, b.coefs.data(), b.coefs.size());
    return b;
}

std::string lag_search::text(const candidate_batch& batch, int32_t k) const {
    // Only interpreted tests store texts. For the others the text is rebuilt from the coefficients
    // when a formula is kept, so rejected candidates cost no string.
    if (size_t(k) < batch.texts.size() && !batch.texts[size_t(k)].empty())
        return batch.texts[size_t(k)];
    const int32_t* c = batch.of(k);
    return lag_formula_text(set.form, std::vector<int32_t>(c, c + batch.width), set.indicator, set.from,
                            set.to);
}

// rec must lie in the search range, as x holds no indicator values before the first lag and ends
// with the last record.
int32_t lag_search::fast_value(const lag_candidate& c, int32_t rec) const {
    return lag_value(c.coefs.data(), static_cast<int32_t>(c.coefs.size()) - 1, x.data(), rec, set.from,
                     modulus);
}

// Judges the value v against what read_actuals stored for record rec, which must lie in the range.
// It only reads members, so workers may call it at the same time.
bool lag_search::hit(int32_t rec, int32_t v) const {
    const size_t j = static_cast<size_t>(rec - first);
    const tdsh_hit_rule& rule = hit_rule(set.tab);
    switch (rule.when) {
    case hr::right::absent:
        return !has_bit(&masks[j * 2], v);
    case hr::right::present:
        return has_bit(&masks[j * 2], v);
    case hr::right::text_absent:
        // The mask answers for 0..99 exactly as the text search would. Other values, such as 125
        // or -3, are looked up in the text itself.
        if (v >= 0 && v < 100)
            return !has_bit(&masks[j * 2], v);
        return tails[j].find(std::to_string(v)) == std::string::npos;
    case hr::right::ddtj_code: {
        if (set.ddtj_style == 0)
            return v == values[j];
        int32_t size = 0;
        const int32_t* codes = ddtj_codes(set.ddtj_style, size);
        // The index is tested before the table is read; one outside the table makes the formula
        // wrong at that period.
        return v >= 1 && v <= size && codes[v] == values[j];
    }
    case hr::right::no_digit_pair:
        return !has_digit_pair(v, static_cast<uint32_t>(values[j]));
    case hr::right::differs:
        return v != values[j];
    }
    return false;
}

// Writes one flag per period for candidate k. The first interpreter error ends it with the message
// set and the remaining flags unwritten; run_batches does not use that candidate or the ones after
// it.
void lag_search::test_one(candidate_batch& batch, int32_t k, uint8_t* out, tgs* interp,
                          std::string* message) const {
    const int32_t* c = batch.of(k);
    const int32_t terms = batch.width - 1;
    std::string* text = nullptr;
    if (interp) {
        text = &batch.texts[size_t(k)];
        *text = this->text(batch, k);
    }
    for (int32_t j = 0; j < n; ++j) {
        const int32_t r = first + j;
        int32_t v = 0;
        if (interp) {
            // The interpreter works on the table's current record, so the cursor must stand on r
            // before each evaluation.
            work_dm->set_rec_no(r);
            try {
                if (!interp->evaluate(*text, v)) {
                    *message = interp->message;
                    return;
                }
            } catch (const std::exception& e) {
                *message = e.what();
                return;
            }
        } else {
            v = lag_value(c, terms, x.data(), r, set.from, modulus);
        }
        out[j] = hit(r, v) ? 1 : 0;
    }
}

// Returns false when the run was broken off, in which case hits and sums may be incomplete. A
// formula error does not make it false: failure then holds the candidate's index, otherwise -1.
bool lag_search::test_batch(candidate_batch& batch, std::vector<uint8_t>& hits,
                            std::vector<pattern_summary>& sums, int threads, walk_control* control,
                            const walk_wait_hook& wait, int32_t& failure, std::string& message) const {
    const int32_t count = batch.size();
    // Every slot a candidate needs is written by its task.
    hits.resize(size_t(count) * size_t(n));
    sums.assign(size_t(count), pattern_summary{});
    failure = -1;
    threads = std::max(1, threads);
    // Several tasks per thread: a thread the system holds back delays the batch less.
    const int32_t per_task =
        std::max(1, (count + threads * TASKS_PER_THREAD - 1) / (threads * TASKS_PER_THREAD));
    // Both divisions round up: 1000 candidates on 4 threads make 16 tasks of 63, the last with
    // only 55.
    const int32_t tasks = (count + per_task - 1) / per_task;
    // Only the interpreter fails, and says why.
    std::vector<std::string> messages(set.interpreted ? static_cast<size_t>(count) : 0);
    // An interpreter keeps its message between calls, so each worker gets its own and the tasks
    // pick it by worker number.
    std::vector<std::unique_ptr<tgs>> interps;
    if (set.interpreted) {
        // Sized before the tasks start, because they write their own elements concurrently and a
        // resize would move them.
        batch.texts.resize(size_t(count));
        for (int w = 0; w < std::max(1, std::min(threads, tasks)); ++w)
            interps.push_back(std::make_unique<tgs>());
    }
    const bool complete = run_ordered_tasks(
        threads, tasks,
        [&](int32_t t, int worker) {
            const int32_t end = std::min(count, (t + 1) * per_task);
            tgs* interp = set.interpreted ? interps[size_t(worker)].get() : nullptr;
            t_s_dm::cursor_mark mark{};
            if (interp)
                mark = work_dm->mark_cursor();
            for (int32_t k = t * per_task; k < end; ++k) {
                // Each candidate owns a block of n flags, so tasks write side by side without a
                // lock.
                uint8_t* out = &hits[size_t(k) * size_t(n)];
                test_one(batch, k, out, interp, interp ? &messages[size_t(k)] : nullptr);
                sums[size_t(k)] = summarize(out, n);
            }
            if (interp)
                work_dm->restore_cursor(mark);
        },
        control, wait);
    // The lowest failing index is reported, whichever task met its error first.
    for (int32_t k = 0; k < static_cast<int32_t>(messages.size()); ++k)
        if (!messages[size_t(k)].empty()) {
            failure = k;
            message = messages[size_t(k)];
            break;
        }
    return complete;
}

// The arrays are indexed by period from 1, while the hit patterns start at 0. 9999 in
// first_wrong_gs means that no formula has missed the period yet.
scfa_acceptor::scfa_acceptor(int32_t periods, const scfa_limits& limits) : n(periods), lim(limits) {
    first_wrong_gs.assign(size_t(n) + 2, 9999);
    cur_gs_wrong.assign(size_t(n) + 2, 0);
    wronggs_count.assign(size_t(n) + 2, 0);
    wronggs_count_save.assign(size_t(n) + 2, 0);
}

// The flags 1, 0, 0, 1, 0 give right = 2, longest = 2 and tail = 1; tail is the run of misses
// still open at the last period.
pattern_summary summarize(const uint8_t* hits, int32_t periods) {
    pattern_summary s;
    int32_t streak = 0;
    for (int32_t j = 0; j < periods; ++j) {
        if (hits[j]) {
            ++s.right;
            streak = 0;
        } else {
            s.longest = std::max(s.longest, ++streak);
        }
    }
    s.tail = streak;
    return s;
}

// A cheap first stage that needs only the summary and hands survivors to the full walk. Its limits
// repeat those in walk, so a change to one must be made in both.
bool scfa_acceptor::offer(const uint8_t* hits, const pattern_summary& sum) {
    // What the walk would reject whatever the kept formulas: the accuracy, the formula's own
    // streak and the streak at the end. A rejection changes nothing, so it may be decided here.
    const int64_t pct = int64_t(sum.right) * 100;
    if (n == 0 || pct < int64_t(lim.accuracy_from) * n || pct > int64_t(lim.accuracy_to) * n ||
        (lim.contwrong && sum.longest > lim.contwrong_max) ||
        (lim.fags_lastlc && gs_done < lim.lastlc_formulas && (sum.tail == 0 || sum.tail < lim.lastlc_min)))
        return false;
    return offer(hits);
}

// walk changes the shared counters while it goes, so a rejected formula has to be undone at once.
// gs_done rises only after success, as walk and undo both know the candidate as number gs_done +
// 1.
bool scfa_acceptor::offer(const uint8_t* hits) {
    if (!walk(hits)) {
        undo();
        return false;
    }
    ++gs_done;
    return true;
}

bool scfa_acceptor::walk(const uint8_t* hits) {
    std::fill(cur_gs_wrong.begin(), cur_gs_wrong.end(), 0);
    // Saved on every candidate, not only under the per-period limit, so an undo is always exact.
    std::copy(wronggs_count.begin(), wronggs_count.end(), wronggs_count_save.begin());
    const int32_t mine = gs_done + 1;
    int32_t streak = 0, longest = 0, right = 0, walked = 0;
    for (int32_t j = 1; j <= n; ++j) {
        if (hits[j - 1]) {
            ++right;
            streak = 0;
        } else {
            ++streak;
            if (first_wrong_gs[size_t(j)] == 9999)
                first_wrong_gs[size_t(j)] = mine;
            cur_gs_wrong[size_t(j)] = 1;
            longest = std::max(longest, streak);
            if (lim.contwrong && longest > lim.contwrong_max)
                return false;
            if (lim.fa_contwrong && gs_done < lim.fa_contwrong_formulas) {
                // Length of the run of periods around j that at least one formula missed, this
                // candidate included. If 3 and 5 were missed before and the candidate misses 4,
                // the run is 3. The limit applies only while fewer than fa_contwrong_formulas are
                // kept.
                int32_t run = 1;
                for (int32_t k = j - 1; k >= 1 && first_wrong_gs[size_t(k)] != 9999; --k)
                    ++run;
                for (int32_t k = j + 1; k <= n && first_wrong_gs[size_t(k)] != 9999; ++k)
                    ++run;
                if (run > lim.fa_contwrong_max)
                    return false;
            }
            ++wronggs_count[size_t(j)];
            // The count already includes the candidate, so per_qs_max is the highest number of
            // formulas that may miss the same period.
            if (lim.wronggs_per_qs && gs_done < lim.per_qs_formulas &&
                wronggs_count[size_t(j)] > lim.per_qs_max)
                return false;
        }
        ++walked;
    }
    if (lim.fags_lastlc && gs_done < lim.lastlc_formulas) {
        int32_t tail = 0;
        for (int32_t k = walked; k >= 1 && cur_gs_wrong[size_t(k)]; --k)
            ++tail;
        // The last period itself must be a miss, even when lastlc_min is 0.
        if (walked == 0 || !cur_gs_wrong[size_t(walked)] || tail < lim.lastlc_min)
            return false;
    }
    // The accuracy right * 100 / walked compared exactly, as the unrounded real.
    const int64_t pct = int64_t(right) * 100;
    return walked > 0 && pct >= int64_t(lim.accuracy_from) * walked &&
           pct <= int64_t(lim.accuracy_to) * walked;
}

// Entries numbered gs_done + 1 were set by the rejected candidate; periods first missed by a kept
// formula carry a smaller number and stay. The per-period counts come back from the copy made at
// the start of walk.
void scfa_acceptor::undo() {
    for (int32_t j = 1; j <= n; ++j)
        if (first_wrong_gs[size_t(j)] == gs_done + 1)
            first_wrong_gs[size_t(j)] = 9999;
    std::copy(wronggs_count_save.begin(), wronggs_count_save.end(), wronggs_count.begin());
}

namespace {

// The one loop of both searches: batches drawn in turn, tested on the runner, and their candidates
// handed to take(batch, k, hits, summary) in drawing order until it answers true (done). progress
// gets done_count() after every batch.
search_outcome run_batches(
    const lag_search& search, const search_hooks& hooks,
    const std::function<bool(const candidate_batch&, int32_t, const uint8_t*, const pattern_summary&)>& take,
    const std::function<int32_t()>& done_count) {
    search_outcome out;
    const int32_t n = search.periods();
    batch_sizes sizes(search, hooks);
    std::vector<uint8_t> hits;
    std::vector<pattern_summary> sums;
    // Room for the largest batch at once: growing with the batches would copy the patterns on the
    // calling thread while the workers wait.
    hits.reserve(size_t(std::max<int64_t>(sizes.largest(), 32)) * size_t(n));
    for (bool done = false; !done;) {
        if (hooks.control && hooks.control->cancel) {
            out.stopped = true;
            break;
        }
        const int32_t size = sizes.next();
        candidate_batch batch = search.draw_batch(size);
        int32_t failure = -1;
        std::string message;
        // A batch that was broken off is dropped whole, since some of its patterns may be
        // unfinished.
        if (!search.test_batch(batch, hits, sums, sizes.threads(), hooks.control, hooks.wait, failure,
                               message)) {
            out.stopped = true;
            break;
        }
        // Candidates before the failing one still count, as if they had been tested one by one. If
        // one of them completes the search, the error is not reported.
        const int32_t usable = failure >= 0 ? failure : size;
        for (int32_t k = 0; k < usable && !done; ++k) {
            ++out.candidates;
            done = take(batch, k, &hits[size_t(k) * size_t(n)], sums[size_t(k)]);
        }
        if (!done && failure >= 0) {
            out.failure = "公式有误:" + message;
            break;
        }
        // A progress hook that returns false stops the search, but keeps what was accepted so far.
        if (!done && hooks.progress && !hooks.progress(done_count())) {
            out.stopped = true;
            break;
        }
    }
    return out;
}

} // namespace

// Collects formulas until the acceptor holds target of them. An acceptor that already does returns
// at once, without drawing random numbers.
search_outcome run_scfa_search(const lag_search& search, scfa_acceptor& acceptor, int32_t target,
                               std::vector<std::string>& gs_result, const search_hooks& hooks) {
    if (acceptor.gs_done >= target)
        return {};
    return run_batches(
        search, hooks,
        [&](const candidate_batch& batch, int32_t k, const uint8_t* hits, const pattern_summary& sum) {
            // offer has raised gs_done by now, so the first accepted formula goes to entry 1 and
            // gs_result needs target + 1 entries.
            if (acceptor.offer(hits, sum))
                gs_result[size_t(acceptor.gs_done)] = search.text(batch, k);
            return acceptor.gs_done >= target;
        },
        [&] { return acceptor.gs_done; });
}

// Keeps every formula drawn without testing it. Entry 0 is left alone, as in run_scfa_search.
void make_random_scheme(const lag_search_settings& s, int32_t target, std::vector<std::string>& gs_result) {
    for (int32_t i = 1; i <= target; ++i)
        gs_result[size_t(i)] = make_lag_formula(s.form, s.terms, s.indicator, s.from, s.to).text;
}

// Takes the first candidate in drawing order that meets both limits. found stays empty when the
// search is stopped or fails; progress gets 0 each time because nothing accumulates.
search_outcome run_searchgs(const lag_search& search, int32_t accuracy_from, int32_t accuracy_to,
                            bool contwrong, int32_t contwrong_max, std::optional<searchgs_found>& found,
                            const search_hooks& hooks) {
    found.reset();
    const int32_t n = search.periods();
    return run_batches(
        search, hooks,
        [&](const candidate_batch& batch, int32_t k, const uint8_t*, const pattern_summary& sum) {
            const int64_t pct = int64_t(sum.right) * 100;
            if ((contwrong && sum.longest > contwrong_max) || pct < int64_t(accuracy_from) * n ||
                pct > int64_t(accuracy_to) * n)
                return false;
            // pct is already multiplied by 100: 45 right of 60 periods give 4500 / 60 = 75.
            found = searchgs_found{search.text(batch, k), double(pct) / n, sum.longest};
            return true;
        },
        [] { return 0; });
}

// Builds the choice list as lines of code, blanks and name: the fixed table first, then the
// combinations of two numbers.
std::vector<std::string> searchgs_indicator_items() {
    static const char* const named[][2] = {
        {"z_num1", "红号一"},
        {"z_num2", "红号二"},
        {"z_num3", "红号三"},
        {"z_num4", "红号四"},
        {"z_num5", "红号五"},
        {"z_num6", "红号六"},
        {"z_pd", "主区偏度"},
        {"z_sd", "主区散度"},
        {"z_aver", "主区平均值"},
        {"z_dsgs", "主区大数个数"},
        {"z_jsgs", "主区奇数个数"},
        {"z_zsgs", "主区质数个数"},
        {"z_cmgs", "主区重码个数"},
        {"z_wzgs", "主区尾组个数"},
        {"z_lmzs", "主区连码组数"},
        {"z_nmzs", "主区邻码组数"},
        {"z_ac", "主区AC值"},
        {"f_num1", "蓝码"},
        {"z_hz", "主区和值"},
        {"z_hw", "主区和尾"},
        {"z_wh", "主区尾和"},
        {"z_jshe", "主区奇数和值"},
        {"z_oshe", "主区偶数和值"},
        {"z_zshe", "主区质数和值"},
        {"z_hshe", "主区合数和值"},
        {"z_dxqdshe", "主区大小区大数和值"},
        {"z_dxqxshe", "主区大小区小数和值"},
        {"z_dzxqdshe", "主区大中小区大数和值"},
        {"z_dzxqzshe", "主区大中小区中数和值"},
        {"z_dzxqxshe", "主区大中小区小数和值"},
        {"z_c3yshe", "主区除3余数和值"},
        {"z_c4yshe", "主区除4余数和值"},
        {"z_c5yshe", "主区除5余数和值"},
        {"z_0lhe", "主区0路和值"},
        {"z_1lhe", "主区1路和值"},
        {"z_2lhe", "主区2路和值"},
        {"z_num1zf", "红号一振幅"},
        {"z_num2zf", "红号二振幅"},
        {"z_num3zf", "红号三振幅"},
        {"z_num4zf", "红号四振幅"},
        {"z_num5zf", "红号五振幅"},
        {"z_hzzf", "主区和值振幅"},
        {"z_whzf", "主区尾和振幅"},
        {"z_ylhzzf", "主区遗漏和值振幅"},
        {"f_num1zf", "蓝码振幅"},
        {"z_num1yl", "红号一遗漏"},
        {"z_num2yl", "红号二遗漏"},
        {"z_num3yl", "红号三遗漏"},
        {"z_num4yl", "红号四遗漏"},
        {"z_num5yl", "红号五遗漏"},
        {"z_pdyl", "主区偏度遗漏"},
        {"z_sdyl", "主区散度遗漏"},
        {"z_averyl", "主区平均值遗漏"},
        {"z_hzyl", "主区和值遗漏"},
        {"z_hwyl", "主区和尾遗漏"},
        {"z_whyl", "主区尾和遗漏"},
        {"z_ylhz", "主区遗漏和值"},
        {"f_num1yl", "蓝码遗漏"},
    };
    std::vector<std::string> items;
    auto add = [&](const std::string& code, const std::string& name) {
        // Blanks fill the code up to 21 columns, with 11 as the least: z_num1 gets 15. The inner
        // min keeps the unsigned subtraction from wrapping for a code longer than 21.
        items.push_back(
            code + std::string(std::max<size_t>(11, 21 - std::min<size_t>(21, code.size())), ' ') + name);
    };
    for (const auto& n : named)
        add(n[0], n[1]);
    // The line sums and differences of two of the first five numbers, j above k.
    static const char* const pairs[] = {"21", "32", "43", "54", "31", "42", "53", "41", "52", "51"};
    // Kind xh with pair 21 gives the code xh21 and the name 线和2_1; the two kinds and ten pairs add
    // 20 lines.
    for (const char* kind : {"xh", "xc"})
        for (const char* p : pairs)
            add(std::string(kind) + p, std::string(kind[1] == 'h' ? "线和" : "线差") + p[0] + "_" + p[1]);
    return items;
}

// Random lag formulas searched against the history: a candidate is a weighted sum of one
// indicator's values at the L periods before a period plus a constant, reduced into a value range.
// A search draws candidates one after another from the one random source, tests each over a range
// of periods with the hit rule of a fix/kill tab and keeps those that meet the target accuracy and
// the streak limits.
//
// Order of a run: the indicator (and the value a 自定义杀 formula kills) is evaluated once per
// record into arrays at the start; candidates are drawn in batches in their turn; the right/wrong
// pattern of each candidate of a batch is computed on the worker runner; the patterns are then
// offered in drawing order to the acceptor, whose decision depends on the formulas kept so far. A
// batch run therefore keeps exactly what testing one candidate at a time keeps for the same
// random stream.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "formula/walks/worker_runner.h"
#include "killfix/tdsh_tabs.h"

// How a candidate is written: ref(code,i) for the formula dialog (compiled later), "[-i]code" for
// the formula search dialog (read by the character interpreter).
enum class lag_text : uint8_t { ref_form, offset_form };

struct lag_candidate {
    std::string text;           // written only when needed: for a kept candidate or the interpreter
    std::vector<int32_t> coefs; // c1..cL, then c0
};

// "((c1*ref(code,1))+...+(cL*ref(code,L))+c0)%" (to - from + 1) "+" from, or the "[-i]code" form;
// each c a random 0..99 drawn in that order.
lag_candidate make_lag_formula(lag_text form, int32_t terms, const std::string& code, int32_t from,
                               int32_t to);
// The text of the coefficients c1..cL, c0.
std::string lag_formula_text(lag_text form, const std::vector<int32_t>& coefs, const std::string& code,
                             int32_t from, int32_t to);

// The candidate's value at record r (1-based) of x, the indicator's value per record (x[0] unused):
// sum of ci * x[r - i] over r - i >= 1, plus c0, in wrapping 32-bit arithmetic; then the
// remainder by (to - from + 1), taking the sum's sign, plus from. coefs holds c1..cL, c0.
int32_t lag_value(const int32_t* coefs, int32_t terms, const int32_t* x, int32_t r, int32_t from,
                  int32_t modulus);

// Candidates drawn in a row, their coefficients side by side.
struct candidate_batch {
    int32_t width = 1;              // L + 1
    std::vector<int32_t> coefs;     // candidate k at coefs[k * width ..]
    std::vector<std::string> texts; // the interpreter's texts, written as they are needed
    int32_t size() const { return static_cast<int32_t>(coefs.size()) / width; }
    const int32_t* of(int32_t k) const { return coefs.data() + size_t(k) * size_t(width); }
};

// What a period of each tab holds against which a value is judged, and when the value is right.
struct tdsh_hit_rule {
    enum class actual : uint8_t {
        main_numbers, // fields 1..main count
        sub_numbers,  // the second area
        tail_text,    // the last digit of each main number, joined
        tail_value,   // the same read as an integer (大底推荐)
        digit_number, // the main numbers as the digits of one number (z_dxhm)
        formula,      // the value of the tab's formula
    };
    enum class right : uint8_t {
        absent,        // the two-digit text of v is not among the numbers
        present,       // it is
        text_absent,   // the decimal text of v does not occur in the tail text
        ddtj_code,     // by the 大底类型: v = D, or the code at position v equals D's sorted digits
        no_digit_pair, // the number does not hold both digits of v at two places
        differs,       // v differs from the formula's value
    };
    tdsh_tab tab;
    actual what;
    right when;
};
const tdsh_hit_rule& hit_rule(tdsh_tab tab);

struct lag_search_settings {
    lag_text form = lag_text::ref_form;
    tdsh_tab tab = tdsh_tab::lmsh;
    int32_t ddtj_style = 0; // 0 单选, 1 组六, 2 组三, 3 组选
    std::string indicator;  // the indicator code
    // 自定义杀: the formula whose value is killed; compiled for the ref form, read by the
    // interpreter for the offset form.
    std::string target;
    int32_t terms = 6; // L
    int32_t from = 1;
    int32_t to = 10;
    int32_t start_period = 0;
    int32_t end_period = 0;
    // The offset form without 加速: each candidate's text is evaluated by the interpreter.
    bool interpreted = false;
};

// A candidate's right/wrong pattern in brief, worked out beside it.
struct pattern_summary {
    int32_t right = 0;   // periods right
    int32_t longest = 0; // longest run of misses
    int32_t tail = 0;    // misses in a row at the end
};
pattern_summary summarize(const uint8_t* hits, int32_t periods);

// One run's fixed data, read from work_dm at construction: the indicator per record, the tab's
// actual per period. Raises engine_error "指标有误" when the indicator does not compile, "公式有误"
// when the target does not, range_error "搜索范围有误" when a period is no period of the table or
// the end comes before the start; all before anything is drawn.
class lag_search {
public:
    explicit lag_search(const lag_search_settings& settings);

    const lag_search_settings& settings() const { return set; }
    int32_t periods() const { return n; } // N
    int32_t first_rec() const { return first; }

    lag_candidate make_candidate() const;
    int32_t fast_value(const lag_candidate& c, int32_t rec) const;
    // count candidates' coefficients drawn from the one source in the order make_candidate draws
    // them; text() writes one.
    candidate_batch draw_batch(int32_t count) const;
    std::string text(const candidate_batch& batch, int32_t k) const;
    // Whether value v is right at record rec of the search range.
    bool hit(int32_t rec, int32_t v) const;

    // Right (1) or wrong (0) at periods 1..N of every candidate, candidate k at hits[k * N ..], with
    // its summary in sums[k].
    // Interpreted candidates that fail set failure to the first failing one's index in the batch
    // and message to the interpreter's reason. False when cancelled.
    bool test_batch(candidate_batch& batch, std::vector<uint8_t>& hits, std::vector<pattern_summary>& sums,
                    int threads, walk_control* control, const walk_wait_hook& wait, int32_t& failure,
                    std::string& message) const;

private:
    void read_actuals();
    void test_one(candidate_batch& batch, int32_t k, uint8_t* out, class tgs* interp,
                  std::string* message) const;

    lag_search_settings set;
    int32_t first = 0;
    int32_t n = 0;
    int32_t modulus = 1;
    std::vector<int32_t> x;         // the indicator per record, x[0] unused
    std::vector<int32_t> values;    // per period: the actual value (tail value, number, formula)
    std::vector<uint64_t> masks;    // per period, two words: which 0..99 are drawn / occur
    std::vector<std::string> tails; // per period: the tail text
};

// The formula dialog's four limits and target range, with the per-period tables they keep.
struct scfa_limits {
    int32_t accuracy_from = 90;
    int32_t accuracy_to = 100;
    bool contwrong = false; // longest run of misses of the candidate
    int32_t contwrong_max = 3;
    bool fa_contwrong = false; // run of periods at which some kept formula was wrong
    int32_t fa_contwrong_max = 3;
    int32_t fa_contwrong_formulas = 1;
    bool fags_lastlc = false; // wrong at the last periods
    int32_t lastlc_min = 1;
    int32_t lastlc_formulas = 1;
    bool wronggs_per_qs = false; // kept formulas wrong at one period
    int32_t per_qs_max = 1;
    int32_t per_qs_formulas = 1;
};

class scfa_acceptor {
public:
    scfa_acceptor(int32_t periods, const scfa_limits& limits);

    // Offers a candidate's pattern (right at hits[j - 1] for period j); true when it is kept,
    // gs_done then grows by one. A rejected candidate leaves every table as it was. A candidate
    // that its summary already rules out is rejected without a walk.
    bool offer(const uint8_t* hits);
    bool offer(const uint8_t* hits, const pattern_summary& sum);

    int32_t gs_done = 0;
    // Indexed by period 1..N (slots 0 and N + 1 unused).
    std::vector<int32_t> first_wrong_gs; // 9999: no kept formula wrong here
    std::vector<uint8_t> cur_gs_wrong;
    std::vector<int32_t> wronggs_count;
    std::vector<int32_t> wronggs_count_save;

private:
    bool walk(const uint8_t* hits);
    void undo();

    int32_t n;
    scfa_limits lim;
};

// The search dialog's test: accuracy in range and, when limited, the longest run of misses.
struct searchgs_found {
    std::string text;
    double accuracy = 0;
    int32_t longest = 0;
};

// What the search dialog asks of a run between batches.
struct search_hooks {
    int threads = 1;
    int32_t batch = 0; // candidates per batch; 0: sized from the work per candidate
    walk_control* control = nullptr;
    walk_wait_hook wait;
    // After each batch; false stops the run.
    std::function<bool(int32_t done)> progress;
};

struct search_outcome {
    bool stopped = false;   // the user's stop (or progress) ended it
    std::string failure;    // an interpreted candidate failed: "公式有误:" and the reason
    int64_t candidates = 0; // candidates tested
};

// The formula dialog's search: candidates until target are kept, their texts into
// gs_result[1..] (gs_result has at least target + 1 slots). Undrawn slots keep their texts.
search_outcome run_scfa_search(const lag_search& search, scfa_acceptor& acceptor, int32_t target,
                               std::vector<std::string>& gs_result, const search_hooks& hooks);
// 随机生成: target formulas without a test.
void make_random_scheme(const lag_search_settings& s, int32_t target, std::vector<std::string>& gs_result);

// The search dialog's run: the first candidate that passes.
search_outcome run_searchgs(const lag_search& search, int32_t accuracy_from, int32_t accuracy_to,
                            bool contwrong, int32_t contwrong_max, std::optional<searchgs_found>& found,
                            const search_hooks& hooks);

// The search dialog's indicator list: each item the code, blanks to 21 characters (at least 11)
// and the name; "z_hw                 主区和尾" is its default.
std::vector<std::string> searchgs_indicator_items();

/*
 * Checks the random search for formulas that are weighted sums of an indicator's earlier values. A
 * lag_search is built from settings, draws candidates from the shared random source, computes
 * their values with a fast sum and judges them period by period under the rule of its tab. The
 * resulting right/wrong patterns go to an acceptor, which keeps or drops each one in view of those
 * kept before. The run functions do this in batches on worker threads and must give the result of
 * testing one candidate at a time. Tests reseed before each run they compare, since the source's
 * state decides the candidates.
 */
#include <regex>

#include "core/errors.h"
#include "core/random_source.h"
#include "formula/compile/compiler.h"
#include "formula/interpreter/interpreter.h"
#include "formula/tree/tree.h"
#include "killfix/formula_search.h"
#include "killfix_support.h"

namespace {

class formula_search_test : public killfix_test {
protected:
    static lag_search_settings settings(tdsh_tab tab, int32_t from, int32_t to, int32_t start, int32_t end) {
        lag_search_settings s;
        s.tab = tab;
        s.indicator = "z_hw";
        s.from = from;
        s.to = to;
        s.start_period = start;
        s.end_period = end;
        return s;
    }
    // Moves the cursor of the shared work_dm and leaves it there, so callers that evaluate a
    // formula afterwards must set their own record first.
    static int32_t period_of(int32_t rec) {
        work_dm->set_rec_no(rec);
        return work_dm->field(0);
    }
    // A candidate's pattern given by hand: '1' right, '0' wrong.
    static std::vector<uint8_t> pattern(std::string_view text) {
        std::vector<uint8_t> p;
        for (char c : text)
            p.push_back(c == '1');
        return p;
    }
};

// Returns every run of digits, so for a formula text the lags, the divisor and the offset come out
// along with the coefficients.
std::vector<int32_t> numbers_in(const std::string& text) {
    std::vector<int32_t> out;
    const std::regex number(R"(\d+)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
        out.push_back(std::stoi(it->str()));
    return out;
}

} // namespace

TEST_F(formula_search_test, candidates_are_written_in_the_two_shapes_with_their_coefficients) {
    seed_random_source(5);
    // Two terms on the range 1..10. The range has ten values, which gives the %10, and its lower
    // end gives the +1.
    const lag_candidate a = make_lag_formula(lag_text::ref_form, 2, "z_hw", 1, 10);
    // The match holds positions inside a.text rather than copies, so it has to be made on a string
    // that lives as long as m is used.
    const std::smatch m = [&] {
        std::smatch r;
        std::regex_match(
            a.text, r, std::regex(R"(\(\((\d+)\*ref\(z_hw,1\)\)\+\((\d+)\*ref\(z_hw,2\)\)\+(\d+)\)%10\+1)"));
        return r;
    }();
    // The whole match and three groups. A failed match has size 0, and reading the groups below
    // would then make stoi throw.
    ASSERT_EQ(m.size(), 4u) << a.text;
    // Two terms need three coefficients: one for each lag, the nearest first, and the added
    // constant last.
    EXPECT_EQ(a.coefs, (std::vector<int32_t>{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3])}));

    // The same seed draws the same numbers, so the second shape must differ in its writing only.
    seed_random_source(5);
    const lag_candidate b = make_lag_formula(lag_text::offset_form, 2, "z_hw", 1, 10);
    EXPECT_EQ(b.coefs, a.coefs);
    EXPECT_EQ(b.text, "((" + std::to_string(a.coefs[0]) + "*[-1]z_hw)+(" + std::to_string(a.coefs[1]) +
                          "*[-2]z_hw)+" + std::to_string(a.coefs[2]) + ")%10+1");
    for (int32_t c : numbers_in(a.text))
        EXPECT_LE(c, 99);
}

TEST_F(formula_search_test, the_fast_value_is_the_texts_value_wherever_every_term_has_a_period) {
    use_layout(keno_layout);
    const int count = fill_work_dm_from_csv("kl8/kuaile8.csv", 90);
    const int32_t L = 6;
    lag_search_settings s = settings(tdsh_tab::hmsh, 1, 80, period_of(1), period_of(count));
    s.terms = L;
    // Both searches work on the same draws and settings and differ only in the shape of their
    // texts, so equal seeds must give equal coefficients and equal values.
    const lag_search fast(s);
    s.form = lag_text::offset_form;
    const lag_search offsets(s);
    tgs interp;
    for (int k = 0; k < 12; ++k) {
        seed_random_source(100 + k);
        const lag_candidate ref = fast.make_candidate();
        seed_random_source(100 + k);
        const lag_candidate off = offsets.make_candidate();
        work_dm->set_rec_no(1);
        const tbtree_handle tree = compile_or_empty(ref.text);
        ASSERT_TRUE(tree) << ref.text;
        for (int32_t r = 1; r <= count; ++r) {
            const int32_t v = fast.fast_value(ref, r);
            ASSERT_EQ(v, offsets.fast_value(off, r));
            // The remainder by 80 is 0..79 and the lower end 1 is added, so a sum that is not
            // negative lands in 1..80.
            ASSERT_GE(v, 1);
            ASSERT_LE(v, 80);
            // Up to record L at least one lag reaches back before the first record. The fast sum
            // and the text treat that differently, so only later records can be compared.
            if (r <= L)
                continue;
            work_dm->set_rec_no(r);
            ASSERT_EQ(walk_value(*tree), v) << ref.text << " at " << r;
            int32_t by_text = 0;
            // The cursor is set again so that the interpreter starts on record r whatever the tree
            // walk did with it.
            work_dm->set_rec_no(r);
            ASSERT_TRUE(interp.evaluate(off.text, by_text)) << interp.message;
            ASSERT_EQ(by_text, v) << off.text << " at " << r;
        }
        // Before the L-th record the missing terms count 0 (ref would repeat the first record).
        EXPECT_EQ(fast.fast_value(ref, 1), ref.coefs.back() % 80 + 1);
    }
}

TEST_F(formula_search_test, the_value_wraps_in_32_bits_and_the_remainder_takes_the_sums_sign) {
    struct row {
        std::vector<int32_t> coefs;
        // Values are stored by record number from 1, and r is the record to predict, so the first
        // coefficient multiplies x[r - 1]. In the third case, r = 3 gives 3*20 + 4*10 + 2 = 102,
        // and 102 % 7 = 4.
        std::vector<int32_t> x; // x[0] unused
        int32_t r, from, modulus, value;
    };
    // The sum 198000000005 wraps to 431504389, so the first case expects 9 + 1 = 10. It is worked
    // out in unsigned arithmetic because signed overflow is undefined in C++.
    const int32_t wrapped = static_cast<int32_t>(static_cast<uint32_t>(99ULL * 2000000000ULL + 5));
    // A negative sum keeps its sign: -7 % 5 is -2, and adding 1 gives -1, below the range. Modulus
    // 1 leaves just the lower end, 5. In the last case INT32_MIN % -1 is undefined in C++ because
    // the quotient does not fit, so the code must give 0 without dividing.
    for (const row& c :
         {row{{99, 5}, {0, 2000000000}, 2, 1, 10, wrapped % 10 + 1}, row{{1, 0}, {0, -7}, 2, 1, 5, -1},
          row{{3, 4, 2}, {0, 10, 20}, 3, 0, 7, (3 * 20 + 4 * 10 + 2) % 7},
          row{{3, 4, 2}, {0, 10, 20}, 1, 0, 7, 2}, row{{9, 9}, {0, 5}, 2, 5, 1, 5},
          row{{1, 0}, {0, INT32_MIN}, 2, 0, -1, 0}})
        EXPECT_EQ(lag_value(c.coefs.data(), int32_t(c.coefs.size()) - 1, c.x.data(), c.r, c.from, c.modulus),
                  c.value);
}

TEST_F(formula_search_test, each_tab_judges_a_value_by_its_rule) {
    struct row {
        tdsh_tab tab;
        int32_t style;
        int32_t v;
        bool right;
        const char* why;
    };
    // 5+2: main 1 13 22 25 35 (tails "13255"), second area 3 12; z_hz 96.
    use_layout(dlt_layout);
    fill_work_dm({{1, 13, 22, 25, 35, 3, 12}, {2, 3, 4, 5, 6, 1, 2}});
    // The kill tabs are right when the value is absent, the dan tabs hmtd and fqtd when it is
    // drawn. For hmsw the digits must stand side by side in the tails: 32 occurs in 13255, while
    // 31 does not, although both digits are there.
    for (const row& c : {row{tdsh_tab::hmsh, 0, 13, false, "a drawn main number is a wrong kill"},
                         row{tdsh_tab::hmsh, 0, 3, true, "03 is not drawn in the main area"},
                         row{tdsh_tab::hmsh, 0, 113, true, "three digits never occur"},
                         row{tdsh_tab::hmtd, 0, 22, true, "a drawn dan"},
                         row{tdsh_tab::hmtd, 0, 2, false, "02 is not drawn"},
                         row{tdsh_tab::lmsh, 0, 12, false, "a drawn second-area number"},
                         row{tdsh_tab::lmsh, 0, 13, true, "13 is main, not second area"},
                         row{tdsh_tab::fqtd, 0, 3, true, "a drawn second-area dan"},
                         row{tdsh_tab::fqtd, 0, -3, false, "a negative value is never drawn"},
                         row{tdsh_tab::hmsw, 0, 5, false, "tail 5 occurs"},
                         row{tdsh_tab::hmsw, 0, 32, false, "\"32\" occurs in 13255"},
                         row{tdsh_tab::hmsw, 0, 325, false, "\"325\" occurs in 13255"},
                         row{tdsh_tab::hmsw, 0, 4, true, "tail 4 does not occur"},
                         row{tdsh_tab::hmsw, 0, 31, true, "\"31\" does not occur"},
                         row{tdsh_tab::selfsh, 0, 96, false, "the indicator's own value"},
                         row{tdsh_tab::selfsh, 0, 95, true, "any other value"}}) {
        // The value is handed straight to hit, so the range 0..99 plays no part here; the settings
        // only need a valid period.
        lag_search_settings s = settings(c.tab, 0, 99, 2020001, 2020001);
        // The target matters to selfsh, which compares with the indicator's own value:
        // 1+13+22+25+35 = 96.
        s.target = "z_hz";
        const lag_search search(s);
        EXPECT_EQ(search.hit(1, c.v), c.right) << c.why;
    }
    // 3 digits: the draws 1 0 0 (D = 100, sorted 001) and 3 5 7.
    use_layout(shipped_kind_layout(3, 0));
    // Periods are numbered from 1 here, to agree with the start and end period 1 in the settings
    // below.
    fill_work_dm({{1, 0, 0}, {3, 5, 7}}, 1);
    // The 组三 table has 90 codes, so 91 lies just past its end and 0 just before its start; both
    // must be wrong rather than read outside the table. 组选 begins with 000, which makes 001 its
    // code 2.
    for (const row& c : {row{tdsh_tab::ddtj, 2, 1, true, "组三 code 1 is 001"},
                         row{tdsh_tab::ddtj, 2, 2, false, "组三 code 2 is 002"},
                         row{tdsh_tab::ddtj, 2, 0, false, "no code at position 0"},
                         row{tdsh_tab::ddtj, 2, 91, false, "no code past the table"},
                         row{tdsh_tab::ddtj, 3, 2, true, "组选 code 2 is 001"},
                         row{tdsh_tab::ddtj, 0, 100, true, "单选: v is D"},
                         row{tdsh_tab::ddtj, 0, 1, false, "单选: v is not D"},
                         row{tdsh_tab::xtjs, 0, 10, false, "100 holds 1 and 0 at two places"},
                         row{tdsh_tab::xtjs, 0, 0, false, "100 holds 0 and 0 at two places"},
                         row{tdsh_tab::xtjs, 0, 11, true, "100 holds one 1 only"}}) {
        lag_search_settings s = settings(c.tab, 0, 999, 1, 1);
        s.ddtj_style = c.style;
        const lag_search search(s);
        EXPECT_EQ(search.hit(1, c.v), c.right) << c.why;
    }
    lag_search_settings s = settings(tdsh_tab::ddtj, 0, 999, 2, 2);
    EXPECT_TRUE(lag_search(s).hit(2, 357));
    s.tab = tdsh_tab::xtjs;
    EXPECT_FALSE(lag_search(s).hit(2, 75)) << "357 holds 7 and 5";
    // A double needs the digit twice, and 357 has a single 7, so killing 77 is right.
    EXPECT_TRUE(lag_search(s).hit(2, 77));
}

TEST_F(formula_search_test, a_range_that_is_not_two_periods_in_order_is_refused_before_anything_is_drawn) {
    // The first value after seed 9 is noted. If a refused search drew even one number, the source
    // would have moved on and the comparison further down would fail.
    const uint64_t before = [] {
        seed_random_source(9);
        return random_bits();
    }();
    seed_random_source(9);
    // The three ranges are, in turn, reversed, starting before the first record, and ending after
    // the last.
    EXPECT_THROW(lag_search(settings(tdsh_tab::lmsh, 1, 12, 2020004, 2020002)), range_error);
    EXPECT_THROW(lag_search(settings(tdsh_tab::lmsh, 1, 12, 2019999, 2020002)), range_error);
    EXPECT_THROW(lag_search(settings(tdsh_tab::lmsh, 1, 12, 2020001, 2020009)), range_error);
    lag_search_settings bad = settings(tdsh_tab::lmsh, 1, 12, 2020001, 2020002);
    bad.indicator = "no_such";
    EXPECT_THROW(lag_search{bad}, engine_error);
    // selfsh is used because it judges by the target, so a target that cannot be compiled has to
    // be refused as well.
    bad = settings(tdsh_tab::selfsh, 1, 12, 2020001, 2020002);
    bad.target = "((";
    EXPECT_THROW(lag_search{bad}, engine_error);
    EXPECT_EQ(random_bits(), before);
    // A range of a single period is in order and counts as one.
    EXPECT_EQ(lag_search(settings(tdsh_tab::lmsh, 1, 12, 2020002, 2020002)).periods(), 1);
}

TEST_F(formula_search_test, from_equal_to_to_kills_one_number_everywhere) {
    const lag_search search(settings(tdsh_tab::lmsh, 4, 4, 2020001, 2020006));
    for (int k = 0; k < 5; ++k) {
        const lag_candidate c = search.make_candidate();
        // One value in the range gives a divisor of 1. The remainder is then 0 whatever the
        // coefficients are, which leaves the lower end 4.
        EXPECT_TRUE(c.text.ends_with(")%1+4"));
        for (int32_t r = 1; r <= 6; ++r)
            EXPECT_EQ(search.fast_value(c, r), 4);
    }
    // 4 is drawn in the second area of record 2 only.
    std::vector<uint8_t> hits;
    int32_t failure = 0;
    std::string message;
    candidate_batch one = search.draw_batch(1);
    std::vector<pattern_summary> sums;
    ASSERT_TRUE(search.test_batch(one, hits, sums, 1, nullptr, nullptr, failure, message));
    EXPECT_EQ(sums[0].right, 5);
    // One mark per period in order: the kill of 4 fails in period 2 and is right in the other
    // five.
    EXPECT_EQ(hits, pattern("101111"));
}

TEST_F(formula_search_test, the_acceptor_applies_the_target_range_and_the_four_limits) {
    struct offer {
        const char* hits;
        bool kept;
    };
    struct row {
        const char* name;
        scfa_limits limits;
        std::vector<offer> offers;
    };
    // The lower accuracy bound is opened to 0 first, so that a row tests just the limit it sets;
    // otherwise patterns with many misses could be dropped for their accuracy.
    auto lim = [](auto set) {
        scfa_limits l;
        l.accuracy_from = 0;
        set(l);
        return l;
    };
    // The offers of a row go to the same acceptor one after another, so their order matters. In
    // the last row the first 0111 is kept and the same pattern is then refused, as period 1
    // already has its one wrong formula. After three are kept the limit no longer binds, and 0000
    // passes.
    const std::vector<row> rows = {
        {"one period: 0 or 100",
         lim([](scfa_limits& l) { l.accuracy_from = l.accuracy_to = 100; }),
         {{"1", true}, {"0", false}}},
        {"one period, 0..0", lim([](scfa_limits& l) { l.accuracy_to = 0; }), {{"1", false}, {"0", true}}},
        {"accuracy 50..57 on the unrounded real: 4 of 7 is 57.14",
         lim([](scfa_limits& l) { l.accuracy_from = 50, l.accuracy_to = 57; }),
         {{"1111000", false}, {"1110000", false}, {"1100000", false}, {"1111100", false}}},
        {"accuracy boundary included",
         lim([](scfa_limits& l) { l.accuracy_from = 50, l.accuracy_to = 50; }),
         {{"1100", true}, {"1110", false}}},
        {"longest run 3: the fourth miss drops",
         lim([](scfa_limits& l) { l.contwrong = true, l.contwrong_max = 3; }),
         {{"10001", true}, {"100001", false}, {"0001000", true}}},
        {"scheme run <= 1 for the first 5: next to formula 1 or itself",
         lim([](scfa_limits& l) {
             // The wrong periods of the kept formulas are taken together. Formula 1 misses period
             // 3, so a miss in period 4 would make a run of two and is refused, while one in
             // period 1 passes. 1111100 is refused for its own run in periods 6 and 7.
             l.fa_contwrong = true, l.fa_contwrong_max = 1, l.fa_contwrong_formulas = 5;
         }),
         {{"1101111", true}, {"1110111", false}, {"0111111", true}, {"1111100", false}, {"1111101", true}}},
        {"scheme run binds formulas 1..n only",
         lim([](scfa_limits& l) {
             // Only formula 1 is bound, so 1101 is kept as the second although its miss lies next
             // to that of 1011.
             l.fa_contwrong = true, l.fa_contwrong_max = 1, l.fa_contwrong_formulas = 1;
         }),
         {{"1011", true}, {"1101", true}, {"0000", true}}},
        {"wrong at the last two periods for the first two formulas",
         lim([](scfa_limits& l) { l.fags_lastlc = true, l.lastlc_min = 2, l.lastlc_formulas = 2; }),
         {{"11110", false}, {"11100", true}, {"10111", false}, {"00000", true}, {"11111", true}}},
        {"at most one kept formula wrong per period for the first three",
         lim([](scfa_limits& l) { l.wronggs_per_qs = true, l.per_qs_max = 1, l.per_qs_formulas = 3; }),
         {{"0111", true}, {"0111", false}, {"1011", true}, {"1011", false}, {"1101", true}, {"0000", true}}},
    };
    for (const row& c : rows) {
        // The period count comes from the row's first pattern. offer gets a bare pointer without a
        // length, so later patterns must be at least as long. In the longest-run row this count is
        // 5, so 100001 is read as 10000, a run of four misses.
        const int32_t n = static_cast<int32_t>(std::string_view(c.offers[0].hits).size());
        scfa_acceptor a(n, c.limits);
        // The second acceptor is given the summary ready-made, as a batch run has it, and must
        // decide and record the same as the one given the pattern alone.
        scfa_acceptor by_summary(n, c.limits);
        int32_t kept = 0;
        for (const offer& o : c.offers) {
            // Copies from before the offer, needed to show that a refusal changed nothing; a trace
            // of it would count against later candidates.
            const auto first = a.first_wrong_gs;
            const auto counts = a.wronggs_count;
            const std::vector<uint8_t> p = pattern(o.hits);
            ASSERT_EQ(a.offer(p.data()), o.kept) << c.name << ": " << o.hits;
            ASSERT_EQ(by_summary.offer(p.data(), summarize(p.data(), n)), o.kept) << c.name << ": " << o.hits;
            EXPECT_EQ(by_summary.first_wrong_gs, a.first_wrong_gs);
            kept += o.kept;
            EXPECT_EQ(a.gs_done, kept) << c.name;
            if (!o.kept) {
                EXPECT_EQ(a.first_wrong_gs, first) << c.name << ": a rejected candidate leaves no mark";
                EXPECT_EQ(a.wronggs_count, counts) << c.name;
            }
        }
    }
}

TEST_F(formula_search_test, the_first_wrong_formula_of_each_period_is_kept) {
    scfa_acceptor a(4, scfa_limits{0, 100});
    ASSERT_TRUE(a.offer(pattern("1011").data()));
    ASSERT_TRUE(a.offer(pattern("0011").data()));
    // Index 0 is unused and 9999 stands for a period without a wrong formula. In period 2 both
    // formulas are wrong and the earlier one, 1, stays.
    EXPECT_EQ(a.first_wrong_gs, (std::vector<int32_t>{9999, 2, 1, 9999, 9999, 9999}));
    // Period 1 was missed by formula 2 only and period 2 by both, hence 1 and 2.
    EXPECT_EQ(a.wronggs_count, (std::vector<int32_t>{0, 1, 2, 0, 0, 0}));
}

TEST_F(formula_search_test, batches_on_workers_keep_exactly_what_one_candidate_at_a_time_keeps) {
    use_layout(dlt_layout);
    const int count = fill_work_dm_from_csv("dlt/daletou.csv", 160);
    // The last 50 of the loaded draws; the earlier ones supply the lagged values for the first
    // periods tested.
    lag_search_settings s = settings(tdsh_tab::lmsh, 1, 12, period_of(count - 49), period_of(count));
    const lag_search search(s);
    scfa_limits l;
    // All the limits are on together, because most of them depend on what was kept before, and
    // that is where testing in batches could depart from the order of drawing.
    l.accuracy_from = 84, l.accuracy_to = 100;
    l.contwrong = true, l.contwrong_max = 2;
    l.fa_contwrong = true, l.fa_contwrong_max = 10, l.fa_contwrong_formulas = 4;
    l.fags_lastlc = true, l.lastlc_min = 1, l.lastlc_formulas = 1;
    l.wronggs_per_qs = true, l.per_qs_max = 2, l.per_qs_formulas = 8;
    auto run = [&](uint64_t seed, int threads, int32_t batch) {
        // Seed and acceptor are fresh for each run, so runs with the same seed can differ only
        // through threads and batch size.
        seed_random_source(seed);
        scfa_acceptor a(search.periods(), l);
        std::vector<std::string> result(11);
        search_hooks hooks;
        hooks.threads = threads;
        hooks.batch = batch;
        const search_outcome out = run_scfa_search(search, a, 10, result, hooks);
        EXPECT_FALSE(out.stopped);
        return std::pair{a.gs_done, result};
    };
    for (uint64_t seed : {1u, 2u, 3u}) {
        // One thread and batches of one give the plain sequential search, which serves as the
        // standard for the others.
        const auto one = run(seed, 1, 1);
        EXPECT_EQ(one.first, 10);
        // A batch of 37 can hold candidates beyond the tenth kept one; these must not alter the
        // result.
        EXPECT_EQ(run(seed, 4, 37), one) << seed;
        EXPECT_EQ(run(seed, 3, 0), one) << seed;
    }

    auto find = [&](uint64_t seed, const lag_search& ls, int threads, int32_t batch) {
        seed_random_source(seed);
        std::optional<searchgs_found> found;
        search_hooks hooks;
        hooks.threads = threads;
        hooks.batch = batch;
        run_searchgs(ls, 90, 100, true, 1, found, hooks);
        EXPECT_TRUE(found);
        // Text, accuracy and longest run are joined into one string, so a single comparison covers
        // all three.
        return found ? found->text + " " + std::to_string(found->accuracy) + " " +
                           std::to_string(found->longest)
                     : "";
    };
    s.form = lag_text::offset_form;
    const lag_search quick(s);
    // With this set, values come from interpreting the candidate's text instead of from the fast
    // sum, and the search must still find the same formula.
    s.interpreted = true;
    const lag_search interpreted(s);
    for (uint64_t seed : {4u, 5u}) {
        const std::string one = find(seed, quick, 1, 1);
        EXPECT_EQ(find(seed, quick, 4, 23), one);
        EXPECT_EQ(find(seed, interpreted, 3, 0), one) << "the interpreter reads the text as the fast sum";
    }
}

TEST_F(formula_search_test, a_stop_ends_the_run_with_what_was_kept) {
    const lag_search search(settings(tdsh_tab::lmsh, 1, 12, 2020001, 2020006));
    scfa_limits never;
    // An accuracy cannot exceed 100, so nothing is ever kept and the run has to be ended by the
    // stop.
    never.accuracy_from = 101;
    scfa_acceptor a(search.periods(), never);
    std::vector<std::string> result(4, "old");
    walk_control control;
    search_hooks hooks;
    hooks.threads = 2;
    hooks.control = &control;
    int batches = 0;
    hooks.progress = [&](int32_t) {
        // The cancel flag is raised while the third batch is being reported. The hook itself goes
        // on returning true, so the stop comes from the control, and a count of 3 shows that no
        // further batch was reported.
        if (++batches == 3)
            control.cancel = true;
        return true;
    };
    const search_outcome out = run_scfa_search(search, a, 3, result, hooks);
    EXPECT_TRUE(out.stopped);
    EXPECT_EQ(batches, 3);
    EXPECT_EQ(a.gs_done, 0);
    // Nothing was kept, so the caller's earlier texts must still be in place.
    EXPECT_EQ(result, (std::vector<std::string>(4, "old")));
}

TEST_F(formula_search_test, a_text_the_interpreter_rejects_ends_the_search_with_its_reason) {
    lag_search_settings s = settings(tdsh_tab::lmsh, 1, 12, 2020001, 2020006);
    s.form = lag_text::offset_form;
    s.interpreted = true;
    // Building the search does not raise in this setting; the unknown function comes to light only
    // when the interpreter reads a candidate's text during the run.
    s.indicator = "nofn(1)"; // no such function
    const lag_search search(s);
    std::optional<searchgs_found> found;
    search_hooks hooks;
    hooks.threads = 2;
    // Accuracy 0..100 would accept any tested candidate, so finding none can only be due to the
    // failed evaluation. It is returned as a failure text, not thrown, even though it may arise on
    // a worker thread.
    const search_outcome out = run_searchgs(search, 0, 100, false, 0, found, hooks);
    EXPECT_FALSE(found);
    EXPECT_EQ(out.failure, "公式有误:nofn函数不存在");
    // The candidate whose text failed is not counted as tested.
    EXPECT_EQ(out.candidates, 0);
}

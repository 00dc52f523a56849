/*
 * Checks how recommended bets are computed and what is built on them. A draw is turned into its
 * row number among all combinations of its range, the row is shifted by lucky number times anchor
 * row plus offset, wrapped, and turned back into numbers. Verification, compound tables and the
 * offset search rest on such bets, and the tests recompute many of their answers by hand or by
 * plain loops. Row numbers start at 1 and need ascending numbers, so the sample draws are sorted.
 * Some tests also fill global tables, which the fixture resets around each test.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "combination/globals.h"
#include "combination/zh_tables.h"
#include "core/random_source.h"
#include "core/text/atomic_file.h"
#include "history_fixture.h"
#include "kind_state.h"
#include "predict/recommend.h"
#include "predict/recommend_hand_over.h"

namespace {

recommend_layout dlt() {
    recommend_layout l;
    l.main_min = 1;
    l.main_max = 35;
    l.main_count = 5;
    l.sub_min = 1;
    l.sub_max = 12;
    l.sub_count = 2;
    return l;
}

// A play without a second area: the sub fields keep their defaults, and lines built from it show
// main numbers alone.
recommend_layout plain(int32_t lo, int32_t hi, int32_t k) {
    recommend_layout l;
    l.main_min = lo;
    l.main_max = hi;
    l.main_count = k;
    return l;
}

// A deterministic 5+2 history, stored ascending.
std::vector<recommend_draw> dlt_history(int32_t count, int32_t first_period = 2020001) {
    std::vector<recommend_draw> draws;
    // A fixed start value held locally, so each call yields the same numbers and a longer history
    // begins with the shorter one.
    uint64_t s = 12345;
    for (int32_t i = 0; i < count; ++i) {
        recommend_draw d;
        d.period = first_period + i;
        while (d.main.size() < 5) {
            // Unsigned arithmetic wraps at 64 bits by definition. The low bits of such a generator
            // repeat quickly, so the high ones are used; the shift leaves 31 bits.
            s = s * 6364136223846793005ULL + 1442695040888963407ULL;
            const auto v = static_cast<int32_t>((s >> 33) % 35) + 1;
            // A repeated number is dropped and another is drawn, so the loop ends with five
            // different ones.
            if (std::find(d.main.begin(), d.main.end(), v) == d.main.end())
                d.main.push_back(v);
        }
        while (d.sub.size() < 2) {
            s = s * 6364136223846793005ULL + 1442695040888963407ULL;
            const auto v = static_cast<int32_t>((s >> 33) % 12) + 1;
            if (std::find(d.sub.begin(), d.sub.end(), v) == d.sub.end())
                d.sub.push_back(v);
        }
        // combination_rank gives 0 for numbers that do not ascend, which would turn the anchors
        // into 0 as well.
        std::sort(d.main.begin(), d.main.end());
        std::sort(d.sub.begin(), d.sub.end());
        draws.push_back(d);
    }
    return draws;
}

// Reads one draw per line as period, date, five main and two second-area numbers, kept in file
// order. If the file cannot be opened the list is empty, so the caller checks its size before
// indexing.
std::vector<recommend_draw> dlt_file_history() {
    std::ifstream in(test_data_path("dlt/daletou.csv"));
    std::vector<recommend_draw> draws;
    std::string line;
    // The first line is a heading and is read only to be skipped.
    std::getline(in, line);
    while (std::getline(in, line)) {
        // Quotes and commas become spaces, so the stream can split the fields at white space.
        std::replace(line.begin(), line.end(), '"', ' ');
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream f(line);
        recommend_draw d;
        // Read to step over the date field; without it the first main number would be taken from
        // the date.
        std::string date;
        f >> d.period >> date;
        d.main.resize(5);
        d.sub.resize(2);
        for (auto& v : d.main)
            f >> v;
        for (auto& v : d.sub)
            f >> v;
        draws.push_back(d);
    }
    return draws;
}

// The kind state and the zh_result rows are global. Resetting the one before and clearing the row
// count after each test keeps a test from seeing rows left by another.
class recommend_test : public ::testing::Test {
protected:
    void SetUp() override { reset_kind_state(); }
    void TearDown() override { zh_result_count = 0; }
    message_log log;
};

} // namespace

// Builds the full table of combinations and checks that rank gives each row's position and unrank
// gives the row back: 792 rows for 5 of 12 and 120 for 3 of 10.
TEST_F(recommend_test, rank_and_unrank_are_the_rows_of_the_whole_table) {
    struct play {
        int32_t lo, hi, k;
    };
    for (const play p : {play{1, 12, 5}, play{1, 10, 3}}) {
        // The generator takes the count of numbers per row from this global, so it has to be set
        // before the call.
        main_count = p.k;
        zh_result_count = 0;
        zh_chosen_buffer chosen{};
        // The lower limit is passed as one less than the smallest number: for 1 to 12 the
        // arguments are 0 and 12.
        ASSERT_TRUE(gen_main_zh_table(chosen, static_cast<uint8_t>(p.lo - 1), static_cast<uint8_t>(p.hi)));
        ASSERT_EQ(zh_result_count, combination_total(p.hi - p.lo + 1, p.k));
        for (int32_t r = 1; r <= zh_result_count; ++r) {
            std::vector<int32_t> row(static_cast<size_t>(p.k));
            // Both the rows and the numbers within a row are stored from index 1, while row itself
            // starts at 0.
            for (int32_t i = 0; i < p.k; ++i)
                row[static_cast<size_t>(i)] = zh_result[static_cast<size_t>(r)].b[static_cast<size_t>(i + 1)];
            ASSERT_EQ(combination_rank(p.lo, p.hi, row), r);
            std::vector<int32_t> back(static_cast<size_t>(p.k));
            combination_unrank(p.lo, p.hi, r, back);
            ASSERT_EQ(back, row);
        }
    }
    // The range 0 to 9 also holds ten values, so it has the same 120 rows; a lowest number of 0
    // must not shift the ranks.
    for (int64_t r = 1; r <= combination_total(10, 3); ++r) {
        std::vector<int32_t> c(3);
        combination_unrank(0, 9, r, c);
        EXPECT_EQ(combination_rank(0, 9, c), r);
    }
}

TEST_F(recommend_test, spot_rows_of_five_of_thirty_five_and_refusals) {
    // With 1, 2, 3, 4 fixed the last number runs from 5 to 35, which takes rows 1 to 31, so 1 2 3
    // 5 6 is row 32. The last row, 324632, equals the number of combinations.
    const std::vector<std::pair<std::vector<int32_t>, int64_t>> cases = {
        {{1, 2, 3, 4, 5}, 1}, {{1, 2, 3, 4, 6}, 2}, {{1, 2, 3, 5, 6}, 32}, {{31, 32, 33, 34, 35}, 324632}};
    for (const auto& [c, r] : cases) {
        EXPECT_EQ(combination_rank(1, 35, c), r);
        std::vector<int32_t> back(5);
        combination_unrank(1, 35, r, back);
        EXPECT_EQ(back, c);
    }
    // Not ascending, repeated or outside the range: no row.
    for (const std::vector<int32_t>& c :
         {std::vector<int32_t>{2, 1, 3, 4, 5}, {1, 1, 3, 4, 5}, {1, 2, 3, 4, 36}})
        EXPECT_EQ(combination_rank(1, 35, c), 0);
    // Ranks have no cap: 20 of 80 is exact, beyond 32 bits, and refused for the 32-bit offsets.
    const recommend_layout keno = plain(1, 80, 20);
    // The count still fits a signed 64-bit integer, whose limit is about 9.2 * 10^18, but no
    // 32-bit offset could reach its rows.
    EXPECT_EQ(main_rows(keno), 3535316142212174320LL);
    const std::string refusal = recommend_play_refusal(keno);
    EXPECT_NE(refusal.find("3535316142212174320"), std::string::npos);
    EXPECT_TRUE(recommend_play_refusal(dlt()).empty());
    EXPECT_TRUE(recommend_play_refusal(plain(1, 33, 6)).empty()); // past the old 1,000,000 rows
    std::vector<int32_t> last(6);
    // There are 1107568 ways to take 6 of 33, so this asks for the very last row.
    combination_unrank(1, 33, 1107568, last);
    EXPECT_EQ(last, (std::vector<int32_t>{28, 29, 30, 31, 32, 33}));
    // The % operator keeps the sign of the dividend, so -1 % 7 is -1; positive_mod lifts it to 6,
    // inside 0 to 6.
    EXPECT_EQ(positive_mod(-1, 7), 6);
    EXPECT_EQ(positive_mod(-14, 7), 0);
}

// Bets for an issue come from the draws before it, newest first. Issue 0 has none, issue 30 has 30
// although 100 are asked for, and issue 40 is cut to the 7 wanted.
TEST_F(recommend_test, single_bets_follow_the_rows_and_the_edge_lines) {
    const recommend_layout l = dlt();
    const std::vector<recommend_draw> draws = dlt_history(40);
    const tzntj_fa scheme{8, 1234};
    EXPECT_TRUE(single_bets(l, draws, 0, 100, scheme).empty());
    EXPECT_EQ(single_bets(l, draws, 30, 100, scheme).size(), 30u);
    EXPECT_EQ(single_bets(l, draws, 40, 7, scheme).size(), 7u);

    // One bet by hand: row R + L * P + O of the anchor draw 29 and past draw 29.
    const std::vector<recommend_bet> bets = single_bets(l, draws, 30, 100, scheme);
    // The newest draw before the issue is the anchor. bets[1] is the second bet, so its own row
    // comes from the draw before that, number 28.
    const int64_t p = combination_rank(1, 35, draws[29].main);
    const int64_t r = combination_rank(1, 35, draws[28].main);
    std::vector<int32_t> expect(5);
    // Taking 1 off before the remainder and adding it afterwards keeps the row within 1 to 324632.
    // Row 324632 stays itself, where a bare remainder would give 0, which is no row.
    combination_unrank(1, 35, positive_mod(r + 8 * p + 1234 - 1, 324632) + 1, expect);
    EXPECT_EQ(bets[1].main, expect);

    // Offsets differing by N give the same main numbers (the second area wraps by its own table);
    // lucky 0 drops the anchor.
    const int64_t n = main_rows(l);
    const std::vector<recommend_bet> wrapped =
        single_bets(l, draws, 30, 100, {8, static_cast<int32_t>(1234 + n)});
    ASSERT_EQ(wrapped.size(), bets.size());
    for (size_t i = 0; i < bets.size(); ++i)
        EXPECT_EQ(wrapped[i].main, bets[i].main);
    // With lucky number 0 the row is just the past draw's row plus 5. The expected value is built
    // without wrapping, so draw 29 must lie at least five rows before the end.
    const recommend_bet zero = single_bets(l, draws, 30, 1, {0, 5})[0];
    std::vector<int32_t> z(5);
    combination_unrank(1, 35, combination_rank(1, 35, draws[29].main) + 5, z);
    EXPECT_EQ(zero.main, z);

    // A draw not stored ascending gives anchor 0, so the lucky number has no effect.
    std::vector<recommend_draw> unsorted = draws;
    std::reverse(unsorted[29].main.begin(), unsorted[29].main.end());
    EXPECT_EQ(anchor_row(l, unsorted[29], false), 0);
    EXPECT_EQ(single_bets(l, unsorted, 30, 3, {8, 5})[1].main,
              single_bets(l, unsorted, 30, 3, {50, 5})[1].main);
    // With true the numbers are sorted before they are ranked, which gives the same anchor as the
    // untouched draw.
    EXPECT_EQ(anchor_row(l, unsorted[29], true), p);
}

// bet_line pads numbers to two digits and leaves a space at the end; saved_bet_line takes its
// separators from the caller and adds no trailing one.
TEST_F(recommend_test, lines_checks_and_saved_lines) {
    const recommend_layout l = dlt();
    const recommend_bet bet{{1, 5, 12, 23, 30}, {7, 9}};
    EXPECT_EQ(bet_line(l, bet), "01 05 12 23 30:07 09 ");
    EXPECT_EQ(bet_line(plain(1, 80, 3), {{1, 5, 12}, {}}), "01 05 12 ");
    EXPECT_EQ(saved_bet_line(l, {{1, 5, 12, 23, 30}, {7}}, " ", ":"), "01 05 12 23 30:07");
    EXPECT_EQ(saved_bet_line(l, bet, "", "+"), "0105122330+0709");
    const recommend_draw draw{2020001, {5, 12, 13, 14, 15}, {9, 10}};
    // The bet shares 5 and 12 with the main numbers and 9 with the second area: two hits and one.
    // The next case has no hit, so the mark after the name and the second-area part are left out.
    EXPECT_EQ(checked_line(l, "x", bet, draw), "x－－  中出红号2个；中出蓝号1个");
    EXPECT_EQ(checked_line(l, "x", bet, {1, {2, 3, 4, 6, 8}, {1, 2}}), "x  中出红号0个；");
}

TEST_F(recommend_test, verification_counts_every_bet_of_every_issue) {
    const recommend_layout l = dlt();
    const std::vector<recommend_draw> draws = dlt_history(12);
    const tzntj_fa scheme{3, 77};
    const outcome_counts counts = verify_scheme(l, draws, 8, 11, 5, scheme);
    // Each bet adds one to exactly one outcome, so the sum is the number of bets: issues 8 to 11
    // with 5 bets each give 20.
    int64_t total = 0;
    for (const int64_t c : counts)
        total += c;
    EXPECT_EQ(total, 20);
    // By hand: issue 8's first bet comes from draw 7 anchored on draw 7 sorted.
    const recommend_bet b = bet_from_draw(l, draws[7], 3, combination_rank(1, 35, draws[7].main), 77);
    const auto [h, s] = bet_hits(b, draws[8]);
    // Outcomes are indexed by main hits times 10 plus second-area hits. Other bets can land on the
    // same outcome, so the test asks for at least 1.
    EXPECT_GE(counts[static_cast<size_t>(h * 10 + s)], 1);
    outcome_counts c{};
    // Index 32 stands for 3 main and 2 second-area hits, index 10 for 1 and 0. The lines go from
    // the higher outcome down, skip empty outcomes and leave out the second area when its hits are
    // 0.
    c[32] = 2;
    c[10] = 5;
    EXPECT_EQ(verify_lines(l, c),
              (std::vector<std::string>{"中出红号3个，中2个蓝号,共2注", "中出红号1个,共5注"}));
    EXPECT_EQ(verify_caption(2020001, 2020005), "历史验证结果（预测期范围从2020001期至2020005期)");
    // Issue 0 has no draw before it.
    EXPECT_EQ(verify_scheme(l, draws, 0, 0, 5, scheme), outcome_counts{});
}

TEST_F(recommend_test, verification_on_the_workers_counts_as_on_one_thread) {
    use_spread_history(dlt_layout, 12); // the workers copy a working table
    const recommend_layout l = dlt();
    const std::vector<recommend_draw> draws = dlt_history(300);
    const tzntj_fa scheme{8, 123456};
    // Without a thread count this is the reference result; the run with 8 workers must match it
    // outcome by outcome.
    const outcome_counts one = verify_scheme(l, draws, 0, 299, 100, scheme);
    EXPECT_EQ(verify_scheme(l, draws, 0, 299, 100, scheme, 8), one);
    // Issues 0 to 99 add 0 + 1 + ... + 99 = 4950 bets and the next 200 issues add 100 each, 24950
    // together, so no bet is lost or counted twice.
    int64_t total = 0;
    for (const int64_t c : one)
        total += c;
    // Issue x has min(x, 100) draws before it.
    EXPECT_EQ(total, 99 * 100 / 2 + 200 * 100);
    // A cancel before the start counts nothing.
    walk_control stopped;
    stopped.cancel = true;
    EXPECT_EQ(verify_scheme(l, draws, 0, 299, 100, scheme, 8, &stopped), outcome_counts{});
}

TEST_F(recommend_test, compound_grid_rows_colours_of_text_and_hand_over_numbers) {
    const recommend_layout l = dlt();
    const std::vector<recommend_draw> draws = dlt_history(10);
    const compound_grid grid = compound_table(l, draws, 6, {8, 100}, 6, 3);
    // A heading, one row each for issues 6 to 9, and a last row for the issue after the newest
    // draw: 6 rows.
    ASSERT_EQ(grid.rows.size(), 1u + 10 - 6 + 1);
    EXPECT_EQ(grid.rows[0][0], "序号");
    EXPECT_EQ(grid.rows.back()[1], "预测期");
    // The predicted issue has no draw yet, so its drawn numbers and its hit text stay empty.
    EXPECT_EQ(grid.rows.back()[2], "");
    EXPECT_EQ(grid.rows.back()[4], "");
    // Row 1 is issue index 6, and the periods count up from 2020001, which gives 2020007.
    EXPECT_EQ(grid.rows[1][1], "2020007");
    // Computes the same pick as the table's first issue directly, so the cell text can be checked
    // against numbers.
    const recommend_bet pick = compound_pick(l, draws, 6, 8, 100, false, 6, 3);
    ASSERT_EQ(pick.main.size(), 6u);
    ASSERT_EQ(pick.sub.size(), 3u);
    EXPECT_TRUE(std::is_sorted(pick.main.begin(), pick.main.end()));
    const std::string cell = grid.rows[1][3];
    EXPECT_NE(cell.find(" ："), std::string::npos);
    // The hand-over reads the main numbers back out of the cell text. The last argument limits how
    // many are taken, so 3 gives the first three of the six.
    EXPECT_EQ(compound_cell_numbers(l, cell, 6), pick.main);
    EXPECT_EQ(compound_cell_numbers(l, cell, 3),
              std::vector<int32_t>(pick.main.begin(), pick.main.begin() + 3));
    // Hits are counted against draw 6, the issue the row predicts and not one the pick was built
    // from.
    const auto [h, s] = bet_hits(pick, draws[6]);
    EXPECT_EQ(grid.rows[1][4], "中出" + std::to_string(h) + "个红号," + std::to_string(s) + "个蓝号");
    EXPECT_FALSE(grid.summary.empty());
    // m and s past the range sizes are capped.
    const recommend_bet all = compound_pick(l, draws, 6, 8, 100, false, 50, 50);
    EXPECT_EQ(all.main.size(), 35u);
    EXPECT_EQ(all.sub.size(), 12u);
    // Offsets differing by the range size shuffle alike.
    EXPECT_EQ(compound_pick(l, draws, 6, 8, 100 + 35 * 12, false, 6, 3).main, pick.main);
}

TEST_F(recommend_test, scheme_and_condition_records_byte_for_byte) {
    zntj_scheme_set set;
    // Each scheme gets a different pair of values, so a swapped order or a shifted record would
    // show after decoding.
    for (int i = 0; i < ZNTJ_SCHEME_COUNT; ++i)
        set[size_t(i)] = {i + 1, 0x01020304 + i};
    const std::string bytes = encode_schemes(set);
    // Each scheme takes two 32-bit integers, 8 bytes, so 160 bytes hold 20 of them.
    ASSERT_EQ(bytes.size(), 160u);
    // Both numbers are stored low byte first. The length 8 is given because the text holds zero
    // bytes, at which a plain literal would end.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x01\x00\x00\x00\x04\x03\x02\x01", 8));
    EXPECT_EQ(decode_schemes(bytes), set);
    // A single missing byte makes the whole set unreadable; no part of it is returned.
    EXPECT_FALSE(decode_schemes(bytes.substr(0, 159)).has_value());
    seed_random_source(7);
    for (const tzntj_fa& s : new_schemes(324632)) {
        EXPECT_EQ(s.lucky, 8);
        EXPECT_GE(s.offset, 1);
        EXPECT_LE(s.offset, 324632);
    }

    // Eight 32-bit integers make the 32 bytes. 2020001 is hexadecimal 1ED2A1 and is stored as a1
    // d2 1e 00; -1 becomes four ff bytes.
    tdztj_yh_cond c{2020001, 2020005, 5, 3, -1, 1, 2, 9};
    const std::string one = encode_conditions(std::span(&c, 1));
    ASSERT_EQ(one.size(), 32u);
    EXPECT_EQ(one, std::string("\xa1\xd2\x1e\x00\xa5\xd2\x1e\x00\x05\x00\x00\x00\x03\x00\x00\x00"
                               "\xff\xff\xff\xff\x01\x00\x00\x00\x02\x00\x00\x00\x09\x00\x00\x00",
                               32));
    std::string error;
    const auto back = decode_conditions(one, error);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ((*back)[0].from_qh, 2020001);
    EXPECT_EQ((*back)[0].sign, 1);
    EXPECT_EQ((*back)[0].matched, 9);
    // A length that is not a whole number of records is refused, and error then says why.
    EXPECT_FALSE(decode_conditions(one.substr(0, 31), error).has_value());
    EXPECT_FALSE(error.empty());
    // Twenty-one intact records are refused because of their number, not their content.
    std::string many;
    for (int i = 0; i < 21; ++i)
        many += one;
    EXPECT_FALSE(decode_conditions(many, error).has_value());
    // Empty input counts as a valid empty list. Dereferencing the result relies on that, since a
    // refusal would hold no value.
    EXPECT_TRUE(decode_conditions("", error)->empty());
}

// The fields are first and last period, number of issues, main hits, second-area hits, comparison,
// wanted count and matched count. Hits of -1 mean no demand on that area; comparison 0 reads >=
// and 1 reads <=.
TEST_F(recommend_test, condition_text) {
    const recommend_layout l = dlt();
    EXPECT_EQ(condition_text(l, {2020001, 2020005, 5, 3, -1, 0, 2, 0}),
              "2020001期至2020005期（共5期内），中出红号3个，符合条件的>=2注");
    EXPECT_EQ(condition_text(l, {1, 2, 2, -1, 1, 1, 0, 0}),
              "1期至2期（共2期内），而且蓝号中出1个，符合条件的<=0注");
    // The condition asks for one second-area hit, but the layout has no such area, so that part
    // drops out of the text.
    EXPECT_EQ(condition_text(plain(1, 80, 5), {1, 2, 2, -1, 1, 1, 0, 0}),
              "1期至2期（共2期内），符合条件的<=0注");
}

TEST_F(recommend_test, optimiser_answers_as_the_plain_replay_does) {
    offset_search s;
    s.layout = plain(1, 12, 5); // N = 792: every offset can be checked by hand
    s.draws = dlt_history(30);
    // Folds numbers from 1 to 35 into 1 to 12, for example 13 to 1 and 35 to 11. Folding can
    // create repeats, so these are removed and the smallest missing numbers fill the draw up to
    // five.
    for (auto& d : s.draws) {
        for (auto& v : d.main)
            v = (v - 1) % 12 + 1;
        // unique removes only neighbouring repeats, so the numbers have to be sorted first; the
        // sort after filling up restores the order that ranks need.
        std::sort(d.main.begin(), d.main.end());
        d.main.erase(std::unique(d.main.begin(), d.main.end()), d.main.end());
        for (int32_t v = 1; d.main.size() < 5; ++v)
            if (std::find(d.main.begin(), d.main.end(), v) == d.main.end())
                d.main.push_back(v);
        std::sort(d.main.begin(), d.main.end());
        d.sub.clear();
    }
    s.lucky = 8;
    s.bets_per_issue = 10;
    const int64_t n = 792;
    // An empty list takes the first offset.
    EXPECT_EQ(search_offset(s, 100, 1).found, 100);

    for (int32_t mode : {0, 1}) {
        s.mode = mode;
        s.fstj_count = 4;
        // Periods 2020020 to 2020024 are draws 19 to 23. Across them at least 2 bets must hit
        // exactly 3 main numbers.
        s.conds = {{2020020, 2020024, 5, 3, -1, 0, 2, 0}};
        // One slot more than there are offsets, so an offset is its own index. Slot 0 stays false
        // and the first match found is at least 1.
        std::vector<bool> ok(static_cast<size_t>(n + 1));
        for (int64_t o = 1; o <= n; ++o)
            ok[static_cast<size_t>(o)] = offset_satisfies(s, o);
        // If no offset met the condition, the comparisons below would pass without having tested a
        // hit.
        ASSERT_TRUE(std::count(ok.begin(), ok.end(), true) > 0) << mode;
        // Start just past a satisfying offset O: the search must wrap round to O itself, the last
        // offset tried.
        const auto first_ok = std::find(ok.begin(), ok.end(), true) - ok.begin();
        // The reference answer: steps upward from start through the table, wraps from 792 to 1 and
        // returns the first satisfying offset. From 792 the next one tried is 1. After 792 steps
        // it gives -1.
        const auto only_ok = [&](int64_t start) {
            for (int64_t t = 0; t < n; ++t) {
                const int64_t o = positive_mod(start - 1 + t, n) + 1;
                if (ok[static_cast<size_t>(o)])
                    return o;
            }
            return int64_t{-1};
        };
        // The starts cover the first offset, a start that satisfies at once, one that may have to
        // go the long way round, and one that wraps after a single step.
        for (const int64_t start : {int64_t{1}, int64_t{first_ok}, int64_t{first_ok + 1}, int64_t{n}}) {
            const offset_search_result one = search_offset(s, start, 1);
            EXPECT_EQ(one.found, only_ok(start)) << mode << " " << start;
            // Worker threads copy the working table, so it is filled before the threaded run. The
            // search itself takes its draws from s, and its answer must not change.
            fill_work_dm({{1, 2, 3, 4, 5}});
            EXPECT_EQ(search_offset(s, start, 8).found, one.found) << mode << " " << start;
        }
        // A condition no offset meets: every offset is tried, none found.
        s.conds.push_back({2020020, 2020024, 5, -1, -1, 1, -1, 0});
        // The added condition wants a count of at most -1, which no count can meet. Conditions
        // must hold together, so the search goes through all 792 offsets and gives up.
        const offset_search_result none = search_offset(s, 5, 1);
        EXPECT_EQ(none.found, -1);
        EXPECT_EQ(none.tried, n);
        // A range outside the replayed issues never counts.
        s.conds = {{2030001, 2030005, 5, -1, -1, 0, 1, 0}};
        // The condition wants at least 1 matching bet, but its periods lie outside the history, so
        // the count stays 0.
        EXPECT_EQ(search_offset(s, 5, 1).found, -1);
    }
}

// The worst case for the search: the one satisfying offset is 999 and the start is 1000, so it is
// tried last, after going up to 324632 and wrapping to 1.
TEST_F(recommend_test, only_the_offset_just_below_the_start_satisfies) {
    offset_search s;
    s.layout = dlt();
    s.draws = dlt_history(20);
    s.lucky = 8;
    s.bets_per_issue = 1;
    // One issue, one bet: ask for the exact bet the offset start - 1 builds.
    const int64_t start = 1000;
    // With one bet per issue, the bet for draw 19 is built from draw 18, which also serves as its
    // anchor.
    const int64_t anchor = anchor_row(s.layout, s.draws[18], true);
    const recommend_bet bet = bet_from_draw(s.layout, s.draws[18], 8, anchor, start - 1);
    // Draw 19 is overwritten with that bet, so it hits 5 + 2. This does not disturb the bet, which
    // depends on draw 18. Each other offset in the range leads to other main numbers.
    s.draws[19].main = bet.main;
    s.draws[19].sub = bet.sub;
    s.conds = {{2020020, 2020020, 1, 5, 2, 0, 1, 0}};
    const offset_search_result r = search_offset(s, start, 1);
    EXPECT_EQ(r.found, start - 1);
    EXPECT_EQ(r.tried, main_rows(s.layout));
}

TEST_F(recommend_test, the_optimiser_on_the_shipped_five_plus_two_history) {
    offset_search s;
    s.layout = dlt();
    s.draws = dlt_file_history();
    // Guards the indexes below: a missing or shortened file would otherwise be read past its end.
    ASSERT_EQ(s.draws.size(), 2751u);
    s.lucky = 8;
    s.bets_per_issue = 100;
    // Draws 2740 to 2744 are five consecutive draws, matching the 5 in the condition; their
    // periods are read from the file and not assumed to be consecutive.
    const int32_t a = s.draws[2740].period;
    const int32_t e = s.draws[2744].period;
    s.conds = {{a, e, 5, 3, -1, 0, 2, 0}};
    const offset_search_result one = search_offset(s, 1, 1);
    // Stops here on -1, which is no offset and could not be replayed in the next check.
    ASSERT_NE(one.found, -1);
    EXPECT_TRUE(offset_satisfies(s, one.found));
    fill_work_dm({{1, 2, 3, 4, 5}});
    // Several offsets may satisfy the condition, so four threads must still return the first one
    // from the start and not whichever a worker meets first.
    EXPECT_EQ(search_offset(s, 1, 4).found, one.found);
}

TEST_F(recommend_test, draws_are_read_from_the_working_table) {
    use_layout(dlt_layout);
    fill_work_dm({{1, 2, 3, 4, 5, 6, 7}, {8, 9, 10, 11, 12, 1, 2}});
    // The last argument is the number of main numbers stored per row. It fixes where the second
    // area begins, separately from how many main numbers the play uses.
    std::vector<recommend_draw> d = recommend_draws_of(*work_dm, dlt(), 5);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[1].period, 2020002);
    EXPECT_EQ(d[0].main, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(d[0].sub, (std::vector<int32_t>{6, 7}));
    // A play of fewer main numbers reads the first ones; the second area stays where the kind keeps it.
    recommend_layout three = dlt();
    three.main_count = 3;
    d = recommend_draws_of(*work_dm, three, 5);
    EXPECT_EQ(d[1].main, (std::vector<int32_t>{8, 9, 10}));
    EXPECT_EQ(d[1].sub, (std::vector<int32_t>{1, 2}));
}

// A missing file is replaced at load time by newly made schemes, which are written out at once;
// the 2 in the file names is the number passed in.
TEST_F(recommend_test, scheme_files_are_made_when_missing_and_kept_when_short) {
    temp_folder dir;
    const std::string root = dir.path() + "/";
    // The folder is made before the load, which has to write its files there.
    std::filesystem::create_directories(root + "save");
    seed_random_source(3);
    zntj_scheme_set single{};
    zntj_scheme_set compound{};
    load_scheme_files(root, 2, 324632, single, compound);
    EXPECT_EQ(read_file_bytes(root + "save/dztj2.dz"), encode_schemes(single));
    EXPECT_EQ(read_file_bytes(root + "save/fstj2.fs"), encode_schemes(compound));
    EXPECT_EQ(single[0].lucky, 8);

    // A short file leaves the schemes as they were, says so, and is kept as .bad by the next save.
    write_file_atomic(root + "save/dztj2.dz", std::string(159, '\1'));
    const zntj_scheme_set before = single;
    // Cleared so that the count below covers the second load alone. The compound file is still
    // whole, so a single message is expected.
    log.texts.clear();
    load_scheme_files(root, 2, 324632, single, compound);
    EXPECT_EQ(single, before);
    EXPECT_EQ(log.texts.size(), 1u);
    // The unreadable bytes move to the .bad file before the schemes in memory are written, so the
    // save does not destroy them.
    save_scheme_files(root, 2, single, compound);
    EXPECT_EQ(read_file_bytes(root + "save/dztj2.dz.bad"), std::string(159, '\1'));
    EXPECT_EQ(read_file_bytes(root + "save/dztj2.dz"), encode_schemes(single));
}

TEST_F(recommend_test, the_prediction_row_is_no_draw) {
    use_spread_history(dlt_layout, 3);
    // The new row becomes the current one, so set_field marks it as the prediction row. It must
    // not count as a draw, or bets would be built from numbers not yet drawn.
    work_dm->append();
    work_dm->set_field(0, PREDICT_QH);
    const std::vector<recommend_draw> draws = recommend_draws_of(*work_dm, dlt(), 5);
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws.back().period, 2020003);
}

TEST_F(recommend_test, hand_over_rows_and_group_line) {
    // Puts the main numbers of each bet into the global rows, which start at index 1, as do the
    // numbers within a row.
    put_bets_in_zh_result({{{1, 5, 12, 23, 30}, {7, 9}}, {{2, 3, 4, 5, 6}, {1, 2}}});
    ASSERT_EQ(zh_result_count, 2);
    EXPECT_EQ(zh_result[1].b[1], 1);
    EXPECT_EQ(zh_result[1].b[5], 30);
    EXPECT_EQ(zh_result[1].b[6], 0); // the second area stays out of the workbench's rows
    EXPECT_EQ(zh_result[2].b[3], 4);
    // The numbers here go from index 1 to n, so 3 is at 1 and 35 at 6. The last argument is both
    // the count in the text and the single entry in values.
    const compound_group g = compound_number_group({3, 15, 27, 30, 31, 35}, 5);
    EXPECT_EQ(g.line, "号码组: 3  15  27  30  31  35;出现个数: 5");
    EXPECT_EQ(g.row.n, 6);
    EXPECT_EQ(g.row.numbers[1], 3);
    EXPECT_EQ(g.row.numbers[6], 35);
    EXPECT_EQ(g.row.values, std::vector<int32_t>{5});
}

// The row decides first: heading and prediction row have their own background with black text,
// whatever the column. In between, the column picks the text colour, and columns 3 and 4 share
// one.
TEST_F(recommend_test, compound_cell_colours_by_row_and_column) {
    struct cell {
        int32_t row, column;
        t_color background, text;
    };
    // Five rows: the header, three period rows, the prediction row.
    for (const cell& c : std::vector<cell>{{0, 0, rgb(251, 183, 166), color_black},
                                           {0, 4, rgb(251, 183, 166), color_black},
                                           {1, 0, color_white, rgb(0, 0, 255)},
                                           {2, 1, color_white, rgb(204, 102, 219)},
                                           {3, 2, color_white, rgb(255, 0, 0)},
                                           {3, 3, color_white, rgb(194, 75, 24)},
                                           {1, 4, color_white, rgb(194, 75, 24)},
                                           {4, 1, rgb(255, 162, 255), color_black}}) {
        // The total of 5 rows is passed because the prediction row is known only as the last one,
        // here row 4.
        const recommend_cell_colours got = compound_cell_colours(c.row, c.column, 5);
        EXPECT_EQ(got.background, c.background) << c.row << "," << c.column;
        EXPECT_EQ(got.text, c.text) << c.row << "," << c.column;
    }
}

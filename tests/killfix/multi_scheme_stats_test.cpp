/*
 * Checks the statistics that run several schemes over the latest periods and count, for each value
 * of an indicator, how many schemes pick it. The tests write constant formulas into the shared
 * selfsh table, so the votes are known in advance, then pass a request to gather_pltj. Its result
 * is compared as text through pltj_text or as chart records through pltj_error_chart.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "core/errors.h"
#include "killfix/multi_scheme_stats.h"
#include "killfix_support.h"

namespace {

class multi_scheme_stats_test : public killfix_test {
protected:
    // Schemes are numbered from 1 here and in the requests, but from 0 in the table. Slots beyond
    // the given texts keep their old content, so a test that runs several cases must reset the
    // store in between.
    static void put(int32_t scheme, const std::vector<std::string>& texts) {
        for (size_t i = 0; i < texts.size(); ++i)
            selfsh_fa_texts.slot(scheme - 1, static_cast<int32_t>(i)) = texts[i];
    }
    // z_num1 over 0..9; the last T rows of the small history, whose z_num1 reads 1 3 2 5 1 3.
    static pltj_request request(int32_t a, int32_t b, int32_t n, int32_t t) {
        pltj_request q;
        q.scheme_from = a;
        q.scheme_to = b;
        q.formula_count = n;
        q.periods = t;
        q.value_from = 0;
        q.value_to = 9;
        q.indicator = "z_num1";
        return q;
    }
    // Returns one period's block, from its heading up to the next empty line. A period that is not
    // found gives an empty list, which then fails the comparison.
    static std::vector<std::string> row_lines(const std::vector<std::string>& text,
                                              const std::string& period) {
        const auto at = std::find(text.begin(), text.end(), "期号：" + period);
        std::vector<std::string> out;
        for (auto it = at; it != text.end() && !it->empty(); ++it)
            out.push_back(*it);
        return out;
    }
};

} // namespace

TEST_F(multi_scheme_stats_test, rows_count_the_schemes_that_pick_each_value) {
    struct stats_case {
        const char* name;
        std::vector<std::vector<std::string>> schemes; // schemes 1..
        pltj_request q;
        std::string period;
        std::vector<std::string> lines;
    };
    // Two periods mean 2020006 and the coming draw. In each scheme 7 has three votes of four and
    // is picked, while the single vote for 2, 1 or 9 is not enough.
    pltj_request three = request(1, 3, 4, 2);
    // A range that runs backwards is no error: the rows are still made, with each value at count
    // 0.
    pltj_request none = request(3, 1, 4, 2);
    pltj_request highest = request(1, 1, 5, 2);
    highest.only_highest = true;
    // The formulas give 11 and 12, both outside 0..9. All ten values then tie at zero votes, so
    // each one is picked: ten picks over ten values, average 1.
    pltj_request outside = request(1, 1, 2, 2);
    outside.only_highest = true;
    // The average is the picks divided by the ten values without a fraction, so 3/10 shows as 0.
    // The X marks the line holding the real value, which is 3 for 2020006. A count that no value
    // reached still gets its line, as 1 and 2 do in the first case.
    const std::vector<stats_case> cases = {
        {"7 from three of four formulas in three schemes",
         {{"7", "7", "7", "2"}, {"7", "7", "7", "1"}, {"7", "[q]7", "7", "9"}},
         three,
         "2020006",
         {"期号：2020006", "====总共3次，平均0次====", " X 共0次：0,1,2,3,4,5,6,8,9,", "   共1次：",
          "   共2次：", "   共3次：7,"}},
        {"a > b examines no scheme",
         {},
         none,
         "2020006",
         {"期号：2020006", "====总共0次，平均0次====", " X 共0次：0,1,2,3,4,5,6,7,8,9,"}},
        {"the tied most frequent values are both picked",
         {{"4", "4", "6", "6", "3"}},
         highest,
         "2020006",
         {"期号：2020006", "====总共2次，平均0次====", " X 共0次：0,1,2,3,5,7,8,9,", "   共1次：4,6,"}},
        {"nothing in range: every value is picked",
         {{"11", "12"}},
         outside,
         "2020006",
         {"期号：2020006", "====总共10次，平均1次====", "   共0次：", " X 共1次：0,1,2,3,4,5,6,7,8,9,"}},
        {"the coming draw has no real value and no mark",
         {{"7", "7", "7", "2"}, {"7", "7", "7", "1"}, {"7", "7", "7", "9"}},
         three,
         "预测期",
         {"期号：预测期", "====总共3次，平均0次====", "   共0次：0,1,2,3,4,5,6,8,9,", "   共1次：",
          "   共2次：", "   共3次：7,"}},
    };
    for (const stats_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, formulas of the previous case would vote in schemes or slots the next one
        // does not overwrite.
        reset_killfix_state();
        for (size_t s = 0; s < c.schemes.size(); ++s)
            put(static_cast<int32_t>(s) + 1, c.schemes[s]);
        const pltj_result r = gather_pltj(c.q);
        ASSERT_EQ(r.rows.size(), 2u);
        EXPECT_EQ(row_lines(pltj_text(r), c.period), c.lines);
    }
}

TEST_F(multi_scheme_stats_test, the_error_chart_counts_the_schemes_that_picked_the_real_value) {
    put(1, {"3", "3", "1"});
    put(2, {"3", "3", "5"});
    pltj_request q = request(1, 2, 3, 4);
    // Gathering must leave the caller's working table and cursor as they were, so both are
    // recorded before the run and compared after it.
    const std::vector<tdm_rec> before = records_of(*work_dm);
    const cursor_state cursor = cursor_now();
    const pltj_result r = gather_pltj(q);
    EXPECT_TRUE(same_records(records_of(*work_dm), before));
    EXPECT_EQ(cursor_now(), cursor);
    const pltj_chart chart = pltj_error_chart(r);
    // Rows 2020004 .. 2020006 and the coming draw; z_num1 5, 1, 3 there; 3 picked by both schemes.
    ASSERT_EQ(chart.records.size(), 3u);
    // The highest count in the chart: both schemes picked 3.
    EXPECT_EQ(chart.high, 2);
    std::vector<int32_t> periods, counts;
    for (const tdm_rec& rec : chart.records) {
        periods.push_back(rec.fields[0]);
        counts.push_back(rec.fields[23]);
        EXPECT_EQ(rec.fields[1], -1);
    }
    EXPECT_EQ(periods, (std::vector<int32_t>{2020004, 2020005, 2020006}));
    // For 2020004 and 2020005 the real values 5 and 1 have one vote of three in a single scheme,
    // too few to be picked. For 2020006 both schemes picked 3. The coming draw has no real value
    // and so no record.
    EXPECT_EQ(counts, (std::vector<int32_t>{0, 0, 2}));

    // Splitting the work over four threads must not change a single line of the text.
    q.threads = 4;
    EXPECT_EQ(pltj_text(gather_pltj(q)), pltj_text(r));
}

TEST_F(multi_scheme_stats_test, a_period_count_outside_the_history_is_refused) {
    put(1, {"1"});
    // The small history has six rows, so 0 and 7 lie just outside the accepted 1..6.
    for (int32_t t : {0, 7})
        EXPECT_THROW(gather_pltj(request(1, 1, 1, t)), engine_error);
    EXPECT_NO_THROW(gather_pltj(request(1, 1, 1, 6)));
    pltj_request bad = request(1, 1, 1, 2);
    bad.indicator = "";
    EXPECT_THROW(gather_pltj(bad), engine_error);
}

/*
 * Builds two text tables in memory from the records of work_dm, a caption row first and then one
 * row per record in order. The cold, warm and hot table works through shared lists that
 * classify_numbers_lwr sets, so its cells depend on the order of those calls. The zone and
 * remainder table needs no such state: it counts each draw's main numbers into small vectors and
 * joins the counts into ratio texts.
 */
#include "trend/regular_tables.h"

#include <span>

#include "core/draw/draw_table.h"
#include "core/draw/zone_tables.h"
#include "core/globals.h"
#include "core/text/number_text.h"
#include "formula/globals.h"
#include "formula/support/containers.h"
#include "formula/support/omission_stats.h"
#include "trend/workbench_chart.h"

namespace {

// Positions in a tseqlist run from 1. Every number is followed by a comma, the last one too, and
// an empty list gives an empty text.
std::string list_text(const tseqlist& list) {
    std::string s;
    for (int32_t i = 1; i <= list.count(); ++i)
        s += format_two_digits(list.get(i)) + ",";
    return s;
}

// Counts 2, 0 and 4 give "2:0:4"; zero counts are kept so that each place keeps its meaning.
std::string ratio_text(const std::vector<int32_t>& counts) {
    std::string s;
    for (size_t i = 0; i < counts.size(); ++i)
        s += (i ? ":" : "") + std::to_string(counts[i]);
    return s;
}

} // namespace

// A bound belongs to the zone it closes. If bounds[1] is 11 and bounds[2] is 22 with k = 3, then
// 11 gives 1, 12 gives 2 and 23 falls through to 3. bounds[0] is not read.
int32_t zone_of(int32_t v, int32_t k) {
    const std::span<const int32_t> bounds = zone_bounds_of(k);
    for (int32_t i = 1; i < k; ++i)
        if (bounds[size_t(i)] >= v)
            return i;
    return k;
}

text_rows cgsjb3_rows(const std::string& main_caption) {
    const t_s_dm& dm = *work_dm;
    text_rows rows{{"期数", main_caption + "冷温热比", main_caption + "本期开奖冷号",
                    main_caption + "本期开奖温号", main_caption + "本期开奖热号",
                    main_caption + "下期冷温热号"}};
    for (int32_t r = 1; r <= dm.record_count(); ++r) {
        const tdm_rec& rec = dm.record(r);
        std::vector<std::string> row(6);
        row[0] = chart_point_label(rec.fields[0]);
        classify_numbers_lwr(rec.fields[0]);
        // Must be written before the lists are classified again below, since this column shows the
        // state at the row's own record.
        row[5] = "冷号：" + list_text(*red_cold_list) + " 温号：" + list_text(*red_warm_list) + " 热号：" +
                 list_text(*red_hot_list);
        // The draw is judged by the state before it. Record 1 has no predecessor and keeps the
        // classification just made at itself.
        if (r > 1)
            classify_numbers_lwr(dm.record(r - 1).fields[0]);
        const tseqlist* lists[3] = {red_cold_list, red_warm_list, red_hot_list};
        int32_t counts[3] = {};
        // Numbers are added in field order within each class. A number found in none of the lists
        // is left out, so the ratio can add up to less than main_count.
        for (int c = 0; c < 3; ++c)
            for (int32_t p = 1; p <= main_count; ++p)
                for (int32_t i = 1; i <= lists[c]->count(); ++i)
                    if (lists[c]->get(i) == rec.fields[p]) {
                        ++counts[c];
                        row[size_t(2 + c)] += format_two_digits(rec.fields[p]) + ",";
                    }
        row[1] = ratio_text({counts[0], counts[1], counts[2]});
        rows.push_back(std::move(row));
    }
    return rows;
}

text_rows cgsjb2_rows(const std::string& sub_caption) {
    const t_s_dm& dm = *work_dm;
    std::vector<std::string> head{"期数"};
    for (int32_t i = 1; i <= main_count; ++i)
        head.push_back("第" + std::to_string(i) + "位");
    for (int32_t i = 1; i <= sub_count; ++i)
        head.push_back(sub_count == 1 ? sub_caption : sub_caption + std::to_string(i));
    for (const char* c : {"小大比", "三区比", "五区比", "七区比", "除三余数比", "除四余数比", "除五余数比"})
        head.push_back(c);
    text_rows rows{head};
    for (int32_t r = 1; r <= dm.record_count(); ++r) {
        const tdm_rec& rec = dm.record(r);
        std::vector<std::string> row{chart_point_label(rec.fields[0])};
        for (int32_t i = 1; i <= main_count + sub_count; ++i)
            row.push_back(format_two_digits(rec.fields[i]));
        // The vector sizes double as zone count and divisor, and their order must match the
        // captions above.
        std::vector<int32_t> zones[4] = {std::vector<int32_t>(2), std::vector<int32_t>(3),
                                         std::vector<int32_t>(5), std::vector<int32_t>(7)};
        std::vector<int32_t> rests[3] = {std::vector<int32_t>(3), std::vector<int32_t>(4),
                                         std::vector<int32_t>(5)};
        for (int32_t p = 1; p <= main_count; ++p) {
            const int32_t v = rec.fields[p];
            for (std::vector<int32_t>& z : zones)
                ++z[size_t(zone_of(v, int32_t(z.size())) - 1)];
            // Place 0 counts remainder 0: the number 7 raises place 1 for divisor 3, place 3 for 4
            // and place 2 for 5.
            for (std::vector<int32_t>& m : rests)
                ++m[size_t(v % int32_t(m.size()))];
        }
        for (const std::vector<int32_t>& z : zones)
            row.push_back(ratio_text(z));
        for (const std::vector<int32_t>& m : rests)
            row.push_back(ratio_text(m));
        rows.push_back(std::move(row));
    }
    return rows;
}

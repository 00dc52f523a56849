/*
 * Moves recommended numbers into the combination workbench's own shapes: single bets overwrite the
 * global zh_result table, compound numbers come back as a group value and touch no global.
 */
#include "predict/recommend_hand_over.h"

#include <algorithm>

#include "core/errors.h"

void put_bets_in_zh_result(const std::vector<recommend_bet>& bets) {
    // Rows start at 1, so row 0 needs room too; checking before any write leaves the old table
    // intact on refusal.
    if (bets.size() + 1 > zh_result.size())
        throw range_error();
    int32_t row = 0;
    for (const recommend_bet& bet : bets) {
        tzh_result_rec& rec = zh_result[static_cast<size_t>(++row)];
        rec = {};
        for (size_t i = 0; i < bet.main.size() && i + 1 < rec.b.size(); ++i)
            rec.b[i + 1] = static_cast<uint8_t>(bet.main[i]);
    }
    zh_result_count = row;
}

compound_group compound_number_group(const std::vector<int32_t>& numbers, int32_t main_count) {
    compound_group g;
    g.line = "号码组: ";
    for (size_t i = 0; i < numbers.size() && g.row.n < 80; ++i) {
        g.row.numbers[++g.row.n] = static_cast<uint8_t>(numbers[i]);
        g.line += (i > 0 ? "  " : "") + std::to_string(numbers[i]);
    }
    g.row.values = {main_count};
    g.line += ";出现个数: " + std::to_string(main_count);
    return g;
}

/*
 * Follows a reported draw from a fixed character buffer through strict parsing to the popup text
 * and the stored record. Parsing takes the number areas of a lottery kind and gives an empty
 * result for text that does not fit them exactly.
 */
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "core/draw/new_draw_result.h"

namespace {
// Two areas, each as count, lowest and highest number: dlt is 5 numbers from 1 to 35, then 2 from
// 1 to 12. Zeros mean no second area.
const draw_areas keno{20, 1, 80, 0, 0, 0};
const draw_areas dlt{5, 1, 35, 2, 1, 12};
const char* const keno_draw = "2024001 01,02,03,04,05,06,07,08,09,10,11,12,13,14,15,16,17,18,19,80";
} // namespace

TEST(new_draw_result, buffer_text_stops_at_nul_inside_the_buffer) {
    char buffer[NEW_DRAW_BUFFER_SIZE];
    std::memset(buffer, 'x', sizeof buffer); // unterminated
    // Without a NUL the text is cut one short of the buffer size.
    EXPECT_EQ(new_draw_buffer_text(buffer, sizeof buffer).size(), NEW_DRAW_BUFFER_SIZE - 1);
    std::strcpy(buffer, "2024001 1");
    EXPECT_EQ(new_draw_buffer_text(buffer, sizeof buffer), "2024001 1");
}

TEST(new_draw_result, only_a_draw_of_the_kind_is_taken) {
    auto d = parse_new_draw(keno_draw, keno);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->period, 2024001);
    EXPECT_EQ(d->numbers.size(), 20u);
    EXPECT_EQ(d->numbers.back(), 80);
    // Blank, hyphen and comma may be mixed between numbers.
    auto two = parse_new_draw("2024002 01 02 03 04 05-06,12", dlt);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->numbers, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 12}));

    struct row {
        const char* text;
        const char* why;
    };
    const row rows[] = {
        {"2024001", "no blank"},
        {"2024001,01,02,03,04,05,06,07", "no blank after the period"},
        {"2024001  01 02 03 04 05 06 07", "two blanks"},
        {"x2024001 01 02 03 04 05 06 07", "period not digits"},
        {"2024001 01 02 03 04 05 06", "one number short"},
        {"2024001 01 02 03 04 05 06 07 08", "one number more"},
        {"2024001 01 02 03 04 36 06 07", "first area out of range"},
        {"2024001 01 02 03 04 05 06 13", "second area out of range"},
        {"2024001 00 02 03 04 05 06 07", "below the range"},
        {"2024001 01 02 03 04 05 06 07 ", "trailing blank"},
        {"2024001 01;02 03 04 05 06 07", "other separator"},
        {"9999999999 01 02 03 04 05 06 07", "period too long"},
        {"", "empty"},
    };
    for (const row& r : rows)
        EXPECT_FALSE(parse_new_draw(r.text, dlt)) << r.why;
}

TEST(new_draw_result, popup_text) {
    // The popup shows the first 15 characters after the blank, which is five numbers with their
    // commas. Without a blank the period stays empty and the whole text counts as numbers.
    EXPECT_EQ(new_draw_popup_text(keno_draw), "第【2024001】期 奖号【01,02,03,04,05,...】");
    EXPECT_EQ(new_draw_popup_text("0102"), "第【】期 奖号【0102...】");
}

TEST(new_draw_result, record_of_a_draw) {
    tdm_rec rec = reported_draw_record({2024002, {3, 4}});
    // The period sits in field 0, the numbers follow from field 1, and unused fields are zero.
    EXPECT_EQ(rec.fields[0], 2024002);
    EXPECT_EQ(rec.fields[2], 4);
    EXPECT_EQ(rec.fields[3], 0);
    EXPECT_EQ(rec.text_len, 0);
}

/*
 * Drives the notice scroller tick by tick with made-up text and label sizes, so positions can be
 * checked without a window. The first strip slides a notice down into place, lets it stand, then
 * moves it out downwards or, if too wide, sideways; the second runs as a marquee. The scroller
 * advances the index in the lists it was given, and the tests watch that index to see a notice
 * end.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/shell/notice_scroller.h"

namespace {
// The lists must stay declared before s, because members are built in declaration order and s is
// given both.
struct scroller_run {
    tnoticeinfo first, second;
    notice_scroller s{first, second};

    explicit scroller_run(std::vector<std::string> texts) {
        for (const std::string& t : texts)
            first.entries[first.count++].text = t;
        s.strip_laid_out(20);
    }
    // One tick with text widths from the text's length (10 pixels per character).
    notice_frame tick() {
        notice_measures m;
        m.text1_width = static_cast<int>(s.current_text1().size()) * 10;
        m.text1_height = 14;
        m.label1_width = 100;
        m.label1_height = 20;
        m.text2_width = static_cast<int>(s.current_text2().size()) * 10;
        m.label2_width = 300;
        return s.tick(m);
    }
};
} // namespace

TEST(notice_scroller, a_fitting_notice_slides_in_stands_and_slides_out) {
    scroller_run r({"abc", "de"});
    notice_frame f;
    for (int i = 0; i < 20; ++i)
        f = r.tick();
    EXPECT_EQ(f.y1, 0); // in place after sliding 20 pixels
    for (int i = 0; i < 399; ++i)
        EXPECT_EQ(r.tick().y1, 0);
    f = r.tick(); // the 400th standing tick moves it on
    EXPECT_EQ(f.y1, 1);
    EXPECT_EQ(f.x1, 1);
    while (r.first.index == 0)
        f = r.tick();
    // The text is 14 pixels high, so 15 is the first position fully past it; tag1 then goes back
    // to -20 for the next notice.
    EXPECT_EQ(f.y1, 15); // below the text's height: gone, the next starts above
    EXPECT_EQ(r.s.tag1, -20);
    EXPECT_EQ(r.tick().text1, "de");
}

TEST(notice_scroller, a_wide_notice_runs_sideways_from_zero) {
    scroller_run r({"0123456789ABCDEF", "x"}); // 160 pixels in a 100-pixel label
    // 20 ticks of sliding plus 400 of standing; the last one switches to the sideways run.
    for (int i = 0; i < 420; ++i)
        r.tick();
    EXPECT_TRUE(r.s.notice_horizontal);
    std::vector<int> xs;
    while (r.s.notice_horizontal)
        xs.push_back(r.tick().x1);
    EXPECT_EQ(xs.front(), -1);
    EXPECT_EQ(xs.back(), -161);
    EXPECT_EQ(r.first.index, 1);
    EXPECT_EQ(r.s.tag1, -20);
}

TEST(notice_scroller, three_notices_take_turns) {
    scroller_run r({"a", "b", "c"});
    std::vector<std::string> shown;
    // One short notice takes 20 + 400 + 14 = 434 ticks, so the fourth text shows up after about
    // 1300. The bound only ends the loop if the turns stall.
    for (int i = 0; i < 5000 && shown.size() < 4; ++i) {
        std::string t = r.tick().text1;
        if (shown.empty() || shown.back() != t)
            shown.push_back(t);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "b", "c", "a"}));
}

TEST(notice_scroller, empty_lists_show_the_defaults_and_the_marquee_wraps) {
    scroller_run r({});
    notice_frame f = r.tick();
    EXPECT_EQ(f.text1, "欢迎使用本软件");
    EXPECT_EQ(f.text2, "祝各位彩民朋友心想事成,万事如意!");
    EXPECT_EQ(f.x2, -1);
    // The first tick has filled in the default entry, so this one is queued behind it at index 1.
    r.second.entries[r.second.count++].text = "zz";
    // size() counts UTF-8 bytes, the same measure tick() uses, so the wrap position below matches.
    int width = static_cast<int>(f.text2.size()) * 10;
    while (r.second.index == 0)
        f = r.tick();
    EXPECT_EQ(f.x2, -width - 1);
    // The next text starts at the right edge of the 300-pixel label.
    EXPECT_EQ(r.s.tag2, 300);
    EXPECT_EQ(r.tick().text2, "zz");
}

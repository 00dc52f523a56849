/*
 * Checks that draw_video_address joins the server, a fixed path and a number chosen by the kind.
 * It must give about:blank for 北京快乐8, and also for a kind with a page when the server is an empty
 * string.
 */
#include <gtest/gtest.h>

#include "core/shell/video_page.h"

TEST(video_page, five_kinds_have_a_page_every_other_gets_blank) {
    struct row {
        const char* kind;
        const char* server;
        const char* page;
    };
    const row rows[] = {
        {"重庆时时彩", "http://v", "http://v/draw/video.aspx?lt=4"},
        {"江西时时彩", "http://v", "http://v/draw/video.aspx?lt=5"},
        {"黑龙江时时彩", "http://v", "http://v/draw/video.aspx?lt=21"},
        {"天津时时彩", "http://v", "http://v/draw/video.aspx?lt=27"},
        {"新疆时时彩", "http://v", "http://v/draw/video.aspx?lt=17"},
        {"北京快乐8", "http://v", "about:blank"},
        {"重庆时时彩", "", "about:blank"}, // no server
    };
    for (const row& r : rows)
        EXPECT_EQ(draw_video_address(r.kind, r.server), r.page) << r.kind;
}

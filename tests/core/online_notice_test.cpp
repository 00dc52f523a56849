/*
 * Checks how the text of the online feed is cut into sections by opening and closing tags and
 * stored in the global notice lists, web address and update settings. A list section holds entries
 * of the form {{{text|||link}}}. Because the results are globals, each test that applies a feed or
 * fills the lists first builds a fresh_feed_state.
 */
#include <gtest/gtest.h>
#include <string>

#include "core/shell/online_notice.h"
#include "core/text/gbk.h"

namespace {
// Clears both lists and presets the strings to "old", so an expected empty string proves that the
// call wrote it. Without this, results of an earlier test would leak in.
struct fresh_feed_state {
    fresh_feed_state() {
        notice_info = {};
        notice_info2 = {};
        update_manifest = update_base_url = zhgl_web_url = "old";
    }
};
} // namespace

TEST(online_notice, two_entries_and_the_single_values) {
    fresh_feed_state state;
    // A leftover position must go back to 0 when a new list arrives.
    notice_info.index = 3;
    apply_online_notice("x video:http://v/:video download:a.txt,a.txt,2:download dlfrom:http://d/:dlfrom "
                        "21info1:{{{a|||b}}}{{{c|||d}}}:21info1 21info2:{{{m|||}}}:21info2");
    ASSERT_EQ(notice_info.count, 2);
    EXPECT_EQ(notice_info.index, 0);
    EXPECT_EQ(notice_info.entries[0].text, "a");
    EXPECT_EQ(notice_info.entries[0].link, "b");
    EXPECT_EQ(notice_info.entries[1].text, "c");
    EXPECT_EQ(notice_info.entries[1].link, "d");
    ASSERT_EQ(notice_info2.count, 1);
    EXPECT_EQ(notice_info2.entries[0].text, "m");
    EXPECT_EQ(zhgl_web_url, "http://v/");
    EXPECT_EQ(update_manifest, "a.txt,a.txt,2");
    EXPECT_EQ(update_base_url, "http://d/");
}

TEST(online_notice, missing_and_broken_sections) {
    fresh_feed_state state;
    notice_info.count = 2;
    // The old link stays because an entry without "}}}" sets only its text; the old count of 2 is
    // replaced by 1.
    notice_info.entries[0].link = "kept";
    // No download tags: the manifest is emptied. No "{{{" in 21info2: its list is emptied. The
    // entry without "}}}" is counted with its text and keeps its old link.
    apply_online_notice("21info1:{{{t1|||no end:21info1 21info2:plain text:21info2");
    EXPECT_EQ(update_manifest, "");
    EXPECT_EQ(update_base_url, "");
    EXPECT_EQ(zhgl_web_url, "");
    ASSERT_EQ(notice_info.count, 1);
    EXPECT_EQ(notice_info.entries[0].text, "t1");
    EXPECT_EQ(notice_info.entries[0].link, "kept");
    EXPECT_EQ(notice_info2.count, 0);
}

TEST(online_notice, sections_by_their_first_tags) {
    struct row {
        const char* text;
        const char* value;
    };
    // Positions count from 1. In ":video video:abc" the close tag is at 1 and the content would
    // start at 14, so the length is negative and the result empty. A missing open tag counts as
    // position 0, and skipping its six characters starts the cut at character 6.
    const row rows[] = {
        {"video:abc:video", "abc"},
        {"video::video", ""},
        {":video video:abc", ""},    // close before open: negative length
        {"xxxxxxabc:video", "xabc"}, // no open: from the sixth character on
        {"video:abc", ""},           // no close
        {"video:a:video video:b:video", "a"},
    };
    for (const row& r : rows)
        EXPECT_EQ(cut_section(r.text, "video:", ":video"), r.value) << r.text;
}

TEST(online_notice, fifty_entries_at_most_and_gbk_text) {
    fresh_feed_state state;
    std::string section;
    // One entry more than a list takes: the 51st is dropped and n50 stays the last.
    for (int i = 1; i <= 51; ++i)
        section += "{{{n" + std::to_string(i) + "|||l" + std::to_string(i) + "}}}";
    apply_online_notice("21info1:" + section + ":21info1" +
                        utf8_to_gbk("21info2:{{{开奖|||http://x/}}}:21info2"));
    ASSERT_EQ(notice_info.count, 50);
    EXPECT_EQ(notice_info.entries[49].text, "n50");
    EXPECT_EQ(notice_info2.entries[0].text, "开奖");
}

TEST(online_notice, empty_lists_get_their_defaults) {
    fresh_feed_state state;
    // Both lists are empty here; each gets one entry of its own.
    fill_default_notices(notice_info, notice_info2);
    EXPECT_EQ(notice_info.entries[0].text, "欢迎使用本软件");
    EXPECT_EQ(notice_info2.entries[0].text, "祝各位彩民朋友心想事成,万事如意!");
    EXPECT_EQ(notice_info.count, 1);
}

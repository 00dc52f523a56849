// The online notice feed: one GBK text file fetched at start that carries the two lists of
// scrolling notices, the update list with the address of its files, and the address of the
// plan module's web page. Parsing it only fills the shared state below; the fetch itself is the
// window's (it needs the network).
//
// A section is the text between its opening and closing tag, each found at its first
// occurrence: "video:" ... ":video", "download:" ... ":download", "dlfrom:" ... ":dlfrom",
// "21info1:" ... ":21info1" and "21info2:" ... ":21info2". A notice section holds entries
// "{{{" text "|||" link "}}}" one after another.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

constexpr int32_t NOTICE_MAX = 50;

struct tnoticeinfodata {
    std::string text;
    std::string link;
};

struct tnoticeinfo {
    int32_t count = 0;
    int32_t index = 0; // entry being shown, advanced by the scroller
    tnoticeinfodata entries[NOTICE_MAX];
};

extern tnoticeinfo notice_info;  // section 21info1: the notice strip
extern tnoticeinfo notice_info2; // section 21info2: the marquee
extern std::string update_manifest;
extern std::string update_base_url;
extern std::string zhgl_web_url;

// Path of the feed on the server.
inline constexpr const char* online_notice_path = "/cpdata/razi8.txt";

// The section between open and close in text by the feed's rule: from just after the first
// open up to the first close; a missing tag counts as standing before the text, and a close in
// front of the open gives an empty section.
std::string cut_section(std::string_view text, std::string_view open, std::string_view close);

// Fills the globals above from the feed's bytes (GBK). Every single-value section replaces its
// global, even when it is missing. A notice list is recounted from its section; an entry
// without "}}}" keeps the link it had, and entries past the fiftieth are ignored.
void apply_online_notice(std::string_view feed_gbk);

// Gives each of the two lists that is empty its default entry, as the scroller shows them.
void fill_default_notices(tnoticeinfo& first, tnoticeinfo& second);

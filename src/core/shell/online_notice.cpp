#include "core/shell/online_notice.h"

#include "core/text/gbk.h"

tnoticeinfo notice_info;
tnoticeinfo notice_info2;
std::string update_manifest;
std::string update_base_url;
std::string zhgl_web_url;

namespace {

// 1-based position of the first occurrence of what in text, 0 when absent.
long long position(std::string_view text, std::string_view what) {
    size_t p = text.find(what);
    return p == std::string_view::npos ? 0 : static_cast<long long>(p) + 1;
}

// count characters of text from the 1-based index from; a start before the text counts from the
// first character, and the count is cut at the end.
std::string copy_text(std::string_view text, long long from, long long count) {
    if (from < 1)
        from = 1;
    if (count <= 0 || from > static_cast<long long>(text.size()))
        return {};
    size_t start = static_cast<size_t>(from - 1);
    return std::string(text.substr(start, static_cast<size_t>(count)));
}

void parse_notices(std::string section, tnoticeinfo& list) {
    list.count = 0;
    while (section.find("{{{") != std::string::npos) {
        long long open = position(section, "{{{");
        long long bar = position(section, "|||");
        // A list holds fifty entries; the ones after are read past and dropped.
        tnoticeinfodata spare;
        tnoticeinfodata& entry = list.count < NOTICE_MAX ? list.entries[list.count++] : spare;
        entry.text = gbk_to_utf8_lenient(copy_text(section, open + 3, bar - open - 3));
        long long close = position(section, "}}}");
        if (close == 0)
            break;
        entry.link = gbk_to_utf8_lenient(copy_text(section, bar + 3, close - bar - 3));
        section = section.substr(static_cast<size_t>(close + 2));
    }
    list.index = 0;
}

} // namespace

std::string cut_section(std::string_view text, std::string_view open, std::string_view close) {
    long long p = position(text, open);
    long long q = position(text, close);
    long long l = static_cast<long long>(open.size());
    return copy_text(text, p + l, q - p - l);
}

void apply_online_notice(std::string_view feed_gbk) {
    zhgl_web_url = gbk_to_utf8_lenient(cut_section(feed_gbk, "video:", ":video"));
    update_manifest = gbk_to_utf8_lenient(cut_section(feed_gbk, "download:", ":download"));
    update_base_url = gbk_to_utf8_lenient(cut_section(feed_gbk, "dlfrom:", ":dlfrom"));
    parse_notices(cut_section(feed_gbk, "21info1:", ":21info1"), notice_info);
    parse_notices(cut_section(feed_gbk, "21info2:", ":21info2"), notice_info2);
}

void fill_default_notices(tnoticeinfo& first, tnoticeinfo& second) {
    if (first.count == 0) {
        first.count = 1;
        first.entries[0] = {"欢迎使用本软件", ""};
    }
    if (second.count == 0) {
        second.count = 1;
        second.entries[0] = {"祝各位彩民朋友心想事成,万事如意!", ""};
    }
}

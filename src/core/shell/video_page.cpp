/*
 * Finds the video page of a lottery kind by exact name in a small table.
 */
#include "core/shell/video_page.h"

std::string draw_video_address(const std::string& kind_name, const std::string& server) {
    struct page {
        const char* kind;
        const char* lt;
    };
    static const page pages[] = {
        {"重庆时时彩", "4"},  {"江西时时彩", "5"},  {"黑龙江时时彩", "21"},
        {"天津时时彩", "27"}, {"新疆时时彩", "17"},
    };
    // Without this test an empty server would give an address that starts at "/draw".
    if (server.empty())
        return blank_page;
    for (const page& p : pages)
        if (kind_name == p.kind)
            return server + "/draw/video.aspx?lt=" + p.lt;
    return blank_page;
}

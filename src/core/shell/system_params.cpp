/*
 * Checks the interval against its range and converts the title list between stored text and
 * vector; the two conversions undo each other as long as no title contains a backslash.
 */
#include "core/shell/system_params.h"

std::optional<interval_refusal> check_dirup_interval(int32_t seconds) {
    if (seconds < DIRUP_INTERVAL_MIN)
        return interval_refusal{"更新间隔不能少于10秒！", DIRUP_INTERVAL_MIN};
    // The interval is kept in milliseconds in 32 bits: a larger value would overflow there.
    if (seconds > DIRUP_INTERVAL_MAX)
        return interval_refusal{"更新间隔不能多于10000秒！", DIRUP_INTERVAL_MAX};
    return std::nullopt;
}

std::vector<std::string> deliver_titles(std::string_view list) {
    std::vector<std::string> titles;
    for (size_t end = list.find('\\'); end != std::string_view::npos; end = list.find('\\')) {
        titles.emplace_back(list.substr(0, end));
        // Dropping the title with its separator lets the next search start at the front.
        list.remove_prefix(end + 1);
    }
    return titles;
}

std::string deliver_list_text(const std::vector<std::string>& titles) {
    std::string text;
    for (const std::string& t : titles)
        text += t + "\\";
    return text;
}

/*
 * Turns the range choices of a view into a draw_window, an end record and a length, which the
 * header's walk clamps to the table.
 */
#include "viewer/period_window.h"

#include "core/draw/draw_table.h"

const char* const NOT_A_NUMBER_MESSAGE = "请输入有效的整数";
const char* const PERIOD_NOT_FOUND_MESSAGE = "该期号不在数据中，请选择列表中的期号";

draw_window latest_draws_window(const t_s_dm& dm, int64_t n) {
    return {dm.record_count(), n};
}

draw_window all_draws_window(const t_s_dm& dm) {
    return {dm.record_count(), dm.record_count()};
}

std::optional<draw_window> period_range_window(const t_s_dm& dm, int32_t from_period, int32_t to_period) {
    const std::optional<int32_t> from = record_of_period(dm, from_period);
    const std::optional<int32_t> to = record_of_period(dm, to_period);
    if (!from || !to)
        return std::nullopt;
    // Records 5 to 9 give end 9 and length 5; 9 to 5 gives length -3, which counts nothing.
    return draw_window{*to, int64_t(*to) - *from + 1};
}

std::string range_length_text(int64_t n) {
    return "共" + std::to_string(n) + "期";
}

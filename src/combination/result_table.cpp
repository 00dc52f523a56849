/*
 * Turns stored result rows into page spans, texts and colours for a grid, and hands a chosen row
 * on to the prediction row. Table rows and number positions count from 1, while grid column 0 is
 * the row label. Emptying the table and taking over another module's rows both go through
 * zh_table_replaced, which resets the view but leaves zh_result_count to its callers.
 */
#include "combination/result_table.h"

#include <vector>

#include "combination/globals.h"
#include "core/draw/draw_table.h"
#include "core/draw/prediction_row.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/number_text.h"

zh_page_span zh_result_page_span(int32_t page, int32_t count) {
    zh_page_span span;
    span.pages = count / ZH_PAGE_ROWS + (count % ZH_PAGE_ROWS != 0 ? 1 : 0);
    span.label = "第" + std::to_string(page) + "页/ " + std::to_string(span.pages) + "页";
    // The product is taken in 64 bits so that a large page number cannot overflow. Page 3 of 25000
    // rows gives first 20001 and last 25000, so 5000 rows. Page 0 gives first -9999, which is
    // reported as row 1 with 0 rows.
    const int64_t first = (static_cast<int64_t>(page) - 1) * ZH_PAGE_ROWS + 1;
    const int64_t last = std::min<int64_t>(first + ZH_PAGE_ROWS - 1, count);
    span.first = static_cast<int32_t>(std::max<int64_t>(first, 1));
    span.rows = first >= 1 && last >= first ? static_cast<int32_t>(last - first + 1) : 0;
    return span;
}

std::string zh_count_line(int32_t count) {
    return "投注结果：共" + std::to_string(count) + "注";
}

std::string zh_header_text(int32_t column, int32_t numbers) {
    if (column == 0)
        return "序号";
    if (column <= numbers)
        return "号" + std::to_string(column);
    return ZH_PRIZE_HEADER;
}

std::string zh_cell_text(int32_t row, int32_t column, int32_t numbers) {
    if (column == 0)
        return "第" + std::to_string(row) + "条";
    const tzh_result_rec& rec = zh_result.at(static_cast<size_t>(row));
    if (column <= numbers)
        return format_two_digits(rec.b.at(static_cast<size_t>(column)));
    // The extra byte follows the numbers directly: with 6 numbers in b[1] to b[6] it is b[7].
    return std::to_string(rec.b.at(static_cast<size_t>(numbers) + 1));
}

zh_cell_colours zh_cell_colour(bool header_row, int32_t column) {
    if (header_row)
        return {rgb(255, 203, 179), color_black};
    if (column == 0)
        return {rgb(251, 232, 210), rgb(0, 0, 255)};
    return {rgb(206, 255, 255), color_black};
}

void zh_table_replaced(int32_t numbers) {
    zh_result_numbers = numbers;
    zh_view.result_page = 1;
    zh_view.show_prize = 0;
    zh_view.restored = 0;
}

void clear_zh_result() {
    zh_result_count = 0;
    zh_table_replaced(main_count);
}

void zh_results_handed_over(int32_t numbers) {
    zh_table_replaced(numbers);
    zh_view.result_present = 1;
    zh_zq.b_contfilter_enabled = true;
}

bool zh_result_to_prediction_row(int32_t row) {
    if (row < 1 || row > zh_result_count) {
        show_message("请先在上边的列表中选择一组号码");
        return false;
    }
    const tzh_result_rec& rec = zh_result[static_cast<size_t>(row)];
    std::vector<int32_t> numbers;
    // The width is that of the stored rows, not main_count, and at most 20 numbers are passed on.
    for (int32_t p = 1; p <= zh_result_numbers && p <= 20; ++p)
        numbers.push_back(rec.b[static_cast<size_t>(p)]);
    put_prediction_row(*work_dm, numbers, sub_count);
    return true;
}

bool zh_rows_fit_current_play() {
    // The width is compared first because the loop below reads main_count numbers from each row,
    // which is right only when the rows hold that many.
    if (zh_result_numbers != main_count) {
        show_message("投注结果每注" + std::to_string(zh_result_numbers) + "个号码，与当前玩法的" +
                     std::to_string(main_count) + "个号码不同，不能继续过滤。");
        return false;
    }
    for (int32_t r = 1; r <= zh_result_count; ++r) {
        const tzh_result_rec& rec = zh_result[static_cast<size_t>(r)];
        for (int32_t p = 1; p <= main_count; ++p) {
            const int32_t v = rec.b[static_cast<size_t>(p)];
            if (v < main_min || v > main_max) {
                show_message("投注结果第" + std::to_string(r) + "注含有" + format_two_digits(main_min) +
                             "～" + format_two_digits(main_max) + "以外的号码，不能继续过滤。");
                return false;
            }
        }
    }
    return true;
}

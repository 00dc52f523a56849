/*
 * Parses codes out of text lines and writes codes as digit rows into the shared zh_result table.
 * Parsing touches no shared state.
 */
#include "killfix/ddtj_bets.h"

#include <array>

#include "combination/globals.h"
#include "core/convert.h"
#include "core/errors.h"
#include "core/text/number_text.h"
#include "core/text/text_list.h"

bool ddtj_memo_is_hint(const std::vector<std::string>& lines) {
    return !lines.empty() && lines.front().find("单击") != std::string::npos;
}

std::vector<int32_t> ddtj_memo_codes(const std::vector<std::string>& lines) {
    std::string text;
    // Joining without a separator mends a code broken over two lines: "01" and "2,345" give 12 and
    // 345.
    for (const std::string& line : lines)
        text += trim_text(line);
    std::array<bool, 1000> marked{};
    // The mark array removes duplicates and sorts at once.
    for (const std::string& item : split_delimited(text, ',')) {
        const int32_t v = str_to_int(item);
        if (v >= 0 && v <= 999)
            marked[static_cast<size_t>(v)] = true;
    }
    std::vector<int32_t> codes;
    for (int32_t v = 0; v <= 999; ++v)
        if (marked[static_cast<size_t>(v)])
            codes.push_back(v);
    return codes;
}

void put_codes_in_zh_result(const std::vector<int32_t>& codes, int32_t digits) {
    // Rows start at 1, so the table needs one entry more than there are codes. Checked before the
    // first row is written.
    if (digits < 1 || digits > 20 || codes.size() + 1 > zh_result.size())
        throw range_error();
    int32_t row = 0;
    for (int32_t code : codes) {
        const std::string text = pad_text(std::to_string(code), "0", digits, false);
        tzh_result_rec& rec = zh_result[static_cast<size_t>(++row)];
        rec = {};
        for (int32_t i = 1; i <= digits && i <= static_cast<int32_t>(text.size()); ++i)
            rec.b[static_cast<size_t>(i)] = static_cast<uint8_t>(text[static_cast<size_t>(i - 1)] - '0');
    }
    // Rows past the count keep their old content.
    zh_result_count = row;
}

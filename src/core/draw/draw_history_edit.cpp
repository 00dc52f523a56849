/*
 * Checks draws that were typed, picked on a number board or read from an import text, and stores
 * them in a t_s_dm ordered by period. Each way in turns its text into a period and a list of
 * numbers, main area first and second area after it, and check_draw then applies the limits of the
 * draw_layout. The functions that add or modify a draw return a message for the user, where an
 * empty string means success, and they check everything before they change the history. Export and
 * grid functions read the same records back, with the period in field 0 and the numbers from field
 * 1 on.
 */
#include "core/draw/draw_history_edit.h"

#include <algorithm>
#include <cstdio>

#include "core/convert.h"
#include "core/draw/cp_styles.h"
#include "core/draw/draw_insert.h"
#include "core/globals.h"
#include "core/text/gbk.h"
#include "core/text/number_text.h"
#include "core/text/text_list.h"

namespace {

constexpr const char* period_seven_digits = "期数必须是七位比如2009001";
constexpr const char* too_few_numbers = "号码个数不足";

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// An empty text is not a number, so it gives false although the loop finds no fault.
bool all_digits(std::string_view t) {
    for (char c : t)
        if (!is_digit(c))
            return false;
    return !t.empty();
}

std::string not_an_integer(std::string_view token) {
    return "“" + std::string(token) + "”不是有效的整数";
}

std::string too_many_digits(std::string_view token) {
    return "“" + std::string(token) + "”的位数过多";
}

// A fresh record with the period and the numbers in fields 1.., every other byte zero.
tdm_rec draw_record(int32_t period, const std::vector<int32_t>& numbers) {
    tdm_rec rec{};
    rec.fields[0] = period;
    for (size_t i = 0; i < numbers.size() && i + 1 < DM_FIELD_COUNT; ++i)
        rec.fields[i + 1] = numbers[i];
    return rec;
}

// The period, main and second-area numbers of a typed draw, checked, or the message why not.
struct checked_draw {
    // Empty when the draw passed all checks; period and numbers are meant for use only then.
    std::string message;
    int32_t period = 0;
    std::vector<int32_t> numbers; // main, then second area
};

// dashed: the main numbers are cut at "-" whatever the kind (the modify dialog's two-digit mask).
checked_draw check_typed_draw(const typed_draw& typed, const draw_layout& layout, bool dashed) {
    checked_draw c;
    // Asked first, so a missing second area is reported before a fault in the period or the main
    // numbers.
    if (layout.has_sub && trim_text(typed.sub).empty()) {
        c.message = "请输入" + layout.sub_caption;
        return c;
    }
    const std::string_view period = trim_text(typed.period);
    if (!all_digits(period) || period.size() != 7) {
        c.message = period_seven_digits;
        return c;
    }
    c.period = str_to_int(period);
    c.message = parse_typed_numbers(typed.main, layout.main_count, dashed, c.numbers);
    if (!c.message.empty())
        return c;
    if (layout.sub_count > 0) {
        std::vector<int32_t> sub;
        // The second area is cut at dashes for digit games as well, whatever dashed says.
        c.message = parse_typed_numbers(typed.sub, layout.sub_count, true, sub);
        if (!c.message.empty()) {
            c.message = layout.sub_caption + c.message;
            return c;
        }
        c.numbers.insert(c.numbers.end(), sub.begin(), sub.end());
    }
    // Parsing settles only the form and the count; ranges and repeats are judged here. A period
    // such as 0000001 has seven digits but is turned down here, as its value is below 1000000.
    c.message = check_draw(c.period, c.numbers, layout);
    return c;
}

// Where period is stored in dm (sorted), or 0.
int32_t find_period(const t_s_dm& dm, int32_t period) {
    // Binary search over 1-based record numbers. It depends on the records ascending by field 0,
    // which is why modify_draw and the add functions store through insert_draw_sorted.
    int32_t lo = 1, hi = dm.record_count();
    while (lo <= hi) {
        int32_t mid = (lo + hi) / 2;
        int32_t v = dm.record(mid).fields[0];
        if (v == period)
            return mid;
        if (v < period)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return 0;
}

} // namespace

draw_layout current_draw_layout() {
    // Counts and ranges come from the globals of the current kind, the lotto flag and captions
    // from its table entry. The result is a copy, so a layout taken before a change of kind keeps
    // the old limits.
    const tcpstyle& kind = cp_styles[cur_cp_index];
    draw_layout l;
    l.main_count = cp_main_count;
    l.sub_count = cp_sub_count;
    l.main_min = main_min;
    l.main_max = main_max;
    l.sub_min = sub_min;
    l.sub_max = sub_max;
    l.has_sub = cp_has_sub;
    l.lotto = kind.lotto_type == 1;
    l.main_caption = kind.main_caption;
    l.sub_caption = kind.sub_caption;
    return l;
}

// Two digits for each number, joined by dashes: n = 3 gives !99-99-99;1;_ and n = 0 gives ;1;_
// alone.
std::string number_edit_mask(int32_t n) {
    std::string mask;
    for (int32_t i = 0; i < n; ++i)
        mask += i == 0 ? "99" : "-99";
    return (n > 0 ? "!" + mask : std::string()) + ";1;_";
}

// Returns the first fault found, or an empty string. The counts are compared before the loop,
// which indexes numbers up to total without further checks.
std::string check_draw(int32_t period, const std::vector<int32_t>& numbers, const draw_layout& layout) {
    if (period < 1000000 || period > 9999999)
        return period_seven_digits;
    const int32_t total = layout.main_count + layout.sub_count;
    if (int32_t(numbers.size()) < total)
        return too_few_numbers;
    if (int32_t(numbers.size()) > total)
        return "号码个数过多";
    for (int32_t i = 0; i < total; ++i) {
        const bool main = i < layout.main_count;
        const int32_t lo = main ? layout.main_min : layout.sub_min;
        const int32_t hi = main ? layout.main_max : layout.sub_max;
        if (numbers[i] < lo || numbers[i] > hi)
            return "号码" + std::to_string(numbers[i]) + "超出范围" + std::to_string(lo) + "至" +
                   std::to_string(hi);
        // A lotto-type area draws each number once; digit games repeat digits freely.
        const int32_t first = main ? 0 : layout.main_count;
        for (int32_t j = first; layout.lotto && j < i; ++j)
            if (numbers[j] == numbers[i])
                return "号码" + std::to_string(numbers[i]) + "重复";
    }
    return {};
}

// Without lotto each character is one number, so 305 gives 3, 0, 5; with lotto the text is cut at
// dashes, so 03-05 gives 3, 5. numbers is cleared at the start but can hold the first few values
// after a failure, so callers should use it only when the message is empty.
std::string parse_typed_numbers(std::string_view text, int32_t n, bool lotto, std::vector<int32_t>& numbers) {
    numbers.clear();
    if (!lotto) {
        const std::string_view digits = trim_text(text);
        if (!digits.empty() && !all_digits(digits))
            return not_an_integer(digits);
        if (int32_t(digits.size()) > n)
            return too_many_digits(digits);
        if (int32_t(digits.size()) < n)
            return too_few_numbers;
        for (char c : digits)
            numbers.push_back(c - '0');
        return {};
    }
    std::vector<std::string_view> pieces;
    for (size_t start = 0;;) {
        const size_t dash = text.find('-', start);
        pieces.push_back(trim_text(text.substr(start, dash == std::string_view::npos ? dash : dash - start)));
        if (dash == std::string_view::npos)
            break;
        start = dash + 1;
    }
    // A mask left partly blank ends in empty pieces.
    while (!pieces.empty() && pieces.back().empty())
        pieces.pop_back();
    if (int32_t(pieces.size()) > n)
        return "号码个数过多";
    for (std::string_view piece : pieces) {
        // Only trailing blanks were dropped, so a gap in the middle such as 01--03 ends here.
        if (piece.empty())
            return too_few_numbers;
        // At most nine digits, so the value fits in 32 bits.
        if (!all_digits(piece) || piece.size() > 9)
            return not_an_integer(piece);
        numbers.push_back(str_to_int(piece));
    }
    if (int32_t(numbers.size()) < n)
        return too_few_numbers;
    return {};
}

std::string modify_draw(t_s_dm& dm, int32_t rec_no, const typed_draw& typed, const draw_layout& layout) {
    checked_draw c = check_typed_draw(typed, layout, true);
    if (!c.message.empty())
        return c.message;
    // Finding the record itself is fine, as the period may stay the same; a match at another
    // position is a duplicate.
    int32_t found = find_period(dm, c.period);
    if (found != 0 && found != rec_no)
        return duplicate_period_message;
    // Copied before the delete, so the draw's text and the fields not overwritten below are
    // carried into the new record.
    tdm_rec rec = dm.record(rec_no);
    rec.fields[0] = c.period;
    for (size_t i = 0; i < c.numbers.size() && i + 1 < DM_FIELD_COUNT; ++i)
        rec.fields[i + 1] = c.numbers[i];
    dm.set_rec_no(rec_no);
    // Deleted and inserted again instead of changed in place, because a new period can belong at
    // another position in the order.
    dm.delete_record(false);
    insert_draw_sorted(dm, rec);
    return {};
}

std::string add_typed_draw(t_s_dm& dm, const typed_draw& typed, const std::string& text,
                           const draw_layout& layout) {
    // A period that is too short gets its own message; one of eight or more characters passes here
    // and is turned down by check_typed_draw.
    if (trim_text(typed.period).size() < 7)
        return "期号不正确！";
    checked_draw c = check_typed_draw(typed, layout, layout.lotto);
    if (!c.message.empty())
        return c.message;
    tdm_rec rec = draw_record(c.period, c.numbers);
    if (!insert_draw_sorted(dm, rec))
        return duplicate_period_message;
    // set_text is given no record number, so it has to follow the insert directly; with a
    // duplicate period it is not reached.
    dm.set_text(text);
    return {};
}

std::string add_picked_draw(t_s_dm& dm, std::string_view period, const std::vector<std::string>& slot_texts,
                            const draw_layout& layout) {
    const std::string_view period_text = trim_text(period);
    if (period_text.size() != 7 || !all_digits(period_text))
        return period_seven_digits;
    // The slots run main numbers first, then second area, the order check_draw expects. Slots
    // beyond n are ignored.
    const int32_t n = layout.main_count + layout.sub_count;
    std::vector<int32_t> numbers;
    for (int32_t i = 0; i < n; ++i) {
        if (i >= int32_t(slot_texts.size()) || trim_text(slot_texts[i]).empty())
            return "本彩票中，添加的开奖数据不能少于" + std::to_string(n) + "个";
        numbers.push_back(str_to_int(trim_text(slot_texts[i])));
    }
    const int32_t p = str_to_int(period_text);
    if (std::string fault = check_draw(p, numbers, layout); !fault.empty())
        return fault;
    if (!insert_draw_sorted(dm, draw_record(p, numbers)))
        return duplicate_period_message;
    return {};
}

// Gives the fixed form 2020-10-28 08:05:00, which is 19 characters; snprintf cuts longer results
// to the buffer.
std::string draw_date_text(int year, int month, int day, int hour, int minute, int second) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return text;
}

// The three bytes are the UTF-8 byte order mark: with it the rest is passed on unchanged, without
// it the bytes are handled as GBK.
std::string import_file_text(std::string bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return bytes.substr(3);
    return take_gbk_lenient(std::move(bytes));
}

// Reads one draw after another: a period, then main_count + sub_count numbers, then perhaps a
// date. A blank line where a period is expected, or a period of 0, ends the reading. The result is
// all or nothing, since the first fault empties draws and sets error. The tokens are views, so
// text must stay alive during the call.
import_result parse_import_text(std::string_view text, const draw_layout& layout) {
    import_result result;
    const int32_t total = layout.main_count + layout.sub_count;
    const std::vector<std::string_view> lines = text_lines_any_break(text);
    // The blank- and tab-separated tokens of a line, as views into it.
    auto tokens_of = [](std::string_view line) {
        std::vector<std::string_view> tokens;
        size_t pos = 0;
        while (pos < line.size()) {
            while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
                ++pos;
            const size_t start = pos;
            while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t')
                ++pos;
            if (pos > start)
                tokens.push_back(line.substr(start, pos - start));
        }
        return tokens;
    };
    auto fail = [&](size_t line_index, const std::string& what) {
        // Draws already read are thrown away, so a caller can't merge half of a faulty file.
        result.draws.clear();
        result.error = "导入文件第" + std::to_string(line_index + 1) + "行：" + what;
        return result;
    };
    auto text_follows = [&](size_t line_index) {
        for (size_t i = line_index + 1; i < lines.size(); ++i)
            if (!trim_text(lines[i]).empty())
                return true;
        return false;
    };
    for (size_t li = 0; li < lines.size(); ++li) {
        std::vector<std::string_view> tokens = tokens_of(lines[li]);
        if (tokens.empty()) { // an empty line ends the file
            // Blank lines at the very end are normal and leave end_line as it is; it is set only
            // when skipped text follows, so that import_summary can mention it.
            if (text_follows(li))
                result.end_line = int32_t(li) + 1;
            break;
        }
        const std::string_view period_token = tokens[0];
        if (!all_digits(period_token) || period_token.size() > 9)
            return fail(li, not_an_integer(period_token));
        const int32_t period = str_to_int(period_token);
        if (period == 0) {
            result.end_line = int32_t(li) + 1;
            result.ended_by_zero_period = true;
            break;
        }
        std::vector<int32_t> numbers;
        // k is the next unread token of the current line; token 0 was the period.
        size_t k = 1;
        while (int32_t(numbers.size()) < total) {
            if (k >= tokens.size()) {
                const bool in_sub = int32_t(numbers.size()) >= layout.main_count;
                // Main numbers may go on on the next line; second-area numbers stand on the line
                // of the last main number.
                if (in_sub || li + 1 >= lines.size())
                    return fail(li, in_sub ? "缺少" + layout.sub_caption : too_few_numbers);
                // Moving li forward also moves the outer loop, so the continuation line is not
                // read again as a new draw. A blank line at this point has no tokens and is simply
                // passed over.
                tokens = tokens_of(lines[++li]);
                k = 0;
                continue;
            }
            const std::string_view token = tokens[k++];
            if (!all_digits(token) || token.size() > 9)
                return fail(li, not_an_integer(token));
            if (layout.lotto) {
                numbers.push_back(str_to_int(token));
            } else {
                // Digits may be grouped freely: with a total of 3, the tokens 305, 3 05 and 3 0 5
                // all give the same draw. A token that would run past the total is refused before
                // its digits are added.
                if (int32_t(numbers.size() + token.size()) > total)
                    return fail(li, too_many_digits(token));
                for (char c : token)
                    numbers.push_back(c - '0');
            }
        }
        if (std::string fault = check_draw(period, numbers, layout); !fault.empty())
            return fail(li, fault);
        tdm_rec rec = draw_record(period, numbers);
        // The rest of the line is the draw's date when it starts like one (a digit, and more than
        // a number: "2020-10-28"); other trailing text is skipped as before.
        if (k < tokens.size() && is_digit(tokens[k][0]) && !all_digits(tokens[k])) {
            const std::string_view& line = lines[li];
            // The token is a view into lines[li], so the pointer difference is its offset in the
            // line. Cutting from there keeps a time after the date, as in 2020-10-28 21:15:00.
            set_rec_text(rec, std::string(trim_text(line.substr(size_t(tokens[k].data() - line.data())))));
        }
        result.draws.push_back(rec);
    }
    return result;
}

// Returns how many draws were stored. A period already present is skipped, also when it came from
// an earlier entry of draws, so the first one stays.
int32_t merge_imported_draws(t_s_dm& dm, const std::vector<tdm_rec>& draws, bool overwrite) {
    if (overwrite)
        dm.clear(false);
    int32_t added = 0;
    for (const tdm_rec& rec : draws)
        added += insert_draw_sorted(dm, rec) ? 1 : 0;
    return added;
}

std::string import_summary(const import_result& read, int32_t written) {
    const int32_t count = int32_t(read.draws.size());
    // The skipped count is the difference: 10 read and 7 written are reported as 3 skipped.
    std::string line = "读入 " + std::to_string(count) + " 期，写入 " + std::to_string(written) +
                       " 期，跳过已有的 " + std::to_string(count - written) + " 期。";
    if (read.end_line > 0)
        line += "第 " + std::to_string(read.end_line) +
                (read.ended_by_zero_period ? " 行的期号为 0" : " 行是空行") + "，导入到此为止。";
    return line;
}

std::string export_summary(int32_t written, const std::string& path) {
    return "已导出 " + std::to_string(written) + " 期到 " + path + "。";
}

// Writes one line for each draw: lotto kinds as 2020001 01 05 12 with two digits each, digit games
// as 2020001 305. With with_sub false the second-area numbers are left out, though
// parse_import_text requires them when sub_count is above 0.
std::string export_history_text(const t_s_dm& dm, const draw_layout& layout, bool with_sub) {
    const int32_t n = layout.main_count + (with_sub ? layout.sub_count : 0);
    std::string text;
    for (int32_t r = 1; r <= dm.record_count(); ++r) {
        const tdm_rec& rec = dm.record(r);
        text += std::to_string(rec.fields[0]) + " ";
        for (int32_t i = 1; i <= n && i < DM_FIELD_COUNT; ++i)
            text += layout.lotto ? format_two_digits(rec.fields[i]) + " " : std::to_string(rec.fields[i]);
        // The date is forced onto one line, since a line break in it would start a new line in the
        // export. Lotto numbers already end in a blank, so only digit games need one added.
        if (const std::string date = single_line(trim_text(rec_text(rec))); !date.empty())
            text += (layout.lotto ? "" : " ") + date;
        text += "\r\n";
    }
    return text;
}

// The three extra columns are the row number, the period and the date: 6 main and 1 second-area
// number make 10 columns. The header and history_grid_cell must keep to the same order.
int32_t history_grid_columns(const draw_layout& layout) {
    return layout.main_count + layout.sub_count + 3;
}

std::vector<std::string> history_grid_header(const draw_layout& layout) {
    std::vector<std::string> header{"序号", "期数"};
    for (int32_t i = 1; i <= layout.main_count; ++i)
        header.push_back("第" + std::to_string(i) + "位");
    for (int32_t i = 1; i <= layout.sub_count; ++i)
        header.push_back(layout.sub_count == 1 ? layout.sub_caption : layout.sub_caption + std::to_string(i));
    header.push_back("开奖日期");
    return header;
}

std::string history_grid_cell(const t_s_dm& dm, int32_t row, int32_t col, const draw_layout& layout) {
    const tdm_rec& rec = dm.record(row);
    if (col == 0)
        return std::to_string(row);
    if (col == 1)
        return rec.fields[0] == PREDICT_QH ? "预测区" : std::to_string(rec.fields[0]);
    const int32_t numbers = layout.main_count + layout.sub_count;
    // Column 2 shows field 1, so the field is always col - 1. With 7 numbers these are columns 2
    // to 8, and the date follows in column 9.
    if (col - 1 <= numbers && col - 1 < DM_FIELD_COUNT)
        return format_two_digits(rec.fields[col - 1]);
    if (col == numbers + 2)
        return rec_text(rec);
    return {};
}

number_board::number_board(int32_t main_count, int32_t sub_count, int32_t main_max, int32_t sub_max)
    : main_count(main_count), sub_count(sub_count), main_max(main_max), sub_max(sub_max) {
    // Has to come after the counts are set, since reset sizes the slots from them.
    reset();
}

void number_board::reset() {
    // One element more than numbers, so a number is its own index and element 0 stays unused.
    main_chosen.assign(numbers + 1, false);
    sub_chosen.assign(numbers + 1, false);
    slot_texts.assign(static_cast<size_t>(std::max(0, main_count + sub_count)), std::string());
    next = 1;
}

// Returns false, changing nothing, when v is off the board, above the area's maximum, or all slots
// are full. The area follows from next: picks go to the main area until its slots are full, then
// to the second. Picking a chosen number again returns true but takes no new slot.
bool number_board::pick(int32_t v) {
    if (v < 1 || v > numbers || next > main_count + sub_count)
        return false;
    if (next <= main_count) {
        if (v > main_max)
            return false;
        main_chosen[v] = true;
        fill(main_chosen, 1, main_count);
    } else {
        if (v > sub_max)
            return false;
        sub_chosen[v] = true;
        fill(sub_chosen, main_count + 1, sub_count);
    }
    return true;
}

// Rewrites the area's slots in ascending order from the chosen flags, so picking 9 and then 3
// shows 03, 09. next becomes the slot after the last one filled, which is how pick notices that an
// area is complete.
void number_board::fill(const std::vector<bool>& chosen, int32_t first_slot, int32_t count) {
    int32_t slot = first_slot;
    for (int32_t v = 1; v <= numbers && slot < first_slot + count; ++v)
        if (chosen[v])
            slot_texts[slot++ - 1] = format_two_digits(v);
    next = slot;
}

board_point board_position(int32_t i, int32_t columns) {
    // i counts from 0 and columns must not be 0. Cells are 35 apart and start at 2: with 10
    // columns, i = 12 is row 2, column 3, giving 72 across and 37 down.
    const int32_t a = i / columns + 1, b = i % columns + 1;
    return {35 * b - 33, 35 * a - 33};
}

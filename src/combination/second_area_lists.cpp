/*
 * Converts rows of numbers to list text and back. One parser serves both formats: a row layout is
 * a sequence of parts, each with a count and a range, and the callers build these parts from the
 * current kind's globals, so a file accepted under one kind can be refused under another. Loading
 * parses into a local vector inside load_guarded and touches the global table or the caller's
 * vector after the whole file was accepted; saving builds the complete text before the file is
 * touched.
 */
#include "combination/second_area_lists.h"

#include <algorithm>

#include "combination/globals.h"
#include "core/convert.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/number_text.h"
#include "core/text/text_list.h"
#include "core/text/unreadable_file.h"

std::string area_list_line(std::span<const int32_t> numbers) {
    std::string line;
    for (int32_t n : numbers)
        line += format_two_digits(n) + " ";
    return line;
}

// No rows give an empty text, which is still written. keep_unreadable has to run before the write,
// because afterwards the old content at that path is replaced.
void write_area_list(const std::string& path, const std::vector<std::vector<int32_t>>& rows) {
    std::string text;
    for (const std::vector<int32_t>& row : rows)
        text += area_list_line(row) + "\r\n";
    keep_unreadable(path);
    write_file_atomic(path, text);
}

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// The blank-separated words of a line, up to `want` of them.
std::vector<std::string_view> line_words(std::string_view line, size_t want) {
    // The words are views into the caller's text, so they are valid no longer than that text. With
    // want 0 the result is empty for every line.
    std::vector<std::string_view> words;
    size_t i = 0;
    while (words.size() < want) {
        while (i < line.size() && is_blank(line[i]))
            ++i;
        if (i >= line.size())
            break;
        const size_t start = i;
        while (i < line.size() && !is_blank(line[i]))
            ++i;
        words.push_back(line.substr(start, i - start));
    }
    return words;
}

// index counts from 0 and includes blank lines, so the name matches the line shown by an editor:
// index 2 gives 第3行.
std::string line_name(size_t index) {
    return "第" + std::to_string(index + 1) + "行";
}

} // namespace

std::vector<std::vector<int32_t>> parse_area_list(std::string_view text,
                                                  std::span<const area_list_part> parts, int32_t max_rows) {
    // Words one row needs over all parts; a negative count adds nothing. Parts of 6 and 1 numbers
    // make 7.
    size_t want = 0;
    for (const area_list_part& p : parts)
        want += static_cast<size_t>(std::max(p.count, 0));
    std::vector<std::vector<int32_t>> rows;
    const std::vector<std::string_view> lines = text_lines(text);
    for (size_t l = 0; l < lines.size(); ++l) {
        const std::vector<std::string_view> words = line_words(lines[l], want);
        // Blank lines are skipped before the row limit is tested, so trailing ones do no harm in a
        // full list.
        if (words.empty())
            continue;
        if (static_cast<int32_t>(rows.size()) >= max_rows)
            throw file_error("组号多于" + std::to_string(max_rows) + "组（" + line_name(l) + "起）");
        if (words.size() < want)
            throw file_error(line_name(l) + "的号码不足" + std::to_string(want) + "个");
        std::vector<int32_t> row;
        // w runs on across the parts while k restarts, so the second area continues at the word
        // after the first area's last one. With one part of two numbers in 1..12, "03 11 5" gives
        // {3, 11}.
        size_t w = 0;
        for (const area_list_part& p : parts)
            for (int32_t k = 0; k < p.count; ++k, ++w) {
                const std::string_view word = words[w];
                // A sign, point or letter fails here, so "-3" is refused as not a number instead
                // of reaching the range test. A digit string that cannot be converted ends in the
                // same refusal.
                const bool digits =
                    std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
                const std::optional<int32_t> n = digits ? try_str_to_int(word) : std::nullopt;
                if (!n)
                    throw file_error(line_name(l) + "的“" + gbk_to_utf8_lenient(word) + "”不是号码");
                if (*n < p.min || *n > p.max)
                    throw file_error(line_name(l) + "的号码" + std::to_string(*n) + "不在" +
                                     std::to_string(p.min) + "到" + std::to_string(p.max) + "之间");
                row.push_back(*n);
            }
        rows.push_back(std::move(row));
    }
    return rows;
}

void save_fq_result_list(const std::string& path) {
    std::vector<std::vector<int32_t>> rows;
    // A result row holds two positions, so the width stays within 1..2 whatever sub_count is;
    // load_fq_result_list uses the same clamp, which keeps both directions consistent.
    const int32_t width = std::clamp<int32_t>(sub_count, 1, 2);
    for (int32_t r = 1; r <= zh_fq_result_count; ++r) {
        const auto& pair = zh_fq_result[static_cast<size_t>(r)];
        rows.push_back(std::vector<int32_t>(pair.begin(), pair.begin() + width));
    }
    write_area_list(path, rows);
}

bool load_fq_result_list(const std::string& path) {
    std::vector<std::vector<int32_t>> rows;
    const area_list_part part{std::clamp<int32_t>(sub_count, 1, 2), sub_min, sub_max};
    if (!load_guarded(path, [&] {
            rows = parse_area_list(read_file_bytes(path), std::span(&part, 1), ZH_FQ_RESULT_CAPACITY);
        }))
        return false;
    // Clears every slot up to the capacity, not just the used ones, so no old pair remains behind
    // a shorter list.
    for (int32_t r = 1; r <= ZH_FQ_RESULT_CAPACITY; ++r)
        zh_fq_result[static_cast<size_t>(r)] = {};
    zh_fq_result_count = 0;
    for (const std::vector<int32_t>& row : rows) {
        // No capacity test is needed: the parser was given ZH_FQ_RESULT_CAPACITY as its row limit.
        // A one-number row leaves its second position 0.
        auto& out = zh_fq_result[static_cast<size_t>(++zh_fq_result_count)];
        for (size_t p = 0; p < row.size() && p < out.size(); ++p)
            out[p] = static_cast<uint8_t>(row[p]);
    }
    return true;
}

void save_sq_row_list(const std::string& path, const std::vector<std::vector<int32_t>>& rows) {
    write_area_list(path, rows);
}

bool load_sq_row_list(const std::string& path, int32_t max_rows, std::vector<std::vector<int32_t>>& rows) {
    // The part order is the file's column order: first area, then second area.
    const area_list_part parts[] = {{main_count, main_min, main_max}, {sub_count, sub_min, sub_max}};
    std::vector<std::vector<int32_t>> read;
    if (!load_guarded(path, [&] { read = parse_area_list(read_file_bytes(path), parts, max_rows); }))
        return false;
    rows = std::move(read);
    return true;
}

/*
 * Edits the bet table in place: adds, deletes and changes rows, converts between sorted and
 * ordered bets, maps converted numbers back, checks prizes and removes listed bets. A row holds
 * its n numbers in b[1]..b[n] and its hit count in b[n + 1], and rows 1..zh_result_count are live.
 * Operations test their input before the first write, so a refusal leaves the table unchanged, and
 * those that change numbers then clear the hit counts. Removing duplicates and listed bets shares
 * one hash set that stores row or entry indexes instead of copies.
 */
#include "combination/result_ops.h"

#include <algorithm>
#include <array>
#include <functional>
#include <numeric>

#include "combination/filter_run.h"
#include "combination/globals.h"
#include "combination/workbench_state.h"
#include "core/convert.h"
#include "core/draw/digit_codes.h"
#include "core/draw/draw_table.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/number_text.h"
#include "core/text/text_list.h"

namespace {

constexpr int32_t row_number_capacity = 20;
constexpr int32_t most_permuted_numbers = 7; // 7! orderings fill the permutation table

int32_t table_numbers() {
    return std::clamp(zh_result_numbers, 0, row_number_capacity);
}

tzh_result_rec& row_at(int32_t r) {
    return zh_result[static_cast<size_t>(r)];
}

// The rows' hit counts are unknown from here on.
void forget_hits(int32_t n) {
    // The count sits right behind the n numbers, so n must be the same row length that the prize
    // check used.
    for (int32_t r = 1; r <= zh_result_count; ++r)
        row_at(r).b[static_cast<size_t>(n) + 1] = 0;
    zh_view.show_prize = 0;
}

bool row_chosen(int32_t row, const char* message) {
    if (row >= 1 && row <= zh_result_count)
        return true;
    show_message(message);
    return false;
}

void put_numbers(tzh_result_rec& rec, const std::vector<int32_t>& numbers) {
    // Bytes behind the given numbers are left alone; a caller that reuses an old slot has to clear
    // it first.
    for (size_t i = 0; i < numbers.size() && i < static_cast<size_t>(row_number_capacity); ++i)
        rec.b[i + 1] = static_cast<uint8_t>(numbers[i]);
}

// A set of entries of n bytes each, named by their index (from 1); key(i) gives entry i's bytes.
// Open addressing over a power-of-two table, so a million rows cost one probe or two each.
template <class Key> class index_set {
public:
    // The table has at least twice as many slots as expected entries: 10 entries give 32 slots. As
    // long as no more than that are inserted, an empty slot remains and every probe ends. The
    // power of two lets the mask replace a division.
    index_set(Key key, int32_t n, size_t expected) : key(key), n(static_cast<size_t>(n)) {
        size_t size = 16;
        while (size < expected * 2)
            size *= 2;
        slots.assign(size, 0);
        mask = size - 1;
    }
    // The index of an entry equal to bytes, or 0.
    int32_t find(const uint8_t* bytes) const {
        // Slot value 0 means empty, which is why entries are numbered from 1. An empty slot ends
        // the search, since insert would have used it.
        for (size_t s = hash(bytes) & mask;; s = (s + 1) & mask) {
            const int32_t i = slots[s];
            if (i == 0 || std::equal(bytes, bytes + n, key(i)))
                return i;
        }
    }
    // Adds entry i unless an equal one is there; true when it was added.
    bool insert(int32_t i) {
        // Only the index is stored and the bytes are read again through key on later probes, so an
        // entry's bytes must not change once it is in the set.
        const uint8_t* bytes = key(i);
        for (size_t s = hash(bytes) & mask;; s = (s + 1) & mask) {
            const int32_t j = slots[s];
            if (j == 0) {
                slots[s] = i;
                return true;
            }
            if (std::equal(bytes, bytes + n, key(j)))
                return false;
        }
    }

private:
    size_t hash(const uint8_t* bytes) const {
        uint64_t h = 0x9E3779B97F4A7C15ull;
        for (size_t i = 0; i < n; ++i)
            h = (h ^ bytes[i]) * 0x100000001B3ull;
        // The mask uses the low bits, so the high bits are folded into them.
        return static_cast<size_t>(h ^ (h >> 29));
    }
    Key key;
    size_t n;
    size_t mask = 0;
    std::vector<int32_t> slots;
};

template <class Key> index_set<Key> make_index_set(Key key, int32_t n, size_t expected) {
    return index_set<Key>(key, n, expected);
}

// The record of work_dm holding the period, or 0; the cursor stays where it is.
int32_t record_of_period(int32_t period) {
    const t_s_dm& dm = *work_dm;
    // Searched from the last record back; if a period occurs twice, the later record is taken.
    for (int32_t r = dm.record_count(); r >= 1; --r)
        if (dm.record(r).fields[0] == period)
            return r;
    return 0;
}

const uint8_t* row_bytes(int32_t r) {
    return zh_result[static_cast<size_t>(r)].b.data() + 1;
}

// Keeps the rows for which keep(r) holds, in their order; returns how many remain.
template <class Keep> int32_t compact_rows(Keep keep) {
    // w never passes r, so a row is tested before anything is written over it. The count is left
    // to the caller, because the loop still needs the old one.
    int32_t w = 0;
    for (int32_t r = 1; r <= zh_result_count; ++r)
        if (keep(r)) {
            ++w;
            if (w != r)
                row_at(w) = row_at(r);
        }
    return w;
}

} // namespace

bool zh_refuse_in_rx_play() {
    if (!zh_is_rx_play())
        return false;
    show_message("任选玩法中，此功能不能用！");
    return true;
}

bool zh_row_chosen_for_edit(int32_t row) {
    return row_chosen(row, "请先在上边的列表中选择一组需要修改的号码");
}

std::vector<int32_t> parse_typed_row(std::string_view text, int32_t n) {
    std::vector<int32_t> numbers;
    size_t start = 0;
    for (int32_t i = 0; i < n; ++i) {
        // After the last piece start is size + 1, so asking for more numbers than the text has
        // throws, while a trailing dash still yields one empty piece. "1-5-12" with n = 3 reads at
        // 0, 2 and 4; with n = 4 it throws. Pieces beyond n are not looked at.
        if (start > text.size())
            throw convert_error(std::string(text));
        const size_t dash = text.find('-', start);
        const std::string_view piece =
            text.substr(start, dash == std::string_view::npos ? dash : dash - start);
        const int32_t v = str_to_int(trim_text(piece));
        // Numbers are stored as bytes, so a larger value would be cut silently by the later cast.
        if (v < 0 || v > 255)
            throw convert_error(std::string(piece));
        numbers.push_back(v);
        start = dash == std::string_view::npos ? text.size() + 1 : dash + 1;
    }
    return numbers;
}

std::string zh_row_edit_text(int32_t row) {
    const tzh_result_rec& rec = row_at(row);
    return dash_joined(table_numbers(), [&rec](int32_t p) { return rec.b[static_cast<size_t>(p)]; });
}

bool zh_add_row(const std::vector<int32_t>& numbers) {
    if (zh_result_count >= ZH_RESULT_CAPACITY) {
        show_message("投注结果已有" + std::to_string(ZH_RESULT_CAPACITY) + "注，不能再添加组号。");
        return false;
    }
    if (const std::string fault = numbers_fault(numbers); !fault.empty()) {
        show_message(fault + "，不能投注。");
        return false;
    }
    tzh_result_rec& rec = row_at(++zh_result_count);
    // The slot may still hold a row that was deleted earlier; clearing it keeps old numbers out of
    // the places the new row does not fill.
    rec = {};
    put_numbers(rec, numbers);
    forget_hits(table_numbers());
    return true;
}

bool zh_delete_row(int32_t row) {
    if (!row_chosen(row, "请先在上边的列表中选择一组需要删除的号码"))
        return false;
    // Moves the later rows down by one: deleting row 3 of 5 copies rows 4 and 5 to 3 and 4. The
    // target starts before the source, which a forward std::copy allows. Hit counts travel with
    // their rows and remain valid, so they are not cleared.
    std::copy(zh_result.begin() + row + 1, zh_result.begin() + zh_result_count + 1, zh_result.begin() + row);
    --zh_result_count;
    return true;
}

bool zh_modify_row(int32_t row, const std::vector<int32_t>& numbers) {
    if (!zh_row_chosen_for_edit(row))
        return false;
    if (const std::string fault = numbers_fault(numbers); !fault.empty()) {
        show_message(fault + "，不能投注。");
        return false;
    }
    put_numbers(row_at(row), numbers);
    forget_hits(table_numbers());
    return true;
}

bool zh_direct_to_group() {
    if (zh_refuse_in_rx_play())
        return false;
    const int32_t n = table_numbers();
    // Sorting first makes equal groups equal byte for byte: 305 and 530 both become 035, and the
    // set below then keeps the first.
    for (int32_t r = 1; r <= zh_result_count; ++r)
        std::sort(row_at(r).b.begin() + 1, row_at(r).b.begin() + 1 + n);
    // Kept rows are moved up as the walk goes, so the set names them by their new place.
    auto kept = make_index_set(row_bytes, n, static_cast<size_t>(zh_result_count));
    int32_t w = 0;
    for (int32_t r = 1; r <= zh_result_count; ++r) {
        if (kept.find(row_bytes(r)) != 0)
            continue;
        ++w;
        if (w != r)
            row_at(w) = row_at(r);
        // Inserted after the move, because the set reads the bytes at place w. Places 1..w are not
        // written again, so the entries stay true.
        kept.insert(w);
    }
    zh_result_count = w;
    forget_hits(n);
    return true;
}

bool zh_group_to_direct() {
    if (zh_refuse_in_rx_play())
        return false;
    const int32_t n = table_numbers();
    if (n > most_permuted_numbers) {
        show_message("每注" + std::to_string(n) + "个号码，组转直最多只能转换每注" +
                     std::to_string(most_permuted_numbers) + "个号码的组号。");
        return false;
    }
    int64_t orderings = 1;
    for (int32_t k = 2; k <= n; ++k)
        orderings *= k;
    // Multiplied in 64 bits, since a large table times 5040 could overflow 32. The test comes
    // before any change, so a refusal costs nothing.
    if (static_cast<int64_t>(zh_result_count) * orderings > ZH_RESULT_CAPACITY) {
        show_message("组转直后共有" + std::to_string(static_cast<int64_t>(zh_result_count) * orderings) +
                     "注，超过了" + std::to_string(ZH_RESULT_CAPACITY) + "注，投注结果未改变。");
        return false;
    }
    if (n == 0 || zh_result_count == 0)
        return true;
    // The orderings of the positions 1..n, once; every row is then read through them.
    const int32_t saved_main_count = main_count;
    // list_permutations works through the globals main_count and perm_rows. Both are borrowed for
    // the call and put back on the normal path and on an exception, or the rest of the program
    // would go on with this row length and table.
    std::vector<perm_row> saved_rows;
    saved_rows.swap(perm_rows);
    // 5040 is 7!, the room needed for most_permuted_numbers; raising that limit means raising this
    // size as well.
    perm_rows.assign(5040, perm_row{});
    std::vector<int32_t> positions(static_cast<size_t>(n) + 1);
    std::iota(positions.begin(), positions.end(), 0);
    main_count = n;
    try {
        list_permutations(positions);
    } catch (...) {
        main_count = saved_main_count;
        perm_rows.swap(saved_rows);
        throw;
    }
    main_count = saved_main_count;
    // The orderings are copied out before the saved table is swapped back. They permute positions,
    // not values, so every row grows by the same factor k.
    std::vector<perm_row> order(perm_rows.begin(), perm_rows.begin() + perm_count);
    perm_rows.swap(saved_rows);

    // Row r's orderings go to rows (r-1)*k+1 .. r*k; walking from the last row back never
    // overwrites a row before it is read.
    const int32_t k = static_cast<int32_t>(order.size());
    for (int32_t r = zh_result_count; r >= 1; --r) {
        // A copy, not a reference: with k = 6 row 2 goes to rows 7..12, but row 1 goes to rows
        // 1..6 and would be overwritten while it is being read.
        const tzh_result_rec source = row_at(r);
        for (int32_t o = 0; o < k; ++o) {
            tzh_result_rec& target = row_at((r - 1) * k + o + 1);
            target = {};
            for (int32_t p = 1; p <= n; ++p)
                target.b[static_cast<size_t>(p)] =
                    source.b[order[static_cast<size_t>(o)][static_cast<size_t>(p)]];
        }
    }
    zh_result_count *= k;
    forget_hits(n);
    return true;
}

int32_t zh_restore_record(const std::string& period_text, int32_t period_index) {
    // Without a chosen period the last record of the conversion data is used.
    if (period_text != ZH_NO_PERIOD && period_index > 0)
        return period_index;
    return bh_map_dm->record_count();
}

bool zh_restore_original(int32_t record) {
    // The restored flag prevents a second pass, which would take real numbers for converted ones
    // and map them again.
    if (bh_style == 0 || zh_view.restored) {
        show_message("现在已是原始数据，无需恢复！");
        return false;
    }
    if (record < 1 || record > bh_map_dm->record_count()) {
        show_message("转换数据中没有第" + std::to_string(record) + "条记录，不能恢复到原始投注结果。");
        return false;
    }
    const tdm_rec& map = bh_map_dm->record(record);
    const int32_t n = table_numbers();
    // A converted number is used as an index into the record's fields, so it is bounded by the
    // field count as well as by main_max.
    const int32_t top = std::min(main_max, DM_FIELD_COUNT - 1);
    // This first pass only checks. One number without a usable original refuses the whole table,
    // and the second pass can then write without meeting a failure halfway.
    for (int32_t r = 1; r <= zh_result_count; ++r)
        for (int32_t p = 1; p <= n; ++p) {
            const int32_t v = row_at(r).b[static_cast<size_t>(p)];
            const int32_t real = v >= 1 && v <= top ? map.fields[static_cast<size_t>(v)] : -1;
            if (real < 0 || real > 255) {
                show_message("第" + std::to_string(r) + "注的号码" + format_two_digits(v) +
                             "没有对应的原始号码，投注结果未改变。");
                return false;
            }
        }
    for (int32_t r = 1; r <= zh_result_count; ++r) {
        auto& b = row_at(r).b;
        // If fields[3] is 17, every 3 in the table becomes 17. The mapping need not keep the
        // order, hence the sort after it.
        for (int32_t p = 1; p <= n; ++p)
            b[static_cast<size_t>(p)] = static_cast<uint8_t>(map.fields[b[static_cast<size_t>(p)]]);
        std::sort(b.begin() + 1, b.begin() + 1 + n);
    }
    forget_hits(n);
    zh_view.restored = 1;
    return true;
}

std::string zh_prize_summary(int32_t period) {
    const int32_t n = table_numbers();
    std::array<int32_t, row_number_capacity + 2> rows{};
    // The cap keeps any byte value inside the array. The figures mean something only after
    // zh_prize_check; once hits are forgotten every row counts as 0.
    for (int32_t r = 1; r <= zh_result_count; ++r)
        ++rows[std::min<size_t>(row_at(r).b[static_cast<size_t>(n) + 1], row_number_capacity + 1)];
    std::string line = "第" + std::to_string(period) + "期对奖结果：";
    for (int32_t h = n; h >= 0; --h)
        line += (h == n ? "" : ";") + ("中" + std::to_string(h) + "个号码:") +
                std::to_string(rows[static_cast<size_t>(h)]) + "注";
    return line;
}

bool zh_prize_check(int32_t period) {
    const int32_t found = record_of_period(period);
    if (found == 0) {
        show_message("当前数据中没有第" + std::to_string(period) + "期，不能对奖。");
        return false;
    }
    // Marks the drawn numbers so that each number of a row costs one lookup. Field 0 is the
    // period, so the loop starts at 1.
    std::array<bool, 256> drawn{};
    const tdm_rec& draw = work_dm->record(found);
    for (int32_t f = 1; f <= cp_main_count && f < DM_FIELD_COUNT; ++f) {
        const int32_t v = draw.fields[static_cast<size_t>(f)];
        if (v >= 0 && v <= 255)
            drawn[static_cast<size_t>(v)] = true;
    }
    const int32_t n = table_numbers();
    std::array<int32_t, row_number_capacity + 2> starts{};
    for (int32_t r = 1; r <= zh_result_count; ++r) {
        auto& b = row_at(r).b;
        uint8_t hits = 0;
        for (int32_t p = 1; p <= n; ++p)
            hits += drawn[b[static_cast<size_t>(p)]] ? 1 : 0;
        // hits is at most n, and n at most 20, so it is a valid index into starts.
        b[static_cast<size_t>(n) + 1] = hits;
        ++starts[static_cast<size_t>(hits)];
    }
    // A counting sort, most hits first, keeps rows of equal hits in their order.
    int32_t next = 1;
    // Turns the counts into each group's first place. With n = 2 and one row of 2 hits, three of 1
    // and four of 0, the groups start at rows 1, 2 and 5.
    for (int32_t h = n; h >= 0; --h) {
        const int32_t rows = starts[static_cast<size_t>(h)];
        starts[static_cast<size_t>(h)] = next;
        next += rows;
    }
    // Slot 0 stays unused so that places match row numbers. The rows need a second buffer because
    // a target place may hold a row not yet moved.
    std::vector<tzh_result_rec> sorted(static_cast<size_t>(zh_result_count) + 1);
    for (int32_t r = 1; r <= zh_result_count; ++r)
        sorted[static_cast<size_t>(starts[row_at(r).b[static_cast<size_t>(n) + 1]]++)] = row_at(r);
    std::copy(sorted.begin() + 1, sorted.end(), zh_result.begin() + 1);
    zh_view.show_prize = 1;
    return true;
}

bool period_number_texts(std::string_view period_text, std::string& main, std::string& sub) {
    const std::string_view text = trim_text(period_text);
    // Texts of six characters or fewer are not looked up. On every false return main and sub keep
    // their old values.
    if (text.size() <= 6)
        return false;
    const int32_t period = str_to_int_def(text, -1);
    const int32_t found = period < 0 ? 0 : record_of_period(period);
    if (found == 0)
        return false;
    const tdm_rec& draw = work_dm->record(found);
    auto field = [&draw](int32_t f) { return f < DM_FIELD_COUNT ? draw.fields[static_cast<size_t>(f)] : 0; };
    main = dash_joined(main_count, field);
    // The sub numbers follow the main ones in the record, so sub number i is field main_count + i;
    // fields beyond the record read as 0.
    sub = dash_joined(sub_count, [&field](int32_t i) { return field(main_count + i); });
    return true;
}

std::vector<std::string> removal_line_pieces(std::string_view line, int32_t count) {
    std::string digits;
    for (char c : line)
        if (c >= '0' && c <= '9')
            digits += c;
    std::vector<std::string> pieces;
    // Unlike the result reader, an odd last digit is kept as a piece of its own: "01 051" gives
    // 01, 05 and 1. Digits beyond count pieces are ignored.
    for (size_t i = 0; i < digits.size() && static_cast<int32_t>(pieces.size()) < count; i += 2)
        pieces.push_back(digits.substr(i, 2));
    return pieces;
}

std::vector<std::string> removal_list_entries(const std::vector<std::string>& lines, int32_t count) {
    std::vector<std::string> entries;
    for (const std::string& line : lines) {
        const std::vector<std::string> pieces = removal_line_pieces(line, count);
        if (pieces.empty())
            continue;
        std::string entry;
        for (const std::string& piece : pieces)
            entry += (entry.empty() ? "" : " ") + piece;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<std::string> read_removal_list(const std::string& path) {
    // The lines are views into the text: it must outlive the loop.
    const std::string text = gbk_to_utf8_lenient(read_file_bytes(path));
    std::vector<std::string> lines;
    for (std::string_view line : text_lines(text))
        lines.emplace_back(trim_text(line));
    return lines;
}

void save_removal_list(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text.append(trim_text(line)).append("\r\n");
    write_file_atomic(path, utf8_to_gbk(text));
}

bool zh_remove_listed(const std::vector<std::string>& lines) {
    if (zh_refuse_in_rx_play())
        return false;
    const int32_t n = table_numbers();
    // Every line is read before a row is touched; entry e (from 1) of the list is at listed[e * n].
    std::vector<uint8_t> listed(static_cast<size_t>(n));
    for (size_t i = 0; i < lines.size(); ++i) {
        // A line without digits is skipped but still counted, so the line number in the message
        // matches the list as the user sees it.
        if (removal_line_pieces(lines[i], 1).empty())
            continue;
        const std::vector<std::string> pieces = removal_line_pieces(lines[i], n);
        if (static_cast<int32_t>(pieces.size()) < n) {
            show_message("第" + std::to_string(i + 1) + "行号码组有误，请正确填入");
            return false;
        }
        // A piece has at most two digits, so its value is 99 or less and fits a byte.
        for (const std::string& piece : pieces)
            listed.push_back(static_cast<uint8_t>(str_to_int(piece)));
    }
    // The one subtracted is entry 0: two lines of five numbers make 15 bytes, 15 / 5 - 1 = 2
    // entries.
    const size_t entries = listed.size() / static_cast<size_t>(std::max(n, 1)) - 1;
    auto listed_bytes = [&listed, n](int32_t e) {
        return listed.data() + static_cast<size_t>(e) * static_cast<size_t>(n);
    };
    // Built once listed has its final size, since the set reads the entries through pointers into
    // it.
    auto set = make_index_set(listed_bytes, n, entries);
    for (size_t e = 1; e <= entries; ++e)
        set.insert(static_cast<int32_t>(e));
    // Rows and entries are compared place by place without sorting, so a row is removed only when
    // its numbers stand in the listed order.
    zh_result_count = compact_rows([&set](int32_t r) { return set.find(row_bytes(r)) == 0; });
    forget_hits(n);
    return true;
}

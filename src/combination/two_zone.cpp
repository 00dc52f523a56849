/*
 * Builds two-area bets in the shared table sq_rows, by pairing filter results or by random draws,
 * then checks, prints, shows and edits them. Functions that replace the whole table go through
 * start_rows, which stamps the current layout on it; readers and single-row edits go by that
 * stored layout in sq_numbers. A prize check writes a class byte behind each row's numbers,
 * reorders the rows and turns the prize column on; later changes of the rows turn it off. The
 * builders test their refusals before they touch the table.
 */
#include "combination/two_zone.h"

#include <algorithm>

#include "combination/filter_run.h"
#include "combination/globals.h"
#include "combination/result_file.h"
#include "combination/result_ops.h"
#include "combination/result_table.h"
#include "core/convert.h"
#include "core/draw/cp_styles.h"
#include "core/draw/prediction_row.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/number_text.h"
#include "core/text/text_list.h"

// Allocated once at full capacity plus the unused element 0, so a new row only raises sq_count.
// Elements past sq_count may still hold bytes of earlier rows.
std::vector<tzh_sq_rec> sq_rows(SQ_CAPACITY + 1);
int32_t sq_count = 0;
sq_layout sq_numbers;
bool sq_show_prize = false;

namespace {

const char* const class_names[] = {"未中奖", "一等奖", "二等奖", "三等奖", "四等奖", "五等奖", "六等奖"};

const std::string too_many_rows = "双区组合后得到的注数不能超过50000条，请缩小过滤范围";

// Takes the row number counted from 1 and checks no bound, so callers must keep r within
// 1..SQ_CAPACITY.
tzh_sq_rec& row_at(int32_t r) {
    return sq_rows[static_cast<size_t>(r)];
}

sq_layout current_layout() {
    return {main_count, sub_count};
}

const std::string& main_caption() {
    return cp_styles[cur_cp_index].main_caption;
}

const std::string& sub_caption() {
    return cp_styles[cur_cp_index].sub_caption;
}

// The rows are replaced by rows of the current layout.
void start_rows(int32_t count) {
    // Count and layout change together, because the layout decides where each number and the class
    // byte lie. The bytes of rows 1..count are still the old ones until the caller fills them.
    sq_count = count;
    sq_numbers = current_layout();
    sq_show_prize = false;
}

// Both areas of a new bet fit a row, and the second area is one the pairings know.
bool layout_usable(const sq_layout& layout) {
    if (layout.sub > 2) {
        show_message("本彩种的" + sub_caption() + "有" + std::to_string(layout.sub) +
                     "个号码，双区组号只支持" + sub_caption() + "为一个或两个号码的彩种。");
        return false;
    }
    // The class byte follows the numbers directly: with 22 numbers it takes index 23, the last of
    // the 24 bytes. One number more would push it out of the array.
    if (layout.main < 1 || layout.main + layout.sub > SQ_ROW_NUMBERS) {
        show_message("本彩种每注" + std::to_string(layout.main) + "个" + main_caption() +
                     "，双区组号不能处理这种号码个数。");
        return false;
    }
    return true;
}

// Shared guard of the single-row operations. Rows count from 1, so 0 and negative values mean no
// choice, and an empty table refuses any row.
bool row_chosen(int32_t row, const char* message) {
    if (row >= 1 && row <= sq_count)
        return true;
    show_message(message);
    return false;
}

// Numbers are stored as bytes, so a value outside 0..255 is rejected here; the cast in put_row
// would otherwise turn 256 into 0.
int32_t number_in_row(std::string_view text) {
    const int32_t v = str_to_int(trim_text(text));
    if (v < 0 || v > 255)
        throw convert_error(std::string(text));
    return v;
}

// The typed numbers of both areas in the layout: all pieces are read before a row changes.
std::vector<int32_t> typed_numbers(const sq_layout& layout, std::string_view main_text,
                                   std::string_view sub_text) {
    std::vector<int32_t> numbers = parse_typed_row(main_text, layout.main);
    // Two or more second-area numbers are cut like the first area, a single one is read whole, and
    // for a layout without a second area sub_text is not looked at.
    if (layout.sub >= 2) {
        const std::vector<int32_t> sub = parse_typed_row(sub_text, layout.sub);
        numbers.insert(numbers.end(), sub.begin(), sub.end());
    } else if (layout.sub == 1) {
        numbers.push_back(number_in_row(sub_text));
    }
    return numbers;
}

// Clears the whole record first, class byte included. A short list leaves zeros behind its
// numbers; a list longer than SQ_ROW_NUMBERS is cut there, so it cannot run past the record.
void put_row(tzh_sq_rec& rec, const std::vector<int32_t>& numbers) {
    rec = {};
    for (size_t i = 0; i < numbers.size() && i < static_cast<size_t>(SQ_ROW_NUMBERS); ++i)
        rec.b[i + 1] = static_cast<uint8_t>(numbers[i]);
}

// clear_sq_rows and sq_replace_rows stamp a layout that layout_usable has not checked, so the sum
// is clamped here to what a record can hold: counts adding up to 30 give 22.
int32_t row_numbers() {
    return std::clamp(sq_numbers.main + sq_numbers.sub, 0, SQ_ROW_NUMBERS);
}

// With 6 and 1 numbers the bet fills bytes 1..7 and the class is byte 8. The position moves with
// sq_numbers, so a class is only found again under the layout it was stored with.
uint8_t& class_byte(tzh_sq_rec& rec) {
    return rec.b[static_cast<size_t>(row_numbers()) + 1];
}

} // namespace

std::vector<std::vector<int32_t>> sq_row_numbers() {
    std::vector<std::vector<int32_t>> out;
    out.reserve(static_cast<size_t>(sq_count));
    for (int32_t r = 1; r <= sq_count; ++r) {
        const tzh_sq_rec& rec = row_at(r);
        out.emplace_back(rec.b.begin() + 1, rec.b.begin() + 1 + row_numbers());
    }
    return out;
}

// Rows beyond SQ_CAPACITY are dropped. The rows get the current layout whatever their own length;
// put_row pads or cuts them.
void sq_replace_rows(const std::vector<std::vector<int32_t>>& rows) {
    const int32_t count = static_cast<int32_t>(std::min<size_t>(rows.size(), SQ_CAPACITY));
    start_rows(count);
    for (int32_t r = 1; r <= count; ++r)
        put_row(row_at(r), rows[static_cast<size_t>(r) - 1]);
}

void clear_sq_rows() {
    start_rows(0);
}

// Compares just the two counts. Clearing also stamps the new layout, so a second call finds
// nothing left to do.
void sq_layout_changed() {
    if (sq_numbers.main != main_count || sq_numbers.sub != sub_count)
        clear_sq_rows();
}

bool sq_match(const std::string& style, std::mt19937* rng) {
    // Formed in 64 bits: 50000 results on each side would give 2500000000 pairs, more than an
    // int32_t holds.
    const int64_t pairs = static_cast<int64_t>(zh_result_count) * zh_fq_result_count;
    // The full pairing makes one row per pair, the other styles one per first-area result. With
    // 1000 and 100 results the full style is refused for its 100000 rows, while the others make
    // 1000.
    if ((pairs > SQ_CAPACITY && style == SQ_STYLE_FULL) || zh_result_count > SQ_CAPACITY) {
        show_message(too_many_rows);
        return false;
    }
    if (zh_result_count <= 0) {
        show_message("主区没有过滤结果，请先在主区号码中得出过滤结果");
        return false;
    }
    if (zh_fq_result_count <= 0) {
        show_message(sub_caption() + "没有过滤结果，请先得出" + sub_caption() + "过滤结果");
        return false;
    }
    if (!layout_usable(current_layout()))
        return false;
    // The copy below takes main_count bytes from each result row, so results of another length
    // would be cut or would bring in bytes that are not numbers of the bet.
    if (zh_result_numbers != main_count) {
        show_message("投注结果每注" + std::to_string(zh_result_numbers) + "个号码，与当前玩法的" +
                     std::to_string(main_count) + "个号码不同，不能双区匹配。");
        return false;
    }
    const int32_t m = main_count;
    const int32_t s = sub_count;
    // The refusals are behind, so the old rows may go now. The count starts at 0 because pair
    // raises it before each row it writes.
    start_rows(0);
    // Appends one row from result i and second-area result j, both counted from 1. Rows of
    // zh_result hold their numbers from byte 1, rows of zh_fq_result from byte 0, hence the
    // different starts of the two copies.
    auto pair = [m, s](int32_t i, int32_t j) {
        tzh_sq_rec& rec = row_at(++sq_count);
        rec = {};
        const tzh_result_rec& main_row = zh_result[static_cast<size_t>(i)];
        std::copy(main_row.b.begin() + 1, main_row.b.begin() + 1 + m, rec.b.begin() + 1);
        const auto& sub_row = zh_fq_result[static_cast<size_t>(j)];
        std::copy(sub_row.begin(), sub_row.begin() + s, rec.b.begin() + 1 + m);
    };
    if (style == SQ_STYLE_SEQUENTIAL) {
        // The second-area results are used in a cycle: with 3 of them, first-area rows 1..5 get 1,
        // 2, 3, 1, 2.
        for (int32_t i = 1; i <= zh_result_count; ++i)
            pair(i, (i - 1) % zh_fq_result_count + 1);
    } else if (style == SQ_STYLE_RANDOM) {
        // The clock seeds a generator only when none is passed. A caller's generator is used by
        // reference and moves on, so the same starting state repeats the same pairing.
        std::mt19937 own = rng ? std::mt19937() : clock_seeded();
        std::mt19937& gen = rng ? *rng : own;
        std::uniform_int_distribution<int32_t> pick(1, zh_fq_result_count);
        for (int32_t i = 1; i <= zh_result_count; ++i)
            pair(i, pick(gen));
    } else if (style == SQ_STYLE_FULL) {
        for (int32_t i = 1; i <= zh_result_count; ++i)
            for (int32_t j = 1; j <= zh_fq_result_count; ++j)
                pair(i, j);
    }
    return true;
}

bool sq_random_bets(std::string_view count_text, std::mt19937* rng) {
    const std::string_view trimmed = trim_text(count_text);
    // A blank text means 10 rows. A typed 0 is accepted and empties the table.
    const int32_t n = trimmed.empty() ? 10 : str_to_int(trimmed);
    if (n < 0)
        throw convert_error(std::string(count_text));
    const sq_layout layout = current_layout();
    if (!layout_usable(layout))
        return false;
    if (main_max < layout.main) {
        show_message("本彩种的" + main_caption() + "只有" + std::to_string(main_max) + "个，不够一注的" +
                     std::to_string(layout.main) + "个，不能机选。");
        return false;
    }
    // Also protects the redraw loop below: with sub_max 1, two different numbers could never be
    // found and the loop would not end.
    if (sub_max < layout.sub) {
        show_message("本彩种的" + sub_caption() + "只有" + std::to_string(std::max(sub_max, 0)) +
                     "个，不够一注的" + std::to_string(layout.sub) + "个，不能机选。");
        return false;
    }
    if (n > SQ_CAPACITY) {
        show_message(too_many_rows);
        return false;
    }
    std::mt19937 own = rng ? std::mt19937() : clock_seeded();
    std::mt19937& gen = rng ? *rng : own;
    std::vector<uint8_t> a(static_cast<size_t>(main_max) + 1);
    for (int32_t i = 1; i <= main_max; ++i)
        a[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    std::uniform_int_distribution<int32_t> pick_main(1, main_max);
    // The upper bound is kept at 1 or more so that the range is valid for a kind without a second
    // area; nothing is drawn from it then.
    std::uniform_int_distribution<int32_t> pick_sub(1, std::max(sub_max, 1));
    start_rows(n);
    const int32_t m = layout.main;
    for (int32_t r = 1; r <= n; ++r) {
        // Swapping keeps the list a permutation of 1..main_max, so the numbers taken for one row
        // cannot repeat.
        for (int32_t i = 1; i <= main_max; ++i)
            std::swap(a[static_cast<size_t>(i)], a[static_cast<size_t>(pick_main(gen))]);
        tzh_sq_rec& rec = row_at(r);
        rec = {};
        // The bet is the tail of the shuffled list: with main_max 33 and 6 numbers, entries
        // 28..33.
        std::copy(a.end() - m, a.end(), rec.b.begin() + 1);
        if (layout.sub == 2) {
            const int32_t x = pick_sub(gen);
            int32_t y = pick_sub(gen);
            while (y == x)
                y = pick_sub(gen);
            rec.b[static_cast<size_t>(m) + 1] = static_cast<uint8_t>(std::min(x, y));
            rec.b[static_cast<size_t>(m) + 2] = static_cast<uint8_t>(std::max(x, y));
        } else if (layout.sub == 1) {
            rec.b[static_cast<size_t>(m) + 1] = static_cast<uint8_t>(pick_sub(gen));
        }
    }
    // Sorts just the first-area bytes of the stored rows. The second area starts at byte m + 1 and
    // keeps its place.
    for (int32_t r = 1; r <= n; ++r)
        std::sort(row_at(r).b.begin() + 1, row_at(r).b.begin() + 1 + m);
    return true;
}

sq_draw parse_sq_draw(std::string_view main_text, std::string_view sub_text) {
    // Stored rows decide how the texts are cut, even after the play has changed; an empty table
    // falls back to the current counts.
    const sq_layout layout = sq_count > 0 ? sq_numbers : current_layout();
    std::vector<int32_t> numbers = typed_numbers(layout, main_text, sub_text);
    sq_draw draw;
    draw.main.assign(numbers.begin(), numbers.begin() + layout.main);
    draw.sub.assign(numbers.begin() + layout.main, numbers.end());
    return draw;
}

int32_t sq_equal_pairs(const uint8_t* numbers, int32_t count, const std::vector<int32_t>& drawn) {
    int32_t hits = 0;
    // A row of 3, 5, 8 against a draw of 5, 5, 9 gives 2, because std::count finds the 5 twice.
    for (int32_t p = 0; p < count; ++p)
        hits += static_cast<int32_t>(std::count(drawn.begin(), drawn.end(), numbers[p]));
    return hits;
}

// The tests go from the best class down, so a later one can rely on the earlier returns: 4 with a
// second hit gives class 4, and the next line then sees 4 only without it and gives 5. Other
// counts, such as 2 or 0, win class 6 with a second hit and nothing without.
int32_t sq_prize_class(int32_t main_hits, int32_t sub_hits) {
    const bool sub_hit = sub_hits == 1;
    if (main_hits == 6)
        return sub_hit ? 1 : 2;
    if (main_hits == 5 && sub_hit)
        return 3;
    if (main_hits == 5 || (main_hits == 4 && sub_hit))
        return 4;
    if (main_hits == 4 || (main_hits == 3 && sub_hit))
        return 5;
    return sub_hit ? 6 : 0;
}

std::array<int32_t, 7> sq_prize_check(const sq_draw& draw) {
    // Both lengths are cut to the record as in row_numbers, so that the hits are never counted
    // over the class byte.
    const int32_t m = std::min(sq_numbers.main, SQ_ROW_NUMBERS);
    const int32_t s = std::min(sq_numbers.sub, SQ_ROW_NUMBERS - m);
    std::array<int32_t, 7> counts{};
    for (int32_t r = 1; r <= sq_count; ++r) {
        tzh_sq_rec& rec = row_at(r);
        const int32_t main_hits = sq_equal_pairs(rec.b.data() + 1, m, draw.main);
        const int32_t sub_hits = sq_equal_pairs(rec.b.data() + 1 + m, s, draw.sub);
        const int32_t cls = sq_prize_class(main_hits, sub_hits);
        class_byte(rec) = static_cast<uint8_t>(cls);
        ++counts[static_cast<size_t>(cls)];
    }
    // Classes 1..6 in order, then the rows without a prize; each class keeps its rows' order.
    std::array<int32_t, 7> next{};
    // Turns the counts into first positions. With 2 rows in class 3, 1 in class 6 and 4 in class
    // 0, class 3 starts at row 1, class 6 at 3 and class 0 at 4.
    int32_t start = 1;
    for (int32_t cls : {1, 2, 3, 4, 5, 6, 0}) {
        next[static_cast<size_t>(cls)] = start;
        start += counts[static_cast<size_t>(cls)];
    }
    // A second table is needed because rows move both up and down; placing them inside sq_rows
    // would overwrite rows not yet moved. The class byte travels with its row.
    std::vector<tzh_sq_rec> sorted(static_cast<size_t>(sq_count) + 1);
    for (int32_t r = 1; r <= sq_count; ++r)
        sorted[static_cast<size_t>(next[class_byte(row_at(r))]++)] = row_at(r);
    std::copy(sorted.begin() + 1, sorted.end(), sq_rows.begin() + 1);
    sq_show_prize = true;
    return counts;
}

std::string sq_reward_line(const std::array<int32_t, 7>& counts) {
    std::string line;
    for (int32_t cls : {1, 2, 3, 4, 5, 6, 0})
        line += std::string(cls == 1 ? "" : ";") + class_names[cls] + ":" +
                std::to_string(counts[static_cast<size_t>(cls)]) + "个";
    return line;
}

int32_t sq_column_count() {
    return row_numbers() + 1 + (sq_show_prize ? 1 : 0);
}

std::string sq_header_text(int32_t column) {
    const int32_t m = sq_numbers.main;
    if (column == 0)
        return "序号";
    if (column <= m)
        return main_caption() + std::to_string(column);
    if (column <= row_numbers())
        return sq_numbers.sub == 1 ? sub_caption() : sub_caption() + std::to_string(column);
    return ZH_PRIZE_HEADER;
}

std::string sq_cell_text(int32_t row, int32_t column) {
    if (column == 0)
        return "第" + std::to_string(row) + "条";
    tzh_sq_rec& rec = row_at(row);
    if (column <= row_numbers())
        return format_two_digits(rec.b.at(static_cast<size_t>(column)));
    return sq_class_text(class_byte(rec));
}

std::string sq_class_text(int32_t cls) {
    // A value outside the table is shown as its number instead of indexing past class_names.
    return cls >= 0 && cls <= 6 ? class_names[cls] : std::to_string(cls);
}

std::string sq_print_text(const std::string& between, const std::string& before_second) {
    const int32_t m = sq_numbers.main;
    const int32_t n = row_numbers();
    std::string out;
    // Two digits and one separator per number plus CR LF, so 23 bytes for a row of 7. Longer
    // separators merely make the string grow.
    out.reserve(static_cast<size_t>(sq_count) * static_cast<size_t>(n * 3 + 2));
    for (int32_t r = 1; r <= sq_count; ++r) {
        const tzh_sq_rec& rec = row_at(r);
        for (int32_t p = 1; p <= n; ++p) {
            // Position m + 1 is the first of the second area: with 6 and 1 numbers, before_second
            // goes in front of number 7 and between in front of 2..6.
            if (p > 1)
                out += p == m + 1 ? before_second : between;
            out += format_two_digits(rec.b[static_cast<size_t>(p)]);
        }
        out += "\r\n";
    }
    return out;
}

std::string write_sq_print_file(const std::string& between, const std::string& before_second) {
    return write_print_note(sq_print_text(between, before_second));
}

bool sq_row_to_prediction_row(int32_t row) {
    if (!row_chosen(row, "请先在上边的列表中选择一组号码"))
        return false;
    const tzh_sq_rec& rec = row_at(row);
    const std::vector<int32_t> numbers(rec.b.begin() + 1, rec.b.begin() + 1 + row_numbers());
    put_prediction_row(*work_dm, numbers, 0);
    return true;
}

std::string sq_main_edit_text(int32_t row) {
    const tzh_sq_rec& rec = row_at(row);
    return dash_joined(sq_numbers.main, [&rec](int32_t p) { return rec.b[static_cast<size_t>(p)]; });
}

std::string sq_sub_edit_text(int32_t row) {
    const tzh_sq_rec& rec = row_at(row);
    const int32_t m = sq_numbers.main;
    // Position p of the second area is byte m + p, and the count stops before the class byte.
    return dash_joined(row_numbers() - m, [&rec, m](int32_t p) { return rec.b[static_cast<size_t>(m + p)]; });
}

bool sq_room_for_row() {
    if (sq_count < SQ_CAPACITY)
        return true;
    show_message("双区组号已有" + std::to_string(SQ_CAPACITY) + "注，不能再添加组号。");
    return false;
}

bool sq_add_typed_row(std::string_view main_text, std::string_view sub_text) {
    if (!sq_room_for_row())
        return false;
    const sq_layout layout = sq_count > 0 ? sq_numbers : current_layout();
    if (!layout_usable(layout))
        return false;
    const std::vector<int32_t> numbers = typed_numbers(layout, main_text, sub_text);
    // An empty table may still carry an older layout, so it is stamped with the one the numbers
    // were read in. This comes after the reading, so an unreadable text leaves layout and count
    // alone.
    if (sq_count == 0)
        start_rows(0);
    put_row(row_at(++sq_count), numbers);
    sq_show_prize = false;
    return true;
}

bool sq_delete_row(int32_t row) {
    if (!row_chosen(row, "请先在上边的列表中选择一组需要删除的号码"))
        return false;
    // Deleting row 3 of 5 copies rows 4 and 5 onto 3 and 4; deleting the last row copies nothing.
    // The overlap is allowed because the target starts before the source.
    std::copy(sq_rows.begin() + row + 1, sq_rows.begin() + sq_count + 1, sq_rows.begin() + row);
    --sq_count;
    sq_show_prize = false;
    return true;
}

bool sq_row_chosen_for_edit(int32_t row) {
    return row_chosen(row, "请先在上边的列表中选择一组需要修改的号码");
}

bool sq_modify_typed_row(int32_t row, std::string_view main_text, std::string_view sub_text) {
    if (!sq_row_chosen_for_edit(row))
        return false;
    // The mask keeps its separators in an empty edit.
    if (sq_numbers.sub > 0 && trim_text(sub_text).find_first_not_of("- ") == std::string_view::npos) {
        show_message(sub_caption() + "不能为空");
        return false;
    }
    // The argument is evaluated before put_row runs, so a text that cannot be read throws while
    // the row still has its old numbers.
    put_row(row_at(row), typed_numbers(sq_numbers, main_text, sub_text));
    sq_show_prize = false;
    return true;
}

/*
 * Fills the omission tables in one pass over the chosen window and keeps the selection row's
 * picks. fill_yltb checks every setting first, lays out the columns, then builds each row from the
 * counts of its draw and from the row above it, gathering sums for the statistics as it goes. The
 * picks live apart from the table in number_picks or tail_marks. The prediction row functions
 * change dm itself, while the two item functions keep a combo's list in step with it.
 */
#include "trend/omission_tables.h"

#include <algorithm>

#include "core/convert.h"
#include "core/draw/draw_table.h"
#include "core/draw/prediction_row.h"
#include "core/globals.h"
#include "core/text/number_text.h"
#include "viewer/omission_grid.h"
#include "viewer/period_window.h"

const std::array<const char*, 6> YLTB_FOOTERS = {"选号区",   "出现次数", "最大遗漏",
                                                 "平均遗漏", "上次遗漏", "本次遗漏"};
const char* const YLTB_ZONES_MESSAGE = "分区数必须是2到15之间的整数";

namespace {
std::string value_text(yltb_kind kind, int32_t v) {
    return kind == yltb_kind::numbers ? format_two_digits(v) : std::to_string(v);
}

// The slot of a drawn main number among lo..hi (numbers) or 0..9 (tails); -1 outside.
int32_t slot_of(yltb_kind kind, int32_t n, int32_t lo, int32_t hi) {
    // The sign test matters because % keeps the sign in C++: -3 % 10 is -3, which would be taken
    // for a slot.
    if (kind == yltb_kind::tails)
        return n >= 0 ? n % 10 : -1;
    return n >= lo && n <= hi ? n - lo : -1;
}
} // namespace

bool yltb_table::shows(int column) const {
    return ylfbd_shows_value(filter, values[size_t(column)]);
}

std::string yltb_table::cell_text(int row, int column) const {
    const int32_t v = cell(row, column);
    // Among numbers a drawn 5 reads "05" and an omission of 5 reads "5", so the text itself tells
    // them apart.
    return hit(row, column) ? value_text(kind, v) : std::to_string(v);
}

std::string yltb_table::header_text(int column) const {
    return value_text(kind, values[size_t(column)]);
}

std::string fill_yltb(const t_s_dm& dm, const yltb_settings& s, yltb_table& table) {
    const std::optional<int32_t> zones = try_str_to_int(s.zones);
    if (!zones || *zones < 2 || *zones > 15)
        return YLTB_ZONES_MESSAGE;
    const std::optional<int32_t> from_period = try_str_to_int(s.from);
    const std::optional<int32_t> to_period = try_str_to_int(s.to);
    if (!from_period || !to_period)
        return NOT_A_NUMBER_MESSAGE;
    const std::optional<int32_t> from = record_of_period(dm, *from_period);
    const std::optional<int32_t> to = record_of_period(dm, *to_period);
    if (!from || !to)
        return PERIOD_NOT_FOUND_MESSAGE;

    // Built in a local and moved into the caller's table at the end, so no early return above can
    // leave it half filled.
    yltb_table t;
    t.kind = s.kind;
    t.filter = s.filter;
    t.sort_mode = s.sort_mode;
    t.zones = *zones;
    const bool numbers = s.kind == yltb_kind::numbers;
    const int32_t lo = numbers ? main_min : 0;
    const int32_t hi = numbers ? main_max : 9;
    ylfbd_columns layout = ylfbd_column_layout(s.sort_mode, *zones, lo, hi);
    t.values = std::move(layout.values);
    t.bands = std::move(layout.bands);

    // Clamped because a negative row count would turn into a huge size_t in the resizes below.
    const int32_t rows = std::max(0, *to - *from + 1);
    const size_t n = t.values.size();
    t.periods.resize(size_t(rows));
    t.row_texts.resize(size_t(rows));
    t.cells.assign(size_t(rows) * n, 0);
    t.hits.assign(size_t(rows) * n, 0);
    // longest starts at -1 so that "no omission ended yet" differs from an ended omission of 0.
    std::vector<int32_t> sum(n, 0), longest(n, -1), last(n, 0), appear(n, 0);
    // Indexed by value - lo, not by column: the sort mode may reorder the columns, and values[c] -
    // lo leads back to the slot.
    std::vector<int32_t> count(size_t(std::max(0, hi - lo + 1)), 0);
    // Field 0 is the period, so the numbers start at field 1 and at most DM_FIELD_COUNT - 1 of
    // them fit a record.
    const int32_t drawn_fields = std::min(main_count, DM_FIELD_COUNT - 1);
    for (int32_t r = 0; r < rows; ++r) {
        const tdm_rec& rec = dm.record(*from + r);
        t.periods[size_t(r)] = rec.fields[0];
        std::fill(count.begin(), count.end(), 0);
        std::string& text = t.row_texts[size_t(r)];
        for (int32_t i = 1; i <= drawn_fields; ++i) {
            const int32_t v = rec.fields[i];
            text += (numbers ? format_two_digits(v) : std::to_string(v % 10)) + " ";
            const int32_t slot = slot_of(s.kind, v, lo, hi);
            if (slot >= 0)
                ++count[size_t(slot)];
        }
        int32_t* cells = t.cells.data() + size_t(r) * n;
        uint8_t* hits = t.hits.data() + size_t(r) * n;
        // Row 0 has no previous row; its pointers are never read there.
        const int32_t* prev_cells = r > 0 ? cells - n : cells;
        const uint8_t* prev_hits = r > 0 ? hits - n : hits;
        for (size_t c = 0; c < n; ++c) {
            const int32_t v = t.values[c];
            const int32_t k = count[size_t(v - lo)];
            if (k > 0) {
                cells[c] = v;
                // Several numbers can share a tail, so the count is kept, capped at what a uint8_t
                // holds.
                hits[c] = numbers ? 1 : uint8_t(std::min(k, 255));
                ++appear[c];
                // A drawing in row 0 counts as an appearance but ends no omission, since nothing
                // before the window is known.
                if (r > 0) {
                    // The omission this drawing ends.
                    const int32_t o = prev_hits[c] ? 0 : prev_cells[c];
                    sum[c] += o;
                    longest[c] = std::max(longest[c], o);
                    last[c] = o;
                }
            } else {
                // The run restarts at 1 after a hit, because the cell above then holds the value
                // and not an omission. A value drawn in row 2 and missing in rows 3 and 4 shows 1,
                // then 2.
                cells[c] = r == 0 || prev_hits[c] ? 1 : prev_cells[c] + 1;
            }
        }
    }
    t.stats.resize(n);
    for (size_t c = 0; c < n; ++c) {
        yltb_stats& st = t.stats[c];
        st.appear_count = appear[c];
        if (longest[c] == -1) {
            // No omission ended inside the window: the whole window counts as the longest.
            st.max_omission = rows;
            sum[c] = 0;
            last[c] = 0;
        } else {
            st.max_omission = longest[c];
        }
        st.last_omission = last[c];
        // Truncated, and divided by all appearances, including one in row 0 that added no
        // omission. Hits in rows 0, 3 and 6 give omissions 2 and 2, so 4 / 3 shows 1.
        st.average = appear[c] > 0 ? static_cast<int32_t>(double(sum[c]) / appear[c]) : 0;
        // The hit is tested first because a drawn cell holds the value itself, which must not be
        // read as an omission.
        st.current = rows == 0 || t.hit(rows - 1, int(c)) ? 0 : t.cell(rows - 1, int(c));
    }
    table = std::move(t);
    return {};
}

void number_picks::cover(int32_t from, int32_t to) {
    // An unchanged range keeps its picks, so calling this again with the same bounds loses
    // nothing.
    if (from == lo && to == hi)
        return;
    lo = from;
    hi = to;
    flags.assign(size_t(std::max(0, hi - lo + 1)), 0);
}

void number_picks::clear() {
    std::fill(flags.begin(), flags.end(), 0);
}

bool number_picks::picked(int32_t v) const {
    // The range test must come first: it keeps the index inside flags, whose size is hi - lo + 1.
    return v >= lo && v <= hi && flags[size_t(v - lo)] != 0;
}

void number_picks::toggle(int32_t v) {
    if (v >= lo && v <= hi)
        flags[size_t(v - lo)] ^= 1;
}

std::vector<int32_t> number_picks::collect(int32_t limit) const {
    std::vector<int32_t> picks;
    // One pick beyond the limit is enough to show there are too many: with limit 6 and 9 picks the
    // result has 7.
    for (int32_t v = lo; v <= hi && int32_t(picks.size()) <= limit; ++v)
        if (flags[size_t(v - lo)])
            picks.push_back(v);
    return picks;
}

void cycle_tail_mark(tail_marks& marks, int32_t digit) {
    if (digit >= 0 && digit <= 9)
        marks[size_t(digit)] = uint8_t((marks[size_t(digit)] + 1) % 4);
}

std::string picks_to_prediction_row(t_s_dm& dm, const std::vector<int32_t>& picks, int32_t main_count,
                                    int32_t sub_count, const std::string& what) {
    if (int32_t(picks.size()) != main_count)
        return "选号区" + what + "个数应为" + std::to_string(main_count) + "个";
    std::vector<int32_t> numbers = picks;
    std::sort(numbers.begin(), numbers.end());
    const int32_t rec = dm.rec_no();
    put_prediction_row(dm, numbers, sub_count);
    dm.set_rec_no(rec);
    return {};
}

bool clear_prediction_row(t_s_dm& dm) {
    const int32_t rec = dm.rec_no();
    const bool removed = remove_prediction_row(dm);
    if (removed) {
        // Removing the row shortens the table, so the saved record may now lie past its end.
        // Standing on record 101 when 100 remain moves the cursor to the last one.
        if (rec >= 1 && rec <= dm.record_count())
            dm.set_rec_no(rec);
        else
            dm.last();
    } else {
        dm.set_rec_no(rec);
    }
    return removed;
}

int add_prediction_item(std::vector<std::string>& items) {
    const std::string text = std::to_string(PREDICT_QH);
    if (std::find(items.begin(), items.end(), text) == items.end())
        items.push_back(text);
    return int(items.size()) - 1;
}

int remove_prediction_item(std::vector<std::string>& items) {
    std::erase(items, std::to_string(PREDICT_QH));
    return int(items.size()) - 1;
}

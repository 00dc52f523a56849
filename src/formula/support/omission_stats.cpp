/*
 * Computes per-number omissions, the mean and deviation of a draw, and the split of numbers into
 * cold, warm and hot. The main and sub numbers share the same helpers and differ only in value
 * range and first field, the sub fields following the main ones. Limits and field positions are
 * checked before records are read, because numbers serve directly as indexes into arrays of 81
 * entries. Classification leaves its result in the shared red and blue lists, replacing what they
 * held.
 */
#include "formula/support/omission_stats.h"

#include <cmath>

#include "core/errors.h"
#include "core/globals.h"
#include "formula/globals.h"
#include "formula/support/containers.h"

namespace {

constexpr int32_t MAX_NUMBER = 80;

inline void check_number(int32_t v) {
    if (v < 0 || v > MAX_NUMBER) [[unlikely]]
        throw range_error();
}

inline void check_range(int32_t lo, int32_t hi) {
    // An empty range (lo above hi) passes, since no index is then formed from it.
    if (lo <= hi && (lo < 0 || hi > MAX_NUMBER)) [[unlikely]]
        throw range_error();
}

// Fields first..first+count-1 must lie inside a record.
inline void check_fields(int32_t first, int32_t count) {
    // Field numbers start at 1, so the last usable one is DM_FIELD_COUNT - 1.
    if (count > 0 && (first < 1 || first + count - 1 >= DM_FIELD_COUNT)) [[unlikely]]
        throw range_error();
}

// Omissions of lo..hi among fields first..first+count-1, walking back from the current record
// until every number of the range was met or record 1 was read.
void compute_omissions(omission_table table, int32_t lo, int32_t hi, int32_t first, int32_t count) {
    check_range(lo, hi);
    check_fields(first, count);
    bool met[MAX_NUMBER + 1] = {};
    // Zeroing comes before the cursor check, so the range is filled even when there is no current
    // record. A number that is never met also keeps 0, the same value as one in the current draw.
    for (int32_t v = lo; v <= hi; ++v)
        table[v] = 0;
    const t_s_dm* dm = work_dm;
    const int32_t r = dm->rec_no();
    if (r < 1 || r > dm->record_count())
        return;
    const int32_t size = hi - lo + 1;
    int32_t found = 0;
    for (int32_t p = r; p >= 1 && found < size; --p) {
        // The period counter is 16 bits wide.
        const int32_t k = r - p;
        if (k > INT16_MAX) [[unlikely]]
            throw int_overflow_error();
        const int32_t* f = dm->record(p).fields;
        for (int32_t i = first; i < first + count; ++i) {
            const int32_t v = f[i];
            // The check covers numbers outside lo..hi too, so a value beyond 0..80 raises
            // whichever area is being computed.
            check_number(v);
            // The met flag keeps the most recent occurrence and stops a repeated number from
            // raising found twice, which would end the walk too soon.
            if (v >= lo && v <= hi && !met[v]) {
                met[v] = true;
                table[v] = k;
                ++found;
            }
        }
    }
}

// Counts lo..hi over fields first..first+count-1 of the `periods` records ending with record
// `from`, and sorts every number of the range into the three lists.
void classify_area(int32_t from, int32_t periods, int32_t cold, int32_t hot, int32_t lo, int32_t hi,
                   int32_t first, int32_t count, tseqlist& cold_list, tseqlist& warm_list,
                   tseqlist& hot_list) {
    if (periods > 255) [[unlikely]]
        throw range_error();
    check_range(lo, hi);
    check_fields(first, count);
    // The lists are cleared only after the argument checks, so a failure there keeps the old
    // contents, while an error during counting leaves them empty.
    cold_list.clear();
    warm_list.clear();
    hot_list.clear();
    // Byte counters, as the settings keep every window below 256 periods.
    int32_t counter[MAX_NUMBER + 1] = {};
    const t_s_dm* dm = work_dm;
    // The window is cut short at record 1; the thresholds are not scaled to the smaller number of
    // records.
    for (int32_t p = from, n = 0; p >= 1 && n < periods; --p, ++n) {
        const int32_t* f = dm->record(p).fields;
        for (int32_t i = first; i < first + count; ++i) {
            const int32_t v = f[i];
            check_number(v);
            if (v >= lo && v <= hi && ++counter[v] > 255) [[unlikely]]
                throw int_overflow_error();
        }
    }
    for (int32_t v = lo; v <= hi; ++v) {
        // Cold is tested first and wins when the thresholds overlap. With cold 2 and hot 5, counts
        // 0 to 2 are cold, 3 and 4 warm, and 5 or more hot.
        if (counter[v] <= cold)
            cold_list.add(v);
        else if (counter[v] < hot)
            warm_list.add(v);
        else
            hot_list.add(v);
    }
}

} // namespace

void compute_main_number_omissions(omission_table table) {
    compute_omissions(table, main_min, main_max, 1, main_count);
}

void compute_sub_number_omissions(omission_table table) {
    compute_omissions(table, sub_min, sub_max, main_count + 1, sub_count);
}

void mean_and_sd(float& mean, float& sd, std::span<const uint8_t> numbers) {
    const int32_t m = main_count;
    if (m == 0)
        throw float_divide_error();
    // Numbers are read from index 1 to m and element 0 is ignored, so the span needs at least m +
    // 1 elements.
    if (m < 0 || static_cast<size_t>(m) >= numbers.size())
        throw range_error();
    float sum = 0;
    for (int32_t i = 1; i <= m; ++i)
        sum += numbers[i];
    mean = sum / static_cast<float>(m);
    float squares = 0;
    for (int32_t i = 1; i <= m; ++i)
        squares += (numbers[i] - mean) * (numbers[i] - mean);
    // Dividing by m gives the population deviation: 2, 4 and 6 have mean 4, squares 8 and a
    // deviation of about 1.63.
    sd = std::sqrt(squares / static_cast<float>(m));
}

void classify_numbers_lwr(int32_t period) {
    const int32_t rec = record_of_period(*work_dm, period).value_or(0);
    // An unknown period leaves all six lists as they were.
    if (rec == 0)
        return;
    classify_area(rec, lwr_red_qs, lwr_red_cold, lwr_red_hot, main_min, main_max, 1, main_count,
                  *red_cold_list, *red_warm_list, *red_hot_list);
    // The red lists are already replaced at this point, so an error here leaves them new.
    classify_area(rec, lwr_blue_qs, lwr_blue_cold, lwr_blue_hot, sub_min, sub_max, main_count + 1, sub_count,
                  *blue_cold_list, *blue_warm_list, *blue_hot_list);
}

// How an indicator's values recur over the working table: omissions, occurrence lists, per-value
// statistics of a period range, occurrence counts and class counts over a window of periods, and
// the zone lines of the range dialog. Everything works on the value column copied out of the
// table, so no walk moves the table's cursor.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class t_s_dm;

// The period and value column of every record, in table order.
struct viewer_history {
    std::vector<int32_t> periods;
    std::vector<int32_t> values;
    size_t size() const { return values.size(); }
    // 0-based record of period, or nothing when no record has it.
    std::optional<size_t> record_of(int32_t period) const;
};
viewer_history read_viewer_history(const t_s_dm& dm, int value_column);

// Classes of negative values: odd means v mod 2 is not 0; the tail is the last digit of |v|;
// remainders are never negative.
bool is_odd_value(int32_t v);
int32_t tail_digit(int32_t v);
int32_t nonneg_mod(int32_t v, int32_t k);

// Records strictly between record rec and the closest earlier record holding value, counted no
// further back than record first; rec - first when none from first on holds it.
int32_t value_omission_from(const std::vector<int32_t>& values, size_t first, size_t rec, int32_t value);

// Occurrence list of one value, oldest first: each occurrence with the omission before it, plus
// a last entry for the last record when the value is not in it.
struct dgq_entry {
    int32_t period = 0;
    int32_t omission = 0;
    bool operator==(const dgq_entry&) const = default;
};
struct dgq_list {
    std::vector<dgq_entry> points;
    int32_t max = 0;   // largest omission
    int32_t first = 1; // 1-based entry shown at the left end: the newest 36 show first
};
dgq_list prepare_dgqzylzs(const viewer_history& h, int32_t value);

// Per-value statistics of a period range.
struct tylfbd_stat {
    int32_t occurrences = 0;
    int32_t longest = -1;
    int32_t shortest = 99999;
    int32_t mean = 0;
    int32_t last = 0;
    bool operator==(const tylfbd_stat&) const = default;
};
struct ylfbd_stats_table {
    int32_t value_min = 0;
    int32_t value_max = -1;
    int32_t periods = 0;            // records in the range
    std::vector<tylfbd_stat> stats; // index v - value_min
    const tylfbd_stat& at(int32_t v) const { return stats[size_t(int64_t(v) - value_min)]; }
};
// Records first..last (0-based, inclusive; empty when last < first). Values outside
// value_min..value_max count nowhere.
ylfbd_stats_table calc_ylfbd_stats(const viewer_history& h, size_t first, size_t last, int32_t value_min,
                                   int32_t value_max);

// A window of records: count records from first on.
struct period_window {
    size_t first = 0;
    size_t count = 0;
    bool operator==(const period_window&) const = default;
};
// "近" n: the last n records (all for n < 0, fewer when the table is shorter).
period_window near_window(size_t records, int32_t n);
// "自定义": from the record of from_period to the record of to_period; empty when reversed;
// nothing when either period is not in the table.
std::optional<period_window> custom_window(const viewer_history& h, int32_t from_period, int32_t to_period);
// Records the "自定义" label counts: end record - start record + 1 (may be 0 or less).
std::optional<int64_t> custom_window_length(const viewer_history& h, int32_t from_period, int32_t to_period);
// "共" + n + "期".
std::string window_length_text(int64_t n);

// Largest range the occurrence chart shows.
constexpr int32_t TJT_MAX_VALUES = 2001;
extern const char* const TJT_RANGE_TOO_WIDE;

enum class tjt_order { regular, ascending, descending };
struct tjt_entry {
    int32_t value = 0;
    int32_t count = 0;
    bool operator==(const tjt_entry&) const = default;
};
// One entry per value value_min..value_max counted over the window; sorted by count when asked,
// equal counts keeping ascending value order.
std::vector<tjt_entry> count_tjt(const viewer_history& h, period_window w, int32_t value_min,
                                 int32_t value_max, tjt_order order);

// Class kinds of the item statistics.
enum class fxtj_kind { odd_even, prime, zones, remainder };
struct class_counts {
    std::vector<std::string> labels;
    std::vector<int32_t> counts;
};
// param: the zone count for zones, the divisor for remainder.
class_counts draw_fxtj_classes(const viewer_history& h, period_window w, fxtj_kind kind, int32_t param,
                               int32_t value_min, int32_t value_max);

// Upper bounds of lo..hi cut into z zones: element j (1..z) is the last value of zone j, element 0
// is lo - 1.
std::vector<int32_t> zone_bounds(int32_t lo, int32_t hi, int32_t z);
// 1-based zone of v: the first whose upper bound is >= v; 0 when v is above hi.
int32_t zone_of(const std::vector<int32_t>& bounds, int32_t v);

// The range dialog's lines for the zone counts from..to over lo..hi.
std::vector<std::string> fqfw_zone_lines(int32_t lo, int32_t hi, int32_t z_from, int32_t z_to);
// Bounds typed into the range dialog: whole numbers with lower <= upper, else the message.
struct fqfw_bounds {
    int32_t from = 0;
    int32_t to = 0;
    std::string error; // empty when valid
};
fqfw_bounds parse_fqfw_bounds(const std::string& from_text, const std::string& to_text);

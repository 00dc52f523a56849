// Smart recommendation: bets for a forecast issue from the draw history alone. A scheme is a lucky
// number L and an offset O; a single bet moves, in the lexicographic table of every combination of
// the play, from the row of a past draw by L times the anchor row (the draw before the forecast
// issue) plus O. A compound recommendation shuffles the number range by swaps driven by the same
// rows. Rows are computed by rank and unrank, so no table of combinations is ever built and the
// combination workbench's results are never touched.
//
// The history is passed in as plain draws, oldest first; nothing here reads a global.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/paint/color.h"
#include "formula/walks/worker_runner.h"

struct recommend_layout {
    int32_t main_min = 1;
    int32_t main_max = 35;
    int32_t main_count = 5;
    int32_t sub_min = 0;
    int32_t sub_max = 0;
    int32_t sub_count = 0; // 0: no second area
    std::string main_name = "红号";
    std::string sub_name = "蓝号";
};

// One draw as stored: its period and its numbers in the stored order.
struct recommend_draw {
    int32_t period = 0;
    std::vector<int32_t> main;
    std::vector<int32_t> sub;
};

// Every record of a draw table but the prediction row, oldest first: period in field 0, the play's main
// numbers the first main_count of the kind's stored_main_count fields 1.., its second-area numbers the
// sub_count fields after them.
class t_s_dm;
std::vector<recommend_draw> recommend_draws_of(const t_s_dm& dm, const recommend_layout& layout,
                                               int32_t stored_main_count);

// A bet: main numbers ascending, then the second-area numbers ascending.
struct recommend_bet {
    std::vector<int32_t> main;
    std::vector<int32_t> sub;
};

// How many ways there are to pick k of n values (exact up to 80 of 20), 0 for k > n or k < 0.
int64_t combination_total(int32_t n, int32_t k);
// The 1-based row of values (taken in the order given) among the ascending combinations of
// values.size() numbers from lo..hi; 0 when they are not strictly ascending inside the range.
int64_t combination_rank(int32_t lo, int32_t hi, std::span<const int32_t> values);
// The numbers of 1-based row among the combinations of out.size() numbers from lo..hi.
void combination_unrank(int32_t lo, int32_t hi, int64_t row, std::span<int32_t> out);
// The remainder of a by n in 0..n-1, also for negative a.
int64_t positive_mod(int64_t a, int64_t n);

// Rows of the main table and of the second-area table (1 without a second area).
int64_t main_rows(const recommend_layout& layout);
int64_t sub_rows(const recommend_layout& layout);
// Offsets are stored in 32 bits: a play with more combinations is refused with this message;
// empty when the play can be served.
std::string recommend_play_refusal(const recommend_layout& layout);

// A recommendation scheme, 8 bytes in the scheme files.
struct tzntj_fa {
    int32_t lucky = 8;
    int32_t offset = 1;
    bool operator==(const tzntj_fa&) const = default;
};
constexpr int32_t ZNTJ_SCHEME_COUNT = 20;
constexpr size_t ZNTJ_SCHEME_FILE_SIZE = 160;
using zntj_scheme_set = std::array<tzntj_fa, ZNTJ_SCHEME_COUNT>;

std::string encode_schemes(const zntj_scheme_set& schemes);
// The first 20 records; nullopt when the bytes are fewer than 160.
std::optional<zntj_scheme_set> decode_schemes(std::string_view bytes);
// 20 new schemes: lucky 8, offset random in 1..rows (from the program's random source).
zntj_scheme_set new_schemes(int64_t rows);

// The kind's two scheme files under the data folder: "save/dztj<kind>.dz" and "save/fstj<kind>.fs".
std::string scheme_file_path(const std::string& data_dir, int32_t kind, bool compound);
// Reads both files into the sets; a missing file gets new schemes and then both files are written.
// A file under 160 bytes leaves its set as it was, the user is told, and its next save keeps it as
// <name>.bad.
void load_scheme_files(const std::string& data_dir, int32_t kind, int64_t rows, zntj_scheme_set& single,
                       zntj_scheme_set& compound);
void save_scheme_files(const std::string& data_dir, int32_t kind, const zntj_scheme_set& single,
                       const zntj_scheme_set& compound);

// The bet built from one past draw: main row R (its numbers sorted) and second-area row Rs (its
// stored order) moved by lucky * anchor + offset.
recommend_bet bet_from_draw(const recommend_layout& layout, const recommend_draw& draw, int64_t lucky,
                            int64_t anchor, int64_t offset);
// The anchor row of a draw: its main numbers in stored order, or sorted first.
int64_t anchor_row(const recommend_layout& layout, const recommend_draw& draw, bool sorted);

// The single bets for the forecast issue draws[forecast] (forecast == draws.size() is the undrawn
// issue): up to count bets from the draws before it, newest first; none for forecast 0.
std::vector<recommend_bet> single_bets(const recommend_layout& layout,
                                       const std::vector<recommend_draw>& draws, int32_t forecast,
                                       int32_t count, const tzntj_fa& scheme);
// "01 05 12 23 30:07 ": two digits and a blank per number, ":" before the second area.
std::string bet_line(const recommend_layout& layout, const recommend_bet& bet);
// Main and second-area numbers a bet shares with a draw.
std::pair<int32_t, int32_t> bet_hits(const recommend_bet& bet, const recommend_draw& draw);
// A bet's list line after a check against a draw.
std::string checked_line(const recommend_layout& layout, const std::string& line, const recommend_bet& bet,
                         const recommend_draw& draw);
// One saved line: two digits per number, number_sep between numbers, area_sep before the second
// area.
std::string saved_bet_line(const recommend_layout& layout, const recommend_bet& bet,
                           std::string_view number_sep, std::string_view area_sep);

// Counts of outcome codes h * 10 + s.
using outcome_counts = std::array<int64_t, 1000>;
// Verification of a scheme over the forecast issues draws[first..last]: bets_per_issue bets each,
// anchored on the sorted draw before the issue. The issues are shared out on the worker runner
// (threads <= 1: the calling thread); after a cancel of control the counts are partial.
outcome_counts verify_scheme(const recommend_layout& layout, const std::vector<recommend_draw>& draws,
                             int32_t first, int32_t last, int32_t bets_per_issue, const tzntj_fa& scheme,
                             int threads = 1, walk_control* control = nullptr,
                             const walk_wait_hook& wait = nullptr);
std::string verify_caption(int32_t first_period, int32_t last_period);
std::vector<std::string> verify_lines(const recommend_layout& layout, const outcome_counts& counts);

// The compound recommendation for forecast issue draws[forecast]: the first m main and s second-
// area numbers of the shuffled ranges, each ascending (m and s capped at the range sizes).
recommend_bet compound_pick(const recommend_layout& layout, const std::vector<recommend_draw>& draws,
                            int32_t forecast, int64_t lucky, int64_t offset, bool anchor_sorted, int32_t m,
                            int32_t s);

// The compound grid: header row, one row per forecast issue from start to the newest draw, then
// the prediction row "预测期"; five columns.
struct compound_grid {
    std::vector<std::array<std::string, 5>> rows; // rows[0] is the header
    outcome_counts counts{};
    std::vector<std::string> summary; // the memo's lines
};
compound_grid compound_table(const recommend_layout& layout, const std::vector<recommend_draw>& draws,
                             int32_t start, const tzntj_fa& scheme, int32_t m, int32_t s);
// How a cell of the compound grid is painted (rows counts the header): the header, the prediction
// row last, and the period rows with a text colour per column.
struct recommend_cell_colours {
    t_color background;
    t_color text;
};
recommend_cell_colours compound_cell_colours(int32_t row, int32_t column, int32_t rows);
// The numbers of a compound cell for the hand-over: two characters per number.
std::vector<int32_t> compound_cell_numbers(const recommend_layout& layout, std::string_view cell, int32_t m);

// One optimisation condition, 32 bytes in a .dyt file.
struct tdztj_yh_cond {
    int32_t from_qh = 0;
    int32_t to_qh = 0;
    int32_t qs = 0;
    int32_t main_hits = -1; // -1: any
    int32_t sub_hits = -1;  // -1: any
    uint8_t sign = 0;       // 0 ">=", 1 "<="
    int32_t bets = 2;
    int32_t matched = 0;
};
constexpr int32_t DZTJ_COND_CAPACITY = 20;
constexpr size_t DZTJ_COND_SIZE = 32;
std::string encode_conditions(std::span<const tdztj_yh_cond> conds);
// Refused (nullopt, with the message in error) when the length is no multiple of 32 or holds more
// than 20 records.
std::optional<std::vector<tdztj_yh_cond>> decode_conditions(std::string_view bytes, std::string& error);
std::string condition_text(const recommend_layout& layout, const tdztj_yh_cond& cond);

// The offset search: offsets O, O + 1, ... (wrapping after the last row) until one satisfies every
// condition; every row is tried once.
struct offset_search {
    recommend_layout layout;
    std::vector<recommend_draw> draws;
    std::vector<tdztj_yh_cond> conds;
    int32_t lucky = 8;
    int32_t mode = 0;             // 0 single bets, 1 compound
    int32_t bets_per_issue = 100; // single
    int32_t fstj_count = 6;       // compound main numbers
    int32_t fstj_sub_count = 3;   // compound second-area numbers
};
struct offset_search_result {
    int64_t found = -1; // the offset, -1 when none satisfies
    bool stopped = false;
    int64_t tried = 0; // offsets judged
};
// threads <= 1 runs on the calling thread. A cancel of control ends the search without an answer.
offset_search_result search_offset(const offset_search& search, int64_t first_offset, int threads,
                                   walk_control* control = nullptr, const walk_wait_hook& wait = nullptr);
// Whether one offset satisfies the conditions (the plain replay the search must agree with).
bool offset_satisfies(const offset_search& search, int64_t offset);

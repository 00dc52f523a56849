/*
 * Turns past draws into bets by arithmetic on combination numbers. A draw is ranked among the
 * combinations of its range, the rank is moved by lucky * anchor + offset, and the moved rank
 * either becomes a single bet or steers the swaps that pick a compound set. Verification replays a
 * scheme over past issues and tallies the hits, while the offset search looks for the nearest
 * offset whose replay meets a list of conditions. The search precomputes what does not depend on
 * the offset, so its arithmetic has to stay in step with the plain bet functions. Schemes and
 * conditions are also coded to and from fixed little-endian records.
 */
#include "predict/recommend.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <memory>

#include "core/draw/draw_table.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/random_source.h"
#include "core/text/atomic_file.h"
#include "core/text/unreadable_file.h"

namespace {

// A range of 128 or more numbers falls outside the table, so binom gives 0 for it and
// recommend_play_refusal turns the layout down.
constexpr int32_t BINOM_SIZE = 128;

// Pascal's triangle, saturating at the largest int64 (only the exact part is ever used).
const std::array<std::array<int64_t, BINOM_SIZE>, BINOM_SIZE>& binomials() {
    // Built once on first use. C++ makes this initialisation thread safe, so search and verify
    // workers may ask for it at the same time.
    static const auto table = [] {
        std::array<std::array<int64_t, BINOM_SIZE>, BINOM_SIZE> t{};
        for (int n = 0; n < BINOM_SIZE; ++n) {
            t[n][0] = 1;
            for (int k = 1; k <= n; ++k) {
                const int64_t a = t[n - 1][k - 1];
                const int64_t b = k < n ? t[n - 1][k] : 0;
                // The test is written as a subtraction so that the sum is formed only when it
                // fits. A saturated entry is far above the int32 limit of recommend_play_refusal.
                t[n][k] =
                    a > std::numeric_limits<int64_t>::max() - b ? std::numeric_limits<int64_t>::max() : a + b;
            }
        }
        return t;
    }();
    return table;
}

// Arguments outside the triangle give 0, not an error, so callers read 0 as "no such combination".
int64_t binom(int32_t n, int32_t k) {
    if (k < 0 || n < 0 || k > n || n >= BINOM_SIZE)
        return 0;
    return binomials()[n][k];
}

// Pads only 0 to 9: 7 gives "07", 12 gives "12", and negative values are left as they are.
std::string two_digits(int32_t v) {
    std::string s = std::to_string(v);
    return v >= 0 && v < 10 ? "0" + s : s;
}

// Takes the vector by value, so the draw keeps its own order, which the unsorted form of
// anchor_row depends on.
std::vector<int32_t> sorted_copy(std::vector<int32_t> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Bit v - lo set for every number v; ranges hold at most 128 numbers.
struct number_mask {
    uint64_t w[2] = {0, 0};
    // Bits outside 0..127 are dropped, so a number below lo, or far above it, can neither match
    // nor shift out of bounds.
    void set(int32_t bit) {
        if (bit >= 0 && bit < 128)
            w[bit >> 6] |= uint64_t{1} << (bit & 63);
    }
    // Counts common numbers with two ANDs. Both masks must have been built with the same lo, or
    // equal bits would stand for different numbers.
    int32_t shared(const number_mask& o) const {
        return std::popcount(w[0] & o.w[0]) + std::popcount(w[1] & o.w[1]);
    }
};

// A repeated number sets the same bit again and so counts once, whereas shared_count counts each
// equal pair.
number_mask mask_of(std::span<const int32_t> values, int32_t lo) {
    number_mask m;
    for (const int32_t v : values)
        m.set(v - lo);
    return m;
}

// Needs no sorting on either side, so draws can be compared in drawn order.
int32_t shared_count(std::span<const int32_t> a, std::span<const int32_t> b) {
    int32_t n = 0;
    for (const int32_t x : a)
        n += static_cast<int32_t>(std::count(b.begin(), b.end(), x));
    return n;
}

} // namespace

int64_t combination_total(int32_t n, int32_t k) {
    return binom(n, k);
}

// Converts the table's rows, numbered from 1, into a zero-based list, so an index into the result
// is not a record number. Fields hold the period first, then the main numbers, then the sub
// numbers.
std::vector<recommend_draw> recommend_draws_of(const t_s_dm& dm, const recommend_layout& layout,
                                               int32_t stored_main_count) {
    std::vector<recommend_draw> draws;
    draws.reserve(static_cast<size_t>(dm.record_count()));
    for (int32_t r = 1; r <= dm.record_count(); ++r) {
        const tdm_rec& rec = dm.record(r);
        // The prediction row is not a drawn issue.
        if (rec.fields[0] == PREDICT_QH)
            continue;
        recommend_draw d;
        d.period = rec.fields[0];
        for (int32_t i = 1; i <= layout.main_count && i < DM_FIELD_COUNT; ++i)
            d.main.push_back(rec.fields[i]);
        // The sub numbers start after all stored main numbers, not after layout.main_count, since
        // a layout may use fewer than are stored. With 6 stored main numbers the first sub number
        // is field 7.
        for (int32_t i = 0; i < layout.sub_count && stored_main_count + 1 + i < DM_FIELD_COUNT; ++i)
            d.sub.push_back(rec.fields[stored_main_count + 1 + i]);
        draws.push_back(std::move(d));
    }
    return draws;
}

// The C++ remainder takes the sign of a, so a negative result is lifted by n: -3 with n = 10 gives
// 7. A modulus of 0 or less gives 0 and avoids a division by zero.
int64_t positive_mod(int64_t a, int64_t n) {
    if (n <= 0)
        return 0;
    const int64_t r = a % n;
    return r < 0 ? r + n : r;
}

// Position of an ascending combination in dictionary order, counted from 1. In 1..5, {2,4} skips
// the 4 pairs starting with 1, then the pair {2,3}, so its rank is 4 + 1 + 1 = 6. Empty, oversized
// or invalid input gives 0, which callers go on to use as an ordinary number.
int64_t combination_rank(int32_t lo, int32_t hi, std::span<const int32_t> values) {
    const int32_t n = hi - lo + 1;
    const auto k = static_cast<int32_t>(values.size());
    if (k == 0 || k > n)
        return 0;
    int64_t rank = 0;
    int32_t prev = -1;
    for (int32_t i = 0; i < k; ++i) {
        const int32_t c = values[static_cast<size_t>(i)] - lo;
        // Since prev starts at -1, this one test catches a number below lo as well as a repeated
        // or descending one.
        if (c <= prev || c >= n)
            return 0;
        // For every smaller value v that could have stood here, adds the number of ways to fill
        // the remaining places from the numbers above v.
        for (int32_t v = prev + 1; v < c; ++v)
            rank += binom(n - 1 - v, k - 1 - i);
        prev = c;
    }
    return rank + 1;
}

// Inverse of combination_rank for rows 1 to the total; callers bring the row into that span with
// positive_mod(...) + 1. Row 6 of the pairs in 1..5 leaves rest = 5: the 4 pairs starting with 1
// are skipped, 1 is left, {2,3} is skipped, and the result is {2,4}.
void combination_unrank(int32_t lo, int32_t hi, int64_t row, std::span<int32_t> out) {
    const int32_t n = hi - lo + 1;
    const auto k = static_cast<int32_t>(out.size());
    int64_t rest = row - 1;
    int32_t v = 0;
    for (int32_t i = 0; i < k; ++i) {
        for (;; ++v) {
            const int64_t below = binom(n - 1 - v, k - 1 - i);
            // The second test ends the loop at the last number of the range even if rest was never
            // used up.
            if (rest < below || v >= n - 1) {
                out[static_cast<size_t>(i)] = lo + v;
                // The next place must start above the number just taken, which keeps the output
                // strictly ascending.
                ++v;
                break;
            }
            rest -= below;
        }
    }
}

int64_t main_rows(const recommend_layout& layout) {
    return combination_total(layout.main_max - layout.main_min + 1, layout.main_count);
}

// A layout without a sub area counts as one row, so the row checks and moduli work without a
// special case.
int64_t sub_rows(const recommend_layout& layout) {
    return layout.sub_count > 0 ? combination_total(layout.sub_max - layout.sub_min + 1, layout.sub_count)
                                : 1;
}

// An empty string means the play is accepted. The int32 limit is needed because scheme offsets are
// int32 and must be able to reach every row. 6 numbers out of 33 give 1107568 rows and pass.
std::string recommend_play_refusal(const recommend_layout& layout) {
    const int64_t rows = main_rows(layout);
    if (rows >= 1 && rows <= std::numeric_limits<int32_t>::max() && sub_rows(layout) >= 1)
        return {};
    return "当前玩法共有" + std::to_string(rows) + "注组合，超过2147483647注，无法进行智能推荐。";
}

namespace {

// Writes the low byte first whatever the host's byte order, through unsigned so that the shifts
// suit negative values too: 260 becomes 04 01 00 00.
void put_i32(std::string& out, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

// The cast to uint8_t stops a byte of 0x80 or more from being sign-extended over the higher bytes.
// The caller must make sure that four bytes exist at `at`.
int32_t get_i32(std::string_view bytes, size_t at) {
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= uint32_t{static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)])} << (8 * i);
    return static_cast<int32_t>(u);
}

} // namespace

// Each scheme takes 8 bytes, lucky before offset; decode_schemes relies on this order and stride.
std::string encode_schemes(const zntj_scheme_set& schemes) {
    std::string out;
    for (const tzntj_fa& s : schemes) {
        put_i32(out, s.lucky);
        put_i32(out, s.offset);
    }
    return out;
}

// Too few bytes give nullopt, so a partly filled set is never returned. Bytes beyond the required
// size are ignored.
std::optional<zntj_scheme_set> decode_schemes(std::string_view bytes) {
    if (bytes.size() < ZNTJ_SCHEME_FILE_SIZE)
        return std::nullopt;
    zntj_scheme_set set;
    for (size_t i = 0; i < set.size(); ++i)
        set[i] = {get_i32(bytes, i * 8), get_i32(bytes, i * 8 + 4)};
    return set;
}

// Each scheme starts with a multiplier of 8 and a random offset. The clamp keeps the upper bound
// at 1 or more and within int32, also when rows is 0 or saturated.
zntj_scheme_set new_schemes(int64_t rows) {
    zntj_scheme_set set;
    const auto top = static_cast<int32_t>(std::clamp<int64_t>(rows, 1, std::numeric_limits<int32_t>::max()));
    for (tzntj_fa& s : set)
        s = {8, random_between(1, top)};
    return set;
}

// data_dir is joined as it stands, so it has to end with a separator. Kind 3 gives "save/dztj3.dz"
// for single bets and "save/fstj3.fs" for compound ones.
std::string scheme_file_path(const std::string& data_dir, int32_t kind, bool compound) {
    return data_dir + (compound ? "save/fstj" : "save/dztj") + std::to_string(kind) +
           (compound ? ".fs" : ".dz");
}

void save_scheme_files(const std::string& data_dir, int32_t kind, const zntj_scheme_set& single,
                       const zntj_scheme_set& compound) {
    for (const bool c : {false, true}) {
        const std::string path = scheme_file_path(data_dir, kind, c);
        // Has to come before the write, because afterwards the former contents of the path are
        // replaced.
        keep_unreadable(path);
        write_file_atomic(path, encode_schemes(c ? compound : single));
    }
}

void load_scheme_files(const std::string& data_dir, int32_t kind, int64_t rows, zntj_scheme_set& single,
                       zntj_scheme_set& compound) {
    bool missing = false;
    for (const bool c : {false, true}) {
        if (!file_exists(scheme_file_path(data_dir, kind, c))) {
            (c ? compound : single) = new_schemes(rows);
            missing = true;
        }
    }
    if (missing)
        save_scheme_files(data_dir, kind, single, compound);
    for (const bool c : {false, true}) {
        const std::string path = scheme_file_path(data_dir, kind, c);
        // The set is assigned only after the read and the size check have succeeded, so a file
        // that is too short leaves the caller's set as it was.
        load_guarded(path, [&] {
            const std::optional<zntj_scheme_set> read = decode_schemes(read_file_bytes(path));
            if (!read)
                throw file_error("方案文件不足20个方案（160字节）");
            (c ? compound : single) = *read;
        });
    }
}

// With sorted false the numbers are ranked in drawn order, and a draw that is not ascending ranks
// 0. Its anchor is then 0 and only the offset moves the rows.
int64_t anchor_row(const recommend_layout& layout, const recommend_draw& draw, bool sorted) {
    if (sorted)
        return combination_rank(layout.main_min, layout.main_max, sorted_copy(draw.main));
    return combination_rank(layout.main_min, layout.main_max, draw.main);
}

// Moves the draw's rank and turns the new row back into numbers; main and sub areas share the same
// move. For pairs in 1..5 (10 rows) with rank 6, lucky 8, anchor 3 and offset 5, the move is 29,
// (6 + 29 - 1) mod 10 = 4, and row 5 is {2,3}. prepare() repeats this sum without the offset, so
// the two must change together.
recommend_bet bet_from_draw(const recommend_layout& layout, const recommend_draw& draw, int64_t lucky,
                            int64_t anchor, int64_t offset) {
    recommend_bet bet;
    const int64_t move = lucky * anchor + offset;
    const int64_t r = combination_rank(layout.main_min, layout.main_max, sorted_copy(draw.main));
    bet.main.resize(static_cast<size_t>(layout.main_count));
    // Rows count from 1 but the modulus works from 0, hence the -1 inside and the +1 outside.
    // Without them the last row would come out as row 0.
    combination_unrank(layout.main_min, layout.main_max, positive_mod(r + move - 1, main_rows(layout)) + 1,
                       bet.main);
    if (layout.sub_count > 0) {
        const int64_t rs = combination_rank(layout.sub_min, layout.sub_max, draw.sub);
        bet.sub.resize(static_cast<size_t>(layout.sub_count));
        combination_unrank(layout.sub_min, layout.sub_max, positive_mod(rs + move - 1, sub_rows(layout)) + 1,
                           bet.sub);
    }
    return bet;
}

// `forecast` is the index of the issue to predict and may equal draws.size(), meaning the issue
// after the last draw. Any other index outside the list, and index 0 with no draw before it, gives
// no bets.
std::vector<recommend_bet> single_bets(const recommend_layout& layout,
                                       const std::vector<recommend_draw>& draws, int32_t forecast,
                                       int32_t count, const tzntj_fa& scheme) {
    std::vector<recommend_bet> bets;
    if (forecast <= 0 || forecast > static_cast<int32_t>(draws.size()))
        return bets;
    const int64_t anchor = anchor_row(layout, draws[static_cast<size_t>(forecast - 1)], false);
    // Makes one bet per past draw, newest first, all with the same anchor. A short history yields
    // fewer than `count` bets.
    for (int32_t r = forecast - 1; r >= 0 && static_cast<int32_t>(bets.size()) < count; --r)
        bets.push_back(
            bet_from_draw(layout, draws[static_cast<size_t>(r)], scheme.lucky, anchor, scheme.offset));
    return bets;
}

// Keeps a space after the last number, but none before the colon: main {1,5} with sub {3} gives
// "01 05:03 ".
std::string bet_line(const recommend_layout& layout, const recommend_bet& bet) {
    std::string line;
    for (const int32_t v : bet.main)
        line += two_digits(v) + " ";
    if (layout.sub_count > 0) {
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        line += ":";
        for (const int32_t v : bet.sub)
            line += two_digits(v) + " ";
    }
    return line;
}

std::pair<int32_t, int32_t> bet_hits(const recommend_bet& bet, const recommend_draw& draw) {
    return {shared_count(bet.main, draw.main), shared_count(bet.sub, draw.sub)};
}

// Adds one dash per main hit before the text. The main count is written even when it is 0, the sub
// count only when there is a hit.
std::string checked_line(const recommend_layout& layout, const std::string& line, const recommend_bet& bet,
                         const recommend_draw& draw) {
    const auto [h, s] = bet_hits(bet, draw);
    std::string out = line;
    for (int32_t i = 0; i < h; ++i)
        out += "－";
    out += "  中出" + layout.main_name + std::to_string(h) + "个；";
    if (s > 0)
        out += "中出" + layout.sub_name + std::to_string(s) + "个";
    return out;
}

// Puts separators only between numbers, so nothing trails: {1,5} and {3} with "," and "+" give
// "01,05+03".
std::string saved_bet_line(const recommend_layout& layout, const recommend_bet& bet,
                           std::string_view number_sep, std::string_view area_sep) {
    std::string line;
    for (size_t i = 0; i < bet.main.size(); ++i) {
        if (i > 0)
            line += number_sep;
        line += two_digits(bet.main[i]);
    }
    if (layout.sub_count > 0) {
        line += area_sep;
        for (size_t i = 0; i < bet.sub.size(); ++i) {
            if (i > 0)
                line += number_sep;
            line += two_digits(bet.sub[i]);
        }
    }
    return line;
}

namespace {

// Packs both hit counts into one index, so 5 main and 2 sub hits become 52. Readers split it with
// / 10 and % 10, which is exact while s stays at 9 or below.
void add_outcome(outcome_counts& counts, int32_t h, int32_t s) {
    counts[static_cast<size_t>(std::clamp(h * 10 + s, 0, 999))] += 1;
}

} // namespace

// `first` and `last` are inclusive indexes into draws. Each issue is bet on using only the draws
// before it: with 3 bets per issue, issue 5 uses draws 4, 3 and 2, anchored on draw 4.
outcome_counts verify_scheme(const recommend_layout& layout, const std::vector<recommend_draw>& draws,
                             int32_t first, int32_t last, int32_t bets_per_issue, const tzntj_fa& scheme,
                             int threads, walk_control* control, const walk_wait_hook& wait) {
    last = std::min(last, static_cast<int32_t>(draws.size()) - 1);
    first = std::max(first, 1); // the first draw has no draw before it
    // With no draws, last becomes -1 and first 1, so the count is held at 0.
    const int32_t issues = std::max(0, last - first + 1);
    threads = std::max(1, threads);
    // One table per worker: the counts are sums, so how the issues fall on workers does not matter.
    std::vector<outcome_counts> per_worker(static_cast<size_t>(threads), outcome_counts{});
    const auto task = [&](int32_t i, int worker) {
        // Task 0 is the newest issue and later tasks go back in time.
        const int32_t x = last - i;
        const recommend_draw& issue = draws[static_cast<size_t>(x)];
        // Each worker adds to its own table, so no lock or atomic is needed. The tables are summed
        // once the run has returned.
        outcome_counts& counts = per_worker[static_cast<size_t>(worker)];
        const int64_t anchor = anchor_row(layout, draws[static_cast<size_t>(x - 1)], true);
        for (int32_t j = 1; j <= bets_per_issue && x - j >= 0; ++j) {
            const recommend_bet bet =
                bet_from_draw(layout, draws[static_cast<size_t>(x - j)], scheme.lucky, anchor, scheme.offset);
            const auto [h, s] = bet_hits(bet, issue);
            add_outcome(counts, h, s);
        }
    };
    // Without work_dm the walk runs on one worker, whatever thread count was asked for.
    run_ordered_tasks(threads > 1 && work_dm != nullptr ? threads : 1, issues, task, control, wait);
    outcome_counts counts{};
    for (const outcome_counts& part : per_worker)
        for (size_t c = 0; c < counts.size(); ++c)
            counts[c] += part[c];
    return counts;
}

std::string verify_caption(int32_t first_period, int32_t last_period) {
    return "历史验证结果（预测期范围从" + std::to_string(first_period) + "期至" +
           std::to_string(last_period) + "期)";
}

// Going down from 999 lists the results with most main hits first. Code 0, bets without any hit,
// gets a line as well; only outcomes that never occurred are left out.
std::vector<std::string> verify_lines(const recommend_layout& layout, const outcome_counts& counts) {
    std::vector<std::string> lines;
    for (int32_t code = 999; code >= 0; --code) {
        const int64_t n = counts[static_cast<size_t>(code)];
        if (n == 0)
            continue;
        std::string line = "中出" + layout.main_name + std::to_string(code / 10) + "个";
        if (code % 10 != 0)
            line += "，中" + std::to_string(code % 10) + "个" + layout.sub_name;
        lines.push_back(line + ",共" + std::to_string(n) + "注");
    }
    return lines;
}

namespace {

// Swaps positions 0.. of the range with position (row + move) mod range, one per past draw.
std::vector<int32_t> shuffled_range(int32_t lo, int32_t hi, const std::vector<int64_t>& rows, int64_t move) {
    const int32_t size = hi - lo + 1;
    std::vector<int32_t> p(static_cast<size_t>(std::max(size, 0)));
    for (int32_t t = 0; t < size; ++t)
        p[static_cast<size_t>(t)] = lo + t;
    // Swaps run in order and each acts on the result of the one before, so the order of `rows`
    // matters. With range 1..5, rows {6,3} and move 4, the targets are 10 mod 5 = 0 and 7 mod 5 =
    // 2, giving 1,3,2,4,5. Swapping only reorders the range, so no number can appear twice.
    for (int32_t t = 0; t < size && t < static_cast<int32_t>(rows.size()); ++t)
        std::swap(p[static_cast<size_t>(t)],
                  p[static_cast<size_t>(positive_mod(rows[static_cast<size_t>(t)] + move, size))]);
    return p;
}

std::vector<int32_t> first_sorted(const std::vector<int32_t>& p, int32_t m) {
    // The clamp lets m be negative or larger than the range; the result is then empty or the whole
    // range.
    std::vector<int32_t> out(p.begin(),
                             p.begin() + std::clamp<int32_t>(m, 0, static_cast<int32_t>(p.size())));
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

// Picks m main and s sub numbers for the issue at index `forecast`, which may equal draws.size().
// At index 0 there is no past, so no swap takes place and the pick is simply the lowest numbers of
// each range.
recommend_bet compound_pick(const recommend_layout& layout, const std::vector<recommend_draw>& draws,
                            int32_t forecast, int64_t lucky, int64_t offset, bool anchor_sorted, int32_t m,
                            int32_t s) {
    const int64_t anchor =
        forecast >= 1 ? anchor_row(layout, draws[static_cast<size_t>(forecast - 1)], anchor_sorted) : 0;
    const int64_t move = lucky * anchor + offset;
    std::vector<int64_t> main_past;
    std::vector<int64_t> sub_past;
    // Newest draw first, and no more draws than the main range has numbers, since shuffled_range
    // makes one swap per position at most. Extra entries in the sub list are ignored there for the
    // same reason.
    for (int32_t r = forecast - 1; r >= 0 && r >= forecast - (layout.main_max - layout.main_min + 1); --r) {
        const recommend_draw& d = draws[static_cast<size_t>(r)];
        main_past.push_back(combination_rank(layout.main_min, layout.main_max, sorted_copy(d.main)));
        if (layout.sub_count > 0)
            sub_past.push_back(combination_rank(layout.sub_min, layout.sub_max, d.sub));
    }
    recommend_bet pick;
    pick.main = first_sorted(shuffled_range(layout.main_min, layout.main_max, main_past, move), m);
    if (layout.sub_count > 0)
        pick.sub = first_sorted(shuffled_range(layout.sub_min, layout.sub_max, sub_past, move), s);
    return pick;
}

// Builds a heading row, one row per issue from `start`, and a last row for the issue not yet
// drawn. 100 draws with start 90 give 10 issue rows and one forecast row below the heading.
compound_grid compound_table(const recommend_layout& layout, const std::vector<recommend_draw>& draws,
                             int32_t start, const tzntj_fa& scheme, int32_t m, int32_t s) {
    compound_grid grid;
    grid.rows.push_back({"序号", "期号", "开奖号码", "推荐复式", "中出个数"});
    const auto count = static_cast<int32_t>(draws.size());
    // The clamp and the <= guarantee at least the forecast row at x == count, even with no draws.
    for (int32_t x = std::clamp(start, 0, count), r = 1; x <= count; ++x, ++r) {
        const recommend_bet pick = compound_pick(layout, draws, x, scheme.lucky, scheme.offset, false, m, s);
        std::array<std::string, 5> row;
        row[0] = std::to_string(r);
        std::string text;
        for (const int32_t v : pick.main)
            text += two_digits(v) + ",";
        if (layout.sub_count > 0) {
            if (!text.empty())
                text.pop_back();
            // compound_cell_numbers looks for exactly this separator to find the end of the main
            // numbers, so both places must use the same text.
            text += " ：";
            for (const int32_t v : pick.sub)
                text += two_digits(v) + ",";
        }
        if (!text.empty() && text.back() == ',')
            text.pop_back();
        row[3] = text;
        // There is no result to compare with yet, so this row gets no hit text and is not added to
        // the counts.
        if (x == count) {
            row[1] = "预测期";
        } else {
            const recommend_draw& d = draws[static_cast<size_t>(x)];
            row[1] = std::to_string(d.period);
            for (const int32_t v : d.main)
                row[2] += two_digits(v) + " ";
            if (layout.sub_count > 0) {
                row[2] += "-";
                for (const int32_t v : d.sub)
                    row[2] += two_digits(v) + " ";
            }
            const auto [h, hs] = bet_hits(pick, d);
            row[4] = "中出" + std::to_string(h) + "个" + layout.main_name;
            if (layout.sub_count > 0)
                row[4] += "," + std::to_string(hs) + "个" + layout.sub_name;
            add_outcome(grid.counts, h, hs);
        }
        grid.rows.push_back(row);
    }
    // Same order and decoding as verify_lines, but counting issues instead of bets and with
    // different wording.
    for (int32_t code = 999; code >= 0; --code) {
        const int64_t n = grid.counts[static_cast<size_t>(code)];
        if (n == 0)
            continue;
        std::string line = "中出" + std::to_string(code / 10) + "个" + layout.main_name;
        if (code % 10 != 0)
            line += "和" + std::to_string(code % 10) + "个" + layout.sub_name;
        grid.summary.push_back(line + "共" + std::to_string(n) + "次");
    }
    return grid;
}

// Row 0 is the heading and row rows - 1 the forecast. The heading is tested first, so it wins in a
// grid of one row.
recommend_cell_colours compound_cell_colours(int32_t row, int32_t column, int32_t rows) {
    if (row == 0)
        return {rgb(251, 183, 166), color_black};
    if (row == rows - 1)
        return {rgb(255, 162, 255), color_black};
    static constexpr t_color texts[] = {rgb(0, 0, 255), rgb(204, 102, 219), rgb(255, 0, 0), rgb(194, 75, 24),
                                        rgb(194, 75, 24)};
    return {color_white, column >= 0 && column < 5 ? texts[column] : color_black};
}

// Reads back the main numbers of a pick written by compound_table: "01,05,12 ：03" is cut to
// "01,05,12" and gives 1, 5 and 12. It relies on two digits plus one separator per number, and
// stops at the first other text or after m numbers.
std::vector<int32_t> compound_cell_numbers(const recommend_layout& layout, std::string_view cell, int32_t m) {
    if (layout.sub_count > 0) {
        const size_t cut = cell.find(" ：");
        if (cut != std::string_view::npos)
            cell = cell.substr(0, cut);
    }
    std::vector<int32_t> out;
    for (size_t at = 0; at + 2 <= cell.size() && static_cast<int32_t>(out.size()) < m; at += 3) {
        const char a = cell[at];
        const char b = cell[at + 1];
        if (a < '0' || a > '9' || b < '0' || b > '9')
            break;
        out.push_back((a - '0') * 10 + (b - '0'));
    }
    return out;
}

// Each record is 32 bytes: five integers, the sign byte, three filler bytes and two more integers.
std::string encode_conditions(std::span<const tdztj_yh_cond> conds) {
    std::string out;
    for (const tdztj_yh_cond& c : conds) {
        put_i32(out, c.from_qh);
        put_i32(out, c.to_qh);
        put_i32(out, c.qs);
        put_i32(out, c.main_hits);
        put_i32(out, c.sub_hits);
        out.push_back(static_cast<char>(c.sign));
        // The filler brings `bets` to byte 24, where decode_conditions expects it.
        out.append(3, '\0');
        put_i32(out, c.bets);
        put_i32(out, c.matched);
    }
    return out;
}

// Both size checks come before any record is read, so no read can pass the end. Empty input is a
// valid, empty list; `error` is written only on failure.
std::optional<std::vector<tdztj_yh_cond>> decode_conditions(std::string_view bytes, std::string& error) {
    if (bytes.size() % DZTJ_COND_SIZE != 0) {
        error = "条件文件的长度不是32字节的整数倍，无法载入。";
        return std::nullopt;
    }
    if (bytes.size() / DZTJ_COND_SIZE > static_cast<size_t>(DZTJ_COND_CAPACITY)) {
        error = "条件文件中的条件超过20个，无法载入。";
        return std::nullopt;
    }
    std::vector<tdztj_yh_cond> conds;
    for (size_t at = 0; at < bytes.size(); at += DZTJ_COND_SIZE) {
        tdztj_yh_cond c;
        c.from_qh = get_i32(bytes, at);
        c.to_qh = get_i32(bytes, at + 4);
        c.qs = get_i32(bytes, at + 8);
        c.main_hits = get_i32(bytes, at + 12);
        c.sub_hits = get_i32(bytes, at + 16);
        c.sign = static_cast<uint8_t>(bytes[at + 20]);
        c.bets = get_i32(bytes, at + 24);
        c.matched = get_i32(bytes, at + 28);
        conds.push_back(c);
    }
    return conds;
}

// A hit count of -1 stands for any number of hits, so its part of the sentence is left out. qs is
// only printed here; the matching uses the period span instead.
std::string condition_text(const recommend_layout& layout, const tdztj_yh_cond& cond) {
    std::string text = std::to_string(cond.from_qh) + "期至" + std::to_string(cond.to_qh) + "期（共" +
                       std::to_string(cond.qs) + "期内），";
    if (cond.main_hits != -1)
        text += "中出" + layout.main_name + std::to_string(cond.main_hits) + "个，";
    if (layout.sub_count > 0 && cond.sub_hits != -1)
        text += "而且" + layout.sub_name + "中出" + std::to_string(cond.sub_hits) + "个，";
    return text + "符合条件的" + (cond.sign == 0 ? ">=" : "<=") + std::to_string(cond.bets) + "注";
}

namespace {

// Tells whether one bet's hits count towards a condition. -1 accepts any count, and the sub part
// is passed over when the layout has no sub area.
bool condition_counts(const tdztj_yh_cond& c, bool has_sub, int32_t h, int32_t s) {
    return (c.main_hits == -1 || c.main_hits == h) && (!has_sub || c.sub_hits == -1 || c.sub_hits == s);
}

// Sign 0 asks for at least `bets` matches, any other sign for at most that many. With bets = 3 and
// 2 matches the first fails and the second holds. An empty list is met.
bool conditions_met(const std::vector<tdztj_yh_cond>& conds, const std::vector<int32_t>& matched) {
    for (size_t i = 0; i < conds.size(); ++i) {
        if (conds[i].sign == 0 ? matched[i] < conds[i].bets : matched[i] > conds[i].bets)
            return false;
    }
    return true;
}

// The forecast issues the search replays: every draw whose period lies in the conditions' span.
std::vector<int32_t> replayed_issues(const offset_search& search) {
    // The limits start crossed over, so without conditions no period fits and nothing is replayed.
    int64_t a = std::numeric_limits<int64_t>::max();
    int64_t b = std::numeric_limits<int64_t>::min();
    for (const tdztj_yh_cond& c : search.conds) {
        a = std::min<int64_t>(a, c.from_qh);
        b = std::max<int64_t>(b, c.to_qh);
    }
    std::vector<int32_t> xs;
    for (int32_t x = static_cast<int32_t>(search.draws.size()) - 1; x >= 0; --x) {
        const int32_t p = search.draws[static_cast<size_t>(x)].period;
        // The span is the hull of all conditions, so an issue in a gap between two of them is
        // listed too. conditions_holding then returns nothing for it.
        if (p >= a && p <= b)
            xs.push_back(x);
    }
    return xs;
}

// Returns indexes into search.conds, which serve as indexes into `matched` too. Both end periods
// are included.
std::vector<size_t> conditions_holding(const offset_search& search, int32_t period) {
    std::vector<size_t> held;
    for (size_t i = 0; i < search.conds.size(); ++i)
        if (search.conds[i].from_qh <= period && period <= search.conds[i].to_qh)
            held.push_back(i);
    return held;
}

// Tables with more rows than this are not kept as number masks; their bets are unranked instead.
constexpr int64_t MASK_TABLE_ROWS = int64_t{1} << 21;

// Each forecast issue's part of the search, computed once: the bets' rows without the offset, the
// issue's numbers and the conditions it counts for.
struct prepared_issue {
    std::vector<size_t> conds;
    // Built relative to the lowest number of its own area, as are the row masks it is compared
    // with.
    number_mask main_mask;
    number_mask sub_mask;
    std::vector<int64_t> main_base; // single: (R + L * P - 1) mod N; compound: (R + L * P) mod range
    std::vector<int64_t> sub_base;
};

struct prepared_search {
    // Not owned: the search must outlive this struct and keep its conditions and layout unchanged
    // meanwhile.
    const offset_search* search = nullptr;
    int64_t n = 1;
    int64_t ns = 1;
    int32_t main_range = 0;
    int32_t sub_range = 0;
    std::vector<prepared_issue> issues;
    std::vector<number_mask> main_masks; // row - 1 -> numbers, when the table is small enough
    std::vector<number_mask> sub_masks;
};

// Lists all combinations in the order of combination_rank, so entry r belongs to row r + 1. An
// empty result tells row_hits to unrank each row instead, as for 7 numbers out of 35 with 6724520
// rows.
std::vector<number_mask> row_masks(int32_t lo, int32_t hi, int32_t k, int64_t rows) {
    std::vector<number_mask> masks;
    if (rows > MASK_TABLE_ROWS || k <= 0)
        return masks;
    masks.reserve(static_cast<size_t>(rows));
    std::vector<int32_t> c(static_cast<size_t>(k));
    combination_unrank(lo, hi, 1, c);
    for (int64_t r = 0; r < rows; ++r) {
        masks.push_back(mask_of(c, lo));
        // The next combination in ascending order.
        int32_t i = k - 1;
        // Skips the places already at their highest possible value, raises the one before them and
        // restarts the rest right after it. Among pairs in 1..5, {2,5} becomes {3,4}. This is
        // cheaper than unranking every row anew.
        while (i >= 0 && c[static_cast<size_t>(i)] == hi - (k - 1 - i))
            --i;
        if (i < 0)
            break;
        ++c[static_cast<size_t>(i)];
        for (int32_t j = i + 1; j < k; ++j)
            c[static_cast<size_t>(j)] = c[static_cast<size_t>(j - 1)] + 1;
    }
    return masks;
}

// Does the offset-independent work of offset_satisfies once, so that trying an offset costs only
// an addition and a comparison per bet. The result is only read afterwards, which lets workers
// share it.
prepared_search prepare(const offset_search& search) {
    const recommend_layout& l = search.layout;
    prepared_search p;
    p.search = &search;
    p.n = main_rows(l);
    p.ns = sub_rows(l);
    p.main_range = l.main_max - l.main_min + 1;
    p.sub_range = l.sub_count > 0 ? l.sub_max - l.sub_min + 1 : 0;
    // Only single bets look up whole rows; compound picks are shuffled from the range and need no
    // table.
    if (search.mode == 0) {
        p.main_masks = row_masks(l.main_min, l.main_max, l.main_count, p.n);
        if (l.sub_count > 0)
            p.sub_masks = row_masks(l.sub_min, l.sub_max, l.sub_count, p.ns);
    }
    for (const int32_t x : replayed_issues(search)) {
        const recommend_draw& issue = search.draws[static_cast<size_t>(x)];
        prepared_issue pi;
        pi.conds = conditions_holding(search, issue.period);
        pi.main_mask = mask_of(issue.main, l.main_min);
        pi.sub_mask = mask_of(issue.sub, l.sub_min);
        const int64_t anchor = x >= 1 ? anchor_row(l, search.draws[static_cast<size_t>(x - 1)], true) : 0;
        const int64_t move = int64_t{search.lucky} * anchor;
        // Compound mode goes back as far as compound_pick does: one draw per number of the main
        // range.
        const int32_t depth = search.mode == 0 ? search.bets_per_issue : p.main_range;
        for (int32_t j = 1; j <= depth && x - j >= 0; ++j) {
            const recommend_draw& d = search.draws[static_cast<size_t>(x - j)];
            const int64_t r = combination_rank(l.main_min, l.main_max, sorted_copy(d.main));
            const int64_t rs = l.sub_count > 0 ? combination_rank(l.sub_min, l.sub_max, d.sub) : 0;
            if (search.mode == 0) {
                // Stored from 0 and already reduced. With rank 6, a move of 24 and 10 rows this is
                // 29 mod 10 = 9; adding offset 5 later gives 14 - 10 = 4, the same row 5 that
                // bet_from_draw finds.
                pi.main_base.push_back(positive_mod(r + move - 1, p.n));
                // Filled even without a sub area, where ns = 1 makes it 0, so both lists keep the
                // same length in this mode.
                pi.sub_base.push_back(positive_mod(rs + move - 1, p.ns));
            } else {
                // This is a swap position, not a row, so there is no -1 here, just as in
                // shuffled_range.
                pi.main_base.push_back(positive_mod(r + move, p.main_range));
                // Later draws would have no position left to swap in the smaller sub range.
                if (p.sub_range > 0 && j <= p.sub_range)
                    pi.sub_base.push_back(positive_mod(rs + move, p.sub_range));
            }
        }
        p.issues.push_back(std::move(pi));
    }
    return p;
}

// row0 counts from 0, unlike the rows of combination_unrank, hence the + 1 below. `scratch`
// belongs to the caller so that its memory is reused from bet to bet.
int32_t row_hits(const std::vector<number_mask>& masks, int64_t row0, int32_t lo, int32_t hi, int32_t k,
                 const number_mask& issue, std::vector<int32_t>& scratch) {
    if (!masks.empty())
        return masks[static_cast<size_t>(row0)].shared(issue);
    scratch.resize(static_cast<size_t>(k));
    combination_unrank(lo, hi, row0 + 1, scratch);
    return mask_of(scratch, lo).shared(issue);
}

// Same swaps as shuffled_range, but on 0..size-1, so the values can be used directly as mask bits.
// The picked set needs no sorting, as only its overlap with the issue counts.
int32_t shuffled_hits(int32_t size, const std::vector<int64_t>& base, int64_t move, int32_t take,
                      const number_mask& issue, std::vector<int32_t>& p) {
    p.resize(static_cast<size_t>(size));
    for (int32_t t = 0; t < size; ++t)
        p[static_cast<size_t>(t)] = t;
    for (size_t t = 0; t < base.size() && t < static_cast<size_t>(size); ++t) {
        // Base and move are both below size, so their sum is below twice the size and one
        // subtraction replaces a division.
        int64_t o = base[t] + move;
        if (o >= size)
            o -= size;
        std::swap(p[t], p[static_cast<size_t>(o)]);
    }
    number_mask picked;
    for (int32_t t = 0; t < std::min(take, size); ++t)
        picked.set(p[static_cast<size_t>(t)]);
    return picked.shared(issue);
}

// Judges one offset from the prepared data. It must apply the same rules as offset_satisfies,
// which works them out afresh from the draws.
bool prepared_satisfies(const prepared_search& p, int64_t offset, std::vector<int32_t>& matched,
                        std::vector<int32_t>& scratch) {
    const offset_search& s = *p.search;
    const recommend_layout& l = s.layout;
    const bool has_sub = l.sub_count > 0;
    matched.assign(s.conds.size(), 0);
    // Reducing the offset first is what makes the single subtractions below sufficient.
    const int64_t om = positive_mod(offset, s.mode == 0 ? p.n : p.main_range);
    // The lower limit of 1 gives a plain 0 when there is no sub range.
    const int64_t os = positive_mod(offset, s.mode == 0 ? p.ns : std::max(p.sub_range, 1));
    for (const prepared_issue& pi : p.issues) {
        if (pi.conds.empty())
            continue;
        if (s.mode == 0) {
            for (size_t j = 0; j < pi.main_base.size(); ++j) {
                int64_t row0 = pi.main_base[j] + om;
                if (row0 >= p.n)
                    row0 -= p.n;
                const int32_t h =
                    row_hits(p.main_masks, row0, l.main_min, l.main_max, l.main_count, pi.main_mask, scratch);
                int32_t hs = 0;
                if (has_sub) {
                    int64_t srow0 = pi.sub_base[j] + os;
                    if (srow0 >= p.ns)
                        srow0 -= p.ns;
                    hs =
                        row_hits(p.sub_masks, srow0, l.sub_min, l.sub_max, l.sub_count, pi.sub_mask, scratch);
                }
                for (const size_t c : pi.conds)
                    matched[c] += condition_counts(s.conds[c], has_sub, h, hs) ? 1 : 0;
            }
        } else {
            const int32_t h =
                shuffled_hits(p.main_range, pi.main_base, om, s.fstj_count, pi.main_mask, scratch);
            const int32_t hs =
                has_sub ? shuffled_hits(p.sub_range, pi.sub_base, os, s.fstj_sub_count, pi.sub_mask, scratch)
                        : 0;
            for (const size_t c : pi.conds)
                matched[c] += condition_counts(s.conds[c], has_sub, h, hs) ? 1 : 0;
        }
        // A "<=" condition already past its threshold fails whatever the remaining issues give.
        for (const size_t c : pi.conds)
            if (s.conds[c].sign != 0 && matched[c] > s.conds[c].bets)
                return false;
    }
    return conditions_met(s.conds, matched);
}

} // namespace

// Checks one offset directly with bet_from_draw and compound_pick, without prepared tables. It
// suits a single offset; search_offset uses prepared_satisfies for many.
bool offset_satisfies(const offset_search& search, int64_t offset) {
    const recommend_layout& l = search.layout;
    const bool has_sub = l.sub_count > 0;
    std::vector<int32_t> matched(search.conds.size(), 0);
    for (const int32_t x : replayed_issues(search)) {
        const recommend_draw& issue = search.draws[static_cast<size_t>(x)];
        const std::vector<size_t> held = conditions_holding(search, issue.period);
        auto count = [&](int32_t h, int32_t s) {
            for (const size_t c : held)
                matched[c] += condition_counts(search.conds[c], has_sub, h, s) ? 1 : 0;
        };
        if (search.mode == 0) {
            // The first draw has nothing before it, so it has neither an anchor nor bets.
            if (x == 0)
                continue;
            const int64_t anchor = anchor_row(l, search.draws[static_cast<size_t>(x - 1)], true);
            for (int32_t j = 1; j <= search.bets_per_issue && x - j >= 0; ++j) {
                const auto [h, s] = bet_hits(
                    bet_from_draw(l, search.draws[static_cast<size_t>(x - j)], search.lucky, anchor, offset),
                    issue);
                count(h, s);
            }
        } else {
            const recommend_bet pick = compound_pick(l, search.draws, x, search.lucky, offset, true,
                                                     search.fstj_count, search.fstj_sub_count);
            const auto [h, s] = bet_hits(pick, issue);
            count(h, s);
        }
    }
    return conditions_met(search.conds, matched);
}

// Tries every row number once as offset, starting at first_offset and wrapping round at n. The hit
// closest after the start wins, so the offset found does not depend on how threads share the work.
offset_search_result search_offset(const offset_search& search, int64_t first_offset, int threads,
                                   walk_control* control, const walk_wait_hook& wait) {
    offset_search_result result;
    const int64_t n = main_rows(search.layout);
    if (n < 1)
        return result;
    const prepared_search prepared = prepare(search);
    constexpr int64_t CHUNK = 2048;
    // Rounds up so that the last, partial chunk is included: 5000 offsets make 3 tasks.
    const auto tasks = static_cast<int32_t>((n + CHUNK - 1) / CHUNK);
    // Holds the distance from the start, not the offset itself, so that the minimum is the first
    // hit in search order. The largest int64 means no hit yet.
    std::atomic<int64_t> best{std::numeric_limits<int64_t>::max()};
    std::atomic<int64_t> tried{0};
    // Stands in when the caller passes no control, so the cancel checks need no null test.
    walk_control own;
    walk_control& ctl = control ? *control : own;
    const auto task = [&](int32_t k, int) {
        std::vector<int32_t> matched;
        std::vector<int32_t> scratch;
        const int64_t start = int64_t{k} * CHUNK;
        const int64_t end = std::min(n, start + CHUNK);
        int64_t judged = 0;
        for (int64_t t = start; t < end; ++t) {
            // Offsets beyond a known hit cannot win, so the chunk ends there. A stale relaxed read
            // only costs some extra tries. Cancel is looked at once in 256 steps to keep the loop
            // cheap.
            if (t > best.load(std::memory_order_relaxed) || ((t & 255) == 0 && ctl.cancel.load()))
                break;
            ++judged;
            // Maps distance t to an offset in 1..n: with n = 10 and first_offset 9, t = 0..3 gives
            // 9, 10, 1, 2.
            if (prepared_satisfies(prepared, positive_mod(first_offset - 1 + t, n) + 1, matched, scratch)) {
                int64_t seen = best.load();
                // Lowers best only while t is smaller. A failed exchange reloads `seen`, so a
                // better hit from another worker is never overwritten.
                while (t < seen && !best.compare_exchange_weak(seen, t)) {
                }
                // Everything later in this chunk lies further from the start, so one hit settles
                // it.
                break;
            }
        }
        // Added once per task, which spares the workers a shared counter on every try. With
        // several threads the total can vary between runs.
        tried.fetch_add(judged);
    };
    const bool threaded = threads > 1 && work_dm != nullptr;
    run_ordered_tasks(threaded ? threads : 1, tasks, task, &ctl, wait);
    result.tried = tried.load();
    // After a cancel, even a known hit is not reported, since nearer offsets may be untested.
    if (ctl.cancel.load()) {
        result.stopped = true;
        return result;
    }
    if (best.load() != std::numeric_limits<int64_t>::max())
        result.found = positive_mod(first_offset - 1 + best.load(), n) + 1;
    return result;
}

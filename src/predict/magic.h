// The magic predictions: break-groups and dan-groups ranked from what followed earlier draws, and
// the magic value of a formula. The rankings read per-record arrays of the working table instead
// of walking its cursor, so a back-test over the whole history stays fast; they give what
// follow_up_stats_positions and follow_up_stats_formula give at the same record.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/draw/draw_table.h"
#include "formula/walks/worker_runner.h"

// The main numbers of every record of a table, read once, with where each number stands.
struct draw_arrays {
    int32_t count = 0;
    int32_t main_count = 0;
    int32_t main_min = 0;
    int32_t main_max = 0;
    std::vector<int32_t> numbers; // record r (1..count), position c (1..main_count)
    // Per number 0..main_max, ascending: the records holding it anywhere (once each), and the
    // records whose first number it is. Numbers outside 0..main_max are in neither.
    std::vector<std::vector<int32_t>> holding;
    std::vector<std::vector<int32_t>> leading;

    int32_t at(int32_t r, int32_t c) const {
        return numbers[size_t(r - 1) * size_t(main_count) + size_t(c - 1)];
    }
};
// The arrays of dm under the current kind's main_count, main_min and main_max.
draw_arrays read_draw_arrays(const t_s_dm& dm);

// Ranks main_min..main_max by how often they were drawn skip periods after each earlier record
// that holds the first number of the record before the cursor (any_order: anywhere in the draw;
// else as its first number), most frequent first, equal counts ascending: what
// follow_up_stats_positions(counts, "100", skip, 1, 1, 0, any_order) leaves in
// counts[main_min..]. A reference number's counts grow only when it is asked for, so a run over
// the newest periods counts only the numbers it meets; the cursor may only move forward.
class follow_up_ranker {
public:
    follow_up_ranker(const draw_arrays& arrays, int32_t skip, bool any_order);
    // The ranking with the cursor on record rec (1..count); rec never goes back between calls.
    const std::vector<int32_t>& rank_at(int32_t rec);

private:
    const draw_arrays& a;
    int32_t skip;
    bool any_order;
    int32_t width;                // main_max + 1
    std::vector<size_t> consumed; // per reference number: its records counted so far
    std::vector<int32_t> counts;  // [reference number * width + number]
    std::vector<int32_t> ranked;
};

// The values of formula at every record of dm (index r = 1..count; index 0 unused), the cursor
// back where it was. A formula that does not compile raises engine_error.
std::vector<int32_t> formula_values_per_record(t_s_dm& dm, const std::string& formula);

// The magic value at record rec for a base formula whose values per record are base and the magic
// formula of kind (0..3) whose values are magic: the values from..to ranked by how often they
// followed earlier records equal to base two records back (kind + 1 records each), rarest first,
// taken at rank (magic one record back) mod (to - from + 1). Equal to follow_up_stats_formula.
// A value outside 0..2000 raises range_error; a negative magic value engine_error with
// negative_magic_message.
int32_t magic_value(std::span<const int32_t> base, std::span<const int32_t> magic, int32_t rec, int32_t from,
                    int32_t to, int32_t kind);
// Its two halves: the values from..to in rank order at record rec, which the magic formula does not
// change, and the value the magic formula's value one record back picks from them.
std::vector<int32_t> magic_ranking(std::span<const int32_t> base, int32_t rec, int32_t from, int32_t to,
                                   int32_t kind);
int32_t magic_pick(std::span<const int32_t> ranked, std::span<const int32_t> magic, int32_t rec,
                   int32_t kind);

// The names of the four magic kinds.
extern const std::array<std::string, 4> magic_kind_names;

// The values per record of the four magic formulas (index 0..3 by kind). A formula that is empty
// or does not compile is unusable: engine_error with a message naming its magic kind.
std::array<std::vector<int32_t>, 4> magic_formula_values(t_s_dm& dm,
                                                         const std::array<std::string, 4>& formulas);
// The values per record of an item's base formula. One that does not compile, or gives a value
// outside 0..2000 on a record of the history (the prediction row aside), is unusable: engine_error
// with a message naming the item.
std::vector<int32_t> base_formula_values(t_s_dm& dm, const std::string& formula, const std::string& item);
// The message of a magic formula whose value is negative where it is used.
std::string negative_magic_message(int32_t kind);

// What a back-test reports of one scheme over the period rows.
struct scheme_stats {
    int32_t right = 0;
    int32_t longest_right = 0;
    int32_t longest_wrong = 0;
};
// The figures of one scheme from its right/wrong flags in row order.
scheme_stats stats_of(const std::vector<bool>& right);

// The schemes a range shows: low..high of its two ends, whichever way round they are given.
std::vector<int32_t> scheme_range(int32_t from, int32_t to);

// One row of a magic back-test: a period row, or the prediction row (period PREDICT_QH, no draw).
struct magic_row {
    int32_t period = 0;
    std::vector<int32_t> draw;                // main numbers in draw order; empty on the prediction row
    std::vector<std::vector<int32_t>> groups; // per scheme: its groups (dan: one group)
    std::vector<int32_t> hits;                // dan groups: hit count per scheme (period rows)
    std::vector<bool> right;                  // per scheme (period rows)
    bool is_prediction() const { return draw.empty(); }
};
struct magic_run {
    std::vector<int32_t> schemes;    // look-ahead of each scheme, ascending
    std::vector<magic_row> rows;     // period rows, then the prediction row
    std::vector<scheme_stats> stats; // over the period rows done
    bool stopped = false;            // the progress call asked to stop
    std::string error;               // why the run stopped early (a break formula that does not compile)
    // A run that stopped early has no prediction row.
    bool has_prediction() const { return !rows.empty() && rows.back().is_prediction(); }
    int32_t period_rows() const { return int32_t(rows.size()) - (has_prediction() ? 1 : 0); }
};

// Called after each row with the rows done and the rows in all; false stops the run there.
using magic_progress = std::function<bool(int32_t done, int32_t total)>;

// Dan groups of d numbers per scheme from start_period on, with a prediction row appended to dm
// for the run and removed on every way out; the cursor and records are left as found.
// only_once: a dan number drawn twice counts once.
magic_run run_dan_groups(t_s_dm& dm, int32_t start_period, int32_t d, const std::vector<int32_t>& schemes,
                         bool only_once, const magic_progress& progress = {});

// Break groups (3, 3 and 4 digits) per scheme for a 3-number digit game, judged by the break
// formula of each scheme evaluated at the row.
magic_run run_break_groups(t_s_dm& dm, int32_t start_period, const std::vector<int32_t>& schemes,
                           const magic_progress& progress = {});

// One back-test over the working table (work_dm) for the given schemes.
using magic_scheme_run = std::function<magic_run(const std::vector<int32_t>& schemes, const magic_progress&)>;
// A long back-test on the worker runner: one task per scheme, each on the worker's private copy
// of the working table, joined into the run of all the schemes in their order (what one run over
// them all gives). rows_done counts the rows done over all tasks (period rows + 1 per scheme);
// control.cancel stops every task after its current row, and the joined run keeps the rows every
// scheme reached. The first task's error is raised here.
magic_run run_schemes_on_workers(int threads, const std::vector<int32_t>& schemes,
                                 const magic_scheme_run& run, walk_control& control,
                                 const walk_wait_hook& wait, std::atomic<int32_t>& rows_done);

// "fw_ljfs(0,2,7,jgf,1,3,5,jgf,4,6,8,9)" from three groups of digit texts.
std::string break_formula(const std::array<std::string, 3>& groups);
// "分位不定位垃圾复式(027,135,4689)".
std::string break_condition_name(const std::array<std::string, 3>& groups);
// The digits of a group written one after another: "027".
std::string digits_text(const std::vector<int32_t>& group);
// "03 15 27".
std::string dan_group_text(const std::vector<int32_t>& group);
// "e_hmzh(0,03,15,27)".
std::string dan_formula(const std::vector<int32_t>& group);
// "3码胆组(03,15,27)", with "(重复号不累加)" when only_once.
std::string dan_condition_name(const std::vector<int32_t>& group, bool only_once);

// "save/usinggs.mug" under app_dir: the four magic formulas, one a line.
std::string magic_gs_path();
// Reads the file into magic_gs (a missing line gives an empty formula), first creating it with
// four lines "z_hz" when it is missing. A file that cannot be read raises file_error.
void load_magic_gs(const std::string& path);
// The one writer of the file: the four formulas as GBK lines ending CRLF, written atomically.
void save_magic_gs(const std::string& path, const std::array<std::string, 4>& formulas);

// The table the indicator viewer shows for a history view: per period row its period, its draw
// and the row's value in field 23; and the value range (a constant series spans main_count values).
struct magic_history_view {
    std::vector<tdm_rec> records;
    int32_t min = 0, max = 0;
};
magic_history_view history_view_of(const magic_run& run, const std::vector<int32_t>& values);
// Per period row, the number of schemes that were wrong.
std::vector<int32_t> wrong_schemes_per_row(const magic_run& run);

struct tmlszh_fa_data;
// The check-list line of item number (1-based) of a magic fix/kill scheme: "1：妙算杀全码".
std::string mlszh_item_text(int32_t number, const tmlszh_fa_data& item);

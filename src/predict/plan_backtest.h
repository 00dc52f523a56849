// The plan back-test: how a plan formula ranks an item's value range, whether a plan hits a draw,
// and the replay of one formula over a stretch of work_dm that scores its plans.
//
// A plan formula is up to three sections joined by "~" (more are ignored), each a list of float
// terms joined by "$"; section 1 gives every plan, sections 2 and 3 the further positions of the
// positional types. At the start of a plan each section ranks the whole value range: the identity
// from..to, then for each term in order the digits of the term's value, written as float_to_str
// writes it, cut into chunks of w digits (w = the digits of `to`; the last digit never starts a
// chunk), each chunk exchanging entry (chunk mod range size) with a running position. The plan is
// the first N entries (the item's numbers per plan), sorted when the item asks for it; for
// "组选大底" section 1's entries are then codes. A plan is chased for up to a cycle of issues: it is
// right at the first issue it hits, wrong when the cycle ends without a hit.
//
// Nothing here writes a global: the replay reads work_dm (the thread's table) and moves only its
// cursor, so worker threads can score formulas on their own copies.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formula/compile/float_engine.h"
#include "formula/tree/tree.h"

// Most values a plan can rank (组选大底 of five numbers has 2002 codes).
constexpr int32_t SSJH_VALUE_CAPACITY = 2002;
// Most terms a section may have; a term past them fails like one that does not compile.
constexpr int32_t SSJH_TERM_CAPACITY = 300;

// The three sections of a plan: each the item's value range in ranked order (section 1 of
// "组选大底" holds codes), its first N entries the plan; an absent section is {-1}.
using ssjh_plan_values = std::array<std::vector<int32_t>, 3>;

// A plan formula compiled with the float engine. A term that does not compile is an empty
// handle; a section without terms is absent.
struct ssjh_terms {
    int32_t section_count = 0; // sections in the text; 0 when there is nothing to run
    std::array<std::vector<tbfloat_handle>, 3> sections;
};
ssjh_terms compile_ssjh_formula(std::string_view text);

// Everything about the item a replay reads besides work_dm and the kind's counts.
struct ssjh_plan_setup {
    std::string item_type;
    uint8_t style = 0; // 0 定码, 1 杀码
    int32_t hmgs = 3;  // N, the values a plan holds
    int32_t cycle = 5; // issues a plan is chased
    bool sort = true;  // the plan's values ascending
    int32_t from = 0;  // the value range, at most SSJH_VALUE_CAPACITY values
    int32_t to = -1;
    bool lotto_type = false; // the current kind draws distinct numbers from a range
    tbtreenode* indicator =
        nullptr; // an indicator item's compiled code (not owned); none: every issue misses
};

// The digit string G of a term value: the characters 0..9 of float_to_str(v).
std::string float_text_digits(double v);

// Ranks from..to into result (resized to the range) by the terms, each evaluated at the current
// record of work_dm. False at the first empty term, the exchanges before it made.
bool shuffle_by_gs_terms(const std::vector<tbfloat_handle>& terms, int32_t from, int32_t to,
                         std::vector<int32_t>& result);

struct plan_hit {
    bool hit = false;
    int32_t count = 0; // numbers of the draw in the plan, for "任选" 定码; else 0
};
// Whether the plan hits the draw at the current record of work_dm.
plan_hit check_plan_hit(const ssjh_plan_setup& setup, const ssjh_plan_values& values);

// The names of the values from..to (empty when from > to) when the type names a shape ("单选大中小",
// "组选012路", "大小单双", ...; the first word the type contains, in the fixed order), else nothing.
// A value the shape has no name for is shown as its number.
std::optional<std::vector<std::string>> get_shape_value_names(std::string_view item_type, int32_t from,
                                                              int32_t to);

// The plan's text: section 1's first N values joined by ",", then "-" and each present further
// section's. Values of items without a blank in their type are zero-padded (to the digits of the
// range's upper bound; 组选大底 codes to the draw's numbers); section 1 of an indicator item shows
// names when there are names; other values are plain decimals.
std::string plan_value_text(const ssjh_plan_setup& setup, const ssjh_plan_values& values,
                            const std::optional<std::vector<std::string>>& names);

struct ssjh_counters {
    int32_t plans = 0; // finished
    int32_t errors = 0;
    int32_t right_run = 0;
    int32_t longest_right = 0;
    int32_t error_run = 0;
    int32_t longest_error = 0;
    bool operator==(const ssjh_counters&) const = default;
};

enum class plan_outcome { hit, miss, running };

// One plan as it ends (hit or miss) or as it runs on at the last record.
struct ssjh_plan_event {
    plan_outcome outcome;
    int64_t start_period;
    int64_t end_period;
    int32_t issue;     // issues chased, this one included
    int32_t hit_count; // check_plan_hit's count
    int32_t record;    // the record of the draw (of the last record for a running plan)
};

struct ssjh_replay {
    ssjh_counters counters;
    // The plan formed last: the running plan after a whole replay.
    ssjh_plan_values values{std::vector<int32_t>{-1}, std::vector<int32_t>{-1}, std::vector<int32_t>{-1}};
    int32_t issues_left = 0; // of the running plan, cycle - issue + 1
    bool formula_ok = true;  // false: a section failed at a plan start and the replay stopped there
};

// Replays the formula from start_record to the last record of work_dm, the issue the running plan
// is for (the caller appends it). on_plan, when given, hears of every finished plan and of the
// running one, with the plan's values. The cursor is left where the replay stopped; a term that
// raises propagates.
ssjh_replay
replay_ssjh(const ssjh_plan_setup& setup, const ssjh_terms& terms, int32_t start_record,
            const std::function<void(const ssjh_plan_event&, const ssjh_plan_values&)>& on_plan = {});

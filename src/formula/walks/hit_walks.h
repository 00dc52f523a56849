// Statistics of a value walking back from the current record of a draw table: how often it hit,
// how long ago, its longest run of hits and its gaps, and the latest hit of each value of a
// range. A walk examines the current record, then one record earlier at a time, and ends after
// the stop record or record 1, whichever comes first (a stop record after the current one walks
// to record 1). The cursor stands on each examined record while its hit test runs and is back on
// its record when a walk returns.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "core/draw/draw_table.h"

// Whether the record under the cursor is a hit.
using record_hit = std::function<bool()>;
// Whether the record under the cursor is a hit for value v.
using record_value_hit = std::function<bool(int32_t v)>;

int32_t count_hits_back(t_s_dm& dm, int32_t stop, const record_hit& hit);
// Records examined before the first hit (0 when the current record hits; the records walked
// when none does).
int32_t omission_back(t_s_dm& dm, int32_t stop, const record_hit& hit);
// The longest run of consecutive hits, at least 1.
int32_t longest_hit_run_back(t_s_dm& dm, int32_t stop, const record_hit& hit);
// The gaps between hits: the walk is cut after every hit and at its end; longest is the largest
// gap (-999999999 for an empty walk), mean the sum of the gaps after the first (the current
// omission) over the number of hits, truncated, 0 without hits.
void omission_stats_back(t_s_dm& dm, int32_t stop, const record_hit& hit, int32_t& longest, int32_t& mean);
// out[v] for v = from..to: the record of the latest hit of v at or before start, or 1 when v never
// hits. range_error when out cannot be indexed by every v or start is not a record.
void last_hit_recnos(t_s_dm& dm, std::span<int32_t> out, int32_t start, int32_t from, int32_t to,
                     const record_value_hit& hit);

// The field family: a record hits v when field f clamped to low..high equals v.
int32_t count_field_hits_back(int32_t value, int32_t field, int32_t stop, int32_t low, int32_t high);
int32_t field_omission_back(int32_t value, int32_t field, int32_t stop, int32_t low, int32_t high);
int32_t max_field_hit_run_back(int32_t value, int32_t field, int32_t stop, int32_t low, int32_t high);
void field_omission_stats_back(int32_t value, int32_t field, int32_t stop, int32_t low, int32_t high,
                               int32_t& longest, int32_t& mean);
// Latest hits of field f over work_dm, the end classes open: for v = from a value below from
// hits, for v = to a value above to.
void field_last_hit_recnos(std::span<int32_t> out, int32_t start, int32_t field, int32_t from, int32_t to);

// A small history in the working table: sets the current kind and layout globals and fills
// work_dm with given draws, so every engine test starts from the same known state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/draw/draw_table.h"

struct kind_layout {
    int main_count;
    int sub_count;
    int main_min;
    int main_max;
    int sub_min;
    int sub_max;
};

constexpr kind_layout keno_layout{20, 0, 1, 80, 0, 0}; // 20 of 1..80
constexpr kind_layout dlt_layout{5, 2, 1, 35, 1, 12};  // 5 of 1..35 plus 2 of 1..12
constexpr kind_layout ssq_layout{6, 1, 1, 33, 1, 16};  // 6 of 1..33 plus 1 of 1..16

// The layout of a shipped kind by its counts: 3+0 the digits 0..9, 20+0 keno, 6+1 and 5+2.
kind_layout shipped_kind_layout(int main_count, int sub_count);
// Twelve draws of a layout with every number in its range.
std::vector<std::vector<int>> spread_draws(const kind_layout& k);

// The layout as the current one and n periods of its twelve spread draws, over and over, in
// work_dm (periods from 2020001 on).
void use_spread_history(const kind_layout& layout, int periods);

// Sets cp_main_count, cp_sub_count, main_min .. sub_max, cp_has_sub, main_count and sub_count
// (and everything derived from them, such as the zone tables).
void use_layout(const kind_layout& layout);

// Empties work_dm and appends one record per draw: period first_period + i, the numbers in
// columns 1.., every other column 0, text "2020-01-01". The cursor ends on the last record.
void fill_work_dm(const std::vector<std::vector<int>>& draws, int first_period = 2020001);

// Six 5+2 draws from period first_period on. First area by record: z_num1 1 3 2 5 1 3, z_num2
// 2 8 9 8 8 10; z_hz 15, 74, 82, 69, 73, 83; zqs 1..6.
void use_small_dlt_history(int first_period = 2020001);

// Four 5+2 draws; z_hz by record 100, 98, 87, 99. Record 4: 5 10 22 28 34, the draw before it
// 1 4 22 25 35.
void use_four_dlt_draws();

// Where the cursor of work_dm stands, with its flags and the table state: code that reads other
// records must leave it as found.
struct cursor_state {
    int32_t rec;
    bool bof, eof;
    uint8_t state;
    bool operator==(const cursor_state&) const = default;
};
cursor_state cursor_now();

// Every record of a table, to compare it before and after code that must leave it as it found it.
std::vector<tdm_rec> records_of(const t_s_dm& dm);
bool same_records(const std::vector<tdm_rec>& a, const std::vector<tdm_rec>& b);

// The 3-digit layout (digits 0..9) with work_dm holding the first n draws of fc3d/fc3d2000.txt,
// their own periods (2011078 ..) and dates. Returns the number of records.
int use_fc3d_history(int n);

// Fills work_dm with the first n draws (all when n < 0) of a csv history under tests/data such as
// "kl8/kuaile8.csv" or "dlt/daletou.csv". Returns the number of records.
int fill_work_dm_from_csv(const std::string& relative, int n = -1);

// The back-walking statistics of a value over a set of compiled formulas (a record hits v when one
// of the first n formulas gives v there, tested in order), and the value range of a formula text.
// Walks are those of hit_walks.h over work_dm.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "formula/tree/tree.h"

using formula_set = std::span<tbtreenode* const>;

int32_t count_formula_hits_back(int32_t value, formula_set formulas, int32_t n, int32_t stop);
int32_t formula_omission_back(int32_t value, formula_set formulas, int32_t n, int32_t stop);
int32_t max_formula_hit_run_back(int32_t value, formula_set formulas, int32_t n, int32_t stop);
void formula_omission_stats_back(int32_t value, formula_set formulas, int32_t n, int32_t stop,
                                 int32_t& longest, int32_t& mean);
void formula_last_hit_recnos(std::span<int32_t> out, int32_t start, formula_set formulas, int32_t n,
                             int32_t from, int32_t to);

// Smallest and largest value of the formula text over records first..last of work_dm (stopping at
// the end of the table), compiled with gs_compiler. A text that does not compile, or a range
// without records, leaves minimum 999999999 and maximum -999999999.
void formula_text_min_max(const std::string& text, int32_t first, int32_t last, int32_t& minimum,
                          int32_t& maximum);

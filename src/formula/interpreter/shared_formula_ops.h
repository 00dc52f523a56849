// Small operations of several analysis modules that need the indicator classes, the formula
// compiler or the interpreter: the current draw's numbers of a class, whether a formula's values
// spread evenly enough, and the value range of an interpreter formula.
#pragma once

#include <cstdint>
#include <string>

// The current draw's main numbers of a class in column order, decimal, joined by ",": "js" the
// odd ones, "zs" the primes (1 counts as prime), "ds" the big ones (above (main_max - main_min)
// div 2). Any other kind gives "".
std::string class_numbers_text(const std::string& kind);

// Whether no value of the formula over the whole working table is more frequent than an even
// share by more than tolerance percent: for every v from the smallest to the largest value,
// tolerance >= (count(v) / records - 1 / values) * 100. False when the formula does not compile;
// values must lie in 0..2000.
bool formula_spread_ok(const std::string& formula, int32_t tolerance);

// Largest and smallest value of an interpreter formula (a leading "[q]" marker is dropped) over
// records from..to of work_dm, stopping at the end of the table or at the first record where it
// cannot be read. Without a value read: maximum -999999999, minimum 999999999.
void tgs_min_max(const std::string& formula, int32_t from, int32_t to, int32_t& maximum, int32_t& minimum);

// The cold/warm/hot settings file save/lwrset.lwr: the twelve lwr_* globals, one decimal integer
// per CRLF line in the order red, blue, tail, indicator-tail (periods, cold, hot each).
#pragma once

#include <cstdint>
#include <string>

std::string lwrset_path();

// The periods of each triple lie in 0 .. lwr_periods_max.
constexpr int lwr_periods_max = 255;

// Writes the defaults when the file is missing, then reads the twelve lines into the globals.
// Reading stops at the first line that is missing, not an integer, or ends a triple that
// lwr_triple_fault refuses: the triples before it are taken, that one and the rest keep their
// defaults, the user is told once and the file is left as it is until the next save.
void load_lwrset();
// Rewrites the file from the globals; after a load that stopped at a bad line, the file as it was
// is kept as <name>.bad first.
void save_lwrset();

// Why a triple cannot be stored, in the words of the settings dialog: periods outside
// 0 .. lwr_periods_max, a negative cold count, or a hot count below the cold one. Empty when it
// can; the loader refuses the same triples.
std::string lwr_triple_fault(int32_t periods, int32_t cold, int32_t hot);

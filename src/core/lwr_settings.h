// The cold/warm/hot settings file save/lwrset.lwr: the twelve lwr_* globals, one decimal integer
// per CRLF line in the order red, blue, tail, indicator-tail (periods, cold, hot each).
#pragma once

#include <string>

std::string lwrset_path();

// The periods of each triple lie in 0 .. lwr_periods_max.
constexpr int lwr_periods_max = 255;

// Writes the defaults when the file is missing, then reads the twelve lines into the globals.
// Reading stops at the first line that is missing, not an integer or out of range: the values before it are
// taken, that one and the rest keep their defaults, the user is told once and the file is left
// as it is.
void load_lwrset();
// Rewrites the file from the globals.
void save_lwrset();

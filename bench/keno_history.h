// The real keno history for the benchmarks: where to find it and how to read it into a table.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/draw_table.h"

// The history named on the command line, else the copy kept with the tests; empty when neither
// can be read.
inline std::string find_keno_history(int argc, char** argv) {
    std::vector<std::string> candidates;
    if (argc > 1)
        candidates.push_back(argv[1]);
    candidates.push_back(RUDE8ZOZU_KENO_HISTORY);
    for (const std::string& c : candidates)
        if (std::ifstream(c))
            return c;
    return {};
}

// Reads period,date,"n1,...,n20" rows after a header line into dm (other columns 0); leaves the
// cursor on the last record and returns the record count, -1 when the file cannot be read.
inline int load_keno_history(const std::string& path, t_s_dm& dm) {
    std::ifstream in(path);
    if (!in)
        return -1;
    dm.reset();
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t q1 = line.find('"'), q2 = line.rfind('"');
        if (line.empty() || q1 == std::string::npos || q2 <= q1)
            continue;
        dm.append();
        for (int c = 0; c < DM_FIELD_COUNT; ++c)
            dm.set_field(c, 0);
        dm.set_field(0, std::stoi(line.substr(0, line.find(','))));
        std::stringstream numbers(line.substr(q1 + 1, q2 - q1 - 1));
        std::string item;
        for (int k = 1; std::getline(numbers, item, ',') && k <= 20; ++k)
            dm.set_field(k, std::stoi(item));
    }
    dm.last();
    return dm.record_count();
}

// The real keno history for the benchmarks: where to find it and how to read it into a table.
#pragma once

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/draw/cp_styles.h"
#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "formula/globals.h"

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

// Reads period,date,"n1,...,nk"[,"s1,..."] rows after a header line into dm (other columns 0): the
// numbers of every quoted group in turn, at most count of them. Leaves the cursor on the last record
// and returns the record count, -1 when the file cannot be read.
inline int load_csv_history(const std::string& path, t_s_dm& dm, int count) {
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
        std::string groups = line.substr(q1 + 1, q2 - q1 - 1);
        for (char& ch : groups)
            if (ch == '"')
                ch = ',';
        std::stringstream numbers(groups);
        std::string item;
        for (int k = 1; k <= count && std::getline(numbers, item, ',');)
            if (!item.empty())
                dm.set_field(k++, std::stoi(item));
    }
    dm.last();
    return dm.record_count();
}

// A three-digit history ("period date a b c" per line) into dm, every other field 0, the cursor
// on the last draw; the number of draws.
inline int load_digit_history(const std::string& path, t_s_dm& dm) {
    std::ifstream in(path);
    dm.reset();
    int period, a, b, c;
    std::string date;
    while (in >> period >> date >> a >> b >> c) {
        dm.append();
        for (int f = 0; f < DM_FIELD_COUNT; ++f)
            dm.set_field(f, 0);
        dm.set_field(0, period);
        dm.set_field(1, a);
        dm.set_field(2, b);
        dm.set_field(3, c);
    }
    dm.last();
    return dm.record_count();
}

inline int load_keno_history(const std::string& path, t_s_dm& dm) {
    return load_csv_history(path, dm, 20);
}

// The keno layout (20 of 1..80) with the history of the command line or the tests as the working
// table; the formula engine made. The record count, or -1 (after saying so) when there is none.
inline int use_keno_history(int argc, char** argv) {
    const std::string path = find_keno_history(argc, argv);
    create_formula_engine();
    main_count = cp_main_count = 20;
    main_min = 1;
    main_max = 80;
    cp_styles[cur_cp_index].lotto_type = 1;
    const int records = path.empty() ? -1 : load_keno_history(path, main_work_dm());
    if (records < 1) {
        std::fprintf(stderr, "no keno history\n");
        return -1;
    }
    work_dm = &main_work_dm();
    return records;
}

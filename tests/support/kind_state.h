// Shared set-up of the kind, settings and working-table tests: a fresh state of the core's
// globals and a log of the messages the engine shows.
#pragma once

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "core/draw/cp_styles.h"
#include "core/draw/datainfo.h"
#include "core/draw/draw_table.h"
#include "core/draw/working_table.h"
#include "core/globals.h"
#include "core/messages.h"
#include "test_env.h"

// Default settings, the shipped kinds with kind `kind` current, empty draw tables.
inline void reset_kind_state(int kind = 0) {
    cp_datainfo = tcpdatainfo{};
    shipped_cp_styles(cp_styles);
    cur_cp_index = kind;
    apply_cur_cp();
    open_draw_tables();
}

// Fills raw_dm in memory with (period, numbers) rows; the text of each is "t" + period.
inline void fill_raw_dm(const std::vector<std::pair<int, std::vector<int>>>& rows) {
    t_s_dm& dm = *raw_dm;
    dm.clear(false);
    for (const auto& [period, numbers] : rows) {
        dm.append();
        for (int c = 0; c < DM_FIELD_COUNT; ++c)
            dm.set_field(c, 0);
        dm.set_field(0, period);
        for (size_t k = 0; k < numbers.size(); ++k)
            dm.set_field(static_cast<int>(k) + 1, numbers[k]);
        dm.set_text("t" + std::to_string(period));
    }
}

// Column c of every record of work_dm, from the first.
inline std::vector<int> work_column(int c) {
    std::vector<int> out;
    for (int32_t r = 1; r <= work_dm->record_count(); ++r)
        out.push_back(work_dm->record(r).fields[c]);
    return out;
}

// Starts and ends every test on the shipped keno kind, so no test leaves another kind behind in
// the process.
class kind_test : public ::testing::Test {
protected:
    void SetUp() override { reset_kind_state(); }
    void TearDown() override {
        reset_kind_state();
        main_count = cp_main_count;
        sub_count = cp_sub_count;
    }
};

// Shared set-up of the workbench tests: a kind layout, a play, a small history, empty condition
// tables, and helpers to add conditions and read the result rows.
#pragma once

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "combination/filter_run.h"
#include "combination/past_draws.h"
#include "combination/workbench_state.h"
#include "history_fixture.h"
#include "kind_state.h"

class workbench_test : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // A kind of the given layout; sorted: combination walk (and lotto kind), else positional.
    void use_kind(const kind_layout& layout, bool sorted = true, const std::string& play = "原始玩法");

    // A kind with a second area, both second-area filters freshly reset and no second-area results.
    void use_area_kind(const kind_layout& layout);

    // Conditions appended to the tables.
    void add_number_group(const std::vector<int>& numbers, const std::vector<int32_t>& hits,
                          bool tolerant = false);
    void add_tail_group(const std::vector<int>& tails, const std::vector<int32_t>& hits, uint8_t option = 0,
                        bool tolerant = false);
    void add_custom(const std::string& formula, const std::vector<int32_t>& values, bool tolerant = false);
    // An entry of any indicator table, named name (the formula when name is null).
    static void add_entry(tselfzb& table, const std::string& formula, const std::vector<int32_t>& values,
                          bool tolerant = false, const char* name = nullptr);
    // A checked row of the advanced panel.
    void add_advanced(const std::string& formula, bool tolerant = false);
    // A line of the common-indicator catalogue.
    void add_catalogue_entry(const std::string& name, const std::string& formula,
                             const std::vector<int32_t>& values = {}, bool checked = false);

    // zh_result := the rows, their length the last row's.
    static void set_result_rows(const std::vector<std::vector<int>>& rows);
    // The result rows as texts of two-digit numbers separated by blanks.
    static std::vector<std::string> result_rows(int32_t bet);
    static std::string row_text(const uint8_t* numbers, int32_t bet);
    // Every record of work_dm as bytes (for byte-identical comparisons).
    static std::string table_bytes();

    // The kernel's verdict on a bet with the current tables and options, the conditions compiled
    // for the call. Checks that no virtual row is left behind.
    bool passes(const std::vector<int>& bet);

    past_draw_set history;
    temp_folder folder;
    message_log log;
};

// Fills work_dm with count draws of bet distinct numbers of 1..max from a fixed seed.
void fill_seeded_history(int count, int bet, int max, unsigned seed);

// The working table: every indicator, formula and view reads work_dm, which is rebuilt from the
// raw history raw_dm whenever the data or the current kind's play settings change.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// app_dir + "database/basedata" + kind + ".rec".
std::string raw_history_path(int kind);
// Start-up: empties the six draw tables.
void open_draw_tables();
// Points raw_dm at the current kind's draw file and loads it (a missing file is created empty);
// the cursor stands on the last record.
void load_raw_history();

// Rebuilds work_dm from raw_dm: drops a prediction row at the end of raw_dm (in memory only), then
// copies the draws (leaving out those with a number outside the kind's ranges), applies the gap processing
// and sorts the numbers inside each draw, as the current kind's settings in cp_datainfo ask. An empty history
// gives one record, period 1 with the numbers 1..cp_main_count. Sets main_count and sub_count. Sends nothing:
// the caller announces the change.
void prepare_working_data();

// The periods of raw_dm whose numbers lie outside the current kind's ranges: they stay in the file
// and are left out of work_dm. The message tells the user which ones and where to mend them.
std::vector<int32_t> out_of_range_periods();
std::string out_of_range_message(const std::string& path, const std::vector<int32_t>& periods);

// Its three stages, in this order.
void copy_history_to_work();
void apply_jgcl();
void sort_numbers_in_draws();

// Called after a draw or the prediction row was edited by hand; nothing needs to follow such an
// edit yet, so it does nothing.
void after_data_edit_hook();

// The ".zh" condition files of the main zone: one sectioned GBK text holding the pool, fixed
// numbers, run options and every condition table. A file is read whole into a zh_cond_set first
// and only then applied, so a malformed file changes nothing. Also the ring of the last five
// runs' condition files and the texts of the condition reports.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "combination/filter_run.h"
#include "combination/globals.h"

// A common or custom indicator condition as stored.
struct zh_cond_line {
    std::string name;
    std::string formula;
    std::vector<int32_t> values;
    uint8_t fault_tolerant = 0;
};

// A number or tail group as stored.
struct zh_group_line {
    std::vector<int32_t> numbers;
    std::vector<int32_t> values;
    int32_t option = 0;
    uint8_t fault_tolerant = 0;
};

// An advanced condition as stored: the row's text, its formula and its place on the panel.
struct zh_adv_line {
    std::string text;
    std::string formula;
    int32_t position = 0;
    uint8_t fault_tolerant = 0;
};

// Everything one file holds. pool and fixed are flags of the numbers main_min, main_min + 1, ...
struct zh_cond_set {
    std::vector<int32_t> pool;
    std::vector<int32_t> fixed;
    std::vector<std::string> options; // the four check boxes ("1"/"0"), then the two range texts
    std::vector<zh_cond_line> common;
    std::vector<zh_cond_line> custom;
    std::vector<zh_group_line> hmset;
    std::vector<zh_group_line> wsset;
    std::vector<zh_adv_line> advanced;
};

constexpr int32_t ZH_ADV_CAPACITY = 100;

// The current conditions: the workbench state and the tables (common, custom, groups, the
// checked advanced rows).
zh_cond_set capture_cond_set(const zq_state& st);
// Resets the main zone and puts the set in its place.
void apply_cond_set(const zh_cond_set& set, zq_state& st);

// The file text (UTF-8, CRLF) of a set; and the set of a file text (UTF-8, CRLF or LF). A text
// that is not a valid file gives the reason with its line number in error.
std::string format_cond_file(const zh_cond_set& set);
std::optional<zh_cond_set> parse_cond_file(const std::string& text, std::string& error);

// The name with ext appended when it does not contain ext anywhere.
std::string file_name_with(const std::string& name, const std::string& ext);
// The name with ".zh" appended when it does not contain ".zh".
std::string zh_file_name(const std::string& name);
// Writes the current conditions to the file (GBK, replaced whole); file_error when it cannot.
void save_cond_file(const std::string& path, const zq_state& st);
// Replaces the current conditions with the file's. A file that cannot be read or is malformed
// changes nothing; the reason (naming the file) is returned, empty on success.
std::string load_cond_file(const std::string& path, zq_state& st);

// The lines of lb_selfcond, lb_wsset and lb_selfzb for the current tables.
std::vector<std::string> zq_hmset_lines();
std::vector<std::string> zq_wsset_lines(bool number_game);
std::vector<std::string> zq_selfzb_lines();
// The lb_selfzb line of one custom condition.
std::string zq_selfzb_line(const tselfzbnode& node);

// The ring of the last five runs' condition files "hfset" + slot + ".zh".
struct tjlq {
    int32_t first = -1;
    int32_t current = -1;
    int32_t count = 0; // how many earlier sets can be restored, at most 4

    void create();
    void next_slot();
    void prev_slot();
    bool is_empty() const { return count == 0; }
};
extern tjlq zh_cond_ring;

// app_dir + "hfset" + slot + ".zh"; raises file_error while app_dir is empty.
std::string zh_ring_file(int32_t slot);
// A run's ring step: advances the ring and saves the current conditions to its slot. A failing
// save is shown; the run's results stay.
void save_ring_step(const zq_state& st);
// "恢复上一次过滤条件": steps the ring back and loads its file; the message to show, empty when
// the set was loaded.
std::string restore_ring_step(zq_state& st);

// The condition report ("显示条件"): the lines of database/showcond.txt.
std::vector<std::string> cond_report_lines(const zq_state& st);

// The right/wrong report against the draw of the current record of work_dm (numbers in fields
// 1..main_count): each judged line prefixed "正确 " or "错误 ", left out when the choice excludes it.
enum class zq_judge_choice { all, right_only, wrong_only };
std::vector<std::string> cond_judge_lines(const zq_state& st, zq_judge_choice choice);
// Writes report lines to app_dir + "database/showcond.txt" (GBK, CRLF) and returns the path.
std::string write_cond_report(const std::vector<std::string>& lines);
// The same for any report file of the database folder.
std::string write_database_report(const std::string& file_name, const std::vector<std::string>& lines);

// The batch filter over saved condition files, in order. load gives "" when the file was loaded
// (else the reason); run does the filter (continue false) or the continue filter (true) and
// reports whether it ran. The first file that loads and runs filters from scratch, the later
// ones narrow its results; a cancelled step ends the batch. The closing message names every
// file that was missing, malformed or did not run.
struct zq_batch_steps {
    std::function<std::string(const std::string&)> load;
    std::function<zq_run_report(bool)> run;
};
std::string run_cond_batch(const std::vector<std::string>& files, const zq_batch_steps& steps);

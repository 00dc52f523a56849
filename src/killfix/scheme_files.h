// The scheme files of the fix/kill workbench under save/tdsh: one formula text per line, the ten
// schemes one after the other with C lines each (lines 1..C scheme 1, C+1..2C scheme 2, ...), 10 x C
// lines in all, GBK with CRLF. A line's position alone names its slot. A missing file is created
// with its default lines; a file that cannot be read leaves the table as it was and is never
// overwritten (a later save keeps it as <name>.bad first).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "killfix/globals.h"
#include "killfix/tdsh_tabs.h"
#include "killfix/xtjs_target.h"

// app_dir + "save/tdsh/".
std::string tdsh_folder();
// tdsh_folder() + stem + kind + ".txt"; range_error for a stem that would name a file outside the
// folder.
std::string scheme_file_path(const std::string& stem, int32_t kind);

// Reads 10 x lines lines into slots [s][0..lines-1] (past the end of the file the slots become
// empty; other slots keep their texts). A missing file (and the folder) is first created with
// 10 x lines lines from new_line. False, with the table unchanged and the user told, when the file
// cannot be made or read; the other tabs' loads go on.
bool read_scheme_file(const std::string& path, ttdsh_fa_table& table, int32_t lines,
                      const std::function<std::string()>& new_line);
// Rewrites the file with slots [s][0..lines-1] of the ten schemes.
void write_scheme_file(const std::string& path, const ttdsh_fa_table& table, int32_t lines);

// The 大底类型 of the 大底推荐 tab: "单选", "组六", "组三", "组选" (0..3).
struct ddtj_style_info {
    const char* name;
    const char* stem;
    int32_t lines; // slots in use per scheme
    int32_t from;  // values of its random formulas
    int32_t to;
};
constexpr int32_t DDTJ_STYLE_COUNT = 4;
// range_error outside 0..3.
const ddtj_style_info& ddtj_style(int32_t style);

// The scheme file of one of the five number tabs (hmsh, lmsh, hmtd, fqtd, hmsw) of kind.
std::string number_tab_path(tdsh_tab tab, int32_t kind);
bool load_number_tab_file(tdsh_tab tab, int32_t kind);
std::string ddtj_path(int32_t style, int32_t kind);
// Slots past the style's lines keep their texts.
bool load_ddtj_fa_file(int32_t style, int32_t kind);
// A missing file gets 1000 random formulas over the target's range. Without a target (the
// indicator does not compile) the table stays and no file is made.
bool load_xtjs_fa_file(const std::optional<xtjs_target>& target);

// The file half of the workbench's reload for kind: the five number tabs, then 大底推荐 of the
// given style, then 常用指标荐杀 of the given choice. The 自定义杀 table is not touched.
void load_all_fa_files(int32_t kind, int32_t ddtj_style_index, const xtjs_choice& choice);

/*
 * Carries the workbench's choices between its controls and an ini file. One ordered key table
 * drives both directions, and the caller supplies a function that sets or gets a control's value,
 * so nothing here touches the form. Load and save share the unreadable mark on the path: a failed
 * load sets it, and the next save then avoids reading that file and keeps it aside.
 */
#include "killfix/tdsh_control.h"

#include <exception>

#include "core/globals.h"
#include "core/messages.h"
#include "core/text/ini_file.h"
#include "core/text/unreadable_file.h"

namespace {
constexpr const char* section = "tdsh";
}

const std::array<tdsh_control_key, TDSH_CONTROL_COUNT>& tdsh_control_keys() {
    // The order decides which keys are already handled when an error stops a load or save.
    // TDSH_CONTROL_COUNT must match the rows: a row too many does not compile, but one too few
    // leaves a last entry with null names.
    static const std::array<tdsh_control_key, TDSH_CONTROL_COUNT> keys = {{
        {"i_hmsh_fa", "cb_hmsh_fa", false, 0},         {"i_hmsh_gsgs", "cb_hmsh_gsgs", true, 8},
        {"i_hmsh_lbxs", "cb_hmsh_lbxs", false, 0},     {"i_hmtd_fa", "cb_hmtd_fa", false, 0},
        {"i_hmtd_gsgs", "cb_hmtd_gsgs", true, 8},      {"i_hmtd_lbxs", "cb_hmtd_lbxs", false, 0},
        {"i_lmsh_fa", "cb_lmsh_fa", false, 0},         {"i_lmsh_gsgs", "cb_lmsh_gsgs", true, 8},
        {"i_lmsh_lbxs", "cb_lmsh_lbxs", false, 0},     {"i_fqtd_fa", "cb_fqtd_fa", false, 0},
        {"i_fqtd_gsgs", "cb_fqtd_gsgs", true, 8},      {"i_fqtd_lbxs", "cb_fqtd_lbxs", false, 0},
        {"i_hmsw_fa", "cb_hmsw_fa", false, 0},         {"i_hmsw_gsgs", "cb_hmsw_gsgs", true, 8},
        {"i_hmsw_lbxs", "cb_hmsw_lbxs", false, 0},     {"i_xtjs_fa", "cb_xtjs_fa", false, 0},
        {"i_xtjs_gsgs", "cb_xtjs_gsgs", true, 8},      {"i_xtjs_lbxs", "cb_xtjs_lbxs", false, 0},
        {"i_ddtj_fa", "cb_ddtj_fa", false, 0},         {"i_ddtj_gsgs", "cb_ddtj_gsgs", true, 50},
        {"i_selfsh_fa", "cb_selfsh_fa", false, 0},     {"i_selfsh_gsgs", "cb_selfsh_gsgs", true, 8},
        {"i_selfsh_lbxs", "cb_selfsh_lbxs", false, 0},
    }};
    return keys;
}

std::string tdsh_control_path() {
    return data_path("save/control.ini");
}

void load_tdsh_control(const std::function<void(const tdsh_control_key&, int32_t)>& apply) {
    const std::string path = tdsh_control_path();
    ini_file ini;
    try {
        ini = ini_file(path);
    } catch (const std::exception&) {
        // Kept by the next save: the file itself could not be read.
        mark_unreadable(path);
        show_message("读入窗体参数时出现错误！");
        return;
    }
    // Kept apart from the reading above: a value that apply refuses shows the message but does not
    // mark the file as unreadable.
    try {
        for (const tdsh_control_key& k : tdsh_control_keys())
            apply(k, ini.read_integer(section, k.key, k.default_value));
    } catch (const std::exception&) {
        show_message("读入窗体参数时出现错误！");
    }
}

void save_tdsh_control(const std::function<int32_t(const tdsh_control_key&)>& fetch) {
    const std::string path = tdsh_control_path();
    try {
        ini_file ini;
        ini.set_file_name(path);
        // Loading first keeps the entries this save does not reach. A marked file is not read
        // again, so the save starts from empty content.
        if (!is_unreadable(path))
            ini.load();
        bool failed = false;
        // A failing fetch ends the loop but not the save. If the fifth key, i_hmtd_gsgs, raises,
        // the four before it are still written and the message follows after the save.
        for (const tdsh_control_key& k : tdsh_control_keys()) {
            try {
                ini.write_integer(section, k.key, fetch(k));
            } catch (const std::exception&) {
                failed = true;
                break;
            }
        }
        // Must precede the save, which puts the new content under the same name.
        keep_unreadable(path);
        ini.save();
        if (failed)
            show_message("保存窗体参数时出现错误！");
    } catch (const std::exception&) {
        // Reached when loading, setting aside or saving itself fails, as fetch errors are caught
        // inside the loop.
        show_message("保存窗体参数时出现错误！");
    }
}

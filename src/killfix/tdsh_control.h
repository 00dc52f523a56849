// The fix/kill workbench's 23 choices in save/control.ini, section "tdsh": per tab a scheme
// chooser ("_fa", item index), a formula-count chooser ("_gsgs", the count) and, except on
// 大底推荐, a list-order chooser ("_lbxs", item index). Values are decimal integers; an item
// index may be -1 when nothing is chosen.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct tdsh_control_key {
    const char* key;     // "i_hmsh_fa"
    const char* control; // "cb_hmsh_fa"
    bool is_count;       // a formula-count chooser: its text holds the value
    int32_t default_value;
};

constexpr int TDSH_CONTROL_COUNT = 23;
// The keys in file order.
const std::array<tdsh_control_key, TDSH_CONTROL_COUNT>& tdsh_control_keys();

std::string tdsh_control_path();

// Reads the keys in order and hands each value to apply (missing file or key: the default).
// Stops at the first error (a file that cannot be read, a value apply refuses by raising) and
// shows "读入窗体参数时出现错误！"; the keys before it are applied.
void load_tdsh_control(const std::function<void(const tdsh_control_key&, int32_t)>& apply);
// Writes the keys in order, each with the value fetch gives (fetch raises for a count text that
// is not an integer). At the first error the keys before it are written, the rest keep their
// former values, and "保存窗体参数时出现错误！" is shown.
void save_tdsh_control(const std::function<int32_t(const tdsh_control_key&)>& fetch);

// Window skins: nine numbered skins (entries 0..8), each a palette for the windows with a style
// sheet for their menus, status bars and tips, or the plain look. A change restyles the windows
// on screen at once; every other window takes the skin when it is next shown. The chosen entry is
// cp_datainfo.i_skin_index; -1 means skins off.
#pragma once

#include <cstdint>
#include <string>

constexpr int32_t skin_count = 9;

// Entry 0..skin_count-1 on, or the plain look for any other index.
void apply_skin(int32_t index);
// The entry on now; -1 for the plain look.
int32_t active_skin();
// At start: the stored entry when it names one; otherwise the plain look stays.
void apply_stored_skin();
// "改变皮肤": the next entry after the stored index (entry 0 after -1).
void change_skin();
// "精简版皮肤": skins off, stored as -1.
void forbid_skin();
// "载入皮肤" with a chosen file: skin files of that format cannot be read here, so the user is told
// and nothing changes.
void load_skin_file(const std::string& path);

/*
 * Stores the list of plan items in an ini file and reads it back. One section holds the item
 * count, and each item has a numbered section of its own, with its formulas joined into a single
 * backslash-separated value. Loading checks the counts and byte ranges, reports the first problem
 * in a message and returns false; the caller's items are replaced after the last check has passed.
 */
#include "predict/plan_config_file.h"

#include "core/messages.h"
#include "core/text/ini_file.h"
#include "core/text/text_list.h"
#include "predict/plan_items.h"

namespace {

std::string item_section(int32_t n) {
    return "items" + std::to_string(n);
}

// A byte field as stored; nothing when the value does not fit a byte.
std::optional<uint8_t> read_byte(const ini_file& ini, const std::string& section, const char* key) {
    // Read as a full integer first, so that 256 is refused and not cut down to 0; a missing key
    // counts as 0.
    const int32_t v = ini.read_integer(section, key, 0);
    if (v < 0 || v > 255)
        return std::nullopt;
    return static_cast<uint8_t>(v);
}

} // namespace

std::string plan_config_save_name(const std::string& chosen) {
    // The search ignores ASCII case, so "plan.INI" is kept, while "plan" becomes "plan.ini".
    return lower_ascii(chosen).find(".ini") == std::string::npos ? chosen + ".ini" : chosen;
}

void save_plan_config(const std::string& path, const tzhgl_ssjh_item& plans) {
    ini_file ini;
    ini.set_file_name(path);
    const int32_t count = listed_item_count(plans);
    ini.write_integer("regular", "i_items_count", count);
    for (int32_t n = 0; n < count; ++n) {
        const tzhgl_ssjh_item_data& d = plans.items[static_cast<size_t>(n)];
        const std::string s = item_section(n);
        ini.write_string(s, "str_ssjh_mm", d.str_ssjh_mm);
        ini.write_string(s, "str_ssjh_item_type", d.str_ssjh_item_type);
        ini.write_integer(s, "b_ssjh_style", d.b_ssjh_style);
        ini.write_integer(s, "b_ssjh_fa", d.b_ssjh_fa);
        ini.write_integer(s, "b_ssjh_fix_qsq", d.b_ssjh_fix_qsq);
        ini.write_integer(s, "i_ssjh_qs", d.i_ssjh_qs);
        ini.write_integer(s, "i_ssjh_hmgs", d.i_ssjh_hmgs);
        ini.write_integer(s, "i_ssjh_zq", d.i_ssjh_zq);
        // Works on a copy, since plans must not change; sizing it to ZHGL_FORMULA_COUNT writes the
        // same number of fields for every item, empty ones included.
        std::vector<std::string> gs = d.gs;
        gs.resize(ZHGL_FORMULA_COUNT);
        ini.write_string(s, "a_str_ssjh_gs", join_delimited(gs, '\\'));
    }
    ini.save();
}

bool load_plan_config(const std::string& path, tzhgl_ssjh_item& plans) {
    const ini_file ini(path);
    // A missing count reads as 0: the loop is then skipped, the items stay as they are and the
    // result is true.
    const int32_t count = ini.read_integer("regular", "i_items_count", 0);
    const std::string refused = "计划配置文件“" + path + "”";
    // Tested before the list is resized, so the file's count cannot make it grow beyond the
    // capacity.
    if (count > ZHGL_ITEM_CAPACITY) {
        show_message(refused + "有" + std::to_string(count) + "个项目，超过了" +
                     std::to_string(ZHGL_ITEM_CAPACITY) + "个，不能载入！");
        return false;
    }
    // Everything is read into a copy first, so a refused file leaves the items as they were.
    tzhgl_ssjh_item read = plans;
    // The list grows when needed but is not shortened; items from index count on are carried over
    // from plans.
    if (static_cast<int32_t>(read.items.size()) < count)
        read.items.resize(static_cast<size_t>(count));
    for (int32_t n = 0; n < count; ++n) {
        tzhgl_ssjh_item_data& d = read.items[static_cast<size_t>(n)];
        const std::string s = item_section(n);
        d.str_ssjh_mm = ini.read_string(s, "str_ssjh_mm", "");
        d.str_ssjh_item_type = ini.read_string(s, "str_ssjh_item_type", "");
        const std::optional<uint8_t> style = read_byte(ini, s, "b_ssjh_style");
        const std::optional<uint8_t> fa = read_byte(ini, s, "b_ssjh_fa");
        const std::optional<uint8_t> fix = read_byte(ini, s, "b_ssjh_fix_qsq");
        if (!style || !fa || !fix) {
            show_message(refused + "的" + s + "中有超出0到255的数值，不能载入！");
            return false;
        }
        d.b_ssjh_style = *style;
        d.b_ssjh_fa = *fa;
        d.b_ssjh_fix_qsq = *fix;
        d.i_ssjh_qs = ini.read_integer(s, "i_ssjh_qs", 50);
        d.i_ssjh_hmgs = ini.read_integer(s, "i_ssjh_hmgs", 3);
        d.i_ssjh_zq = ini.read_integer(s, "i_ssjh_zq", 3);
        const std::vector<std::string> gs = split_delimited(ini.read_string(s, "a_str_ssjh_gs", ""), '\\');
        // Has to come before the copy below, which would otherwise write past the end of the
        // resized list; fewer formulas are accepted.
        if (gs.size() > ZHGL_FORMULA_COUNT) {
            show_message(refused + "的" + s + "有" + std::to_string(gs.size()) + "个公式，超过了" +
                         std::to_string(ZHGL_FORMULA_COUNT) + "个，不能载入！");
            return false;
        }
        d.gs.resize(ZHGL_FORMULA_COUNT);
        std::copy(gs.begin(), gs.end(), d.gs.begin());
    }
    plans = std::move(read);
    return true;
}

/*
 * Moves the settings between their ini file and cp_datainfo, and the version number between its
 * own ini file and proc_version. The visit templates pair each settings key with its field, and
 * passing a reader or a writer decides which way the values go. Loading starts from the defaults
 * in the struct, so a key that gives no usable value leaves its default standing. Saving first
 * loads the file on disk, so keys not listed here survive the rewrite. A file that fails to load,
 * or settings with bytes out of range, goes to mark_unreadable, and both save functions call
 * keep_unreadable before they write.
 */
#include "core/draw/datainfo.h"

#include <string>
#include <vector>

#include "core/errors.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/atomic_file.h"
#include "core/text/ini_file.h"
#include "core/text/unreadable_file.h"

tcpdatainfo cp_datainfo;
double proc_version = 1.0;

namespace {

// Every key of the settings file, in the order save_datainfo writes them. One list serves both
// directions, so a key can never be read under one name and written under another.
template <typename F> void visit_general(tcpdatainfo& d, F&& f) {
    f("cp_show", "i_skin_index", d.i_skin_index);
    f("cur_cp_info", "b_cur_cpindex", d.b_cur_cpindex);
    f("normal", "b_alarm_active", d.b_alarm_active);
    f("normal", "i_alarm_delay", d.i_alarm_delay);
    f("normal", "b_auto_gxsjq", d.b_auto_gxsjq);
    f("normal", "i_zh_count_per_row", d.i_zh_count_per_row);
    f("normal", "i_zhgl_zh_count_per_row", d.i_zhgl_zh_count_per_row);
    f("normal", "b_deliver_auto", d.b_deliver_auto);
    f("normal", "b_deliver_button_set", d.b_deliver_button_set);
    f("normal", "str_deliver_qqlist", d.str_deliver_qqlist);
    f("direct_update", "b_allow", d.b_allow);
    f("direct_update", "i_interval", d.i_interval);
    f("direct_update", "b_check_site", d.b_check_site);
    f("direct_update", "b_update_site", d.b_update_site);
    f("direct_update", "str_server_url", d.str_server_url);
    f("chart_set_info", "bln_show3d", d.bln_show3d);
    f("chart_set_info", "bln_shownet", d.bln_shownet);
    f("chart_set_info", "bln_showmark", d.bln_showmark);
    f("chart_set_info", "bln_showpoint", d.bln_showpoint);
    f("chart_set_info", "bln_showpointborder", d.bln_showpointborder);
    f("chart_set_info", "b_point_width", d.b_point_width);
    f("chart_set_info", "b_point_height", d.b_point_height);
    f("chart_set_info", "b_pointborder_width", d.b_pointborder_width);
    f("chart_set_info", "b_line_width", d.b_line_width);
    f("chart_set_info", "b_point_style", d.b_point_style);
    f("chart_set_info", "c_point", d.c_point);
    f("chart_set_info", "c_pointborder", d.c_pointborder);
    f("chart_set_info", "c_line", d.c_line);
    f("chart_set_info", "b_mark_font_size", d.b_mark_font_size);
    f("chart_set_info", "c_mark_font", d.c_mark_font);
}

// s is the section name. The dot in the gxsjq keys is part of the key itself, so those four values
// stand in the same section as the others.
template <typename F> void visit_kind(const std::string& s, tcpdatainfotype& c, F&& f) {
    f(s, "str_playway_name", c.str_playway_name);
    f(s, "str_playway_site", c.str_playway_site);
    f(s, "b_playsel", c.b_playsel);
    f(s, "b_jgcl_style", c.b_jgcl_style);
    f(s, "i_jgcl_qs", c.i_jgcl_qs);
    f(s, "i_jgcl_offset", c.i_jgcl_offset);
    f(s, "b_jgcl_qwh", c.b_jgcl_qwh);
    f(s, "b_permstyle", c.b_permstyle);
    f(s, "gxsjq.b_gxsjq_limit", c.gxsjq.b_gxsjq_limit);
    f(s, "gxsjq.i_gxsjq_over_qs", c.gxsjq.i_gxsjq_over_qs);
    f(s, "gxsjq.i_gxsjq_retain_qs", c.gxsjq.i_gxsjq_retain_qs);
    f(s, "gxsjq.b_gxsjq_overjq", c.gxsjq.b_gxsjq_overjq);
}

// f is handed on as one object, so a single reader gathers the bad values of all sections. Kind 0
// is stored in section cp0, kind 1 in cp1, and so on.
template <typename F> void visit_all(tcpdatainfo& d, F&& f) {
    visit_general(d, f);
    for (int k = 0; k < CP_KIND_COUNT; ++k)
        visit_kind("cp" + std::to_string(k), d.cp[k], f);
}

// The type of the field picks the overload, not the prefix of the key: b_jgcl_style is an int32_t
// and so gets no byte check. Each overload passes the field's present value as the fallback, so
// the fields must hold their defaults before the visit.
struct reader {
    const ini_file& ini;
    std::vector<std::string>& bad;

    void operator()(const std::string& s, const char* key, std::string& v) const {
        v = ini.read_string(s, key, v);
    }
    void operator()(const std::string& s, const char* key, int32_t& v) const {
        v = ini.read_integer(s, key, v);
    }
    void operator()(const std::string& s, const char* key, uint8_t& v) const {
        int32_t r = ini.read_integer(s, key, v);
        // Checked before the cast, which would wrap 300 to 44. With b_point_width=300 the field
        // stays 4, one line is added to bad, and the visit goes on with the next key.
        if (r < 0 || r > 255) {
            bad.push_back("[" + s + "] " + key + "=" + std::to_string(r) + "，已改用默认值 " +
                          std::to_string(v));
            return;
        }
        v = static_cast<uint8_t>(r);
    }
};

struct writer {
    ini_file& ini;

    void operator()(const std::string& s, const char* key, const std::string& v) const {
        ini.write_string(s, key, v);
    }
    void operator()(const std::string& s, const char* key, int32_t v) const { ini.write_integer(s, key, v); }
    void operator()(const std::string& s, const char* key, uint8_t v) const { ini.write_integer(s, key, v); }
};

} // namespace

std::string datainfo_path() {
    return data_path("save/datainfo.ini");
}

void load_datainfo() {
    // Filled apart from cp_datainfo, so a repeated load starts from the defaults and not from the
    // values of the load before.
    tcpdatainfo d;
    ini_file ini;
    ini.set_file_name(datainfo_path());
    try {
        ini.load();
    } catch (const engine_error& e) {
        // Settings from an earlier load are replaced by the defaults here too, so memory agrees
        // with what the message says.
        cp_datainfo = d;
        mark_unreadable(datainfo_path());
        show_message(std::string("读入窗体参数时出现错误！\n") + e.what() + "\n将使用默认设置。");
        return;
    }
    std::vector<std::string> bad;
    visit_all(d, reader{ini, bad});
    // Taken over even when bad has entries, because just the keys listed there fell back to their
    // defaults.
    cp_datainfo = d;
    if (!bad.empty()) {
        // The close rewrites the defaults: the user's values are kept as <name>.bad first.
        mark_unreadable(datainfo_path());
        std::string text = "读入窗体参数时出现错误！\n设置文件 save\\datainfo.ini 中的值超出范围：";
        for (const auto& b : bad)
            text += "\n" + b;
        show_message(text);
    }
}

void save_datainfo() {
    ini_file ini;
    ini.set_file_name(datainfo_path());
    try {
        ini.load();
    } catch (const file_error&) {
        // Unreadable: reported when it was loaded.
        mark_unreadable(datainfo_path());
        ini.clear();
    }
    // A copy, so the current kind index reaches the file without changing cp_datainfo.
    tcpdatainfo d = cp_datainfo;
    d.b_cur_cpindex = static_cast<uint8_t>(cur_cp_index);
    visit_all(d, writer{ini});
    // A file that could not be read, or held values out of range, is kept beside the new one.
    keep_unreadable(datainfo_path());
    ini.save();
}

std::string procinfo_path() {
    return data_path("database/procinfo.ini");
}

void load_procinfo() {
    ini_file ini;
    ini.set_file_name(procinfo_path());
    // Set before the early returns, so a missing or unreadable file leaves 1.0 and not an earlier
    // value.
    proc_version = 1.0;
    if (!file_exists(procinfo_path())) {
        ini.write_integer("basic", "i_proc_bbh", 1);
        ini.save();
        return;
    }
    try {
        ini.load();
    } catch (const file_error& e) {
        mark_unreadable(procinfo_path());
        show_message(e.what());
        return;
    }
    proc_version = ini.read_float("basic", "f_proc_bbh", 1.0);
}

void save_procinfo() {
    ini_file ini;
    ini.set_file_name(procinfo_path());
    try {
        ini.load();
    } catch (const file_error&) {
        // Unreadable: reported when it was loaded; written anew with the old bytes kept aside.
        mark_unreadable(procinfo_path());
        ini.clear();
    }
    ini.write_float("basic", "f_proc_bbh", proc_version);
    keep_unreadable(procinfo_path());
    ini.save();
}

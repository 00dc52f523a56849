// The user's chart system of the vertical trend chart: charts of formula columns grouped in
// named classes, and its files: save/vergrid_p<main><sub>.vg per play layout, chart-system
// files (.tbx) and class files (.ltb) named by the user, all of one form.
//
// File form: root ver_grid; "grid_class" + i per class (str_grid_class_mm); under a class
// "grid" + k per chart of that class in chart-table order (str_grid_mm, bln_tjq); under a chart
// "grid_item" + n per column: str_caption, str_zb, str_note, str_a, str_b, str_c and
// str_num_param, nine numbers joined by "\" (bln_drawlinkline, bln_showylz, tzstyle, gridtype,
// i_qz_from, i_qz_to, b_szws, bln_showcyli, bln_vari_bgcolor; booleans 1 or 0, missing ones 0).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int GRID_CLASS_CAPACITY = 51;
constexpr int GRID_CHART_CAPACITY = 501;
constexpr int GRID_COLUMN_CAPACITY = 61;

struct titem_data_info {
    std::string str_caption;
    std::string str_zb; // formula
    std::string str_note;
    std::string str_a;
    std::string str_b;
    std::string str_c;
    bool bln_vari_bgcolor = false;
    bool bln_drawlinkline = false;
    bool bln_showylz = false;
    bool bln_showcyli = false;
    uint8_t tzstyle = 0;
    uint8_t gridtype = 0;
    uint8_t b_szws = 0;
    int32_t i_qz_from = 0;
    int32_t i_qz_to = 0;
    bool operator==(const titem_data_info&) const = default;
};

struct tgrid_item {
    std::vector<titem_data_info> columns; // at most GRID_COLUMN_CAPACITY
    bool bln_tjq = true;
    std::string str_grid_mm; // chart name
    int32_t class_index = 0;
    bool operator==(const tgrid_item&) const = default;
};

struct tgrid_admin {
    std::vector<tgrid_item> charts;       // at most GRID_CHART_CAPACITY
    std::vector<std::string> class_names; // at most GRID_CLASS_CAPACITY
    bool operator==(const tgrid_admin&) const = default;
};

extern tgrid_admin grid_admin;

// The per-layout file of the current layout.
std::string vergrid_path();

// The chart system a file holds (the skeleton is written first when it is missing); raises for
// a file that cannot be read or breaks a capacity.
tgrid_admin read_vergrid_file(const std::string& path);
// Writes the classes of `classes` (indices into admin.class_names) with their charts; the
// written classes are numbered from 0.
void write_vergrid_file(const std::string& path, const tgrid_admin& admin, const std::vector<int>& classes);
// admin with the classes and charts of other added: a class of the same name (exact) takes the
// charts, others are appended; raises range_error when a capacity would be exceeded. Gives the
// name of the last class element read in last_class.
tgrid_admin merge_vergrid(const tgrid_admin& admin, const tgrid_admin& other, std::string& last_class);

void create_vergrid_xml(const std::string& path);
// Replaces grid_admin with the file's chart system; a file that cannot be read leaves it as it
// was and is reported.
void load_vergrid_file(const std::string& path);
void save_vergrid_file(const std::string& path);
// Writes class `class_index` alone as "grid_class0", replacing the file's content.
void export_vergrid_class(const std::string& path, int class_index);
// Adds the file's classes and charts and shows "已加载《name》分类图表到图表系统"; a missing or
// unreadable file, or one that would overfill the chart system, changes nothing and is reported.
void import_vergrid_class(const std::string& path);
void load_vergrid();
void save_vergrid();

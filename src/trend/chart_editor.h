// What the chart definition editor computes: columns from the column box's settings, the list
// lines, the kind rules of the column box, the indicator transforms, batch files, single-column
// files, the replacement-text rule file and the class list.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "trend/chart_system.h"

// The column box as the user set it.
struct column_settings {
    int kind = 1;          // gridtype
    int feature = 0;       // tzstyle: 0 none, else 1..11
    int digits = 0;        // b_szws: 0 none
    bool showcyli = false; // bln_showcyli
    bool vari_bgcolor = false;
    bool replace = false; // 用文字替换数值
    std::string replace_text;
    std::string command; // 分布图或列表指令
    std::string note;
};

constexpr const char* EMPTY_COMMAND_MESSAGE = "分布图或列表指令处不能为空!";

// Why the settings cannot make a column (a distribution, list or group without a command, a group
// of fewer than two items), or an empty text.
std::string column_refusal(const column_settings& s);
// The typed range as whole numbers; false with the message when a text is empty or not a number.
bool read_range(const std::string& from_text, const std::string& to_text, int32_t& from, int32_t& to,
                std::string& message);
// A new column from the settings (a group's range is 1..its formula count).
titem_data_info make_column(const column_settings& s, const std::string& formula, const std::string& caption,
                            int32_t from, int32_t to);
// The column rewritten from the settings; its link-line and omission flags and str_c stay.
void modify_column(titem_data_info& c, const column_settings& s, const std::string& formula,
                   const std::string& caption, int32_t from, int32_t to);
// The settings that show a stored column in the column box.
column_settings settings_of(const titem_data_info& c);
// The list line of a column: its caption, with "（特征：name）" when it has a feature type.
std::string column_line(const titem_data_info& c);
// False (with the message) when the chart cannot take n more columns.
bool has_room(const tgrid_item& chart, int n, std::string& message);
// Removes column i; false when there is none.
bool delete_column(tgrid_item& chart, int i);
// Exchanges column i with its neighbour; the column's new index, or -1 when it cannot move.
int move_column(tgrid_item& chart, int i, bool up);

// The states the kind radio buttons give the column box.
struct kind_controls {
    bool feature_enabled; // 特征类型 (unchecked when disabled)
    bool digits_enabled;  // 数值指定位数
    bool digits_uncheck;
    bool replace_enabled; // 用文字替换数值
    bool replace_uncheck;
    bool command_enabled;  // 分布图或列表指令 (always emptied)
    bool showcyli_enabled; // 显示遗漏柱
    bool showcyli_uncheck;
    bool from_enabled;
    bool to_enabled;
    bool pick_enabled;     // 指标加工, 另选指标
    const char* from_text; // set when not null
    const char* to_text;
    const char* caption;
    const char* digits_text;
};
const kind_controls& kind_rules(int kind);

// The indicator transforms of 指标加工.
constexpr int COOK_COUNT = 21;
std::string cook_caption(int index);
std::string cook_formula(int index, const std::string& f);

// The value range of a formula over every record of the working table; false when it does not
// compile.
bool formula_value_range(const std::string& formula, int32_t& from, int32_t& to);

// A batch file's indicator lines (GBK text): name and code with the file's line number.
struct batch_line {
    int line = 0;
    std::string name;
    std::string code;
};
std::vector<batch_line> read_batch_lines(const std::string& gbk);
// Appends a column per line with the settings; stops at the first line that does not compile or
// when the chart is full, with the message. The number of columns added.
int add_batch_columns(tgrid_item& chart, const std::vector<batch_line>& lines, const column_settings& s,
                      std::string& message);
// 批量特征: eleven 走势图 columns of the formula, feature types 1..11 in order; false with the
// message, nothing added, when fewer than eleven places are free.
bool add_feature_columns(tgrid_item& chart, column_settings s, const std::string& formula,
                         const std::string& caption, int32_t from, int32_t to, std::string& message);
// Sets the range of every 走势图, 数据单列 and 分布图 column whose formula compiles.
void refresh_ranges(tgrid_item& chart);

// Single-column files (section "grid").
void write_sub_chart(const std::string& path, const titem_data_info& c);
// The column of a file, or nothing when it cannot be read or holds values out of range.
std::optional<titem_data_info> read_sub_chart(const std::string& path);

// The replacement-text rules: the lines of the file (none when it is missing), or nothing when it
// cannot be read.
std::optional<std::vector<std::string>> read_replace_rules(const std::string& path);
void write_replace_rules(const std::string& path, const std::vector<std::string>& rules);
std::string replace_rules_path();

// The class list editor shows this many rows; row i stands for class i.
constexpr int CLASS_ROWS = GRID_CLASS_CAPACITY;
// The rows the class list editor starts with.
std::vector<std::string> class_rows(const tgrid_admin& admin);
// Applies edited rows: a named row keeps (renames) its class or adds one; an empty row drops its
// class when it has no charts. False with the message, nothing changed, when an emptied class
// still has charts.
bool apply_class_rows(tgrid_admin& admin, const std::vector<std::string>& rows, std::string& message);

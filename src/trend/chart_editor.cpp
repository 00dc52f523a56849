/*
 * Turns the chart editor's settings into chart columns and back, and stores columns, replacement
 * rules and class names. New columns go through make_column and edited ones through modify_column,
 * which share fill_column; settings_of reads a column back for the controls. The batch and feature
 * adders build on make_column, check capacity with has_room and append to the chart they are
 * given. Value ranges come from evaluating a formula over the records of work_dm, so they depend
 * on the table loaded at that moment. Refusals are mostly returned as message text for the caller
 * to show.
 */
#include "trend/chart_editor.h"

#include <utility>

#include "core/convert.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/ini_file.h"
#include "core/text/text_list.h"
#include "formula/compile/compiler.h"
#include "formula/tree/tree_routines.h"
#include "trend/chart_model.h"

namespace {

// The kinds whose content comes from the command text. column_refusal insists on a command for
// them, and make_column stores one only for them.
bool needs_command(int kind) {
    return kind == GRID_KIND_DISTRIBUTION || kind == GRID_KIND_LIST || kind == GRID_KIND_GROUP;
}

// Sets the fields that creating and modifying treat alike. The note, str_b and the two line flags
// are left to the callers, which handle them differently.
void fill_column(titem_data_info& c, const column_settings& s, const std::string& formula,
                 const std::string& caption, int32_t from, int32_t to) {
    // A 分布图 or a 列表 shows what its command gives; the indicator last clicked in the tree is
    // not its formula.
    const bool own_formula = s.kind != GRID_KIND_DISTRIBUTION && s.kind != GRID_KIND_LIST;
    c.str_zb = own_formula ? formula : std::string();
    c.str_caption = caption;
    c.tzstyle = static_cast<uint8_t>(s.feature);
    c.gridtype = static_cast<uint8_t>(s.kind);
    // A group column takes its range from the command and ignores from and to. The values run from
    // 1 to the number of parts less one: "x\a\b\c" splits into four parts and gives 1 to 3.
    if (s.kind == GRID_KIND_GROUP) {
        c.i_qz_from = 1;
        c.i_qz_to = static_cast<int32_t>(split_delimited(s.command, '\\').size()) - 1;
    } else {
        c.i_qz_from = from;
        c.i_qz_to = to;
    }
    // Stored in one byte, so digits must lie in 0 to 255.
    c.b_szws = static_cast<uint8_t>(s.digits);
    c.bln_showcyli = s.showcyli;
    c.bln_vari_bgcolor = s.vari_bgcolor;
    // An empty str_a is the stored form of "no replacement", and settings_of reads it that way. A
    // replacement text made only of blanks is trimmed to empty and so comes back switched off.
    c.str_a = s.replace ? std::string(trim_text(s.replace_text)) : std::string();
}

} // namespace

// An empty result means the settings are accepted. A group command needs at least two parts,
// because fill_column would otherwise give it the range 1 to 0.
std::string column_refusal(const column_settings& s) {
    if (!needs_command(s.kind))
        return {};
    const std::string command(trim_text(s.command));
    if (command.empty() || (s.kind == GRID_KIND_GROUP && split_delimited(command, '\\').size() < 2))
        return EMPTY_COMMAND_MESSAGE;
    return {};
}

// Both texts are parsed before either output is assigned, so a refusal leaves from and to as they
// were. message is written only on refusal.
bool read_range(const std::string& from_text, const std::string& to_text, int32_t& from, int32_t& to,
                std::string& message) {
    const auto f = try_str_to_int(trim_text(from_text));
    const auto t = try_str_to_int(trim_text(to_text));
    if (!f || !t) {
        message = "取值范围须填写整数";
        return false;
    }
    from = *f;
    to = *t;
    return true;
}

titem_data_info make_column(const column_settings& s, const std::string& formula, const std::string& caption,
                            int32_t from, int32_t to) {
    titem_data_info c; // a new column starts empty: nothing of an earlier chart comes back
    fill_column(c, s, formula, caption, from, to);
    // Rebuilds the note with a CRLF after each line, whatever line ends the text came with;
    // modify_column stores the note as it is given.
    for (std::string_view line : text_lines(s.note))
        c.str_note += std::string(line) + "\r\n";
    // A new column of another kind drops any command text left in the settings, while
    // modify_column keeps it for every kind.
    c.str_b = needs_command(s.kind) ? std::string(trim_text(s.command)) : std::string();
    c.bln_drawlinkline = true;
    c.bln_showylz = true;
    return c;
}

// bln_drawlinkline and bln_showylz are not part of column_settings, so an edit leaves them as the
// column had them.
void modify_column(titem_data_info& c, const column_settings& s, const std::string& formula,
                   const std::string& caption, int32_t from, int32_t to) {
    fill_column(c, s, formula, caption, from, to);
    c.str_note = s.note;
    c.str_b = std::string(trim_text(s.command));
}

// The way back from fill_column for the editor's controls. Formula, caption and range are not part
// of the settings; callers take those from the column itself.
column_settings settings_of(const titem_data_info& c) {
    column_settings s;
    s.kind = column_kind(c);
    s.feature = column_feature(c);
    s.digits = c.b_szws;
    s.showcyli = c.bln_showcyli;
    s.replace = !c.str_a.empty();
    s.replace_text = c.str_a;
    // The varying background is reported only together with a replacement, even if the stored flag
    // is set without one.
    s.vari_bgcolor = s.replace && c.bln_vari_bgcolor;
    s.command = c.str_b;
    s.note = c.str_note;
    return s;
}

// Uses the caption alone when there is no feature; otherwise the feature's name follows in
// brackets.
std::string column_line(const titem_data_info& c) {
    const int f = column_feature(c);
    if (f == FEATURE_NONE)
        return c.str_caption;
    return c.str_caption + "（特征：" + feature_label_info(f).name + "）";
}

// Asks whether n more columns fit; filling the chart exactly to GRID_COLUMN_CAPACITY is allowed.
// message changes only when the answer is no.
bool has_room(const tgrid_item& chart, int n, std::string& message) {
    if (static_cast<int>(chart.columns.size()) + n <= GRID_COLUMN_CAPACITY)
        return true;
    message = "一个图表最多 " + std::to_string(GRID_COLUMN_CAPACITY) + " 列，不能再添加";
    return false;
}

// An index of -1, as a list without a selection gives, is refused. After a deletion the columns
// behind it move down by one, so indexes kept by the caller must be adjusted.
bool delete_column(tgrid_item& chart, int i) {
    if (i < 0 || i >= static_cast<int>(chart.columns.size()))
        return false;
    chart.columns.erase(chart.columns.begin() + i);
    return true;
}

// Returns the column's new index so the caller can keep it selected, or -1 when nothing moved.
// With three columns, moving index 2 down would need index 3 and gives -1.
int move_column(tgrid_item& chart, int i, bool up) {
    const int j = up ? i - 1 : i + 1;
    const int n = static_cast<int>(chart.columns.size());
    if (i < 0 || i >= n || j < 0 || j >= n)
        return -1;
    std::swap(chart.columns[size_t(i)], chart.columns[size_t(j)]);
    return j;
}

// The rows are indexed by gridtype, so their order must follow the kind constants. An unknown kind
// gets the last row, that of 空列. Only that row carries texts in its last four fields; elsewhere
// they are nullptr and must be tested before use.
const kind_controls& kind_rules(int kind) {
    // By gridtype: 数据单列, 走势图, 分布图, 列表, 分组图, 空列.
    static const std::array<kind_controls, 6> rules{{
        {true, true, false, true, false, false, false, true, true, true, true, nullptr, nullptr, nullptr,
         nullptr},
        {true, true, false, true, false, false, true, false, true, true, true, nullptr, nullptr, nullptr,
         nullptr},
        {false, true, false, true, false, true, true, false, true, true, false, nullptr, nullptr, nullptr,
         nullptr},
        {false, false, true, false, true, true, false, true, false, false, false, nullptr, nullptr, nullptr,
         nullptr},
        {false, true, false, true, false, true, true, false, true, true, false, nullptr, nullptr, nullptr,
         nullptr},
        {false, false, false, false, false, false, false, false, false, true, false, "0", "20", "空列", "15"},
    }};
    return rules[size_t(kind >= 0 && kind <= GRID_KIND_EMPTY ? kind : GRID_KIND_EMPTY)];
}

// Captions for the same indexes that cook_formula handles; the two must change together. The names
// from index 13 on fill eight places, so COOK_COUNT may not exceed 21 unless both tables grow.
std::string cook_caption(int index) {
    static const std::array<const char*, 8> named{"振幅",     "遗漏",     "遗漏振幅",     "振幅遗漏",
                                                  "振幅的尾", "遗漏的尾", "遗漏振幅的尾", "振幅遗漏的尾"};
    // Index 7 is remainder by 10, since 7 + 3 = 10, and has its own caption. This test must
    // precede the general one below, which would also match it.
    if (index == 7)
        return "除10余数（尾数）";
    if (index >= 0 && index <= 12)
        return "除" + std::to_string(index + 3) + "余数";
    return index >= 13 && index < COOK_COUNT ? named[size_t(index - 13)] : "";
}

// Wraps formula f by operation number. The brackets make the remainder apply to all of f: index 0
// turns "a+b" into "(a+b)%3". Index 19 picks wraps[6] and gives "zf(ylz(a+b))%10". An index
// outside the table returns f unchanged.
std::string cook_formula(int index, const std::string& f) {
    if (index >= 0 && index <= 12)
        return "(" + f + ")%" + std::to_string(index + 3);
    static const std::array<std::pair<const char*, const char*>, 8> wraps{{
        {"zf(", ")"},
        {"ylz(", ")"},
        {"zf(ylz(", "))"},
        {"ylz(zf(", "))"},
        {"zf(", ")%10"},
        {"ylz(", ")%10"},
        {"zf(ylz(", "))%10"},
        {"ylz(zf(", "))%10"},
    }};
    if (index < 13 || index >= COOK_COUNT)
        return f;
    const auto& w = wraps[size_t(index - 13)];
    return w.first + f + w.second;
}

// False means the formula did not compile, and from and to then keep their values. Otherwise they
// hold the smallest and largest value over records 1 to record_count, so the result can change
// when the table does.
bool formula_value_range(const std::string& formula, int32_t& from, int32_t& to) {
    tbtree_handle tree = compile_or_empty(formula);
    if (!tree)
        return false;
    const formula_range r = formula_min_max(*tree, 1, work_dm->record_count());
    from = r.min;
    to = r.max;
    return true;
}

std::vector<batch_line> read_batch_lines(const std::string& gbk) {
    std::vector<batch_line> out;
    const std::string text = gbk_to_utf8_lenient(gbk);
    int number = 0;
    for (std::string_view raw : text_lines(text)) {
        // Counted before any line is skipped, so the number in an error message is the line's
        // place in the file, blank lines included.
        ++number;
        // Trimming comes first, so an indented line does not yield an empty name. Only the first
        // blank splits: "n a + b" gives name "n" and code "a + b". A line with no blank inside it
        // is skipped without a message.
        const std::string_view line = trim_text(raw);
        const size_t blank = line.find(' ');
        if (blank == std::string_view::npos)
            continue;
        out.push_back({number, std::string(trim_text(line.substr(0, blank))),
                       std::string(trim_text(line.substr(blank)))});
    }
    return out;
}

// Stops at the first line that fails and says which in message. Columns added before it stay in
// the chart, so the caller must refresh even after an error; a return value below lines.size()
// tells that the batch was cut short.
int add_batch_columns(tgrid_item& chart, const std::vector<batch_line>& lines, const column_settings& s,
                      std::string& message) {
    int added = 0;
    for (const batch_line& l : lines) {
        int32_t from = 0;
        int32_t to = 0;
        if (!formula_value_range(l.code, from, to)) {
            message = "第" + std::to_string(l.line) + "行指标代码有误";
            return added;
        }
        if (!has_room(chart, 1, message)) {
            // has_room has just put its reason in message; the line number is set in front of it.
            message = "第" + std::to_string(l.line) + "行：" + message;
            return added;
        }
        chart.columns.push_back(make_column(s, l.code, l.name, from, to));
        ++added;
    }
    return added;
}

bool add_feature_columns(tgrid_item& chart, column_settings s, const std::string& formula,
                         const std::string& caption, int32_t from, int32_t to, std::string& message) {
    // Room for the whole set is checked first, so either every feature column is added or none is.
    if (!has_room(chart, FEATURE_TYPE_COUNT - 1, message))
        return false;
    // s is the function's own copy, so forcing these settings does not alter the caller's. The
    // trend kind also makes make_column leave str_b empty.
    s.kind = GRID_KIND_TREND;
    s.replace = false;
    s.digits = 0;
    // Starts at 1 because feature 0 is not a column of the set, which is why the room check asks
    // for one fewer than FEATURE_TYPE_COUNT.
    for (int f = 1; f < FEATURE_TYPE_COUNT; ++f) {
        s.feature = f;
        chart.columns.push_back(make_column(s, formula, caption, from, to));
    }
    return true;
}

// Meant for when the records have changed. Group columns are passed over because their range comes
// from the command, and a list or empty column is left alone too. A formula that does not compile
// keeps its old range.
void refresh_ranges(tgrid_item& chart) {
    for (titem_data_info& c : chart.columns) {
        if (c.gridtype != GRID_KIND_TREND && c.gridtype != GRID_KIND_DATA &&
            c.gridtype != GRID_KIND_DISTRIBUTION)
            continue;
        int32_t from = 0;
        int32_t to = 0;
        if (formula_value_range(c.str_zb, from, to)) {
            c.i_qz_from = from;
            c.i_qz_to = to;
        }
    }
}

namespace {

// Shared by writer and reader; a file without this section is not accepted as a column.
constexpr const char* SUB_SECTION = "grid";

} // namespace

// The key names must match those in read_sub_chart, which replaces a missing key with a default
// without complaint. Exceptions are not caught here, so the caller has to handle a failed save.
void write_sub_chart(const std::string& path, const titem_data_info& c) {
    ini_file ini;
    ini.set_file_name(path);
    ini.write_string(SUB_SECTION, "str_zb", c.str_zb);
    ini.write_string(SUB_SECTION, "str_caption", c.str_caption);
    ini.write_string(SUB_SECTION, "str_note", c.str_note);
    ini.write_integer(SUB_SECTION, "tzstyle", c.tzstyle);
    ini.write_integer(SUB_SECTION, "gridtype", c.gridtype);
    ini.write_integer(SUB_SECTION, "i_qz_from", c.i_qz_from);
    ini.write_integer(SUB_SECTION, "i_qz_to", c.i_qz_to);
    ini.write_integer(SUB_SECTION, "b_szws", c.b_szws);
    ini.write_bool(SUB_SECTION, "bln_showcyli", c.bln_showcyli);
    ini.write_bool(SUB_SECTION, "bln_vari_bgcolor", c.bln_vari_bgcolor);
    ini.write_string(SUB_SECTION, "str_a", c.str_a);
    ini.write_string(SUB_SECTION, "str_b", c.str_b);
    ini.write_bool(SUB_SECTION, "bln_drawlinkline", c.bln_drawlinkline);
    ini.write_bool(SUB_SECTION, "bln_showylz", c.bln_showylz);
    ini.save();
}

// Gives no value for a missing file, a missing section, a number out of range or any standard
// exception; the caller cannot tell these apart.
std::optional<titem_data_info> read_sub_chart(const std::string& path) {
    try {
        if (!file_exists(path))
            return std::nullopt;
        const ini_file ini(path);
        if (!ini.section_exists(SUB_SECTION))
            return std::nullopt;
        // Read as 32-bit numbers and checked before narrowing to a byte; otherwise a stored 256
        // would turn into 0 and pass as valid.
        const int32_t tz = ini.read_integer(SUB_SECTION, "tzstyle", 0);
        const int32_t kind = ini.read_integer(SUB_SECTION, "gridtype", 0);
        const int32_t digits = ini.read_integer(SUB_SECTION, "b_szws", 0);
        if (tz < 0 || tz >= FEATURE_TYPE_COUNT || kind < 0 || kind > GRID_KIND_EMPTY || digits < 0 ||
            digits > 255)
            return std::nullopt;
        titem_data_info c;
        c.str_zb = ini.read_string(SUB_SECTION, "str_zb", "");
        c.str_caption = ini.read_string(SUB_SECTION, "str_caption", "");
        c.str_note = ini.read_string(SUB_SECTION, "str_note", "");
        c.tzstyle = static_cast<uint8_t>(tz);
        c.gridtype = static_cast<uint8_t>(kind);
        c.i_qz_from = ini.read_integer(SUB_SECTION, "i_qz_from", 0);
        c.i_qz_to = ini.read_integer(SUB_SECTION, "i_qz_to", 9);
        c.b_szws = static_cast<uint8_t>(digits);
        c.bln_showcyli = ini.read_bool(SUB_SECTION, "bln_showcyli", false);
        c.bln_vari_bgcolor = ini.read_bool(SUB_SECTION, "bln_vari_bgcolor", false);
        c.str_a = ini.read_string(SUB_SECTION, "str_a", "");
        c.str_b = ini.read_string(SUB_SECTION, "str_b", "");
        // Both flags default to true, the same as make_column sets for a new column.
        c.bln_drawlinkline = ini.read_bool(SUB_SECTION, "bln_drawlinkline", true);
        c.bln_showylz = ini.read_bool(SUB_SECTION, "bln_showylz", true);
        return c;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A missing file gives an empty list, while one that cannot be read or decoded gives no value.
// Callers should keep the two apart, since saving after a failed read would overwrite rules the
// user never saw.
std::optional<std::vector<std::string>> read_replace_rules(const std::string& path) {
    std::vector<std::string> rules;
    if (!file_exists(path))
        return rules;
    try {
        const std::string text = gbk_to_utf8(read_file_bytes(path));
        for (std::string_view line : text_lines(text))
            rules.emplace_back(line);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return rules;
}

// One rule a line, so a rule containing a line break would be read back as two. Conversion
// precedes the write, and errors from either reach the caller.
void write_replace_rules(const std::string& path, const std::vector<std::string>& rules) {
    std::string text;
    for (const std::string& r : rules)
        text += r + "\r\n";
    write_file_atomic(path, utf8_to_gbk(text));
}

std::string replace_rules_path() {
    return data_path("save/wz_replace.txt");
}

// Row i stands for class i, and the unused rows are empty. apply_class_rows relies on this order
// to tell renamed classes from new ones.
std::vector<std::string> class_rows(const tgrid_admin& admin) {
    std::vector<std::string> rows(CLASS_ROWS);
    for (size_t i = 0; i < admin.class_names.size() && i < rows.size(); ++i)
        rows[i] = admin.class_names[i];
    return rows;
}

// Takes the edited rows back. All checks run before admin is changed, so a refusal leaves both
// names and charts as they were. A changed text renames a class, an emptied row removes a class
// without charts, and a filled row beyond the old count adds one.
bool apply_class_rows(tgrid_admin& admin, const std::vector<std::string>& rows, std::string& message) {
    const int old_count = static_cast<int>(admin.class_names.size());
    std::vector<int> chart_counts(size_t(old_count), 0);
    for (const tgrid_item& g : admin.charts)
        if (g.class_index >= 0 && g.class_index < old_count)
            ++chart_counts[size_t(g.class_index)];
    std::vector<std::string> names;
    std::vector<int> new_index(size_t(old_count), -1);
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string name(trim_text(rows[i]));
        const int c = static_cast<int>(i);
        if (name.empty()) {
            // Rows past the old classes have no chart count, so the bound is tested before
            // chart_counts is read.
            if (c < old_count && chart_counts[i] > 0) {
                message = "类别“" + admin.class_names[i] + "”还有 " + std::to_string(chart_counts[i]) +
                          " 个图表，不能清空它的名称；要删除该类别及其图表，请用“删除当前分类图表”";
                return false;
            }
            continue;
        }
        // Maps the old class to its place once the empty rows are closed up. Classes A, B, C with
        // B emptied give names A, C and new_index 0, -1, 1, so charts of C move from class 2 to
        // class 1.
        if (c < old_count)
            new_index[i] = static_cast<int>(names.size());
        names.push_back(name);
    }
    // Needs the old numbering, so each chart is converted once, by the index it had on entry.
    // Charts whose index was outside the old classes are not touched.
    for (tgrid_item& g : admin.charts)
        if (g.class_index >= 0 && g.class_index < old_count)
            g.class_index = new_index[size_t(g.class_index)];
    admin.class_names = std::move(names);
    return true;
}

/*
 * Reads the catalogue of common indicators, holds the user's ticks and values for it, and turns
 * the ticked entries into filter conditions. load_zbc_catalogue fills two shared lists, the
 * entries and the grid lines that point into them, and the grid is painted from such a pair.
 * collect_loadzb_conds copies the checked entries into zh_common_zb, so it must run again after a
 * change before that table shows it. Loaded conditions go the other way: apply_loaded_loadzb_conds
 * lays them over a copy of the entries and hands back those without a match as custom nodes.
 */
#include "combination/common_indicators.h"

#include <algorithm>

#include "combination/cond_file.h"
#include "combination/custom_conditions.h"
#include "combination/filter_run.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/paint/grid.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/text_list.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"
#include "formula/tree/tree_routines.h"

// These two lists belong together: a line's entry is an index into zh_loadzbinfo.entries, or -1
// for a heading. Replacing one without the other would leave lines pointing at wrong entries.
tloadzbinfo zh_loadzbinfo;
tloadallinfo zh_loadallinfo;

namespace {

const char* const HEADING = "<<<";
const char* const HEADER[LOADZB_COLUMNS] = {"选", "指标名称", "取", "取值显示", "容错"};
constexpr t_color GRID_LINE = rgb(128, 128, 128);
constexpr t_color BUTTON_FACE = rgb(212, 208, 200);
constexpr t_color MARK_BACKGROUND = rgb(255, 255, 192);

} // namespace

loadzb_catalogue_text read_loadzb_catalogue(const std::string& text) {
    loadzb_catalogue_text out;
    for (std::string_view raw : text_lines(text)) {
        const std::string_view line = trim_text(raw);
        if (line.empty())
            continue;
        // Headings and entries both count towards the capacity, while blank lines were skipped
        // above and count neither here nor in left_out.
        if (static_cast<int32_t>(out.lines.lines.size()) >= ZH_LOADZB_LINE_CAPACITY) {
            ++out.left_out;
            continue;
        }
        // The mark may stand anywhere in the line; what precedes it is dropped. The line "<<<Sum"
        // becomes a heading with the text "Sum".
        if (const size_t h = line.find(HEADING); h != std::string_view::npos) {
            out.lines.lines.push_back({-1, std::string(line.substr(h + 3))});
            continue;
        }
        tloadzbinfo_data entry;
        const size_t blank = line.find_first_of(" \t");
        // The first blank splits name from formula: "Sum5 A + B" gives the name "Sum5" and the
        // formula "A + B". A line without a blank is all formula and its name stays empty. This is
        // why names in the file must not contain blanks.
        if (blank == std::string_view::npos) {
            entry.formula = std::string(line);
        } else {
            entry.name = std::string(line.substr(0, blank));
            entry.formula = std::string(trim_text(line.substr(blank)));
        }
        // The index is taken before the entry is appended, so the size at this moment is the place
        // the entry will get.
        out.lines.lines.push_back({static_cast<int32_t>(out.entries.entries.size()), entry.name});
        out.entries.entries.push_back(std::move(entry));
    }
    return out;
}

std::string loadzb_catalogue_path() {
    if (zh_is_rx_play())
        return data_path("database/zhzbcollect_prx.zbc");
    return data_path("database/zhzbcollect_p") + std::to_string(main_count) + std::to_string(sub_count) +
           ".zbc";
}

std::vector<std::string> load_zbc_catalogue() {
    std::vector<std::string> messages;
    const std::string path = loadzb_catalogue_path();
    // The old entries are set aside because their marks are carried into the new list below. On
    // the early returns they are lost and both lists stay empty.
    std::vector<tloadzbinfo_data> former = std::move(zh_loadzbinfo.entries);
    zh_loadzbinfo.entries.clear();
    zh_loadallinfo.lines.clear();
    if (!file_exists(path)) {
        messages.push_back("超强组号中缺少常用指标的相关文件。");
        return messages;
    }
    std::string text;
    try {
        text = gbk_to_utf8(read_file_bytes(path));
    } catch (const engine_error& e) {
        messages.push_back("常用指标文件" + path + "无法读取（" + e.what() + "），常用指标列表为空。");
        return messages;
    }
    loadzb_catalogue_text read = read_loadzb_catalogue(text);
    // Marks pass by position, not by name or formula: the third old entry marks the third new one.
    // Values are not carried, so an entry that stays checked has none until they are picked again.
    for (size_t i = 0; i < read.entries.entries.size() && i < former.size(); ++i) {
        read.entries.entries[i].checked = former[i].checked;
        read.entries.entries[i].fault_tolerant = former[i].fault_tolerant;
    }
    zh_loadzbinfo = std::move(read.entries);
    zh_loadallinfo = std::move(read.lines);
    if (read.left_out > 0)
        messages.push_back("常用指标文件" + path + "超过" + std::to_string(ZH_LOADZB_LINE_CAPACITY) +
                           "行，其后的" + std::to_string(read.left_out) + "行未载入。");
    return messages;
}

// Names and formulas stay, so the catalogue need not be read again.
void reset_loadzb_entries() {
    for (tloadzbinfo_data& e : zh_loadzbinfo.entries) {
        e.checked = 0;
        e.fault_tolerant = 0;
        e.values.clear();
    }
}

loadzb_collect_result collect_loadzb_conds() {
    loadzb_collect_result r;
    // Nodes are numbered from 1. The loop needs the old count, so the count may be zeroed only
    // afterwards.
    for (int32_t i = 1; i <= zh_common_zb.count; ++i)
        zh_common_zb.node(i).clear();
    zh_common_zb.count = 0;
    const std::vector<tloadzbinfo_data>& entries = zh_loadzbinfo.entries;
    for (size_t i = 0; i < entries.size(); ++i) {
        const tloadzbinfo_data& e = entries[i];
        if (!e.checked)
            continue;
        // The grid holds at most 1800 entries, fewer than the table's 2000 nodes.
        tselfzbnode& node = zh_common_zb.node(++zh_common_zb.count);
        node.name = e.name;
        node.formula = e.formula;
        node.fault_tolerant = e.fault_tolerant;
        node.values = e.values;
        // The entry remains in the table with empty values. A later unvalued entry overwrites an
        // earlier one here, so the result names the last of them.
        if (e.values.empty()) {
            r.unvalued_entry = static_cast<int32_t>(i);
            r.unvalued_name = e.name;
        }
    }
    return r;
}

std::string loadzb_unvalued_message(const loadzb_collect_result& r, const std::string& ending) {
    if (r.unvalued_entry < 0)
        return {};
    // The number shown counts entries from 1 and leaves headings out: index 0 is announced as 1.
    return "第" + std::to_string(r.unvalued_entry + 1) + "个指标(" + r.unvalued_name + ")选中后，尚未取值," +
           ending;
}

void gather_loadzb_conds(const std::string& ending) {
    const std::string msg = loadzb_unvalued_message(collect_loadzb_conds(), ending);
    if (!msg.empty())
        show_message(msg);
}

// Works on a copy and leaves the shared lists alone, so the caller has to store r.entries and the
// moved nodes. Entries that no loaded condition matches keep the marks and values they came with.
loadzb_apply_result apply_loaded_loadzb_conds(const std::vector<tloadzbinfo_data>& entries,
                                              const std::vector<zh_cond_line>& loaded) {
    loadzb_apply_result r;
    r.entries = entries;
    std::string names;
    for (size_t i = 0; i < loaded.size(); ++i) {
        const zh_cond_line& c = loaded[i];
        // The formula text is the key and must match exactly; a renamed indicator is still found.
        // With equal formulas in the catalogue the first entry gets the condition.
        auto match = std::find_if(r.entries.begin(), r.entries.end(),
                                  [&](const tloadzbinfo_data& e) { return e.formula == c.formula; });
        if (match != r.entries.end()) {
            match->checked = 1;
            match->fault_tolerant = c.fault_tolerant;
            match->values = c.values;
            continue;
        }
        tselfzbnode node;
        // The formula doubles as the name of a moved node.
        node.name = c.formula;
        node.formula = c.formula;
        node.fault_tolerant = c.fault_tolerant;
        node.values = c.values;
        r.moved_lines.push_back(selfzb_list_line(node));
        r.moved.push_back(std::move(node));
        // The number is the place in the loaded list, not among the moved ones: if only the third
        // condition has no match, it is listed as 3.
        names += "指标" + std::to_string(i + 1) + ":" + c.formula + " ";
    }
    if (!r.moved.empty())
        r.message = "由于用户对组号面版中常用指标的删减，以下指标在常用指标列表中已无法找到：" + names +
                    ",现已将这些指标保存内容转载到自定义指标过滤面版中，不影响过滤";
    return r;
}

std::vector<std::string> loadzb_summary_lines(const tloadzbinfo& entries, const tloadallinfo& lines) {
    struct series {
        std::string name;
        int32_t checked = 0;
        int32_t unvalued = 0;
    };
    // Entries above the first heading form a group with an empty name.
    std::vector<series> groups(1);
    for (const tloadallinfo_data& line : lines.lines) {
        if (line.entry < 0) {
            groups.push_back({line.text});
            continue;
        }
        // A line whose index does not fit the entries makes at() throw, so both arguments must
        // come from the same reading.
        const tloadzbinfo_data& e = entries.entries.at(static_cast<size_t>(line.entry));
        if (e.checked) {
            ++groups.back().checked;
            groups.back().unvalued += e.values.empty() ? 1 : 0;
        }
    }
    auto line_of = [](const std::string& head, const series& s) {
        std::string text = head + std::to_string(s.checked) + "个";
        if (s.unvalued > 0)
            text += "，其中有" + std::to_string(s.unvalued) + "个条件未取值";
        return text;
    };
    series total;
    std::vector<std::string> out;
    for (const series& s : groups) {
        total.checked += s.checked;
        total.unvalued += s.unvalued;
        // A group with nothing checked gets no line.
        if (s.checked > 0)
            out.push_back(line_of(s.name + "组共选定条件：", s));
    }
    // The total is known only after the loop, so it is put in front at the end, followed by an
    // empty line.
    out.insert(out.begin(), {line_of("常用指标中，总共选定条件：", total), ""});
    return out;
}

std::string loadzb_hint(int32_t col, const std::string& name) {
    switch (col) {
    case 0:
        return "勾选此处,将" + name + "纳入过滤条件";
    case 1:
        return name;
    case 2:
        return "给" + name + "取值";
    case 3:
        return "显示" + name + "已取的值,点击此处可通过键盘赋值或设定范围";
    case 4:
        return "勾选此处,将" + name + "纳入容错范围";
    default:
        return {};
    }
}

// A blank follows the last value too: 3 and 7 give "3 7 ".
std::string loadzb_values_text(const std::vector<int32_t>& values) {
    std::string text;
    for (int32_t v : values)
        text += std::to_string(v) + " ";
    return text;
}

// Gives no range when the formula cannot be parsed or its evaluation throws an engine_error, so
// callers need not catch that. The record count goes into the calculation, so a range should not
// be kept after the history changes.
std::optional<loadzb_range_of> loadzb_formula_range(const std::string& formula) {
    try {
        tbtree_handle tree = gs_compiler->parse(formula);
        if (!tree)
            return std::nullopt;
        const formula_range r = formula_min_max(*tree, 1, work_dm->record_count());
        return loadzb_range_of{r.min, r.max};
    } catch (const engine_error&) {
        return std::nullopt;
    }
}

loadzb_range loadzb_pick_range(int32_t min, int32_t max, const std::vector<int32_t>& values) {
    loadzb_range r{min, max};
    // Looks only at the first and last value and so relies on ascending order. With a range of 0
    // to 27 and the values 5 and 30, 30 lies above 27 and the offer widens to 0 to 2000.
    if (!values.empty() && (values.front() < min || values.back() > max)) {
        // Values kept from another history: every one of them stays on offer.
        r.from = std::min(0, *std::min_element(values.begin(), values.end()));
        r.to = std::max(2000, *std::max_element(values.begin(), values.end()));
    }
    return r;
}

int32_t loadzb_line_at_row(const tloadallinfo& lines, int32_t first_line, int32_t row) {
    const int32_t line = first_line + row - 1;
    if (row < 1 || line < 0 || line >= static_cast<int32_t>(lines.lines.size()))
        return -1;
    return line;
}

void fill_loadzb_grid(t_s_grid& grid, const tloadzbinfo& entries, const tloadallinfo& lines,
                      int32_t first_line, const int32_t (&widths)[LOADZB_COLUMNS], int32_t row_height) {
    grid.fixed_rows = 1;
    grid.fixed_cols = 0;
    grid.first_row = 0;
    grid.highlight_row = 0;
    grid.layout_cols = LOADZB_COLUMNS;
    for (int32_t r = 0; r < grid.rows(); ++r)
        for (int32_t c = 0; c < grid.cols(); ++c) {
            t_s_cell& cell = grid.cell(c, r);
            // The grid is reused, so texts, tags and shapes from the previous fill must go before
            // the new lines are written.
            cell.reset();
            cell.height = row_height;
            cell.alignment = c == 1 || c == 3 ? 1 : 0;
            cell.background = color_white;
            for (t_s_border* b :
                 {&cell.left_border, &cell.right_border, &cell.top_border, &cell.bottom_border})
                *b = {GRID_LINE, 1, pen_solid};
        }
    for (int32_t c = 0; c < LOADZB_COLUMNS; ++c) {
        grid.set_col_width(c, widths[c]);
        grid.set_text(c, 0, HEADER[c]);
    }
    grid.set_bounds(grid.target_rect);
    for (int32_t row = 1; row <= grid.visible_rows; ++row) {
        const int32_t line = loadzb_line_at_row(lines, first_line, row);
        // Lines run on without gaps, so the first row without one ends the fill; the rows below
        // keep the blank look set above.
        if (line < 0)
            break;
        const tloadallinfo_data& l = lines.lines[static_cast<size_t>(line)];
        if (l.entry < 0) {
            // A heading spans the full width, so its text goes into the leftmost cell and the row
            // gets no tags for a check box or button.
            grid.merge_cols(row, 0, LOADZB_COLUMNS - 1);
            t_s_cell& head = grid.cell(0, row);
            head.alignment = 1;
            head.text = l.text;
            head.font.style = font_bold;
            continue;
        }
        const tloadzbinfo_data& e = entries.entries.at(static_cast<size_t>(l.entry));
        t_s_cell& check = grid.cell(0, row);
        check.tag = LOADZB_TAG_CHECK;
        check.text = e.checked ? "√" : "";
        grid.set_text(1, row, e.name);
        t_s_cell& button = grid.cell(2, row);
        button.tag = LOADZB_TAG_BUTTON;
        button.shape = shape_rectangle;
        button.shape_color = BUTTON_FACE;
        button.shape_pen_color = GRID_LINE;
        button.shape_pen_width = 1;
        button.text = "取";
        grid.set_text(3, row, loadzb_values_text(e.values));
        t_s_cell& fault = grid.cell(4, row);
        fault.tag = LOADZB_TAG_CHECK;
        fault.text = e.fault_tolerant ? "√" : "";
    }
}

void mark_loadzb_cell(t_s_grid& grid, int32_t col, int32_t row) {
    // The header row cannot be marked. The colour lasts until fill_loadzb_grid next resets the
    // cells to white.
    if (col >= 0 && col < LOADZB_COLUMNS && row >= 1 && row < grid.rows())
        grid.cell(col, row).background = MARK_BACKGROUND;
}

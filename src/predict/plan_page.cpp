/*
 * Holds the page's rules as functions over plain values, apart from the ones that read work_dm and
 * the current kind. Item edits travel as text: compose_editor_line joins name and type,
 * move_editor_line reorders the lines, parse_editor_line splits one again, and apply_editor_lines
 * writes them all back into the plan slots. An empty name is what marks a slot as free, so the
 * editor functions and listed_item_count depend on that one field. The library functions address
 * entries by their place among the rows of one plan type, not by library index.
 */
#include "predict/plan_page.h"

#include <algorithm>

#include "core/convert.h"
#include "core/draw/cp_styles.h"
#include "core/globals.h"
#include "core/text/gbk.h"
#include "core/text/number_text.h"
#include "core/text/text_list.h"

void normalise_shown_item(tzhgl_ssjh_item_data& item) {
    // The changes go into the caller's item itself, so later runs use the replaced values too.
    // Only exact zeros are replaced in the other two fields.
    if (item.i_ssjh_qs < 2)
        item.i_ssjh_qs = 20;
    if (item.i_ssjh_hmgs == 0)
        item.i_ssjh_hmgs = 3;
    if (item.i_ssjh_zq == 0)
        item.i_ssjh_zq = 3;
}

std::optional<uint8_t> fixed_style_of(std::string_view item_type) {
    if (item_type == "不定位胆码" || item_type == "尾胆")
        return 0;
    if (item_type == "不定位杀码" || item_type == "杀尾")
        return 1;
    return std::nullopt;
}

std::optional<int64_t> window_start_period(int32_t window) {
    const t_s_dm& dm = *work_dm;
    const int32_t last = dm.record_count();
    if (last < 1)
        return std::nullopt;
    // With 100 records a window of 20 starts at record 81. The sum is 64-bit because an extreme
    // window could overflow 32 bits, and the clamp needs last >= 1, which the return above
    // ensures.
    const int64_t rec = std::clamp<int64_t>(int64_t(last) + 1 - window, 1, last);
    return dm.record(static_cast<int32_t>(rec)).fields[0];
}

std::vector<recent_draw_row> recent_draw_rows() {
    const t_s_dm& dm = *work_dm;
    const bool lotto =
        cur_cp_index >= 0 && cur_cp_index < CP_KIND_COUNT && cp_styles[cur_cp_index].lotto_type == 1;
    const auto number = [&](int32_t v) { return lotto ? format_two_digits(v) + " " : std::to_string(v); };
    std::vector<recent_draw_row> rows;
    rows.reserve(size_t(std::max(dm.record_count(), 0)));
    for (int32_t rec = 1; rec <= dm.record_count(); ++rec) {
        const tdm_rec& r = dm.record(rec);
        std::string draw;
        for (int32_t i = 1; i <= main_count; ++i) {
            // The break comes before the first number of the second half: five numbers split into
            // two and three, six into three and three.
            if (i == main_count / 2 + 1)
                draw += "\n";
            draw += number(r.fields[i]);
        }
        if (lotto && sub_count > 0) {
            draw += "- ";
            for (int32_t i = main_count + 1; i <= main_count + sub_count; ++i)
                draw += number(r.fields[i]);
        }
        rows.push_back({std::to_string(r.fields[0]), draw});
    }
    return rows;
}

editor_line_fields parse_editor_line(std::string_view line) {
    editor_line_fields f;
    const size_t bar = line.find('|');
    std::string_view rest = line;
    if (bar != std::string_view::npos) {
        f.name = std::string(line.substr(0, bar));
        rest = line.substr(bar + 1);
    }
    // The first blank decides the kind of item, the same test as is_indicator_item. "a|b c d"
    // gives name "a", caption "b" and code "c d".
    const size_t blank = rest.find(' ');
    if (blank == std::string_view::npos) {
        f.type = std::string(rest);
        return f;
    }
    f.indicator = true;
    f.type = "指标";
    f.caption = std::string(rest.substr(0, blank));
    std::string_view code = rest.substr(blank);
    // If only blanks follow the caption, find_first_not_of returns npos and the minimum turns that
    // into the whole length, leaving an empty code instead of removing too much.
    code.remove_prefix(std::min(code.find_first_not_of(' '), code.size()));
    f.code = std::string(code);
    return f;
}

std::string compose_editor_line(std::string_view name, std::string_view type) {
    return std::string(name) + "|" + std::string(type);
}

int32_t move_editor_line(std::vector<std::string>& lines, int32_t index, int32_t delta) {
    // Added in 64 bits so that a large delta cannot wrap into a valid index.
    const int64_t target = int64_t(index) + delta;
    if (index < 0 || index >= int32_t(lines.size()) || target < 0 || target >= int64_t(lines.size()))
        return index;
    std::swap(lines[size_t(index)], lines[size_t(target)]);
    return static_cast<int32_t>(target);
}

void apply_editor_lines(tzhgl_ssjh_item& plans, const std::vector<std::string>& lines) {
    const size_t count = std::min(lines.size(), size_t(ZHGL_EDITOR_LINE_CAPACITY));
    if (plans.items.size() < count)
        plans.items.resize(count);
    for (size_t i = 0; i < count; ++i) {
        tzhgl_ssjh_item_data& d = plans.items[i];
        // Must run before the name is overwritten below, as the old name is the only sign that the
        // slot was free. Without the reset, a new item would inherit the formulas of the one freed
        // earlier.
        if (d.str_ssjh_mm.empty())
            d = tzhgl_ssjh_item_data{};
        const size_t bar = lines[i].find('|');
        // A line without a bar gets an empty name, so its slot counts as free and
        // listed_item_count ends the list there.
        d.str_ssjh_mm = bar == std::string::npos ? std::string() : lines[i].substr(0, bar);
        d.str_ssjh_item_type = bar == std::string::npos ? lines[i] : lines[i].substr(bar + 1);
    }
    // Clearing the name is enough to free a slot; the rest is reset when the slot is next taken.
    for (size_t i = count; i < plans.items.size(); ++i)
        plans.items[i].str_ssjh_mm.clear();
}

std::vector<size_t> library_rows_of(const std::vector<tzhgl_ssjh_gs_library>& library,
                                    std::string_view plan_type) {
    std::vector<size_t> rows;
    for (size_t i = 0; i < library.size(); ++i)
        if (library[i].plan_type == plan_type)
            rows.push_back(i);
    return rows;
}

bool delete_library_row(std::vector<tzhgl_ssjh_gs_library>& library, std::string_view plan_type, int32_t r) {
    const std::vector<size_t> rows = library_rows_of(library, plan_type);
    if (r < 1 || r > int32_t(rows.size()))
        return false;
    // r is a position among the matching rows, so it is mapped to the library index first. If the
    // type sits at indices 1 and 4, r = 2 erases index 4.
    library.erase(library.begin() + std::ptrdiff_t(rows[size_t(r - 1)]));
    return true;
}

void clear_library_type(std::vector<tzhgl_ssjh_gs_library>& library, std::string_view plan_type) {
    std::erase_if(library, [&](const tzhgl_ssjh_gs_library& e) { return e.plan_type == plan_type; });
}

std::string library_history_head(const std::string& start_text) {
    t_s_dm& dm = *work_dm;
    const int32_t last = dm.record_count();
    const std::optional<int32_t> period = try_str_to_int(trim_text(start_text));
    // Text that is no number and a period without a record both fall back to the cursor's record,
    // so the count then depends on where the cursor stands. From record 81 to 100 it is 20, both
    // ends included.
    const int32_t from = (period ? record_of_period(dm, *period) : std::nullopt).value_or(dm.rec_no());
    const std::string last_period = last > 0 ? std::to_string(dm.record(last).fields[0]) : std::string();
    return "从" + start_text + "期到" + last_period + "期（共" + std::to_string(last - from + 1) +
           "期）的统计结果：";
}

std::string library_history_info(const std::string& start_text, const std::string& stat1,
                                 const std::string& stat2) {
    return library_history_head(start_text) + stat1 + "；" + stat2;
}

std::string plan_text_save_name(const std::string& chosen) {
    return chosen.find(".txt") == std::string::npos ? chosen + ".txt" : chosen;
}

std::string plan_text_bytes(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return utf8_to_gbk(text);
}

/*
 * Keeps the rows of the advanced-condition panel in step with the run list. build_adv_panel makes
 * blank rows from the names in the definition file, and collect_adv_conds derives both the run
 * list and the entries to save from the checked rows. Restoring saved entries clears the rows,
 * fills them by position and collects again. Positions therefore tie saved entries to the order of
 * lines in the file.
 */
#include "combination/advanced_panel.h"

#include <algorithm>

#include "combination/common_indicator_sets.h"
#include "combination/cond_file.h"
#include "combination/globals.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/text_list.h"

adv_row_names read_adv_row_names(const std::string& text) {
    adv_row_names out;
    for (std::string_view line : text_lines(text)) {
        if (static_cast<int32_t>(out.names.size()) >= ZH_ADV_ROW_CAPACITY)
            ++out.left_out;
        else
            out.names.emplace_back(trim_text(line));
    }
    return out;
}

std::vector<std::string> build_adv_panel() {
    // Both lists are emptied before the file is looked at, so a missing or unreadable file leaves
    // no old rows behind.
    zh_funcparts.clear();
    zh_funcpart_run.clear();
    const std::string path = data_path("database/funcpart.fp");
    if (!file_exists(path))
        return {"缺少高级条件的相关文件。"};
    adv_row_names read;
    try {
        read = read_adv_row_names(gbk_to_utf8(read_file_bytes(path)));
    } catch (const engine_error& e) {
        return {"高级条件文件" + path + "无法读取（" + e.what() + "），高级条件列表为空。"};
    }
    for (std::string& name : read.names) {
        tfuncpart row;
        row.name = std::move(name);
        zh_funcparts.push_back(std::move(row));
    }
    if (read.left_out > 0)
        return {"高级条件文件" + path + "超过" + std::to_string(ZH_ADV_ROW_CAPACITY) + "行，其后的" +
                std::to_string(read.left_out) + "行未载入。"};
    return {};
}

bool adv_row_has_builder(const std::string& name) {
    const std::vector<std::string> names = shipped_adv_row_names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<zh_adv_line> collect_adv_conds() {
    std::vector<zh_adv_line> out;
    zh_funcpart_run.clear();
    for (size_t r = 0; r < zh_funcparts.size(); ++r) {
        const tfuncpart& row = zh_funcparts[r];
        if (!row.checked)
            continue;
        out.push_back({row.cond_text, row.formula, static_cast<int32_t>(r), row.fault_tolerant});
        // The run list counts rows from 1 while the entry's position counts from 0: the first row
        // gives position 0 and run number 1.
        zh_funcpart_run.push_back(static_cast<int32_t>(r + 1));
    }
    return out;
}

void reset_adv_rows() {
    for (tfuncpart& row : zh_funcparts) {
        row.checked = 0;
        row.fault_tolerant = 0;
        row.cond_text.clear();
        row.formula.clear();
        row.compiled.reset();
    }
    zh_funcpart_run.clear();
}

void restore_adv_rows(const std::vector<zh_adv_line>& entries) {
    reset_adv_rows();
    for (const zh_adv_line& a : entries) {
        if (a.position < 0 || a.position >= static_cast<int32_t>(zh_funcparts.size()))
            continue;
        tfuncpart& row = zh_funcparts[static_cast<size_t>(a.position)];
        // If two entries name the same row, the later one replaces the earlier.
        row.cond_text = a.text;
        row.formula = a.formula;
        row.fault_tolerant = a.fault_tolerant;
        row.checked = 1;
    }
    // Called for its effect on the run list, which reset_adv_rows has just emptied; the returned
    // entries are not needed.
    collect_adv_conds();
}

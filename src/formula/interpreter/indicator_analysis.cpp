/*
 * Prepares a formula text and writes its value for the records of the working table into one
 * column. The column check, the conversion of the range texts and the compilation all come before
 * the write, so a failure in any of them leaves the table as it was.
 */
#include "formula/interpreter/indicator_analysis.h"

#include "core/convert.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/text_list.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"
#include "formula/interpreter/interpreter.h"

std::string analysis_formula(bool picked, std::string_view picked_code, std::string_view typed) {
    return lower_ascii(picked ? std::string(trim_text(picked_code)) : strip_spaces(typed));
}

std::optional<value_range> analyse_indicator(const std::string& formula, std::string_view from_text,
                                             std::string_view to_text, int column) {
    // Columns 1 .. main_count + sub_count hold the draw's numbers; writing values over them would
    // corrupt the working table every module reads.
    if (main_count + sub_count >= column) {
        show_message("当前玩法的开奖号码占用了第" + std::to_string(column) + "列，无法剖析指标。");
        return std::nullopt;
    }
    std::string_view from = trim_text(from_text), to = trim_text(to_text);
    std::optional<value_range> typed;
    // Both ends are needed; with only one filled in, the typed range is ignored and the computed
    // one is returned.
    if (!from.empty() && !to.empty())
        typed = value_range{str_to_int(from), str_to_int(to)};
    create_formula_engine();
    tbtree_handle tree = gs_compiler->parse(formula);
    if (!tree) {
        show_message("无权限使用该指标，或指标有误");
        return std::nullopt;
    }
    // Set after the parse succeeded, so a rejected formula leaves the previous text in place.
    cur_zb_gs = formula;
    value_range computed = fill_value_column(column, *tree);
    return typed ? *typed : computed;
}

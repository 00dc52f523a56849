/*
 * Adding or changing a custom condition runs through one shared value picker dialog. A formula is
 * parsed, its smallest and largest value over the working table set the picker's range, and the
 * checked values become the entry's values. Because the picker is reused, each step has to set the
 * name, checks and fault box afresh, or the previous user's state would show through. An empty
 * optional means that the user cancelled or the formula or its range could not be used, and the
 * entry handed in is then left as it was.
 */
#include "combination/ui/condition_steps.h"

#include <QCheckBox>
#include <QLineEdit>
#include <algorithm>

#include "combination/ui/form_support.h"
#include "combination/ui/value_picker_dialog.h"
#include "core/draw/cp_styles.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/text/text_list.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"
#include "formula/interpreter/interpreter.h"
#include "formula/tree/cursor.h"
#include "formula/tree/tree_routines.h"
#include "widgets/module_services.h"

namespace {

// Hides "是否容错" while a group member is picked; shown again on every way out.
class fault_box_state {
public:
    // Unchecking comes before hiding because callers still read the box after exec(): a hidden box
    // must count as not tolerant, whatever the last use left in it.
    fault_box_state(Tf_getchoiceextend_plus& picker, bool offered) : box(picker.cb_selfzbrc) {
        if (!offered)
            box->setChecked(false);
        box->setVisible(offered);
    }
    // The picker outlives this object, so the box has to be visible again for the next caller,
    // whichever return ends the current one.
    ~fault_box_state() { box->setVisible(true); }
    // A copy would show the box again as soon as it was destroyed, while the original still wants
    // it hidden.
    fault_box_state(const fault_box_state&) = delete;
    fault_box_state& operator=(const fault_box_state&) = delete;

private:
    QCheckBox* box;
};

} // namespace

// Creates the picker on first use and returns the same one from then on.
Tf_getchoiceextend_plus& value_picker() {
    if (!f_getchoiceextend_plus)
        f_getchoiceextend_plus = new Tf_getchoiceextend_plus;
    return *f_getchoiceextend_plus;
}

std::optional<std::pair<int32_t, int32_t>> prepare_value_picker(const std::string& formula,
                                                                const std::string& name) {
    Tf_getchoiceextend_plus& picker = value_picker();
    // Formula, name and title are stored before the parse, so they are already replaced when the
    // parse fails.
    picker.formula = formula;
    picker.e_zbmm->setText(qs(name));
    picker.setWindowTitle(qs(name + "(取值选择)"));
    create_formula_engine();
    tbtree_handle tree;
    // A thrown engine_error leaves the tree null, so a parse that throws and one that returns
    // nothing end in the same message below.
    try {
        tree = gs_compiler->parse(formula);
    } catch (const engine_error&) {
    }
    if (!tree) {
        show_message("无权限使用该指标，或指标有误");
        return std::nullopt;
    }
    // Records count from 1, so this covers the whole table. Only the two bounds are needed
    // afterwards, and the tree is released at once.
    const formula_range range = formula_min_max(*tree, 1, work_dm->record_count());
    tree.reset();
    services().close_standalone_viewer();
    return std::pair{range.min, range.max};
}

std::optional<tselfzbnode> pick_new_condition(const std::string& formula, const std::string& name,
                                              bool fault_box) {
    // Taken before last() moves the cursor, so that the guard still sees the place it has to
    // return to.
    const cursor_guard keep;
    work_dm->last();
    const auto range = prepare_value_picker(formula, name);
    Tf_getchoiceextend_plus& picker = value_picker();
    if (!range || !picker.load_values(range->first, range->second))
        return std::nullopt;
    // The box may still be checked from an earlier condition; a new one starts without tolerance.
    picker.cb_selfzbrc->setChecked(false);
    // Must live until the node is filled, since its destructor works on the box that is read
    // below.
    const fault_box_state box(picker, fault_box);
    if (picker.exec() != QDialog::Accepted)
        return std::nullopt;
    tselfzbnode node;
    // The user can edit the name box, so this name may differ from the one passed in.
    node.name = picker.e_zbmm->text().toStdString();
    node.formula = formula;
    node.values = picker.checked_values();
    node.fault_tolerant = picker.cb_selfzbrc->isChecked() ? 1 : 0;
    return node;
}

std::optional<chosen_condition> choose_custom_condition(bool fault_box) {
    const tcpstyle& kind = cp_styles[cur_cp_index];
    indicator_request request;
    if (sub_count > 0)
        request.title = qs("指标选择(请选择只与" + kind.main_caption + "相关的指标)");
    // With a second area only indicators of the main area are offered.
    request.mode = sub_count > 0 ? 1 : 0;
    const std::optional<chosen_indicator> chosen = services().choose_indicator(request);
    if (!chosen)
        return std::nullopt;
    // Spaces are stripped before the formula is stored, so an unnamed indicator gets the stripped
    // formula as its name too.
    const std::string formula = strip_spaces(chosen->code.toStdString());
    std::string name(trim_text(chosen->name.toStdString()));
    if (name.empty())
        name = formula;
    std::optional<tselfzbnode> node = pick_new_condition(formula, name, fault_box);
    if (!node)
        return std::nullopt;
    return chosen_condition{std::move(*node), name};
}

// With a range of 0..9, the values 3 and 12 give 0..2000, the values -5 and 3 give -5..2000, and
// 2500 gives 0..2500. Values that all lie inside, or no values, leave the range alone.
std::pair<int32_t, int32_t> widened_range(std::pair<int32_t, int32_t> range,
                                          const std::vector<int32_t>& values) {
    if (values.empty())
        return range;
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    if (*lo < range.first || *hi > range.second)
        return {std::min(0, *lo), std::max(2000, *hi)};
    return range;
}

std::optional<std::string> modify_custom_condition(tselfzbnode& node, bool fault_box) {
    const cursor_guard keep;
    auto range = prepare_value_picker(node.formula, node.name);
    if (!range)
        return std::nullopt;
    // Has to happen before load_values, because a stored value without a row in the picker could
    // not be checked and would be lost on OK.
    range = widened_range(*range, node.values);
    Tf_getchoiceextend_plus& picker = value_picker();
    if (!picker.load_values(range->first, range->second))
        return std::nullopt;
    picker.cb_selfzbrc->setChecked(node.fault_tolerant == 1);
    picker.check_values(node.values);
    // Created after the flag was put into the box: when the box is not offered it is cleared
    // again, and the test on fault_box below keeps that cleared state out of the entry.
    const fault_box_state box(picker, fault_box);
    if (picker.exec() != QDialog::Accepted)
        return std::nullopt;
    node.values = picker.checked_values();
    if (fault_box)
        node.fault_tolerant = picker.cb_selfzbrc->isChecked() ? 1 : 0;
    // The name is returned and not stored, so the caller decides what it changes; the text can be
    // empty.
    return picker.e_zbmm->text().toStdString();
}

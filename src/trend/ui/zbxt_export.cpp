/*
 * A combination pattern becomes a filter condition by one of two routes. Codes from
 * ZBXT_MORE_FIRST up are passed on as a bare formula, while lower codes are compiled, offered for
 * value picking and stored as a node with its text line. Cancelling the picker leaves the
 * condition table unchanged.
 */
#include "trend/ui/zbxt_export.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidgetItem>

#include "combination/custom_conditions.h"
#include "combination/globals.h"
#include "core/messages.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"
#include "trend/ver_zsd_picks.h"
#include "widgets/choice_dialogs.h"
#include "widgets/module_services.h"

void export_zbxt_condition(module_services& services, const zbxt_formula_input& in) {
    if (zh_selfzb.count >= tselfzb::capacity) {
        show_message(selfzb_table_full_message());
        return;
    }
    services.close_standalone_viewer();
    const std::string formula = build_zbxt_formula(in);
    if (in.code >= ZBXT_MORE_FIRST) {
        services.addforselfzb(formula, formula);
        return;
    }
    create_formula_engine();
    if (!compile_or_empty(formula)) {
        show_message("无权限使用该指标，或指标有误");
        return;
    }
    // The item list must be built for the same indicator count as the formula, hence the 3 or 2
    // from in.three.
    const std::optional<picked_values> picked =
        services.pick_listed_values(formula, zbxt_value_items(in.code, in.three ? 3 : 2));
    if (!picked)
        return;
    tselfzbnode node;
    node.name = picked->name.toStdString();
    node.formula = formula;
    node.fault_tolerant = picked->fault_tolerant ? 1 : 0;
    node.values = picked->values;
    // This must come before the move below, which gives up the node's name and values.
    const std::string line = picked_condition_line(node.name, node.fault_tolerant != 0, node.values);
    services.add_selfzb_condition(std::move(node), line, zbxt_export_message);
}

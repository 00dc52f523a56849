/*
 * Turns a plan condition into the matching workbench row, adds it through the services door and
 * then opens the list page. The condition is copied, never changed, and the caller's
 * fault_tolerant choice is stored as 1 or 0 in the row as well as passed to the list line. The
 * message appears only after a successful add.
 */
#include "predict/ui/plan_links.h"

#include "combination/condition_imports.h"
#include "core/messages.h"
#include "predict/plan_conditions.h"
#include "widgets/module_services.h"

bool plan_link_add_condition(const plan_condition& c, bool fault_tolerant) {
    const std::string line = c.line(fault_tolerant);
    module_services& door = services();
    switch (c.kind) {
    case plan_condition_kind::number_group:
    case plan_condition_kind::tail_group: {
        tzh_group_cond row = c.group;
        row.fault_tolerant = fault_tolerant ? 1 : 0;
        const bool numbers = c.kind == plan_condition_kind::number_group;
        if (!(numbers ? door.add_number_group(std::move(row), line, {})
                      : door.add_tail_group(std::move(row), line, {})))
            return false;
        door.show_condition_list(numbers ? condition_list::number_groups : condition_list::tail_groups);
        break;
    }
    case plan_condition_kind::indicator: {
        tselfzbnode node;
        node.name = c.node.name;
        node.formula = c.node.formula;
        node.values = c.node.values;
        node.fault_tolerant = fault_tolerant ? 1 : 0;
        // Decided before the node is moved into the call below, since its formula may be gone
        // afterwards. Only a main target opens the indicators page.
        const bool main_area = selfzb_target_of(node.formula) == selfzb_target::main;
        if (!door.add_selfzb_condition(std::move(node), line, {}))
            return false;
        if (main_area)
            door.show_condition_list(condition_list::indicators);
        break;
    }
    case plan_condition_kind::none:
        return false;
    }
    show_message(c.message);
    return true;
}

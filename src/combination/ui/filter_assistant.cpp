/*
 * Parses the formula first, so a bad one stops before any column is written, then fills the
 * viewer's value column and passes the resulting range on for display.
 */
#include "combination/ui/filter_assistant.h"

#include "core/globals.h"
#include "core/messages.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"
#include "formula/tree/cursor.h"
#include "widgets/module_services.h"

void show_filter_assistant(const std::string& formula, const QString& caption,
                           const std::optional<QString>& name) {
    // Lives for the whole function, so the early returns restore the cursor too.
    cursor_guard back;
    work_dm->first();
    create_formula_engine();
    const tbtree_handle root = gs_compiler->parse(formula);
    if (!root) {
        show_message("公式有误");
        return;
    }
    // A viewer whose value column is not set yet would overwrite the period numbers.
    const int column = services().standalone_viewer_column();
    if (column == 0)
        return;
    const value_range range = fill_value_column(column, *root);
    services().show_standalone_viewer(range, caption, name);
}

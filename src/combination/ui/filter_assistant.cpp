#include "combination/ui/filter_assistant.h"

#include "core/globals.h"
#include "core/messages.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"
#include "formula/tree/cursor.h"
#include "viewer/ui/indicator_viewer_form.h"
#include "viewer/ui/show_indicator.h"

void show_filter_assistant(const std::string& formula, const QString& caption,
                           const std::optional<QString>& name) {
    cursor_guard back;
    work_dm->first();
    create_formula_engine();
    const tbtree_handle root = gs_compiler->parse(formula);
    if (!root) {
        show_message("公式有误");
        return;
    }
    // A viewer whose value column is not set yet would overwrite the period numbers.
    if (!f_zbpxz || f_zbpxz->value_column == 0)
        return;
    const value_range range = fill_value_column(f_zbpxz->value_column, *root);
    show_indicator_viewer(*f_zbpxz, range, caption, name);
}

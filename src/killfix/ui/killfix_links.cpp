/*
 * Opens forms of the formula and viewer modules for the workbench; the dialogs give back a value
 * or nullopt, and the viewer shows the records passed in.
 */
#include "killfix/ui/killfix_links.h"

#include <QLineEdit>

#include "formula/globals.h"
#include "formula/ui/indicator_dialogs.h"
#include "viewer/association.h"
#include "viewer/ui/indicator_viewer_form.h"
#include "viewer/ui/show_indicator.h"

std::optional<QString> ask_formula_input() {
    // Made on first use and then kept, so the text of the last showing is still there and must be
    // cleared.
    if (!f_fzsr)
        f_fzsr = new Tf_fzsr;
    f_fzsr->e_fzsr->clear();
    if (f_fzsr->exec() != QDialog::Accepted)
        return std::nullopt;
    return f_fzsr->e_fzsr->text();
}

std::optional<chosen_indicator> ask_indicator() {
    return choose_indicator();
}

void show_series_in_viewer(const std::vector<tdm_rec>& records, value_range range, const QString& caption) {
    if (!f_zbpxz)
        return;
    Tf_zbpxz& viewer = *f_zbpxz;
    viewer.close();
    with_working_table_replaced(records, [&] {
        cur_zb_gs.clear();
        cur_zb_tgs_gs.clear();
        viewer.value_column = 23;
        show_indicator_viewer(viewer, range, caption, std::nullopt);
    });
}

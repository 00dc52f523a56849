#include "killfix/ui/killfix_links.h"

#include <QLineEdit>

#include "formula/ui/indicator_dialogs.h"

std::optional<QString> ask_formula_input() {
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

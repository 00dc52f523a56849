#include "killfix/ui/killfix_links.h"

#include <QLineEdit>

#include "combination/result_table.h"
#include "formula/ui/indicator_dialogs.h"

std::optional<QString> ask_formula_input() {
    if (!f_fzsr)
        f_fzsr = new Tf_fzsr;
    f_fzsr->e_fzsr->clear();
    if (f_fzsr->exec() != QDialog::Accepted)
        return std::nullopt;
    return f_fzsr->e_fzsr->text();
}

std::optional<chosen_indicator> ask_indicator(const QString& name, const QString& code) {
    return choose_indicator(name, code);
}

void show_bets_in_workbench(int32_t numbers) {
    // Until the services door carries it, the hand-over is the combination engine's alone.
    zh_results_handed_over(numbers);
}

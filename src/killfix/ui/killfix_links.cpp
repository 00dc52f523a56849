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

std::optional<picked_indicator> ask_indicator() {
    if (!f_zbchoose)
        f_zbchoose = new Tf_zbchoose;
    f_zbchoose->e_zbcode->clear();
    f_zbchoose->e_zbname->clear();
    f_zbchoose->setWindowTitle(QStringLiteral("指标选择"));
    f_zbchoose->choose_mode = 0;
    if (f_zbchoose->exec() != QDialog::Accepted)
        return std::nullopt;
    return picked_indicator{f_zbchoose->e_zbcode->text(), f_zbchoose->e_zbname->text()};
}

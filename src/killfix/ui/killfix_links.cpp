#include "killfix/ui/killfix_links.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "combination/condition_imports.h"
#include "combination/second_area_state.h"
#include "combination/ui/combination_form.h"
#include "combination/ui/quick_values_dialogs.h"
#include "core/messages.h"
#include "formula/ui/indicator_dialogs.h"
#include "viewer/ui/indicator_viewer_form.h"
#include "widgets/choice_dialogs.h"

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

void tell(const std::string& message) {
    if (!message.empty())
        show_message(message);
}

void show_zh_page(QTabWidget* Tf_zh::*pages, const char* page) {
    if (!f_zh)
        return;
    if (auto* w = f_zh->findChild<QWidget*>(QString::fromLatin1(page)))
        (f_zh->*pages)->setCurrentWidget(w);
}

} // namespace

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

bool hand_number_group(tzh_group_cond row, const std::string& line, const std::string& message) {
    if (!append_hmset(std::move(row)))
        return false;
    if (f_zh) {
        f_zh->lb_selfcond->addItem(qs(line));
        show_zh_page(&Tf_zh::PageControl1, "ts_zqgl");
        show_zh_page(&Tf_zh::PageControl2, "ts_zh_selfcond");
    }
    tell(message);
    return true;
}

bool hand_selfzb(tselfzbnode node, const std::string& line, const std::string& message, bool show_page) {
    if (!append_selfzb(selfzb_target::main, std::move(node)))
        return false;
    if (f_zh) {
        f_zh->lb_selfzb->addItem(qs(line));
        if (show_page)
            show_zh_page(&Tf_zh::PageControl2, "ts_zh_selfzb");
    }
    tell(message);
    return true;
}

void hand_fq_selectable(const std::array<int32_t, 81>& flags, const std::string& memo,
                        const std::string& message) {
    zh_zq.fq_selectable = flags;
    if (f_zh) {
        f_zh->m_fqkxhm->setPlainText(qs(memo));
        show_zh_page(&Tf_zh::PageControl1, "ts_fqgl");
    }
    tell(message);
}

void hand_fq_result(const std::vector<int32_t>& numbers, const std::string& message) {
    clear_fq_results();
    for (int32_t n : numbers)
        add_fq_result(static_cast<uint8_t>(n), 0);
    if (f_zh) {
        f_zh->show_blue_results(true);
        show_zh_page(&Tf_zh::PageControl1, "ts_lhgl");
    }
    tell(message);
}

void hand_fq_dan(const std::array<int32_t, 81>& flags, const std::string& memo) {
    zh_zq.fq_fixed = flags;
    if (f_zh) {
        f_zh->m_fqdm->setPlainText(qs(memo));
        show_zh_page(&Tf_zh::PageControl1, "ts_fqgl");
    }
}

std::optional<picked_values> pick_values(const std::vector<std::string>& items, const std::string& formula,
                                         const std::string& name) {
    if (!f_xtqz)
        f_xtqz = new Tf_xtqz;
    Tf_xtqz& d = *f_xtqz;
    d.cb_xtqz->clear();
    for (const std::string& text : items) {
        auto* item = new QListWidgetItem(qs(text), d.cb_xtqz);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    d.formula = formula;
    d.e_zbmm->setText(qs(name));
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return picked_values{d.checked_values(), d.e_zbmm->text().toStdString(), d.cb_xtqz_rc->isChecked()};
}

void close_indicator_viewer() {
    if (f_zbpxz && f_zbpxz->isVisible())
        f_zbpxz->close();
}

#include "predict/ui/plan_links.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "combination/condition_imports.h"
#include "combination/ui/combination_form.h"
#include "combination/ui/condition_dialogs.h"
#include "combination/ui/result_dialogs.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text_list.h"
#include "core/ui/settings_form.h"
#include "formula/ui/indicator_dialogs.h"
#include "predict/plan_conditions.h"

namespace {
void show_page(QTabWidget* tabs, const char* name) {
    if (auto* page = f_zh->findChild<QWidget*>(QString::fromLatin1(name)))
        tabs->setCurrentWidget(page);
}
} // namespace

bool plan_link_add_condition(const plan_condition& c, bool fault_tolerant) {
    const QString line = QString::fromStdString(c.line(fault_tolerant));
    switch (c.kind) {
    case plan_condition_kind::number_group:
    case plan_condition_kind::tail_group: {
        tzh_group_cond row = c.group;
        row.fault_tolerant = fault_tolerant ? 1 : 0;
        const bool numbers = c.kind == plan_condition_kind::number_group;
        if (!(numbers ? append_hmset(std::move(row)) : append_wsset(std::move(row))))
            return false;
        if (f_zh) {
            (numbers ? f_zh->lb_selfcond : f_zh->lb_wsset)->addItem(line);
            f_zh->PageControl1->setCurrentWidget(f_zh->ts_zqgl);
            show_page(f_zh->PageControl2, numbers ? "ts_zh_selfcond" : "ts_zh_selfcond_ws");
        }
        break;
    }
    case plan_condition_kind::indicator: {
        const selfzb_target target = selfzb_target_of(c.node.formula);
        tselfzbnode node;
        node.name = c.node.name;
        node.formula = c.node.formula;
        node.values = c.node.values;
        node.fault_tolerant = fault_tolerant ? 1 : 0;
        if (target == selfzb_target::none || !append_selfzb(target, std::move(node)))
            return false;
        if (f_zh) {
            if (target == selfzb_target::main) {
                f_zh->lb_selfzb->addItem(line);
                show_page(f_zh->PageControl2, "ts_zh_selfzb");
            } else {
                (target == selfzb_target::blue ? f_zh->lb_lhgl_selfzb : f_zh->lb_fqgl_selfzb)->addItem(line);
            }
        }
        break;
    }
    case plan_condition_kind::none:
        return false;
    }
    show_message(c.message);
    return true;
}

bool plan_link_choose_indicator(std::string& name, std::string& code) {
    const std::optional<chosen_indicator> picked = choose_indicator();
    if (!picked)
        return false;
    name = std::string(trim_text(picked->name.toStdString()));
    code = std::string(trim_text(picked->code.toStdString()));
    return true;
}

bool plan_link_choose_period(QString& period) {
    if (!f_qh)
        f_qh = new Tf_qh;
    if (f_qh->exec() != QDialog::Accepted)
        return false;
    period = f_qh->cb_qh->currentText();
    return true;
}

bool plan_link_removal_lines(std::vector<std::string>& lines) {
    if (!f_zq_lczh)
        f_zq_lczh = new Tf_zq_lczh;
    f_zq_lczh->numbers = main_count;
    const bool ok = f_zq_lczh->exec() == QDialog::Accepted;
    f_zq_lczh->numbers = 0;
    if (!ok)
        return false;
    lines.clear();
    for (const QString& line : f_zq_lczh->memo_lines())
        lines.push_back(line.toStdString());
    return true;
}

bool plan_link_intersection_lines(std::vector<std::string>& lines) {
    if (!f_jqys)
        f_jqys = new Tf_jqys;
    if (f_jqys->exec() != QDialog::Accepted)
        return false;
    lines.clear();
    for (const QString& line : f_jqys->Memo1->toPlainText().split(QLatin1Char('\n')))
        lines.push_back(line.toStdString());
    return true;
}

void plan_link_deliver_settings() {
    if (f_set)
        f_set->b_fs->click();
}

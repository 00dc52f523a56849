#include "trend/ui/zbxt_export.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidgetItem>

#include "combination/custom_conditions.h"
#include "combination/globals.h"
#include "combination/ui/quick_values_dialogs.h"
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
    if (!f_xtqz)
        f_xtqz = new Tf_xtqz;
    Tf_xtqz& d = *f_xtqz;
    d.cb_xtqz->clear();
    for (const std::string& text : zbxt_value_items(in.code, in.three ? 3 : 2)) {
        auto* item = new QListWidgetItem(QString::fromStdString(text), d.cb_xtqz);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    d.formula = formula;
    d.e_zbmm->setText(QString::fromStdString(formula));
    if (d.exec() != QDialog::Accepted)
        return;
    tselfzbnode node;
    node.name = d.e_zbmm->text().toStdString();
    node.formula = formula;
    node.fault_tolerant = d.cb_xtqz_rc->isChecked() ? 1 : 0;
    node.values = d.checked_values();
    const std::string line = picked_condition_line(node.name, node.fault_tolerant != 0, node.values);
    services.add_selfzb_condition(std::move(node), line, zbxt_export_message);
}

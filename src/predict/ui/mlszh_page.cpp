#include "predict/ui/mlszh_page.h"

#include <QHBoxLayout>

#include "predict/magic.h"
#include "predict/predict_schemes.h"
#include "widgets/form_builder.h"

mlszh_page::mlszh_page(QWidget* parent)
    : module_page(QStringLiteral("ts_mlszh"), QStringLiteral("魔力定杀组合"), parent) {
    auto* layout = new QHBoxLayout(this);
    lb_mlszh = named<QListWidget>(this, "lb_mlszh");
    clb_mlszh = named<QListWidget>(this, "clb_mlszh");
    layout->addWidget(lb_mlszh, 1);
    layout->addWidget(clb_mlszh, 2);
}

void mlszh_page::kind_changed() {
    load_predict_xml(predict_xml_path());
    lb_mlszh->clear();
    for (const tmlszh_fa& fa : mlszh_fa_list)
        lb_mlszh->addItem(QString::fromStdString(fa.str_fa_name));
    cur_fa_index = mlszh_fa_list.empty() ? -1 : 0;
    if (cur_fa_index < 0)
        return;
    lb_mlszh->setCurrentRow(0);
    refill_items();
}

void mlszh_page::refill_items() {
    clb_mlszh->clear();
    if (cur_fa_index < 0 || size_t(cur_fa_index) >= mlszh_fa_list.size())
        return;
    const std::vector<tmlszh_fa_data>& items = mlszh_fa_list[size_t(cur_fa_index)].items;
    for (size_t i = 0; i < items.size(); ++i) {
        auto* line =
            new QListWidgetItem(QString::fromStdString(mlszh_item_text(int32_t(i + 1), items[i])), clb_mlszh);
        line->setCheckState(items[i].bln_checked ? Qt::Checked : Qt::Unchecked);
    }
}

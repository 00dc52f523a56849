#include "combination/ui/value_picker_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/choice_dialogs.h"

QPointer<Tf_getchoiceextend_plus> f_getchoiceextend_plus;

namespace {

// Wide ranges get a smaller font so that more values fit.
int list_font_size(int64_t width) {
    if (width <= 9)
        return 20;
    if (width <= 49)
        return 18;
    if (width <= 99)
        return 16;
    if (width <= 149)
        return 14;
    if (width >= 1000)
        return 8;
    return 12;
}

} // namespace

Tf_getchoiceextend_plus::Tf_getchoiceextend_plus()
    : shared_dialog(QStringLiteral("f_getchoiceextend_plus"), QStringLiteral("取值选择"), true) {
    e_zbmm = new QLineEdit(this);
    e_zbmm->setObjectName(QStringLiteral("e_zbmm"));
    CheckListBox1 = new column_check_list(5, this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    cb_selfzbrc = new QCheckBox(QStringLiteral("是否容错"), this);
    cb_selfzbrc->setObjectName(QStringLiteral("cb_selfzbrc"));
    b_filterzs = new QPushButton(QStringLiteral("过滤助手"), this);
    b_filterzs->setObjectName(QStringLiteral("b_filterzs"));
    b_ok = make_ok_button();
    b_cancel = make_cancel_button();

    auto* result = new QGroupBox(QStringLiteral("取值结果"), this);
    auto* result_layout = new QVBoxLayout(result);
    result_layout->addWidget(CheckListBox1);
    auto* name_row = new QHBoxLayout;
    name_row->addWidget(new QLabel(QStringLiteral("名称"), this));
    name_row->addWidget(e_zbmm, 1);
    auto* option_row = new QHBoxLayout;
    option_row->addWidget(cb_selfzbrc);
    option_row->addStretch();
    option_row->addWidget(b_filterzs);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(name_row);
    layout->addWidget(result, 1);
    layout->addLayout(option_row);
    layout->addLayout(button_row(b_ok, b_cancel));
    resize(520, 440);
    load_values(0, 2000);
}

void Tf_getchoiceextend_plus::load_values(int32_t from, int32_t to) {
    val_from = from;
    val_to = to;
    CheckListBox1->clear();
    QFont font = CheckListBox1->font();
    font.setPointSize(list_font_size(int64_t(to) - from));
    CheckListBox1->setFont(font);
    for (int64_t v = from; v <= to; ++v) {
        auto* item = new QListWidgetItem(QString::number(v), CheckListBox1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

std::vector<int32_t> Tf_getchoiceextend_plus::checked_values() const {
    std::vector<int32_t> values;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked)
            values.push_back(val_from + i);
    return values;
}

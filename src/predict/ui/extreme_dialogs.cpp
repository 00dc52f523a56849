/*
 * Provides two modal dialogs, one asking for a tolerance and one for a range of periods with an
 * optional tidy-up. Each accessor at the end creates its dialog on first use and returns the same
 * one afterwards, so the spin box and the check box keep their last setting. The period lists are
 * instead rebuilt from work_dm on each show, which must therefore hold the current draws by then.
 */
#include "predict/ui/extreme_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "widgets/combo_items.h"
#include "widgets/form_builder.h"

module_variable<Tf_yhzl> f_yhzl;
module_variable<Tf_history_param> f_history_param;

Tf_yhzl::Tf_yhzl() : shared_dialog(QStringLiteral("f_yhzl"), QStringLiteral("优化整理")) {
    e_uplimit = named<QSpinBox>(this, "e_uplimit");
    e_uplimit->setRange(0, 100);
    e_uplimit->setValue(30);
    b_ok = make_ok_button();
    b_cancel = make_cancel_button();
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("指标值的出现频率与平均频率的差值要求<="), this));
    row->addWidget(e_uplimit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(button_row(b_ok, b_cancel));
}

// An empty result means the dialog was not accepted; it has to differ from 0, which is a valid
// tolerance.
std::optional<int> Tf_yhzl::ask_tolerance() {
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return e_uplimit->value();
}

Tf_history_param::Tf_history_param()
    : shared_dialog(QStringLiteral("f_history_param"), QStringLiteral("历史验证")) {
    cb_startfrom = named<QComboBox>(this, "cb_startfrom");
    cb_to = named<QComboBox>(this, "cb_to");
    Label1 = named<QLabel>(this, "Label1");
    cb_yhzl = named<QCheckBox>(this, "cb_yhzl", QStringLiteral("是否优化整理"));
    b_ok = make_ok_button();
    b_cancel = make_cancel_button();
    auto* row = new QHBoxLayout;
    row->addWidget(cb_startfrom);
    row->addWidget(new QLabel(QStringLiteral("<=历史验证期<="), this));
    row->addWidget(cb_to);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(Label1);
    layout->addWidget(cb_yhzl);
    layout->addLayout(button_row(b_ok, b_cancel));
    // currentIndexChanged also reports changes made in code, so the label follows both boxes
    // however they are set.
    connect(cb_startfrom, &QComboBox::currentIndexChanged, this, &Tf_history_param::show_count);
    connect(cb_to, &QComboBox::currentIndexChanged, this, &Tf_history_param::show_count);
}

int Tf_history_param::start_period() const {
    return cb_startfrom->currentText().toInt();
}

int Tf_history_param::end_period() const {
    return cb_to->currentText().toInt();
}

void Tf_history_param::showEvent(QShowEvent* event) {
    std::vector<std::string> periods;
    // Starts at 1, so record 0 is not offered.
    for (int32_t r = 1; r < work_dm->record_count(); ++r)
        periods.push_back(std::to_string(work_dm->record(r).fields[0]));
    const int last = static_cast<int>(periods.size()) - 1;
    // Ten records give nine entries and last = 8, so the range starts at index 4 and covers five
    // periods. With fewer than five entries the start is held at 0.
    fill_combo_quietly(cb_startfrom, periods, std::max(0, last - 4));
    fill_combo_quietly(cb_to, periods, last);
    // Called directly so that the label is right even if filling the boxes sends no signal.
    show_count();
    shared_dialog::showEvent(event);
}

void Tf_history_param::show_count() {
    // Both ends count: indexes 4 to 8 make 5 periods. A reversed choice such as 8 to 5 gives -2
    // and is shown as 0.
    const int periods = std::max(0, cb_to->currentIndex() - cb_startfrom->currentIndex() + 1);
    Label1->setText(QStringLiteral("共验证%1期").arg(periods));
}

Tf_yhzl& yhzl_dialog() {
    if (!f_yhzl)
        f_yhzl = new Tf_yhzl;
    return *f_yhzl;
}

Tf_history_param& history_param_dialog() {
    if (!f_history_param)
        f_history_param = new Tf_history_param;
    return *f_history_param;
}

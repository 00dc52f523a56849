/*
 * Builds the kind dialog and moves one record of the global cp_styles table between memory and the
 * controls. Showing the dialog relabels the radio buttons from the table and loads the current
 * kind through rbClick, the same path a click on a button takes. rbClick also sets cur_cp_index,
 * and Button1Click relies on that index to pick the record it overwrites before save_cp_styles
 * runs. Control values not confirmed with that button are dropped as soon as another kind is
 * loaded.
 */
#include "core/ui/kind_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <exception>

#include "core/globals.h"
#include "core/messages.h"
#include "widgets/form_builder.h"

module_variable<Tf_cpstyle> f_cpstyle;

namespace {
// Shows value in a box of fixed numbers; a value the list does not hold shows its first item.
void choose(QComboBox* box, int value) {
    // findText gives -1 for a number the box lacks: 25 in a box of 1..20 ends at index 0 and shows
    // 1.
    int index = box->findText(QString::number(value));
    box->setCurrentIndex(index < 0 ? 0 : index);
}

// Reads the number back from the item's text, not from its index, as the boxes start at different
// numbers. The largest number requested for a box here is 80, so the cast to uint8_t loses
// nothing.
uint8_t chosen(const QComboBox* box) {
    return static_cast<uint8_t>(box->currentText().toInt());
}
} // namespace

Tf_cpstyle::Tf_cpstyle() : shared_dialog(QStringLiteral("f_cpstyle"), QStringLiteral("彩种"), true) {
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    auto* kinds = new QVBoxLayout;
    for (int n = 0; n < CP_KIND_COUNT; ++n) {
        rb[n] = new QRadioButton(this);
        rb[n]->setObjectName(QStringLiteral("rb%1").arg(n));
        // Only kinds 0 to 10 can be picked by hand. The other buttons are still created, because
        // showEvent and Button1Click walk the whole rb array.
        rb[n]->setVisible(n <= 10);
        kinds->addWidget(rb[n]);
        connect(rb[n], &QRadioButton::clicked, this, [this, n] { rbClick(n); });
    }
    kinds->addStretch();

    GroupBox2 = new QGroupBox(QStringLiteral("当前选中的彩种设置"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    e_cpmm = new QLineEdit(GroupBox2);
    e_cpmm->setObjectName(QStringLiteral("e_cpmm"));
    // Every kind of the draw records can be edited, the shipped keno kind (20 of 1..80) too.
    combo_zhgs = number_box(GroupBox2, "combo_zhgs", 1, 20);
    combo_fhgs = number_box(GroupBox2, "combo_fhgs", 0, 7);
    combo_zh_from = number_box(GroupBox2, "combo_zh_from", 0, 80);
    combo_zh_to = number_box(GroupBox2, "combo_zh_to", 0, 80);
    combo_spec_from = number_box(GroupBox2, "combo_spec_from", 0, 80);
    combo_spec_to = number_box(GroupBox2, "combo_spec_to", 0, 80);
    cb_hasspec = new QCheckBox(QStringLiteral("是否有特别号码"), GroupBox2);
    cb_hasspec->setObjectName(QStringLiteral("cb_hasspec"));
    connect(cb_hasspec, &QCheckBox::clicked, this, &Tf_cpstyle::cb_hasspecClick);
    combo_ltorsz = new QComboBox(GroupBox2);
    combo_ltorsz->setObjectName(QStringLiteral("combo_ltorsz"));
    combo_ltorsz->addItems({QStringLiteral("乐透型"), QStringLiteral("数字型")});
    // Although hidden, this box carries lotto_type from rbClick to Button1Click, so saving a kind
    // does not depend on the user setting it.
    combo_ltorsz->hide();
    cb_run = new QCheckBox(QStringLiteral("每次软件运行时启动该彩种"), GroupBox2);
    cb_run->setObjectName(QStringLiteral("cb_run"));
    cb_run->hide();
    Button1 = new QPushButton(QStringLiteral("确定修改"), GroupBox2);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, &Tf_cpstyle::Button1Click);

    auto* grid = new QGridLayout(GroupBox2);
    grid->addWidget(new QLabel(QStringLiteral("彩种命名"), GroupBox2), 0, 0);
    grid->addWidget(e_cpmm, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("号码个数"), GroupBox2), 1, 0);
    grid->addWidget(combo_zhgs, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("<=号码取值范围<="), GroupBox2), 2, 1);
    grid->addWidget(combo_zh_from, 2, 0);
    grid->addWidget(combo_zh_to, 2, 2);
    grid->addWidget(cb_hasspec, 3, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("特别号个数"), GroupBox2), 4, 0);
    grid->addWidget(combo_fhgs, 4, 1);
    grid->addWidget(combo_spec_from, 5, 0);
    grid->addWidget(new QLabel(QStringLiteral("<=特别号取值范围<="), GroupBox2), 5, 1);
    grid->addWidget(combo_spec_to, 5, 2);
    grid->addWidget(Button1, 6, 0, 1, 3);

    b_ok = make_ok_button();
    Button3 = make_cancel_button(QStringLiteral("Button3"));
    Button3->hide();
    auto* body = new QHBoxLayout;
    body->addLayout(kinds);
    body->addWidget(GroupBox2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(button_row(b_ok, Button3));
}

void Tf_cpstyle::showEvent(QShowEvent* event) {
    shared_dialog::showEvent(event);
    // The constructor gives the buttons no text; taking the names at each show also picks up
    // changes made to the table since the last one.
    for (int n = 0; n < CP_KIND_COUNT; ++n)
        rb[n]->setText(QString::fromStdString(cp_styles[n].name));
    // An index outside the table leaves the controls as they are. setChecked does not emit
    // clicked, so rbClick has to be called by hand to load the record.
    if (cur_cp_index >= 0 && cur_cp_index < CP_KIND_COUNT) {
        rb[cur_cp_index]->setChecked(true);
        rbClick(cur_cp_index);
    }
}

void Tf_cpstyle::rbClick(int n) {
    const tcpstyle& kind = cp_styles[n];
    e_cpmm->setText(QString::fromStdString(kind.name));
    choose(combo_zhgs, kind.main_count);
    choose(combo_fhgs, kind.sub_count);
    choose(combo_zh_from, kind.main_min);
    choose(combo_zh_to, kind.main_max);
    choose(combo_spec_from, kind.sub_min);
    choose(combo_spec_to, kind.sub_max);
    // Setting the check box from code emits no clicked signal either, hence the direct call that
    // brings the three special-number boxes into the matching enabled state.
    cb_hasspec->setChecked(kind.has_sub == 1);
    cb_hasspecClick();
    combo_ltorsz->setCurrentIndex(kind.lotto_type == 1 ? 0 : 1);
    cur_cp_index = n;
}

// Only switches the boxes on or off; their values stay, so unticking and ticking again brings the
// same numbers back.
void Tf_cpstyle::cb_hasspecClick() {
    const bool on = cb_hasspec->isChecked();
    for (QComboBox* box : {combo_spec_from, combo_spec_to, combo_fhgs})
        box->setEnabled(on);
}

// Writes into the record in memory first and saves afterwards, so cur_cp_index must already name a
// valid kind, as it does after rbClick.
void Tf_cpstyle::Button1Click() {
    tcpstyle& kind = cp_styles[cur_cp_index];
    kind.main_count = chosen(combo_zhgs);
    kind.sub_count = chosen(combo_fhgs);
    kind.name = e_cpmm->text().toStdString();
    // Without special numbers the count is forced to 0 whatever the disabled box shows, while the
    // special range below is still stored from its boxes.
    if (cb_hasspec->isChecked()) {
        kind.has_sub = 1;
    } else {
        kind.has_sub = 0;
        kind.sub_count = 0;
    }
    kind.main_min = chosen(combo_zh_from);
    kind.main_max = chosen(combo_zh_to);
    kind.sub_min = chosen(combo_spec_from);
    kind.sub_max = chosen(combo_spec_to);
    // The item is recognised by its text, which therefore has to stay identical to the one added
    // in the constructor.
    kind.lotto_type = combo_ltorsz->currentText() == QStringLiteral("乐透型") ? 1 : 0;
    // The checked button takes the new name at once, without waiting for the next showEvent.
    for (QRadioButton* b : rb)
        if (b->isChecked())
            b->setText(e_cpmm->text());
    if (cb_run->isChecked())
        cp_start_kind = static_cast<uint8_t>(cur_cp_index);
    // A failed save is only reported: the edited record stays in cp_styles and remains in effect
    // in memory.
    try {
        save_cp_styles();
    } catch (const std::exception& e) {
        show_message(e.what());
    }
}

// QDialog sends accept, reject and the Escape key through done, so dropping the argument here
// covers them all. The click on a kind has already changed cur_cp_index, and closing does not put
// it back.
void Tf_cpstyle::done(int) {
    shared_dialog::done(QDialog::Accepted);
}

/*
 * Edits the list of alarm conditions and the alarm's on/off and delay settings. Row i of
 * lb_alarm_set stands for alarm_infos[i], so an addition, removal or renaming has to be made in
 * both, in the same order. New and modified conditions come from the shared builder dialog, while
 * compounds are put together here from the selected rows. Changes to the list take effect in
 * alarm_infos at once; the switch and the delay reach cp_datainfo only through Button2Click. The
 * constructor leaves the sheet empty, and ts_alarmShow fills it.
 */
#include "app/alarm_tab.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "app/alarm_builder_dialog.h"
#include "app/alarm_window.h"
#include "app/application.h"
#include "app/main_window.h"
#include "core/convert.h"
#include "core/draw/datainfo.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/shell/alarm_files.h"
#include "core/text/text_list.h"
#include "formula/alarms/alarm_builder.h"
#include "widgets/choice_dialogs.h"
#include "widgets/form_builder.h"
#include "widgets/questions.h"
#include "widgets/text_dialogs.h"

namespace {

// Gives the spin box's edit a name of its own, as the delay edit and its up-down are two controls.
class delay_box : public QSpinBox {
public:
    using QSpinBox::QSpinBox;
    // lineEdit() is protected in Qt's spin box, so a derived class is needed to hand it out.
    QLineEdit* edit() const { return lineEdit(); }
};

} // namespace

// Held in a function object, so the file dialogs can be replaced by another source of names. An
// empty name means cancelled, and both callers then stop.
std::function<QString(bool, const QString&, const QString&)> ts_alarm_sheet::choose_file =
    [](bool save, const QString& filter, const QString& title) {
        return save ? QFileDialog::getSaveFileName(nullptr, title, QString(), filter)
                    : QFileDialog::getOpenFileName(nullptr, title, QString(), filter);
    };

ts_alarm_sheet::ts_alarm_sheet(QWidget* parent) : settings_sheet(parent) {
    setObjectName(QStringLiteral("ts_alarm"));
    setWindowTitle(QStringLiteral("警报设置"));
    lb_alarm_set = new QListWidget(this);
    lb_alarm_set->setObjectName(QStringLiteral("lb_alarm_set"));
    // Several rows can be selected for deleting and compounding, while modifying and renaming act
    // on the current row alone.
    lb_alarm_set->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    b_alarm_add = button("b_alarm_add", QStringLiteral("添加"));
    b_alarm_modify = button("b_alarm_modify", QStringLiteral("修改"));
    b_alarm_tjfh = button("b_alarm_tjfh", QStringLiteral("条件复合"));
    b_alarm_name = button("b_alarm_name", QStringLiteral("修改名称"));
    b_alarm_delete = button("b_alarm_delete", QStringLiteral("删除"));
    b_alarm_clear = button("b_alarm_clear", QStringLiteral("清空"));
    b_alarm_refresh = button("b_alarm_refresh", QStringLiteral("刷新"));
    b_alarm_history = button("b_alarm_history", QStringLiteral("历史信息"));
    b_alarm_save = button("b_alarm_save", QStringLiteral("保存设置"));
    b_alarm_load = button("b_alarm_load", QStringLiteral("载入设置"));
    cb_alarm_active = new QCheckBox(QStringLiteral("是否启动警报"), this);
    cb_alarm_active->setObjectName(QStringLiteral("cb_alarm_active"));
    auto* spin = new delay_box(this);
    spin->setObjectName(QStringLiteral("up_alarm_delay"));
    // Button2Click checks the same limits again on the edit's text; change both together.
    spin->setRange(0, 10000);
    up_alarm_delay = spin;
    e_alarm_delay = spin->edit();
    e_alarm_delay->setObjectName(QStringLiteral("e_alarm_delay"));
    Button2 = button("Button2", QStringLiteral("确认"));

    auto* buttons = new QGridLayout;
    // The order of this list is the order on screen, two to a row: index 5, 清空, goes to row 5 / 2
    // = 2, column 5 % 2 = 1.
    const QList<QPushButton*> all = {b_alarm_add,    b_alarm_modify, b_alarm_tjfh,    b_alarm_name,
                                     b_alarm_delete, b_alarm_clear,  b_alarm_refresh, b_alarm_history,
                                     b_alarm_save,   b_alarm_load};
    for (int i = 0; i < all.size(); ++i)
        buttons->addWidget(all[i], i / 2, i % 2);
    auto* side = new QVBoxLayout;
    side->addLayout(buttons);
    side->addSpacing(12);
    side->addWidget(cb_alarm_active);
    auto* delay = new QHBoxLayout;
    delay->addWidget(new QLabel(QStringLiteral("延迟"), this));
    delay->addWidget(up_alarm_delay);
    delay->addWidget(new QLabel(QStringLiteral("秒"), this));
    delay->addWidget(Button2);
    side->addLayout(delay);
    side->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(lb_alarm_set, 1);
    layout->addLayout(side);

    connect(b_alarm_add, &QPushButton::clicked, this, &ts_alarm_sheet::b_alarm_addClick);
    connect(b_alarm_modify, &QPushButton::clicked, this, &ts_alarm_sheet::b_alarm_modifyClick);
    connect(b_alarm_tjfh, &QPushButton::clicked, this, &ts_alarm_sheet::b_alarm_tjfhClick);
    connect(b_alarm_name, &QPushButton::clicked, this, &ts_alarm_sheet::b_alarm_nameClick);
    connect(b_alarm_delete, &QPushButton::clicked, this, &ts_alarm_sheet::b_alarm_deleteClick);
    connect(b_alarm_clear, &QPushButton::clicked, this, &ts_alarm_sheet::b_alarm_clearClick);
    connect(b_alarm_refresh, &QPushButton::clicked, this, &ts_alarm_sheet::b_alarm_refreshClick);
    connect(b_alarm_history, &QPushButton::clicked, this, &ts_alarm_sheet::b_alarm_historyClick);
    connect(b_alarm_save, &QPushButton::clicked, this, &ts_alarm_sheet::b_alarm_saveClick);
    connect(b_alarm_load, &QPushButton::clicked, this, &ts_alarm_sheet::b_alarm_loadClick);
    connect(Button2, &QPushButton::clicked, this, &ts_alarm_sheet::Button2Click);
}

// Rebuilds the sheet from the stored data. The switch and the delay are overwritten as well, so
// entries not yet confirmed with 确认 are lost.
void ts_alarm_sheet::ts_alarmShow() {
    lb_alarm_set->clear();
    for (const talarminfodata& c : alarm_infos)
        lb_alarm_set->addItem(qs(c.str_caption));
    cb_alarm_active->setChecked(cp_datainfo.b_alarm_active == 1);
    // The delay is stored in milliseconds and shown in whole seconds: 15000 appears as 15, and a
    // remainder is cut off.
    e_alarm_delay->setText(QString::number(cp_datainfo.i_alarm_delay / 1000));
}

void ts_alarm_sheet::Button2Click() {
    // The delay is checked before anything is stored, so a bad delay changes neither setting.
    const std::optional<int32_t> seconds = try_str_to_int(e_alarm_delay->text().trimmed().toStdString());
    // An empty or non-numeric text gives no value and is refused like one out of range. The upper
    // limit also keeps the product below small: 10000 * 1000 is 10,000,000, well within 32 bits.
    if (!seconds || *seconds < 0 || *seconds > 10000) {
        show_error_box(QStringLiteral("'%1' 不是 0 到 10000 之间的整数").arg(e_alarm_delay->text()));
        return;
    }
    cp_datainfo.b_alarm_active = cb_alarm_active->isChecked() ? 1 : 0;
    cp_datainfo.i_alarm_delay = *seconds * 1000;
}

// One pass through the builder can yield several conditions. They are appended to the vector and
// the list in step, which keeps the row numbers equal.
void ts_alarm_sheet::b_alarm_addClick() {
    Tf_alarm_set* builder = alarm_builder();
    if (builder->exec() != QDialog::Accepted)
        return;
    // The braces fill the result lists in the order formulas, captions, parameter texts; swapping
    // two would still compile, as they are all strings.
    const std::vector<talarminfodata> added = split_alarm_results(
        {builder->str_zb_list, builder->str_caption_list, builder->str_param_list}, builder->bln_addition);
    for (const talarminfodata& c : added) {
        alarm_infos.push_back(c);
        lb_alarm_set->addItem(qs(c.str_caption));
    }
    if (added.size() > 1)
        show_message("任意码条件已转换成" + std::to_string(added.size()) + "个具体的警报条件。");
}

// The builder is refilled from the row's parameter text. A condition without one, such as a
// compound made by b_alarm_tjfhClick, cannot be turned back into choices and is refused.
void ts_alarm_sheet::b_alarm_modifyClick() {
    // Without a current row this is -1. The upper test guards the vector access should the list
    // hold more rows than the vector.
    const int row = lb_alarm_set->currentRow();
    if (row < 0 || row >= int(alarm_infos.size()))
        return;
    if (alarm_infos[size_t(row)].str_param.empty()) {
        show_message("此条件不能修改!");
        return;
    }
    Tf_alarm_set* builder = alarm_builder();
    builder->refill(alarm_infos[size_t(row)].str_param);
    if (builder->exec() != QDialog::Accepted)
        return;
    const std::vector<talarminfodata> got = split_alarm_results(
        {builder->str_zb_list, builder->str_caption_list, builder->str_param_list}, builder->bln_addition);
    // A modified row must remain one row. If the result splits into several conditions, it is
    // refused and the old condition stays.
    if (got.size() != 1) {
        show_message("修改时不能将单码报警的号码设成任意码。");
        return;
    }
    // The whole element is replaced, so a name given earlier through 修改名称 gives way to the caption
    // from the builder.
    alarm_infos[size_t(row)] = got[0];
    lb_alarm_set->item(row)->setText(qs(got[0].str_caption));
}

void ts_alarm_sheet::b_alarm_nameClick() {
    const int row = lb_alarm_set->currentRow();
    if (row < 0 || row >= int(alarm_infos.size()))
        return;
    // The dialog is created on first use and then reused, so its title, label and text are set
    // anew before it is shown.
    if (!f_edit)
        f_edit = new Tf_edit;
    f_edit->setWindowTitle(QStringLiteral("修改"));
    f_edit->label1->setText(QStringLiteral("警报条件的名称："));
    f_edit->edit1->setText(qs(alarm_infos[size_t(row)].str_caption));
    if (f_edit->exec() != QDialog::Accepted)
        return;
    // Only the caption changes; the formula and the parameter text stay, so the condition can
    // still be modified afterwards. The name is stored as typed, without trimming.
    alarm_infos[size_t(row)].str_caption = f_edit->edit1->text().toStdString();
    lb_alarm_set->item(row)->setText(f_edit->edit1->text());
}

// Removes the selected rows from the list and the vector together. It runs from the end because a
// removal shifts the rows behind it: going upwards with rows 1 and 2 selected, removing 1 would
// move 2 into its place and the loop would step over it.
void ts_alarm_sheet::delete_selected() {
    const int focus = lb_alarm_set->currentRow();
    for (int i = lb_alarm_set->count() - 1; i >= 0; --i) {
        if (!lb_alarm_set->item(i)->isSelected())
            continue;
        // takeItem hands the item over to the caller, so it has to be deleted here.
        delete lb_alarm_set->takeItem(i);
        if (i < int(alarm_infos.size()))
            alarm_infos.erase(alarm_infos.begin() + i);
    }
    lb_alarm_set->clearSelection();
    // Puts the current row back at its old position, where the next remaining condition now
    // stands. NoUpdate keeps the selection empty, so a second press of 删除 removes nothing further
    // by itself.
    if (focus >= 0 && focus < lb_alarm_set->count())
        lb_alarm_set->setCurrentRow(focus, QItemSelectionModel::NoUpdate);
}

// The current row serves as the test that something was picked; what is removed is the selection.
void ts_alarm_sheet::b_alarm_deleteClick() {
    if (lb_alarm_set->currentRow() < 0)
        return;
    delete_selected();
}

void ts_alarm_sheet::b_alarm_clearClick() {
    if (!ask_yes_no(this, QStringLiteral("确认"), QStringLiteral("是否清除已有警报设置？"), false))
        return;
    lb_alarm_set->clear();
    alarm_infos.clear();
}

// Replaces two or more selected conditions by one that joins their formulas. Cancelling the dialog
// changes nothing, as the removal comes after it.
void ts_alarm_sheet::b_alarm_tjfhClick() {
    std::vector<int> rows;
    for (int i = 0; i < lb_alarm_set->count(); ++i)
        if (lb_alarm_set->item(i)->isSelected() && i < int(alarm_infos.size()))
            rows.push_back(i);
    if (rows.size() < 2) {
        show_message("条件复合必须先要选中两个以上的警报条件（选取多个条件的方法：先选中其中的一个，再边按住c"
                     "tr或shift键的同时边"
                     "选中其它的条件）。");
        return;
    }
    if (!f_tjfh)
        f_tjfh = new Tf_tjfh;
    f_tjfh->lb_alarm_set->clear();
    std::string default_caption = "条件复合：";
    // Builds the name used when none is typed. Captions A and B joined with 与 give
    // "条件复合：A、B的与关系复合"; the operator's word is added once the dialog has been answered.
    for (size_t k = 0; k < rows.size(); ++k) {
        const std::string& caption = alarm_infos[size_t(rows[k])].str_caption;
        f_tjfh->lb_alarm_set->addItem(qs(caption));
        default_caption += (k ? "、" : "") + caption;
    }
    default_caption += "的";
    f_tjfh->e_caption->clear();
    if (f_tjfh->exec() != QDialog::Accepted)
        return;
    // Exclusive or is the case left when neither of the two radio buttons tested below is checked.
    std::string op = "^", word = "异或";
    if (f_tjfh->rb_and->isChecked())
        op = "&", word = "与";
    else if (f_tjfh->rb_or->isChecked())
        op = "#", word = "或";
    std::string formula;
    // The brackets keep the operators inside one formula from binding with those of its neighbour:
    // A and B give "(A)&(B)".
    for (size_t k = 0; k < rows.size(); ++k)
        formula += (k ? op : "") + "(" + alarm_infos[size_t(rows[k])].str_zb + ")";
    // The formula has to be complete by now, since the positions in rows are no longer valid after
    // the removal. The compound is appended afterwards, so it ends up last in both lists.
    delete_selected();
    const QString typed = f_tjfh->e_caption->text().trimmed();
    f_tjfh->e_caption->setText(typed);
    // The empty parameter text marks the compound as one that b_alarm_modifyClick refuses.
    talarminfodata compound{typed.isEmpty() ? default_caption + word + "关系复合" : typed.toStdString(),
                            formula, "", false};
    alarm_infos.push_back(compound);
    lb_alarm_set->addItem(qs(compound.str_caption));
}

// Works out the alarms again and then arms the timer anew; without a main window there is nothing
// to do.
void ts_alarm_sheet::b_alarm_refreshClick() {
    if (!f_main)
        return;
    f_main->calc_alarms();
    f_main->arm_alarm_timer();
}

void ts_alarm_sheet::b_alarm_historyClick() {
    tf_alarm* w = alarm_window();
    w->show();
    w->b_bottomClick();
}

// The ending carries main_count, which keeps the files of games with different counts apart: with
// 5 it is "5ini", so "set" becomes "set.5ini" and "set.5ini" stays as it is.
void ts_alarm_sheet::b_alarm_saveClick() {
    const QString ext = QString::number(main_count) + QStringLiteral("ini");
    QString name =
        choose_file(true, QStringLiteral("警报设置文件(*.%1)").arg(ext), QStringLiteral("保存警报设置"));
    if (name.isEmpty())
        return;
    if (!name.contains(ext))
        name += QLatin1Char('.') + ext;
    try {
        save_alarm_set(name.toStdString());
    } catch (const std::exception& e) {
        show_error_box(QString::fromStdString(e.what()));
    }
}

// The filter uses the same ending as saving, so files stored for another count are not offered.
// After the load the sheet is rebuilt from alarm_infos, which brings rows and vector back in step.
void ts_alarm_sheet::b_alarm_loadClick() {
    const QString ext = QString::number(main_count) + QStringLiteral("ini");
    const QString name =
        choose_file(false, QStringLiteral("警报设置文件(*.%1)").arg(ext), QStringLiteral("载入警报设置"));
    if (name.isEmpty())
        return;
    load_alarm_set(name.toStdString());
    ts_alarmShow();
}

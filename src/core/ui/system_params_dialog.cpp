/*
 * Builds the settings dialog with its two tabs, update checking and plan delivery, and moves the
 * values between its controls and a tcpdatainfo. The constructor creates and wires all controls;
 * load then fills them from a record, and store writes them back. Between the two, b_okClick
 * stands in for the plain accept and lets the dialog close only with an interval that passes its
 * check. store converts the same text again without checking, so it belongs after an accepted
 * dialog. The record is not touched before store, which is what makes cancelling free of effects.
 */
#include "core/ui/system_params_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/convert.h"
#include "core/draw/datainfo.h"
#include "core/messages.h"
#include "core/shell/system_params.h"
#include "widgets/form_builder.h"
#include "widgets/text_dialogs.h"

module_variable<Tf_sysparamset> f_sysparamset;

namespace {
// Gives nullptr for an index outside the array, so load can skip a stored site number that has no
// button and leave the present choice alone.
QRadioButton* checked_radio(QRadioButton* const* buttons, int count, int index) {
    return index >= 0 && index < count ? buttons[index] : nullptr;
}

// Falls back to 0, the first button, when none is checked. The cast cannot lose anything with the
// three and five buttons store passes.
uint8_t checked_index(QRadioButton* const* buttons, int count) {
    for (int i = 0; i < count; ++i)
        if (buttons[i]->isChecked())
            return static_cast<uint8_t>(i);
    return 0;
}
} // namespace

Tf_sysparamset::Tf_sysparamset()
    : shared_dialog(QStringLiteral("f_sysparamset"), QStringLiteral("系统参数设置")) {
    PageControl1 = named(new QTabWidget(this), QStringLiteral("PageControl1"));
    // Both builders use PageControl1 as the parent of their page, so it has to exist before they
    // run.
    ts_gx = build_update_tab();
    ts_fs = build_deliver_tab();
    PageControl1->addTab(ts_gx, QStringLiteral("更新设置"));
    PageControl1->addTab(ts_fs, QStringLiteral("计划群发设置"));
    b_ok = make_ok_button();
    // Cuts a direct link from OK to accept. With that link in place a click would close the dialog
    // even when b_okClick refuses the interval.
    disconnect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
    b_cancel = make_cancel_button();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(button_row(b_ok, b_cancel));
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
}

QWidget* Tf_sysparamset::build_update_tab() {
    auto* tab = named(new QWidget(PageControl1), QStringLiteral("ts_gx"));
    auto* auto_box = new QGroupBox(QStringLiteral("自动更新设置"), tab);
    cb_dirup_allow = named(new QCheckBox(QStringLiteral("是否有更新提示    更新间隔"), auto_box),
                           QStringLiteral("cb_dirup_allow"));
    // This text is the interval itself: load, b_okClick and store use only this field, in seconds.
    // The spin box beside it merely steps it.
    e_dirup_interval =
        named(new QLineEdit(QStringLiteral("60"), auto_box), QStringLiteral("e_dirup_interval"));
    e_dirup_interval->setFixedWidth(64);
    // The up-down beside the field: only its arrows show.
    ud_dirup_interval = named(new QSpinBox(auto_box), QStringLiteral("ud_dirup_interval"));
    ud_dirup_interval->setRange(DIRUP_INTERVAL_MIN, DIRUP_INTERVAL_MAX);
    // One click on an arrow moves the interval by ten seconds, say from 60 to 70, and stops at the
    // ends of the range above.
    ud_dirup_interval->setSingleStep(10);
    ud_dirup_interval->setValue(60);
    ud_dirup_interval->setFixedWidth(22);
    // Keeps keyboard focus out of the narrow spin box, whose number is hidden, so that typing goes
    // to the line edit.
    ud_dirup_interval->setFocusPolicy(Qt::NoFocus);
    cb_auto_gxsjq = named(new QCheckBox(QStringLiteral("是否自动更新开奖数据"), auto_box),
                          QStringLiteral("cb_auto_gxsjq"));
    auto* interval = new QHBoxLayout;
    interval->addWidget(cb_dirup_allow);
    interval->addWidget(e_dirup_interval);
    interval->addWidget(ud_dirup_interval);
    interval->addWidget(new QLabel(QStringLiteral("秒"), auto_box));
    interval->addStretch(1);
    auto* auto_layout = new QVBoxLayout(auto_box);
    auto_layout->addLayout(interval);
    auto_layout->addWidget(cb_auto_gxsjq);

    // Fills the caller's button array and returns the box around it. Index 2 with "rb_check_" and
    // "检测站点" becomes the object rb_check_2 captioned "检测站点三". The count must stay within the five
    // numerals.
    auto radio_box = [tab](const QString& title, QRadioButton** buttons, int count, const char* name,
                           const char* caption) {
        // Radio buttons exclude each other among siblings of one parent. A box per group therefore
        // lets one check site and one update site be selected at once.
        auto* box = new QGroupBox(title, tab);
        auto* box_layout = new QHBoxLayout(box);
        static const char* const numerals[] = {"一", "二", "三", "四", "五"};
        for (int i = 0; i < count; ++i) {
            buttons[i] =
                named(new QRadioButton(QString::fromUtf8(caption) + QString::fromUtf8(numerals[i]), box),
                      QString::fromLatin1(name) + QString::number(i));
            box_layout->addWidget(buttons[i]);
        }
        box_layout->addStretch(1);
        return box;
    };
    QGroupBox* check_box = radio_box(QStringLiteral("检测站点选择"), rb_check, 3, "rb_check_", "检测站点");
    QGroupBox* update_box = radio_box(QStringLiteral("更新站点选择"), rb_update, 5, "rb_update_", "更新站点");
    // Each group starts with a choice, so one stays checked even if load meets a site number out
    // of range.
    rb_check[0]->setChecked(true);
    rb_update[0]->setChecked(true);
    b_site_test = named(new QPushButton(QStringLiteral("测试"), tab), QStringLiteral("b_site_test"));
    b_default = named(new QPushButton(QStringLiteral("默认参数"), tab), QStringLiteral("b_default"));

    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(auto_box);
    layout->addWidget(check_box);
    layout->addWidget(update_box);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_site_test);
    buttons->addWidget(b_default);
    layout->addLayout(buttons);
    layout->addStretch(1);

    // clicked comes from the user's action, not from setChecked; load therefore calls the handler
    // itself.
    connect(cb_dirup_allow, &QCheckBox::clicked, this, [this] { cb_dirup_allowClick(); });
    // Arrow steps go into the text. setText does not emit textEdited, so this does not come back
    // through the connection below.
    connect(ud_dirup_interval, &QSpinBox::valueChanged, this,
            [this](int v) { e_dirup_interval->setText(QString::number(v)); });
    // Typed numbers go to the spin box so that the arrows continue from them; a text that is no
    // number leaves it as it was. setValue clamps to the range, and unblocked signals would write
    // the clamped value over the typing: with a minimum of 10, the "4" of an intended "45" would
    // turn into "10".
    connect(e_dirup_interval, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (std::optional<int32_t> v = try_str_to_int(text.trimmed().toStdString())) {
            QSignalBlocker block(ud_dirup_interval);
            ud_dirup_interval->setValue(*v);
        }
    });
    return tab;
}

QWidget* Tf_sysparamset::build_deliver_tab() {
    auto* tab = named(new QWidget(PageControl1), QStringLiteral("ts_fs"));
    cb_fs_auto = named(new QCheckBox(QStringLiteral("自动发送计划"), tab), QStringLiteral("cb_fs_auto"));
    auto* keys = new QGroupBox(QStringLiteral("发送按钮设置"), tab);
    rb_fs_ctrenter =
        named(new QRadioButton(QStringLiteral("Ctrl + Enter"), keys), QStringLiteral("rb_fs_ctrenter"));
    rb_fs_enter = named(new QRadioButton(QStringLiteral("Enter"), keys), QStringLiteral("rb_fs_enter"));
    rb_fs_alts = named(new QRadioButton(QStringLiteral("Alt + S"), keys), QStringLiteral("rb_fs_alts"));
    rb_fs_ctrenter->setChecked(true);
    auto* keys_layout = new QHBoxLayout(keys);
    for (QRadioButton* rb : {rb_fs_ctrenter, rb_fs_enter, rb_fs_alts})
        keys_layout->addWidget(rb);
    keys_layout->addStretch(1);
    // Key strokes into windows found by their title reach whatever window has that title, and
    // many desktops forbid them: the settings stay for compatibility, plans go to the clipboard.
    l_fs_note = named(new QLabel(QStringLiteral("计划不再发送到聊天窗口，发送时复制到剪贴板。"), tab),
                      QStringLiteral("l_fs_note"));
    lb_fs = named(new QListWidget(tab), QStringLiteral("lb_fs"));
    // Lets several entries be marked, which the delete button then removes together.
    lb_fs->setSelectionMode(QAbstractItemView::ExtendedSelection);
    b_fs_add = named(new QPushButton(QStringLiteral("添加"), tab), QStringLiteral("b_fs_add"));
    b_fs_delete = named(new QPushButton(QStringLiteral("删除"), tab), QStringLiteral("b_fs_delete"));
    b_fs_clear = named(new QPushButton(QStringLiteral("清空"), tab), QStringLiteral("b_fs_clear"));

    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(l_fs_note);
    layout->addWidget(cb_fs_auto);
    layout->addWidget(keys);
    layout->addWidget(new QLabel(QStringLiteral("要发送的qq或qq群列表："), tab));
    auto* list = new QHBoxLayout;
    list->addWidget(lb_fs, 1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {b_fs_add, b_fs_delete, b_fs_clear})
        buttons->addWidget(b);
    buttons->addStretch(1);
    list->addLayout(buttons);
    layout->addLayout(list, 1);

    connect(b_fs_add, &QPushButton::clicked, this, [this] { b_fs_addClick(); });
    // Deleting a QListWidgetItem also takes it out of its list. selectedItems returns a separate
    // list of pointers, so the loop is not disturbed by the removals.
    connect(b_fs_delete, &QPushButton::clicked, this, [this] { qDeleteAll(lb_fs->selectedItems()); });
    connect(b_fs_clear, &QPushButton::clicked, lb_fs, &QListWidget::clear);
    return tab;
}

// Keeps the field and its arrows enabled only while the box is checked. Runs on a click and from
// load.
void Tf_sysparamset::cb_dirup_allowClick() {
    e_dirup_interval->setEnabled(cb_dirup_allow->isChecked());
    ud_dirup_interval->setEnabled(cb_dirup_allow->isChecked());
}

// Sets title, label and text of f_edit before each use, so nothing from an earlier use shows. Any
// result but Accepted leaves the list unchanged.
void Tf_sysparamset::b_fs_addClick() {
    f_edit->setWindowTitle(QStringLiteral("添加要发送的qq或qq群名称"));
    f_edit->label1->setText(QStringLiteral("qq或qq群名称："));
    f_edit->edit1->clear();
    if (f_edit->exec() != QDialog::Accepted)
        return;
    const QString title = f_edit->edit1->text().trimmed();
    // The list is stored joined by "\": a title holding one would come back as two.
    if (title.contains(QLatin1Char('\\')))
        return show_message("qq或qq群名称中不能含有“\\”。");
    lb_fs->addItem(title);
}

void Tf_sysparamset::b_okClick() {
    // A text that is no number raises the conversion error and the dialog stays open.
    const int32_t seconds = str_to_int(e_dirup_interval->text().trimmed().toStdString());
    // A refused interval is replaced by the corrected value and the dialog stays open, so the user
    // sees the change and has to press OK again. The check runs whether or not cb_dirup_allow is
    // checked.
    if (std::optional<interval_refusal> refusal = check_dirup_interval(seconds)) {
        show_message(refusal->message);
        e_dirup_interval->setText(QString::number(refusal->corrected));
        return;
    }
    accept();
}

void Tf_sysparamset::load(const tcpdatainfo& info) {
    if (info.b_allow != 0)
        cb_dirup_allow->setChecked(true);
    // setChecked above emits no clicked signal, so the enabled state of the interval controls is
    // brought in line here.
    cb_dirup_allowClick();
    // The record holds milliseconds and the field whole seconds: 60000 shows as 60, and 1500 as 1,
    // since the division drops the rest.
    e_dirup_interval->setText(QString::number(info.i_interval / 1000));
    if (info.b_auto_gxsjq == 1)
        cb_auto_gxsjq->setChecked(true);
    if (QRadioButton* rb = checked_radio(rb_check, 3, info.b_check_site))
        rb->setChecked(true);
    if (QRadioButton* rb = checked_radio(rb_update, 5, info.b_update_site))
        rb->setChecked(true);
    if (info.b_deliver_auto != 0)
        cb_fs_auto->setChecked(true);
    (info.b_deliver_button_set == 0   ? rb_fs_ctrenter
     : info.b_deliver_button_set == 1 ? rb_fs_enter
                                      : rb_fs_alts)
        ->setChecked(true);
    // Emptied first, so a second load does not append the titles again.
    lb_fs->clear();
    for (const std::string& title : deliver_titles(info.str_deliver_qqlist))
        lb_fs->addItem(QString::fromStdString(title));
}

// Expects the text b_okClick has accepted; str_to_int raises on one that is no number, before any
// field of the record has changed.
void Tf_sysparamset::store(tcpdatainfo& info) const {
    if (cb_dirup_allow->isChecked()) {
        // Seconds back to milliseconds, 60 becoming 60000. With the box unchecked the record keeps
        // its former interval.
        info.i_interval = str_to_int(e_dirup_interval->text().trimmed().toStdString()) * 1000;
        info.b_allow = 1;
    } else {
        info.b_allow = 0;
    }
    info.b_auto_gxsjq = cb_auto_gxsjq->isChecked() ? 1 : 0;
    info.b_check_site = checked_index(rb_check, 3);
    info.b_update_site = checked_index(rb_update, 5);
    info.b_deliver_auto = cb_fs_auto->isChecked() ? 1 : 0;
    // 0, 1 and 2 stand for Ctrl + Enter, Enter and Alt + S. load uses the same numbers and shows
    // any other value as Alt + S.
    info.b_deliver_button_set = rb_fs_ctrenter->isChecked() ? 0 : rb_fs_enter->isChecked() ? 1 : 2;
    std::vector<std::string> titles;
    for (int i = 0; i < lb_fs->count(); ++i)
        titles.push_back(lb_fs->item(i)->text().toStdString());
    // Goes back into the single text that load takes apart with deliver_titles, in the order shown
    // in the list.
    info.str_deliver_qqlist = deliver_list_text(titles);
}

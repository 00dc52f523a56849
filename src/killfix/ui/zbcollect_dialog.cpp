/*
 * Runs an editor over a list widget that holds its own copy of the indicator lines. The caller
 * fills it with set_lines, shows the dialog and reads lines() back after it is accepted. 删除 and 清除
 * only record the dropped lines in removed, and 确定 turns that record into file deletions before it
 * accepts. Cancelling goes straight to reject, so the disk is not touched.
 */
#include "killfix/ui/zbcollect_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/globals.h"
#include "killfix/xtjs_zb_edit.h"
#include "widgets/module_services.h"

module_variable<Tf_zbcollect> f_zbcollect;

Tf_zbcollect::Tf_zbcollect() : shared_dialog(QStringLiteral("f_zbcollect"), QStringLiteral("指标收集")) {
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("指标列表："), this), 0, 0);
    lb_zb = new QListWidget(this);
    lb_zb->setObjectName(QStringLiteral("lb_zb"));
    lb_zb->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lb_zb->setMinimumWidth(260);
    grid->addWidget(lb_zb, 1, 0, 7, 1);
    // Takes the member pointer by reference, so creating the widget also fills the field that the
    // connects below read.
    auto button = [&](QPushButton*& b, const char* name, const char* caption, int row) {
        b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        grid->addWidget(b, row, 1);
    };
    button(Button1, "Button1", "添加", 1);
    button(Button2, "Button2", "删除", 2);
    button(Button3, "Button3", "上移", 3);
    button(Button4, "Button4", "下移", 4);
    button(Button7, "Button7", "清除", 5);
    button(Button5, "Button5", "确定", 6);
    button(Button6, "Button6", "取消", 7);
    connect(Button1, &QPushButton::clicked, this, &Tf_zbcollect::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tf_zbcollect::Button2Click);
    connect(Button3, &QPushButton::clicked, this, [this] { move_selected(-1); });
    connect(Button4, &QPushButton::clicked, this, [this] { move_selected(1); });
    connect(Button7, &QPushButton::clicked, this, &Tf_zbcollect::Button7Click);
    connect(Button5, &QPushButton::clicked, this, &Tf_zbcollect::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &QDialog::reject);
}

void Tf_zbcollect::set_lines(const std::vector<std::string>& lines) {
    lb_zb->clear();
    for (const std::string& line : lines)
        lb_zb->addItem(QString::fromStdString(line));
    removed.clear();
}

std::vector<std::string> Tf_zbcollect::lines() const {
    std::vector<std::string> out;
    for (int i = 0; i < lb_zb->count(); ++i)
        out.push_back(lb_zb->item(i)->text().toStdString());
    return out;
}

// The picker opens with the last accepted name and code; a cancelled pick leaves both, and the
// list, as they were.
void Tf_zbcollect::Button1Click() {
    const std::optional<chosen_indicator> picked = services().choose_indicator({last_name, last_code});
    if (!picked)
        return;
    last_name = picked->name;
    last_code = picked->code;
    lb_zb->addItem(picked->name + QStringLiteral("    ") + picked->code);
}

void Tf_zbcollect::Button2Click() {
    const int row = lb_zb->currentRow();
    // Qt can keep a current row that is not selected, so both are checked before anything is
    // removed.
    if (row < 0 || !lb_zb->item(row)->isSelected())
        return;
    removed.push_back(lb_zb->item(row)->text().toStdString());
    // takeItem hands ownership to the caller, so the item must be deleted here, after its text was
    // saved.
    delete lb_zb->takeItem(row);
}

void Tf_zbcollect::move_selected(int step) {
    const int row = lb_zb->currentRow();
    const int to = row + step;
    if (row < 0 || to < 0 || to >= lb_zb->count())
        return;
    // Taking the item first shifts the later rows up, yet to is still the right index: moving A
    // down in A B C leaves B C, and inserting at 1 gives B A C.
    QListWidgetItem* moved = lb_zb->takeItem(row);
    lb_zb->insertItem(to, moved);
    lb_zb->setCurrentRow(to);
}

void Tf_zbcollect::Button7Click() {
    // Appends to removed, so entries dropped earlier by 删除 stay recorded.
    for (const std::string& line : lines())
        removed.push_back(line);
    lb_zb->clear();
}

void Tf_zbcollect::Button5Click() {
    // The removed entries' scheme files go only now, so a cancelled edit keeps every file.
    delete_entry_scheme_files(removed, cur_cp_index);
    // Reached only when no deletion threw; after a file_error the record is intact and the dialog
    // is not accepted.
    removed.clear();
    accept();
}

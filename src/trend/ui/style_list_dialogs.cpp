#include "trend/ui/style_list_dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/messages.h"
#include "trend/analysis_frame.h"
#include "widgets/form_builder.h"
#include "widgets/indicator_dialogs.h"

module_variable<Tf_regularzbzh> f_regularzbzh;
module_variable<Tf_regularzbzhset> f_regularzbzhset;

Tf_regularzbzh::Tf_regularzbzh()
    : shared_dialog(QStringLiteral("f_regularzbzh"), QStringLiteral("常用指标组合设置"), true) {
    Edit1 = named<QLineEdit>(this, "Edit1");
    Edit2 = named<QLineEdit>(this, "Edit2");
    b_fzsr = named<QPushButton>(this, "b_fzsr", QStringLiteral("辅助输入"));
    b_ok = make_ok_button();
    b_cancel = make_cancel_button();
    // OK checks the name before it closes.
    disconnect(b_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("指标组合命名："), this));
    layout->addWidget(Edit1);
    layout->addWidget(
        new QLabel(QStringLiteral("指标组合代码设置(多个指标间请以一个或多个空格隔开)："), this));
    auto* codes = new QHBoxLayout;
    codes->addWidget(Edit2, 1);
    codes->addWidget(b_fzsr);
    layout->addLayout(codes);
    layout->addLayout(button_row(b_ok, b_cancel));
    resize(460, sizeHint().height());

    connect(b_fzsr, &QPushButton::clicked, this, [this] { b_fzsrClick(); });
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
}

void Tf_regularzbzh::showEvent(QShowEvent* event) {
    shared_dialog::showEvent(event);
    Edit1->setFocus();
}

void Tf_regularzbzh::b_fzsrClick() {
    if (!f_fzsr)
        return;
    f_fzsr->e_fzsr->clear();
    if (f_fzsr->exec() == QDialog::Accepted)
        Edit2->setText(f_fzsr->e_fzsr->text().trimmed());
}

void Tf_regularzbzh::b_okClick() {
    // The list line ends the name at its first blank: a name with one would lose its tail to
    // the codes when the line is read back.
    // A line without a name cannot be told from its codes when the list is read back.
    if (Edit1->text().trimmed().isEmpty()) {
        show_message("指标组合命名不能为空");
        Edit1->setFocus();
        return;
    }
    if (Edit1->text().trimmed().contains(QLatin1Char(' '))) {
        show_message("指标组合命名中不能包含空格");
        Edit1->setFocus();
        return;
    }
    accept();
}

Tf_regularzbzhset::Tf_regularzbzhset()
    : shared_dialog(QStringLiteral("f_regularzbzhset"), QStringLiteral("常用指标组合设置")) {
    lb_zbzhfx_style = named<QListWidget>(this, "lb_zbzhfx_style");
    b_zbzhfx_add = named<QPushButton>(this, "b_zbzhfx_add", QStringLiteral("添加"));
    b_zbzhfx_delete = named<QPushButton>(this, "b_zbzhfx_delete", QStringLiteral("删除"));
    b_zbzhfx_modify = named<QPushButton>(this, "b_zbzhfx_modify", QStringLiteral("修改"));
    Button3 = named<QPushButton>(this, "Button3", QStringLiteral("上移"));
    Button4 = named<QPushButton>(this, "Button4", QStringLiteral("下移"));
    Button1 = named<QPushButton>(this, "Button1", QStringLiteral("确定"));
    Button2 = named<QPushButton>(this, "Button2", QStringLiteral("取消"));

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {b_zbzhfx_add, b_zbzhfx_delete, b_zbzhfx_modify, Button3, Button4})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(lb_zbzhfx_style, 1);
    layout->addLayout(buttons);
    resize(520, 360);

    connect(b_zbzhfx_add, &QPushButton::clicked, this, [this] { b_zbzhfx_addClick(); });
    connect(b_zbzhfx_delete, &QPushButton::clicked, this, [this] { b_zbzhfx_deleteClick(); });
    connect(b_zbzhfx_modify, &QPushButton::clicked, this, [this] { b_zbzhfx_modifyClick(); });
    connect(Button3, &QPushButton::clicked, this, [this] { move_selected(-1, "请先选择要上移的指标组合"); });
    connect(Button4, &QPushButton::clicked, this, [this] { move_selected(1, "请先选择要下移的指标组合"); });
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

bool Tf_regularzbzhset::edit(QStringList& lines) {
    lb_zbzhfx_style->clear();
    lb_zbzhfx_style->addItems(lines);
    if (exec() != QDialog::Accepted)
        return false;
    lines.clear();
    for (int i = 0; i < lb_zbzhfx_style->count(); ++i)
        lines << lb_zbzhfx_style->item(i)->text();
    return true;
}

std::optional<QString> Tf_regularzbzhset::edit_item(const QString& caption, const QString& name,
                                                    const QString& codes) {
    if (!f_regularzbzh)
        f_regularzbzh = new Tf_regularzbzh;
    f_regularzbzh->setWindowTitle(caption);
    f_regularzbzh->Edit1->setText(name);
    f_regularzbzh->Edit2->setText(codes);
    if (f_regularzbzh->exec() != QDialog::Accepted)
        return std::nullopt;
    return QString::fromStdString(
        style_line(f_regularzbzh->Edit1->text().toStdString(), f_regularzbzh->Edit2->text().toStdString()));
}

void Tf_regularzbzhset::b_zbzhfx_addClick() {
    if (std::optional<QString> line = edit_item(QStringLiteral("添加常用指标组合"), {}, {}))
        lb_zbzhfx_style->addItem(*line);
}

void Tf_regularzbzhset::b_zbzhfx_deleteClick() {
    QListWidgetItem* item = lb_zbzhfx_style->currentItem();
    if (!item || !item->isSelected()) {
        show_message("请先选择你要删除的指标组合");
        return;
    }
    delete item;
}

void Tf_regularzbzhset::b_zbzhfx_modifyClick() {
    QListWidgetItem* item = lb_zbzhfx_style->currentItem();
    if (!item || !item->isSelected()) {
        show_message("请先选择你要修改的指标组合");
        return;
    }
    const style_line_parts parts = split_style_line(item->text().toStdString());
    if (std::optional<QString> line =
            edit_item(QStringLiteral("修改常用指标组合"), QString::fromStdString(parts.name),
                      QString::fromStdString(parts.codes)))
        item->setText(*line);
}

void Tf_regularzbzhset::move_selected(int step, const char* no_selection) {
    QListWidgetItem* item = lb_zbzhfx_style->currentItem();
    if (!item || !item->isSelected()) {
        show_message(no_selection);
        return;
    }
    const int row = lb_zbzhfx_style->row(item);
    const int target = row + step;
    if (target < 0 || target >= lb_zbzhfx_style->count())
        return;
    lb_zbzhfx_style->insertItem(target, lb_zbzhfx_style->takeItem(row));
    lb_zbzhfx_style->setCurrentRow(target);
}

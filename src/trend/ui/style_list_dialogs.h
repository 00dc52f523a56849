// The dialogs that edit a list of named indicator groups (a name, blanks, the codes): the list
// dialog Tf_regularzbzhset and the item dialog Tf_regularzbzh it opens. Both live for the whole
// run. A caller fills the list, shows the dialog and on OK reads the lines back in order.
#pragma once

#include <QPointer>
#include <QStringList>
#include <optional>

#include "widgets/module_form.h"
#include "widgets/shared_dialog.h"

class QLineEdit;
class QListWidget;
class QPushButton;

// One group: its name (no blanks) and its codes.
class Tf_regularzbzh : public shared_dialog {
    Q_OBJECT
public:
    Tf_regularzbzh();

    QLineEdit* Edit1; // 指标组合命名
    QLineEdit* Edit2; // codes
    QPushButton* b_fzsr;
    QPushButton* b_ok;
    QPushButton* b_cancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void b_fzsrClick();
    void b_okClick();
};

class Tf_regularzbzhset : public shared_dialog {
    Q_OBJECT
public:
    Tf_regularzbzhset();

    QListWidget* lb_zbzhfx_style;
    QPushButton* b_zbzhfx_add;
    QPushButton* b_zbzhfx_delete;
    QPushButton* b_zbzhfx_modify;
    QPushButton* Button3; // 上移
    QPushButton* Button4; // 下移
    QPushButton* Button1; // 确定
    QPushButton* Button2; // 取消

    // Shows the dialog over lines; true, with lines replaced by the edited list, on OK.
    bool edit(QStringList& lines);

private:
    void b_zbzhfx_addClick();
    void b_zbzhfx_deleteClick();
    void b_zbzhfx_modifyClick();
    void move_selected(int step, const char* no_selection);
    // Shows the item dialog with caption over name and codes; the new line on OK.
    std::optional<QString> edit_item(const QString& caption, const QString& name, const QString& codes);
};

extern module_variable<Tf_regularzbzh> f_regularzbzh;
extern module_variable<Tf_regularzbzhset> f_regularzbzhset;

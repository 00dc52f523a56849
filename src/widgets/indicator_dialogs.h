// The formula input aids: typing a formula by clicks (Tf_fzsr), picking an indicator (Tf_zbchoose),
// entering a custom indicator (Tf_addselfzb) and copying or keeping an indicator's code
// (Tf_zbcode). Each is created once and shown modally; results come back in its edits.
#pragma once

#include <QDialog>
#include <QPointer>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/zb_collect.h"
#include "widgets/module_form.h"
#include "widgets/shared_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// Fills tree with one node per group and one child per indicator (text the name, or the list text
// name + four blanks + code, the code kept on the node); the tree is emptied first.
void fill_indicator_tree(QTreeWidget* tree, const std::vector<tzbcollect_node>& groups,
                         bool list_texts = false);
// The code an indicator node carries; empty for a group node or none.
QString node_code(const QTreeWidgetItem* node);

// "辅助输入": operators, functions and system indicators clicked into one formula.
class Tf_fzsr : public shared_dialog {
    Q_OBJECT
public:
    Tf_fzsr();

    QLabel* Label1;
    QLineEdit* e_fzsr;
    QLabel* Label2;
    QTreeWidget* tv_zbzs;
    QListWidget* lb_computor;
    QPushButton* b_ok;
    QPushButton* b_cancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void append_code(const QString& code);
    void lb_computorClick();
    void tv_zbzsChange();
    void b_okClick();
};

// "指标选择": one indicator, system or custom, as code and name.
class Tf_zbchoose : public shared_dialog {
    Q_OBJECT
public:
    Tf_zbchoose();

    // 0 every group; 1 first-area only; 2 second-area only; other values custom indicators only.
    uint8_t choose_mode = 0;

    QLineEdit* e_zbcode;
    QLineEdit* e_zbname;
    QPushButton* b_fzsr;
    QTreeWidget* tv_zbzs;
    QPushButton* b_ok;
    QPushButton* b_cancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void tv_zbzsChange();
    void b_fzsrClick();
    void b_okClick();
};

struct chosen_indicator {
    QString code;
    QString name;
};
// What a caller asks of "指标选择": the edits' start, the groups offered (mode 0 every group, 1 the
// main area's, 2 the second area's) and the caption.
struct indicator_request {
    QString name;
    QString code;
    int mode = 0;
    QString title = QStringLiteral("指标选择");
};
// Shows the picker as asked; the code and name as the user confirmed them, nothing on cancel.
std::optional<chosen_indicator> choose_indicator(const indicator_request& request = {});

// "添加自定义指标" (or "修改自定义指标"): a custom indicator's formula and name.
class Tf_addselfzb : public shared_dialog {
    Q_OBJECT
public:
    Tf_addselfzb();

    QLineEdit* Edit1; // formula
    QLineEdit* Edit2; // name
    QPushButton* b_fzsr;
    QPushButton* b_ok;
    QPushButton* b_cancel;

private:
    void b_fzsrClick();
    void b_okClick();
};

// "指标操作": an indicator's code, to copy or to keep in a custom group.
class Tf_zbcode : public QDialog {
    Q_OBJECT
public:
    Tf_zbcode();

    QLineEdit* e_zb_name;
    QLabel* l_text;
    QLineEdit* e_zb_code;
    QComboBox* cb_fz;
    QPushButton* b_save;
    QPushButton* b_ok;
    QPushButton* b_cancel;

    // What a module does to offer an indicator: fills the edits and the custom groups (the first
    // selected), shows the dialog and, on "保存指标", appends (code, name) to the chosen group and
    // announces WM_SELFZB_CHANGED. An empty name takes the code.
    void offer(const QString& code, const QString& name);

private:
    void b_okClick();
};

extern module_variable<Tf_fzsr> f_fzsr;
extern module_variable<Tf_zbchoose> f_zbchoose;
extern module_variable<Tf_addselfzb> f_addselfzb;
extern module_variable<Tf_zbcode> f_zbcode;

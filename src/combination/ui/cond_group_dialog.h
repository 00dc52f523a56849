// "条件分组": the modal dialog in which a condition group is assembled. Its members live in
// zh_cond_group, one line of lb_tjfz each; the workbench (and the modules that add groups of
// their own) fill it, show it and on OK pack it into a custom entry.
#pragma once

#include <QPointer>
#include <string>
#include <vector>

#include "combination/cond_groups.h"
#include "widgets/module_form.h"
#include "widgets/shared_dialog.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;

class Tf_tjfz : public shared_dialog {
    Q_OBJECT
public:
    Tf_tjfz();

    // Empties the members and the list and clears the name and "是否参与总容错"; the range and
    // 保留/滤除 keep their last values.
    void clear_group();
    // Appends a member and its line; false (nothing added) when the group is full.
    bool add_member(const cond_group_member& member, const std::string& line);
    bool add_member(const cond_group_member& member);
    // The members in list order.
    std::vector<cond_group_member> members() const;
    // The range, 保留/滤除, the name and the fault flag as the controls show them.
    cond_group_settings settings() const;
    void show_settings(const cond_group_settings& s);
    // Settings and members of a whole group, after clear_group.
    void show_group(const cond_group& group);

    QListWidget* lb_tjfz;
    QLabel* l_count;
    QSpinBox* e_rcfrom;
    QSpinBox* e_rcto;
    QRadioButton* rb_retain;
    QRadioButton* rb_exclude;
    QLineEdit* e_fzcaption;
    QCheckBox* cb_rc;
    QPushButton* b_add;
    QPushButton* b_delete;
    QPushButton* b_modify;
    QPushButton* b_clear;
    QPushButton* b_advance;
    QMenu* pm1;
    QAction* n_zbpx;
    QAction* n_selectrczs;
    QAction* n_allrczs;
    QPushButton* b_historyrorw;
    QPushButton* b_save;
    QPushButton* b_load;
    QPushButton* b_ok;
    QPushButton* b_cancel;
    QPushButton* Button1;

public slots:
    void b_addClick();
    void b_deleteClick();
    void b_modifyClick();
    void b_clearClick();
    void b_historyrorwClick();
    void b_saveClick();
    void b_loadClick();
    void b_okClick();
    void Button1Click(); // 提示
    void n_zbpxClick();
    void n_selectrczsClick();
    void n_allrczsClick();

private:
    void show_count();
    // The list rebuilt from the members.
    void refill_lines();
};

extern module_variable<Tf_tjfz> f_tjfz;

// The workbench tabs "出号设置" and "尾号设置": their buttons and menus around the lists of
// number groups (zh_hmset) and tail groups (zh_wsset), the condition files and the text editor.
#pragma once

#include <QObject>

class QListWidget;
class QMenu;
class QPushButton;
class QWidget;

class group_conditions_tabs : public QObject {
    Q_OBJECT
public:
    // Adds the buttons under both lists (each list sits in its tab's vertical layout).
    group_conditions_tabs(QWidget* form, QListWidget* lb_selfcond, QListWidget* lb_wsset);

    // One line per row of the table.
    void show_selfcond_list();
    void refill_selfcond_list();
    void show_wsset_list();
    // The same with labels that follow the kind (after a load).
    void refill_wsset_list();

    QPushButton* b_addanyzh;
    QPushButton* b_selfcondsub;
    QPushButton* b_selfcond_modify;
    QPushButton* b_selfcond_clear;
    QPushButton* b_chset_dc;
    QPushButton* b_chset_dr;
    QPushButton* b_chset_jsb;
    QPushButton* b_selfcond_moreoper;
    QPushButton* b_wsset_add;
    QPushButton* b_wsset_delete;
    QPushButton* b_wsset_modify;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* b_chset_moreoper;
    QMenu* pm_selfcond;
    QMenu* pm_chset;

public slots:
    void b_addanyzhClick();
    void b_selfcond_modifyClick();
    void b_selfcondsubClick();
    void b_selfcond_clearClick();
    void b_wsset_addClick();
    void b_wsset_modifyClick();
    void b_wsset_deleteClick();
    void n_chset_clearClick();
    void b_chset_dcClick();
    void b_chset_drClick();
    void b_chset_jsbClick();
    void Button1Click(); // 保存 (尾号设置)
    void Button2Click(); // 载入 (尾号设置)

signals:
    // "所选条件打包到条件分组" / "全部条件打包到条件分组" of either list.
    void pack_requested(bool tail, bool all);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* form;
    QListWidget* lb_selfcond;
    QListWidget* lb_wsset;
    QMenu* make_menu(const char* name, const char* const item_names[7], bool tail);
    void set_fault_flags(bool tail, bool selected_only, bool on);
    void save_groups(bool tail);
    void load_groups(bool tail);
};

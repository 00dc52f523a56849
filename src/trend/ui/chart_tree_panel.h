// The chart tree of the vertical trend tab with its popup: classes with their charts, and the
// commands that add, edit, move, delete, save and load charts and classes.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "trend/chart_tree.h"

class QMenu;
class QAction;
class QTreeWidget;
class QTreeWidgetItem;

class Tf_ver_zsd_panel : public QWidget {
    Q_OBJECT
public:
    explicit Tf_ver_zsd_panel(QWidget* parent = nullptr);

    QTreeWidget* tv_grid;
    QMenu* pm_ver_zsd_set;
    QAction* mi_addgrid;
    QAction* mi_modifygrid;
    QAction* mi_deletegrid;
    QAction* n_tv_grid_up;
    QAction* n_tv_grid_down;
    QAction* mi_modifygridclass;
    QAction* n_savecurclass;
    QAction* n_loadtbclass;
    QAction* n_deleteltb;
    QAction* n_ltbup;
    QAction* n_ltbdown;
    QAction* n_savetbsys;
    QAction* n_loadtbsys;
    QAction* mi_writegridback;

    // The chart and class editors; until they are set the items that open them stay disabled.
    void set_editors(chart_editors* editors);
    // Rebuilds the tree from the chart system; the selection is cleared.
    void fill_tv_grid();
    // The selection-change handler: with nothing selected it selects the tree's second node; a
    // chart node makes its chart the shown one.
    void tv_grid_change();

signals:
    // A chart node was chosen: cur_chart_index names it.
    void chart_chosen(int chart_index);
    // Charts or classes changed: the picture is to be rebuilt.
    void picture_stale();

private:
    int selected_position() const;
    void select_position(int position);
    // The class of the selected node (its chart's class for a chart node); -1, with the message
    // shown, when nothing is selected.
    int selected_class(const std::string& missing);
    // Refill, select the node at position again (or the last one) and ask for a rebuild.
    void refill_at(int position);
    void add_grid();
    void modify_grid();
    void delete_grid();
    void move_grid(bool up);
    void modify_grid_class();
    void save_cur_class();
    void load_tb_class();
    void delete_ltb();
    void move_ltb(bool up);
    void save_tb_sys();
    void load_tb_sys();
    void write_grid_back();

    chart_tree nodes;
    std::vector<QTreeWidgetItem*> items; // parallel to nodes
    chart_editors* editors = nullptr;
    bool filling = false;
};

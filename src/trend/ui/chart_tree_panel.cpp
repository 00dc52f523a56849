/*
 * Shows the charts of grid_admin as a two-level tree and runs the popup's commands on the selected
 * node. The tree items, items and nodes are built in one pass and in one order, so a plain
 * position identifies a node and is what the chart tree functions work with. Changing commands
 * therefore read the position first, alter grid_admin, and refill the tree afterwards. A selection
 * made by the user runs through tv_grid_change, which stores cur_chart_index and emits
 * chart_chosen; selections made by the code are silenced by the filling flag.
 */
#include "trend/ui/chart_tree_panel.h"

#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/globals.h"
#include "core/messages.h"
#include "trend/chart_model.h"
#include "widgets/file_dialogs.h"
#include "widgets/questions.h"

namespace {

const QString LTB_FILTER = QStringLiteral("分类图表文件|*.ltb");
const QString TBX_FILTER = QStringLiteral("图表系统文件|*.tbx");
const QString ASK_CAPTION = QStringLiteral("退出提示");

// The folder name is appended directly, so app_dir has to end with a separator.
QString save_folder() {
    return QString::fromStdString(app_dir + "save/");
}

} // namespace

Tf_ver_zsd_panel::Tf_ver_zsd_panel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("p_ver_zsd_tree"));
    tv_grid = new QTreeWidget(this);
    tv_grid->setObjectName(QStringLiteral("tv_grid"));
    tv_grid->setHeaderHidden(true);
    tv_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tv_grid);

    pm_ver_zsd_set = new QMenu(this);
    pm_ver_zsd_set->setObjectName(QStringLiteral("pm_ver_zsd_set"));
    // The handlers take no arguments, so the checked flag that triggered carries is dropped. The
    // panel is the connection's context object, which ends the connections together with it.
    auto add = [this](const char* name, const QString& caption, auto handler) {
        QAction* a = pm_ver_zsd_set->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    mi_addgrid = add("mi_addgrid", QStringLiteral("添加图表"), [this] { add_grid(); });
    mi_modifygrid = add("mi_modifygrid", QStringLiteral("修改图表"), [this] { modify_grid(); });
    mi_deletegrid = add("mi_deletegrid", QStringLiteral("删除图表"), [this] { delete_grid(); });
    n_tv_grid_up = add("n_tv_grid_up", QStringLiteral("上移"), [this] { move_grid(true); });
    n_tv_grid_down = add("n_tv_grid_down", QStringLiteral("下移"), [this] { move_grid(false); });
    mi_modifygridclass =
        add("mi_modifygridclass", QStringLiteral("编辑图表类别"), [this] { modify_grid_class(); });
    n_savecurclass = add("n_savecurclass", QStringLiteral("保存当前分类图表"), [this] { save_cur_class(); });
    n_loadtbclass = add("n_loadtbclass", QStringLiteral("加载分类图表"), [this] { load_tb_class(); });
    n_deleteltb = add("n_deleteltb", QStringLiteral("删除当前分类图表"), [this] { delete_ltb(); });
    n_ltbup = add("n_ltbup", QStringLiteral("当前分类图表上移"), [this] { move_ltb(true); });
    n_ltbdown = add("n_ltbdown", QStringLiteral("当前分类图表下移"), [this] { move_ltb(false); });
    n_savetbsys = add("n_savetbsys", QStringLiteral("保存图表系统"), [this] { save_tb_sys(); });
    n_loadtbsys = add("n_loadtbsys", QStringLiteral("载入图表系统"), [this] { load_tb_sys(); });
    mi_writegridback =
        add("mi_writegridback", QStringLiteral("保存修改并写回文件"), [this] { write_grid_back(); });
    // Has to come after the actions are made, because set_editors touches three of them. With null
    // it starts those three disabled.
    set_editors(nullptr);

    // The requested point is in viewport coordinates, so it is mapped from the viewport and not
    // from the tree widget itself.
    connect(tv_grid, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pm_ver_zsd_set->popup(tv_grid->viewport()->mapToGlobal(at)); });
    connect(tv_grid, &QTreeWidget::currentItemChanged, this, [this] {
        if (!filling)
            tv_grid_change();
    });
}

void Tf_ver_zsd_panel::set_editors(chart_editors* e) {
    editors = e;
    // The chart definition and class list editors open from here once they are set.
    for (QAction* a : {mi_addgrid, mi_modifygrid, mi_modifygridclass})
        a->setEnabled(editors != nullptr);
}

// Clearing the tree deletes its items, so the pointers in items must go in the same step. The
// filling flag stays set throughout, since clearing and deselecting can change the current item
// and would otherwise run tv_grid_change on half-built lists.
void Tf_ver_zsd_panel::fill_tv_grid() {
    filling = true;
    tv_grid->clear();
    items.clear();
    nodes = fill_chart_tree(grid_admin);
    QTreeWidgetItem* parent = nullptr;
    for (const chart_tree_node& n : nodes) {
        const QStringList text{QString::fromStdString(n.text)};
        if (n.is_class) {
            parent = new QTreeWidgetItem(tv_grid, text);
            items.push_back(parent);
        } else {
            // A chart goes under the last class seen, so nodes must list a class before its
            // charts.
            items.push_back(new QTreeWidgetItem(parent, text));
        }
    }
    tv_grid->expandAll();
    tv_grid->setCurrentItem(nullptr);
    filling = false;
}

// Gives the index into items, and so into nodes. With the order class, chart, chart, class, the
// second class is position 3. No current item matches no entry and gives -1.
int Tf_ver_zsd_panel::selected_position() const {
    QTreeWidgetItem* current = tv_grid->currentItem();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == current)
            return static_cast<int>(i);
    return -1;
}

// Selects without running tv_grid_change, so no chart_chosen goes out; a caller that wants it
// calls tv_grid_change afterwards. A negative position clears the selection, any other must be
// below the size of items.
void Tf_ver_zsd_panel::select_position(int position) {
    filling = true;
    tv_grid->setCurrentItem(position >= 0 ? items[position] : nullptr);
    filling = false;
}

// The fallback selection is made silently and the same call then carries on with it, so
// chart_chosen is emitted once and not a second time from a nested call. A class node has no chart
// and leaves cur_chart_index as it was.
void Tf_ver_zsd_panel::tv_grid_change() {
    int position = selected_position();
    if (position < 0) {
        position = first_selection(nodes);
        if (position < 0)
            return;
        select_position(position);
    }
    const int chart = chart_at(nodes, position);
    if (chart < 0)
        return;
    cur_chart_index = chart;
    emit chart_chosen(chart);
}

// The position must be read before the call, because filling clears the selection.
// reselect_position needs the new nodes, and cur_chart_index is checked against the changed charts
// before picture_stale goes out, so its receivers find the adjusted index.
void Tf_ver_zsd_panel::refill_at(int position) {
    fill_tv_grid();
    select_position(reselect_position(position, nodes));
    cur_chart_index = valid_chart_index(grid_admin, cur_chart_index);
    emit picture_stale();
}

// Refills whatever the outcome of add_chart, while modify_grid refills only when modify_chart
// reports true.
void Tf_ver_zsd_panel::add_grid() {
    if (!editors)
        return;
    const int position = selected_position();
    add_chart(grid_admin, nodes, position, *editors);
    refill_at(position);
}

void Tf_ver_zsd_panel::modify_grid() {
    if (!editors)
        return;
    const int position = selected_position();
    if (modify_chart(grid_admin, nodes, position, *editors))
        refill_at(position);
}

// A class node and an empty selection both give a negative chart and end in the same message. The
// chart's name for the question comes from nodes, which still describes the tree before the
// deletion.
void Tf_ver_zsd_panel::delete_grid() {
    const int position = selected_position();
    const int chart = chart_at(nodes, position);
    if (chart < 0) {
        show_message("请先选择要删除的图表");
        return;
    }
    const QString text = QStringLiteral("是否删除图表：") + QString::fromStdString(nodes[position].text);
    if (!ask_yes_no(this, ASK_CAPTION, text, true))
        return;
    delete_chart(grid_admin, chart, cur_chart_index);
    fill_tv_grid();
    select_position(reselect_position(position, nodes));
    emit picture_stale();
    // Called explicitly because select_position is silent. If the node now selected is a chart, it
    // becomes the shown one.
    tv_grid_change();
}

// Nothing selected ends quietly, a class node ends with a message. A negative target means that
// nothing moved, so the tree is left alone.
void Tf_ver_zsd_panel::move_grid(bool up) {
    const int position = selected_position();
    if (position < 0)
        return;
    if (chart_at(nodes, position) < 0) {
        show_message("请先选择要修改的图表");
        return;
    }
    const int target = move_chart(grid_admin, nodes, position, up, cur_chart_index);
    if (target < 0)
        return;
    fill_tv_grid();
    // The target counts in the new order, so it can be used only after the refill.
    select_position(target);
    tv_grid_change();
}

void Tf_ver_zsd_panel::modify_grid_class() {
    if (!editors)
        return;
    editors->edit_classes(grid_admin);
    // The argument is evaluated before refill_at clears the tree, so the old position still gets
    // through.
    refill_at(selected_position());
}

int Tf_ver_zsd_panel::selected_class(const std::string& missing) {
    const int c = class_at(nodes, selected_position());
    if (c < 0)
        show_message(missing);
    return c;
}

void Tf_ver_zsd_panel::save_cur_class() {
    const int c = selected_class("请先选中要保存的分类或该分类的某个图，再进行保存．");
    if (c < 0)
        return;
    const QString name = save_file_dialog(this, QStringLiteral("保存分类图表"), LTB_FILTER, save_folder());
    if (name.isEmpty())
        return;
    const std::string path = with_chart_extension(name.toStdString(), ".ltb");
    export_vergrid_class(path, c);
    show_message("已保存《" + grid_admin.class_names.at(size_t(c)) + "》分类图表到" + path);
}

// A cancelled dialog skips only the import; the refill and its picture_stale still follow.
void Tf_ver_zsd_panel::load_tb_class() {
    const QString name =
        open_file_dialog(this, QStringLiteral(" 加载分类图表文件"), LTB_FILTER, save_folder());
    if (!name.isEmpty())
        import_vergrid_class(name.toStdString());
    refill_at(selected_position());
}

// The refill leaves nothing selected, so another class command shows its message until a node is
// chosen again.
void Tf_ver_zsd_panel::delete_ltb() {
    const int c = selected_class("请先选中要删除的分类或该分类的某个图，再进行删除．");
    if (c < 0)
        return;
    if (!ask_yes_no(this, ASK_CAPTION, QStringLiteral("是否删除当前分类的所有图表？"), true))
        return;
    delete_class(grid_admin, c, cur_chart_index);
    fill_tv_grid();
    emit picture_stale();
}

void Tf_ver_zsd_panel::move_ltb(bool up) {
    const int c = selected_class(up ? "请先选中要上移的分类或该分类的某个图，再进行上移．"
                                    : "请先选中要下移的分类或该分类的某个图，再进行下移．");
    if (c < 0)
        return;
    if (!move_class(grid_admin, c, up))
        return;
    fill_tv_grid();
    emit picture_stale();
}

void Tf_ver_zsd_panel::save_tb_sys() {
    const QString name = save_file_dialog(this, QStringLiteral("保存图表系统"), TBX_FILTER, save_folder());
    if (!name.isEmpty())
        save_vergrid_file(with_chart_extension(name.toStdString(), ".tbx"));
}

// After a successful load nothing is selected, so the closing tv_grid_change falls back to the
// first selection of the new tree. A failed load returns before the refill and keeps the tree as
// it is.
void Tf_ver_zsd_panel::load_tb_sys() {
    const QString folder = QString::fromStdString(chart_system_open_folder());
    const QString name = open_file_dialog(this, QStringLiteral("载入图表系统"), TBX_FILTER, folder);
    if (name.isEmpty())
        return;
    if (!load_chart_system(with_chart_extension(name.toStdString(), ".tbx"), cur_chart_index))
        return;
    fill_tv_grid();
    emit picture_stale();
    tv_grid_change();
}

void Tf_ver_zsd_panel::write_grid_back() {
    save_vergrid();
    show_message("图表系统已写回文件" + vergrid_path());
}

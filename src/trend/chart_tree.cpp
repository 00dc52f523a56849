/*
 * Presents a chart system as rows, each class followed by its charts, and carries out the user's
 * add, modify, delete and move commands on it. chart_at and class_at turn a row position into
 * table indices. The commands change tgrid_admin but not the tree, so fill_chart_tree has to run
 * again before rows are shown or used after a change. Deleting and moving charts also corrects
 * cur, the caller's index into admin.charts, so that it keeps naming the same chart.
 */
#include "trend/chart_tree.h"

#include <algorithm>
#include <filesystem>

#include "core/globals.h"
#include "core/messages.h"
#include "core/text/atomic_file.h"
#include "core/text/text_list.h"
#include "core/text/unreadable_file.h"

chart_tree fill_chart_tree(const tgrid_admin& admin) {
    chart_tree tree;
    for (size_t c = 0; c < admin.class_names.size(); ++c) {
        tree.push_back({true, static_cast<int>(c), -1, admin.class_names[c]});
        // Rows follow the class, not the chart table: with chart classes 0, 1, 0, the rows of
        // class 0 hold charts 0 and 2. A chart whose class_index names no class gets no row.
        for (size_t j = 0; j < admin.charts.size(); ++j)
            if (admin.charts[j].class_index == static_cast<int>(c))
                tree.push_back(
                    {false, static_cast<int>(c), static_cast<int>(j), admin.charts[j].str_grid_mm});
    }
    return tree;
}

int reselect_position(int position, const chart_tree& tree) {
    if (position < 0 || tree.empty())
        return -1;
    // After the last row is removed, the old position lands on the new last row.
    return std::min(position, static_cast<int>(tree.size()) - 1);
}

int first_selection(const chart_tree& tree) {
    // Row 0 is a class, so row 1 is the first chart when the first class has one. A tree of one
    // row gives 0.
    return reselect_position(1, tree);
}

int chart_at(const chart_tree& tree, int position) {
    if (position < 0 || position >= static_cast<int>(tree.size()))
        return -1;
    // A class row stores -1 here, so callers can treat it like a position outside the tree.
    return tree[position].chart_index;
}

int class_at(const chart_tree& tree, int position) {
    if (position < 0 || position >= static_cast<int>(tree.size()))
        return -1;
    return tree[position].class_index;
}

int add_preset_class(const tgrid_admin& admin, const chart_tree& tree, int position) {
    const int c = class_at(tree, position);
    return c >= 0 ? c : static_cast<int>(admin.class_names.size()) - 1;
}

namespace {

// The class the editor chose, or the last class when none (or no existing one) is chosen.
int chosen_class(const tgrid_admin& admin, int class_index) {
    // Without classes this yields -1, so both callers check that class_names is not empty first.
    const int count = static_cast<int>(admin.class_names.size());
    return class_index >= 0 && class_index < count ? class_index : count - 1;
}

void take_editor_result(tgrid_item& chart, int class_index, const std::string& name) {
    chart.class_index = class_index;
    chart.str_grid_mm = std::string(trim_text(name));
    chart.bln_tjq = true;
}

} // namespace

add_result add_chart(tgrid_admin& admin, const chart_tree& tree, int position, chart_editors& editors) {
    if (admin.class_names.empty()) {
        show_message("请先添加图表类别，再添加图表");
        return add_result::no_class;
    }
    if (admin.charts.size() >= GRID_CHART_CAPACITY) {
        show_message("图表已达 " + std::to_string(GRID_CHART_CAPACITY) + " 个，不能再添加");
        return add_result::full;
    }
    const int preset = add_preset_class(admin, tree, position);
    const int index = static_cast<int>(admin.charts.size());
    // The new chart goes into the table before the editor opens, because the editor is given its
    // index. Each cancelled path cuts the table back to its former size.
    admin.charts.emplace_back();
    admin.charts.back().class_index = preset;
    int class_index = -1;
    std::string name;
    if (!editors.edit_chart(admin, index, true, preset, class_index, name)) {
        admin.charts.resize(index);
        return add_result::cancelled;
    }
    if (admin.class_names.empty()) { // the editor may have left no class to file it under
        admin.charts.resize(index);
        return add_result::cancelled;
    }
    // Reached by index again, since a reference taken before the editor ran would dangle if the
    // table had been reallocated.
    take_editor_result(admin.charts[index], chosen_class(admin, class_index), name);
    return add_result::added;
}

bool modify_chart(tgrid_admin& admin, const chart_tree& tree, int position, chart_editors& editors) {
    const int index = chart_at(tree, position);
    if (index < 0) {
        show_message("请先选择要修改的图表");
        return false;
    }
    int class_index = -1;
    std::string name;
    if (editors.edit_chart(admin, index, false, admin.charts[index].class_index, class_index, name) &&
        !admin.class_names.empty())
        take_editor_result(admin.charts[index], chosen_class(admin, class_index), name);
    // True means that a chart was selected, even when the editor was cancelled and nothing
    // changed.
    return true;
}

void delete_chart(tgrid_admin& admin, int chart_index, int& cur) {
    if (chart_index < 0 || chart_index >= static_cast<int>(admin.charts.size()))
        return;
    admin.charts.erase(admin.charts.begin() + chart_index);
    // Later charts slide down by one: deleting chart 2 turns a cur of 5 into 4.
    if (cur == chart_index)
        cur = -1;
    else if (cur > chart_index)
        --cur;
}

int move_chart(tgrid_admin& admin, const chart_tree& tree, int position, bool up, int& cur) {
    const int a = chart_at(tree, position);
    const int target = up ? position - 1 : position + 1;
    const int b = chart_at(tree, target);
    // A class row on either side gives -1, so a chart cannot be moved out of its class.
    if (a < 0 || b < 0)
        return -1;
    // The two rows are neighbours, but their charts need not be adjacent in the table. Both belong
    // to one class, so exchanging them alters no other row.
    std::swap(admin.charts[a], admin.charts[b]);
    if (cur == a)
        cur = b;
    else if (cur == b)
        cur = a;
    return target;
}

void delete_class(tgrid_admin& admin, int c, int& cur) {
    if (c < 0 || c >= static_cast<int>(admin.class_names.size()))
        return;
    std::vector<tgrid_item> kept;
    int new_cur = -1;
    for (size_t j = 0; j < admin.charts.size(); ++j) {
        tgrid_item& chart = admin.charts[j];
        if (chart.class_index == c)
            continue;
        if (chart.class_index > c)
            --chart.class_index;
        // Taken before the push, when the size of kept equals the chart's new index. Deleting
        // class 1 from charts of classes 0, 1, 2 turns a cur of 2 into 1; a cur inside the deleted
        // class becomes -1.
        if (static_cast<int>(j) == cur)
            new_cur = static_cast<int>(kept.size());
        kept.push_back(std::move(chart));
    }
    admin.charts = std::move(kept);
    admin.class_names.erase(admin.class_names.begin() + c);
    cur = new_cur;
}

bool move_class(tgrid_admin& admin, int c, bool up) {
    const int count = static_cast<int>(admin.class_names.size());
    const int other = up ? c - 1 : c + 1;
    if (c < 0 || c >= count || other < 0 || other >= count)
        return false;
    // Charts refer to classes by index, so both groups are relabelled along with the swap of
    // names. The chart table keeps its order, and cur stays valid.
    for (tgrid_item& chart : admin.charts) {
        if (chart.class_index == c)
            chart.class_index = other;
        else if (chart.class_index == other)
            chart.class_index = c;
    }
    std::swap(admin.class_names[c], admin.class_names[other]);
    return true;
}

std::string with_chart_extension(const std::string& name, const std::string& ext) {
    // Only the name is lowered, so ext must be given in lower case: "A.TBX" with ".tbx" is kept as
    // it is.
    return lower_ascii(name).find(ext) == std::string::npos ? name + ext : name;
}

std::string chart_system_open_folder() {
    const std::string folder = data_path("open/");
    std::error_code ec;
    // With the error code, a failure to create the folder does not throw, and the path is returned
    // either way.
    std::filesystem::create_directories(folder, ec);
    return folder;
}

bool load_chart_system(const std::string& path, int& cur) {
    // Reading a missing file would create an empty one and replace the user's charts with it.
    if (!file_exists(path)) {
        show_message("图表系统文件不存在：" + path);
        return false;
    }
    if (!load_guarded(path, [&] { grid_admin = read_vergrid_file(path); }))
        return false;
    // The old index belongs to the replaced system, so it is reset only once loading has
    // succeeded.
    cur = -1;
    return true;
}

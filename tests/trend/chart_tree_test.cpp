/*
 * Checks the tree view of a chart system and the edits made through it. fill_chart_tree lists each
 * class followed by its charts, chart_at and class_at turn a tree position back into an index, and
 * the edits change the admin object, after which the tree has to be filled again. The index of the
 * chart on display is passed by reference and must follow its chart through deletes and moves, or
 * become -1 when that chart goes. The file tests work on the global grid_admin instead of a local
 * object.
 */
#include <gtest/gtest.h>

#include "chart_system_fixture.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "test_env.h"
#include "trend/chart_model.h"
#include "trend/chart_tree.h"

namespace {

std::vector<std::string> texts(const chart_tree& tree) {
    std::vector<std::string> out;
    for (const chart_tree_node& n : tree)
        out.push_back(n.text);
    return out;
}

// Joins name and class index in storage order, which differs from tree order, so one comparison
// covers both the order and the class links.
std::vector<std::string> names(const tgrid_admin& a) {
    std::vector<std::string> out;
    for (const tgrid_item& c : a.charts)
        out.push_back(c.str_grid_mm + ":" + std::to_string(c.class_index));
    return out;
}

// Stands in for the edit dialogs: it hands back the prepared answers and records what it was
// asked. The seen values start at -2 because -1 already means "none", so an untouched -2 proves
// the dialog was never opened.
class fake_editors : public chart_editors {
public:
    bool ok = true;
    int answer_class = -1;
    std::string answer_name = "  new  ";
    int seen_preset = -2;
    int seen_index = -2;
    bool edit_chart(tgrid_admin&, int chart_index, bool, int preset_class, int& class_index,
                    std::string& name) override {
        seen_preset = preset_class;
        seen_index = chart_index;
        class_index = answer_class;
        name = answer_name;
        return ok;
    }
    void edit_classes(tgrid_admin&) override {}
};

class chart_tree_test : public ::testing::Test {
protected:
    // Charts 0 to 6 are a1, b1, x1, a2, lost, x2, b2 in classes A, B and a second A; lost points
    // to class 5, which does not exist. The tree is built from admin, so admin must be declared
    // first.
    tgrid_admin admin = small_chart_system();
    chart_tree tree = fill_chart_tree(admin);
    fake_editors editors;
    message_log log;
};

} // namespace

TEST_F(chart_tree_test, fill_order_leaves_the_orphan_out) {
    EXPECT_EQ(texts(tree), (std::vector<std::string>{"A", "a1", "a2", "B", "b1", "b2", "A", "x1", "x2"}));
    // Position 2 shows a2, which is chart 3 in storage: tree positions and chart indexes must not
    // be mixed.
    EXPECT_EQ(chart_at(tree, 2), 3);
    EXPECT_EQ(chart_at(tree, 0), -1);
    EXPECT_EQ(class_at(tree, 6), 2);
    EXPECT_EQ(class_at(tree, 8), 2);
    // The first selection is the first chart, not the class heading above it.
    EXPECT_EQ(first_selection(tree), 1);
    EXPECT_EQ(first_selection({}), -1);
}

TEST_F(chart_tree_test, add_presets_and_outcomes) {
    // With nothing selected the last class is offered; a chart or class node offers its own class.
    EXPECT_EQ(add_preset_class(admin, tree, -1), 2);
    EXPECT_EQ(add_preset_class(admin, tree, 4), 1);
    EXPECT_EQ(add_preset_class(admin, tree, 6), 2); // the second "A" is itself
    EXPECT_EQ(add_chart(admin, tree, 6, editors), add_result::added);
    EXPECT_EQ(editors.seen_preset, 2);
    // The system held seven charts, so 7 is the slot the new chart will take.
    EXPECT_EQ(editors.seen_index, 7);
    EXPECT_EQ(admin.charts.back().str_grid_mm, "new");
    EXPECT_EQ(admin.charts.back().class_index, 2); // none chosen: the last class
    EXPECT_TRUE(admin.charts.back().bln_tjq);

    editors.ok = false;
    EXPECT_EQ(add_chart(admin, tree, 1, editors), add_result::cancelled);
    // Seven charts plus the one added above: a cancelled dialog must leave nothing behind.
    EXPECT_EQ(admin.charts.size(), 8u);

    admin.charts.resize(GRID_CHART_CAPACITY);
    EXPECT_EQ(add_chart(admin, tree, 1, editors), add_result::full);
    EXPECT_EQ(admin.charts.size(), size_t{GRID_CHART_CAPACITY});

    tgrid_admin empty;
    editors.seen_index = -2;
    EXPECT_EQ(add_chart(empty, {}, -1, editors), add_result::no_class);
    // Without a class the refusal comes before the dialog is opened.
    EXPECT_EQ(editors.seen_index, -2);
    EXPECT_TRUE(empty.charts.empty());
    EXPECT_EQ(log.texts.size(), 2u);
}

TEST_F(chart_tree_test, modify_needs_a_chart_node) {
    editors.answer_class = 1;
    // Position 3 is the heading of B. Position 7 is x1, chart 2, which then moves to class 1 under
    // the trimmed name.
    EXPECT_FALSE(modify_chart(admin, tree, 3, editors));
    EXPECT_EQ(log.texts, (std::vector<std::string>{"请先选择要修改的图表"}));
    EXPECT_TRUE(modify_chart(admin, tree, 7, editors));
    EXPECT_EQ(admin.charts[2].class_index, 1);
    EXPECT_EQ(admin.charts[2].str_grid_mm, "new");
}

TEST_F(chart_tree_test, delete_chart_keeps_order_and_the_shown_chart) {
    int cur = 6;
    delete_chart(admin, chart_at(tree, 1), cur);
    EXPECT_EQ(names(admin), (std::vector<std::string>{"b1:1", "x1:2", "a2:0", "lost:5", "x2:2", "b2:1"}));
    EXPECT_EQ(cur, 5); // still b2
    tree = fill_chart_tree(admin);
    // deleting the last node selects the one before it
    const int last = static_cast<int>(tree.size()) - 1;
    delete_chart(admin, chart_at(tree, last), cur);
    tree = fill_chart_tree(admin);
    // The refilled tree has seven nodes, so the old position 7 lies past its end and becomes 6.
    EXPECT_EQ(reselect_position(last, tree), last - 1);
    EXPECT_EQ(tree[last - 1].text, "x1");
    cur = 4;
    // Deleting the shown chart itself leaves no chart shown.
    delete_chart(admin, 4, cur);
    EXPECT_EQ(cur, -1);
}

TEST_F(chart_tree_test, move_chart_within_its_class) {
    int cur = 3;
    EXPECT_EQ(move_chart(admin, tree, 1, true, cur), -1);  // first of a class up
    EXPECT_EQ(move_chart(admin, tree, 2, false, cur), -1); // last of a class down
    EXPECT_EQ(move_chart(admin, tree, 8, false, cur), -1); // last node down
    // a2 is chart 3 and a1 is chart 0, so the two swap places across the charts of other classes
    // stored between them. The shown chart was a2, so cur goes from 3 to 0.
    EXPECT_EQ(move_chart(admin, tree, 2, true, cur), 1);
    EXPECT_EQ(cur, 0);
    EXPECT_EQ(texts(fill_chart_tree(admin))[1], "a2");
    EXPECT_EQ(admin.charts[3].str_grid_mm, "a1");
}

TEST_F(chart_tree_test, delete_class_acts_on_the_node_class) {
    int cur = 6; // b2
    delete_class(admin, class_at(tree, 0), cur);
    EXPECT_EQ(admin.class_names, (std::vector<std::string>{"B", "A"}));
    // Later class indexes drop by one, the orphan's from 5 to 4 as well, so it still points past
    // the two remaining classes. Two charts stored before b2 are gone, which takes cur from 6 to
    // 4.
    EXPECT_EQ(names(admin), (std::vector<std::string>{"b1:0", "x1:1", "lost:4", "x2:1", "b2:0"}));
    EXPECT_EQ(cur, 4);
    admin = small_chart_system();
    cur = 2;
    // Both classes are called "A", so the class has to be found by index; a search by name would
    // delete a1 and a2.
    delete_class(admin, class_at(fill_chart_tree(admin), 7), cur); // the second "A"
    EXPECT_EQ(names(admin), (std::vector<std::string>{"a1:0", "b1:1", "a2:0", "lost:4", "b2:1"}));
    EXPECT_EQ(cur, -1);
}

TEST_F(chart_tree_test, move_class_swaps_exactly_two_classes) {
    EXPECT_FALSE(move_class(admin, 0, true));
    EXPECT_FALSE(move_class(admin, 2, false));
    EXPECT_TRUE(move_class(admin, 2, true)); // the second "A" moves, not the first
    EXPECT_EQ(admin.class_names, (std::vector<std::string>{"A", "A", "B"}));
    // Storage order stays the same: only the class indexes 1 and 2 trade places, and the orphan
    // keeps 5.
    EXPECT_EQ(names(admin),
              (std::vector<std::string>{"a1:0", "b1:2", "x1:1", "a2:0", "lost:5", "x2:1", "b2:2"}));
    EXPECT_EQ(texts(fill_chart_tree(admin)),
              (std::vector<std::string>{"A", "a1", "a2", "A", "x1", "x2", "B", "b1", "b2"}));
}

TEST(chart_tree_files, extension_rule) {
    EXPECT_EQ(with_chart_extension("mine", ".tbx"), "mine.tbx");
    EXPECT_EQ(with_chart_extension("MINE.TBX", ".tbx"), "MINE.TBX");
    // The extension counts wherever it occurs in the name and in any letter case, so nothing is
    // appended here, while "a.ltb" lacks ".tbx" and gets it.
    EXPECT_EQ(with_chart_extension("a.tbx.bak", ".tbx"), "a.tbx.bak");
    EXPECT_EQ(with_chart_extension("a.ltb", ".tbx"), "a.ltb.tbx");
}

TEST(chart_tree_files, class_export_and_import_into_another_system) {
    temp_data_folder folder;
    message_log log;
    grid_admin = small_chart_system();
    const std::string ltb = app_dir + "save/" + with_chart_extension("second_a", ".ltb");
    export_vergrid_class(ltb, 2);
    tgrid_admin other;
    other.class_names = {"B", "A"};
    other.charts.push_back({{}, true, "mine", 1});
    other.charts.push_back({{}, true, "b0", 0});
    grid_admin = other;
    // The file holds the second A with x1 and x2. Import finds the class by name, at index 1 in
    // this system, and adds the charts after "mine" without creating another A.
    import_vergrid_class(ltb);
    EXPECT_EQ(grid_admin.class_names, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(texts(fill_chart_tree(grid_admin)),
              (std::vector<std::string>{"B", "b0", "A", "mine", "x1", "x2"}));
    EXPECT_EQ(log.texts, (std::vector<std::string>{"已加载《A》分类图表到图表系统"}));
}

TEST(chart_tree_files, loading_a_missing_system_changes_nothing) {
    temp_data_folder folder;
    message_log log;
    grid_admin = small_chart_system();
    int cur = 3;
    const std::string path = chart_system_open_folder() + with_chart_extension("nothing", ".tbx");
    // A failed load must leave the system and the shown chart alone, and must not create the file.
    EXPECT_FALSE(load_chart_system(path, cur));
    EXPECT_FALSE(file_exists(path));
    EXPECT_EQ(grid_admin, small_chart_system());
    EXPECT_EQ(cur, 3);
    EXPECT_EQ(log.texts.size(), 1u);

    save_vergrid_file(path);
    grid_admin = {};
    EXPECT_TRUE(load_chart_system(path, cur));
    // The old index means nothing in the newly loaded system, so it is reset.
    EXPECT_EQ(cur, -1);
    EXPECT_EQ(texts(fill_chart_tree(grid_admin)), texts(fill_chart_tree(small_chart_system())));
}

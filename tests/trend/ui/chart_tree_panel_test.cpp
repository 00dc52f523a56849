// The chart tree and its popup as a user sees them.
#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

#include "app_test_support.h"
#include "chart_system_fixture.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "test_env.h"
#include "trend/chart_model.h"
#include "trend/ui/chart_tree_panel.h"
#include "widgets/file_dialogs.h"
#include "widgets/questions.h"

// Builds a Tf_ver_zsd_panel over the global grid_admin, works its popup actions and tree
// selection, and compares the tree, the global cur_chart_index and the messages with what is
// expected. init() puts both globals back before each test, so a test may delete or replace
// classes freely. Each test makes its own panel and calls fill_tv_grid() before it selects a node.
// Questions and file dialogs are answered through hooks, which are set before the action that asks
// is triggered.
class chart_tree_panel_test : public QObject {
    Q_OBJECT
private:
    // Flattens the two levels of the tree in display order: a class as it is, a chart with two
    // blanks before it. Class A with a1 and a2 gives "A", "  a1", "  a2", so one list comparison
    // checks order, nesting and texts together.
    QStringList shown_texts(const Tf_ver_zsd_panel& panel) {
        QStringList out;
        for (int i = 0; i < panel.tv_grid->topLevelItemCount(); ++i) {
            QTreeWidgetItem* c = panel.tv_grid->topLevelItem(i);
            out << c->text(0);
            for (int j = 0; j < c->childCount(); ++j)
                out << "  " + c->child(j)->text(0);
        }
        return out;
    }

private slots:
    void init() {
        grid_admin = small_chart_system();
        cur_chart_index = -1;
    }

    void popup_items_and_node_texts() {
        Tf_ver_zsd_panel panel;
        panel.fill_tv_grid();
        QCOMPARE(shown_texts(panel),
                 (QStringList{"A", "  a1", "  a2", "B", "  b1", "  b2", "A", "  x1", "  x2"}));
        QStringList captions;
        // A separator or an added action would put one more text into the list, so the popup's
        // order is fixed here as well as its captions.
        for (QAction* a : panel.pm_ver_zsd_set->actions())
            captions << a->text();
        QCOMPARE(captions,
                 (QStringList{"添加图表", "修改图表", "删除图表", "上移", "下移", "编辑图表类别",
                              "保存当前分类图表", "加载分类图表", "删除当前分类图表", "当前分类图表上移",
                              "当前分类图表下移", "保存图表系统", "载入图表系统", "保存修改并写回文件"}));
        // No node has been selected yet: adding and modifying are closed in this state, while
        // deleting stays open and answers a wrong selection with a message.
        QVERIFY(!panel.mi_addgrid->isEnabled());
        QVERIFY(!panel.mi_modifygrid->isEnabled());
        QVERIFY(!panel.mi_modifygridclass->isEnabled());
        QVERIFY(panel.mi_deletegrid->isEnabled());
    }

    void a_chart_node_emits_its_index_a_class_node_nothing() {
        Tf_ver_zsd_panel panel;
        panel.fill_tv_grid();
        QSignalSpy spy(&panel, &Tf_ver_zsd_panel::chart_chosen);
        // The spy is made before the selection, as it records just the signals sent after it
        // exists.
        panel.tv_grid->setCurrentItem(panel.tv_grid->topLevelItem(2)->child(1)); // x2
        QCOMPARE(spy.count(), 1);
        // The index does not follow the order in the tree: x2 is the sixth chart shown and gives
        // 5, but x1, right before it, has 2 in delete_through_the_popup.
        QCOMPARE(spy.at(0).at(0).toInt(), 5);
        QCOMPARE(cur_chart_index, 5);
        panel.tv_grid->setCurrentItem(panel.tv_grid->topLevelItem(1));
        // Selecting class B sends no second signal and leaves cur_chart_index on x2, so the index
        // can name a chart that is not the selected node.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(cur_chart_index, 5);
    }

    void delete_through_the_popup() {
        message_log log;
        Tf_ver_zsd_panel panel;
        panel.fill_tv_grid();
        QStringList asked;
        bool answer = false;
        // The hook reads answer by reference, so the same hook refuses the first deletion and
        // agrees to the second.
        set_question_hook([&](const QString& text) {
            asked << text;
            return answer;
        });
        panel.tv_grid->setCurrentItem(panel.tv_grid->topLevelItem(2)->child(1)); // x2, the last node
        panel.mi_deletegrid->trigger();
        QCOMPARE(asked, QStringList{"是否删除图表：x2"});
        // The fixture holds seven charts though the tree shows six chart nodes, so this size can't
        // be worked out from shown_texts().
        QCOMPARE(grid_admin.charts.size(), size_t{7});
        answer = true;
        panel.mi_deletegrid->trigger();
        QCOMPARE(shown_texts(panel), (QStringList{"A", "  a1", "  a2", "B", "  b1", "  b2", "A", "  x1"}));
        QCOMPARE(panel.tv_grid->currentItem()->text(0), QString("x1")); // the node before it
        QCOMPARE(cur_chart_index, 2);
        // With a class node selected the action gives a message instead of deleting a chart,
        // although cur_chart_index still names x1 from the step before.
        panel.tv_grid->setCurrentItem(panel.tv_grid->topLevelItem(0));
        panel.mi_deletegrid->trigger();
        QCOMPARE(log.texts, (std::vector<std::string>{"请先选择要删除的图表"}));
        set_question_hook(nullptr);
    }

    void class_delete_acts_on_the_selected_namesake() {
        Tf_ver_zsd_panel panel;
        panel.fill_tv_grid();
        set_question_hook([](const QString&) { return true; });
        // Two classes are called A. The last one is selected, so a deletion that looked the class
        // up by name would hit the first A, and a1 and a2 would be gone instead of x1 and x2.
        panel.tv_grid->setCurrentItem(panel.tv_grid->topLevelItem(2));
        panel.n_deleteltb->trigger();
        QCOMPARE(shown_texts(panel), (QStringList{"A", "  a1", "  a2", "B", "  b1", "  b2"}));
        set_question_hook(nullptr);
    }
    void class_file_loaded_and_missing_system_refused() {
        temp_data_folder folder;
        message_log log;
        const std::string ltb = app_dir + "save/second_a.ltb";
        // Class 2 is the second A with x1 and x2. It has to be written out before grid_admin is
        // emptied in the next step.
        export_vergrid_class(ltb, 2);
        grid_admin = {};
        // A system with the one class B and no charts shows that loading appends the class from
        // the file and leaves the others in place.
        grid_admin.class_names = {"B"};
        Tf_ver_zsd_panel panel;
        panel.fill_tv_grid();
        QStringList titles;
        // Both actions ask through the same hook, so the title decides the answer: the class file
        // for one, a name without a file behind it for the other.
        set_file_dialog_hook([&](const file_dialog_request& request) {
            const QString& title = request.title;
            titles << title;
            return title == "载入图表系统" ? QString::fromStdString(app_dir + "open/nothing")
                                           : QString::fromStdString(ltb);
        });
        panel.n_loadtbclass->trigger();
        QCOMPARE(shown_texts(panel), (QStringList{"B", "A", "  x1", "  x2"}));
        panel.n_loadtbsys->trigger();
        // The refused load leaves the tree as it was, where a load that cleared the system first
        // would show nothing.
        QCOMPARE(shown_texts(panel), (QStringList{"B", "A", "  x1", "  x2"}));
        // Asking for a missing system must not create it either; the name is checked with the .tbx
        // ending, which the dialog's answer did not have.
        QVERIFY(!file_exists(app_dir + "open/nothing.tbx"));
        QCOMPARE(titles, (QStringList{" 加载分类图表文件", "载入图表系统"}));
        QCOMPARE(log.texts.size(), size_t{2});
        QCOMPARE(log.texts[0], std::string("已加载《A》分类图表到图表系统"));
        set_file_dialog_hook(nullptr);
    }

    void both_saves_say_where_they_wrote() {
        temp_data_folder folder;
        message_log log;
        Tf_ver_zsd_panel panel;
        panel.fill_tv_grid();
        const std::string ltb = app_dir + "save/second_b";
        // The name comes back without an ending; the save adds .ltb, as the file check and the
        // message below show.
        set_file_dialog_hook([&](const file_dialog_request&) { return QString::fromStdString(ltb); });
        // A chart node is enough to choose the class: b1 is selected and class B is saved.
        panel.tv_grid->setCurrentItem(panel.tv_grid->topLevelItem(1)->child(0)); // b1
        panel.n_savecurclass->trigger();
        set_file_dialog_hook(nullptr);
        // The dialog hook is already off: writing back goes to vergrid_path() and takes no name
        // from the hook.
        panel.mi_writegridback->trigger();
        QVERIFY(file_exists(ltb + ".ltb"));
        QVERIFY(file_exists(vergrid_path()));
        QCOMPARE(log.texts, (std::vector<std::string>{"已保存《B》分类图表到" + ltb + ".ltb",
                                                      "图表系统已写回文件" + vergrid_path()}));
    }
};

// The class has Q_OBJECT inside a .cpp file, so the moc output is included after the class
// definition; without it the meta-object code would not be linked.
REGISTER_APP_TEST(chart_tree_panel_test);
#include "chart_tree_panel_test.moc"

/*
 * Drives the real main window through its menu actions and tab bar and checks which module form
 * comes to the front of Panel1, which tab is marked and what title the form has. The test bodies
 * create an app_session before the Tf_main, so the session outlives the window, then show the
 * window and trigger actions or send clicks. Results are read from Panel1, PageControl1 and global
 * form pointers such as f_fxd, which the window and the tests share. The last test also refills
 * the global work_dm table to see which modules change it on opening.
 */
#include <QAction>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "app/main_window.h"
#include "app/module_table.h"
#include "app_test_support.h"
#include "combination/ui/combination_form.h"
#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "core/ui/settings_form.h"
#include "predict/ui/plans_form.h"
#include "predict/ui/predict_form.h"
#include "trend/ui/analysis_form.h"
#include "viewer/ui/indicator_viewer_form.h"
#include "widgets/module_form.h"

namespace {
// The module whose form carries the name.
QWidget* form_named(const QString& name) {
    // Entries whose get() yields null are passed over, so a form can be found only while it has an
    // instance. The first match in table order wins, and null means that no existing form has the
    // name.
    for (const module_entry& module : module_table())
        if (QWidget* form = module.form->get(); form && form->objectName() == name)
            return form;
    return nullptr;
}

// A hidden current tab counts as no tab and gives an empty string, which is what the 开奖视频 row
// expects. The index is tested first, since it is -1 when the bar has no current tab.
QString current_tab(const Tf_main& w) {
    int i = w.PageControl1->currentIndex();
    return i >= 0 && w.PageControl1->isTabVisible(i) ? w.PageControl1->tabText(i) : QString();
}

// A working table of three draws and the prediction row after them.
void fill_with_prediction_row() {
    // Emptying the table first makes the four rows appended below its whole content, so the tests
    // can rely on exact counts of 4 and 3.
    work_dm->reset();
    for (int32_t period : {2024001, 2024002, 2024003, PREDICT_QH}) {
        work_dm->append();
        for (int i = 0; i < DM_FIELD_COUNT; ++i)
            work_dm->set_field(i, i);
        // Has to follow the loop, which writes every field's own index into it and so leaves 0 in
        // field 0, where the period belongs.
        work_dm->set_field(0, period);
    }
}

// Moves the table's current record to the end as a side effect; the previous position is not
// restored.
int32_t last_period() {
    work_dm->last();
    return work_dm->field(0);
}
} // namespace

class module_hosting_test : public QObject {
    Q_OBJECT
private slots:
    // The columns are the action's object name, the form's object name, the expected tab text and
    // the expected window title. The last two are separate because they can differ: the 综合分析 tab
    // belongs to a form titled 走势分析, and 定胆杀号 to one titled 提胆与杀号.
    void each_menu_item_docks_its_form_and_selects_its_tab_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("caption");
        // 开奖视频 has a hidden tab: no tab is marked while it is in front.
        QTest::newRow("超强组号") << "n_zh"
                                  << "f_zh"
                                  << "超强组号"
                                  << "超强组号";
        QTest::newRow("综合分析") << "n_fxd"
                                  << "f_fxd"
                                  << "综合分析"
                                  << "走势分析";
        QTest::newRow("更多图表") << "n_moredb"
                                  << "f_moredb"
                                  << "更多图表"
                                  << "更多图表";
        QTest::newRow("统计区") << "n_tjq"
                                << "f_tjq"
                                << "统计区"
                                << "统计区";
        QTest::newRow("定胆杀号") << "n_tdsh"
                                  << "f_tdsh"
                                  << "定胆杀号"
                                  << "提胆与杀号";
        QTest::newRow("预测集锦") << "n_predict"
                                  << "f_predict"
                                  << "预测集锦"
                                  << "预测集锦";
        QTest::newRow("追号攻略") << "n_zhgl"
                                  << "f_zhgl"
                                  << "追号攻略"
                                  << "追号攻略";
        QTest::newRow("开奖视频") << "n_vedio"
                                  << "f_vedio"
                                  << ""
                                  << "";
        QTest::newRow("设置") << "n_set"
                              << "f_set"
                              << "设置"
                              << "设置";
        QTest::newRow("指标管理") << "n_zbpx"
                                  << "f_zbpx"
                                  << "指标管理"
                                  << "指标管理";
    }
    void each_menu_item_docks_its_form_and_selects_its_tab() {
        QFETCH(QString, item);
        QFETCH(QString, form);
        QFETCH(QString, tab);
        QFETCH(QString, caption);
        app_session session;
        Tf_main w;
        w.show();
        auto* action = w.findChild<QAction*>(item);
        QVERIFY(action);
        // Looked up before the action runs, so the form must already exist at this point; a module
        // created only on its first opening would fail here.
        QWidget* page = form_named(form);
        QVERIFY(page);
        // Hidden items cannot be chosen from the menu; triggering them runs their handlers all the same.
        action->trigger();
        QCOMPARE(w.Panel1->front(), page);
        QVERIFY(page->isVisible());
        QCOMPARE(page->geometry(), w.Panel1->rect());
        QCOMPARE(page->windowTitle(), caption);
        QCOMPARE(current_tab(w), tab);
        // The plans page opened at start stays docked behind.
        if (page != f_zhgl)
            QVERIFY(w.Panel1->is_docked(f_zhgl));
    }

    void clicking_a_tab_opens_its_module() {
        app_session session;
        Tf_main w;
        w.show();
        // The order matters for the check after the loop: 追号攻略 is clicked last, so f_zhgl must be
        // the form in front.
        for (const char* caption : {"统计区", "设置", "综合分析", "追号攻略"}) {
            int index = -1;
            for (int i = 0; i < w.PageControl1->count(); ++i)
                if (w.PageControl1->tabText(i) == QString::fromUtf8(caption))
                    index = i;
            QTest::mouseClick(w.PageControl1, Qt::LeftButton, {}, w.PageControl1->tabRect(index).center());
            QCOMPARE(current_tab(w), QString::fromUtf8(caption));
        }
        QCOMPARE(w.Panel1->front(), static_cast<QWidget*>(f_zhgl));
        // Changing the index from code must switch the module just as a mouse click does, so the
        // docking may not depend on mouse events alone.
        w.PageControl1->setCurrentIndex(1);
        QCOMPARE(w.Panel1->front(), static_cast<QWidget*>(f_predict));
    }

    // The settings form covers the analysis form in between, so the second n_fxd trigger acts on a
    // form that is docked but behind. It must be raised again and its tab marked, not ignored as
    // already open.
    void opening_a_module_again_brings_it_to_the_front() {
        app_session session;
        Tf_main w;
        w.show();
        w.n_fxd->trigger();
        w.n_set->trigger();
        QCOMPARE(w.Panel1->front(), static_cast<QWidget*>(f_set));
        w.n_fxd->trigger();
        QCOMPARE(w.Panel1->front(), static_cast<QWidget*>(f_fxd));
        QCOMPARE(current_tab(w), QStringLiteral("综合分析"));
    }

    void a_workbench_link_brings_analysis_up_on_its_page() {
        app_session session;
        Tf_main w;
        w.show();
        auto* link = f_zh->findChild<QLabel*>(QStringLiteral("l_xtdb"));
        QVERIFY(link);
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(w.Panel1->front(), static_cast<QWidget*>(f_fxd));
        QCOMPARE(f_fxd->pc_redfxd->currentWidget()->objectName(), QStringLiteral("ts_zhxtdb"));
        QCOMPARE(f_fxd->pc_redfxd->tabText(f_fxd->pc_redfxd->currentIndex()), QStringLiteral("形态图表"));
    }

    void the_docked_viewer_lives_in_comprehensive_analysis() {
        app_session session;
        Tf_main w;
        w.show();
        QVERIFY(f_zbpxz_fxd);
        QCOMPARE(f_zbpxz_fxd->parentWidget(), f_fxd->p_zbpxz);
        // The casts give both sides of QCOMPARE the same type, which the macro's template needs.
        QCOMPARE(int(f_zbpxz_fxd->value_column), 22);
        QCOMPARE(zj1_list.count, 8);
        // Entries are counted from 1: with a count of 8, items[8] is the last one.
        QCOMPARE(QString::fromStdString(zj1_list.items[8].name), QStringLiteral("除四余数"));
        QCOMPARE(int(zj1_list.items[8].first_column), 27);
    }

    // The flag says whether opening the module strips the PREDICT_QH row from work_dm. The two
    // false rows guard the modules that must leave the table as it is.
    void opening_fix_kill_predictions_or_plans_removes_the_prediction_row_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("removed");
        QTest::newRow("定胆杀号") << "n_tdsh" << true;
        QTest::newRow("预测集锦") << "n_predict" << true;
        QTest::newRow("追号攻略") << "n_zhgl" << true;
        QTest::newRow("综合分析") << "n_fxd" << false;
        QTest::newRow("统计区") << "n_tjq" << false;
    }
    void opening_fix_kill_predictions_or_plans_removes_the_prediction_row() {
        QFETCH(QString, item);
        QFETCH(bool, removed);
        app_session session;
        Tf_main w;
        w.show();
        // Filled after the window is up, so that start-up work cannot touch these rows and only
        // the action triggered next can remove one.
        fill_with_prediction_row();
        w.findChild<QAction*>(item)->trigger();
        // The count alone would accept the loss of a wrong row, so the last period is checked too:
        // four rows become three ending in 2024003, or stay four ending in PREDICT_QH.
        QCOMPARE(work_dm->record_count(), removed ? 3 : 4);
        QCOMPARE(last_period(), removed ? 2024003 : PREDICT_QH);
    }
};

REGISTER_APP_TEST(module_hosting_test);

#include "module_hosting_test.moc"

/*
 * Checks the main window from outside: its caption, the pages and menus it offers, what it creates
 * and reports in an empty folder, and how a module opens from its tab or menu item. Tests that
 * need the window make an app_session before Tf_main, so start-up works in the session's folder
 * and its messages are recorded there. The expected captions are complete ordered lists, so
 * adding, hiding or moving a page or menu item means changing them here as well.
 */
#include <QAction>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

#include "app/application.h"
#include "app/main_window.h"
#include "app_test_support.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "predict/ui/dztj_page.h"
#include "predict/ui/plans_form.h"
#include "predict/ui/recommend_form.h"
#include "widgets/module_pages.h"

namespace {
// Hidden tabs still count and keep their index in a QTabBar, so they have to be filtered out one
// by one.
QStringList visible_tabs(const QTabBar* tabs) {
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->isTabVisible(i))
            captions << tabs->tabText(i);
    return captions;
}

// Separators are actions too and would show up as empty captions, so they are left out along with
// the hidden items.
QStringList visible_items(const QMenu* menu) {
    QStringList captions;
    for (const QAction* action : menu->actions())
        if (action->isVisible() && !action->isSeparator())
            captions << action->text();
    return captions;
}
} // namespace

class main_window_test : public QObject {
    Q_OBJECT
private slots:
    // Besides the caption this shows that start-up creates the database and save folders by
    // itself.
    void shows_its_caption() {
        app_session session;
        Tf_main w;
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("北京快乐8分析工作台"));
        QVERIFY(QDir(session.path(QString())).exists(QStringLiteral("database")));
        QVERIFY(QDir(session.path(QString())).exists(QStringLiteral("save")));
    }

    // A start without any files has to end on a usable plans page. The message list is compared as
    // a whole and in order, so an extra or repeated message fails the test too.
    void starts_in_an_empty_folder_on_the_plans_page() {
        app_session session;
        Tf_main w;
        QVERIFY(file_exists(app_dir + "database/cps.typ"));
        QCOMPARE(cur_cp_index, 0);
        // The missing draw file is created empty; the working table still has its one row.
        QVERIFY(file_exists(app_dir + "database/basedata0.rec"));
        QVERIFY(raw_dm->is_empty());
        QCOMPARE(work_dm->record_count(), 1);
        w.show();
        // The tab caption alone would not prove that the page is there, so the widget at the front
        // of Panel1 is compared with the plans form as well.
        QCOMPARE(w.Panel1->front(), static_cast<QWidget*>(f_zhgl));
        QVERIFY(f_zhgl->isVisible());
        QCOMPARE(w.PageControl1->tabText(w.PageControl1->currentIndex()), QStringLiteral("追号攻略"));
        QCOMPARE(visible_tabs(w.PageControl1),
                 QStringList({"追号攻略", "预测集锦", "定胆杀号", "综合分析", "超强组号", "统计区",
                              "更多图表", "设置", "指标管理"}));
        QVERIFY(w.PageControl1->isVisible());
        // The layout may settle only after show(), hence a check that is retried while events are
        // processed.
        QTRY_VERIFY(w.PageControl1->height() >= 20);
        // The offscreen screen is 800 pixels wide: told once; the empty folder has no indicator
        // sets (the default kind without draws is analysed as 6 + 0); nothing else went wrong.
        QCOMPARE(session.messages,
                 QStringList({QStringLiteral("请将分辨率调至1024*768以上，否则某些页面不能完全显示"),
                              QStringLiteral("缺少系统指标集的相关文件。\n") +
                                  session.path("database/syszbcollect_p60.zbc"),
                              QStringLiteral("缺少自定义指标集的相关文件。\n") +
                                  session.path("save/selfzbcollect.zbc")}));
        // The workbench is made when it is first opened, and tells of its missing files then.
        session.messages.clear();
        // Tab 4 is clicked by its index, which counts hidden tabs too; the caption checked next
        // confirms that it is the workbench.
        QTest::mouseClick(w.PageControl1, Qt::LeftButton, {}, w.PageControl1->tabRect(4).center());
        QCOMPARE(w.PageControl1->tabText(4), QStringLiteral("超强组号"));
        QCOMPARE(session.messages, QStringList{QStringLiteral("超强组号中缺少常用指标的相关文件。")});
        QVERIFY(session.errors.isEmpty());
    }

    // Only visible items are compared, so the lists describe what the user sees and not every
    // action the menus own.
    void menus_stand_in_their_order() {
        app_session session;
        Tf_main w;
        w.show();
        QStringList titles;
        for (const QAction* menu : w.menuBar()->actions())
            titles << menu->text();
        QCOMPARE(titles, QStringList({"功能组件", "数据维护", "工具", "帮助"}));
        QCOMPARE(visible_items(w.menu_modules),
                 QStringList({"超强组号", "综合分析", "更多图表", "统计区", "定胆杀号", "数据变换荐杀",
                              "智能推荐", "预测集锦", "追号攻略", "极限条件搜索"}));
        QCOMPARE(visible_items(w.menu_data),
                 QStringList({"彩种选择", "玩法设置", "数据更新", "设置", "指标管理", "隔期处理", "排列方式",
                              "保存用户配置", "载入用户配置"}));
        QCOMPARE(visible_items(w.pm_cpdatainfo),
                 QStringList({"彩种选择", "玩法设置", "隔期处理", "排列方式"}));
        QCOMPARE(visible_items(w.menu_tools),
                 QStringList({"计算器", "记事本", "频率统计器", "允许广告滚动", "改变皮肤", "精简版皮肤"}));
        QCOMPARE(visible_items(w.menu_help), QStringList({"帮助主题"}));
        QVERIFY(w.n_ggroll->isChecked());
        // Every module item works once the window is shown.
        for (QAction* item :
             {w.n_zh,      w.n_fxd,     w.n_moredb,     w.n_tjq,     w.n_tdsh,  w.n_predict,     w.n_zhgl,
              w.n_set,     w.n_zbpx,    w.n_saveset,    w.n_loadset, w.n_gxsjq, w.n_gqcl,        w.n_pltjq,
              w.n_cpstyle, w.n_playsel, w.n_perm_style, w.n_sjbh,    w.n_zntj,  w.n_jzcondsearch})
            QVERIFY2(item->isEnabled(), qPrintable(item->objectName()));
    }

    // Goes the user's way, from the menu bar to the menu and then to the item, and reads the modal
    // window from inside before cancelling it.
    void the_recommendation_opens_from_its_menu_item() {
        app_session session;
        Tf_main w;
        w.show();
        // Clicks are placed by the geometry of the menu bar, so the window has to be on screen
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QMenuBar* bar = w.menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(w.menu_modules->menuAction()).center());
        QTRY_VERIFY(w.menu_modules->isVisible());
        QString caption;
        QStringList tabs;
        // Registered before the item is clicked, since the modal window would otherwise wait with
        // nobody to close it. The page captions are copied here because the form cannot be relied
        // on after the cancel click.
        on_modal<Tf_zntj>([&](Tf_zntj* f) {
            caption = f->windowTitle();
            for (int i = 0; i < f->PageControl1->count(); ++i)
                tabs << f->PageControl1->tabText(i);
            QTest::mouseClick(f->ts_dztj->b_cancel, Qt::LeftButton);
        });
        QTest::mouseClick(w.menu_modules, Qt::LeftButton, {},
                          w.menu_modules->actionGeometry(w.n_zntj).center());
        // The retry allows for a window that opens only after the click has returned.
        QTRY_COMPARE(caption, QStringLiteral("智能推荐"));
        QCOMPARE(tabs, QStringList({QStringLiteral("单注推荐"), QStringLiteral("复式推荐")}));
    }

    // Needs no main window, only a bare message box. The captions are compared by their beginning,
    // which leaves room for a shortcut mark such as (&Y) after the word.
    void standard_buttons_speak_chinese() {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        QVERIFY2(box.button(QMessageBox::Yes)->text().startsWith(QStringLiteral("是")),
                 qPrintable(box.button(QMessageBox::Yes)->text()));
        QVERIFY(box.button(QMessageBox::No)->text().startsWith(QStringLiteral("否")));
    }
};

REGISTER_APP_TEST(main_window_test);

#include "main_window_test.moc"

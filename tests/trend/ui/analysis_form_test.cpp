// Comprehensive analysis docked in the main window on the keno history, as a user sees it: its
// pages, when each view recomputes, 指标剖析 with its docked viewer, and the wheel.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWheelEvent>
#include <QtTest>
#include <map>
#include <memory>

#include "app/main_window.h"
#include "app_test_support.h"
#include "combination/ui/combination_form.h"
#include "combination/ui/value_picker_dialog.h"
#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/zb_collect.h"
#include "history_fixture.h"
#include "named_child.h"
#include "recording_services.h"
#include "trend/ui/analysis_form.h"
#include "trend/ui/chart_tree_panel.h"
#include "viewer/ui/indicator_viewer_form.h"
#include "widgets/shell_state.h"

namespace {
// Reads the labels in index order. A tab hidden with setTabVisible still counts in count(), so its
// label is in the list too, and an expected list has to name the hidden pages.
QStringList tab_texts(const QTabWidget* control) {
    QStringList texts;
    for (int i = 0; i < control->count(); ++i)
        texts << control->tabText(i);
    return texts;
}

// Walks the whole tree, parents before their children, and returns the first node whose first
// column equals the text. Groups and indicators are matched alike, so a text used twice gives the
// upper one; no match gives nullptr.
QTreeWidgetItem* node_named(QTreeWidget* tree, const QString& text) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0) == text)
            return *it;
    return nullptr;
}

// Switches pages by a real mouse click on the tab, so the page needs a tab that is showing. A
// failed QCOMPARE leaves only this helper; the calling test goes on.
void click_tab(QTabWidget* control, QWidget* page) {
    QTabBar* bar = control->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(control->indexOf(page)).center());
    QCOMPARE(control->currentWidget(), page);
}

void click_node(QTreeWidget* tree, const QString& text) {
    QTreeWidgetItem* node = node_named(tree, text);
    QVERIFY2(node, qPrintable(text));
    // A node under a collapsed parent has an empty rectangle, and one scrolled out of sight lies
    // outside the viewport. Expanding first and scrolling second puts the centre of the node where
    // the click can hit it.
    tree->expandAll();
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
}

// One wheel event of angle_delta over widget, each with its own time.
void turn_wheel(QWidget* widget, int angle_delta) {
    // Static, so the time goes on rising from one call to the next and from one test to the next.
    static quint64 time = 1000;
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    // The pixel delta stays empty and only the vertical angle delta is set, so a handler has to
    // work from angle_delta.
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, angle_delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    event.setTimestamp(++time);
    // sendEvent returns after the event has been handled, so a caller can compare scroll bar
    // values at once without running the event loop.
    QApplication::sendEvent(widget, &event);
}

// Qt counts wheel angles in eighths of a degree, and 120 is one notch of a common mouse wheel.
// Positive turns the wheel up, negative down; smaller values stand for a touchpad.
void notches(QWidget* widget, int count, int angle_delta = 120) {
    for (int i = 0; i < count; ++i)
        turn_wheel(widget, angle_delta);
}
} // namespace

// Each test gets its own session and main window from init. The tests reach the docked form
// through the global f_fxd, drive it with menu actions, broadcast messages and mouse events, and
// then read the widgets, the recorded messages or the shared history in work_dm.
class analysis_form_test : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<app_session> session;
    std::unique_ptr<Tf_main> w;
    std::map<QString, int> shown; // page name -> show handler runs

    // Every page's show handler counts its runs instead of computing.
    void count_page_handlers() {
        // Covers the outer pages and both sets of inner pages. The cast is unchecked, so every
        // page in these three hosts has to be a fxd_page. The name is copied into the handler when
        // it is installed, and a page gets a key in shown only once its handler has run, which is
        // why an empty map means that nothing recomputed.
        for (page_host* host : {f_fxd->pc_redfxd, f_fxd->pc_hns, f_fxd->pc_sjb})
            for (int i = 0; i < host->page_count(); ++i) {
                auto* page = static_cast<fxd_page*>(host->page(i));
                page->show = [this, name = page->objectName()] { ++shown[name]; };
            }
    }

private slots:
    void init() {
        session = std::make_unique<app_session>();
        w = open_keno_window(*session);
        shown.clear();
    }
    void cleanup() {
        // The window was opened on the session, so it goes first and the session after it.
        w.reset();
        session.reset();
    }

    void fourteen_pages_three_without_a_tab() {
        QCOMPARE(tab_texts(f_fxd->pc_redfxd),
                 (QStringList{"指标走势", "纵向走势", "指标剖析", "行列式", "常规数据表", "分布图",
                              "遗漏图表", "尾号遗漏图表", "扩展系列一", "扩展系列二", "指标组合", "形态走势",
                              "形态图表", "号码遗漏走势"}));
        // The labels alone don't tell which tabs a user can see, so visibility is asked for each
        // index.
        QStringList hidden;
        for (int i = 0; i < f_fxd->pc_redfxd->count(); ++i)
            if (!f_fxd->pc_redfxd->isTabVisible(i))
                hidden << f_fxd->pc_redfxd->tabText(i);
        QCOMPARE(hidden, (QStringList{"指标组合", "形态走势", "形态图表"}));
        QCOMPARE(tab_texts(f_fxd->pc_hns), (QStringList{"行列式操作", "行列式出号个数过滤设置",
                                                        "空行空列过滤设置", "行列形态过滤设置"}));
        QCOMPARE(tab_texts(f_fxd->pc_sjb), (QStringList{"冷温热数据表", "分区及余数比表"}));
        QCOMPARE(named_child<QComboBox>(f_fxd, "cb_sort")->count(), 11);
        QCOMPARE(named_child<QComboBox>(f_fxd, "cb_sort")->currentText(), QStringLiteral("常规行列式"));
        QCOMPARE(named_child<QComboBox>(f_fxd, "cb_dgqzylzs")->currentText(), QStringLiteral("01"));
        QCOMPARE(named_child<QComboBox>(f_fxd, "cb_zbzh_param5")->count(), 2001);
        QCOMPARE(named_child<QComboBox>(f_fxd, "cb_zbzs_zjz")->currentText(), QStringLiteral("17"));
        // A link of the combination workbench shows a page without a tab.
        f_fxd->pc_redfxd->setCurrentWidget(f_fxd->ts_zbzhxt);
        // The page is made current while it has no tab to click, and before the module is opened.
        // Opening the module must leave it in front.
        w->n_fxd->trigger();
        QVERIFY(f_fxd->ts_zbzhxt->isVisible());
    }

    // Follows the form through its states: not yet shown, shown for the first time, told of new
    // data on three different pages, and shown again from behind another module. The map is
    // compared as a whole, so a run of any other page fails the test as well.
    void only_a_showing_form_recomputes_and_only_its_active_view() {
        count_page_handlers();
        fill_work_dm(std::vector<std::vector<int>>(150, std::vector<int>{1, 2, 3}));
        w->broadcast_message(WM_DATA_CHANGED);
        QVERIFY(shown.empty());
        // The period lists are refilled even while the form is hidden; only the views wait. With
        // 150 periods the range preset is the last 100: 150 - 100 + 1 = 51, so it starts at
        // 2020051 and ends at 2020150.
        QCOMPARE(named_child<QComboBox>(f_fxd, "cb_ver_zsd_from")->count(), 150);
        QCOMPARE(named_child<QComboBox>(f_fxd, "cb_ver_zsd_from")->currentText(), QStringLiteral("2020051"));
        QCOMPARE(named_child<QComboBox>(f_fxd, "cb_ver_zsd_to")->currentText(), QStringLiteral("2020150"));

        w->n_fxd->trigger();
        QCOMPARE(shown, (std::map<QString, int>{{"ts_zbzs", 1}}));
        // 指标走势 re-runs through its refresh button, which also fills the tree.
        shown.clear();
        w->broadcast_message(WM_DATA_CHANGED);
        QCOMPARE(shown, (std::map<QString, int>{{"ts_zbzs", 1}}));
        QVERIFY(named_child<QTreeWidget>(f_fxd, "tv_zbzs")->topLevelItemCount() > 0);

        f_fxd->pc_redfxd->setCurrentWidget(f_fxd->ts_cgd);
        f_fxd->pc_sjb->setCurrentWidget(f_fxd->ts_sjb2);
        // Cleared after the pages are switched, so that only runs caused by the broadcast are
        // counted.
        shown.clear();
        w->broadcast_message(WM_DATA_CHANGED);
        // The page in front holds pages of its own, and the run is counted for the inner page
        // showing, with no entry for ts_cgd or ts_sjb3.
        QCOMPARE(shown, (std::map<QString, int>{{"ts_sjb2", 1}}));

        f_fxd->pc_redfxd->setCurrentWidget(f_fxd->ts_hns);
        shown.clear();
        // Two messages are sent but one run is expected: the first must add nothing, the second
        // adds one.
        w->broadcast_message(WM_SYSZB_CHANGED); // not a view the indicator set changes
        w->broadcast_message(WM_DATA_CHANGED);
        QCOMPARE(shown, (std::map<QString, int>{{"ts_hns", 1}}));

        // Docked again from behind another module: no view recomputes.
        w->n_set->trigger();
        shown.clear();
        w->n_fxd->trigger();
        QVERIFY(shown.empty());
    }

    // 常规数据表 shows with the table of its inner page in front filled, and the other table fills
    // when its page is chosen.
    void the_regular_tables_fill_when_their_page_shows() {
        w->n_fxd->trigger();
        click_tab(f_fxd->pc_redfxd, f_fxd->ts_cgd);
        auto* sg_cgsjb3 = f_fxd->findChild<QTableView*>(QStringLiteral("sg_cgsjb3"));
        auto* sg_cgsjb2 = f_fxd->findChild<QTableView*>(QStringLiteral("sg_cgsjb2"));
        QVERIFY(sg_cgsjb3->isVisible());
        // One row for each record and one for the captions. The other table has 0 rows at this
        // point, so not even its captions have been filled in.
        QCOMPARE(sg_cgsjb3->model()->rowCount(), work_dm->record_count() + 1);
        QCOMPARE(sg_cgsjb2->model()->rowCount(), 0);
        click_tab(f_fxd->pc_sjb, f_fxd->ts_sjb2);
        QVERIFY(sg_cgsjb2->isVisible());
        QCOMPARE(sg_cgsjb2->model()->rowCount(), work_dm->record_count() + 1);
    }

    // Delivers the kind change for two layouts in turn. The first number of the layout matches the
    // digit in the names of the radio buttons and of the pattern file, so 2 leads to rb_zbzhxt_2
    // and zbzhfx_2.txt.
    void a_kind_change_sets_the_pattern_choice_without_its_handlers() {
        // Two lines in GBK, one list entry each, which gives the 2 expected for the first layout.
        // The test writes no such file for 3, where the list has to end up empty.
        write_file_atomic(session->path("save/zbzhfx_2.txt").toStdString(),
                          utf8_to_gbk("奇偶质合\r\n大小\r\n"));
        struct {
            kind_layout layout;
            QRadioButton *checked_trend, *checked_table;
            int styles;
        } rows[] = {{{2, 0, 1, 11, 0, 0},
                     named_child<QRadioButton>(f_fxd, "rb_zbzhxt_2"),
                     named_child<QRadioButton>(f_fxd, "rb_zhxtdb_2zb"),
                     2},
                    {{3, 0, 0, 9, 0, 0},
                     named_child<QRadioButton>(f_fxd, "rb_zbzhxt_3"),
                     named_child<QRadioButton>(f_fxd, "rb_zhxtdb_3zb"),
                     0}};
        auto* styles = named_child<QListWidget>(f_fxd, "lb_zbzhfx_style");
        for (const auto& r : rows) {
            use_layout(r.layout);
            // toggled is also emitted when code changes the checked state, while clicked needs a
            // click. The spies are attached just before the message is delivered, so a count of 0
            // with the button checked shows that no toggled handler heard of the choice.
            QSignalSpy toggled(r.checked_trend, &QRadioButton::toggled);
            QSignalSpy clicked(r.checked_table, &QRadioButton::clicked);
            f_fxd->deliver(WM_KIND_CHANGED);
            QVERIFY(r.checked_trend->isChecked());
            QVERIFY(r.checked_table->isChecked());
            QCOMPARE(toggled.count() + clicked.count(), 0);
            QCOMPARE(styles->count(), r.styles);
        }
        // The list held 2 entries after the first layout, so 0 here shows that the old ones are
        // removed and not kept when the new kind has none.
        QCOMPARE(styles->count(), 0);
        QVERIFY(QFile::exists(session->path("save/zbzhxt_3.txt")));
    }

    void indicator_analysis_shows_any_indicator_in_the_docked_viewer() {
        // One group named 测试 with two entries, each an indicator code followed by its display
        // name. The second code can't be evaluated, which the last part of the test relies on. The
        // groups are set before the module opens, so that its tree contains them.
        zb_collect.self_groups = {{{{"5", "常数"}, {"no_such_zb", "坏指标"}}, "测试"}};
        w->n_fxd->trigger();
        f_fxd->pc_redfxd->setCurrentWidget(f_fxd->ts_zbpxz);
        // Shown first, once the page is on the screen: the first indicator of the first group.
        QCOMPARE(f_fxd->tv_zbpxz->currentItem()->text(0), QStringLiteral("红号一"));
        // The viewer follows later, from the event loop, so this polls until the title changes
        // instead of comparing once.
        QTRY_COMPARE(f_zbpxz_fxd->windowTitle(), QStringLiteral("红号一"));

        click_node(f_fxd->tv_zbpxz, QStringLiteral("常数"));
        // The constant 5 gives a value range that starts at 5 and is main_count values wide, hence
        // the - 1 in the upper end.
        QCOMPARE(f_zbpxz_fxd->value_min, 5);
        QCOMPARE(f_zbpxz_fxd->value_max, 5 + main_count - 1);
        QCOMPARE(f_zbpxz_fxd->windowTitle(), QStringLiteral("常数"));
        QCOMPARE(f_zbpxz_fxd->status_panel0->text(), QStringLiteral("常数的信号图"));
        // The values of the indicator in the viewer are kept in field 22 of the shared records, so
        // the last record holds the constant.
        QCOMPARE(work_dm->record(work_dm->record_count()).fields[22], 5);

        click_node(f_fxd->tv_zbpxz, QStringLiteral("坏指标"));
        QCOMPARE(session->messages.last(), QStringLiteral("无权限使用该指标，或指标有误"));
        // An indicator that fails must leave the viewer and the stored values of the previous one
        // as they were: the title stays and field 22 still reads 5.
        QCOMPARE(f_zbpxz_fxd->windowTitle(), QStringLiteral("常数"));
        QCOMPARE(work_dm->record(1).fields[22], 5);
    }

    void the_filter_button_hands_the_indicator_to_its_area() {
        zb_collect.self_groups = {{{{"z_hz", "主区和值"}, {"f_num1", "副区一"}}, "测试"}};
        recording_services fake;
        // The form calls its services through this pointer, so the fake records the requests and
        // the workbench is not involved.
        f_fxd->services = &fake;
        w->n_fxd->trigger();
        f_fxd->pc_redfxd->setCurrentWidget(f_fxd->ts_zbpxz);
        click_node(f_fxd->tv_zbpxz, QStringLiteral("测试"));
        // A group node is no indicator, so there is nothing to hand over and the button is
        // disabled.
        QVERIFY(!f_fxd->b_zbpxz_filter->isEnabled());
        click_node(f_fxd->tv_zbpxz, QStringLiteral("主区和值"));
        QTest::mouseClick(f_fxd->b_zbpxz_filter, Qt::LeftButton);
        click_node(f_fxd->tv_zbpxz, QStringLiteral("副区一"));
        QTest::mouseClick(f_fxd->b_zbpxz_filter, Qt::LeftButton);
        // The filter drops other recorded calls. z_hz goes out through addforselfzb and f_num1
        // through addforfqselfzb, in the order of the clicks.
        QCOMPARE(fake.calls.filter(QStringLiteral("addfor")),
                 (QStringList{"addforselfzb z_hz 主区和值", "addforfqselfzb f_num1 副区一"}));
        // The fake lives on the stack of this test, so the form gets the real services back before
        // it goes.
        f_fxd->services = &::services();
    }

    void the_filter_button_adds_a_condition_to_the_workbench() {
        zb_collect.self_groups = {{{{"z_hz", "主区和值"}}, "测试"}};
        w->n_fxd->trigger();
        f_fxd->pc_redfxd->setCurrentWidget(f_fxd->ts_zbpxz);
        click_node(f_fxd->tv_zbpxz, QStringLiteral("主区和值"));
        QVERIFY(f_zh);
        const int before = f_zh->lb_selfzb->count();
        // Has to be set up before the click, because the click opens a modal dialog and does not
        // return until that dialog is closed.
        on_modal<Tf_getchoiceextend_plus>([](Tf_getchoiceextend_plus* d) {
            d->check_values({700});
            d->b_ok->click();
        });
        QTest::mouseClick(f_fxd->b_zbpxz_filter, Qt::LeftButton);
        QCOMPARE(f_zh->lb_selfzb->count(), before + 1);
        // The new condition is appended, so its index equals the old count.
        QVERIFY(f_zh->lb_selfzb->item(before)->text().contains(QStringLiteral("取值: 700")));
        QVERIFY(
            session->messages.last().contains(QStringLiteral("现已成功导出到超强组号的自定义指标条件中")));
    }

    void every_fifth_wheel_notch_steps_the_active_page() {
        w->n_fxd->trigger();
        f_fxd->pc_redfxd->setCurrentWidget(f_fxd->ts_fbd);
        auto* fbd = named_child<QWidget>(f_fxd, "p_fbd");
        auto* fbd_bar = named_child<QScrollBar>(fbd, "sb_fbd_v");
        // The range and value are set by hand, well away from both ends, so that a step in either
        // direction can't be cut off.
        fbd_bar->setRange(1, 100);
        fbd_bar->setValue(50);
        // The count of notches is a global that outlives a test, so it starts from zero here.
        wheel_count = 0;
        notches(fbd, 4);
        QCOMPARE(fbd_bar->value(), 50);
        notches(fbd, 1);
        QCOMPARE(fbd_bar->value(), 49); // wheel up goes back
        // A touchpad's small deltas make one notch together.
        notches(fbd, 4, -120);
        // Four full notches give -480 and seven small turns of -15 give -105, together -585, short
        // of the -600 that five notches make. The next -15 reaches it and the bar moves from 49 to
        // 50.
        notches(fbd, 7, -15);
        QCOMPARE(fbd_bar->value(), 49);
        notches(fbd, 1, -15);
        QCOMPARE(fbd_bar->value(), 50);

        // On 纵向走势 the chart tree with the focus keeps the wheel for itself.
        f_fxd->pc_redfxd->setCurrentWidget(f_fxd->ts_ver_zsd);
        auto* ver_bar = named_child<QScrollBar>(f_fxd, "sb_ver_zsd_v");
        auto* chart_tree = named_child<QTreeWidget>(f_fxd, "tv_grid");
        ver_bar->setRange(1, 100);
        ver_bar->setValue(10);
        w->activateWindow();
        // A widget has the keyboard focus only in the active window, so hasFocus below would fail
        // without this wait.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        auto* picture = f_fxd->findChild<QWidget*>(QStringLiteral("i_ver_zsd"));
        chart_tree->setFocus();
        QVERIFY(chart_tree->hasFocus());
        notches(picture, 5, -120);
        QCOMPARE(ver_bar->value(), 10);
        ver_bar->setFocus();
        notches(picture, 5, -120);
        // One step and not two: the five notches turned while the tree had the focus are not made
        // up for later.
        QCOMPARE(ver_bar->value(), 11);
    }
};

REGISTER_APP_TEST(analysis_form_test);
#include "analysis_form_test.moc"

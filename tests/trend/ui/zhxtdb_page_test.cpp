// 形态图表 opened as the combination workbench's link opens it, as a user sees it: the grid of a
// small keno history with its coloured pattern letters, the right press on the grid and the
// export of a pattern column as a condition of the workbench, which 形态走势's 过滤设置 shares.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>
#include <memory>
#include <numeric>

#include "app/main_window.h"
#include "app_test_support.h"
#include "combination/globals.h"
#include "combination/ui/quick_values_dialogs.h"
#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "history_fixture.h"
#include "named_child.h"
#include "recording_services.h"
#include "trend/ui/analysis_form.h"
#include "trend/ui/style_list_dialogs.h"
#include "trend/ui/zbzhxt_page.h"
#include "trend/ui/zhxtdb_page.h"
#include "widgets/choice_dialogs.h"
#include "widgets/indicator_dialogs.h"

namespace {
// Closing text of the message given to add_selfzb_condition. Two tests compare the whole call, so
// one changed character here fails both.
const QString message_tail = QStringLiteral("指标组合形态设置条件现已成功导出到超强组号，可在超强组号中的自定"
                                            "义指标列表中查看。点击过滤即可得到投注结果。");

// Builds a draw of 20 evenly spaced numbers. The last is first + 19 * step, so run_of(2, 2) ends
// at 40 and run_of(5, 3) at 62; the caller must choose values that stay within 1..80.
std::vector<int> run_of(int first, int step) {
    std::vector<int> draw(20);
    for (int i = 0; i < 20; ++i)
        draw[size_t(i)] = first + i * step;
    return draw;
}

// Which of red, green and blue the pixels of an area show (antialiased text included).
struct hues {
    // These are pixel counts, not flags: a test can ask for more than a few pixels of one hue and
    // for exactly none of another.
    int red = 0, green = 0, blue = 0;
};
// Scans the area with both edges included, as QRect::bottom() and right() name the last row and
// column inside it. The area has to lie within the image.
hues hues_in(const QImage& image, const QRect& area) {
    hues h;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel counts only when one channel is strong and the other two are weak, so white,
            // grey and black add nothing. Red blended half into white, about (255, 127, 127), is
            // not counted either; green is accepted from 71 up, which admits dark greens.
            h.red += c.red() > 150 && c.green() < 110 && c.blue() < 110;
            h.green += c.green() > 70 && c.red() < 90 && c.blue() < 90;
            h.blue += c.blue() > 150 && c.red() < 110 && c.green() < 110;
        }
    return h;
}
} // namespace

// QtTest runs the private slots on one object, with init before each test and cleanup after it.
// The window and session are therefore new for each test, while page and fake carry over from the
// last one.
class zhxtdb_page_test : public QObject {
    Q_OBJECT
private:
    // Declared before w so that the window is destroyed first if cleanup has not already done it.
    std::unique_ptr<app_session> session;
    std::unique_ptr<Tf_main> w;
    // Borrowed from f_fxd by open_page and not cleared by cleanup, so a test has to call open_page
    // before it uses this pointer.
    zhxtdb_page* page = nullptr;
    // Stands in for the services f_fxd uses: calls lists what was asked as text, in order, and
    // values is the answer given to the value picker.
    recording_services fake;

    QTableView* grid() { return page->sg_zhxtdb; }
    QString text(int row, int col) { return grid()->model()->index(row, col).data().toString(); }
    QString header(int col) { return grid()->model()->headerData(col, Qt::Horizontal).toString(); }
    // Scrolls before measuring, because visualRect is in viewport coordinates and a cell out of
    // view would give a rectangle that a press or a grabbed image misses. Calling it can therefore
    // move the grid.
    QRect cell(int row, int col) {
        grid()->scrollTo(grid()->model()->index(row, col));
        return grid()->visualRect(grid()->model()->index(row, col));
    }
    // Sends the press alone, without a release, and to the viewport, which is the widget that
    // receives an item view's mouse events.
    void right_press(int row, int col) {
        QTest::mousePress(grid()->viewport(), Qt::RightButton, {}, cell(row, col).center());
    }

    // As the workbench's link: the page made current, then 综合分析.
    void open_page() {
        f_fxd->pc_redfxd->setCurrentWidget(f_fxd->ts_zhxtdb);
        w->n_fxd->trigger();
        page = f_fxd->p_zhxtdb_page;
        QApplication::processEvents();
    }

private slots:
    // The session comes first because the window is opened on it. The group file is written before
    // the kind change is delivered, and fake is installed last, after the calls left by the
    // previous test are dropped. Its values are not reset, so a test that reaches the picker sets
    // them itself.
    void init() {
        session = std::make_unique<app_session>();
        w = open_keno_window(*session, QSize(1280, 900));
        write_file_atomic(session->path("save/zbzhxt_20.txt").toStdString(),
                          utf8_to_gbk("三码        z_num1 z_num2  z_num3\r\n"));
        f_fxd->deliver(WM_KIND_CHANGED);
        // Three keno draws: 1..20, 2..40 even, 5..81-ish by 3 kept within 1..80.
        fill_work_dm({run_of(1, 1), run_of(2, 2), run_of(5, 3)});
        fake.calls.clear();
        f_fxd->services = &fake;
    }
    // Runs after a failed test too, so shared state is put back here: f_fxd must not keep pointing
    // at fake, and the global condition count may have been left at its limit. The window goes
    // before the session it was opened on.
    void cleanup() {
        if (f_fxd)
            f_fxd->services = &::services();
        zh_selfzb.count = 0;
        w.reset();
        session.reset();
    }

    void the_grid_shows_each_period_with_its_patterns() {
        open_page();
        QVERIFY(grid()->isVisible());
        // Only the code at the end of the field is checked, not the name in front of it.
        QCOMPARE(page->e_zhxtdb_zb[2]->text().endsWith(QStringLiteral(" z_num3")), true);
        QCOMPARE(grid()->model()->rowCount(), 3);
        // Period, draw and three indicators make 5 columns, and 11 patterns follow them. With two
        // indicators the total is 15.
        QCOMPARE(grid()->model()->columnCount(), 16);
        const QStringList headers{"期数", "开奖号码", "指标一",     "指标二", "指标三", "奇偶",
                                  "质合", "尾的大小", "尾的大中小", "012路",  "复隔中", "邻孤传",
                                  "阴阳", "升降",     "升平降",     "上下平"};
        for (int c = 0; c < 16; ++c)
            QCOMPARE(header(c), headers[c]);
        QCOMPARE(text(0, 0), QStringLiteral("2020001"));
        QCOMPARE(text(0, 1), QStringLiteral("01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 "));
        // Indicators 1, 2, 3 in the first period: 奇偶奇, all prime (1 counts), remainders 1 2 0;
        // against itself every indicator falls (升降) and repeats (复隔中).
        const QStringList first{"1", "2", "3", "奇偶奇", "质质质", "小小小", "小小中", "120", "复复复"};
        for (int c = 0; c < first.size(); ++c)
            QCOMPARE(text(0, c + 2), first[c]);
        QCOMPARE(text(0, 13), QStringLiteral("降降降"));
        // 2 4 6 after 1 2 3: all rise and are even; 4 is 1 off 3, 2 repeats a previous value.
        QCOMPARE(text(1, 5), QStringLiteral("偶偶偶"));
        QCOMPARE(text(1, 13), QStringLiteral("升升升"));
        // The last letter is 孤 because 6 is neither among 1 2 3 nor next to one of them.
        QCOMPARE(text(1, 11), QStringLiteral("传邻孤"));
        // The whole draw fits its column; the last period is the current cell, in view.
        QVERIFY(cell(0, 1).width() >= grid()->fontMetrics().horizontalAdvance(text(0, 1)));
        // Column 5 is the first pattern column when three indicators are shown.
        QCOMPARE(grid()->currentIndex(), grid()->model()->index(2, 5));
        QCOMPARE(grid()->model()->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
        QCOMPARE(grid()->model()->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
        QCOMPARE(page->l_zhxtdb_hint->text(),
                 QStringLiteral("如需转至过滤，请在要过滤的形态所在列上右击鼠标弹出菜单，进入过滤设置"));

        // Two indicators: the third field is off and the patterns start at column 4.
        QTest::mouseClick(page->rb_zhxtdb_2zb, Qt::LeftButton);
        QVERIFY(!page->e_zhxtdb_zb[2]->isEnabled());
        QCOMPARE(grid()->model()->columnCount(), 15);
        QCOMPARE(header(4), QStringLiteral("奇偶"));
        QCOMPARE(text(0, 4), QStringLiteral("奇偶"));
        // 012路 moves from column 9 to 8 with the third indicator gone, and its text shrinks from
        // 120 to 12.
        QCOMPARE(text(0, 8), QStringLiteral("12"));

        // An indicator that does not compile is named; no row keeps an earlier period's texts.
        page->e_zhxtdb_zb[1]->setText(QStringLiteral("no_such_zb"));
        page->b_zhxtdb_refresh->click();
        QCOMPARE(session->messages.last(), QStringLiteral("第二个公式有误"));
        // The rows remain but all 45 cells are blank, the period and draw columns included.
        QCOMPARE(grid()->model()->rowCount(), 3);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 15; ++c)
                QVERIFY(text(r, c).isEmpty());

        // A change of kind sets three indicators without a click; the next showing applies the
        // group again and the third field can be picked.
        f_fxd->deliver(WM_KIND_CHANGED);
        f_fxd->show_page(f_fxd->ts_zhxtdb);
        QVERIFY(page->e_zhxtdb_zb[2]->isEnabled());
        QCOMPARE(grid()->model()->columnCount(), 16);
        QCOMPARE(text(0, 5), QStringLiteral("奇偶奇"));
    }

    void fields_take_a_picked_indicator_and_a_chosen_group() {
        open_page();
        // The handler is set before the click, since the click does not return until the modal
        // dialog has been closed.
        on_modal<Tf_zbchoose>([](Tf_zbchoose* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("指标选择"));
            QCOMPARE(d->e_zbcode->text(), QStringLiteral("z_num2"));
            d->e_zbname->setText(QStringLiteral("第四位"));
            d->e_zbcode->setText(QStringLiteral(" z_num4 "));
            d->b_ok->click();
        });
        QTest::mouseClick(page->e_zhxtdb_zb[1], Qt::LeftButton);
        // The spaces typed around the code are trimmed, leaving one between name and code. The
        // grid follows without a refresh: the first period is 1..20, so z_num4 reads 4.
        QCOMPARE(page->e_zhxtdb_zb[1]->text(), QStringLiteral("第四位 z_num4"));
        QCOMPARE(text(0, 3), QStringLiteral("4"));

        // 设置 edits the list both pattern pages share; the file is rewritten and nothing chosen.
        on_modal<Tf_regularzbzhset>([](Tf_regularzbzhset* d) {
            // The inner handler has to be in place before the add button opens the second dialog
            // on top of the first. Button1 then ends the outer dialog.
            on_modal<Tf_regularzbzh>([](Tf_regularzbzh* item) {
                item->Edit1->setText(QStringLiteral("尾三"));
                item->Edit2->setText(QStringLiteral("z_num18 z_num19 z_num20"));
                item->b_ok->click();
            });
            d->b_zbzhfx_add->click();
            d->Button1->click();
        });
        page->b_zhxtdb_set->click();
        for (QComboBox* box : {named_child<QComboBox>(f_fxd, "cb_zbzhxt_style"),
                               named_child<QComboBox>(f_fxd, "cb_zhxtdb_style")}) {
            QCOMPARE(box->count(), 2);
            QCOMPARE(box->itemText(1), QStringLiteral("尾三        z_num18 z_num19 z_num20"));
            QCOMPARE(box->currentIndex(), -1);
        }
        QCOMPARE(read_file_bytes(session->path("save/zbzhxt_20.txt").toStdString()),
                 utf8_to_gbk("三码        z_num1 z_num2  z_num3\r\n尾三        z_num18 z_num19 z_num20\r\n"));
        // Picking a group fills the fields and recalculates the grid at once. In the first period
        // a number equals its position, hence 18 and 20.
        page->cb_zhxtdb_style->setCurrentIndex(1);
        QVERIFY(page->e_zhxtdb_zb[0]->text().endsWith(QStringLiteral(" z_num18")));
        QCOMPARE(text(0, 2), QStringLiteral("18"));
        QCOMPARE(text(0, 4), QStringLiteral("20"));
    }

    void each_letter_is_painted_in_its_own_box() {
        open_page();
        // The width of one full-width character, taken as the width of one letter's box.
        const int box = grid()->fontMetrics().horizontalAdvance(QStringLiteral("邻"));
        // 奇偶奇 red green red; 120 blue green red.
        const struct {
            int col;
            QString label;
            QList<QColor> colours;
        } cases[] = {{5, "奇偶奇", {Qt::red, Qt::green, Qt::red}},
                     {9, "120", {Qt::blue, Qt::green, Qt::red}}};
        for (const auto& c : cases) {
            QCOMPARE(text(0, c.col), c.label);
            const QRect r = cell(0, c.col);
            // Grabbed after cell() has scrolled, so that the picture and r agree. Image pixels
            // match viewport coordinates only at a device pixel ratio of 1.
            const QImage image = grid()->viewport()->grab().toImage();
            // The three boxes are centred in the cell: with a width of 100 and a box of 12 the
            // first starts 32 pixels in. Each box is then trimmed by a pixel on every side to keep
            // a neighbour's edge out of the count.
            const int left = r.left() + (r.width() - 3 * box) / 2;
            for (int i = 0; i < 3; ++i) {
                const hues h =
                    hues_in(image, QRect(left + i * box, r.top(), box, r.height()).adjusted(1, 1, -1, -1));
                const QColor want = c.colours[i];
                QVERIFY2((want == QColor(Qt::red)     ? h.red
                          : want == QColor(Qt::green) ? h.green
                                                      : h.blue) > 3,
                         qPrintable(c.label + QString::number(i)));
                // The hue that is wanted compares 0 with 0 here, so these three checks only demand
                // that the other two hues are absent.
                QCOMPARE(want == QColor(Qt::red) ? 0 : h.red, 0);
                QCOMPARE(want == QColor(Qt::green) ? 0 : h.green, 0);
                QCOMPARE(want == QColor(Qt::blue) ? 0 : h.blue, 0);
            }
        }
    }

    void a_right_press_offers_the_filter_only_over_pattern_columns() {
        open_page();
        // Period, draw and third indicator: none is a pattern column. The action is triggered
        // directly as well, to show that the command itself does nothing there, not just that the
        // menu stays shut.
        for (int col : {0, 1, 4}) {
            right_press(1, col);
            QVERIFY(!page->pm_zhxtdb->isVisible());
            page->n_xtdb_filter->trigger();
        }
        // The last press, on model row 1 and column 4, is remembered although no menu opened. The
        // stored row is one higher than the model's, while the column is the same.
        QCOMPARE(page->zhxtdb_hit_col, 4);
        QCOMPARE(page->zhxtdb_hit_row, 2);
        QVERIFY(fake.calls.isEmpty());

        right_press(1, 5);
        QVERIFY(page->pm_zhxtdb->isVisible());
        QCOMPARE(page->pm_zhxtdb->actions(), QList<QAction*>{page->n_xtdb_filter});
        QCOMPARE(page->n_xtdb_filter->text(), QStringLiteral("过滤设置"));
        page->pm_zhxtdb->close();
    }

    void a_pattern_column_becomes_one_condition() {
        open_page();
        QTest::mouseClick(page->rb_zhxtdb_2zb, Qt::LeftButton);
        // Column 4 is the first pattern column once two indicators are chosen, and its formula
        // ends in 0.
        const QString formula = QStringLiteral("e_2zbxt(z_num1,z_num2,0)");
        // In the condition's line each value is followed by two spaces, so 0 and 3 give "0  3  ".
        // The second case checks nothing, yet a condition is still added, with an empty list and
        // 容错 after the name.
        const struct {
            QList<int> checked;
            bool tolerant;
            QString name;
            QString line;
        } cases[] = {
            {{0, 3}, false, formula, formula + "  取值: 0  3  "},
            {{}, true, QStringLiteral("奇偶形态"), QStringLiteral("奇偶形态  容错  取值: ")},
        };
        for (const auto& c : cases) {
            fake.calls.clear();
            right_press(2, 4);
            QVERIFY(page->pm_zhxtdb->isVisible());
            std::vector<int32_t> values(c.checked.begin(), c.checked.end());
            fake.values = picked_values{c.name, values, c.tolerant};
            page->pm_zhxtdb->close();
            page->n_xtdb_filter->trigger();
            // The whole list is compared, so an extra call or another order fails. The choices
            // number the ordered pairs with 奇 as 0 and 偶 as 1: 偶奇 is 2 * 1 + 0 = 2.
            QCOMPARE(fake.calls,
                     (QStringList{"close_standalone_viewer",
                                  "pick_listed_values " + formula + " 0=  奇奇|1=  奇偶|2=  偶奇|3=  偶偶",
                                  "add_selfzb_condition " + c.name + " " + formula + " | " + c.line + " | " +
                                      message_tail}));
        }
    }

    void the_trend_page_exports_its_pattern_the_same_way() {
        f_fxd->pc_redfxd->setCurrentWidget(f_fxd->ts_zbzhxt);
        w->n_fxd->trigger();
        zbzhxt_page* trend = f_fxd->p_zbzhxt_page;
        // A more statistic: the workbench's own import picks the values.
        QTest::mouseClick(trend->rb_morezhzb, Qt::LeftButton);
        trend->cb_morezhzb->setCurrentIndex(trend->cb_morezhzb->findText(QStringLiteral("和值")));
        fake.calls.clear();
        trend->b_zbzhxt_filterset->click();
        const QString sum = QStringLiteral("e_3zbxt(z_num1,z_num2,z_num3,32)");
        // No pick_listed_values call appears for this statistic; the formula goes straight to
        // addforselfzb, given twice.
        QCOMPARE(fake.calls, (QStringList{"close_standalone_viewer", "addforselfzb " + sum + " " + sum}));

        // 组选奇偶 of two indicators with 0 and 2 checked.
        QTest::mouseClick(trend->rb_zbzhxt_2, Qt::LeftButton);
        QTest::mouseClick(trend->rb_kind[1], Qt::LeftButton);
        const QString pair = QStringLiteral("e_2zbxt(z_num1,z_num2,1)");
        fake.values = picked_values{pair, {0, 2}, false};
        fake.calls.clear();
        trend->b_zbzhxt_filterset->click();
        // Order does not matter in this pattern, so 奇偶 and 偶奇 share value 1 and three choices are
        // offered instead of four.
        QCOMPARE(fake.calls, (QStringList{"close_standalone_viewer",
                                          "pick_listed_values " + pair + " 0=  两奇|1=  一奇一偶|2=  两偶",
                                          "add_selfzb_condition " + pair + " " + pair + " | " + pair +
                                              "  取值: 0  2   | " + message_tail}));
    }

    void a_refused_export_appends_nothing() {
        open_page();
        // One case has a bad formula with room to spare, the other a good formula with the list
        // already full, so each refusal has a single cause.
        const struct {
            const char* field1;
            int conditions;
            QString message;
        } cases[] = {
            {"no_such_zb", 0, QStringLiteral("无权限使用该指标，或指标有误")},
            {"z_num1", tselfzb::capacity, QStringLiteral("最多可添加2000个自定义指标条件")},
        };
        for (const auto& c : cases) {
            page->e_zhxtdb_zb[0]->setText(QString::fromLatin1(c.field1));
            zh_selfzb.count = c.conditions;
            fake.calls.clear();
            right_press(1, 6);
            // The menu opens in both cases, as column 6 is a pattern column; the refusal comes
            // only when the command runs.
            QVERIFY(page->pm_zhxtdb->isVisible());
            page->pm_zhxtdb->close();
            page->n_xtdb_filter->trigger();
            QCOMPARE(session->messages.last(), c.message);
            // The prefix covers both addforselfzb and add_selfzb_condition. Other calls, such as
            // closing the viewer, are allowed.
            for (const QString& call : fake.calls)
                QVERIFY(!call.startsWith(QStringLiteral("add")));
            QVERIFY(!f_xtqz || !f_xtqz->isVisible());
        }
        zh_selfzb.count = 0;
    }
};

// The .moc include after this is needed because a Q_OBJECT class declared in a .cpp file has its
// meta-object code generated there; without it the test would not link.
REGISTER_APP_TEST(zhxtdb_page_test);
#include "zhxtdb_page_test.moc"

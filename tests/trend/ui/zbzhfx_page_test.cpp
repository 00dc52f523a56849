// 指标组合 on the keno history, opened as the combination workbench's link opens it, as a user
// sees it: the shared workbench chart (window, prediction frame, crosshair, chart look), the saved
// indicator groups with their list dialogs, and the hand-over to the workbench.
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtTest>
#include <memory>
#include <numeric>

#include "app/main_window.h"
#include "app_test_support.h"
#include "combination/ui/value_picker_dialog.h"
#include "core/draw/datainfo.h"
#include "core/draw/draw_table.h"
#include "core/draw/prediction_row.h"
#include "core/globals.h"
#include "core/paint/color.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/zb_collect.h"
#include "named_child.h"
#include "recording_services.h"
#include "trend/ui/analysis_form.h"
#include "trend/ui/style_list_dialogs.h"
#include "trend/ui/workbench_chart.h"
#include "trend/ui/zbzhfx_page.h"
#include "widgets/chart_look.h"
#include "widgets/chart_set_dialog.h"
#include "widgets/color_box.h"
#include "widgets/ftc_chart_view.h"

namespace {
// The colour of the dashed frame round the prediction row. The tests find the frame by counting
// pixels of exactly this colour, so a change of the frame's colour has to be made here too.
const QColor marker_green(0, 128, 0);

// Counts exact matches, so pixels blended by smoothing do not count and callers compare with a low
// bound instead of an exact length. Both ends of the area are included, and it should lie inside
// the image.
int pixels_of(const QImage& image, const QColor& colour, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

// The texts from top to bottom, so that a whole list can be compared at once, order included.
QStringList list_texts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}
} // namespace

// Each test gets a session and a main window of its own. page and chart are borrowed from the
// analysis form and set by open_page, so a test calls that before it uses them or the picture
// helpers.
class zbzhfx_page_test : public QObject {
    Q_OBJECT
private:
    // Declared before the window so that the window is destroyed first in any case; cleanup keeps
    // the same order.
    std::unique_ptr<app_session> session;
    std::unique_ptr<Tf_main> w;
    zbzhfx_page* page = nullptr;
    workbench_chart* chart = nullptr;

    // As the workbench's link: the page made current, then 综合分析.
    void open_page() {
        // The tab is chosen before the form is opened, so the form comes up on this page and fills
        // its chart. The pointers are fetched after that.
        f_fxd->pc_redfxd->setCurrentWidget(f_fxd->ts_zbzhfx);
        w->n_fxd->trigger();
        page = f_fxd->p_zbzhfx_page;
        chart = page->chart_zbzhfx;
    }
    // The chart as shown, and where its plot and points are in that picture.
    QImage picture() {
        // The scene takes changes in when the event loop runs.
        QApplication::processEvents();
        // Grabs the whole view and not just its viewport, so positions in the viewport need
        // offset() added before they fit this picture.
        return chart->view->grab().toImage();
    }
    QPoint offset() { return chart->view->viewport()->mapTo(chart->view, QPoint()); }
    // The plot drawn in by 2 pixels on each side, which keeps its border out of the pixel counts,
    // and moved to the coordinates of picture().
    QRect plot() { return chart->chart->plotArea().toRect().adjusted(2, 2, -2, -2).translated(offset()); }
    // Takes the position on the line's axes for the value 0. The callers use x alone, so the
    // height does not matter.
    QPoint point_at(double x) {
        return chart->chart->mapToPosition(QPointF(x, 0), chart->line).toPoint() + offset();
    }

private slots:
    void init() {
        session = std::make_unique<app_session>();
        w = open_keno_window(*session, QSize(1280, 900));
    }
    void cleanup() {
        w.reset();
        session.reset();
    }

    void the_link_shows_the_last_page_of_the_combined_feature() {
        const int n = work_dm->record_count();
        QVERIFY(n > 200);
        put_prediction_row(
            *work_dm,
            std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 0);
        // Some record other than the last is made current; the check for 5 after opening shows
        // that filling the chart leaves the table's position alone.
        work_dm->set_rec_no(5);
        open_page();
        QVERIFY(chart->isVisible());
        QCOMPARE(chart->chart->title(), QStringLiteral("当前指标组合的奇数个数的走势图"));
        QCOMPARE(work_dm->rec_no(), 5);
        // The prediction row is one more record after the n drawn ones, and so one more point.
        const int points = n + 1;
        QCOMPARE(int(chart->values().size()), points);
        QCOMPARE(chart->scroll_bar->maximum(), points - 1);
        // A page is 70 places wide. With 300 points, numbered from 0, the axis runs from 231 to
        // 300 while the last point is 299, so one place stays free at the right and 69 points are
        // in view.
        QCOMPARE(chart->scroll_bar->value(), points - 70 + 1);
        QCOMPARE(chart->axis_x->min(), double(points - 70 + 1));
        QCOMPARE(chart->axis_x->max(), double(points));
        QCOMPARE(chart->axis_x->categoriesLabels().last(), QStringLiteral("预测区"));
        // The labels of the points in view: every n-th, counted back from the last, as many as
        // the plot's width holds side by side.
        const QStringList shown = chart->axis_x->categoriesLabels();
        // The step between labels, 69 divided by their number and rounded up. With 12 labels that
        // is (69 + 11) / 12 = 6.
        const int every = (69 + int(shown.size()) - 1) / int(shown.size());
        // Starts at 1 because the last label is the prediction row's, checked above. Records count
        // from 1 and points from 0: with 300 points and a step of 6, the label before the last is
        // point 293, which is record 294.
        for (int j = 1; j < shown.size(); ++j)
            QCOMPARE(shown[shown.size() - 1 - j],
                     QString::number(work_dm->record(points - j * every).fields[0]));
        // The leftmost label must belong to a point in view. With the same numbers it is 299 - 11
        // * 6 = 233, not below 231.
        QVERIFY(points - 1 - (shown.size() - 1) * every >= points - 69);

        // The dashed frame stands around the last point, the prediction row.
        QImage image = picture();
        // A box 60 pixels wide round the last point, as high as the plot. The count over the whole
        // picture must equal the count in this box, so the colour appears nowhere else.
        const QRect around(point_at(points - 1).x() - 30, plot().top(), 60, plot().height());
        QVERIFY(pixels_of(image, marker_green, around) > 20);
        QCOMPARE(pixels_of(image, marker_green, image.rect().adjusted(0, 0, -1, -1)),
                 pixels_of(image, marker_green, around));
        // Scrolled back, the prediction row is out of view and so is its frame.
        chart->scroll_bar->setValue(0);
        // At the start the page has no free place: points 0 to 69 are in view, and the last label
        // is that of point 69, record 70.
        QCOMPARE(chart->axis_x->min(), 0.0);
        QCOMPARE(chart->axis_x->max(), 69.0);
        QCOMPARE(chart->axis_x->categoriesLabels().last(), QString::number(work_dm->record(70).fields[0]));
        QCOMPARE(pixels_of(picture(), marker_green, picture().rect().adjusted(0, 0, -1, -1)), 0);

        // Without a prediction row there is no frame.
        QVERIFY(remove_prediction_row(*work_dm));
        // Removing the row changes the table alone; the chart is filled again by the refresh,
        // after which the last label is record n.
        page->b_zbzhfx_refresh->click();
        QCOMPARE(chart->axis_x->categoriesLabels().last(), QString::number(work_dm->record(n).fields[0]));
        image = picture();
        QCOMPARE(pixels_of(image, marker_green, image.rect().adjusted(0, 0, -1, -1)), 0);
    }

    void the_boxes_switch_the_series_and_the_zoom_keeps_its_page() {
        open_page();
        QVERIFY(chart->line->isVisible());
        QVERIFY(!chart->bars->isVisible());
        // The order of the series is the order of painting, so the bars come first and the line
        // stays visible on top of them.
        QCOMPARE(chart->chart->series().indexOf(chart->bars), 0);
        QCOMPARE(chart->chart->series().indexOf(chart->line), 1);
        QCOMPARE(chart->bars->name(), QStringLiteral("振幅"));
        QTest::mouseClick(chart->show_bars, Qt::LeftButton);
        QTest::mouseClick(chart->show_line, Qt::LeftButton);
        QVERIFY(!chart->line->isVisible());
        QVERIFY(chart->bars->isVisible());

        const int n = work_dm->record_count();
        const double max = chart->axis_x->max();
        // Zooming in takes 5 points off the left and keeps the right end. With 300 records the
        // axis goes from 231 to 236 and still ends at 300.
        QTest::mouseClick(chart->larger, Qt::LeftButton);
        QCOMPARE(chart->axis_x->min(), double(n - 70 + 1 + 5));
        QCOMPARE(chart->axis_x->max(), max);
        QCOMPARE(chart->scroll_bar->value(), n - 70 + 1 + 5);
        // The next fill shows 65 points.
        page->b_zbzhfx_refresh->click();
        // The zoomed page size outlives the refill: 300 - 65 + 1 is again 236. Zooming out then
        // gives the 5 points back, to 231.
        QCOMPARE(chart->axis_x->min(), double(n - 65 + 1));
        QCOMPARE(chart->scroll_bar->value(), n - 65 + 1);
        QTest::mouseClick(chart->smaller, Qt::LeftButton);
        QCOMPARE(chart->axis_x->min(), double(n - 70 + 1));
    }

    void one_crosshair_follows_the_mouse() {
        open_page();
        QWidget* viewport = chart->view->viewport();
        // Taken before the mouse moves, so that black already in the chart can be told from the
        // black of the crosshair.
        const QImage without = picture();
        const QRect area = plot();
        // The two places differ in both x and y, so a crosshair left behind at the first would
        // show up as an extra row and column.
        const QPoint first = area.center() - QPoint(80, 40), second = area.center() + QPoint(60, 30);
        QTest::mouseMove(viewport, first - offset());
        QTest::mouseMove(viewport, second - offset());
        const QImage with = picture();
        // Rows and columns of the plot where a long dotted black line was drawn.
        auto drawn = [&](const QRect& line) {
            int n = 0;
            for (int y = line.top(); y <= line.bottom(); ++y)
                for (int x = line.left(); x <= line.right(); ++x)
                    n += with.pixelColor(x, y) == Qt::black && without.pixelColor(x, y) != Qt::black;
            return n;
        };
        QList<int> rows, columns;
        // The line is dotted, so a fifth of the length in newly black pixels is enough to count as
        // drawn. Exactly one row and one column, those of the second place, may reach it.
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (drawn(QRect(area.left(), y, area.width(), 1)) > area.width() / 5)
                rows << y;
        for (int x = area.left(); x <= area.right(); ++x)
            if (drawn(QRect(x, area.top(), 1, area.height())) > area.height() / 5)
                columns << x;
        QCOMPARE(rows, QList<int>{second.y()});
        QCOMPARE(columns, QList<int>{second.x()});
        // A fill forgets it.
        page->b_zbzhfx_refresh->click();
        QVERIFY(!chart->view->crosshair());
    }

    void chart_settings_recolour_the_line_on_ok_only() {
        open_page();
        // The chart look is a global shared beyond this chart, so it is kept here and put back at
        // the end for the tests that follow.
        const tcpdatainfo before = cp_datainfo;
        const QColor blue(0, 0, 255);
        QAction* item = chart->pm_chart_set->findChild<QAction*>(QStringLiteral("n_chart_set"));
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("图表设置"));
        // Prepares the next settings dialog to make the same changes and then press the given
        // button. Cancel and OK thus differ in nothing but the button. It is called before the
        // trigger, which blocks while the dialog is open.
        auto answer = [](QPushButton* Tf_chart_set::*button) {
            on_modal<Tf_chart_set>([button](Tf_chart_set* d) {
                d->ColorBox_line->set_color(rgb(0, 0, 255));
                d->cb_showpoint->setChecked(false);
                (d->*button)->click();
            });
        };
        answer(&Tf_chart_set::Button2);
        item->trigger();
        // After Button2 the blue must not appear; this also shows that the chart has no blue of
        // its own that would spoil the count after Button1.
        QCOMPARE(pixels_of(picture(), blue, plot()), 0);
        answer(&Tf_chart_set::Button1);
        item->trigger();
        QVERIFY(pixels_of(picture(), blue, plot()) > 50);
        cp_datainfo = before;
        apply_chart_look();
    }

    void saved_groups_fill_the_slots() {
        // One group a line in GBK, the name first and the codes after it, separated by blanks. The
        // second line is a single word without codes.
        write_file_atomic(session->path("save/zbzhfx_20.txt").toStdString(),
                          utf8_to_gbk("两码        z_num1   z_num2 no_such_zb\r\n空组\r\n"));
        // The form reads the file again on this message, so the list has its two entries before
        // the page is first opened.
        f_fxd->deliver(WM_KIND_CHANGED);
        QCOMPARE(named_child<QListWidget>(f_fxd, "lb_zbzhfx_style")->count(), 2);
        open_page();
        std::string name, caption;
        // A code that is found is shown with its name before it; one that is not found stands in
        // its slot as it was written.
        QVERIFY(find_zb_by_code("z_num1", name, caption));
        QCOMPARE(page->e_zbzhfx[0]->text(), QString::fromStdString(name + " z_num1"));
        QCOMPARE(page->e_zbzhfx[2]->text(), QStringLiteral("no_such_zb"));
        for (size_t i = 3; i < 7; ++i)
            QVERIFY(page->e_zbzhfx[i]->text().isEmpty());
        // The unknown code does not compile: reported, the chart left empty with its title.
        QCOMPARE(session->messages.last(), QStringLiteral("无权限使用该指标，或指标有误"));
        QCOMPARE(int(chart->values().size()), 0);
        QCOMPARE(chart->chart->title(), QStringLiteral("走势图"));

        // A group of one code clears the other slots.
        named_child<QListWidget>(f_fxd, "lb_zbzhfx_style")->setCurrentRow(1);
        // Selecting the row in code is not a click, so the click handler is called by hand.
        page->lb_zbzhfx_styleClick();
        QCOMPARE(page->e_zbzhfx[0]->text(), QStringLiteral("空组"));
        QVERIFY(page->e_zbzhfx[1]->text().isEmpty());

        // With no group selected the slots stay and the chart is drawn from them.
        page->e_zbzhfx[0]->setText(QStringLiteral("z_num1"));
        page->e_zbzhfx[1]->setText(QStringLiteral("z_num2"));
        named_child<QListWidget>(f_fxd, "lb_zbzhfx_style")->setCurrentRow(-1);
        // Runs the page's show step again. With a group selected it would fill the slots from that
        // group; with row -1 the typed codes must survive and be drawn.
        page->ts_zbzhfxShow();
        QCOMPARE(page->e_zbzhfx[0]->text(), QStringLiteral("z_num1"));
        QCOMPARE(int(chart->values().size()), work_dm->record_count());
    }

    void editing_the_saved_list_writes_it_and_a_cancel_changes_nothing() {
        open_page();
        const QString file = session->path("save/zbzhfx_20.txt");
        // The handler for the inner dialog is set inside the outer one, just before the click that
        // opens it, because that click returns only when the inner dialog has closed.
        on_modal<Tf_regularzbzhset>([](Tf_regularzbzhset* d) {
            on_modal<Tf_regularzbzh>([](Tf_regularzbzh* item) {
                item->Edit1->setText(QStringLiteral(" 三码 "));
                item->Edit2->setText(QStringLiteral("z_num1  z_num2 "));
                item->b_ok->click();
            });
            d->b_zbzhfx_add->click();
            d->Button1->click();
        });
        page->b_zbzhfx_set->click();
        // Blanks round the name and the codes are cut off, the two blanks between the codes stay,
        // and eight blanks join name and codes. The file holds the same line in GBK with a CR LF
        // end.
        QCOMPARE(list_texts(named_child<QListWidget>(f_fxd, "lb_zbzhfx_style")),
                 QStringList{"三码        z_num1  z_num2"});
        QCOMPARE(read_file_bytes(file.toStdString()), utf8_to_gbk("三码        z_num1  z_num2\r\n"));

        // The dialog works on its own copy of the list: it is emptied here and cancelled, and
        // neither the page's list nor the file may change.
        on_modal<Tf_regularzbzhset>([](Tf_regularzbzhset* d) {
            d->lb_zbzhfx_style->clear();
            d->Button2->click();
        });
        page->b_zbzhfx_set->click();
        QCOMPARE(list_texts(named_child<QListWidget>(f_fxd, "lb_zbzhfx_style")),
                 QStringList{"三码        z_num1  z_num2"});
        QCOMPARE(read_file_bytes(file.toStdString()), utf8_to_gbk("三码        z_num1  z_num2\r\n"));
    }

    void function_choices_show_their_parameters_and_picked_values() {
        open_page();
        QVERIFY(page->gb_zbzh_tz->isVisible());
        QVERIFY(!page->gb_zbzh_param->isVisible());
        // This function has four parameters, so fields 0 to 3 are shown and field 4 is hidden. The
        // title carries the formula, with the three codes followed by the four parameter values.
        QTest::mouseClick(page->rb_func[2], Qt::LeftButton); // 次数相关
        QVERIFY(!page->gb_zbzh_tz->isVisible());
        QVERIFY(page->gb_zbzh_param->isVisible());
        QCOMPARE(page->l_zbzh_param[0]->text(), QStringLiteral("统计期数"));
        QCOMPARE(page->l_zbzh_param[3]->text(), QStringLiteral("0代表重复不累加"));
        QVERIFY(page->cb_zbzh_param[3]->isVisible());
        QVERIFY(!page->cb_zbzh_param[4]->isVisible());
        QVERIFY(!page->l_zbzh_param[4]->isVisible());
        QCOMPARE(chart->chart->title(), QStringLiteral("combine_cs(z_num1,z_num2,z_num3,5,3,5,1)的走势图"));

        QTest::mouseClick(page->rb_func[6], Qt::LeftButton); // 值统计
        QVERIFY(!page->gb_zbzh_param->isVisible());
        QCOMPARE(chart->chart->title(),
                 QStringLiteral("combine_count_v(z_num1,z_num2,z_num3,jgf,1,2)的走势图"));
        on_modal<Tf_getchoiceextend_plus>([](Tf_getchoiceextend_plus* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("(取值选择)"));
            QVERIFY(!d->cb_selfzbrc->isVisible());
            // Checked out of order on purpose; the field and the formula get them sorted, as
            // 3,5,7.
            d->check_values({7, 3, 5});
            d->b_ok->click();
        });
        QTest::mouseClick(page->e_ztj, Qt::LeftButton);
        QCOMPARE(page->e_ztj->text(), QStringLiteral("3,5,7"));
        QCOMPARE(chart->chart->title(),
                 QStringLiteral("combine_count_v(z_num1,z_num2,z_num3,jgf,3,5,7)的走势图"));
        // One value for each record shows that the formula with the picked values was calculated
        // and not just put in the title.
        QCOMPARE(int(chart->values().size()), work_dm->record_count());
    }

    void the_combined_formula_goes_to_the_workbench_and_the_analysis() {
        recording_services fake;
        // Set before the page is opened, so both hand-overs go to the recorder. The pointer is put
        // back at the end because fake is a local that dies with this test.
        f_fxd->services = &fake;
        open_page();
        page->Button11->click();
        page->Button10->click();
        QCOMPARE(fake.calls,
                 (QStringList{"addforselfzb combine(z_num1,z_num2,z_num3,0) combine(z_num1,z_num2,z_num3,0)",
                              "analyse_in_indicator_management combine(z_num1,z_num2,z_num3,0) "
                              "combine(z_num1,z_num2,z_num3,0)"}));
        f_fxd->services = &::services();
    }

    void the_list_dialog_hands_back_what_was_edited() {
        // The dialog is shared through a global and may exist already from an earlier use, so it
        // is created just when there is none.
        if (!f_regularzbzhset)
            f_regularzbzhset = new Tf_regularzbzhset;
        Tf_regularzbzhset& d = *f_regularzbzhset;
        QStringList lines{"甲        z_num1 z_num2", "乙        z_num3", "丙"};
        // 修改 splits at the first blank; a name with a blank is refused and the dialog stays.
        on_modal<Tf_regularzbzhset>([this](Tf_regularzbzhset* d) {
            d->lb_zbzhfx_style->setCurrentRow(0);
            on_modal<Tf_regularzbzh>([this](Tf_regularzbzh* item) {
                QCOMPARE(item->windowTitle(), QStringLiteral("修改常用指标组合"));
                QCOMPARE(item->Edit1->text(), QStringLiteral("甲"));
                QCOMPARE(item->Edit2->text(), QStringLiteral("z_num1 z_num2"));
                item->Edit1->setText(QStringLiteral("甲 乙"));
                item->b_ok->click();
                QVERIFY(item->isVisible());
                QCOMPARE(session->messages.last(), QStringLiteral("指标组合命名中不能包含空格"));
                item->Edit1->setText(QStringLiteral("丁"));
                item->b_ok->click();
            });
            d->b_zbzhfx_modify->click();
            // The first line does not move up, the last not down, and nothing is said.
            const int said = session->messages.size();
            d->Button3->click();
            d->lb_zbzhfx_style->setCurrentRow(2);
            d->Button4->click();
            // No new message came from moving the first line up or the last one down. The next
            // Button3 moves 丙 from third to second place with the selection following it, so the
            // delete removes 丙 and leaves 丁 and 乙.
            QCOMPARE(session->messages.size(), said);
            d->Button3->click();
            d->b_zbzhfx_delete->click(); // 丙, now second
            d->Button1->click();
        });
        // edit returns true on Button1 and writes the edited lines back to its argument; on
        // Button2, below, it returns false and leaves them as they were.
        QVERIFY(d.edit(lines));
        QCOMPARE(lines, (QStringList{"丁        z_num1 z_num2", "乙        z_num3"}));

        on_modal<Tf_regularzbzhset>([](Tf_regularzbzhset* d) {
            d->lb_zbzhfx_style->setCurrentRow(-1);
            d->lb_zbzhfx_style->clearSelection();
            d->b_zbzhfx_delete->click();
            d->Button2->click();
        });
        QVERIFY(!d.edit(lines));
        QCOMPARE(session->messages.last(), QStringLiteral("请先选择你要删除的指标组合"));
        QCOMPARE(lines, (QStringList{"丁        z_num1 z_num2", "乙        z_num3"}));
    }

    void an_entry_without_a_name_is_refused() {
        if (!f_regularzbzhset)
            f_regularzbzhset = new Tf_regularzbzhset;
        QStringList lines{"甲        z_num1"};
        on_modal<Tf_regularzbzhset>([this](Tf_regularzbzhset* d) {
            on_modal<Tf_regularzbzh>([this](Tf_regularzbzh* item) {
                // The codes are typed while the name is empty. The refusal leaves the dialog open
                // with the codes still in it, so adding the name is enough for the second click to
                // succeed.
                QTest::keyClicks(item->Edit2, QStringLiteral("z_num2"));
                QTest::mouseClick(item->b_ok, Qt::LeftButton);
                QVERIFY(item->isVisible());
                QCOMPARE(session->messages.last(), QStringLiteral("指标组合命名不能为空"));
                QTest::keyClicks(item->Edit1, QStringLiteral("yi"));
                QTest::mouseClick(item->b_ok, Qt::LeftButton);
            });
            QTest::mouseClick(d->b_zbzhfx_add, Qt::LeftButton);
            QTest::mouseClick(d->Button1, Qt::LeftButton);
        });
        QVERIFY(f_regularzbzhset->edit(lines));
        // The new entry is added after the existing ones, joined with the same eight blanks.
        QCOMPARE(lines, (QStringList{"甲        z_num1", "yi        z_num2"}));
    }
};

REGISTER_APP_TEST(zbzhfx_page_test);
#include "zbzhfx_page_test.moc"

// 指标走势 as a user sees it: the two charts on their image, the memo, the display choice, the
// scroll bar, auto-scroll and the chart properties dialog; and a chart painted on an image.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>
#include <memory>

#include "app/main_window.h"
#include "app_test_support.h"
#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "history_fixture.h"
#include "recording_services.h"
#include "trend/ui/analysis_form.h"
#include "trend/ui/zbzs_page.h"
#include "trend/ui/zsd_painter.h"
#include "trend/ui/zsdset_dialog.h"
#include "widgets/indicator_dialogs.h"

namespace {
// qRgb sets full opacity, as pixel() returns it for an opaque image, so the colours can be
// compared directly.
const QRgb blue = qRgb(0, 0, 255);
const QRgb red = qRgb(255, 0, 0);

// Rows of the picture between top and bottom that hold a pixel of colour c.
int rows_with(const QImage& picture, QRgb c, int top, int bottom) {
    // Counts rows, not pixels: the break leaves a row at its first hit. A level line counts as one
    // row however long it is, while a steep one counts its height. bottom itself is not included.
    int rows = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) == c) {
                ++rows;
                break;
            }
    return rows;
}

// An empty memo still gives one line, an empty one, because split keeps empty parts. A test for an
// empty memo therefore looks at the text itself.
QStringList memo_lines(const QPlainTextEdit* memo) {
    return memo->toPlainText().split(QLatin1Char('\n'));
}

// Builds a chart without a page or window, ready for paint_zsd. The points count from 1, so slot 0
// stays unused and ten values give the indexes 1 to 10.
t_s_zsd small_chart(const std::vector<int32_t>& values, bool prediction_last) {
    t_s_zsd c;
    c.points.resize(values.size() + 1);
    for (size_t i = 0; i < values.size(); ++i)
        c.points[i + 1] = {2020001 + int32_t(i), values[i]};
    c.last_index = int32_t(values.size());
    // Only the period of the last point is replaced; its value stays and is drawn like the others.
    if (prediction_last)
        c.points.back().period = PREDICT_QH;
    c.frame_rect = {10, 10, 410, 210};
    // Counted from the corner of frame_rect, not of the image, which is why the tests add 10 to
    // get a pixel position.
    c.plot_rect = {30, 20, 380, 170};
    c.y_min = 0;
    c.y_max = 10;
    c.window = 8;
    // Shows the end of the series: ten values and a window of 8 start at 10 - 8 + 1 = 3. With
    // fewer values than the window holds, it starts at 1.
    c.first_index = std::max(c.last_index - c.window + 1, 1);
    // Comes last because it depends on the rectangles, range and window set above. A test that
    // changes the plot or window afterwards calls it again.
    c.prepare_scale();
    return c;
}
} // namespace

// init opens the form and keeps the page, so these tests start on a page that is already drawn.
// The two charts, zbzs_chart for the indicator and tz_chart for its feature, share one image, one
// scroll bar and one memo, so most checks change one control and look at the effect on all of
// these.
class zbzs_page_test : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<app_session> session;
    std::unique_ptr<Tf_main> w;
    zbzs_page* page = nullptr;

    // Setting the current item does not emit itemClicked, so the signal is sent by hand as a mouse
    // click would do. The first node with this text in tree order is taken.
    void click_node(const QString& text) {
        for (QTreeWidgetItemIterator it(page->tv_zbzs); *it; ++it)
            if ((*it)->text(0) == text) {
                page->tv_zbzs->setCurrentItem(*it);
                emit page->tv_zbzs->itemClicked(*it, 0);
                return;
            }
        QFAIL(qPrintable(text));
    }

private slots:
    void init() {
        session = std::make_unique<app_session>();
        w = open_keno_window(*session, QSize(1200, 800));
        w->n_fxd->trigger();
        page = f_fxd->p_zbzs_page;
        // Waits until the window is really on screen before a test reads the image and its size.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // What the main window says at start is not this page's.
        session->messages.clear();
    }
    void cleanup() {
        w.reset();
        session.reset();
    }

    void a_tree_click_draws_both_charts_and_the_memo() {
        // Shown first: the first indicator of the first group.
        QCOMPARE(page->tv_zbzs->currentItem()->text(0), QStringLiteral("红号一"));
        click_node(QStringLiteral("红号二"));
        const QImage& picture = page->i_zbzs->picture;
        QCOMPARE(picture.size(), page->i_zbzs->size());
        // With both charts shown, the indicator in blue has the upper half of the image and the
        // feature in red the lower one. Blue must not reach into the lower half.
        const int half = picture.height() / 2;
        QVERIFY(rows_with(picture, blue, 0, half) > 20);
        QCOMPARE(rows_with(picture, blue, half, picture.height()), 0);
        QVERIFY(rows_with(picture, red, half, picture.height()) > 5);
        const QStringList memo = memo_lines(page->m_zbzs_tj);
        // One line for the indicator, one for its feature and one for the range they were taken
        // over.
        QCOMPARE(memo.size(), 3);
        QVERIFY(memo[0].startsWith(QStringLiteral("红号二统计结果：（最小值：")));
        QVERIFY(memo[1].startsWith(QStringLiteral("红号二的升降统计结果：（最小值：1；最大值：2；")));
        QVERIFY(memo[2].startsWith(QStringLiteral("（统计范围：从")));
        QCOMPARE(session->messages, QStringList());
        QVERIFY(page->sb_zbzs_h->isEnabled());
        QCOMPARE(page->sb_zbzs_h->maximum(), work_dm->record_count());

        // Only the indicator: the feature group is off and the indicator has the whole image.
        page->cb_zbzs_showzbtz->setCurrentIndex(1);
        QVERIFY(!page->gb_zbzs_tzxx->isEnabled());
        // Blue below the middle shows that the indicator was given the whole height, not merely
        // that the feature was left out. The memo keeps its three lines all the same.
        QVERIFY(rows_with(page->i_zbzs->picture, blue, half, picture.height()) > 20);
        QCOMPARE(rows_with(page->i_zbzs->picture, red, 0, picture.height()), 0);
        QCOMPARE(memo_lines(page->m_zbzs_tj).size(), 3);
        page->cb_zbzs_showzbtz->setCurrentIndex(2);
        QVERIFY(page->gb_zbzs_tzxx->isEnabled());
        QCOMPARE(rows_with(page->i_zbzs->picture, blue, 0, picture.height()), 0);
    }

    void the_scroll_bar_and_the_zoom_move_the_window() {
        const int count = work_dm->record_count();
        // The page opens on the latest periods: count - 60 to count, both included, are 61
        // periods, the widest window the zoom reaches below.
        QCOMPARE(page->sb_zbzs_h->value(), count - 60);
        page->sb_zbzs_h->setValue(5);
        QCOMPARE(page->zbzs_chart.first_index, 5);
        QCOMPARE(page->tz_chart.first_index, 5);
        // The statistics of the visible window follow the bar.
        page->zbzs_chart.stat_mode = 1;
        // Moves to another value because a scroll bar set to the value it already has emits no
        // change, and the memo would not be worked out again. The range must then start at record
        // 6.
        page->sb_zbzs_h->setValue(6);
        QVERIFY(memo_lines(page->m_zbzs_tj)[2].startsWith(
            QStringLiteral("（统计范围：从%1至").arg(work_dm->record(6).fields[0])));
        page->b_zbzs_small->click(); // 放大
        // Zooming in takes five periods off the left and keeps the right end: 6 + 61 - 1 = 66
        // before, 11 + 56 - 1 = 66 after. Zooming out gives them back.
        QCOMPARE(page->sb_zbzs_h->value(), 11);
        QCOMPARE(page->zbzs_chart.window, 56);
        page->Button6->click(); // 缩小
        QCOMPARE(page->sb_zbzs_h->value(), 6);
        QCOMPARE(page->zbzs_chart.window, 61);
        page->Button6->click(); // at its limit
        QCOMPARE(page->zbzs_chart.window, 61);
    }

    void a_tick_on_another_tab_stops_the_timer() {
        page->mi_zbzs_start->trigger();
        QVERIFY(page->t_zbzs_scroll->isActive());
        const int at = page->sb_zbzs_h->value();
        // The tick is called directly instead of waiting for the timer. One tick moves the bar by
        // one period, forward at first.
        page->t_zbzs_scrollTimer();
        QCOMPARE(page->sb_zbzs_h->value(), at + 1);
        // Turns the direction while the timer runs, so the next tick takes back the step just made
        // and the bar is at its start again.
        page->mi_zbzs_up->trigger();
        page->mi_zbzs_veryquick->trigger();
        QCOMPARE(page->t_zbzs_scroll->interval(), 200);
        page->t_zbzs_scrollTimer();
        QCOMPARE(page->sb_zbzs_h->value(), at);
        f_fxd->pc_redfxd->setCurrentWidget(f_fxd->ts_hns);
        // The tick itself finds that another tab is in front: it stops the timer and moves the
        // menu mark from start to stop.
        page->t_zbzs_scrollTimer();
        QVERIFY(!page->t_zbzs_scroll->isActive());
        QVERIFY(page->mi_zbzs_stop->isChecked());
        QVERIFY(!page->mi_zbzs_start->isChecked());
    }

    void the_properties_dialog_applies_only_on_ok() {
        on_modal<Tf_zsdset>([](Tf_zsdset* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("图表属性设置"));
            // The range offered runs to the last period and starts 100 entries from the end of the
            // list, or at its first entry when it holds fewer than 100.
            QCOMPARE(d->cb_fxtj_to->currentIndex(), d->cb_fxtj_to->count() - 1);
            QCOMPARE(d->cb_fxtj_from->currentIndex(), std::max(d->cb_fxtj_from->count() - 100, 0));
            QVERIFY(d->cb_web->isChecked());
            // These changes are made only to be dropped: after the cancel the grid is still shown
            // and the axis mode is still 0.
            d->cb_web->setChecked(false);
            d->rb_y_max->click();
            QVERIFY(d->cb_y_max->isEnabled());
            d->b_cancel->click();
        });
        page->mi_zbzs_set->trigger();
        QVERIFY(page->zbzs_chart.show_grid);
        QCOMPARE(page->zbzs_chart.y_mode, 0);

        on_modal<Tf_zsdset>([](Tf_zsdset* d) {
            d->cb_web->setChecked(false);
            d->rb_jcxs->click();
            QVERIFY(!d->cb_y_max->isEnabled());
            // The own range is switched on before its two ends are chosen. The lists count from 0
            // and the records from 1, so the entries 2 and 4 are the records 3 and 5 expected in
            // the memo.
            d->rb_setfw->click();
            d->cb_fxtj_from->setCurrentIndex(2);
            d->cb_fxtj_to->setCurrentIndex(4);
            d->b_ok->click();
        });
        page->mi_zbzs_set->trigger();
        QVERIFY(!page->zbzs_chart.show_grid);
        // The dialog is opened once but applies to both charts, so the feature chart is checked as
        // well as the indicator chart.
        QVERIFY(!page->tz_chart.show_grid);
        QCOMPARE(page->tz_chart.y_mode, 1);
        QVERIFY(memo_lines(page->m_zbzs_tj)[2].startsWith(QStringLiteral("（统计范围：从%1至%2）")
                                                              .arg(work_dm->record(3).fields[0])
                                                              .arg(work_dm->record(5).fields[0])));
    }

    void the_indicator_analysis_goes_to_indicator_management() {
        recording_services services;
        f_fxd->services = &services;
        // The expected call is built from the node selected when the page opened, its code first
        // and then its shown text.
        QTreeWidgetItem* node = page->tv_zbzs->currentItem();
        page->b_zbzs_px->click();
        QCOMPARE(services.calls, (QStringList{QStringLiteral("analyse_in_indicator_management %1 %2")
                                                  .arg(node_code(node), node->text(0))}));
        f_fxd->services = &::services();
    }

    void an_empty_table_shows_only_the_background() {
        fill_work_dm({});
        w->broadcast_message(WM_DATA_CHANGED);
        // Without records there is nothing to count or scroll, so the memo is empty and the bar is
        // off. This is a normal state and must not bring up a message.
        QVERIFY(page->m_zbzs_tj->toPlainText().isEmpty());
        QVERIFY(!page->sb_zbzs_h->isEnabled());
        QCOMPARE(rows_with(page->i_zbzs->picture, blue, 0, page->i_zbzs->height()), 0);
        QVERIFY(session->messages.isEmpty());
    }

    void the_prediction_frame_marks_and_grid_on_an_image() {
        // A colour that nothing else in the picture is expected to use, so a single pixel of it is
        // proof of the grid.
        const t_color grid = rgb(0, 200, 100);
        // The frame needs both a prediction row and a view that reaches it, while the grid follows
        // its switch alone. The second row has a prediction but is scrolled away from it.
        struct {
            bool prediction, scrolled_back, show_grid;
            bool frame, grid_seen;
        } rows[] = {{true, false, true, true, true},
                    {true, true, false, false, false},
                    {false, false, true, false, true}};
        for (const auto& r : rows) {
            t_s_zsd c = small_chart({2, 5, 7, 3, 9, 4, 6, 8, 1, 5}, r.prediction);
            c.show_grid = r.show_grid;
            c.grid_color = grid;
            c.show_values = false;
            if (r.scrolled_back)
                c.first_index = 2;
            QImage image(420, 220, QImage::Format_RGB32);
            image.fill(Qt::white);
            paint_zsd(c, image);
            // Left of the frame stays as it was.
            QCOMPARE(image.pixel(5, 100), qRgb(255, 255, 255));
            // The dotted frame's left edge runs down half a column left of the last column.
            const int x =
                10 + c.plot_rect.left + int((c.last_index - c.first_index) * c.x_scale) - int(c.x_scale / 2);
            // Cuts out a single column of pixels, so the red rows measure the height of the
            // frame's left edge. The copy keeps the rows, so top and bottom still fit. A dotted
            // line fills only part of the 150 rows, hence more than 20 and not the full height.
            const int reds = rows_with(image.copy(x, 0, 1, image.height()), red, 10 + c.plot_rect.top,
                                       10 + c.plot_rect.bottom);
            QCOMPARE(reds > 20, r.frame);
            bool grid_seen = false;
            for (int y = 0; y < image.height() && !grid_seen; ++y)
                for (int xx = 0; xx < image.width() && !grid_seen; ++xx)
                    grid_seen =
                        image.pixel(xx, y) == qRgb(color_red(grid), color_green(grid), color_blue(grid));
            QCOMPARE(grid_seen, r.grid_seen);
            // Every shown point has its mark, a circle in the mark colour round a white centre.
            for (int32_t j = c.first_index; j <= c.last_shown(); ++j) {
                // The point is relative to the frame, so 10 is added for the image. The pixel
                // mark_radius to the right of the centre lies on the circle itself.
                const pixel_point p = c.value_to_point(j, c.value(j));
                QCOMPARE(image.pixel(10 + p.x, 10 + p.y), qRgb(255, 255, 255));
                QCOMPARE(image.pixel(10 + p.x + c.mark_radius, 10 + p.y), blue);
            }
        }
    }

    // At 1024 pixels a page of 61 periods leaves about 11 pixels a period: the labelled ticks keep
    // their text only as often as whole labels fit, with room between them.
    void period_labels_stand_apart_on_a_narrow_chart() {
        // The widths give about 11, 6.6 and 20 pixels a period for 61 periods, so the labels have
        // to be thinned out to a different degree in each case.
        for (const int plot_width : {680, 400, 1200}) {
            std::vector<int32_t> values(61);
            for (size_t i = 0; i < values.size(); ++i)
                values[i] = int32_t(i % 10);
            t_s_zsd c = small_chart(values, true);
            c.plot_rect = {40, 20, 40 + plot_width, 170};
            c.frame_rect = {10, 10, 10 + plot_width + 80, 230};
            c.window = 61;
            c.first_index = 1;
            c.show_values = false;
            // The scale made in small_chart belongs to the old plot and window, so it is worked
            // out again before painting.
            c.prepare_scale();
            QImage image(plot_width + 100, 240, QImage::Format_RGB32);
            image.fill(Qt::white);
            paint_zsd(c, image);
            // Runs of columns with text in the label strip under the plot.
            const int top = 10 + c.plot_rect.bottom + 4, bottom = top + 18;
            QList<QPair<int, int>> runs;
            for (int x = 0; x < image.width(); ++x) {
                bool ink = false;
                for (int y = top; y < bottom && !ink; ++y)
                    ink = qGray(image.pixel(x, y)) < 128;
                if (!ink)
                    continue;
                // Up to two blank columns count as the gap between digits of one label: ink at 50
                // and 53 is one run, ink at 50 and 54 makes two.
                if (!runs.isEmpty() && x - runs.last().second <= 3)
                    runs.last().second = x;
                else
                    runs << qMakePair(x, x);
            }
            const QString what = QStringLiteral("plot %1 px").arg(plot_width);
            QVERIFY2(runs.size() >= 4, qPrintable(what));
            // A label has seven digits, so its width is the limit for a run. Labels that touch or
            // overlap merge into a longer run and fail here, with 2 pixels allowed for rounding.
            const int widest = QFontMetrics(QFont()).horizontalAdvance(QStringLiteral("2008001"));
            for (const auto& run : runs)
                QVERIFY2(run.second - run.first <= widest + 2, qPrintable(what));
            // The last period, the prediction row, keeps its label whole inside the picture.
            QVERIFY2(runs.last().second < image.width() - 1, qPrintable(what));
        }
    }
};

REGISTER_APP_TEST(zbzs_page_test);
#include "zbzs_page_test.moc"

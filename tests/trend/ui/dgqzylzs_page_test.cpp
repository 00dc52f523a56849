// 号码遗漏走势 on the keno history as a user sees it: both charts of a number with the dashed line
// and 36 points, paging, the frame of the prediction row, an empty table, and 指标剖析 giving the
// working table back as it was.
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QtTest>
#include <cmath>
#include <memory>

#include "app/main_window.h"
#include "app_test_support.h"
#include "core/draw/prediction_row.h"
#include "core/globals.h"
#include "history_fixture.h"
#include "trend/ui/analysis_form.h"
#include "trend/ui/dgqzylzs_page.h"
#include "viewer/dgq_chart.h"
#include "viewer/ui/indicator_viewer_form.h"
#include "widgets/change_messages.h"
#include "widgets/image_chart.h"

namespace {
// Compared for exact equality with the pixels of the picture, so it has to match the colour the
// chart draws its dashed line with.
const QColor purple(128, 0, 128);

// Counts the pixels of exactly this colour; blended edge pixels do not count. The area is cut to
// the picture first, so pixelColor() is not asked for a point outside, and an area wholly outside
// gives 0. bottom() and right() are inclusive in QRect, hence <=: a strip of height 1 has bottom
// equal to top and is read once.
int pixels_of(const QImage& image, const QColor& c, QRect area) {
    area &= image.rect();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixelColor(x, y) == c;
    return n;
}

// The frame of the upper or the lower chart of the page's picture, with its scales.
tcoordinate chart_frame(const QImage& image, const dgq_series& s, bool lower) {
    // The frame depends on the largest omission, so it has to come from the series that is drawn
    // at that moment. The scales are computed on top of it because the tests read y_scale and
    // x_tick_px.
    tcoordinate f = dgq_chart_frame(image.width(), image.height(), s.max_omission, lower);
    compute_coordinate_scales(f);
    return f;
}
} // namespace

// Opens the keno window on the page's tab and checks the drawn picture pixel by pixel. Expected
// places come from the program's own geometry (chart_frame(), dgq_chart_slots(),
// plot_chart_value()) applied to the page's current series, so the checks follow the window size
// and the data. Tests that change work_dm broadcast WM_DATA_CHANGED before they look at the
// picture again.
class dgqzylzs_page_test : public QObject {
    Q_OBJECT
private:
    // The window is closed before the session it was opened with; cleanup() does so explicitly,
    // and the order of the two members gives the same order on destruction.
    std::unique_ptr<app_session> session;
    std::unique_ptr<Tf_main> w;
    // Borrowed from f_fxd and set anew by init(), so it is not deleted here.
    dgqzylzs_page* page = nullptr;

    // Refers to the image the chart holds now, so the tests call it again after each redraw
    // instead of keeping the result.
    const QImage& picture() const { return page->i_dgqzylzs->image(); }

private slots:
    void init() {
        session = std::make_unique<app_session>();
        w = open_keno_window(*session, QSize(1200, 800));
        w->n_fxd->trigger();
        page = f_fxd->p_dgqzylzs_page;
        f_fxd->pc_redfxd->setCurrentWidget(f_fxd->ts_dgqzylzs);
        // Lets pending events run, so that the page is laid out before a test compares the
        // picture's size with the widget's.
        QApplication::processEvents();
        // What the main window says at start is not this page's.
        session->messages.clear();
    }
    void cleanup() {
        w.reset();
        session.reset();
    }

    void both_charts_show_the_last_36_omissions() {
        // Computed apart from the page, for number 1, which the page shows at start.
        const dgq_series want = prepare_dgqzylzs(*work_dm, 1, main_count);
        QVERIFY(want.count() > 36);
        QCOMPARE(page->series.count(), want.count());
        QCOMPARE(page->sb_dgqzylzs_h->maximum(), want.count());
        // Positions count from 1 and a page holds 36 points, so the last page starts at count -
        // 35: of 100 omissions it shows 65 to 100.
        QCOMPARE(page->sb_dgqzylzs_h->value(), want.count() - 35);
        QVERIFY(page->sb_dgqzylzs_h->isEnabled());
        QCOMPARE(picture().size(), page->i_dgqzylzs->size());

        auto check_page = [&] {
            for (const bool lower : {false, true}) {
                const tcoordinate f = chart_frame(picture(), page->series, lower);
                // The dashed purple line at the value 5 s, over the chart's width.
                const int s = dgq_y_step(page->series.max_omission);
                // Pixel rows grow downwards, so a value is subtracted from the origin. With an
                // origin at 300, a step s of 2 and a scale of 4 pixels, the line for 5 s lies at
                // 300 - 40 = 260.
                const int middle = f.origin_y - int(std::lround(5.0 * s * f.y_scale));
                // The line is dashed and other parts may be drawn over it, so a quarter of the
                // width in purple is enough.
                QVERIFY(pixels_of(picture(), purple, {f.origin_x, middle, int(f.plot_width), 1}) >
                        int(f.plot_width) / 4);
                // Three rows further down there is no purple at all, which tells a thin line from
                // a filled area.
                QCOMPARE(pixels_of(picture(), purple, {f.origin_x, middle + 3, int(f.plot_width), 1}), 0);
                // A blue disc at each of the 36 points.
                const std::vector<dgq_slot> placed =
                    dgq_chart_slots(page->series.entries, page->series.first, lower);
                QCOMPARE(placed.size(), size_t(36));
                for (const dgq_slot& slot : placed) {
                    // This gives the centre of the disc, which is blue whatever the smoothing does
                    // to its edge.
                    const pixel_point p = plot_chart_value(f, slot.slot, slot.value, false).point;
                    QCOMPARE(picture().pixelColor(p.x, p.y), QColor(Qt::blue));
                }
            }
        };
        check_page();
        // Without a prediction row nothing is framed.
        QCOMPARE(pixels_of(picture(), QColor(Qt::red), picture().rect()), 0);

        // The first page has other points; check_page() reads page->series again, so the same
        // checks fit it.
        page->sb_dgqzylzs_h->setValue(1);
        QCOMPARE(page->series.first, 1);
        check_page();

        // Another number: its own series, again on its last page.
        page->cb_dgqzylzs->setCurrentText(QStringLiteral("80"));
        QCOMPARE(page->series.count(), prepare_dgqzylzs(*work_dm, 80, main_count).count());
        // The bar stood at 1 before the number changed, so the new series does not take over the
        // old position.
        QCOMPARE(page->sb_dgqzylzs_h->value(), page->series.count() - 35);
        QVERIFY(session->messages.isEmpty());
    }

    void a_data_change_redraws_and_frames_only_the_prediction_point() {
        append_placeholder_row(*work_dm, 20); // holds 01
        broadcast_to_charts(WM_DATA_CHANGED);
        QCOMPARE(page->series.entries.back().period, PREDICT_QH);
        const tcoordinate f = chart_frame(picture(), page->series, false);
        // Slot 36 is the last of a page. Just the column is wanted, so the value 0 will do.
        const int last_x = plot_chart_value(f, 36, 0, false).point.x;
        // Half the distance between two columns: at 25 pixels a tick this rounds to 13, and the
        // strip checked for red is 27 pixels wide with last_x in its middle.
        const int half = int(std::lround(f.x_tick_px / 2.0));
        // The dotted red frame stands round the last column only.
        QVERIFY(pixels_of(picture(), QColor(Qt::red), {last_x - half, 0, 2 * half + 1, picture().height()}) >
                0);
        // Ends one pixel column short of the strip above. With last_x 1100 and half 13 it covers 0
        // to 1085, while the strip starts at 1087.
        QCOMPARE(pixels_of(picture(), QColor(Qt::red), {0, 0, last_x - half - 1, picture().height()}), 0);
    }

    void an_empty_table_draws_axes_and_titles_only() {
        work_dm->clear(false);
        broadcast_to_charts(WM_DATA_CHANGED);
        QCOMPARE(page->series.count(), 0);
        QVERIFY(!page->sb_dgqzylzs_h->isEnabled());
        const QRect all = picture().rect();
        QCOMPARE(pixels_of(picture(), QColor(Qt::blue), all), 0);
        QCOMPARE(pixels_of(picture(), purple, all), 0);
        // Black is what axes and titles leave in the picture, so this tells an empty chart from
        // one that was not drawn at all.
        QVERIFY(pixels_of(picture(), QColor(Qt::black), all) > 100);
    }

    void the_viewer_gets_the_series_and_the_working_table_comes_back() {
        append_placeholder_row(*work_dm, 20);
        broadcast_to_charts(WM_DATA_CHANGED);
        t_s_dm* real = work_dm;
        // A position away from either end, so that a working table that comes back rewound or
        // moved to its last record is noticed.
        real->set_rec_no(300);
        // Copies of the contents, taken before the click: equal pointers alone would not show that
        // records were changed on the way.
        const std::vector<tdm_rec> before = records_of(*real);
        const std::vector<tdm_rec> spare_before = records_of(*spare_dm);
        if (!f_zbpxz)
            f_zbpxz = new Tf_zbpxz(QStringLiteral("f_zbpxz"));
        // The same field is read from the last record while the viewer is open.
        f_zbpxz->value_column = 23;
        bool opened = false;
        QString caption;
        int32_t shown = 0, last_omission = -1;
        // Armed before the click, because click() returns only once the viewer has closed. The
        // values are kept in locals, as work_dm holds the viewer's series only during that time.
        QTimer::singleShot(0, f_zbpxz, [&] {
            opened = f_zbpxz->isVisible();
            caption = f_zbpxz->windowTitle();
            shown = work_dm->record_count();
            // Records count from 1, so the record count is also the number of the last one, here
            // the prediction row.
            last_omission = work_dm->record(shown).fields[23];
            f_zbpxz->done(0);
        });
        page->Button42->click();
        QVERIFY(opened);
        QCOMPARE(caption, QStringLiteral("数字01的遗漏"));
        QCOMPARE(shown, page->series.count());
        QCOMPARE(last_omission, page->series.entries.back().omission);
        QCOMPARE(work_dm, real);
        QVERIFY(same_records(records_of(*work_dm), before));
        QCOMPARE(work_dm->rec_no(), 300);
        QVERIFY(same_records(records_of(*spare_dm), spare_before));
    }
};

REGISTER_APP_TEST(dgqzylzs_page_test);
#include "dgqzylzs_page_test.moc"

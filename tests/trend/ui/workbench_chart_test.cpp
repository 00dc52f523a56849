// The workbench line chart alone, as a user sees it: over a history of many pages it holds and
// paints one page, and every scroll and zoom paints the line across the whole plot with the value
// marks and the period labels of the page in view.
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtTest>
#include <memory>

#include "app_test_support.h"
#include "core/draw/cp_styles.h"
#include "core/globals.h"
#include "formula/globals.h"
#include "history_fixture.h"
#include "trend/ui/workbench_chart.h"
#include "widgets/ftc_chart_view.h"

class workbench_chart_test : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<workbench_chart> chart;

    QImage picture() {
        // The scene takes changes in when the event loop runs.
        QApplication::processEvents();
        return chart->view->grab().toImage();
    }
    QPoint offset() { return chart->view->viewport()->mapTo(chart->view, QPoint()); }
    QRect plot() { return chart->chart->plotArea().toRect().translated(offset()); }
    QPoint point_at(double x, double y) {
        return chart->chart->mapToPosition(QPointF(x, y), chart->line).toPoint() + offset();
    }
    // The tenths of the plot's width (from the left) in which the line's colour is drawn.
    QList<int> tenths_with_line(const QImage& image) {
        const QRect r = plot().adjusted(1, 1, -1, -1);
        const QColor colour = chart->line->pen().color();
        QList<int> tenths;
        for (int t = 0; t < 10; ++t) {
            const int from = r.left() + r.width() * t / 10, to = r.left() + r.width() * (t + 1) / 10;
            bool seen = false;
            for (int x = from; x < to && !seen; ++x)
                for (int y = r.top(); y <= r.bottom() && !seen; ++y)
                    seen = image.pixelColor(x, y) == colour;
            if (seen)
                tenths << t;
        }
        return tenths;
    }
    // Dark pixels (text) in a box of the picture.
    static int ink_in(const QImage& image, const QRect& box) {
        int ink = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 96)
                    ++ink;
        return ink;
    }
    // The chart's window in points: the first and the last in view.
    QPair<int, int> in_view() { return {int(chart->axis_x->min()), int(chart->axis_x->max())}; }
    // What must be drawn whatever the window: the line over the whole plot, the value mark above
    // the middle point in view and the period labels of the first and last points in view.
    void shows_the_page(const char* step) {
        const QImage image = picture();
        const auto [first, last] = in_view();
        QVERIFY2(tenths_with_line(image) == QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), step);
        const int middle = (first + std::min(last, int(chart->values().size()) - 1)) / 2;
        const QPoint p = point_at(middle, chart->values()[size_t(middle)]);
        QVERIFY2(ink_in(image, QRect(p.x() - 14, p.y() - 22, 28, 18)) > 10, step);
        const QStringList labels = chart->axis_x->categoriesLabels();
        QVERIFY2(labels.size() > 10, step);
        const int last_point = std::min(last, int(chart->values().size()) - 1);
        QCOMPARE(labels.last(), QString::number(work_dm->record(last_point + 1).fields[0]));
        // Each label stands apart from the next under the plot: as many runs of text as labels.
        const int top = plot().bottom() + 12, bottom = top + 30;
        int runs = 0;
        bool before = false;
        for (int x = plot().left() - 8; x <= plot().right() + 8; ++x) {
            bool ink = false;
            for (int y = top; y < bottom && !ink; ++y)
                ink = qGray(image.pixel(x, y)) < 128;
            runs += ink && !before;
            before = ink;
        }
        QVERIFY2(runs == labels.size(), qPrintable(QStringLiteral("%1: %2 runs, %3 labels")
                                                       .arg(QString::fromUtf8(step))
                                                       .arg(runs)
                                                       .arg(labels.size())));
        // The series hold the page and one point either side, not the history.
        QVERIFY2(chart->line->count() <= last - first + 3, step);
        QCOMPARE(chart->line->at(0).x(), double(std::max(0, first - 1)));
    }

private slots:
    void init() {
        create_formula_engine();
        use_spread_history(keno_layout, 300);
        cp_styles[cur_cp_index].lotto_type = 1;
        chart = std::make_unique<workbench_chart>(zbzhfx_chart_names, nullptr);
        chart->resize(1024, 600);
        chart->show();
        QVERIFY(QTest::qWaitForWindowExposed(chart.get()));
        QVERIFY(chart->fill("z_hz", QStringLiteral("z_hz的走势图")));
    }
    void cleanup() { chart.reset(); }

    void every_scroll_and_zoom_paints_the_page_in_view() {
        QCOMPARE(int(chart->values().size()), 300);
        QCOMPARE(in_view(), qMakePair(231, 300));
        // The last point (299) stands left of the axis end: its label is the last one.
        shows_the_page("the last page");

        chart->scroll_bar->setFocus();
        QTest::keyClick(chart->scroll_bar, Qt::Key_Home);
        QCOMPARE(in_view(), qMakePair(0, 69));
        shows_the_page("scrolled to the start");
        // The scroll bar's right arrow, a point a click.
        const QPoint arrow(chart->scroll_bar->width() - chart->scroll_bar->height() / 2,
                           chart->scroll_bar->height() / 2);
        for (int i = 0; i < 40; ++i)
            QTest::mouseClick(chart->scroll_bar, Qt::LeftButton, {}, arrow);
        QCOMPARE(in_view(), qMakePair(40, 109));
        shows_the_page("scrolled right");

        QTest::mouseClick(chart->smaller, Qt::LeftButton);
        QCOMPARE(in_view(), qMakePair(35, 109));
        shows_the_page("缩小");
        QTest::mouseClick(chart->larger, Qt::LeftButton);
        QTest::mouseClick(chart->larger, Qt::LeftButton);
        QCOMPARE(in_view(), qMakePair(45, 109));
        shows_the_page("放大");
    }

    void the_bars_follow_the_page() {
        QTest::mouseClick(chart->show_bars, Qt::LeftButton);
        chart->scroll_bar->setFocus();
        QTest::keyClick(chart->scroll_bar, Qt::Key_Home);
        const QList<QPointF> outline = chart->bars->upperSeries()->points();
        // Four corners a bar, for the points in view and the one after.
        QCOMPARE(outline.size(), 4 * 71);
        QCOMPARE(outline[1].y(), double(0));
        QCOMPARE(outline[5].y(), double(std::abs(chart->values()[1] - chart->values()[0])));
    }
};

REGISTER_APP_TEST(workbench_chart_test);
#include "workbench_chart_test.moc"

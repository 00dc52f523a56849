// The page 常规数据表 on its own over a 60-period keno history: both grids filled by "刷新",
// their captions, the prediction row, the colours at cell centres and the frozen caption row and
// period column.
#include <QAbstractItemModel>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

#include "app_test_support.h"
#include "core/draw/prediction_row.h"
#include "core/globals.h"
#include "formula/globals.h"
#include "history_fixture.h"
#include "trend/ui/cgd_page.h"

class cgd_page_test : public QObject {
    Q_OBJECT
private:
    // The page as the workbench lays it out: the inner pages above the refresh box, shown, with
    // 冷温热数据表 filled as showing it fills it.
    struct shown_page {
        QWidget ts_cgd;
        QTabWidget* pc_sjb = new QTabWidget;
        QWidget* ts_sjb3 = new QWidget;
        QWidget* ts_sjb2 = new QWidget;
        cgd_page* page;
        shown_page() {
            auto* layout = new QVBoxLayout(&ts_cgd);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(pc_sjb);
            pc_sjb->addTab(ts_sjb3, QStringLiteral("冷温热数据表"));
            pc_sjb->addTab(ts_sjb2, QStringLiteral("分区及余数比表"));
            page = new cgd_page(&ts_cgd, pc_sjb, ts_sjb3, ts_sjb2);
            // Narrower than 下期冷温热号 is wide, and fewer rows than the history has.
            ts_cgd.resize(760, 520);
            ts_cgd.show();
            QVERIFY(QTest::qWaitForWindowExposed(&ts_cgd));
            page->fill_cgsjb3();
            QApplication::processEvents();
        }
        void refresh() {
            QTest::mouseClick(page->Button1, Qt::LeftButton);
            QApplication::processEvents();
        }
        void choose(int inner_page) {
            QTabBar* bar = pc_sjb->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(inner_page).center());
            QCOMPARE(pc_sjb->currentIndex(), inner_page);
        }
    };

    static QString text(QTableView* g, int row, int col) {
        return g->model()->index(row, col).data().toString();
    }
    // The colour in the lower part of a cell, away from its top-aligned text.
    static QColor fill_at(QTableView* g, int row, int col) {
        g->scrollTo(g->model()->index(row, col));
        const QRect r = g->visualRect(g->model()->index(row, col));
        const QImage image = g->viewport()->grab().toImage();
        return image.pixelColor(r.center().x(), r.bottom() - 2);
    }

private slots:
    void init() {
        create_formula_engine();
        use_spread_history(keno_layout, 60);
    }

    void both_tables_fill_with_captions_and_colours() {
        shown_page s;
        QTableView* g3 = s.page->sg_cgsjb3;
        QVERIFY(g3->isVisible());
        const int rows = work_dm->record_count() + 1;
        QCOMPARE(g3->model()->rowCount(), rows);
        QCOMPARE(g3->model()->columnCount(), 6);
        QCOMPARE(text(g3, 0, 0), QStringLiteral("期数"));
        QVERIFY(text(g3, 0, 1).endsWith(QStringLiteral("冷温热比")));
        QCOMPARE(text(g3, rows - 1, 0), QString::number(work_dm->record(rows - 1).fields[0]));
        QVERIFY(text(g3, rows - 1, 5).startsWith(QStringLiteral("冷号：")));
        QCOMPARE(fill_at(g3, rows - 1, 0), QColor(172, 253, 186));
        QCOMPARE(fill_at(g3, rows - 1, 3), QColor(Qt::white));
        QCOMPARE(fill_at(g3, 0, 2), QColor(255, 203, 179));

        s.choose(1);
        s.refresh();
        QTableView* g2 = s.page->sg_cgsjb2;
        QVERIFY(g2->isVisible());
        QCOMPARE(g2->model()->rowCount(), rows);
        QCOMPARE(g2->model()->columnCount(), 28);
        QCOMPARE(text(g2, 0, 1), QStringLiteral("第1位"));
        QCOMPARE(text(g2, 0, 21), QStringLiteral("小大比"));
        QCOMPARE(g2->model()->index(rows - 1, 1).data(Qt::ForegroundRole).value<QBrush>().color(),
                 QColor(255, 0, 0));
        QCOMPARE(fill_at(g2, rows - 1, 0), QColor(172, 253, 186));
    }

    void refresh_shows_the_prediction_row() {
        shown_page s;
        append_placeholder_row(*work_dm, 20);
        s.refresh();
        QTableView* g3 = s.page->sg_cgsjb3;
        QCOMPARE(text(g3, g3->model()->rowCount() - 1, 0), QStringLiteral("预测区"));
        // Cells can be edited until the next fill.
        QVERIFY(g3->model()->flags(g3->model()->index(1, 1)) & Qt::ItemIsEditable);
    }

    // A cell of 冷温热数据表 edited in place keeps the edit until the next fill.
    void an_edit_lasts_until_the_next_fill() {
        shown_page s;
        QTableView* g3 = s.page->sg_cgsjb3;
        const QModelIndex cell = g3->model()->index(g3->model()->rowCount() - 2, 1);
        const QString before = text(g3, cell.row(), cell.column());
        QVERIFY(before.contains(QLatin1Char(':')));
        g3->scrollTo(cell);
        const QPoint at = g3->visualRect(cell).center();
        QTest::mouseClick(g3->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g3->viewport(), Qt::LeftButton, {}, at);
        auto* editor = g3->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor && editor->isVisible());
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("x9"));
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits the editor's text when its event loop runs.
        QApplication::processEvents();
        QCOMPARE(text(g3, cell.row(), cell.column()), QStringLiteral("x9"));
        s.refresh();
        QCOMPARE(text(g3, cell.row(), cell.column()), before);
    }

    void an_empty_history_shows_the_captions_only() {
        fill_work_dm({});
        shown_page s;
        QTableView* g3 = s.page->sg_cgsjb3;
        QCOMPARE(g3->model()->rowCount(), 1);
        QVERIFY(text(g3, 0, 5).endsWith(QStringLiteral("下期冷温热号")));
        QCOMPARE(fill_at(g3, 0, 3), QColor(255, 203, 179));
        s.choose(1);
        s.refresh();
        QCOMPARE(s.page->sg_cgsjb2->model()->rowCount(), 1);
        QCOMPARE(text(s.page->sg_cgsjb2, 0, 27), QStringLiteral("除五余数比"));
    }

    // Scrolled down and right, the caption row stays at the top and the period column at the
    // left, and they name the row and the column shown beside them.
    void captions_and_periods_stay_in_place_when_scrolled() {
        shown_page s;
        QTableView* g3 = s.page->sg_cgsjb3;
        QTest::mouseClick(g3->viewport(), Qt::LeftButton, {}, QPoint(g3->columnWidth(0) + 10, 60));
        QTest::keyClick(g3, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(g3, Qt::Key_End);
        QApplication::processEvents();
        QVERIFY(g3->verticalScrollBar()->value() > 0);
        QVERIFY(g3->horizontalScrollBar()->value() > 0);
        // The whole view as it is on screen: the frozen row and column lie over the viewport.
        const QImage shot = g3->grab(g3->viewport()->geometry()).toImage();
        const int h0 = g3->rowHeight(0), w0 = g3->columnWidth(0);
        // The caption row across the top (away from its text), the period column down the left.
        QCOMPARE(shot.pixelColor(w0 + 30, h0 - 3), QColor(255, 203, 179));
        QCOMPARE(shot.pixelColor(3, h0 + 40), QColor(172, 253, 186));
        QCOMPARE(shot.pixelColor(3, shot.height() - 3), QColor(172, 253, 186));
        // The last row sits above the period that names it.
        const QModelIndex last = g3->model()->index(g3->model()->rowCount() - 1, 5);
        QVERIFY(g3->visualRect(last).top() >= h0);
        QVERIFY(g3->visualRect(last).left() >= w0);
    }

    // The last column is wider than the view: scrolled into its middle, its caption is still there
    // to read in the caption row.
    void a_wide_column_keeps_its_caption_in_sight() {
        shown_page s;
        QTableView* g3 = s.page->sg_cgsjb3;
        const int w0 = g3->columnWidth(0), h0 = g3->rowHeight(0);
        QVERIFY(g3->columnWidth(5) > 2 * g3->viewport()->width());
        // Pages to the right on the scroll bar's track, short of its end.
        QScrollBar* bar = g3->horizontalScrollBar();
        const QPoint track(bar->width() - bar->height() - 4, bar->height() / 2);
        while (g3->columnViewportPosition(5) + g3->columnWidth(5) > 2 * g3->viewport()->width())
            QTest::mouseClick(bar, Qt::LeftButton, {}, track);
        QApplication::processEvents();
        const int at = g3->columnViewportPosition(5);
        QVERIFY(at < w0);
        QVERIFY(at + g3->columnWidth(5) > g3->viewport()->width());
        const QImage shot = g3->grab(g3->viewport()->geometry()).toImage();
        int ink = 0;
        for (int y = 2; y < h0 - 2; ++y)
            for (int x = w0 + 2; x < shot.width() - 2; ++x)
                if (qGray(shot.pixel(x, y)) < 96)
                    ++ink;
        QVERIFY(ink > 20);
    }
};

REGISTER_APP_TEST(cgd_page_test);
#include "cgd_page_test.moc"

// The page 纵向走势 as a user sees it: the picture's pixels, the auto-scroll and the period window.
#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include "app_test_support.h"
#include "core/text/number_text.h"
#include "trend/chart_model.h"
#include "trend/ui/chart_tree_panel.h"
#include "trend/ui/ver_zsd_page.h"
#include "vertical_chart_fixture.h"

class ver_zsd_page_test : public QObject {
    Q_OBJECT
private:
    // A page on a tab of its own beside another, showing the fixture chart over all twelve periods.
    struct shown_page {
        QTabWidget tabs;
        ver_zsd_page* page = new ver_zsd_page;
        shown_page() {
            tabs.addTab(page, QStringLiteral("纵向走势"));
            tabs.addTab(new QWidget, QStringLiteral("其他"));
            tabs.resize(1200, 700);
            for (int32_t rec = 1; rec <= work_dm->record_count(); ++rec) {
                const QString period =
                    QString::fromStdString(format_two_digits(work_dm->record(rec).fields[0]));
                page->cb_ver_zsd_from->addItem(period);
                page->cb_ver_zsd_to->addItem(period);
            }
            QSignalBlocker block(page->cb_ver_zsd_to);
            page->cb_ver_zsd_to->setCurrentIndex(page->cb_ver_zsd_to->count() - 1);
            page->tree_panel->fill_tv_grid();
            tabs.show();
            QVERIFY(QTest::qWaitForWindowExposed(&tabs));
            page->ts_ver_zsdShow();
        }
        // The colour of the picture at a point of a cell (grid pixels from the cell's corner).
        QColor pixel(const QImage& shot, int32_t col, int32_t row, int dx, int dy) const {
            const t_s_grid& g = page->chart().grid();
            const t_s_cell& c = g.cell(col, row);
            const int x = g.target_rect.left + c.x + dx - (col >= g.fixed_cols ? g.h_scroll - 1 : 0);
            return shot.pixelColor(x, g.target_rect.top + c.y + dy);
        }
        QString period_in_first_row() const {
            return QString::fromStdString(page->chart().grid().get_text(0, 2));
        }
    };

private slots:
    void init() {
        use_vertical_chart_history();
        grid_admin = {};
        grid_admin.class_names = {"样例"};
        grid_admin.charts = {vertical_chart()};
        cur_chart_index = -1;
    }

    void balls_bars_spacer_and_link_lines() {
        shown_page s;
        QCOMPARE(s.period_in_first_row(), QStringLiteral("2020001"));
        const QImage shot = s.page->i_ver_zsd->grab().toImage();
        // Record 1: the trend ball red (first sub-column), the 奇偶 ball blue; 10 pixels left of
        // a ball's centre is still ball, clear of its digits.
        QCOMPARE(s.pixel(shot, 1, 2, 3, 10), QColor(255, 0, 0));
        QCOMPARE(s.pixel(shot, 6, 2, 3, 10), QColor(0, 0, 255));
        // Record 12: omission bars after the last hits; the spacer white.
        QCOMPARE(s.pixel(shot, 5, 13, 2, 2), QColor(128, 128, 128));
        QCOMPARE(s.pixel(shot, 9, 5, 10, 10), QColor(Qt::white));
        // The line from record 2's ball (value 1) down to record 3's (value 2) crosses the gap
        // between the two balls.
        QVERIFY(qGray(s.pixel(shot, 1, 3, 18, 18).rgb()) < 100);
    }

    void a_timer_tick_scrolls_one_row_and_stops_on_another_page() {
        shown_page s;
        s.page->mi_ver_zsd_start->trigger();
        QVERIFY(s.page->t_ver_zsd->isActive());
        s.page->t_ver_zsdTimer();
        QCOMPARE(s.period_in_first_row(), QStringLiteral("2020002"));
        QCOMPARE(s.page->sb_ver_zsd_v->value(), 2);
        s.tabs.setCurrentIndex(1);
        s.page->t_ver_zsdTimer();
        QVERIFY(!s.page->t_ver_zsd->isActive());
        QVERIFY(s.page->mi_ver_zsd_stop->isChecked());
        QVERIFY(!s.page->mi_ver_zsd_start->isChecked());
        QCOMPARE(s.period_in_first_row(), QStringLiteral("2020002"));
    }

    void a_period_change_chooses_the_first_row_again() {
        shown_page s;
        s.page->sb_ver_zsd_v->setValue(5);
        QCOMPARE(s.period_in_first_row(), QStringLiteral("2020005"));
        s.page->cb_ver_zsd_from->setCurrentIndex(2);
        QCOMPARE(s.period_in_first_row(), QStringLiteral("2020003"));
        QCOMPARE(s.page->sb_ver_zsd_v->minimum(), 3);
        // A last period before the first: the window starts at the table's first period again.
        s.page->cb_ver_zsd_to->setCurrentIndex(1);
        QCOMPARE(s.page->cb_ver_zsd_from->currentIndex(), 0);
        QCOMPARE(s.period_in_first_row(), QStringLiteral("2020001"));
    }

    // Zoomed in and scrolled to the right end, a zoom-out narrows the chart: the view is taken
    // back to the new end, so columns stay in view, and the latest period stays shown.
    void a_zoom_out_while_scrolled_right_keeps_columns_in_view() {
        shown_page s;
        s.tabs.resize(520, 700);
        QApplication::processEvents();
        for (int i = 0; i < 4; ++i)
            QTest::mouseClick(s.page->b_ver_zsd_larger, Qt::LeftButton);
        QScrollBar* h = s.page->sb_ver_zsd_h;
        QVERIFY(h->maximum() > 1);
        QVERIFY(h->pageStep() > s.page->ver_zsd_cell_size);
        h->setValue(h->maximum());
        for (int i = 0; i < 8; ++i)
            QTest::mouseClick(s.page->b_ver_zsd_smaller, Qt::LeftButton);
        const t_s_grid& g = s.page->chart().grid();
        QVERIFY(g.h_scroll <= h->maximum());
        QCOMPARE(h->value(), g.h_scroll);
        // The last column's right edge lies right of the fixed period column on the picture.
        const t_s_cell& last = g.cell(g.layout_cols - 1, 2);
        const int right = last.x + last.effective_width() - (g.h_scroll - 1);
        QVERIFY2(right > g.fixed_band_width() + 20, qPrintable(QString::number(right)));
        // The latest period is in a shown row.
        bool latest = false;
        for (int32_t row = 2; row < g.layout_rows; ++row)
            latest = latest || g.get_text(0, row) == "2020012";
        QVERIFY(latest);
    }
};

REGISTER_APP_TEST(ver_zsd_page_test);
#include "ver_zsd_page_test.moc"

// 分布图 on the keno history, as a user sees it: the map with its selection row, picks by
// clicks, the shared popups, the pictures' colours and the cold/warm/hot settings.
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "app/main_window.h"
#include "app_test_support.h"
#include "core/draw/draw_table.h"
#include "core/draw/lwr_settings.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/paint/grid.h"
#include "core/text/atomic_file.h"
#include "history_fixture.h"
#include "recording_services.h"
#include "trend/fbd_chart.h"
#include "trend/ui/analysis_form.h"
#include "trend/ui/fbd_page.h"
#include "trend/ui/omission_views.h"
#include "widgets/pictures.h"
#include "widgets/value_dialogs.h"

// Drives the distribution map with clicks, scroll bars and dialogs, then judges it by grid cells,
// grabbed pixels and shown messages. init builds a new session and window around each test and
// cleanup removes them. The helpers turn a column and row into picture coordinates from the
// current grid layout, so a row number found before scrolling or refilling has to be looked up
// again afterwards.
class fbd_page_test : public QObject {
    Q_OBJECT
private:
    // Declared before the window, so that even without cleanup the window would be destroyed
    // first, members going in reverse order.
    std::unique_ptr<app_session> session;
    std::unique_ptr<Tf_main> w;
    // Not owned: init takes it from the form again for each test.
    fbd_page* page = nullptr;

    t_s_grid& grid() { return *f_fxd->fbd_grid; }
    // grab() renders the widget at once, so the pixels need no wait for a paint event.
    QImage picture() { return page->i_fbd->grab().toImage(); }
    // Where cell (col, row) of the map lands on the picture as last drawn.
    QRect cell_rect(int col, int row) {
        const t_s_cell& c = grid().cell(col, row);
        const pixel_rect& t = grid().target_rect;
        // Fixed columns stay put; the others move left with the scroll position, which counts from
        // 1. A position of 1 shifts by 0, a position of 31 by -30.
        const int shift = col < grid().fixed_cols ? 0 : 1 - grid().h_scroll;
        // Only x is shifted: vertical scrolling puts other periods into the same layout rows.
        return {t.left + c.x + shift, t.top + c.y, c.width, c.height};
    }
    int selection_row() {
        // Rows 0 and 1 are headers, so the search starts at 2. The row found changes with
        // scrolling.
        for (int r = 2; r < grid().layout_rows; ++r)
            if (grid().get_text(0, r) == "选号区")
                return r;
        // Not laid out, as when the map is scrolled to the first period or the table is empty.
        return -1;
    }
    // The mean colour of the coloured pixels inside a cell's borders (white text and background
    // left out).
    static QColor mean_colour(const QImage& image) {
        long r = 0, g = 0, b = 0, n = 0;
        // The margin of three pixels keeps the cell's borders out of the mean.
        for (int y = 3; y < image.height() - 3; ++y)
            for (int x = 3; x < image.width() - 3; ++x) {
                const QColor c = image.pixelColor(x, y);
                // All three channels must be light to be skipped: (255, 230, 225) is left out,
                // (255, 230, 200) counts.
                if (c.red() > 220 && c.green() > 220 && c.blue() > 220)
                    continue;
                r += c.red();
                g += c.green();
                b += c.blue();
                ++n;
            }
        // Without a coloured pixel the answer is white, which also avoids dividing by zero.
        return n == 0 ? QColor(Qt::white) : QColor(int(r / n), int(g / n), int(b / n));
    }
    // How far the cell's colour is from a ball picture of the frame drawn alone.
    int distance_to_ball(int col, int row, int frame) {
        const QRect at = cell_rect(col, row);
        // Same size as the cell, so that the ball is scaled as it is on the map.
        QImage expected(at.size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        {
            // The block ends the painter before the image is read.
            QPainter p(&expected);
            draw_number_sprite(p, QRect(QPoint(0, 0), at.size()), 4, frame);
        }
        const QColor want = mean_colour(expected);
        const QColor got = mean_colour(picture().copy(at));
        // Sum of the channel differences, 0 to 765: (200, 40, 40) against (190, 50, 45) gives 10 +
        // 10 + 5 = 25.
        return std::abs(want.red() - got.red()) + std::abs(want.green() - got.green()) +
               std::abs(want.blue() - got.blue());
    }
    void press(int col, int row, Qt::MouseButton button) {
        // The position follows the current scroll state, so the cell must be in view when this is
        // called.
        QTest::mouseClick(page->i_fbd, button, {}, cell_rect(col, row).center());
    }
    // The popups belong to the omission tables; until they are built a plain menu stands in.
    QMenu* menu(const char* name) {
        auto* m = f_fxd->findChild<QMenu*>(QString::fromLatin1(name));
        if (!m) {
            // Owned by the form, and found by name on the next call instead of being made twice.
            m = new QMenu(f_fxd);
            m->setObjectName(QString::fromLatin1(name));
            m->addAction(QStringLiteral("x"));
        }
        return m;
    }

private slots:
    void init() {
        session = std::make_unique<app_session>();
        // The tests read records they did not fill in themselves, so the files go in before the
        // window is built and the chart opened.
        for (const char* file :
             {"database/cps.typ", "database/basedata0.rec", "pic/pic1.bmp", "pic/pic4.bmp"})
            session->install_shipped(QString::fromLatin1(file));
        w = std::make_unique<Tf_main>();
        w->resize(1200, 900);
        w->show();
        w->n_fxd->trigger();
        f_fxd->pc_redfxd->setCurrentWidget(f_fxd->ts_fbd);
        page = f_fxd->p_fbd_page;
        // Lets pending show and resize events settle the layout before any cell position is read.
        QApplication::processEvents();
    }
    void cleanup() {
        // The window goes first, while the session it was built in still exists.
        w.reset();
        session.reset();
    }

    void the_tab_shows_the_periods_up_to_the_selection_row() {
        QVERIFY(page->isVisible());
        // QCOMPARE needs both sides of one type, hence the cast to the interface.
        QCOMPARE(f_fxd->p_yltb->fbd_target, static_cast<fbd_pick_target*>(page));
        QVERIFY(page->rb_fbd_gl->isChecked());
        // The settings button belongs to the other radio button and stays off until that one is
        // chosen.
        QVERIFY(!page->b_fbd_lwr->isEnabled());
        QVERIFY(!page->cb_fbd->isEditable());
        QCOMPARE(page->cb_fbd->count(), 13);
        QCOMPARE(page->cb_fbd->currentText(), QStringLiteral("标识二个以上连号,重号,斜连号"));
        QCOMPARE(page->b_fbd_refresh->text(), QStringLiteral("更新"));

        QCOMPARE(grid().get_text(1, 0), std::string("开奖号"));
        QCOMPARE(grid().get_text(2, 1), std::string("01"));
        // Columns 2 to 81 hold the eighty numbers, after the two leading columns.
        QCOMPARE(grid().get_text(81, 1), std::string("80"));
        const int count = work_dm->record_count();
        // The row arithmetic below needs a history longer than the view.
        QVERIFY(count > grid().visible_rows);
        const int sel = selection_row();
        // With 30 visible rows below the two headers, rows 2 to 31 are shown: the selection row
        // takes 31 and the newest period 30.
        QCOMPARE(sel, grid().visible_rows + 1);
        QCOMPARE(grid().get_text(0, sel - 1), std::to_string(work_dm->record(count).fields[0]));
        QCOMPARE(page->sb_fbd_v->maximum(), count);
        // The bar's value is the record number, from 1, of the topmost period.
        QCOMPARE(page->sb_fbd_v->value(), grid().first_row);

        // A drawn number of the last period shows its picture.
        const int n =
            *std::min_element(work_dm->record(count).fields + 1, work_dm->record(count).fields + 21);
        // The smallest drawn number is taken because its column is the leftmost of the twenty.
        QVERIFY(picture().pixelColor(cell_rect(fbd_column_of(n), sel - 1).topLeft() + QPoint(10, 3)) !=
                QColor(Qt::white));

        // Scrolled to the first period, no selection row; back at the end, it returns.
        page->sb_fbd_v->setValue(1);
        QCOMPARE(grid().get_text(0, 2), std::to_string(work_dm->record(1).fields[0]));
        QCOMPARE(selection_row(), -1);
        // Starting at record 1, a step of count would end at count + 1; the map has to stop at the
        // last record.
        page->scroll_step(count);
        QCOMPARE(grid().first_row, count);
        // Only the last period is left, in row 2, with the selection row right under it.
        QCOMPARE(selection_row(), 3);

        // An empty table: headers only, the bars disabled.
        fill_work_dm({});
        // The table was emptied behind the page, so the button is clicked to read it again.
        page->b_fbd_refresh->click();
        QCOMPARE(grid().get_text(2, 1), std::string("01"));
        QCOMPARE(selection_row(), -1);
        QVERIFY(!page->sb_fbd_v->isEnabled());
        QVERIFY(!page->sb_fbd_h->isEnabled());
    }

    void selection_row_clicks_pick_and_unpick_and_survive_scrolling() {
        const int sel = selection_row();
        const int col = fbd_column_of(5);
        const QPoint centre = cell_rect(col, sel).center();
        // Checked first, so that the later change of colour can only come from the click.
        QCOMPARE(picture().pixelColor(centre), QColor(Qt::white));
        press(col, sel, Qt::LeftButton);
        // Read through the interface the popups use, not from the page itself.
        QCOMPARE(f_fxd->p_yltb->fbd_target->picked_numbers(), std::vector<int>{5});
        QCOMPARE(grid().cell(col, sel).tag, uint8_t(1));
        QVERIFY(picture().pixelColor(centre) != QColor(Qt::white));

        // At the first period there is no selection row at all, so the pick must survive without a
        // cell to hold it.
        page->sb_fbd_v->setValue(1);
        page->sb_fbd_v->setValue(work_dm->record_count());
        // One step back from the last record leaves two periods above the selection row, moving it
        // from row 3 to row 4.
        page->scroll_step(-1);
        QCOMPARE(grid().cell(col, selection_row()).tag, uint8_t(1));

        // The row is looked up again because sel dates from before the scrolling.
        press(col, selection_row(), Qt::LeftButton);
        QVERIFY(f_fxd->p_yltb->fbd_target->picked_numbers().empty());
        QCOMPARE(picture().pixelColor(cell_rect(col, selection_row()).center()), QColor(Qt::white));

        // A left click on a period highlights it.
        press(1, 2, Qt::LeftButton);
        // The highlight is kept as a record number, not as a layout row; row 2 shows first_row.
        QCOMPARE(grid().highlight_row, grid().first_row);
        QCOMPARE(picture().pixelColor(cell_rect(0, 2).topLeft() + QPoint(2, 2)), QColor(0, 128, 192));
    }

    void right_clicks_open_the_shared_popups() {
        // Both menus must exist under their names before the first click asks for them.
        QMenu* pm1 = menu("pm1");
        QMenu* pm2 = menu("pm2");
        press(5, 3, Qt::RightButton);
        QVERIFY(pm1->isVisible());
        QVERIFY(!pm2->isVisible());
        // Closed here so that its state after the next click tells of that click alone.
        pm1->close();
        press(5, selection_row(), Qt::RightButton);
        QVERIFY(pm2->isVisible());
        QVERIFY(!pm1->isVisible());
        pm2->close();

        auto* services = new recording_services;
        f_fxd->services = services;
        f_fxd->p_yltb->fbd_target->add_filter_condition();
        QCOMPARE(services->calls, QStringList{"addforselfcond"});
        // The real services go back before the delete, so that the form never points to a freed
        // object.
        f_fxd->services = &::services();
        delete services;
    }

    void pictures_show_their_frames_colours() {
        // The last period with a run of three (frame 0) and a lone number (frame 2), the period
        // before it far away.
        const int count = work_dm->record_count();
        // Apart from 1, 2, 3 the numbers lie at least two apart, so 10 has no neighbour in its own
        // row.
        const int32_t last[20] = {1,  2,  3,  10, 12, 14, 16, 18, 20, 22,
                                  24, 26, 28, 30, 32, 34, 36, 38, 61, 63};
        // The earlier period gets 41 to 60, so nothing equal or adjacent to 2 or 10 stands above
        // them to change their frames.
        for (int rec : {count - 1, count}) {
            work_dm->set_rec_no(rec);
            for (int k = 0; k < 20; ++k)
                work_dm->set_field(k + 1, rec == count ? last[k] : 41 + k);
        }
        page->b_fbd_refresh->click();
        const int row = selection_row() - 1;
        // The chosen frame is checked before the pixels, which tells a wrong choice from a wrong
        // drawing.
        QCOMPARE(grid().cell(fbd_column_of(2), row).sprite_frame, uint8_t(0));
        QCOMPARE(grid().cell(fbd_column_of(10), row).sprite_frame, uint8_t(2));
        for (auto [number, frame] : {std::pair{2, 0}, std::pair{10, 2}}) {
            const int col = fbd_column_of(number);
            const int right = distance_to_ball(col, row, frame);
            // 2 - frame swaps the two frames: 0 becomes 2 and 2 becomes 0.
            const int wrong = distance_to_ball(col, row, 2 - frame);
            // The gap between 40 and 120 leaves room for scaling differences but not for a mix-up
            // of frames.
            QVERIFY2(right < 40 && wrong > 120,
                     qPrintable(QStringLiteral("%1: %2 against %3").arg(number).arg(right).arg(wrong)));
        }
    }

    void cold_warm_hot_settings_store_all_three_or_none() {
        page->rb_fbd_lwr->click();
        QVERIFY(page->b_fbd_lwr->isEnabled());
        QVERIFY(!page->cb_fbd->isEnabled());
        // The dialog is global and may already exist; only one created here is deleted at the end.
        const bool own_dialog = !f_coldhotset;
        if (own_dialog)
            f_coldhotset = new Tf_coldhotset;
        lwr_red_qs = 10;
        lwr_red_cold = 1;
        lwr_red_hot = 4;
        // A wrong entry is named once and the dialog comes back with what was typed; cancelling
        // it then stores nothing.
        QStringList shown_again;
        // Registered before the click, because a modal dialog holds the click until it closes.
        on_modal<Tf_coldhotset>([&shown_again](Tf_coldhotset* d) {
            QCOMPARE(d->e_qsfield->text(), QStringLiteral("10"));
            d->e_qsfield->setText(QStringLiteral("30"));
            d->e_cold->setText(QStringLiteral("3"));
            d->e_hot->setText(QStringLiteral("8x"));
            // The second handler is set before OK is pressed, as the dialog returns while that
            // click is still being handled.
            on_modal<Tf_coldhotset>([&shown_again](Tf_coldhotset* again) {
                shown_again = {again->e_qsfield->text(), again->e_cold->text(), again->e_hot->text()};
                QTest::mouseClick(again->b_cancel, Qt::LeftButton);
            });
            d->b_ok->click();
        });
        // Only messages after this position are compared, so a single entry proves the error was
        // named once.
        const qsizetype said = session->messages.size();
        QTest::mouseClick(page->b_fbd_lwr, Qt::LeftButton);
        QCOMPARE(shown_again, (QStringList{"30", "3", "8x"}));
        QCOMPARE(session->messages.mid(said), QStringList{"热号的出现次数应为大于冷号次数的整数"});
        // 30 was a usable entry, yet it is not stored because 8x was refused.
        QCOMPARE(lwr_red_qs, 10);
        QCOMPARE(lwr_red_cold, 1);

        on_modal<Tf_coldhotset>([](Tf_coldhotset* d) {
            // The blanks around 30 are accepted and dropped.
            d->e_qsfield->setText(QStringLiteral(" 30 "));
            d->e_cold->setText(QStringLiteral("3"));
            d->e_hot->setText(QStringLiteral("8"));
            d->b_ok->click();
        });
        QTest::mouseClick(page->b_fbd_lwr, Qt::LeftButton);
        QCOMPARE(lwr_red_qs, 30);
        QCOMPARE(lwr_red_hot, 8);
        // One value per line, in the order period count, cold, hot.
        QVERIFY(read_file_bytes(lwrset_path()).starts_with("30\r\n3\r\n8\r\n"));

        // Every number of a period shows in its class's colour; drawn ones as white-text pictures.
        const int row = selection_row() - 1;
        const tdm_rec& last = work_dm->record(work_dm->record_count());
        for (int n = 1; n <= 80; ++n) {
            const t_s_cell& cell = grid().cell(fbd_column_of(n), row);
            // Fields 1 to 20 hold the drawn numbers; field 0 is the period.
            const bool drawn = std::find(last.fields + 1, last.fields + 21, n) != last.fields + 21;
            QCOMPARE(cell.shape, uint8_t(drawn ? shape_sprite : shape_none));
            if (!drawn)
                QVERIFY(cell.font.color == fbd_hot_color || cell.font.color == fbd_warm_color ||
                        cell.font.color == fbd_cold_color);
        }
        if (own_dialog)
            delete f_coldhotset;
    }
};

REGISTER_APP_TEST(fbd_page_test);
#include "fbd_page_test.moc"

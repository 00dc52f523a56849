// 遗漏图表 and 尾号遗漏图表 docked in the main window, as a user sees them: the grids' texts and
// colours, picking numbers into the prediction row, the popups and the auto-scroll.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "app/main_window.h"
#include "app_test_support.h"
#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "history_fixture.h"
#include "recording_services.h"
#include "trend/ui/analysis_form.h"
#include "trend/ui/fbd_pick_target.h"
#include "trend/ui/omission_views.h"
#include "widgets/change_messages.h"
#include "widgets/shell_state.h"

namespace {
// Records what the omission popups ask of the map.
class fake_map : public fbd_pick_target {
public:
    // Set by the test to play the numbers picked on the map.
    std::vector<int> picks;
    // One entry per call in order of arrival, so a test can compare the sequence as well as the
    // number of calls.
    QStringList calls;
    // Leaves no entry, so the list holds actions only.
    std::vector<int> picked_numbers() const override { return picks; }
    // Only noted: picks stays as the test set it.
    void clear_picks() override { calls << QStringLiteral("clear_picks"); }
    void refresh() override { calls << QStringLiteral("refresh"); }
    // The step is part of the entry, so a wrong direction or distance shows up too.
    void scroll_step(int step) override { calls << QStringLiteral("scroll_step %1").arg(step); }
    void add_filter_condition() override { calls << QStringLiteral("add_filter_condition"); }
};

// Ten keno draws of 41..60; 05 replaces 60 in rows 1, 5, 6 and 10.
std::vector<std::vector<int>> ten_draws() {
    std::vector<std::vector<int>> draws(10);
    for (int r = 0; r < 10; ++r) {
        // Twenty numbers at places 0 to 19, so place 19 holds 60.
        for (int n = 41; n <= 60; ++n)
            draws[size_t(r)].push_back(n);
        // Number 05 is missed three times, then drawn twice in a row, then missed three times
        // again, which gives statistics that can be checked by hand. It is put last, so these
        // draws are not in ascending order.
        if (r == 0 || r == 4 || r == 5 || r == 9)
            draws[size_t(r)][19] = 5;
    }
    return draws;
}
} // namespace

// Runs the two omission tables inside the real main window on ten small draws whose results can be
// worked out by hand. Model texts are read directly, while colours and clicks go through the
// grid's viewport as for a user. Calls to the services end in a recorder that init empties and
// installs, and cleanup puts the real ones back before the window goes. Picking toggles, so the
// order and number of clicks within a test matter.
class omission_views_test : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<app_session> session;
    std::unique_ptr<Tf_main> w;
    // Lives as long as the test object and so serves all its tests, which is why init clears its
    // calls.
    recording_services fake;

    // Asked of the form at each use, since every test builds a new window.
    omission_views* views() const { return f_fxd->p_yltb; }
    yltb_page* numbers() const { return views()->p_zhyltb; }
    yltb_page* tails() const { return views()->p_ws_zqyltb; }

    // Called once the draws are in place: a table that is already filled keeps its old texts when
    // the records change.
    void open(QWidget* tab) {
        w->n_fxd->trigger();
        f_fxd->pc_redfxd->setCurrentWidget(tab);
        QVERIFY(tab->isVisible());
    }
    static QString text(yltb_page* page, int row, int column) {
        // Taken from the model, so the cell need not be in view.
        return page->grid->model()->index(row, column).data().toString();
    }
    static QString row_caption(yltb_page* page, int row) {
        return page->grid->model()->headerData(row, Qt::Vertical).toString();
    }
    // Model column of a value.
    static int column_of(yltb_page* page, int value) {
        // Sorting moves the values between columns, so the place is searched: 05 is in column 4 at
        // first and in column 42 after sorting by odd and even.
        for (int c = 0; c < page->grid->grid_model()->value_columns(); ++c)
            if (page->grid->grid_model()->value_at(c) == value)
                return c;
        // The value has no column in this table.
        return -1;
    }
    // The colour a user sees in a cell: near its left edge (clear of the centred text) or at
    // its centre.
    static QColor colour(yltb_page* page, int row, int column, bool centre = false) {
        QTableView* grid = page->grid;
        const QModelIndex at = grid->model()->index(row, column);
        // Scrolling comes before visualRect, whose answer depends on the scroll position.
        grid->scrollTo(at);
        const QRect r = grid->visualRect(at);
        // The viewport is grabbed, not the whole grid, so that the headers do not offset the
        // coordinates of visualRect.
        const QImage shot = grid->viewport()->grab().toImage();
        return shot.pixelColor(centre ? r.center() : QPoint(r.left() + 2, r.center().y()));
    }
    static void click_cell(yltb_page* page, int row, int column, Qt::MouseButton button = Qt::LeftButton) {
        QTableView* grid = page->grid;
        const QModelIndex at = grid->model()->index(row, column);
        grid->scrollTo(at);
        // The viewport is the widget that receives an item view's mouse events.
        QTest::mouseClick(grid->viewport(), button, {}, grid->visualRect(at).center());
    }
    // Each click toggles, so naming a number already picked removes it. Row and column are looked
    // up anew, because a prediction row moves the selection row and sorting moves the numbers.
    void pick(std::initializer_list<int> numbers_to_pick) {
        for (int n : numbers_to_pick)
            click_cell(numbers(), numbers()->grid->grid_model()->pick_row(), column_of(numbers(), n));
    }
    QStringList items(QComboBox* box) const {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }

private slots:
    void init() {
        session = std::make_unique<app_session>();
        for (const char* file : {"database/cps.typ", "database/basedata0.rec", "pic/pic1.bmp", "pic/pic2.bmp",
                                 "pic/pic3.bmp", "pic/pic4.bmp", "pic/pic5.bmp"})
            session->install_shipped(QString::fromLatin1(file));
        w = std::make_unique<Tf_main>();
        w->resize(1280, 800);
        w->show();
        // Set after the window is up, so that the ten small draws replace whatever history it
        // started with.
        use_layout(keno_layout);
        fill_work_dm(ten_draws());
        fake.calls.clear();
        // Installed before a test opens a tab or triggers a menu entry, so that such calls are
        // recorded.
        f_fxd->services = &fake;
    }
    void cleanup() {
        f_fxd->services = &::services();
        // A test that stopped early may have left its own local fake_map here, which no longer
        // exists by now.
        views()->fbd_target = nullptr;
        w.reset();
        session.reset();
    }

    void the_tables_show_counts_and_statistics() {
        open(f_fxd->ts_zhyltb);
        yltb_page* p = numbers();
        // Ten periods, the selection row and five rows of statistics.
        QCOMPARE(p->grid->model()->rowCount(), 16);
        QCOMPARE(p->grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("01"));
        QCOMPARE(row_caption(p, 0), QStringLiteral("2020001"));
        QCOMPARE(row_caption(p, 10), QStringLiteral("选号区"));
        QCOMPARE(row_caption(p, 15), QStringLiteral("本次遗漏"));
        QStringList column05;
        for (int r = 0; r < 16; ++r)
            column05 << text(p, r, 4);
        // Hits show the number itself and misses count up from 1 until the next hit. Below the
        // selection row, 4 is the number of hits, the 3 after it the longest run of misses, and
        // the closing 0 says that the last draw contained 05.
        QCOMPARE(column05, (QStringList{"05", "1", "2", "3", "05", "05", "1", "2", "3", "05", "5", "4", "3",
                                        "1", "3", "0"}));
        QString first_row;
        // The row text keeps the order of the draw, so 05 comes after 59.
        for (int n = 41; n <= 59; ++n)
            first_row += QString::number(n) + QStringLiteral(" ");
        // Columns 0 to 79 are the numbers; column 80 holds the whole draw as text.
        QCOMPARE(text(p, 0, 80), first_row + QStringLiteral("05 "));
        QCOMPARE(p->cb_fq->currentText(), QStringLiteral("3"));

        open(f_fxd->ts_ws_zqyltb);
        // Ten tails and the text column.
        QCOMPARE(tails()->grid->model()->columnCount(), 11);
        QCOMPARE(tails()->cb_fq->currentText(), QStringLiteral("2"));
        // 45, 55 and 05 all end in 5, yet the cell shows the tail itself and not their count of
        // three.
        QCOMPARE(text(tails(), 0, 5), QStringLiteral("5"));
        // All twenty tails of a row fit their column.
        QTableView* grid = tails()->grid;
        const QString all = text(tails(), 0, 10);
        // The text ends in a blank, which would otherwise count as a twenty-first, empty part.
        QCOMPARE(all.split(QLatin1Char(' '), Qt::SkipEmptyParts).size(), 20);
        QVERIFY(grid->visualRect(grid->model()->index(0, 10)).width() >
                grid->fontMetrics().horizontalAdvance(all.trimmed()));
        // The look used for drawing must carry the same full text as the model's data.
        QCOMPARE(tails()->grid->grid_model()->cell_look(0, 10).text, all);
    }

    void colours_at_the_cells() {
        open(f_fxd->ts_zhyltb);
        yltb_page* p = numbers();
        const int stats = 11; // 出现次数: the grid's row 12, even
        // Two colours alternate, so the third zone looks like the first. Number 27 already belongs
        // to the second zone, which fits 80 / 3 rounded down to 26.
        const struct {
            int row, column;
            QColor want;
        } cases[] = {
            {1, 0, QColor(255, 219, 247)},         // 01, first of three zones
            {1, 26, QColor(231, 239, 255)},        // 27, second zone
            {1, 60, QColor(255, 219, 247)},        // 61, third zone
            {stats, 3, QColor(236, 176, 240)},     // 出现次数
            {stats + 1, 3, QColor(176, 240, 182)}, // 最大遗漏
            {10, 3, QColor(Qt::white)},            // 选号区, nothing picked
        };
        for (const auto& c : cases)
            QCOMPARE(colour(p, c.row, c.column), c.want);
        // A drawn number carries its ball over the zone's colour.
        QVERIFY(colour(p, 0, 4, true) != QColor(255, 219, 247));

        // 按奇偶: the even block, then the odd block.
        p->cb_sortaccofq->setCurrentIndex(2);
        // The forty even numbers fill columns 0 to 39, ending with 80.
        QCOMPARE(p->grid->model()->headerData(39, Qt::Horizontal).toString(), QStringLiteral("80"));
        QCOMPARE(colour(p, 1, 39), QColor(255, 219, 247));
        // Columns 39 and 40 are neighbours on either side of the border between the blocks, so the
        // colour has to change exactly here.
        QCOMPARE(colour(p, 1, 40), QColor(231, 239, 255));

        // While the viewer's omission grid filled the shared colours last, plain texts only.
        ylgrid_colors_ready = 1;
        p->grid->viewport()->update();
        // With the flag set the zone colour is gone and the plain background of the palette shows.
        QCOMPARE(colour(p, 1, 40), p->grid->palette().color(QPalette::Base));
        p->b_refresh->click();
        // The refresh takes the shared colours back and clears the flag, after which the zone
        // colours return.
        QCOMPARE(ylgrid_colors_ready, uint8_t(0));
        QCOMPARE(colour(p, 1, 40), QColor(231, 239, 255));
    }

    void a_pick_stays_with_its_number() {
        open(f_fxd->ts_zhyltb);
        yltb_page* p = numbers();
        const int pick_row = p->grid->grid_model()->pick_row();
        pick({5});
        QVERIFY(colour(p, pick_row, 4, true) != QColor(Qt::white));
        // The neighbouring cell, number 06, must stay empty.
        QCOMPARE(colour(p, pick_row, 5, true), QColor(Qt::white));
        p->cb_sortaccofq->setCurrentIndex(2); // 按奇偶: 05 is the 43rd column
        // Forty even numbers come first, then 01, 03 and 05, so 05 lands at 40 + 2 = 42.
        QCOMPARE(column_of(p, 5), 42);
        // Column 4 now belongs to number 10, which was never picked: the mark has to follow the
        // number, not the column.
        QCOMPARE(colour(p, pick_row, 4, true), QColor(Qt::white));
        QVERIFY(colour(p, pick_row, 42, true) != QColor(Qt::white));
        // The second click on 05 takes the pick away, now at its new place.
        pick({5});
        QCOMPARE(colour(p, pick_row, 42, true), QColor(Qt::white));
        // A click beside the value columns does nothing.
        click_cell(p, pick_row, 80);
        QVERIFY(!views()->pm1->isVisible() && !views()->pm2->isVisible());
    }

    void picks_become_the_prediction_row() {
        open(f_fxd->ts_zhyltb);
        yltb_page* p = numbers();
        const int records = work_dm->record_count();
        // Taken before the first attempt, so the messages of this test can be counted from here.
        const int shown = int(session->messages.size());
        // 62 to 80 are nineteen numbers, one too few.
        pick({80, 79, 78, 77, 76, 75, 74, 73, 72, 71, 70, 69, 68, 67, 66, 65, 64, 63, 62});
        views()->n_xhtoyc->trigger();
        QCOMPARE(session->messages.last(), QStringLiteral("选号区主号个数应为20个"));
        QCOMPARE(work_dm->record_count(), records);
        // The broadcast goes out even when the row is refused.
        QCOMPARE(fake.calls, (QStringList{"broadcast_to_charts 1034"}));
        // Now there are 21, one too many, which is refused as well.
        pick({1, 2});
        views()->n_xhtoyc->trigger();
        QCOMPARE(session->messages.size(), shown + 2);
        // Dropping 2 again leaves 1 and 62 to 80, exactly twenty.
        pick({2});
        // The second round must replace the prediction row, not add another, so the record count
        // grows by one only.
        for (int round = 0; round < 2; ++round)
            views()->n_xhtoyc->trigger();
        QCOMPARE(session->messages.size(), shown + 2);
        QCOMPARE(work_dm->record_count(), records + 1);
        const tdm_rec& row = work_dm->record(records + 1);
        // 1 was clicked after all the high numbers but stands first: the row is stored in
        // ascending order.
        QCOMPARE(row.fields[1], 1);
        QCOMPARE(row.fields[20], 80);
        QCOMPARE(row.fields[21], 0);
        QCOMPARE(row.fields[22], 0);
        // One broadcast for each of the four attempts, refused or not.
        QCOMPARE(fake.calls.size(), 4);
        // Both tables offer the new period and select it, though only one of them is on screen.
        for (QComboBox* box : {p->cb_to, tails()->cb_to}) {
            // Exactly one entry, even after two rounds.
            QCOMPARE(items(box).count(QStringLiteral("2111111111")), 1);
            QCOMPARE(box->currentText(), QStringLiteral("2111111111"));
        }
        // The table's window ends at the prediction row, which shows its numbers as drawn.
        const int last = p->grid->grid_model()->pick_row() - 1;
        // The prediction period is shown by this caption instead of its number.
        QCOMPARE(row_caption(p, last), QStringLiteral("预测区"));
        QCOMPARE(text(p, last, 0), QStringLiteral("01"));

        views()->n_clearyc->trigger();
        QCOMPARE(work_dm->record_count(), records);
        QCOMPARE(p->cb_to->count(), records);
        // The removed period was the selected end, so the choice falls back to the last real one.
        QCOMPARE(p->cb_to->currentText(), QStringLiteral("2020010"));
        QVERIFY(!items(tails()->cb_to).contains(QStringLiteral("2111111111")));
        QCOMPARE(row_caption(p, p->grid->grid_model()->pick_row() - 1), QStringLiteral("2020010"));
        // Removing the row is broadcast too, as the fifth call.
        QCOMPARE(fake.calls.size(), 5);
        // Without a prediction row nothing happens.
        views()->n_clearyc->trigger();
        QCOMPARE(fake.calls.size(), 5);
        QCOMPARE(p->cb_to->count(), records);

        views()->n_clearxh->trigger();
        // The row is asked for again, as it moved up when the prediction row went.
        QCOMPARE(colour(p, p->grid->grid_model()->pick_row(), 0, true), QColor(Qt::white));
    }

    void tail_marks_cycle_and_clear() {
        open(f_fxd->ts_ws_zqyltb);
        yltb_page* p = tails();
        const int pick_row = p->grid->grid_model()->pick_row();
        QList<QColor> seen;
        // Three clicks give three different marks and the fourth returns to the empty cell.
        for (int i = 0; i < 4; ++i) {
            click_cell(p, pick_row, 3);
            seen << colour(p, pick_row, 3, true);
        }
        QVERIFY(seen[0] != seen[1] && seen[1] != seen[2] && seen[0] != seen[2]);
        QVERIFY(!seen.mid(0, 3).contains(QColor(Qt::white)));
        QCOMPARE(seen[3], QColor(Qt::white));
        // Marks the cell once more, so the right click has something to clear; in this row it
        // clears instead of opening a popup.
        click_cell(p, pick_row, 3);
        click_cell(p, pick_row, 3, Qt::RightButton);
        QCOMPARE(colour(p, pick_row, 3, true), QColor(Qt::white));
        QVERIFY(!views()->pm1->isVisible() && !views()->pm2->isVisible());
        // Elsewhere the right button opens pm1.
        click_cell(p, 0, 3, Qt::RightButton);
        QVERIFY(views()->pm1->isVisible());
        views()->pm1->close();
    }

    void the_mode_refills_only_the_active_table() {
        // Both tables are opened so that both are filled with the old draw; the one opened last is
        // the active one.
        open(f_fxd->ts_ws_zqyltb);
        open(f_fxd->ts_zhyltb);
        // The last draw changes behind the tables' backs.
        work_dm->set_rec_no(10);
        work_dm->edit();
        // Record 10 now starts with 40, so its first tail would change from 1 to 0 if the tails
        // were filled again.
        work_dm->set_field(1, 40); // was 41
        views()->pm_item_square->trigger();
        QVERIFY(views()->pm_item_square->isChecked() && !views()->pm_item_ballnum->isChecked());
        // Column 39 is number 40, so the active table has read the changed record.
        QCOMPARE(text(numbers(), 9, 39), QStringLiteral("40"));
        QVERIFY(text(tails(), 9, 10).startsWith(QStringLiteral("1 "))); // as filled before
        // Mode 3 draws the square alone over the zone's colour.
        QVERIFY(colour(numbers(), 9, 39, true) != QColor(231, 239, 255));
    }

    void unusable_settings_are_named() {
        open(f_fxd->ts_zhyltb);
        yltb_page* p = numbers();
        p->cb_fq->setEditText(QStringLiteral("0"));
        // Changing the text alone is not an entry; the signal stands for pressing Enter.
        emit p->cb_fq->lineEdit()->returnPressed();
        QCOMPARE(session->messages.last(), QStringLiteral("分区数必须是2到15之间的整数"));
        p->cb_fq->setEditText(QStringLiteral("3"));
        // The third zone count is valid again, so only the unknown period can be the cause of the
        // next message.
        p->cb_startfrom->setEditText(QStringLiteral("2019001"));
        emit p->cb_startfrom->lineEdit()->returnPressed();
        QCOMPARE(session->messages.last(), QStringLiteral("该期号不在数据中，请选择列表中的期号"));
        // The refused period leaves the table as it was, with all ten periods.
        QCOMPARE(p->grid->model()->rowCount(), 16);
        // A start after the end: no period rows, zero statistics.
        p->cb_startfrom->setCurrentIndex(8);
        // List places count from 0: the start is the ninth period and the end the fourth.
        p->cb_to->setCurrentIndex(3);
        // No period is left, only the selection row and the five rows of statistics.
        QCOMPARE(p->grid->model()->rowCount(), 6);
        QCOMPARE(text(p, 5, 0), QStringLiteral("0"));
    }

    void a_timer_stops_on_another_page() {
        // 150 equal draws are more than the window can show, so the scroll bar has room to move.
        fill_work_dm(std::vector<std::vector<int>>(150, ten_draws()[1]));
        open(f_fxd->ts_zhyltb);
        QScrollBar* bar = numbers()->grid->verticalScrollBar();
        bar->setValue(0);
        views()->pm_item_startmove->trigger();
        QVERIFY(numbers()->t_scroll->isActive());
        views()->pm_item_quick->trigger();
        // The faster pace goes to the table on screen only; the other keeps its 1000 ms.
        QCOMPARE(numbers()->t_scroll->interval(), 500);
        QCOMPARE(tails()->t_scroll->interval(), 1000);
        // The slot is called directly, so the test need not wait for the interval.
        views()->t_zhyltb_scrollTimer();
        QCOMPARE(bar->value(), 1);
        views()->n_scroll_up->trigger();
        // The first of these two ticks moves the bar from 1 back to 0, the second finds it at the
        // top and leaves it there.
        views()->t_zhyltb_scrollTimer();
        views()->t_zhyltb_scrollTimer();
        QCOMPARE(bar->value(), 0);
        f_fxd->pc_redfxd->setCurrentWidget(f_fxd->ts_ws_zqyltb);
        // One more tick runs after the page change; by then the timer must be off and the menu
        // must show it as stopped.
        views()->t_zhyltb_scrollTimer();
        QVERIFY(!numbers()->t_scroll->isActive());
        QVERIFY(views()->N_stopmove->isChecked());
        QVERIFY(!views()->pm_item_startmove->isChecked());
    }

    void the_map_is_reached_through_its_target() {
        open(f_fxd->ts_fbd);
        // The form's own distribution map is the target; without one the branches are quiet.
        fbd_pick_target* const real_map = views()->fbd_target;
        QVERIFY(real_map != nullptr);
        views()->fbd_target = nullptr;
        // Emitting the signal updates the entries without opening the menu.
        emit views()->pm1->aboutToShow();
        QVERIFY(!views()->n_selfcond->isEnabled());
        // Without a map every branch does nothing but the broadcast.
        views()->n_xhtoyc->trigger();
        views()->n_clearxh->trigger();
        // Two entries were triggered but only n_xhtoyc broadcasts; clearing the picks does not.
        QCOMPARE(fake.calls, (QStringList{"broadcast_to_charts 1034"}));

        fake_map map;
        views()->fbd_target = &map;
        emit views()->pm1->aboutToShow();
        // The entry follows the target each time the menu is about to show, so it comes back with
        // the map.
        QVERIFY(views()->n_selfcond->isEnabled());
        views()->n_selfcond->trigger();
        views()->n_clearxh->trigger();
        views()->pm_item_ball->trigger();
        // Three picks are too few, so the message for the map appears, worded differently from
        // that of the tables.
        map.picks = {3, 2, 1};
        views()->n_xhtoyc->trigger();
        QCOMPARE(session->messages.last(), QStringLiteral("选号区号码个数应为20个"));
        // 4 to 20 add seventeen numbers to the three, making twenty.
        for (int n = 4; n <= 20; ++n)
            map.picks.push_back(n);
        views()->n_xhtoyc->trigger();
        QCOMPARE(work_dm->record(work_dm->record_count()).fields[0], PREDICT_QH);
        views()->pm_item_startmove->trigger();
        // With the map on screen, the same menu entry starts the map's own timer.
        QVERIFY(views()->t_redfbd_scroll->isActive());
        views()->t_redfbd_scrollTimer();
        views()->n_clearyc->trigger();
        // The whole sequence is compared, so a missing, extra or misplaced call fails the test.
        QCOMPARE(map.calls, (QStringList{"add_filter_condition", "clear_picks", "refresh", "refresh",
                                         "refresh", "scroll_step 1", "refresh"}));
        f_fxd->pc_redfxd->setCurrentWidget(f_fxd->ts_zhyltb);
        // On another page the tick stops the timer and does not scroll the map.
        views()->t_redfbd_scrollTimer();
        QVERIFY(!views()->t_redfbd_scroll->isActive());
        // The form's map goes back while the local one still exists, so the target never points to
        // a destroyed object.
        views()->fbd_target = real_map;
    }
};

REGISTER_APP_TEST(omission_views_test);
#include "omission_views_test.moc"

// The indicator viewer as a user sees it, opened through the one calling contract.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QPieSeries>
#include <QtTest>
#include <cmath>
#include <string>
#include <vector>

#include "core/draw/draw_table.h"
#include "core/draw/prediction_row.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"
#include "history_fixture.h"
#include "test_env.h"
#include "viewer/dgq_chart.h"
#include "viewer/omission_grid.h"
#include "viewer/trend_frames.h"
#include "viewer/ui/count_chart_pair.h"
#include "viewer/ui/indicator_viewer_form.h"
#include "viewer/ui/show_indicator.h"
#include "viewer/ui/viewer_dialogs.h"
#include "viewer/ui/ylfbd_grid_model.h"
#include "widgets/file_dialogs.h"
#include "widgets/ftc_chart_view.h"
#include "widgets/image_chart.h"

namespace {

// Loads n draws of the keno history (all when n < 0) and writes z_hz into column `column`.
value_range load_keno_with(const char* formula, int n, int column) {
    // The order matters: the layout describes the draws being loaded, and the formula is evaluated
    // over the loaded records, so both must be in place before the column is filled.
    use_layout(keno_layout);
    fill_work_dm_from_csv("kl8/kuaile8.csv", n);
    create_formula_engine();
    tbtree_handle tree = gs_compiler->parse(formula);
    cur_zb_gs = formula;
    // The result is the smallest and greatest value written. Tests use it both as the viewer's
    // range and to work out the expected columns, slices and bars.
    return fill_value_column(column, *tree);
}

value_range load_keno_with_z_hz(int n, int column) {
    return load_keno_with("z_hz", n, column);
}

// The label is found by its object name, so renaming it in the form breaks every check of the
// status text.
QString status(const Tf_zbpxz& v) {
    return v.findChild<QLabel*>(QStringLiteral("StatusBar1_panel0"))->text();
}

// Takes the first horizontal axis. The result is null when the chart has none or when it is of
// another axis type; the callers dereference it at once, so the chart must have been drawn before.
QCategoryAxis* x_axis(const Tf_zbpxz& v) {
    return qobject_cast<QCategoryAxis*>(v.Chart_ftc->axes(Qt::Horizontal).value(0));
}

// An item of a menu or of its submenus by its text.
QAction* menu_item(QMenu* menu, const QString& text) {
    // Depth first, and the first match wins. The whole text must be equal, so "球" does not find
    // "球+数字". Without a match the result is null, and the callers trigger the item directly.
    for (QAction* a : menu->actions()) {
        if (a->text() == text)
            return a;
        if (a->menu())
            if (QAction* found = menu_item(a->menu(), text))
                return found;
    }
    return nullptr;
}

// A docked viewer of 1200 x 800 showing the values just written into column 22.
struct docked_viewer {
    // The host must be declared before the viewer. Members are destroyed in reverse order, so the
    // viewer goes first and leaves its parent's list of children; otherwise the host would delete
    // a member that was never allocated on its own.
    QWidget host;
    Tf_zbpxz viewer{QStringLiteral("f_zbpxz_fxd"), &host};
    explicit docked_viewer(value_range range, const QString& name) {
        host.setLayout(new QVBoxLayout);
        host.layout()->addWidget(&viewer);
        host.resize(1200, 800);
        // The column is not an argument of show_indicator_viewer, so it has to be set on the form
        // before the call. It must be the column the range was computed from.
        viewer.value_column = 22;
        host.show();
        // Without the optional name the viewer opens docked and the call returns, whereas the
        // standalone test below has to queue its checks before the call.
        show_indicator_viewer(viewer, range, name, std::nullopt);
    }
};

// Occurrences of value over records from..to (1-based) of column 22, counted in a plain loop.
int occurrences(int32_t value, int from, int to) {
    int n = 0;
    // The comparison adds 1 or 0. A range with from greater than to gives 0.
    for (int r = from; r <= to; ++r)
        n += work_dm->record(r).fields[22] == value;
    return n;
}

// Whether the colour is within radius pixels of the point.
bool colour_near(const QImage& image, QPoint at, const QColor& colour, int radius = 3) {
    // Searches a square of 2 * radius + 1 pixels a side, 7 x 7 by default. The colour must match
    // exactly; the tolerance is in position, to absorb rounding and line width. Points beyond the
    // image are skipped, since they have no pixel.
    for (int dx = -radius; dx <= radius; ++dx)
        for (int dy = -radius; dy <= radius; ++dy)
            if (image.rect().contains(at + QPoint(dx, dy)) && image.pixelColor(at + QPoint(dx, dy)) == colour)
                return true;
    return false;
}

// Turns chart values into a pixel. The frame is taken by value because computing the scales writes
// into it. Pixels count downwards, so y is subtracted: with origin_y 300, y_min 0 and y_scale 10,
// the value 4 lies at 260.
QPoint pixel_of(tcoordinate f, int32_t x, int32_t y) {
    compute_coordinate_scales(f);
    return {f.origin_x + int(std::lround((x - f.x_min) * double(f.x_scale))),
            f.origin_y - int(std::lround((y - f.y_min) * double(f.y_scale)))};
}

} // namespace

// Qt Test runs the private slots as tests. They share the global table, engine and dialogs, so
// each one loads its own history, and those that change the component list put the default back.
class indicator_viewer_test : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function, so the message counts checked in a test start
    // from zero.
    void init() { log.texts.clear(); }

    // Opens the viewer without a host on all 1705 draws. Column 23 is used here, while the docked
    // tests use 22, so the value column is shown not to be fixed.
    void standalone_viewer_on_the_keno_history() {
        const value_range range = load_keno_with_z_hz(-1, 23);
        QCOMPARE(work_dm->record_count(), 1705);
        Tf_zbpxz viewer(QStringLiteral("f_zbpxz"));
        viewer.value_column = 23;
        work_dm->set_rec_no(100);
        bool checked = false;
        // The standalone viewer runs its own event loop inside show_indicator_viewer. The checks
        // must therefore be queued beforehand; the timer fires once that loop is running, and
        // done(0) ends it so that the call returns.
        QTimer::singleShot(0, &viewer, [&] {
            check_opened_standalone(viewer);
            checked = true;
            viewer.done(0);
        });
        show_indicator_viewer(viewer, range, QStringLiteral("z_hz"), QStringLiteral("主区和值"));
        // Guards against a viewer that closed before the timer fired. A failed check inside the
        // helper returns from the helper alone; Qt Test still records it, and the viewer is still
        // closed.
        QVERIFY(checked);
        QCOMPARE(work_dm->rec_no(), 100);
    }

    void docked_viewer_with_and_without_a_prediction_row() {
        QWidget host;
        host.setLayout(new QVBoxLayout);
        host.resize(1200, 800);
        Tf_zbpxz viewer(QStringLiteral("f_zbpxz_fxd"), &host);
        viewer.value_column = 22;
        host.show();

        // Fewer than 100 records: the "from" period combos take the first period.
        value_range range = load_keno_with_z_hz(40, 22);
        // The viewer is shown twice in this test, first with plain records and then with a
        // prediction row, so leftovers of the first showing would be noticed.
        show_indicator_viewer(viewer, range, QStringLiteral("和值"), std::nullopt);
        // Layout and painting are delivered as events. Without this the sizes and positions read
        // below would still be those from before the window was laid out.
        QApplication::processEvents();
        QCOMPARE(viewer.me_from->currentText(), QStringLiteral("2020001"));
        QCOMPARE(viewer.cb_txd_startfrom->currentIndex(), 0);
        QCOMPARE(viewer.cb_ylfbd_to->currentText(), QStringLiteral("2020040"));
        QCOMPARE(x_axis(viewer)->categoriesLabels().last(), QStringLiteral("2020040"));
        QVERIFY(!viewer.chart_ftc_view->prediction_frame());
        // 40 points fit one page: nothing to scroll, every point from x = 0.
        QCOMPARE(viewer.sb_ftc_h->maximum(), 0);
        QCOMPARE(x_axis(viewer)->min(), 0.0);

        // The placeholder becomes record 41 and has no drawn numbers to evaluate a formula on. The
        // column is therefore refilled from the cursor: record 41 gets 41 % 7 = 6.
        append_placeholder_row(*work_dm, 20);
        range = fill_value_column(22, [] { return work_dm->rec_no() % 7; });
        show_indicator_viewer(viewer, range, QStringLiteral("和值"), std::nullopt);
        QApplication::processEvents();
        QCOMPARE(x_axis(viewer)->categoriesLabels().last(), QStringLiteral("预测区"));
        const std::optional<QRectF> frame = viewer.chart_ftc_view->prediction_frame();
        QVERIFY(frame);
        // Points are numbered from 0, so record 41 sits at x = 40. mapToPosition answers in the
        // chart's coordinates, and mapToScene brings it into the scene coordinates in which the
        // frame is given.
        const QPointF last = viewer.Chart_ftc->mapToScene(
            viewer.Chart_ftc->mapToPosition(QPointF(40, 41 % 7), viewer.ftc_series_line));
        QVERIFY(frame->left() < last.x() && last.x() < frame->right());
        QVERIFY(frame->width() > 1);
        // The frame starts 5 units below the top edge of the plotting area.
        QCOMPARE(frame->top(), viewer.Chart_ftc->mapRectToScene(viewer.Chart_ftc->plotArea()).top() + 5);

        // The crosshair follows the mouse over the plotting area only.
        const QRectF plot = viewer.Chart_ftc->mapRectToScene(viewer.Chart_ftc->plotArea());
        const QPoint inside = viewer.chart_ftc_view->mapFromScene(plot.center());
        QTest::mouseMove(viewer.chart_ftc_view->viewport(), inside);
        // The mouse move arrives through the event loop, hence the waiting form of the check.
        QTRY_VERIFY(viewer.chart_ftc_view->crosshair());
        QCOMPARE(viewer.chart_ftc_view->mapFromScene(*viewer.chart_ftc_view->crosshair()), inside);
        // The corner of the view belongs to the margin outside the plotting area, so the crosshair
        // must vanish there.
        QTest::mouseMove(viewer.chart_ftc_view->viewport(), QPoint(1, 1));
        QTRY_VERIFY(!viewer.chart_ftc_view->crosshair());

        // Words instead of symbols in the signal grid.
        viewer.cb_ftc_showstyle->setCurrentIndex(1);
        const QString newest = viewer.sg_ftc_signal->currentIndex().data().toString();
        // Either word is accepted: the check is that the style switched from symbols to words, not
        // which way the last value went.
        QVERIFY2(newest == QStringLiteral("升") || newest == QStringLiteral("降"), qPrintable(newest));

        // Closed, the docked viewer is a free window again.
        viewer.close();
        // The viewer has to give up its host on closing, not merely hide inside it.
        QVERIFY(viewer.isWindow());
        QCOMPARE(viewer.parentWidget(), nullptr);
    }

    void number_boxes_that_hold_no_whole_number() {
        const value_range range = load_keno_with_z_hz(200, 22);
        QWidget host;
        host.setLayout(new QVBoxLayout);
        Tf_zbpxz viewer(QStringLiteral("f_zbpxz_fxd"), &host);
        viewer.value_column = 22;
        show_indicator_viewer(viewer, range, QStringLiteral("和值"), std::nullopt);
        // The title names the chart kind and the divisor, so an unchanged title serves below as
        // the sign that no redraw took place.
        const QString title = viewer.Chart_ftc->title();

        viewer.cb_ftc_ysd->setCurrentText(QStringLiteral("x"));
        // Choosing the remainder chart reads the box at once. The text is no number, so exactly
        // one message appears and the earlier chart stays.
        viewer.rb_ftc_ysd->setChecked(true);
        QVERIFY(log.texts == std::vector<std::string>{"请输入有效的整数"});
        QCOMPARE(viewer.Chart_ftc->title(), title); // nothing drawn

        // 0 is a whole number but cannot be a divisor, so it is refused as well. Setting the text
        // does nothing by itself; Return submits it.
        viewer.cb_ftc_ysd->setEditText(QStringLiteral("0"));
        QTest::keyClick(viewer.cb_ftc_ysd->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(log.texts.size(), size_t(2));
        QCOMPARE(viewer.Chart_ftc->title(), title);

        viewer.cb_ftc_ysd->setEditText(QStringLiteral("7"));
        QTest::keyClick(viewer.cb_ftc_ysd->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(viewer.Chart_ftc->title(), QStringLiteral("和值除7余数图的走势图"));
        // Still two messages: the valid divisor 7 drew the chart without adding one.
        QCOMPARE(log.texts.size(), size_t(2));
        // The threshold box holds a valid number at this point, so the 大小图 chosen next can be
        // drawn before the bad threshold is tried.
        QCOMPARE(viewer.cb_ftc_dxd->currentText(), QStringLiteral("3"));

        // 大小图 with a threshold that is no number: the grid keeps what it showed.
        viewer.rb_ftc_dxd->setChecked(true);
        const QString newest = viewer.sg_ftc_signal->currentIndex().data().toString();
        QCOMPARE(newest == QStringLiteral("O") || newest == QStringLiteral("X"), true);
        // A decimal number is refused like a word. The message count goes to 3 and the newest cell
        // keeps its O or X.
        viewer.cb_ftc_dxd->setEditText(QStringLiteral("3.5"));
        QTest::keyClick(viewer.cb_ftc_dxd->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(log.texts.size(), size_t(3));
        QCOMPARE(viewer.sg_ftc_signal->currentIndex().data().toString(), newest);
    }

    void omission_grid_tab() {
        const value_range range = load_keno_with("z_jsgs", -1, 22);
        docked_viewer d(range, QStringLiteral("奇数个数"));
        Tf_zbpxz& viewer = d.viewer;
        viewer.pc_zbpxz->setCurrentWidget(viewer.ts_ylfbd);
        QApplication::processEvents();

        QAbstractItemModel* m = viewer.sg_ylfbd->model();
        const int values = range.max - range.min + 1;
        // Three leading columns, one column per value and two more at the end. The value v stands
        // in column 3 + v - range.min: with a minimum of 3, the value 10 is in column 10.
        QCOMPARE(m->columnCount(), 3 + values + 2);
        // Rows 0..99 are the latest 100 periods, with the newest in row 99. The six rows after
        // them start with 选号区 in row 100 and end with 本次遗漏 in row 105.
        QCOMPARE(m->rowCount(), 100 + 6);
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("期号"));
        QCOMPARE(m->headerData(3, Qt::Horizontal).toString(), QString::number(range.min));
        QCOMPARE(m->index(99, 0).data().toString(), QString::number(work_dm->record(1705).fields[0]));
        const int32_t newest = work_dm->record(1705).fields[22];
        QCOMPARE(m->index(99, 2).data().toString(), QString::number(newest));
        QCOMPARE(m->index(99, 3 + newest - range.min).data().toString(), QString::number(newest));
        QCOMPARE(m->index(100, 0).data().toString(), QStringLiteral("选号区"));
        QCOMPARE(m->index(105, 0).data().toString(), QStringLiteral("本次遗漏"));
        // The newest value has just appeared, so its current omission is 0.
        QCOMPARE(m->index(105, 3 + newest - range.min).data().toString(), QStringLiteral("0"));
        // The first of the two columns behind the values exists in the model but is hidden in the
        // view; counting model columns includes it.
        QVERIFY(viewer.sg_ylfbd->isColumnHidden(3 + values));
        // 出现次数 over the last 100 periods.
        int hits = 0;
        // 1606..1705 are the same 100 records as the grid's rows, recounted without the model.
        for (int r = 1606; r <= 1705; ++r)
            hits += work_dm->record(r).fields[22] == range.min;
        QCOMPARE(m->index(101, 3).data().toString(), QString::number(hits));

        // Pick in 选号区, a second value does nothing, the picked one unpicks.
        auto click = [&](int column, Qt::MouseButton button) {
            // The row must be scrolled into view first: a click is sent to a position in the
            // viewport, and a cell outside it could not be hit.
            const QModelIndex at = m->index(100, column);
            viewer.sg_ylfbd->scrollTo(at);
            QTest::mouseClick(viewer.sg_ylfbd->viewport(), button, {},
                              viewer.sg_ylfbd->visualRect(at).center());
        };
        QCOMPARE(m->index(100, 4).data().toString(), QString());
        click(4, Qt::LeftButton);
        // Column 4 is the second value column, so picking it writes range.min + 1. One pick is
        // held at a time: column 5 stays empty until column 4 has been unpicked.
        QCOMPARE(m->index(100, 4).data().toString(), QString::number(range.min + 1));
        click(5, Qt::LeftButton);
        QCOMPARE(m->index(100, 5).data().toString(), QString());
        click(4, Qt::LeftButton);
        QCOMPARE(m->index(100, 4).data().toString(), QString());
        click(5, Qt::LeftButton);
        // The right button clears the pick in column 5 although it is pressed over column 6.
        click(6, Qt::RightButton);
        QCOMPARE(m->index(100, 5).data().toString(), QString());

        // A period that is not in the table: one message, the grid unchanged.
        viewer.cb_ylfbd_startfrom->setEditText(QStringLiteral("1"));
        QTest::keyClick(viewer.cb_ylfbd_startfrom->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(log.texts.size(), size_t(1));
        QCOMPARE(m->rowCount(), 106);

        // Over 200 values the grid is emptied with its message.
        const value_range wide = load_keno_with("z_hz", -1, 22);
        // Showing a new indicator refills the tab already in front, so the refusal of the wide
        // range comes without another tab change.
        show_indicator_viewer(viewer, wide, QStringLiteral("和值"), std::nullopt);
        QApplication::processEvents();
        QCOMPARE(m->rowCount(), 0);
        QCOMPARE(log.texts.back(), std::string(YLFBD_RANGE_TOO_WIDE));
    }

    void characteristic_grid_tab() {
        const value_range range = load_keno_with("z_num1", -1, 22);
        // The list of components is shared by the whole program and decides the columns, so it is
        // set to the default before the grid is built.
        fill_default_zj1_list();
        docked_viewer d(range, QStringLiteral("第一个号码"));
        Tf_zbpxz& viewer = d.viewer;
        viewer.pc_zbpxz->setCurrentWidget(viewer.ts_txd);
        QApplication::processEvents();

        auto* grid = viewer.findChild<QTableView*>(QStringLiteral("sg_txd"));
        QAbstractItemModel* m = grid->model();
        QCOMPARE(m->columnCount(), 32);
        // Two heading rows, 100 periods and the pick row. The newest period is therefore row 101,
        // not 99 as in the omission grid.
        QCOMPARE(m->rowCount(), 100 + 3);
        QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("期号"));
        QCOMPARE(m->index(0, 2).data().toString(), QStringLiteral("尾号"));
        // The tail digits 0..9 take columns 2..11, so the next component starts at column 12.
        QCOMPARE(grid->columnSpan(0, 2), 10);
        QCOMPARE(m->index(0, 12).data().toString(), QStringLiteral("奇偶"));
        QCOMPARE(m->index(1, 12).data().toString(), QStringLiteral("奇"));
        const int32_t newest = work_dm->record(1705).fields[22];
        QCOMPARE(m->index(101, 1).data().toString(), QString::number(newest));
        // The tail digit gives the column: the value 17 is marked with 7 in column 9.
        QCOMPARE(m->index(101, 2 + newest % 10).data().toString(), QString::number(newest % 10));
        QCOMPARE(m->index(102, 0).data().toString(), QStringLiteral("选号区"));

        // Pick and unpick in the last row; the right button clears every pick.
        auto click = [&](int column, Qt::MouseButton button) {
            const QModelIndex at = m->index(102, column);
            grid->scrollTo(at);
            QTest::mouseClick(grid->viewport(), button, {}, grid->visualRect(at).center());
        };
        QCOMPARE(m->index(102, 3).data().toString(), QString());
        click(3, Qt::LeftButton);
        // Two picks stand side by side here, unlike in the omission grid. Unpicking column 3
        // leaves column 4 alone, and it takes the right button, over whichever cell, to clear that
        // one.
        click(4, Qt::LeftButton);
        QCOMPARE(m->index(102, 3).data().toString(), QStringLiteral("1"));
        click(3, Qt::LeftButton);
        QCOMPARE(m->index(102, 3).data().toString(), QString());
        click(5, Qt::RightButton);
        QCOMPARE(m->index(102, 4).data().toString(), QString());

        // Another component list: the columns follow.
        std::vector<std::string> names = default_component_names();
        names.pop_back();
        names.push_back("五区");
        // Changing the list does not redraw the grid; the click on b_txd does. The last component
        // started at column 28 and took four columns, while 五区 takes five, which turns 32 columns
        // into 33.
        rebuild_zj1_list(names);
        viewer.findChild<QPushButton*>(QStringLiteral("b_txd"))->click();
        QCOMPARE(m->columnCount(), 33);
        QCOMPARE(m->index(0, 28).data().toString(), QStringLiteral("五区"));
        QCOMPARE(m->index(1, 28).data().toString(), QStringLiteral("一"));
        // The list outlives this viewer, so the default is put back for the tests that follow.
        fill_default_zj1_list();
        QVERIFY(log.texts.empty());
    }

    void count_tabs() {
        const value_range range = load_keno_with("z_jsgs", -1, 22);
        docked_viewer d(range, QStringLiteral("奇数个数"));
        Tf_zbpxz& viewer = d.viewer;
        viewer.pc_zbpxz->setCurrentWidget(viewer.ts_tjt);
        QApplication::processEvents();

        // The last 100 periods, one slice and one bar per value, the biggest slice pulled out.
        count_chart_pair& tjt = *viewer.tjt_charts;
        const int values = range.max - range.min + 1;
        QCOMPARE(viewer.sb_tjt->value(), 100);
        QCOMPARE(viewer.sb_tjt->maximum(), 1705);
        QCOMPARE(tjt.pie->title(), QStringLiteral("出现次数饼形图"));
        QCOMPARE(tjt.pie_series->count(), values);
        // Slices and bars start with the smallest value, so slice 0 and mark 0 belong to
        // range.min.
        const int first_count = occurrences(range.min, 1606, 1705);
        QCOMPARE(tjt.pie_series->slices()[0]->label(),
                 QStringLiteral("%1 %2").arg(range.min).arg(first_count));
        QCOMPARE(tjt.bar_mark_texts()[0], QString::number(first_count));
        int exploded = 0;
        // Counts the slices pulled out. Exactly one is expected, even if two values should tie for
        // the highest count.
        for (QPieSlice* slice : tjt.pie_series->slices())
            exploded += slice->isExploded();
        QCOMPARE(exploded, 1);

        // Shares instead of counts; 降序 puts the most frequent value first.
        viewer.rb_appcs_xsbfb->click();
        QVERIFY(tjt.bar_mark_texts()[0].endsWith(QLatin1Char('%')));
        viewer.rb_appcs_jx->click();
        int most = 0;
        // The highest count is worked out independently of the chart. The first slice must equal
        // it; its value remains a count although the bar marks now show shares.
        for (int32_t v = range.min; v <= range.max; ++v)
            most = std::max(most, occurrences(v, 1606, 1705));
        QCOMPARE(tjt.pie_series->slices()[0]->value(), double(most));

        // "所有" counts the whole table; the scroll bar follows.
        viewer.combo_tjt_nearqs->setCurrentIndex(viewer.combo_tjt_nearqs->count() - 1);
        // Setting the index from code does not emit activated, which Qt reserves for a choice made
        // by the user, so the signal is emitted by hand.
        viewer.combo_tjt_nearqs->activated(viewer.combo_tjt_nearqs->count() - 1);
        QTRY_COMPARE(viewer.sb_tjt->value(), 1705);
        double total = 0;
        for (QPieSlice* slice : tjt.pie_series->slices())
            total += slice->value();
        // Every record has a value within the range, so the slices add up to the whole table.
        QCOMPARE(total, 1705.0);

        // A custom window from a later to an earlier period counts nothing.
        viewer.rb_tjt_self->click();
        QCOMPARE(viewer.findChild<QLabel*>(QStringLiteral("l_tjt"))->text(), QStringLiteral("共100期"));
        // Index 1704 is record 1705 and index 1700 is record 1701, so the length is 1701 - 1705 +
        // 1 = -3. It is shown as it is, and the pie stays at zero.
        viewer.me_from->setCurrentIndex(1704);
        viewer.me_to->setCurrentIndex(1700);
        viewer.me_to->activated(1700);
        QTRY_COMPARE(viewer.findChild<QLabel*>(QStringLiteral("l_tjt"))->text(), QStringLiteral("共-3期"));
        QCOMPARE(tjt.pie_series->sum(), 0.0);

        // 分项统计 in three zones of the range.
        viewer.pc_zbpxz->setCurrentWidget(viewer.ts_fxtj);
        viewer.combo_fq->setCurrentText(QStringLiteral("3"));
        viewer.rb_fq->click();
        count_chart_pair& fxtj = *viewer.fxtj_charts;
        QCOMPARE(fxtj.pie_series->count(), 3);
        QVERIFY(fxtj.pie_series->slices()[0]->label().startsWith(QStringLiteral("1区 ")));
        // The three zones cover the range without a gap, so the slices add up to the full 100.
        QCOMPARE(fxtj.pie_series->sum(), 100.0);
        QCOMPARE(fxtj.axis_first(), QStringLiteral("1区"));

        // Remainders by 35: 20 bars a page, moved by the bar chart's scroll bar.
        viewer.combo_ys->setCurrentText(QStringLiteral("35"));
        viewer.rb_ys->click();
        // Remainders by 35 run from 0 to 34. The scroll value is the first bar shown, so value 0
        // shows 0..19 and value 10 shows 10..29.
        QCOMPARE(fxtj.scroll->maximum(), 34);
        QCOMPARE(fxtj.axis_last(), QStringLiteral("余19"));
        fxtj.scroll->setValue(10);
        QCOMPARE(fxtj.axis_first(), QStringLiteral("余10"));
        QCOMPARE(fxtj.axis_last(), QStringLiteral("余29"));
        // Marks of bars left of the page must be hidden, or they would float outside the plotting
        // area.
        QVERIFY(!fxtj.bar_marks_shown()[9]);
        QVERIFY(fxtj.bar_marks_shown()[10]);

        // A wider range through the range dialog, closed by its close box: the occurrence chart
        // refuses it.
        bool edited = false;
        // The click on b_fxtj_fqfw below does not return until the dialog is closed. The steps
        // inside the dialog are queued first and run in its event loop; edited shows that they ran
        // to the end.
        QTimer::singleShot(0, &viewer, [&] {
            Tf_fqfw& dialog = *f_fqfw;
            QCOMPARE(dialog.me_zbqzfrom->text(), QString::number(range.min));
            dialog.me_zbqzfrom->setText(QStringLiteral("9"));
            dialog.me_zbqzto->setText(QStringLiteral("3"));
            // 9..3 is a reversed range. Its refusal is the single message counted after the dialog
            // has closed.
            dialog.b_apply->click(); // refused: the last bounds stay
            dialog.me_zbqzfrom->setText(QStringLiteral("-1000"));
            dialog.me_zbqzto->setText(QStringLiteral("1500"));
            dialog.b_apply->click();
            QVERIFY(dialog.Memo1->toPlainText().startsWith(QStringLiteral("(2分区的分区设定)")));
            edited = true;
            // Closing does not undo what was applied: the viewer keeps -1000..1500 afterwards.
            dialog.close();
        });
        viewer.b_fxtj_fqfw->click();
        QVERIFY(edited);
        QCOMPARE(viewer.value_min, -1000);
        QCOMPARE(viewer.value_max, 1500);
        QCOMPARE(log.texts.size(), size_t(1));
        viewer.pc_zbpxz->setCurrentWidget(viewer.ts_tjt);
        // The new bounds span 2501 values. Entering the occurrence tab redraws it with them, which
        // brings the refusal and empties the pie.
        QCOMPARE(log.texts.back(), std::string(TJT_RANGE_TOO_WIDE));
        QCOMPARE(tjt.pie_series->count(), 0);
    }

    // The keno sum takes hundreds of values: the pie would be unreadable and slow to lay out, so
    // it stays empty with a word, and the bars carry the counts.
    void a_count_chart_of_many_values_shows_bars_only() {
        const value_range range = load_keno_with_z_hz(-1, 22);
        const int values = range.max - range.min + 1;
        // A precondition of the test: with fewer values the pie would be drawn and nothing below
        // would apply.
        QVERIFY(values > PIE_MAX_SLICES);
        docked_viewer d(range, QStringLiteral("和值"));
        Tf_zbpxz& viewer = d.viewer;
        viewer.pc_zbpxz->setCurrentWidget(viewer.ts_tjt);
        QApplication::processEvents();
        count_chart_pair& tjt = *viewer.tjt_charts;
        QCOMPARE(tjt.pie->title(), QString::fromUtf8(PIE_TOO_MANY_TEXT));
        QCOMPARE(tjt.pie_series->count(), 0);
        // The bars have no such limit and keep one mark per value, in the order of the values.
        QCOMPARE(tjt.bar_mark_texts().size(), values);
        QCOMPARE(tjt.bar_mark_texts()[0], QString::number(occurrences(range.min, 1606, 1705)));

        // A narrow indicator afterwards gets its pie and title back.
        const value_range narrow = load_keno_with("z_jsgs", -1, 22);
        // The same viewer is reused, because the text put in place of the pie's title must not
        // survive into the next indicator.
        show_indicator_viewer(viewer, narrow, QStringLiteral("奇数个数"), std::nullopt);
        QApplication::processEvents();
        QCOMPARE(tjt.pie->title(), QStringLiteral("出现次数饼形图"));
        QCOMPARE(tjt.pie_series->count(), narrow.max - narrow.min + 1);
    }

    void single_value_omission_charts() {
        const value_range range = load_keno_with("z_jsgs", -1, 22);
        docked_viewer d(range, QStringLiteral("奇数个数"));
        Tf_zbpxz& viewer = d.viewer;
        viewer.pc_zbpxz->setCurrentWidget(viewer.ts_dgqzylzs);
        // The box lists the values from range.min upwards, so range.min + 5 is item 5. As above,
        // activated has to be emitted by hand.
        viewer.cb_dgqzylzs->setCurrentText(QString::number(range.min + 5));
        viewer.cb_dgqzylzs->activated(5);
        const int hits = occurrences(range.min + 5, 1, 1705);
        QVERIFY(hits > 36);
        // One entry per occurrence, plus one for the run still open when the newest draw holds
        // another value. With 200 occurrences and a different newest value there are 201.
        const size_t entries = size_t(hits + (work_dm->record(1705).fields[22] != range.min + 5));
        QTRY_COMPARE(viewer.dgq.points.size(), entries);
        QCOMPARE(viewer.sb_dgqzylzzs_h->maximum(), int(entries));
        QCOMPARE(viewer.sb_dgqzylzzs_h->value(), viewer.dgq.first);

        // The first slot's disc is blue where the frame puts it, in both charts.
        const QImage& image = viewer.i_dgqzylzs->image();
        // The picture is as large as its widget, so positions computed from the picture's size can
        // be looked up directly.
        QCOMPARE(image.size(), viewer.i_dgqzylzs->size());
        // Computes where the first slot's disc must be and reads that one pixel. The first slot
        // lies on the frame's origin_x, and heights are measured upwards from origin_y.
        auto disc_colour = [&](bool lower, int32_t y) {
            tcoordinate f = dgq_chart_frame(image.width(), image.height(), viewer.dgq.max, lower);
            compute_coordinate_scales(f);
            const int x = f.origin_x;
            return image.pixelColor(x, f.origin_y - int(std::lround(y * f.y_scale)));
        };
        const std::vector<dgq_slot> top = dgq_chart_slots(viewer.dgq, false);
        QCOMPARE(disc_colour(false, top[0].value), QColor(Qt::blue));
        QCOMPARE(disc_colour(true, dgq_chart_slots(viewer.dgq, true)[0].value), QColor(Qt::blue));

        // The scroll bar moves the first shown occurrence.
        viewer.sb_dgqzylzzs_h->setValue(1);
        QCOMPARE(viewer.dgq.first, 1);
        QVERIFY(log.texts.empty());
    }

    void grid_menu_and_scrolling() {
        const value_range range = load_keno_with("z_jsgs", -1, 22);
        docked_viewer d(range, QStringLiteral("奇数个数"));
        Tf_zbpxz& viewer = d.viewer;
        // Both tabs are visited so that both grids are filled, ending on the omission grid as the
        // one in front.
        viewer.pc_zbpxz->setCurrentWidget(viewer.ts_txd);
        viewer.pc_zbpxz->setCurrentWidget(viewer.ts_ylfbd);
        QApplication::processEvents();
        QMenu* pm1 = viewer.findChild<QMenu*>(QStringLiteral("pm1"));
        // A model reset marks one refill of a grid. The spies are created after the pending events
        // are done, so the first fills are not counted.
        QSignalSpy ylfbd_refills(viewer.sg_ylfbd->model(), &QAbstractItemModel::modelReset);
        QSignalSpy txd_refills(viewer.sg_txd->model(), &QAbstractItemModel::modelReset);

        // A display mode refills only the grid shown: balls alone leave the hit cells' texts out.
        const int32_t newest = work_dm->record(1705).fields[22];
        QAbstractItemModel* m = viewer.sg_ylfbd->model();
        const QModelIndex hit = m->index(99, 3 + newest - range.min);
        QCOMPARE(hit.data().toString(), QString::number(newest));
        menu_item(pm1, QStringLiteral("球"))->trigger();
        QCOMPARE(ylfbd_refills.count(), 1);
        QCOMPARE(txd_refills.count(), 0);
        // The cell is looked up again because a model reset invalidates the index taken before it.
        QCOMPARE(m->index(99, 3 + newest - range.min).data().toString(), QString());
        QVERIFY(menu_item(pm1, QStringLiteral("球"))->isChecked());
        QVERIFY(!menu_item(pm1, QStringLiteral("球+数字"))->isChecked());

        // Scrolling up moves the top row; on another tab the timer stops itself.
        menu_item(pm1, QStringLiteral("特快"))->trigger();
        menu_item(pm1, QStringLiteral("向上滚动"))->trigger();
        const int top = viewer.sg_ylfbd->verticalScrollBar()->value();
        // The grid must start away from its top, otherwise scrolling up could not change anything.
        QVERIFY(top > 0);
        menu_item(pm1, QStringLiteral("开始滚动"))->trigger();
        QVERIFY(viewer.t_ylfbd_scroll->isActive());
        QCOMPARE(viewer.t_ylfbd_scroll->interval(), 200);
        QTRY_VERIFY(viewer.sg_ylfbd->verticalScrollBar()->value() < top);
        viewer.pc_zbpxz->setCurrentWidget(viewer.ts_ftc);
        // The timer notices the tab change at its next tick, not at the change itself, so the
        // check has to wait. The menu then shows the stopped state without having been used.
        QTRY_VERIFY(!viewer.t_ylfbd_scroll->isActive());
        QVERIFY(menu_item(pm1, QStringLiteral("停止滚动"))->isChecked());
        QVERIFY(!viewer.t_txd_scroll->isActive());
        QVERIFY(log.texts.empty());
    }

    void component_dialog_moves_columns() {
        const value_range range = load_keno_with("z_num1", 200, 22);
        fill_default_zj1_list();
        docked_viewer d(range, QStringLiteral("第一个号码"));
        Tf_zbpxz& viewer = d.viewer;
        viewer.pc_zbpxz->setCurrentWidget(viewer.ts_txd);
        bool moved = false;
        // The dialog blocks the click that opens it, so its steps are queued beforehand, as with
        // the range dialog.
        QTimer::singleShot(0, &viewer, [&] {
            Tf_zj1& dialog = *f_zj1;
            QCOMPARE(dialog.lb_using->count(), 8);
            QCOMPARE(dialog.lb_usable->count(), 22);
            dialog.b_left->click(); // nothing selected: nothing moves
            QCOMPARE(dialog.lb_using->count(), 8);
            // Removing the last of the eight components leaves seven. 五区 is then added behind them
            // and takes the freed place at column 28, now five columns wide.
            dialog.lb_using->setCurrentRow(7);
            dialog.b_right->click();
            dialog.lb_usable->setCurrentRow(0);
            QCOMPARE(dialog.lb_usable->currentItem()->text(), QStringLiteral("五区"));
            dialog.b_left->click();
            moved = true;
            dialog.close();
        });
        viewer.b_txd_set->click();
        QVERIFY(moved);
        QAbstractItemModel* m = viewer.sg_txd->model();
        QCOMPARE(m->columnCount(), 33);
        QCOMPARE(m->index(0, 28).data().toString(), QStringLiteral("五区"));
        QCOMPARE(viewer.sg_txd->columnSpan(0, 28), 5);
        // The dialog changed the shared list, so the default is restored for later tests.
        fill_default_zj1_list();
    }

    void image_trend_tabs() {
        // Declared first, so it is destroyed last: the viewer writes its field files and exports
        // into this folder for as long as it lives.
        temp_data_folder data;
        const value_range range = load_keno_with("z_jsgs", -1, 22);
        docked_viewer d(range, QStringLiteral("奇数个数"));
        Tf_zbpxz& viewer = d.viewer;
        // A copy of periods and values that does not depend on the cursor, which the scroll bar
        // moves. Its index starts at 0, so record 1670 is values[1669].
        const viewer_history h = read_viewer_history(*work_dm, 22);

        // 均值走势图 from 36 records before the last; the value line through the next record.
        viewer.pc_zbpxz->setCurrentWidget(viewer.ts_jzzs);
        QApplication::processEvents();
        // 1705 - 36 = 1669. On these tabs the cursor of the table itself marks where the chart
        // starts, and the scroll bar shows the same number.
        QCOMPARE(work_dm->rec_no(), 1669);
        QCOMPARE(viewer.sb_zhzs_h->value(), 1669);
        QCOMPARE(viewer.sb_zhzs_h->maximum(), 1705);
        const QImage& mean = viewer.i_zhzs->image();
        const tcoordinate mf =
            jzzs_frame(mean.width(), mean.height(), h.periods, 1669, 36, range.min, range.max);
        // The mean chart's y axis is in tenths, so the value is multiplied by 10 before it is
        // placed.
        QVERIFY(colour_near(mean, pixel_of(mf, 1670, h.values[1669] * 10), Qt::black, 1));
        viewer.sb_zhzs_h->setValue(100);
        QCOMPARE(work_dm->rec_no(), 100);

        // The crosshair follows the mouse over the picture and leaves the picture unchanged; the
        // next painting removes it.
        const QImage before = viewer.i_zhzs->image();
        QTest::mouseMove(viewer.i_zhzs, QPoint(200, 150));
        QTRY_VERIFY(viewer.i_zhzs->crosshair());
        QCOMPARE(*viewer.i_zhzs->crosshair(), QPoint(200, 150));
        // The crosshair is drawn over the widget and not into the image, so the image stays equal
        // to the copy taken before the move.
        QCOMPARE(viewer.i_zhzs->image(), before);
        viewer.i_zhzs->repaint_image();
        QVERIFY(!viewer.i_zhzs->crosshair());

        // An auto-scroll tick moves the bar; on another tab the timer stops itself.
        QMenu* pm_zsd = viewer.findChild<QMenu*>(QStringLiteral("pm_zsd"));
        menu_item(pm_zsd, QStringLiteral("特快"))->trigger();
        menu_item(pm_zsd, QStringLiteral("开始滚动"))->trigger();
        // The same menu text means 300 ms for these charts and 200 ms for the grids.
        QCOMPARE(viewer.t_jzzs_scroll->interval(), 300);
        QTRY_VERIFY(viewer.sb_zhzs_h->value() > 100);
        QVERIFY(work_dm->rec_no() > 100);
        viewer.pc_zbpxz->setCurrentWidget(viewer.ts_yszsd);
        QTRY_VERIFY(!viewer.t_jzzs_scroll->isActive());
        QVERIFY(menu_item(pm_zsd, QStringLiteral("停止滚动"))->isChecked());

        // 余数走势图: the first chart's remainders by 3 in red.
        const QImage& rem = viewer.i_yszsd->image();
        // Of the divisors 3, 4 and 5, index 0 selects the chart for 3. The frame starts at 1669
        // again although the mean chart had been scrolled elsewhere.
        const tcoordinate rf = yszsd_frame(rem.width(), rem.height(), h.periods, 1669, 36, {3, 4, 5}, 0);
        QVERIFY(colour_near(rem, pixel_of(rf, 1670, h.values[1669] % 3), Qt::blue));

        // 按期数分段走势: segments of 5 from the newest period; a length of 1 is refused.
        viewer.pc_zbpxz->setCurrentWidget(viewer.ts_sjzfdzs);
        QCOMPARE(viewer.seg_list.size(), size_t(342));
        // The first segment has 4 periods, not 5. With 340 full segments and 1 period left over, 4
        // + 1700 + 1 makes the 1705 periods in 342 segments.
        QCOMPARE(viewer.seg_list[0].periods, 4);
        QCOMPARE(viewer.seg_first, 20);
        // The scroll bar runs against the list: first = 20 corresponds to 342 - 20 + 1 = 323, so
        // moving the bar to the right leads towards the start of the list.
        QCOMPARE(viewer.sb_sjzfdzs_h->value(), 342 - 20 + 1);
        const QImage& seg = viewer.i_sjzfdzs->image();
        int32_t top = 0;
        // The frame's height depends on the largest segment value of the whole list, not of the
        // visible part.
        for (const segment& sg : viewer.seg_list)
            top = std::max(top, sg.value);
        // The leftmost point, x = 1, is entry seg_first - 1 = 19, so the chart runs from a later
        // list entry down to the first.
        QVERIFY(colour_near(
            seg, pixel_of(sjzfdzs_frame(seg.width(), seg.height(), top), 1, viewer.seg_list[19].value),
            Qt::blue));
        viewer.cb_qdcd->setEditText(QStringLiteral("1"));
        QTest::keyClick(viewer.cb_qdcd->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(log.texts.size(), size_t(1));
        QCOMPARE(viewer.seg_list.size(), size_t(342));

        // 数据分布图: balls on the order's rows; a range of 100 is refused and the edits reset.
        viewer.pc_zbpxz->setCurrentWidget(viewer.ts_mlsjfbd);
        const QImage& dist = viewer.i_mlsjfbd->image();
        const tcoordinate df =
            mlsjfbd_frame(dist.width(), dist.height(), h.periods, 1669, 36, viewer.mlsjfbd, 0, 35);
        // Balls are placed by the value's position in the chosen order, not by the value. The
        // radius of 8 accepts blue anywhere within the 17 x 17 pixels around the centre.
        QVERIFY(colour_near(dist, pixel_of(df, 1670, mlsjfbd_style_index(viewer.mlsjfbd, h.values[1669])),
                            Qt::blue, 8));
        viewer.e_fbd_max->setText(QStringLiteral("100"));
        viewer.b_fbd_gx->click();
        QCOMPARE(log.texts.back(), std::string(MLSJFBD_RANGE_TOO_WIDE));
        // After the refusal the box returns to the bound in use, so the edits and the picture
        // agree.
        QCOMPARE(viewer.e_fbd_max->text(), QStringLiteral("35"));

        // 田野走势图: the default file of four rows, then the first row edited to hold 6 and 7.
        viewer.pc_zbpxz->setCurrentWidget(viewer.ts_mlsjtyzsd);
        // Opening the tab has created the file for four rows, since the data folder is a temporary
        // one of this test.
        QCOMPARE(read_file_bytes(field_file_path(4)), default_field_bytes(4));
        QTimer::singleShot(0, &viewer, [&] {
            f_tyzsd_modify->e_tyd[0]->setText(QStringLiteral("06 07"));
            f_tyzsd_modify->b_ok->click();
        });
        viewer.b_tyd_modify->click();
        // The first eight bytes are the edited row, its line end and the first character of the
        // second row, so the edit replaced row 1 and left the next one in place.
        QCOMPARE(read_file_bytes(field_file_path(4)).substr(0, 8), std::string("06 07\r\n0"));
        // Row numbers start at 1: the number 7 now belongs to the first row.
        QCOMPARE(field_row_of(viewer.tyd_rows[0], 4, 7), 1);
        // The row count also chooses the file, so text that is no number has to be refused before
        // a file name is made from it.
        viewer.cb_tyd_zhs->setEditText(QStringLiteral("../x"));
        QTest::keyClick(viewer.cb_tyd_zhs->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(log.texts.back(), std::string(FIELD_ROW_COUNT_ERROR));

        // "导出指标值" into the data folder.
        set_file_dialog_hook([](const file_dialog_request& r) {
            // The hook stands in for the file dialog. An empty answer means cancel, so a dialog
            // with another title would write nothing. The name "values" gets .txt added.
            return r.title == QStringLiteral("导出指标值") ? QStringLiteral("values") : QString();
        });
        viewer.pc_zbpxz->setCurrentWidget(viewer.ts_jzzs);
        viewer.b_dczbz->click();
        // The hook is global and must be removed, or later dialogs would be answered by it.
        set_file_dialog_hook({});
        const std::string exported = read_file_bytes(last_dialog_folder().toStdString() + "/values.txt");
        // Compares the first line including its line end: period, four blanks, value, CR LF.
        QCOMPARE(exported.substr(0, exported.find('\n') + 1),
                 std::to_string(h.periods[0]) + "    " + std::to_string(h.values[0]) + "\r\n");
        // A name holding ".txt" is taken as it stands; a cancel writes nothing and keeps the cursor.
        set_file_dialog_hook([](const file_dialog_request&) { return QStringLiteral("a.txt.bak"); });
        viewer.b_dczbz->click();
        QVERIFY(file_exists(last_dialog_folder().toStdString() + "/a.txt.bak"));
        const int32_t cursor = work_dm->rec_no();
        set_file_dialog_hook([](const file_dialog_request&) { return QString(); });
        viewer.b_dczbz->click();
        set_file_dialog_hook({});
        QCOMPARE(work_dm->rec_no(), cursor);
        // The three messages are the segment length, the distribution range and the row count;
        // neither the exports nor the cancel added one.
        QCOMPARE(log.texts.size(), size_t(3));
    }

    void prediction_row_framed_on_the_image_trends() {
        load_keno_with_z_hz(40, 22);
        append_placeholder_row(*work_dm, 20);
        const value_range range = fill_value_column(22, [] { return work_dm->rec_no() % 7; });
        docked_viewer d(range, QStringLiteral("和值"));
        Tf_zbpxz& viewer = d.viewer;
        viewer.pc_zbpxz->setCurrentWidget(viewer.ts_yszsd);
        QApplication::processEvents();
        // 41 records less 36 put the start at record 5, so the prediction row is the last one in
        // view.
        QCOMPARE(work_dm->rec_no(), 5);
        const QImage& image = viewer.i_yszsd->image();
        const viewer_history h = read_viewer_history(*work_dm, 22);
        // Not const, because the scales are computed in place and x_tick_px and plot_height are
        // read from it below.
        tcoordinate f = yszsd_frame(image.width(), image.height(), h.periods, 5, 36, {3, 4, 5}, 0);
        compute_coordinate_scales(f);
        // The prediction row holds 41 % 7 = 6, and 6 % 3 = 0 is its remainder in the first chart.
        const QPoint last = pixel_of(f, 41, 41 % 7 % 3);
        // The frame is one tick wide and centred on the last point, so its left side lies half a
        // tick to the left.
        const int half = int(std::lround(f.x_tick_px / 2));
        // The dotted red frame's left side, halfway up the chart.
        QVERIFY(colour_near(image, QPoint(last.x() - half, f.origin_y - int(f.plot_height / 2)), Qt::red, 2));
        QVERIFY(colour_near(image, last, Qt::blue));
    }

private:
    // Runs while the standalone viewer's event loop is active. It stands under private and not
    // under private slots, so Qt Test does not run it as a test of its own.
    void check_opened_standalone(Tf_zbpxz& viewer) {
        QCOMPARE(viewer.windowTitle(), QStringLiteral("z_hz"));
        QCOMPARE(viewer.zb_name, QStringLiteral("主区和值"));
        QCOMPARE(status(viewer), QStringLiteral("z_hz的信号图"));
        QCOMPARE(viewer.Chart_ftc->title(), QStringLiteral("z_hz常规图的走势图"));
        QCOMPARE(viewer.ftc_series_line->count(), 1705);
        // The column behind the value column holds the same value, so a formula column must not be
        // the last free one.
        QCOMPARE(work_dm->record(1705).fields[24], work_dm->record(1705).fields[23]);

        // The last page in view.
        QCOMPARE(viewer.sb_ftc_h->maximum(), 1704);
        QCOMPARE(viewer.sb_ftc_h->value(), 1636);
        // A page spans 69 steps, so the last page starts at 1705 - 69 = 1636.
        QCOMPARE(x_axis(viewer)->min(), 1636.0);
        QCOMPARE(x_axis(viewer)->max(), 1705.0);
        QCOMPARE(x_axis(viewer)->categoriesLabels().first(), QStringLiteral("2020001"));

        // The period combos: the last 100 periods.
        for (const char* name : {"me_from", "cb_fxtj_from", "cb_txd_startfrom", "cb_ylfbd_startfrom"}) {
            auto* from = viewer.findChild<QComboBox*>(QString::fromLatin1(name));
            QCOMPARE(from->count(), 1705);
            // Index 1605 is record 1606, and 1606..1705 are 100 periods.
            QCOMPARE(from->currentIndex(), 1605);
        }
        QCOMPARE(viewer.me_to->currentIndex(), 1704);
        QCOMPARE(viewer.cb_dgqzylzs->itemText(0), QString::number(viewer.value_min));
        QCOMPARE(viewer.combo_ys->currentText(), QStringLiteral("3"));

        // The newest signal is selected.
        const QModelIndex newest = viewer.sg_ftc_signal->currentIndex();
        QCOMPARE(newest.row(), 1);
        QCOMPARE(newest.column(), viewer.sg_ftc_signal->model()->columnCount() - 1);

        // "放大" moves the axis minimum by five until it would pass the scroll bar's maximum.
        auto* larger = viewer.findChild<QPushButton*>(QStringLiteral("bb_ftc_larger"));
        // Thirteen steps of five lead from 1636 to 1701. A fourteenth would reach 1706, beyond the
        // maximum of 1704, so that click changes nothing.
        for (int i = 0; i < 13; ++i)
            larger->click();
        QCOMPARE(x_axis(viewer)->min(), 1701.0);
        larger->click();
        QCOMPARE(x_axis(viewer)->min(), 1701.0);
        QCOMPARE(viewer.sb_ftc_h->value(), 1701);
        viewer.findChild<QPushButton*>(QStringLiteral("bb_ftc_smaller"))->click();
        QCOMPARE(x_axis(viewer)->min(), 1696.0);

        // Eleven tabs in order; a tab change names the tab in the status bar.
        const QStringList captions{"信号图",         "出现次数统计图",   "分项统计",   "特性图表",
                                   "均值走势图",     "遗漏分布图表",     "数据分布图", "田野走势图",
                                   "按期数分段走势", "单个取值遗漏走势", "余数走势图"};
        QCOMPARE(viewer.pc_zbpxz->count(), captions.size());
        for (int i = 0; i < captions.size(); ++i)
            QCOMPARE(viewer.pc_zbpxz->tabText(i), captions[i]);
        viewer.pc_zbpxz->setCurrentIndex(6);
        // After a tab change the status uses zb_name, while right after opening it showed the
        // formula's name. Going back to the first tab therefore gives a different text than at the
        // start.
        QCOMPARE(status(viewer), QStringLiteral("主区和值的数据分布图"));
        viewer.pc_zbpxz->setCurrentIndex(0);
        QCOMPARE(status(viewer), QStringLiteral("主区和值的信号图"));
        QVERIFY(log.texts.empty());
    }

    // One collector for all tests. It must exist before a viewer reports anything, and init
    // empties its texts.
    message_log log;
};

// Supplies main with the application object the widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(indicator_viewer_test)
#include "indicator_viewer_test.moc"

// The indicator viewer as a user sees it, opened through the one calling contract.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtTest>
#include <string>
#include <vector>

#include "core/draw_table.h"
#include "core/globals.h"
#include "core/prediction_row.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"
#include "history_fixture.h"
#include "test_env.h"
#include "viewer/omission_grid.h"
#include "viewer/ui/ftc_chart_view.h"
#include "viewer/ui/indicator_viewer_form.h"
#include "viewer/ui/show_indicator.h"
#include "viewer/ui/ylfbd_grid_model.h"

namespace {

// Loads n draws of the keno history (all when n < 0) and writes z_hz into column `column`.
value_range load_keno_with(const char* formula, int n, int column) {
    use_layout(keno_layout);
    fill_work_dm_from_csv("kl8/kuaile8.csv", n);
    create_formula_engine();
    tbtree_handle tree = gs_compiler->parse(formula);
    cur_zb_gs = formula;
    return fill_value_column(column, *tree);
}

value_range load_keno_with_z_hz(int n, int column) {
    return load_keno_with("z_hz", n, column);
}

QString status(const Tf_zbpxz& v) {
    return v.findChild<QLabel*>(QStringLiteral("StatusBar1_panel0"))->text();
}

QCategoryAxis* x_axis(const Tf_zbpxz& v) {
    return qobject_cast<QCategoryAxis*>(v.Chart_ftc->axes(Qt::Horizontal).value(0));
}

} // namespace

class indicator_viewer_test : public QObject {
    Q_OBJECT
private slots:
    void init() { log.texts.clear(); }

    void standalone_viewer_on_the_keno_history() {
        const value_range range = load_keno_with_z_hz(-1, 23);
        QCOMPARE(work_dm->record_count(), 1705);
        Tf_zbpxz viewer(QStringLiteral("f_zbpxz"));
        viewer.value_column = 23;
        work_dm->set_rec_no(100);
        bool checked = false;
        QTimer::singleShot(0, &viewer, [&] {
            check_opened_standalone(viewer);
            checked = true;
            viewer.done(0);
        });
        show_indicator_viewer(viewer, range, QStringLiteral("z_hz"), QStringLiteral("主区和值"));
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
        show_indicator_viewer(viewer, range, QStringLiteral("和值"), std::nullopt);
        QApplication::processEvents();
        QCOMPARE(viewer.me_from->currentText(), QStringLiteral("2020001"));
        QCOMPARE(viewer.cb_txd_startfrom->currentIndex(), 0);
        QCOMPARE(viewer.cb_ylfbd_to->currentText(), QStringLiteral("2020040"));
        QCOMPARE(x_axis(viewer)->categoriesLabels().last(), QStringLiteral("2020040"));
        QVERIFY(!viewer.chart_ftc_view->prediction_frame());
        // 40 points fit one page: nothing to scroll, every point from x = 0.
        QCOMPARE(viewer.sb_ftc_h->maximum(), 0);
        QCOMPARE(x_axis(viewer)->min(), 0.0);

        append_placeholder_row(*work_dm, 20);
        range = fill_value_column(22, [] { return work_dm->rec_no() % 7; });
        show_indicator_viewer(viewer, range, QStringLiteral("和值"), std::nullopt);
        QApplication::processEvents();
        QCOMPARE(x_axis(viewer)->categoriesLabels().last(), QStringLiteral("预测区"));
        const std::optional<QRectF> frame = viewer.chart_ftc_view->prediction_frame();
        QVERIFY(frame);
        const QPointF last = viewer.Chart_ftc->mapToScene(
            viewer.Chart_ftc->mapToPosition(QPointF(40, 41 % 7), viewer.ftc_series_line));
        QVERIFY(frame->left() < last.x() && last.x() < frame->right());
        QVERIFY(frame->width() > 1);
        QCOMPARE(frame->top(), viewer.Chart_ftc->mapRectToScene(viewer.Chart_ftc->plotArea()).top() + 5);

        // The crosshair follows the mouse over the plotting area only.
        const QRectF plot = viewer.Chart_ftc->mapRectToScene(viewer.Chart_ftc->plotArea());
        const QPoint inside = viewer.chart_ftc_view->mapFromScene(plot.center());
        QTest::mouseMove(viewer.chart_ftc_view->viewport(), inside);
        QTRY_VERIFY(viewer.chart_ftc_view->crosshair());
        QCOMPARE(viewer.chart_ftc_view->mapFromScene(*viewer.chart_ftc_view->crosshair()), inside);
        QTest::mouseMove(viewer.chart_ftc_view->viewport(), QPoint(1, 1));
        QTRY_VERIFY(!viewer.chart_ftc_view->crosshair());

        // Words instead of symbols in the signal grid.
        viewer.cb_ftc_showstyle->setCurrentIndex(1);
        const QString newest = viewer.sg_ftc_signal->currentIndex().data().toString();
        QVERIFY2(newest == QStringLiteral("升") || newest == QStringLiteral("降"), qPrintable(newest));

        // Closed, the docked viewer is a free window again.
        viewer.close();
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
        const QString title = viewer.Chart_ftc->title();

        viewer.cb_ftc_ysd->setCurrentText(QStringLiteral("x"));
        viewer.rb_ftc_ysd->setChecked(true);
        QVERIFY(log.texts == std::vector<std::string>{"请输入有效的整数"});
        QCOMPARE(viewer.Chart_ftc->title(), title); // nothing drawn

        viewer.cb_ftc_ysd->setEditText(QStringLiteral("0"));
        QTest::keyClick(viewer.cb_ftc_ysd->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(log.texts.size(), size_t(2));
        QCOMPARE(viewer.Chart_ftc->title(), title);

        viewer.cb_ftc_ysd->setEditText(QStringLiteral("7"));
        QTest::keyClick(viewer.cb_ftc_ysd->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(viewer.Chart_ftc->title(), QStringLiteral("和值除7余数图的走势图"));
        QCOMPARE(log.texts.size(), size_t(2));
        QCOMPARE(viewer.cb_ftc_dxd->currentText(), QStringLiteral("3"));

        // 大小图 with a threshold that is no number: the grid keeps what it showed.
        viewer.rb_ftc_dxd->setChecked(true);
        const QString newest = viewer.sg_ftc_signal->currentIndex().data().toString();
        QCOMPARE(newest == QStringLiteral("O") || newest == QStringLiteral("X"), true);
        viewer.cb_ftc_dxd->setEditText(QStringLiteral("3.5"));
        QTest::keyClick(viewer.cb_ftc_dxd->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(log.texts.size(), size_t(3));
        QCOMPARE(viewer.sg_ftc_signal->currentIndex().data().toString(), newest);
    }

    void omission_grid_tab() {
        const value_range range = load_keno_with("z_jsgs", -1, 22);
        QWidget host;
        host.setLayout(new QVBoxLayout);
        host.resize(1200, 800);
        Tf_zbpxz viewer(QStringLiteral("f_zbpxz_fxd"), &host);
        viewer.value_column = 22;
        host.show();
        show_indicator_viewer(viewer, range, QStringLiteral("奇数个数"), std::nullopt);
        viewer.pc_zbpxz->setCurrentWidget(viewer.ts_ylfbd);
        QApplication::processEvents();

        QAbstractItemModel* m = viewer.sg_ylfbd->model();
        const int values = range.max - range.min + 1;
        QCOMPARE(m->columnCount(), 3 + values + 2);
        QCOMPARE(m->rowCount(), 100 + 6);
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("期号"));
        QCOMPARE(m->headerData(3, Qt::Horizontal).toString(), QString::number(range.min));
        QCOMPARE(m->index(99, 0).data().toString(), QString::number(work_dm->record(1705).fields[0]));
        const int32_t newest = work_dm->record(1705).fields[22];
        QCOMPARE(m->index(99, 2).data().toString(), QString::number(newest));
        QCOMPARE(m->index(99, 3 + newest - range.min).data().toString(), QString::number(newest));
        QCOMPARE(m->index(100, 0).data().toString(), QStringLiteral("选号区"));
        QCOMPARE(m->index(105, 0).data().toString(), QStringLiteral("本次遗漏"));
        QCOMPARE(m->index(105, 3 + newest - range.min).data().toString(), QStringLiteral("0"));
        QVERIFY(viewer.sg_ylfbd->isColumnHidden(3 + values));
        // 出现次数 over the last 100 periods.
        int hits = 0;
        for (int r = 1606; r <= 1705; ++r)
            hits += work_dm->record(r).fields[22] == range.min;
        QCOMPARE(m->index(101, 3).data().toString(), QString::number(hits));

        // Pick in 选号区, a second value does nothing, the picked one unpicks.
        auto click = [&](int column, Qt::MouseButton button) {
            const QModelIndex at = m->index(100, column);
            viewer.sg_ylfbd->scrollTo(at);
            QTest::mouseClick(viewer.sg_ylfbd->viewport(), button, {},
                              viewer.sg_ylfbd->visualRect(at).center());
        };
        QCOMPARE(m->index(100, 4).data().toString(), QString());
        click(4, Qt::LeftButton);
        QCOMPARE(m->index(100, 4).data().toString(), QString::number(range.min + 1));
        click(5, Qt::LeftButton);
        QCOMPARE(m->index(100, 5).data().toString(), QString());
        click(4, Qt::LeftButton);
        QCOMPARE(m->index(100, 4).data().toString(), QString());
        click(5, Qt::LeftButton);
        click(6, Qt::RightButton);
        QCOMPARE(m->index(100, 5).data().toString(), QString());

        // A period that is not in the table: one message, the grid unchanged.
        viewer.cb_ylfbd_startfrom->setEditText(QStringLiteral("1"));
        QTest::keyClick(viewer.cb_ylfbd_startfrom->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(log.texts.size(), size_t(1));
        QCOMPARE(m->rowCount(), 106);

        // Over 200 values the grid is emptied with its message.
        const value_range wide = load_keno_with("z_hz", -1, 22);
        show_indicator_viewer(viewer, wide, QStringLiteral("和值"), std::nullopt);
        QApplication::processEvents();
        QCOMPARE(m->rowCount(), 0);
        QCOMPARE(log.texts.back(), std::string(YLFBD_RANGE_TOO_WIDE));
    }

    void characteristic_grid_tab() {
        const value_range range = load_keno_with("z_num1", -1, 22);
        fill_default_zj1_list();
        QWidget host;
        host.setLayout(new QVBoxLayout);
        host.resize(1200, 800);
        Tf_zbpxz viewer(QStringLiteral("f_zbpxz_fxd"), &host);
        viewer.value_column = 22;
        host.show();
        show_indicator_viewer(viewer, range, QStringLiteral("第一个号码"), std::nullopt);
        viewer.pc_zbpxz->setCurrentWidget(viewer.ts_txd);
        QApplication::processEvents();

        auto* grid = viewer.findChild<QTableView*>(QStringLiteral("sg_txd"));
        QAbstractItemModel* m = grid->model();
        QCOMPARE(m->columnCount(), 32);
        QCOMPARE(m->rowCount(), 100 + 3);
        QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("期号"));
        QCOMPARE(m->index(0, 2).data().toString(), QStringLiteral("尾号"));
        QCOMPARE(grid->columnSpan(0, 2), 10);
        QCOMPARE(m->index(0, 12).data().toString(), QStringLiteral("奇偶"));
        QCOMPARE(m->index(1, 12).data().toString(), QStringLiteral("奇"));
        const int32_t newest = work_dm->record(1705).fields[22];
        QCOMPARE(m->index(101, 1).data().toString(), QString::number(newest));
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
        rebuild_zj1_list(names);
        viewer.findChild<QPushButton*>(QStringLiteral("b_txd"))->click();
        QCOMPARE(m->columnCount(), 33);
        QCOMPARE(m->index(0, 28).data().toString(), QStringLiteral("五区"));
        QCOMPARE(m->index(1, 28).data().toString(), QStringLiteral("一"));
        fill_default_zj1_list();
        QVERIFY(log.texts.empty());
    }

private:
    void check_opened_standalone(Tf_zbpxz& viewer) {
        QCOMPARE(viewer.windowTitle(), QStringLiteral("z_hz"));
        QCOMPARE(viewer.zb_name, QStringLiteral("主区和值"));
        QCOMPARE(status(viewer), QStringLiteral("z_hz的信号图"));
        QCOMPARE(viewer.Chart_ftc->title(), QStringLiteral("z_hz常规图的走势图"));
        QCOMPARE(viewer.ftc_series_line->count(), 1705);
        QCOMPARE(work_dm->record(1705).fields[24], work_dm->record(1705).fields[23]);

        // The last page in view.
        QCOMPARE(viewer.sb_ftc_h->maximum(), 1704);
        QCOMPARE(viewer.sb_ftc_h->value(), 1636);
        QCOMPARE(x_axis(viewer)->min(), 1636.0);
        QCOMPARE(x_axis(viewer)->max(), 1705.0);
        QCOMPARE(x_axis(viewer)->categoriesLabels().first(), QStringLiteral("2020001"));

        // The period combos: the last 100 periods.
        for (const char* name : {"me_from", "cb_fxtj_from", "cb_txd_startfrom", "cb_ylfbd_startfrom"}) {
            auto* from = viewer.findChild<QComboBox*>(QString::fromLatin1(name));
            QCOMPARE(from->count(), 1705);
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
        QCOMPARE(status(viewer), QStringLiteral("主区和值的数据分布图"));
        viewer.pc_zbpxz->setCurrentIndex(0);
        QCOMPARE(status(viewer), QStringLiteral("主区和值的信号图"));
        QVERIFY(log.texts.empty());
    }

    message_log log;
};

QTEST_MAIN(indicator_viewer_test)
#include "indicator_viewer_test.moc"

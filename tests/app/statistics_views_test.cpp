// The statistics area, the frequency counter and the three pages of more charts on the keno
// history, opened from the menu as a user opens them.
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>

#include "app/main_window.h"
#include "app_test_support.h"
#include "core/draw/cp_styles.h"
#include "core/draw/prediction_row.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "history_fixture.h"
#include "test_env.h"
#include "viewer/pair_counts.h"
#include "viewer/pattern_grid.h"
#include "viewer/period_window.h"
#include "viewer/ui/association_dialog.h"
#include "viewer/ui/frequency_counter_form.h"
#include "viewer/ui/indicator_viewer_form.h"
#include "viewer/ui/more_charts_form.h"
#include "viewer/ui/statistics_form.h"
#include "widgets/file_dialogs.h"
#include "widgets/paint_support.h"
#include "widgets/shell_state.h"

namespace {

// A data folder with the keno kind and its real history.
void use_keno_history(app_session& session) {
    // Call this before building Tf_main, which finds the kind and the draws in the session's
    // folder when it starts. The CSV history is converted into the record file that the program
    // reads, and the main window then has 1705 records.
    session.install_shipped(QStringLiteral("database/cps.typ"));
    QVERIFY(QDir().mkpath(session.path("database")));
    write_draw_file_from_csv(test_data_path("kl8/kuaile8.csv"),
                             session.path("database/basedata0.rec").toStdString());
}

QList<qreal> bar_values(const Tf_tjq& f, int set) {
    QList<qreal> v;
    // The index follows the order of the bars on the axis, which is by number at first and by
    // count after sorting.
    const QBarSet* s = f.series()->barSets().at(set);
    for (int i = 0; i < s->count(); ++i)
        v << s->at(i);
    return v;
}

qreal sum(const QList<qreal>& v) {
    qreal total = 0;
    for (qreal x : v)
        total += x;
    return total;
}

// How many of the last n records of work_dm hold number.
int drawn_in_last(int n, int number) {
    // Records count from 1 with the newest last, and the numbers are in fields 1 to 20. With 1705
    // records and n = 5 the loop covers 1705 down to 1701. A prediction row counts as the newest
    // record. n must not exceed the record count, or the loop would reach record 0.
    int count = 0;
    for (int r = work_dm->record_count(); r > work_dm->record_count() - n; --r)
        for (int i = 1; i <= 20; ++i)
            count += work_dm->record(r).fields[i] == number;
    return count;
}

QString cell(const QTableView* view, int row, int col) {
    return view->model()->index(row, col).data().toString();
}

QColor background(const QTableView* view, int row, int col) {
    return view->model()->index(row, col).data(Qt::BackgroundRole).value<QColor>();
}

} // namespace

class statistics_views_test : public QObject {
    Q_OBJECT
private slots:
    void statistics_area_from_the_menu() {
        app_session session;
        use_keno_history(session);
        Tf_main w;
        w.show();
        QCOMPARE(work_dm->record_count(), 1705);
        w.n_tjq->trigger();
        QVERIFY(f_tjq->isVisible());
        // "近" 100: both series, a bar per number in number order.
        QCOMPARE(f_tjq->series()->count(), 2);
        QCOMPARE(f_tjq->labels_axis()->categories().size(), 80);
        QCOMPARE(f_tjq->labels_axis()->categories().first(), QStringLiteral("01"));
        // Eighty upright labels are drawn whole, never elided to "⋮".
        QApplication::processEvents();
        QVERIFY(!f_tjq->labels_axis()->labelsTruncated());
        // Each draw holds 20 numbers, so 100 draws must add up to 2000 over the 80 bars.
        QCOMPARE(sum(bar_values(*f_tjq, 0)), 2000.0);
        // The bars are in number order from 01, so index 6 is number 7.
        QCOMPARE(bar_values(*f_tjq, 0).at(6), qreal(drawn_in_last(100, 7)));
        QCOMPARE(f_tjq->chart_hmtj->marks().at(0).at(6), QString::number(drawn_in_last(100, 7)));

        // Sorted by count: ascending, the labels follow their bars.
        f_tjq->rb_aappcs->click();
        QList<qreal> counts = bar_values(*f_tjq, 0);
        QVERIFY(std::is_sorted(counts.begin(), counts.end()));
        const int least = f_tjq->labels_axis()->categories().first().toInt();
        // After sorting, the position no longer tells the number, so it is read from the first
        // label and its count is taken again from the table.
        QCOMPARE(counts.first(), qreal(drawn_in_last(100, least)));

        // Percentages: the marks change, the bars stay the counts.
        f_tjq->rb_hmtj_xsbfb->click();
        QVERIFY(f_tjq->chart_hmtj->marks().at(0).at(0).endsWith(QStringLiteral(" %")));
        QCOMPARE(bar_values(*f_tjq, 0), counts);
        f_tjq->cb_conccs->click();
        QCOMPARE(f_tjq->series()->count(), 1);

        // A data change recounts: a prediction row of 01..20 is the newest of "近" 5.
        f_tjq->rb_ahm->click();
        f_tjq->combo_fxtj_nearqs->setCurrentIndex(f_tjq->combo_fxtj_nearqs->findText(QStringLiteral("5")));
        QCOMPARE(sum(bar_values(*f_tjq, 0)), 100.0);
        std::vector<int32_t> numbers;
        for (int n = 1; n <= 20; ++n)
            numbers.push_back(n);
        // The new record pushes the oldest draw out of the last five, so the total stays at 100
        // while the bars of 01 to 20 gain one each. The chart learns of it only through the
        // broadcast that follows.
        put_prediction_row(*work_dm, numbers, sub_count);
        w.broadcast_to_charts(WM_DATA_CHANGED);
        QCOMPARE(bar_values(*f_tjq, 0).at(0), qreal(drawn_in_last(5, 1)));
        QCOMPARE(f_tjq->sb_fxtj->maximum(), 1706);

        // A range whose period is not in the table: one message, the chart as it was.
        f_tjq->rb_fxtj_self->click();
        const QList<qreal> before = bar_values(*f_tjq, 0);
        session.messages.clear();
        f_tjq->cb_fxtj_from->setEditText(QStringLiteral("1999001"));
        // setEditText does not emit editingFinished, so the signal is sent by hand, as if the user
        // had pressed Enter.
        emit f_tjq->cb_fxtj_from->lineEdit()->editingFinished();
        QCOMPARE(session.messages, QStringList{QString::fromUtf8(PERIOD_NOT_FOUND_MESSAGE)});
        QCOMPARE(bar_values(*f_tjq, 0), before);
    }

    void frequency_counter_stays_beside_the_window() {
        app_session session;
        use_keno_history(session);
        Tf_main w;
        w.show();
        f_hmtj = new Tf_hmtj;
        w.n_pltjq->trigger();
        QVERIFY(f_hmtj->isVisible());
        // With no parent and no modal widget the counter is a window of its own, and the main
        // window stays usable.
        QVERIFY(!f_hmtj->parentWidget());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(f_hmtj->e_qzfrom->text(), QStringLiteral("1"));
        QCOMPARE(f_hmtj->e_qzto->text(), QStringLiteral("80"));
        // The input mixes a comma, a space and a full-width comma. Counting rewrites all of them
        // as single spaces and keeps the line break.
        f_hmtj->memo1->setPlainText(QStringLiteral("01,02 02\n79，80"));
        f_hmtj->Button1->click();
        QCOMPARE(f_hmtj->memo1->toPlainText(), QStringLiteral("01 02 02\n79 80"));
        const QStringList result = f_hmtj->Memo2->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(result.size(), 4);
        // Five numbers over the 80 possible ones average less than 1, which is shown as the whole
        // number 0. The groups then follow by rising count: 76 numbers never occur, 01, 79 and 80
        // occur once, and 02 twice.
        QCOMPARE(result.at(0), QStringLiteral("======一共5次，平均0次====="));
        QVERIFY(result.at(1).startsWith(QStringLiteral("共0次:03,04,")));
        QCOMPARE(result.at(2), QStringLiteral("共1次:01,79,80,"));
        QCOMPARE(result.at(3), QStringLiteral("共2次:02,"));
        // An upper limit of 1001 is refused with one message, and the earlier result stays in
        // place.
        f_hmtj->e_qzto->setText(QStringLiteral("1001"));
        session.messages.clear();
        f_hmtj->Button1->click();
        QCOMPARE(session.messages.size(), 1);
        QCOMPARE(f_hmtj->Memo2->toPlainText().split(QLatin1Char('\n')), result);
        delete f_hmtj;
    }

    void more_charts_pages() {
        app_session session;
        use_keno_history(session);
        Tf_main w;
        w.show();
        w.n_moredb->trigger();
        // The page writes its style list when it is first made.
        QVERIFY(file_exists(app_dir + "save/tyzsdstyle.txt"));
        const std::string first_style = utf8_to_gbk("田野走势图1\r\n");
        QCOMPARE(read_file_bytes(app_dir + "save/tyzsdstyle.txt").substr(0, first_style.size()), first_style);
        Tf_moredb& f = *f_moredb;
        QVERIFY(f.isVisible());

        // 综合形态: a row per draw, the newest current; pattern digits in their colours.
        QCOMPARE(f.sg_zhxt->model()->rowCount(), 1705);
        QCOMPARE(f.sg_zhxt->model()->headerData(2, Qt::Horizontal).toString(),
                 QString::fromStdString(cp_styles[cur_cp_index].main_caption) + QStringLiteral("1"));
        QCOMPARE(f.sg_zhxt->currentIndex().row(), 1704);
        const int first = work_dm->record(1).fields[1];
        // The pattern chosen at first splits the numbers in half: 1 to 40 give 0 and 41 to 80 give
        // 1. The digit also selects the background colour.
        QCOMPARE(cell(f.sg_zhxt, 0, 2), QString::number(first > 40 ? 1 : 0));
        QCOMPARE(background(f.sg_zhxt, 0, 2), to_qcolor(pattern_colors[first > 40 ? 1 : 0]));
        f.cb_zhxt_cnys->setCurrentText(QStringLiteral("7")); // another pattern is chosen: no refill
        QCOMPARE(cell(f.sg_zhxt, 0, 2), QString::number(first > 40 ? 1 : 0));
        // Clicking the radio button is what applies the new choice. The digit is now the remainder
        // by 7, so a first number of 45 would change from 1 to 3.
        f.rb_zhxt_cnys->click();
        QCOMPARE(cell(f.sg_zhxt, 0, 2), QString::number(first % 7));

        // 关联分析: every draw, then those holding 08, then an indicator taking part.
        f.pc_moredb->setCurrentWidget(f.ts_glfx);
        // The newest draw has no draw after it yet, so the second series is one shorter.
        QCOMPARE(f.l_glfx->text(), QStringLiteral("本期系列共有1705条;下期系列共有1704条"));
        // The 08 may stand anywhere in the draw and not just third, so each listed row is searched
        // through all its twenty number columns.
        f.cb_glfx[3]->setCurrentText(QStringLiteral("08"));
        for (int r = 0; r < f.sg_glfx->model()->rowCount(); ++r) {
            bool holds = false;
            for (int c = 1; c <= 20; ++c)
                holds |= cell(f.sg_glfx, r, c) == QStringLiteral("08");
            QVERIFY(holds);
        }
        f.cb_glfx_zb[1]->click();
        QVERIFY(f.e_glfx_zb_choice[1]->isEnabled());
        f.e_glfx_zb_choice[1]->setText(QStringLiteral("z_num1"));
        f.b_glfx_ok->click();
        // The columns fall into two halves of 22. This draw takes 0 to 21 with its period, twenty
        // numbers and the indicator, and the next draw begins at 22 with its period. The indicator
        // column is there only because an indicator was switched on.
        QCOMPARE(f.sg_glfx->model()->columnCount(), 44);
        QCOMPARE(f.sg_glfx->model()->headerData(21, Qt::Horizontal).toString(), QStringLiteral("指标1"));
        QCOMPARE(cell(f.sg_glfx, 0, 21).toInt(), cell(f.sg_glfx, 0, 1).toInt()); // z_num1 is the first number

        // Export of the next-draw series without a second area: period and six numbers.
        set_file_dialog_hook([&session](const file_dialog_request&) { return session.path("next.txt"); });
        // Presets the reply to the one question the export asks, so no box waits for a user.
        session.answer = false;
        f.b_glfx_next_dc->click();
        set_file_dialog_hook({});
        const std::string exported = gbk_to_utf8(read_file_bytes(session.path("next.txt").toStdString()));
        QCOMPARE(session.questions.size(), 1);
        const std::string first_line = exported.substr(0, exported.find("\r\n"));
        QCOMPARE(QString::fromStdString(first_line).split(QLatin1Char(' ')).size(), 8);
        // The exported line must start with the next draw's period, column 22, and not with this
        // draw's period in column 0.
        QCOMPARE(QString::fromStdString(first_line).split(QLatin1Char(' ')).first(), cell(f.sg_glfx, 0, 22));

        // The detailed analysis of a series ending in the prediction row opens the viewer, and
        // the working table comes back as it was.
        f.cb_glfx[3]->setCurrentIndex(0);
        std::vector<int32_t> numbers;
        for (int n = 1; n <= 20; ++n)
            numbers.push_back(n * 4);
        put_prediction_row(*work_dm, numbers, sub_count);
        // A position away from both ends makes the later check meaningful, since a restore that
        // merely went to the first or last record would not give 300.
        work_dm->set_rec_no(300);
        const std::vector<tdm_rec> before = records_of(*work_dm);
        f.calc_glfx();
        // The table now has 1706 records, so the prediction row is model row 1705 and shows a word
        // in place of a period.
        QCOMPARE(cell(f.sg_glfx, 1705, 0), QStringLiteral("预测区"));
        if (!f_zbpxz)
            f_zbpxz = new Tf_zbpxz(QStringLiteral("f_zbpxz"));
        f_zbpxz->value_column = 23;
        // The column chosen decides which number is analysed: column 3 holds the third number, so
        // the caption must end in 3.
        f.sg_glfx->setCurrentIndex(f.sg_glfx->model()->index(0, 3));
        bool opened = false;
        QString caption;
        int32_t shown_records = 0, newest = 0;
        // The double click does not return until the viewer closes, so the checks are prepared
        // here and run inside its event loop. Values are only copied out, because a failing
        // QCOMPARE in the lambda would leave it before done(0), and the viewer would stay open for
        // good.
        QTimer::singleShot(0, f_zbpxz, [&] {
            opened = f_zbpxz->isVisible();
            caption = f_zbpxz->windowTitle();
            shown_records = work_dm->record_count();
            newest = work_dm->record(shown_records).fields[0];
            f_zbpxz->done(0);
        });
        f.sg_glfxDblClick();
        QVERIFY(opened);
        QCOMPARE(caption, QString::fromStdString(cp_styles[cur_cp_index].main_caption) + QStringLiteral("3"));
        QCOMPARE(shown_records, 1706);
        QCOMPARE(newest, PREDICT_QH);
        // The viewer works on the shared table, so both the records and the current position must
        // be as they were once it has closed.
        QVERIFY(same_records(records_of(*work_dm), before));
        QCOMPARE(work_dm->rec_no(), 300);

        // 相生相克: the pairs of the last 30 draws; "所有" becomes the record count.
        f.pc_moredb->setCurrentWidget(f.ts_xsxk);
        QCOMPARE(f.sg_xsxk->model()->rowCount(), 80);
        QCOMPARE(f.l_xsxk_xs->text(), QStringLiteral("相生[%1]").arg(f.lb_xsxk_xs->count()));
        const pair_table pairs = count_pairs(*work_dm, latest_draws_window(*work_dm, 30));
        // Rows and columns count from 0 and numbers from 1, so cell (0, 1) is the pair of 1 and 2.
        // Cell (4, 4) would pair 5 with itself and is left empty.
        QCOMPARE(cell(f.sg_xsxk, 0, 1), QString::number(pairs.at(2, 1)));
        QCOMPARE(background(f.sg_xsxk, 0, 1), to_qcolor(pair_cell_color(pairs.at(2, 1), 4, 1)));
        QCOMPARE(cell(f.sg_xsxk, 4, 4), QString());
        f.combo_xsxk_nearqs->setCurrentIndex(f.combo_xsxk_nearqs->findText(QStringLiteral("所有")));
        // The word is replaced by the real number of records, 1705 draws and the prediction row.
        QCOMPARE(f.combo_xsxk_nearqs->currentText(), QStringLiteral("1706"));
        QCOMPARE(f.sb_xsxk->value(), f.sb_xsxk->maximum());
        const QStringList listed = [&f] {
            QStringList l;
            for (int i = 0; i < f.lb_xsxk_xk->count(); ++i)
                l << f.lb_xsxk_xk->item(i)->text();
            return l;
        }();
        session.messages.clear();
        f.cb_xsxk_xk->setEditText(QStringLiteral("x"));
        // Text that is not a number gives one message and leaves the list as long as it was.
        emit f.cb_xsxk_xk->lineEdit()->editingFinished();
        QCOMPARE(session.messages.size(), 1);
        QCOMPARE(f.lb_xsxk_xk->count(), listed.size());

        // The wheel only counts: three events here, and the grid does not scroll.
        QVERIFY(!f.b_glfx_tj->isVisible());
        QTest::mouseDClick(f.Label26, Qt::LeftButton);
        // isVisible() is false for a widget on a page that is not showing, so the page has to be
        // current before the button can be checked.
        f.pc_moredb->setCurrentWidget(f.ts_glfx);
        QVERIFY(f.b_glfx_tj->isVisible());
        // 关联统计 of the draws holding 08 anywhere, tail 5.
        f_gltj = new Tf_gltj;
        f.cb_glfx[2]->setCurrentText(QStringLiteral("08"));
        f.cb_glfx_qhw->setCurrentText(QStringLiteral("5"));
        QString group;
        // The dialog blocks the call below, so its first line is read and its button clicked from
        // a timer set beforehand.
        QTimer::singleShot(0, f_gltj, [&] {
            group = f_gltj->Memo1->toPlainText().section(QLatin1Char('\n'), 0, 0);
            f_gltj->Button1->click();
        });
        f.b_glfx_tjClick();
        // The group names all twenty positions: all, then 08 from the second box, then 18 more.
        // The third box was put back to its first entry earlier, or it would show up here too.
        QCOMPARE(group, QStringLiteral("号码组all，08，") + QStringLiteral("all，").repeated(18) +
                            QStringLiteral("不定位，期号尾：5"));
        delete f_gltj;
        f.pc_moredb->setCurrentWidget(f.ts_xsxk);
        wheel_count = 0;
        const int scrolled = f.sg_xsxk->verticalScrollBar()->value();
        for (int i = 0; i < 3; ++i) {
            // An angle of -120 is one notch downwards. The event goes straight to the viewport,
            // where a table normally scrolls, so an unchanged scroll bar proves that the wheel was
            // taken before the table could use it.
            QWheelEvent wheel(QPointF(20, 20), f.sg_xsxk->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(),
                              QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(f.sg_xsxk->viewport(), &wheel);
        }
        QCOMPARE(wheel_count, 3);
        QCOMPARE(f.sg_xsxk->verticalScrollBar()->value(), scrolled);
    }
};

REGISTER_APP_TEST(statistics_views_test);

#include "statistics_views_test.moc"

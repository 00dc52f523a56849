// The draw-history editor opened from the main window's menu: what the user sees in its grid
// after each change.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "app/main_window.h"
#include "app_test_support.h"
#include "core/globals.h"
#include "core/ui/history_editor.h"
#include "widgets/questions.h"
#include "widgets/row_edit_dialog.h"
#include "widgets/shell_state.h"

namespace {

// Both indexes count from 0. An index outside the grid gives an empty string, not an error.
QString cell(const Tf_gxsjq* d, int row, int col) {
    return d->model->index(row, col).data().toString();
}

QString header(const Tf_gxsjq* d, int col) {
    return d->model->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
}

int rows(const Tf_gxsjq* d) {
    return d->model->rowCount();
}

// The index comes straight from the model, so this works as long as the view shows that model
// without a sorting layer between them.
void select_row(Tf_gxsjq* d, int row) {
    d->sg_sjk->setCurrentIndex(d->model->index(row, 1));
}

// Runs act in the editor opened from the main window's 数据更新 item; act closes it.
void in_editor(Tf_main& w, const std::function<void(Tf_gxsjq*)>& act) {
    // If the editor never opened, the checks in act would be skipped silently. This flag turns
    // that into a failure. The trigger returns after the editor has closed, which is why act must
    // close it.
    bool ran = false;
    on_modal<Tf_gxsjq>([&](Tf_gxsjq* d) {
        ran = true;
        act(d);
    });
    w.n_gxsjq->trigger();
    QVERIFY(ran);
}

} // namespace

// The data files are put in place before Tf_main is built, and the editor is then reached through
// in_editor. Checks on what remains in memory or on disk come after it returns.
class history_editor_test : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this after each test function, also after a failed one, so no editor or board
    // is carried into the next test. Deleting a null pointer does nothing.
    void cleanup() {
        delete f_gxsjq;
        delete f_addsj;
    }

    void the_keno_history_shows_and_every_change_shows_in_the_grid() {
        app_session session;
        session.answer = true;
        session.install_all_shipped();
        Tf_main w;
        w.show();
        in_editor(w, [&](Tf_gxsjq* d) {
            // 23 columns are the serial number, the period, 20 numbers and the date. Number k of a
            // draw therefore stands in column k + 1, the 20th in column 21.
            QCOMPARE(d->model->columnCount(), 23);
            QCOMPARE(header(d, 0), QStringLiteral("序号"));
            QCOMPARE(header(d, 1), QStringLiteral("期数"));
            QCOMPARE(header(d, 21), QStringLiteral("第20位"));
            QCOMPARE(header(d, 22), QStringLiteral("开奖日期"));
            QCOMPARE(rows(d), 1705);
            // Records count from 1 and grid rows from 0: the last draw is selected on opening,
            // record 1705 in grid row 1704.
            QCOMPARE(d->selected_record(), 1705);
            QCOMPARE(cell(d, 0, 1), QStringLiteral("2020001"));
            QCOMPARE(cell(d, 0, 2), QStringLiteral("06"));
            QCOMPARE(cell(d, 0, 22), QStringLiteral("2020-10-28"));
            QVERIFY(d->GroupBox2->isVisibleTo(d));
            QVERIFY(d->b_dc->isVisibleTo(d));
            QVERIFY(!d->e_spec->isVisibleTo(d));

            // Modify the first draw onto a period of its own, then onto a stored one.
            select_row(d, 0);
            // This dialog opens on top of the editor, so its handler is nested in the editor's own
            // and registered before the click that opens it.
            on_modal<Tf_xgzh>([](Tf_xgzh* x) {
                QCOMPARE(x->e_qs->text(), QStringLiteral("2020001"));
                QVERIFY(x->e_zh->text().startsWith(QStringLiteral("06-08-15")));
                // Just the first two characters are replaced, 06 by 01, so the rest of the draw
                // keeps its numbers and separators.
                x->e_zh->setText(x->e_zh->text().replace(0, 2, QStringLiteral("01")));
                x->b_ok->click();
            });
            d->b_modify->click();
            QCOMPARE(cell(d, 0, 2), QStringLiteral("01"));
            // The row is picked again, so the test does not depend on where the selection goes
            // after a change.
            select_row(d, 0);
            on_modal<Tf_xgzh>([](Tf_xgzh* x) {
                // 2020002 belongs to the second draw, so the change is refused and the first draw
                // keeps its period.
                x->e_qs->setText(QStringLiteral("2020002"));
                x->b_ok->click();
            });
            d->b_modify->click();
            QCOMPARE(session.messages.last(), QStringLiteral("数据库中已经存在此期的记录"));
            QCOMPARE(cell(d, 0, 1), QStringLiteral("2020001"));

            // Delete the second draw.
            select_row(d, 1);
            // session.answer is true, so the question is confirmed. The third draw then moves up
            // into grid row 1.
            d->b_delete->click();
            QCOMPARE(session.questions.last(), QStringLiteral("是否删除当前记录？"));
            QCOMPARE(rows(d), 1704);
            QCOMPARE(cell(d, 1, 1), QStringLiteral("2020003"));

            // Add it back by hand: it takes its sorted place.
            d->e_qs->setText(QStringLiteral("2020002"));
            d->e_zh->setText(QStringLiteral("01-02-03-04-05-06-07-08-09-10-11-12-13-14-15-16-17-18-19-20"));
            d->Button2->click();
            QCOMPARE(rows(d), 1705);
            QCOMPARE(cell(d, 1, 1), QStringLiteral("2020002"));
            QCOMPARE(cell(d, 1, 21), QStringLiteral("20"));
            // A successful add empties the input, which is why both fields are filled again before
            // the duplicate is tried.
            QVERIFY(d->e_qs->text().isEmpty());
            d->e_qs->setText(QStringLiteral("2020002"));
            d->e_zh->setText(QStringLiteral("01-02-03-04-05-06-07-08-09-10-11-12-13-14-15-16-17-18-19-20"));
            d->Button2->click();
            QCOMPARE(session.messages.last(), QStringLiteral("数据库中已经存在此期的记录"));
            QCOMPARE(rows(d), 1705);

            // The board shows after a double-click on the add panel; its draw is saved at once.
            QVERIFY(!d->b_picadd->isVisibleTo(d));
            QTest::mouseDClick(d->GroupBox2, Qt::LeftButton);
            QVERIFY(d->b_picadd->isVisibleTo(d));
            on_modal<Tf_addsj>([](Tf_addsj* a) {
                a->e_qs->setText(QStringLiteral("2025236"));
                // The numbers are clicked from 40 down to 21, yet the slots fill in ascending
                // order: slot 0 shows 21 and slot 19 shows 40. Number v has its label at index v -
                // 1.
                for (int v = 40; v >= 21; --v)
                    QTest::mouseClick(a->pick_labels[v - 1], Qt::LeftButton);
                QCOMPARE(a->slot_labels[0]->text(), QStringLiteral("21"));
                QCOMPARE(a->slot_labels[19]->text(), QStringLiteral("40"));
                a->b_add->click();
            });
            d->b_picadd->click();
            // The count goes from 1705 to 1706. The new period is the highest, so it takes the
            // last grid row, 1705, which is record 1706.
            QCOMPARE(rows(d), 1706);
            QCOMPARE(cell(d, 1705, 1), QStringLiteral("2025236"));
            QCOMPARE(d->selected_record(), 1706);

            // The hidden timed refresh fetches with its time-out in milliseconds, then refills.
            QVERIFY(!d->Button1->isVisibleTo(d));
            int asked_ms = 0;
            const auto real_fetch = fetch_online_notice_now;
            // The fetch function is swapped for one that just notes its argument, so nothing goes
            // over the network. The real one is put back right after the click, because the
            // replacement refers to a local variable.
            fetch_online_notice_now = [&](int ms) { asked_ms = ms; };
            d->Button1->click();
            fetch_online_notice_now = real_fetch;
            QCOMPARE(asked_ms, 60000);
            QCOMPARE(rows(d), 1706);

            // Clear.
            d->Button4->click();
            QCOMPARE(rows(d), 0);
            d->b_return->click();
        });
        // Closing rebuilt the working table from the empty history.
        QCOMPARE(work_dm->record_count(), 1);
        QCOMPARE(work_dm->field(0), 1);
        // The board's draw reached the file before the history was cleared in memory.
        t_s_dm saved;
        saved.set_file_name(session.path("database/basedata0.rec").toStdString());
        QVERIFY(saved.load_from_file());
        QCOMPARE(saved.record_count(), 1706);
        QCOMPARE(saved.field(0), 2025236);
        QVERIFY(session.errors.isEmpty());
    }

    void the_editor_stores_nothing_the_start_would_refuse_and_keeps_a_copy_on_clear() {
        app_session session;
        session.answer = true;
        session.install_shipped(QStringLiteral("database/cps.typ"));
        // Three keno draws, the last with a number 500 the two-digit mask cannot show.
        QFile fixture(QDir(QString::fromLocal8Bit(qgetenv("RUDE8ZOZU_TEST_DATA")))
                          .filePath(QStringLiteral("broken_draw_number.rec")));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        // The bytes are kept so that the backup made on exit can be compared with them at the end.
        const QByteArray original = fixture.readAll();
        QVERIFY(fixture.copy(session.path("database/basedata0.rec")));
        Tf_main w;
        w.show();
        in_editor(w, [&](Tf_gxsjq* d) {
            QCOMPARE(cell(d, 2, 21), QStringLiteral("500"));
            select_row(d, 2);
            on_modal<Tf_xgzh>([](Tf_xgzh* x) {
                // Shown as stored, not split across the mask's groups.
                QVERIFY(x->e_zh->inputMask().isEmpty());
                QCOMPARE(x->e_zh->text(),
                         QStringLiteral("1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-17-18-19-500"));
                // Nothing was edited, yet OK is still checked against the range, so a bad draw
                // cannot be saved again as it is.
                QTest::mouseClick(x->b_ok, Qt::LeftButton);
            });
            QTest::mouseClick(d->b_modify, Qt::LeftButton);
            QCOMPARE(session.messages.last(), QStringLiteral("号码500超出范围1至80"));
            // The 500 stays whole in the last number column, and the 19 before it has not moved.
            QCOMPARE(cell(d, 2, 21), QStringLiteral("500"));
            QCOMPARE(cell(d, 2, 20), QStringLiteral("19"));

            // A click anywhere in the empty masked field puts the caret on its first place.
            QTest::mouseClick(d->e_zh, Qt::LeftButton, {},
                              QPoint(d->e_zh->width() - 8, d->e_zh->height() / 2));
            QCOMPARE(d->e_zh->cursorPosition(), 0);
            QTest::mouseClick(d->e_qs, Qt::LeftButton, {},
                              QPoint(d->e_qs->width() - 8, d->e_qs->height() / 2));
            QTest::keyClicks(d->e_qs, QStringLiteral("2025999"));
            QTest::mouseClick(d->e_zh, Qt::LeftButton, {},
                              QPoint(d->e_zh->width() - 8, d->e_zh->height() / 2));
            // Just the 40 digits are typed and the mask puts in the dashes. This works because the
            // caret starts at place 0. The last pair, 81, fits the mask but is above 80, so the
            // add is refused and the grid stays at 3 rows.
            QTest::keyClicks(d->e_zh, QStringLiteral("0102030405060708091011121314151617181981"));
            QCOMPARE(d->e_zh->text(),
                     QStringLiteral("01-02-03-04-05-06-07-08-09-10-11-12-13-14-15-16-17-18-19-81"));
            QTest::mouseClick(d->Button2, Qt::LeftButton);
            QCOMPARE(session.messages.last(), QStringLiteral("号码81超出范围1至80"));
            QCOMPARE(rows(d), 3);

            // 清空 asks with 否 as the default button.
            set_question_hook({});
            on_modal<QMessageBox>([](QMessageBox* box) {
                QCOMPARE(box->text(), QStringLiteral("清空数据库后，数据库里的数据都将被删除，是否继续?"));
                QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
                QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
            });
            QTest::mouseClick(d->Button4, Qt::LeftButton);
            set_question_hook([&](const QString& text) {
                session.questions << text;
                return true;
            });
            QCOMPARE(rows(d), 0);
            QTest::mouseClick(d->b_return, Qt::LeftButton);
        });
        // The exit saves the cleared history; the file as it was stays beside it.
        QVERIFY(w.close());
        QFile backup(session.path("database/basedata0.rec.bak"));
        QVERIFY(backup.open(QIODevice::ReadOnly));
        // The backup equals the fixture byte for byte, including the draw with 500 that the editor
        // refused to store.
        QCOMPARE(backup.readAll(), original);
        QVERIFY(session.messages.join('\n').contains(QStringLiteral("basedata0.rec.bak")));
        QVERIFY(session.errors.isEmpty());
    }

    void export_and_import_say_how_many_draws_they_moved() {
        app_session session;
        session.answer = true;
        session.install_all_shipped();
        Tf_main w;
        w.show();
        in_editor(w, [&](Tf_gxsjq* d) {
            const QString path = session.path("kl8.txt");
            // The path is passed directly, so no file dialog takes part.
            d->export_file(path);
            // Keno has no second area: nothing is asked.
            QVERIFY(session.questions.isEmpty());
            QCOMPARE(session.messages.last(),
                     QStringLiteral("已导出 1705 期到 ") + path + QStringLiteral("。"));
            // With true, draws already stored are overwritten: 1705 read, 1705 written, 0 skipped.
            // With false they are left alone: 1705 read, 0 written, 1705 skipped.
            d->import_file(path, true);
            QCOMPARE(session.messages.last(),
                     QStringLiteral("读入 1705 期，写入 1705 期，跳过已有的 0 期。"));
            // The overwrite import kept every date.
            QCOMPARE(cell(d, 0, 22), QStringLiteral("2020-10-28"));
            d->import_file(path, false);
            QCOMPARE(session.messages.last(),
                     QStringLiteral("读入 1705 期，写入 0 期，跳过已有的 1705 期。"));
            QTest::mouseClick(d->b_return, Qt::LeftButton);
        });
        QVERIFY(session.errors.isEmpty());
    }
};

REGISTER_APP_TEST(history_editor_test);

#include "history_editor_test.moc"

/*
 * Drives the alarms through the real main window, from the settings page to the pop-up. Each test
 * opens an app_session and a Tf_main, fills the global alarm_infos and then broadcasts a data
 * change, calls calc_alarms or clicks the buttons of the settings page. The outcome is read from
 * the list widgets, the global ring alarm_calc and the texts the session recorded. Because these
 * globals outlive a test, each test sets the conditions it relies on after the window is shown. A
 * click that opens a modal dialog does not return until it closes, so with_modal arranges the work
 * inside the dialog beforehand.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "app/alarm_builder_dialog.h"
#include "app/alarm_tab.h"
#include "app/alarm_window.h"
#include "app/main_window.h"
#include "app_test_support.h"
#include "core/draw/datainfo.h"
#include "core/globals.h"
#include "core/shell/alarm_files.h"
#include "core/ui/settings_form.h"
#include "test_env.h"
#include "widgets/choice_dialogs.h"

namespace {

// A data folder whose keno history is the real one, so the alarms are evaluated at start.
void write_keno_history(const app_session& session) {
    // A failed QVERIFY in a helper leaves only the helper: the test is marked as failed but its
    // body runs on.
    QVERIFY(QDir().mkpath(session.path("database")));
    write_draw_file_from_csv(test_data_path("kl8/kuaile8.csv"),
                             session.path("database/basedata0.rec").toStdString());
}

// Leaves the parameter text empty, so such a condition can be evaluated but not refilled into the
// builder.
talarminfodata cond(const std::string& caption, const std::string& zb) {
    return {caption, zb, "", false};
}

QStringList list_texts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Runs action, which opens a modal dialog; inside runs once the dialog shows and closes it.
void with_modal(const std::function<void(QWidget*)>& inside, const std::function<void()>& action) {
    // The timer has to run before action starts, since action blocks in the dialog's own event
    // loop and the poll fires from there. action must really open a dialog: the timer deletes
    // itself only after finding one, and would otherwise wait for the next.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, inside] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        // Stopped before inside runs, because anything there that processes events could otherwise
        // let the poll fire again on the same dialog.
        poll->stop();
        poll->deleteLater();
        inside(dialog);
        if (dialog->isVisible()) // a failed check above must not leave the test waiting
            static_cast<QDialog*>(dialog)->reject();
    });
    poll->start(10);
    action();
}

// Returns null unless the first page of f_set has both the expected title and the expected type.
ts_alarm_sheet* alarm_sheet() {
    QTabWidget* pc_set = f_set->pc_set;
    if (pc_set->tabText(0) != QStringLiteral("警报设置"))
        return nullptr;
    return qobject_cast<ts_alarm_sheet*>(pc_set->widget(0));
}

// Meant to be called from within with_modal, while the builder is open. Fields that set does not
// touch keep what the builder already held, and the click on Button1 confirms the whole.
void confirm_builder(const std::function<void(Tf_alarm_set*)>& set) {
    Tf_alarm_set* b = alarm_builder();
    set(b);
    b->Button1->click();
}

} // namespace

// Qt Test runs each private slot as a test of its own. The session is declared before the window
// in each of them, so the window is destroyed first, while the data folder and the message hooks
// still exist.
class alarms_test : public QObject {
    Q_OBJECT
private slots:
    void a_data_change_with_the_same_delay_keeps_the_countdown() {
        app_session session;
        write_keno_history(session);
        Tf_main w;
        w.show();
        // 1=1 holds for every draw, so there is an alarm to count down for.
        alarm_infos = {cond("always", "1=1")};
        cp_datainfo.i_alarm_delay = 5000;
        w.broadcast_message(WM_DATA_CHANGED);
        QVERIFY(w.Timer_alarm->isActive());
        const int first = w.Timer_alarm->remainingTime();
        QTest::qWait(60);
        w.broadcast_message(WM_DATA_CHANGED);
        // A restarted countdown would be back at about 5000 ms here; one that kept running has
        // lost at least the 60 ms of the wait.
        QVERIFY(w.Timer_alarm->remainingTime() < first);
        cp_datainfo.i_alarm_delay = 8000;
        w.broadcast_message(WM_DATA_CHANGED);
        // More than 5000 ms can remain only if the countdown was started anew with the 8000 ms
        // delay.
        QVERIFY(w.Timer_alarm->remainingTime() > 5000);
        // The ring's current slot is labelled with the number of the draw that work_dm stands on,
        // followed by 期.
        QCOMPARE(alarm_calc.str_qs[alarm_calc.b_cur],
                 QString::number(work_dm->field(0)).toStdString() + "期");
        w.Timer_alarm->stop();
    }

    void the_window_slides_up_at_the_bottom_right_after_the_delay() {
        app_session session;
        write_keno_history(session);
        Tf_main w;
        w.show();
        // The two formulas exclude each other, so exactly one caption may appear in the list
        // checked below.
        alarm_infos = {cond("和值在范围内", "z_hz>0"), cond("不成立", "z_hz<0")};
        cp_datainfo.i_alarm_delay = 0;
        cp_datainfo.b_alarm_active = 0;
        w.broadcast_message(WM_DATA_CHANGED);
        QTRY_VERIFY_WITH_TIMEOUT(!w.Timer_alarm->isActive(), 20000);
        // The timer has already fired; the extra wait gives a window that should not appear the
        // time to do so.
        QTest::qWait(20);
        QVERIFY(!f_alarm->isVisible()); // switched off: the ring fills, nothing shows

        cp_datainfo.b_alarm_active = 1;
        w.broadcast_message(WM_DATA_CHANGED);
        QTRY_VERIFY_WITH_TIMEOUT(f_alarm->isVisible(), 20000);
        QVERIFY(f_alarm->testAttribute(Qt::WA_ShowWithoutActivating));
        QVERIFY(f_alarm->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(list_texts(f_alarm->clb_alarm), QStringList({"和值在范围内"}));
        QCOMPARE(f_alarm->clb_alarm->item(0)->checkState(), Qt::Checked);
        QCOMPARE(f_alarm->title->text(), QStringLiteral("警报信息（截至%1期）").arg(work_dm->field(0)));
        const QRect area = f_alarm->screen()->availableGeometry();
        // The height asked for is 185 but the resulting rectangle is 186 high, as QRect counts
        // both edge rows. The same inclusive edges apply to the comparisons of bottom and right.
        const QRect end = alarm_slide_end(area, f_alarm->width(), 185);
        QCOMPARE(end.bottom(), area.bottom());
        QCOMPARE(end.right(), area.right() - 1);
        QCOMPARE(end.height(), 186);
        QTRY_COMPARE_WITH_TIMEOUT(f_alarm->geometry(), end, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!f_alarm->sliding(), 20000);
        // A work area that does not start at the screen's corner keeps the window inside it.
        const QRect shifted(100, 50, 800, 600);
        // The area's last column is 100 + 800 - 1 = 899 and its last row 50 + 600 - 1 = 649. The
        // window ends at 599 + 300 - 1 = 898, one column short of the edge, and at 464 + 186 - 1 =
        // 649, right on the bottom row.
        QCOMPARE(alarm_slide_end(shifted, 300, 185), QRect(599, 464, 300, 186));
        f_alarm->SpeedButton1->click();
        QVERIFY(!f_alarm->isVisible());
        QVERIFY(session.errors.isEmpty());
    }

    void navigation_pages_through_the_ring() {
        app_session session;
        write_keno_history(session);
        Tf_main w;
        w.show();
        // The ring is global and may hold records from the window's start or from an earlier test.
        // Emptying it makes the captions below its whole content.
        alarm_calc = talarm_calc{};
        // Eleven evaluations overfill the ring, which keeps ten: c11 takes the place of c1, and c2
        // becomes the oldest record.
        for (int i = 1; i <= 11; ++i) {
            alarm_infos = {cond("c" + std::to_string(i), "1")};
            w.calc_alarms();
        }
        tf_alarm* a = f_alarm;
        QCOMPARE(list_texts(a->clb_alarm), QStringList({"c11"}));
        a->b_top->click();
        QCOMPARE(list_texts(a->clb_alarm), QStringList({"c2"}));
        a->b_bottom->click();
        QStringList seen;
        // Starting from c11, nine steps back reach c2 and the tenth wraps round to c11. Going
        // forward does not wrap.
        for (int i = 0; i < 10; ++i) {
            a->b_prior->click();
            seen << list_texts(a->clb_alarm);
        }
        QCOMPARE(seen, QStringList({"c10", "c9", "c8", "c7", "c6", "c5", "c4", "c3", "c2", "c11"}));
        a->b_next->click();
        QCOMPARE(list_texts(a->clb_alarm), QStringList({"c11"})); // stops at the newest
        a->b_top->click();
        a->b_next->click();
        QCOMPARE(list_texts(a->clb_alarm), QStringList({"c3"}));

        // 历史信息 shows the newest record where the window stands, without a slide.
        a->hide();
        alarm_sheet()->b_alarm_history->click();
        QVERIFY(a->isVisible());
        QVERIFY(!a->sliding());
        // The same height as at the end of a slide, though this path skips the slide.
        QCOMPARE(a->height(), 186);
        QCOMPARE(list_texts(a->clb_alarm), QStringList({"c11"}));
        a->hide();
    }

    void a_failing_condition_is_reported_once_and_the_others_fire() {
        app_session session;
        write_keno_history(session);
        Tf_main w;
        w.show();
        // The middle formula ends in an operator and cannot be evaluated. It stands between two
        // that always hold, to show that neither the one before nor the one after is lost.
        alarm_infos = {cond("前", "1"), cond("坏", "z_hz+"), cond("后", "1")};
        w.calc_alarms();
        QCOMPARE(list_texts(f_alarm->clb_alarm), QStringList({"前", "后"}));
        // Evaluation has to leave work_dm on its last record even when a condition fails, since
        // other code reads the current draw from there.
        QCOMPARE(work_dm->rec_no(), work_dm->record_count());
        const qsizetype reports = session.messages.size();
        QVERIFY(session.messages.last().contains(QStringLiteral("坏")));
        // The count was taken after the first run, so an equal count means the second run said
        // nothing more about the same condition.
        w.calc_alarms();
        QCOMPARE(session.messages.size(), reports);
    }

    void the_tab_adds_and_modifies_with_the_builder() {
        app_session session;
        write_keno_history(session);
        Tf_main w;
        w.show();
        alarm_infos.clear();
        ts_alarm_sheet* sheet = alarm_sheet();
        QVERIFY(sheet);
        // The list widget is filled from alarm_infos when the page is shown, so this call is
        // needed after the global has been changed directly.
        sheet->ts_alarmShow();
        with_modal(
            [](QWidget*) { confirm_builder([](Tf_alarm_set* b) { b->combo_dm_hm->setCurrentIndex(5); }); },
            [&] { sheet->b_alarm_add->click(); });
        QCOMPARE(list_texts(sheet->lb_alarm_set), QStringList({"单码报警：05遗漏5期以上"}));
        // Modify refills the builder from this parameter text, which is why the next step finds 05
        // selected again.
        QCOMPARE(alarm_infos[0].str_param, std::string("0@5@0@5@>@3@0"));

        sheet->lb_alarm_set->setCurrentRow(0);
        with_modal(
            [](QWidget*) {
                QCOMPARE(alarm_builder()->combo_dm_hm->currentText(), QStringLiteral("05"));
                // Index 0 is 任意码, which expands to one condition per number. Modify replaces a
                // single entry, so it refuses the choice and the list keeps its one condition.
                confirm_builder([](Tf_alarm_set* b) { b->combo_dm_hm->setCurrentIndex(0); });
            },
            [&] { sheet->b_alarm_modify->click(); });
        QCOMPARE(session.messages.last(), QStringLiteral("修改时不能将单码报警的号码设成任意码。"));
        QCOMPARE(alarm_infos.size(), size_t(1));

        with_modal(
            [](QWidget*) {
                confirm_builder([](Tf_alarm_set* b) {
                    b->combo_dm_hm->setCurrentIndex(7);
                    b->combo_dm_style->setCurrentIndex(1);
                });
            },
            [&] { sheet->b_alarm_modify->click(); });
        QCOMPARE(list_texts(sheet->lb_alarm_set), QStringList({"单码报警：07在近5期内出现次数>3"}));

        with_modal(
            [](QWidget*) { confirm_builder([](Tf_alarm_set* b) { b->combo_dm_hm->setCurrentIndex(0); }); },
            [&] { sheet->b_alarm_add->click(); });
        // Both ends count: numbers from 1 to 80 would make 80 conditions. The entry modified above
        // stays in the list, hence the 1 + in the next check.
        const int numbers = main_max - main_min + 1;
        QCOMPARE(sheet->lb_alarm_set->count(), 1 + numbers);
        QCOMPARE(session.messages.last(),
                 QStringLiteral("任意码条件已转换成%1个具体的警报条件。").arg(numbers));
        QCOMPARE(alarm_builder()->combo_dm_hm->currentText(), QStringLiteral("任意码"));

        // A compound has no parameter text to refill the builder from.
        alarm_infos = {cond("复合", "(1)&(1)")};
        sheet->ts_alarmShow();
        sheet->lb_alarm_set->setCurrentRow(0);
        // Clicked without with_modal, because the refusal arrives as a recorded message and no
        // dialog is expected.
        sheet->b_alarm_modify->click();
        QCOMPARE(session.messages.last(), QStringLiteral("此条件不能修改!"));
    }

    void compound_and_delete_keep_the_list_in_order() {
        app_session session;
        Tf_main w;
        w.show();
        alarm_infos = {cond("c1", "z_hz>1"), cond("c2", "z_hz<2000"), cond("c3", "z_kd>3")};
        ts_alarm_sheet* sheet = alarm_sheet();
        sheet->ts_alarmShow();
        sheet->lb_alarm_set->item(0)->setSelected(true);
        sheet->lb_alarm_set->item(1)->setSelected(true);
        with_modal(
            [](QWidget*) {
                // The dialog receives only the two selected conditions, not the whole list.
                QCOMPARE(f_tjfh->lb_alarm_set->count(), 2);
                f_tjfh->rb_or->setChecked(true);
                f_tjfh->b_ok->click();
            },
            [&] { sheet->b_alarm_tjfh->click(); });
        // The parts leave the list and the compound goes to its end, so the unselected c3 moves up
        // to the first row.
        QCOMPARE(list_texts(sheet->lb_alarm_set), QStringList({"c3", "条件复合：c1、c2的或关系复合"}));
        // Each part keeps its own brackets, so its operators cannot mix with the # that joins the
        // parts as an or.
        QCOMPARE(alarm_infos.back().str_zb, std::string("(z_hz>1)#(z_hz<2000)"));
        QVERIFY(alarm_infos.back().str_param.empty());

        alarm_infos = {cond("a", "1"), cond("b", "1"), cond("c", "1")};
        sheet->ts_alarmShow();
        // Deleting row 1 of a, b, c moves c into that row, and the selection stays on the row, now
        // c.
        sheet->lb_alarm_set->setCurrentRow(1);
        sheet->b_alarm_delete->click();
        QCOMPARE(list_texts(sheet->lb_alarm_set), QStringList({"a", "c"}));
        QCOMPARE(sheet->lb_alarm_set->currentItem()->text(), QStringLiteral("c"));
        QCOMPARE(alarm_infos.size(), size_t(2));

        // Answering no must leave both entries in place; the question itself is still recorded.
        session.answer = false;
        sheet->b_alarm_clear->click();
        QCOMPARE(session.questions.last(), QStringLiteral("是否清除已有警报设置？"));
        QCOMPARE(sheet->lb_alarm_set->count(), 2);
    }

    void save_and_load_and_the_delay_check() {
        app_session session;
        Tf_main w;
        w.show();
        ts_alarm_sheet* sheet = alarm_sheet();
        alarm_infos = {cond("a", "1")};
        sheet->ts_alarmShow();
        // The extension begins with the count of main numbers: a main_count of 20 gives 20ini.
        const QString ext = QString::number(main_count) + QStringLiteral("ini");
        QString chosen = session.path("myset");
        ts_alarm_sheet::choose_file = [&](bool, const QString&, const QString&) { return chosen; };
        sheet->b_alarm_save->click();
        QVERIFY(QFile::exists(session.path("myset.") + ext));
        // Loading a file that does not exist empties the list, which also makes the reload after
        // it a real check.
        chosen = session.path("missing.") + ext;
        sheet->b_alarm_load->click();
        QCOMPARE(sheet->lb_alarm_set->count(), 0);
        chosen = session.path("myset.") + ext;
        sheet->b_alarm_load->click();
        QCOMPARE(list_texts(sheet->lb_alarm_set), QStringList({"a"}));
        ts_alarm_sheet::choose_file = nullptr;

        QVERIFY(sheet->cb_alarm_active->isChecked());
        QCOMPARE(sheet->e_alarm_delay->text(), QStringLiteral("5"));
        // Changed together with the invalid delay, so that a half-done store would show up as a
        // changed switch.
        sheet->cb_alarm_active->setChecked(false);
        sheet->e_alarm_delay->setText(QStringLiteral("abc"));
        sheet->Button2->click();
        QCOMPARE(session.errors.size(), 1);
        QCOMPARE(cp_datainfo.b_alarm_active, 1); // neither setting stored
        QCOMPARE(cp_datainfo.i_alarm_delay, 5000);
        // The field holds seconds and the setting milliseconds, so 7 is stored as 7000.
        sheet->e_alarm_delay->setText(QStringLiteral("7"));
        sheet->Button2->click();
        QCOMPARE(cp_datainfo.b_alarm_active, 0);
        QCOMPARE(cp_datainfo.i_alarm_delay, 7000);
    }
};

REGISTER_APP_TEST(alarms_test);

#include "alarms_test.moc"

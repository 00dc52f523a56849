// The small recommendation dialogs as a user drives them: the lucky number entry, the knock
// randomiser and the range of forecast issues.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>
#include <memory>

#include "app_test_support.h"
#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "history_fixture.h"
#include "predict/recommend.h"
#include "predict/ui/recommend_dialogs.h"
#include "widgets/file_dialogs.h"

namespace {
void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton);
}
} // namespace

// Drives each dialog through handlers registered with on_modal() before exec() or the button that
// opens it, since a modal dialog blocks its caller. Some dialogs are shown twice on purpose, to
// check what stays from one showing to the next.
class recommend_dialogs_test : public QObject {
    Q_OBJECT
private:
    // Made anew for each test; it records messages and questions and supplies the answers and the
    // file paths.
    std::unique_ptr<app_session> session;

    // Shows the knock dialog, types keys and ends with Enter; the value it accepted.
    int knock(const QString& keys) {
        Tf_qqq d;
        // Stays -1 when the dialog is not accepted, which keeps that case apart from an accepted
        // value of 0.
        int value = -1;
        on_modal<Tf_qqq>([&](Tf_qqq* q) {
            if (!keys.isEmpty())
                QTest::keyClicks(q, keys);
            QTest::keyClick(q, Qt::Key_Return);
        });
        if (d.exec() == QDialog::Accepted)
            value = d.lucky_value;
        return value;
    }

private slots:
    void init() {
        session = std::make_unique<app_session>();
        // The draws, default ranges and hit lists below all depend on this layout, so it is set
        // before any dialog is built.
        use_layout(dlt_layout);
    }
    void cleanup() { session.reset(); }

    void knocking_folds_each_character_into_the_value() {
        // One "a" gives 98 and a second one moves it on to 96, so each character works on the
        // value reached so far. Enter alone is accepted with 0 and so adds nothing.
        QCOMPARE(knock(QStringLiteral("a")), 98);
        QCOMPARE(knock(QStringLiteral("aa")), 96);
        QCOMPARE(knock(QString()), 0);
        Tf_qqq d;
        on_modal<Tf_qqq>([](Tf_qqq* q) {
            QTest::keyClick(q, Qt::Key_Shift); // no character: ignored
            QTest::keyClicks(q, QStringLiteral("a"));
            QTest::keyClick(q, Qt::Key_Escape);
        });
        QCOMPARE(d.exec(), int(QDialog::Rejected));
        // Escape rejects the dialog but does not reset the value, so callers have to look at the
        // result of exec() first.
        QCOMPARE(d.lucky_value, 98);
    }

    void a_lucky_number_past_100_becomes_100_with_the_message() {
        Tf_luckyparam d;
        on_modal<Tf_luckyparam>([](Tf_luckyparam* l) {
            l->e_lucky->selectAll();
            QTest::keyClick(l->e_lucky, Qt::Key_Delete);
            QTest::keyClicks(l->e_lucky, QStringLiteral("250"));
            // Confirming corrects the value instead of refusing it: 250 is written back as 100,
            // one message is given and the dialog is still accepted.
            click(l->Button1);
        });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        QCOMPARE(d.e_lucky->text(), QStringLiteral("100"));
        QCOMPARE(d.lucky(), 100);
        QCOMPARE(session->messages, QStringList{QStringLiteral("幸运数字取值范围是1~100")});

        // The same dialog is shown again and left through the other button. lucky() still reads 7
        // from the edit, so a rejected dialog does not restore the earlier 100.
        on_modal<Tf_luckyparam>([](Tf_luckyparam* l) {
            l->e_lucky->selectAll();
            QTest::keyClicks(l->e_lucky, QStringLiteral("7"));
            click(l->Button3);
        });
        QCOMPARE(d.exec(), int(QDialog::Rejected));
        QCOMPARE(d.lucky(), 7);
    }

    void the_range_covers_the_last_five_issues_or_all_of_fewer() {
        // Four draws are fewer than the five the range normally covers, so it runs over all of
        // them, 2020001 to 2020004.
        fill_work_dm(
            {{1, 2, 3, 4, 5, 1, 2}, {2, 3, 4, 5, 6, 2, 3}, {3, 4, 5, 6, 7, 3, 4}, {4, 5, 6, 7, 8, 4, 5}});
        // The table is shared, so its position is noted here and compared after the dialog has
        // closed: reading the issues must leave the current record where it was.
        work_dm->first();
        const int32_t rec = work_dm->rec_no();
        Tf_history_check_fw d;
        QString shown;
        on_modal<Tf_history_check_fw>([&](Tf_history_check_fw* h) {
            shown = h->l_zs->text();
            click(h->Button1);
        });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        QCOMPARE(shown, QStringLiteral("（共4期）"));
        QCOMPARE(d.from_period(), 2020001);
        QCOMPARE(d.to_period(), 2020004);
        QCOMPARE(work_dm->rec_no(), rec);

        // The same dialog object is shown again with a longer history, so the range must be worked
        // out at each showing. The last five issues are then 2020008 to 2020012.
        fill_work_dm(spread_draws(dlt_layout));
        on_modal<Tf_history_check_fw>([&](Tf_history_check_fw* h) {
            shown = h->l_zs->text();
            click(h->Button2);
        });
        QCOMPARE(d.exec(), int(QDialog::Rejected));
        QCOMPARE(shown, QStringLiteral("（共5期）"));
        QCOMPARE(d.from_period(), 2020008);
    }

    void a_condition_takes_the_range_hits_and_threshold_and_keeps_the_range() {
        fill_work_dm(spread_draws(dlt_layout));
        Tf_dztj_set d;
        QString shown;
        bool sub_shown = false;
        on_modal<Tf_dztj_set>([&](Tf_dztj_set* s) {
            // Read before the range is changed, so it holds the default of five issues and not the
            // six that are accepted.
            shown = s->l_qs->text();
            sub_shown = s->cb_lmzc->isVisible();
            QCOMPARE(s->cb_hmzc->currentText(), QStringLiteral("3"));
            QCOMPARE(s->cb_lmzc->currentText(), QStringLiteral("不限定"));
            s->cb_from->setFocus();
            QTest::keyClick(s->cb_from, Qt::Key_Up); // one issue earlier: six issues
            click(s->b_add);
        });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        QCOMPARE(shown, QStringLiteral("（共5期）"));
        QVERIFY(sub_shown);
        const tdztj_yh_cond c = d.condition();
        QCOMPARE(c.from_qh, 2020007);
        QCOMPARE(c.to_qh, 2020012);
        // Both ends count: 2020012 - 2020007 + 1 = 6.
        QCOMPARE(c.qs, 6);
        QCOMPARE(c.main_hits, 3);
        // -1 stands for the entry 不限定, and the condition text then leaves the second kind of
        // number out.
        QCOMPARE(c.sub_hits, -1);
        // 0 is the first sign in the list and is written as ">=" in the text below.
        QCOMPARE(int(c.sign), 0);
        QCOMPARE(c.bets, 2);
        const recommend_layout l = current_recommend_layout();
        QCOMPARE(QString::fromStdString(condition_text(l, c)),
                 QString::fromStdString("2020007期至2020012期（共6期内），中出" + l.main_name +
                                        "3个，符合条件的>=2注"));

        // The next showing starts from the accepted range; 取消 leaves it.
        Tf_dztj_set again;
        on_modal<Tf_dztj_set>([&](Tf_dztj_set* s) {
            shown = s->l_qs->text();
            click(s->b_delete);
        });
        QCOMPARE(again.exec(), int(QDialog::Rejected));
        QCOMPARE(shown, QStringLiteral("（共6期）"));
        // The range is kept in a static member shared by all instances, which is how a newly built
        // dialog can start from it. Cancelling does not overwrite it.
        QCOMPARE(Tf_dztj_set::range_from, 2020007);
    }

    // Adds one condition through 条件设置: the whole default range, any main hits, sign and count
    // as given (sign_down: "<=").
    static void add_any_hits(Tf_dztj_yh& d, bool sign_down, int bets) {
        // Values are captured by copy, and the handler is registered before the add button at the
        // end opens the dialog.
        on_modal<Tf_dztj_set>([=](Tf_dztj_set* s) {
            s->cb_hmzc->setFocus();
            // End jumps to the last entry, which sets no limit on the main hits; the condition
            // text then names no hit count.
            QTest::keyClick(s->cb_hmzc, Qt::Key_End);
            if (sign_down) {
                s->cb_tj_sign->setFocus();
                // One step down from the preset ">=" reaches "<=".
                QTest::keyClick(s->cb_tj_sign, Qt::Key_Down);
            }
            s->e_tj_zs->setFocus();
            // The field has a preset count, so it is selected to let the typed number replace it.
            s->e_tj_zs->selectAll();
            QTest::keyClicks(s->e_tj_zs, QString::number(bets));
            click(s->b_add);
        });
        click(d.b_add);
    }

    void the_optimiser_lists_saves_loads_and_searches_conditions() {
        fill_work_dm(spread_draws(dlt_layout));
        // The accepted range outlives its dialog, so -1 brings back the default of the last five
        // issues. Otherwise the conditions could start at 2020007, left by the test above.
        Tf_dztj_set::range_from = -1;
        Tf_dztj_yh d;
        d.show();
        // This dialog is shown without exec(), so the test waits for the window before sending it
        // mouse clicks.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        add_any_hits(d, false, 1);
        add_any_hits(d, true, 0);
        QCOMPARE(d.l_tjcs->count(), 2);
        QCOMPARE(d.l_tjcs->item(1)->text(),
                 QStringLiteral("2020008期至2020012期（共5期内），符合条件的<=0注"));

        // Adding conditions leaves no row selected, so delete has nothing to work on and only
        // gives the message.
        click(d.b_delete);
        QCOMPARE(session->messages.last(), QStringLiteral("请先在下面列表中选择要删除的项"));

        // Save, then a broken file leaves the list; the saved one comes back whole.
        set_file_dialog_hook(
            [&](const file_dialog_request&) { return session->path(QStringLiteral("c.dyt")); });
        click(d.Button1);
        QFile saved(session->path(QStringLiteral("c.dyt")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        // Two conditions at 32 bytes each.
        QCOMPARE(bytes.size(), 64);
        QFile broken(session->path(QStringLiteral("b.dyt")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // 40 bytes are one whole record and 8 bytes more. The load refuses such a file completely,
        // so the first record is not taken over either and the list keeps its 2 entries.
        broken.write(bytes.left(40));
        broken.close();
        set_file_dialog_hook(
            [&](const file_dialog_request&) { return session->path(QStringLiteral("b.dyt")); });
        click(d.Button2);
        QCOMPARE(session->messages.last(), QStringLiteral("条件文件的长度不是32字节的整数倍，无法载入。"));
        QCOMPARE(d.l_tjcs->count(), 2);

        // No offset gives no bet at all: refused with the message.
        session->messages.clear();
        // Both conditions count the same bets over the same issues, one asking for at least 1 and
        // the other for at most 0, so no offset can meet both.
        click(d.b_yh);
        QCOMPARE(session->messages, QStringList{QStringLiteral("搜索不出符合以上条件的方案！")});
        // -1 marks that nothing was found; the title reports the end of the run all the same.
        QCOMPARE(d.found_offset, int64_t{-1});
        QCOMPARE(d.windowTitle(), QStringLiteral("优化完毕!"));

        // Only the ">= 1" condition: the first offset tried satisfies; the user is asked.
        click(d.l_tjcs->viewport());
        // Row 1 is the "<= 0" condition, so deleting it leaves the one that can be met.
        d.l_tjcs->setCurrentRow(1);
        click(d.b_delete);
        QCOMPARE(d.l_tjcs->count(), 1);
        // The user declines the question after the search, so the dialog stays open, but the
        // offset found is kept.
        session->answer = false;
        click(d.b_yh);
        QCOMPARE(session->questions.size(), 1);
        QVERIFY(d.found_offset >= 1 && d.found_offset <= 324632);
        QVERIFY(d.isVisible());

        set_file_dialog_hook(
            [&](const file_dialog_request&) { return session->path(QStringLiteral("c.dyt")); });
        // Loading replaces the list: the entry still there plus 2 loaded ones would otherwise make
        // 3.
        click(d.Button2);
        QCOMPARE(d.l_tjcs->count(), 2);
        // cleanup() of this class resets only the session, so the hook, which refers to it, is
        // dropped here.
        set_file_dialog_hook({});
    }
};

REGISTER_APP_TEST(recommend_dialogs_test);
#include "recommend_dialogs_test.moc"

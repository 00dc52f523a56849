/*
 * Drives the workbench's condition menu over a small three-of-ten kind. Condition files are
 * written in GBK, loaded through a hooked file dialog or the batch dialog, and checked by what the
 * controls, lists and messages show. The condition tables and the result count are globals shared
 * by both tests, so each test ends by clearing them.
 */
#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "app_test_support.h"
#include "combination/globals.h"
#include "combination/ui/combination_form.h"
#include "combination/ui/condition_dialogs.h"
#include "core/draw/cp_styles.h"
#include "core/draw/datainfo.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "formula/globals.h"
#include "widgets/file_dialogs.h"

namespace {

// Three of 1..10 with a few draws.
void use_small_kind() {
    // The globals are set before the test builds its form, because the form is meant to show this
    // kind and its candidates.
    create_formula_engine();
    main_min = 1;
    main_max = 10;
    cp_main_count = main_count = 3;
    sub_count = cp_sub_count = 0;
    cp_styles[cur_cp_index].lotto_type = 1;
    cp_datainfo.cp[cur_cp_index].b_permstyle = 1;
    cp_datainfo.cp[cur_cp_index].str_playway_name = "原始玩法";
    t_s_dm& dm = *work_dm;
    dm.reset();
    for (int r = 0; r < 10; ++r) {
        dm.append();
        // Field 0 is the issue and fields 1 to 3 are the numbers. For r = 0 they are 4, 7 and 10,
        // for r = 1 they are 1, 4 and 7. The offsets 3, 6 and 9 differ modulo 10, so a draw does
        // not repeat a number.
        for (int c = 0; c < DM_FIELD_COUNT; ++c)
            dm.set_field(c, c == 0 ? 2024001 + r : c <= 3 ? (r * 7 + c * 3) % 10 + 1 : 0);
    }
    dm.last();
}

std::string write_zh(const app_session& session, const char* name, const std::string& body) {
    const std::string path = session.path(QString::fromLatin1(name)).toStdString();
    write_file_atomic(
        path,
        utf8_to_gbk("{常规参数}\r\n1,1,1,1,1,1,1,0,0,0\\0,0,0,0,0,0,0,0,0,0\\1,0,0,0,0,3\\\r\n" + body));
    return path;
}

QAction* menu_item(Tf_zh& form, const char* name) {
    return form.pm_gl->findChild<QAction*>(QString::fromLatin1(name), Qt::FindChildrenRecursively);
}

} // namespace

class combination_conditions_test : public QObject {
    Q_OBJECT
private slots:
    void a_loaded_file_shows_in_the_controls_and_lists() {
        app_session session;
        use_small_kind();
        Tf_zh form;
        form.show();
        QCOMPARE(form.b_gl->text(), QStringLiteral("过滤操作"));
        const std::string file =
            write_zh(session, "one.zh", "{出号设置}\r\n1,2\\1\\0\\1\r\n{尾号设置}\r\n3\\0\\1\\0\r\n");
        // The hook stands in for the open dialog, which would otherwise wait for a user. It refers
        // to a local string, so it is taken out right after the load.
        set_file_dialog_hook([&](const file_dialog_request&) { return QString::fromStdString(file); });
        menu_item(form, "N10")->trigger();
        set_file_dialog_hook(nullptr);
        QVERIFY(session.messages.isEmpty());
        QCOMPARE(form.m_zqkxhm->toPlainText(), QStringLiteral("01 02 03 04 05 06 07 "));
        QVERIFY(form.cb_nothistory->isChecked());
        // The row 1,2\1\0\1 gives numbers, hit count, the repeated-tail mark and the tolerance
        // mark. Only the last is set here, while the tail row below sets only the third.
        QCOMPARE(form.lb_selfcond->item(0)->text(), QStringLiteral("号码组:01 02   命中个数1 容错"));
        QCOMPARE(form.lb_wsset->item(0)->text(), QStringLiteral("尾号组3   命中个数0 (重复尾数不累加)"));

        // A broken file changes nothing on screen.
        const std::string broken = write_zh(session, "bad.zh", "{出号设置}\r\n1,2\\1\r\n");
        // N4 comes before the failed load, so the checks below expect an empty list and all ten
        // candidates, not the state left by one.zh.
        menu_item(form, "N4")->trigger();
        QVERIFY(!form.load_cond_file(broken));
        QCOMPARE(session.messages.size(), 1);
        QVERIFY(session.messages[0].contains(QStringLiteral("第4行")));
        QCOMPARE(form.lb_selfcond->count(), 0);
        QCOMPARE(form.m_zqkxhm->toPlainText(), QStringLiteral("01 02 03 04 05 06 07 08 09 10 "));

        menu_item(form, "N18")->trigger();
        QCOMPARE(session.messages.last(), QStringLiteral("没有过滤条件可供恢复"));
        menu_item(form, "N17")->trigger();
        QCOMPARE(session.messages.last(),
                 QStringLiteral("你是第一次使用，上次退出前的过滤条件的文件并不存在"));
        reset_zq_conds_for_tests();
    }

    void the_batch_runs_the_listed_files_in_order() {
        app_session session;
        use_small_kind();
        Tf_zh form;
        form.show();
        const std::string a = write_zh(session, "a.zh", "{出号设置}\r\n1,2,3\\0,1\\0\\0\r\n");
        const std::string b = write_zh(session, "b.zh", "{出号设置}\r\n4,5\\0\\0\\0\r\n");
        const QString missing = session.path("missing.zh");
        // The menu action does not return while the dialog is open, so the work on the dialog is
        // queued beforehand and runs inside its event loop.
        QTimer::singleShot(0, [&] {
            QVERIFY(f_groupfilter && f_groupfilter->isVisible());
            f_groupfilter->lb_cond->addItem(QString::fromStdString(a));
            f_groupfilter->lb_cond->addItem(missing);
            f_groupfilter->lb_cond->addItem(QString::fromStdString(b));
            f_groupfilter->Button2->click();
        });
        menu_item(form, "N3")->trigger();
        QCOMPARE(session.messages.size(), 1);
        // A missing file is named in the report but does not stop the batch: b.zh, listed after
        // it, still takes effect in the count below.
        QCOMPARE(session.messages[0], QStringLiteral("批量过滤完毕\n以下条件文件未参与过滤：\n") + missing +
                                          QStringLiteral("（文件不存在）"));
        // Out of 1..7, at most one of 1, 2, 3 and neither 4 nor 5: 6 and 7 with one of 1, 2, 3.
        QCOMPARE(zh_result_count, 3);
        QVERIFY(form.b_contfilter->isEnabled());

        // After Button4 the report names no skipped file, which shows that the missing path has
        // left the list.
        QTimer::singleShot(0, [&] {
            f_groupfilter->Button4->click();
            f_groupfilter->Button2->click();
        });
        menu_item(form, "N3")->trigger();
        QCOMPARE(session.messages.last(), QStringLiteral("批量过滤完毕"));
        delete f_groupfilter;
        reset_zq_conds_for_tests();
    }

private:
    // Declared under plain private, since QtTest would run a private slot as a test of its own.
    static void reset_zq_conds_for_tests() {
        zh_result_count = 0;
        clear_zh_hmset();
        clear_zh_wsset();
    }
};

REGISTER_APP_TEST(combination_conditions_test);

#include "combination_conditions_test.moc"

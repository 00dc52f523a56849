/*
 * Closes the main window under an app_session that answers its questions, then checks the files on
 * disk and which windows and modules are left. Answering no leaves everything as it was. Answering
 * yes saves the draws, the data info and the conditions, removes the hfset files and frees f_zh.
 * When the draw file cannot be written, a second question decides whether the window closes at
 * all.
 */
#include <QCheckBox>
#include <QFile>
#include <QtTest>

#include "app/main_window.h"
#include "app_test_support.h"
#include "combination/cond_file.h"
#include "combination/globals.h"
#include "combination/ui/combination_form.h"
#include "combination/workbench_state.h"
#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "widgets/wait_box.h"

namespace {
QString draw_file() {
    return QString::fromStdString(app_dir + "database/basedata" + std::to_string(cur_cp_index) + ".rec");
}

// Creates the file or empties an existing one. A failing QVERIFY returns from this helper alone,
// so the calling test runs on, although it is already marked as failed.
void touch(const QString& path) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[x]\r\n");
}
} // namespace

class close_test : public QObject {
    Q_OBJECT
private slots:
    void answering_no_changes_nothing() {
        app_session session;
        session.answer = false;
        Tf_main w;
        w.show();
        touch(session.path("hfset0.zh"));
        QVERIFY(!w.close());
        QCOMPARE(session.questions, QStringList{QStringLiteral("是否退出本软件？")});
        QVERIFY(w.isVisible());
        QVERIFY(f_zh);
        // QFileInfo gives size 0 for a missing file as well as for an empty one, so both count as
        // nothing saved.
        QCOMPARE(QFileInfo(draw_file()).size(), qint64(0));
        QVERIFY(!QFile::exists(session.path("save/datainfo.ini")));
        QVERIFY(QFile::exists(session.path("hfset0.zh")));
        QVERIFY(!f_formwait || !f_formwait->isVisible());
    }

    void answering_yes_with_an_empty_history_saves_one_placeholder_draw() {
        app_session session;
        session.answer = true;
        Tf_main w;
        w.show();
        for (int k = 0; k <= 4; ++k)
            touch(session.path(QStringLiteral("hfset%1.zh").arg(k)));
        QVERIFY(w.close());
        QVERIFY(!w.isVisible());

        t_s_dm saved;
        saved.set_file_name(draw_file().toStdString());
        QVERIFY(saved.load_from_file());
        QCOMPARE(saved.record_count(), 1);
        QCOMPARE(saved.field(0), PREDICT_QH);
        // Without this check a count of 0 would let the loop below pass without comparing
        // anything.
        QVERIFY(cp_main_count > 0);
        for (int i = 1; i <= cp_main_count; ++i)
            QCOMPARE(saved.field(i), i);
        QCOMPARE(saved.field(cp_main_count + 1), 0);

        for (int k = 0; k <= 4; ++k)
            QVERIFY(!QFile::exists(session.path(QStringLiteral("hfset%1.zh").arg(k))));
        QVERIFY(QFile::exists(session.path("save/datainfo.ini")));
        QVERIFY(!f_zh); // the modules are freed
        QVERIFY(!f_formwait || !f_formwait->isVisible());
        QVERIFY(session.errors.isEmpty());
    }

    void the_exit_set_holds_the_conditions_of_before_the_close() {
        app_session session;
        session.answer = true;
        Tf_main w;
        w.show();
        QVERIFY(f_zh);
        f_zh->cb_nothistory->setChecked(true);
        // Rows count from 1, so the count is raised before it is used as the index. The group's
        // numbers start at index 1 too.
        tzh_group_cond& group = zh_hmset.row(++zh_hmset.count);
        group.n = 2;
        group.numbers[1] = 3;
        group.numbers[2] = 9;
        group.values = {1};
        touch(session.path("hfset2.zh"));
        QVERIFY(w.close());

        // The tables are emptied first, so whatever is found after loading can only have come from
        // exitset.zh.
        reset_zq_conds(zh_zq);
        QCOMPARE(zh_hmset.count, 0);
        QCOMPARE(QString::fromStdString(load_cond_file(app_dir + "exitset.zh", zh_zq)), QString());
        QVERIFY(zh_zq.cb_nothistory);
        QCOMPARE(zh_hmset.count, 1);
        QCOMPARE(int(zh_hmset.row(1).numbers[2]), 9);
        for (int k = 0; k <= 4; ++k)
            QVERIFY(!QFile::exists(session.path(QStringLiteral("hfset%1.zh").arg(k))));
        // The conditions are global and outlive the session, so they are cleared for the tests
        // that follow.
        reset_zq_conds(zh_zq);
    }

    void a_save_that_fails_keeps_the_window_open_unless_the_user_quits_without_it() {
        for (const bool quit_unsaved : {false, true}) {
            app_session session;
            // Yes to closing; the question about the lost file as the case says.
            session.decide = [&](const QString& q) {
                return q == QStringLiteral("是否退出本软件？") || quit_unsaved;
            };
            Tf_main w;
            w.show();
            // A folder where the draw file should be: the save cannot replace it.
            QFile::remove(draw_file());
            // Creating the child x makes the draw file's own path a folder, and one that is not
            // empty.
            QVERIFY(QDir().mkpath(draw_file() + "/x"));
            QCOMPARE(w.close(), quit_unsaved);
            QCOMPARE(w.isVisible(), !quit_unsaved);
            // The first question is about closing and the second about the file that could not be
            // saved; the second has to name the path and offer to quit anyway.
            QCOMPARE(session.questions.size(), 2);
            QVERIFY(session.questions[1].contains(draw_file()));
            QVERIFY(session.questions[1].contains(QStringLiteral("直接退出")));
            QCOMPARE(bool(f_zh), !quit_unsaved);
            QVERIFY(QFileInfo(draw_file()).isDir());
            QVERIFY(!f_formwait || !f_formwait->isVisible());
        }
    }
};

REGISTER_APP_TEST(close_test);

#include "close_test.moc"

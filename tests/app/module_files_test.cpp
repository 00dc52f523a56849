/*
 * Checks that the modules' own files survive the life of the main window: skeletons are written at
 * the first start, user data is saved at exit and read at the next start, and a damaged file is
 * reported and set aside. A restart is played by closing one Tf_main in an inner block and making
 * another in the same session folder. The data lives in globals such as zhgl_ssjh and alarm_infos,
 * so what is seen after the second start must have come through the files.
 */
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QtTest>

#include "app/main_window.h"
#include "app_test_support.h"
#include "core/globals.h"
#include "core/shell/alarm_files.h"
#include "core/text/atomic_file.h"
#include "core/text/ini_file.h"
#include "killfix/tdsh_control.h"
#include "killfix/ui/killfix_form.h"
#include "predict/plans.h"
#include "predict/predict_schemes.h"
#include "test_env.h"
#include "trend/chart_system.h"

class module_files_test : public QObject {
    Q_OBJECT
private slots:
    // With no stored choices the form falls back to its defaults: the first scheme, 8 formulas on
    // the hmsh tab and 50 on the ddtj tab.
    void a_first_start_writes_the_skeletons_and_shows_the_default_choices() {
        app_session session;
        Tf_main w;
        w.show();
        for (const std::string& file :
             {predict_xml_path(), zhgl_xml_path, alarm_calc_xml_path(), vergrid_path()})
            QVERIFY2(file_exists(file), file.c_str());
        QCOMPARE(f_tdsh->cb_hmsh_fa->currentText(), QStringLiteral("方案一"));
        QCOMPARE(f_tdsh->cb_selfsh_lbxs->currentText(), QStringLiteral("常规显示"));
        QCOMPARE(f_tdsh->cb_hmsh_gsgs->currentText(), QStringLiteral("8"));
        QCOMPARE(f_tdsh->cb_ddtj_gsgs->currentText(), QStringLiteral("50"));
        QVERIFY(session.errors.isEmpty());
    }

    void a_plan_a_scheme_and_an_alarm_outlive_a_restart() {
        app_session session;
        session.answer = true;
        {
            // The block makes sure the first window is destroyed before the second one is built.
            Tf_main w;
            w.show();
            zhgl_ssjh.items.clear();
            // The globals are filled directly after start-up has read its files, so loading cannot
            // overwrite them before the exit saves them.
            zhgl_ssjh.items.emplace_back().str_ssjh_mm = "我的计划";
            tmlszh_fa scheme;
            scheme.str_fa_name = "我的方案";
            scheme.items.emplace_back().str_zb = "z_hz";
            mlszh_fa_list = {scheme};
            alarm_infos = {{"和值大", "z_hz>100", "", false}};
            // Index 3 is the fourth scheme, which is why 方案四 is expected after the restart.
            f_tdsh->cb_hmsh_fa->setCurrentIndex(3);
            f_tdsh->cb_ddtj_gsgs->setEditText(QStringLiteral("70"));
            // Closing is the step that saves, so it has to be accepted; a refused close would make
            // the checks after the restart meaningless.
            QVERIFY(w.close());
        }
        QVERIFY(mlszh_fa_list.empty()); // released at exit
        Tf_main w;
        w.show();
        QCOMPARE(zhgl_ssjh.items.size(), size_t(1));
        QCOMPARE(QString::fromStdString(zhgl_ssjh.items[0].str_ssjh_mm), QStringLiteral("我的计划"));
        QCOMPARE(mlszh_fa_list.size(), size_t(1));
        QCOMPARE(QString::fromStdString(mlszh_fa_list[0].str_fa_name), QStringLiteral("我的方案"));
        QCOMPARE(alarm_infos.size(), size_t(1));
        QCOMPARE(QString::fromStdString(alarm_infos[0].str_zb), QStringLiteral("z_hz>100"));
        QCOMPARE(f_tdsh->cb_hmsh_fa->currentText(), QStringLiteral("方案四"));
        QCOMPARE(f_tdsh->cb_ddtj_gsgs->currentText(), QStringLiteral("70"));
        QVERIFY(session.errors.isEmpty());
    }

    // The fix/kill page is made when it is first opened: choices read at start wait for it, and a
    // run that never opens it writes them back as they were.
    void fix_kill_choices_wait_for_the_page_and_outlive_a_run_that_never_opens_it() {
        app_session session;
        session.answer = true;
        // QFile::copy does not create folders, and the file must be in place before the first
        // window reads its choices.
        QVERIFY(QDir().mkpath(session.path("save")));
        QVERIFY(QFile::copy(QString::fromStdString(test_data_path("module_files/control.ini")),
                            session.path("save/control.ini")));
        {
            Tf_main w;
            w.show();
            // existing() looks without creating. Going through the arrow, as the other tests do,
            // would make the page and spoil the case.
            QVERIFY(!f_tdsh.existing());
            QVERIFY(w.close());
        }
        const ini_file kept(tdsh_control_path());
        QCOMPARE(kept.read_integer("tdsh", "i_lmsh_gsgs", 0), 12);
        QCOMPARE(kept.read_integer("tdsh", "i_ddtj_gsgs", 0), 60);
        // The default asked for is 0, so -1, meaning no scheme selected, can only have been read
        // from the file.
        QCOMPARE(kept.read_integer("tdsh", "i_fqtd_fa", 0), -1);
        Tf_main w;
        w.show();
        // The tab is looked up by its caption, so the test does not depend on the page order.
        int tab = -1;
        for (int i = 0; i < w.PageControl1->count(); ++i)
            if (w.PageControl1->tabText(i) == QStringLiteral("定胆杀号"))
                tab = i;
        QTest::mouseClick(w.PageControl1, Qt::LeftButton, {}, w.PageControl1->tabRect(tab).center());
        QVERIFY(f_tdsh.existing() && f_tdsh->isVisible());
        QCOMPARE(f_tdsh->cb_hmsh_fa->currentIndex(), 2);
        QCOMPARE(f_tdsh->cb_lmsh_gsgs->currentText(), QStringLiteral("12"));
        QCOMPARE(f_tdsh->cb_ddtj_gsgs->currentText(), QStringLiteral("60"));
        // The stored -1 has to arrive as an empty selection and not be replaced by the first
        // scheme.
        QCOMPARE(f_tdsh->cb_fqtd_fa->currentIndex(), -1);
        QVERIFY(session.errors.isEmpty());
    }

    // A plan file that cannot be read must not be lost when the exit writes a new one: its bytes
    // are kept beside it under the added ending .bad.
    void a_damaged_plan_file_is_reported_at_start_and_kept_at_exit() {
        app_session session;
        session.answer = true;
        QVERIFY(QDir().mkpath(session.path("save")));
        // The XML breaks off with three elements still open, so it cannot be parsed as a whole.
        const QByteArray damaged = "<?xml version=\"1.0\"?><zhgl><cpstyle><cp0>";
        {
            // The inner block closes the file, which flushes the bytes to disk before the window
            // reads them.
            QFile f(session.path("save/zhgl_xml_file.xml"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(damaged);
        }
        Tf_main w;
        w.show();
        // Other start-up messages may stand in the list as well, so it is searched for the one
        // naming this file.
        QVERIFY(std::any_of(session.messages.begin(), session.messages.end(), [](const QString& m) {
            return m.contains(QStringLiteral("zhgl_xml_file.xml 无法读入"));
        }));
        QVERIFY(w.close());
        QFile kept(session.path("save/zhgl_xml_file.xml.bad"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), damaged);
        QVERIFY(session.errors.isEmpty());
    }
};

REGISTER_APP_TEST(module_files_test);

#include "module_files_test.moc"

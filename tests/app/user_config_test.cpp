/*
 * Saves the user configuration to an archive through the menu and loads it back, checking both the
 * globals and the files below the save folder. The tests change memory between save and load, so a
 * value that returns can only come from the archive. File dialogs are answered by a hook that
 * lives as long as a dialog_answer object. Kind switches and rejected archives are covered too,
 * the latter by comparing the folder byte for byte.
 */
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "app/main_window.h"
#include "app_test_support.h"
#include "core/draw/cp_styles.h"
#include "core/draw/working_table.h"
#include "core/globals.h"
#include "core/plan_formula_library.h"
#include "killfix/ui/killfix_form.h"
#include "widgets/file_dialogs.h"

namespace {

// Every file below the save folder with its bytes.
QMap<QString, QByteArray> save_folder_bytes() {
    // Keys are paths relative to the save folder. The map keeps them sorted, so two snapshots
    // compare equal whatever order the directory iterator used.
    QMap<QString, QByteArray> out;
    QString root = QString::fromStdString(app_dir + "save");
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QString path = it.next();
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        out[path.mid(root.size())] = f.readAll();
    }
    return out;
}

tzhgl_ssjh_gs_library library_entry(const char* formula) {
    tzhgl_ssjh_gs_library e;
    e.formula = formula;
    e.plan_type = "定码";
    e.hm_count = 5;
    return e;
}

// Answers the file dialogs with one name and notes their titles.
struct dialog_answer {
    // The hook captures this, so the object must stay in place while the hook is set. Inside the
    // lambda this->name reads the member, not the constructor parameter, which is gone by then.
    explicit dialog_answer(const QString& name) : name(name) {
        set_file_dialog_hook([this](const file_dialog_request& request) {
            titles << request.title;
            return this->name;
        });
    }
    // Removing the hook here keeps later dialogs from calling into a destroyed object; the tests
    // scope each answer in its own block for that reason.
    ~dialog_answer() { set_file_dialog_hook({}); }
    QString name;
    QStringList titles;
};

} // namespace

class user_config_test : public QObject {
    Q_OBJECT
private slots:
    void a_library_entry_and_a_fix_kill_choice_come_back_after_save_and_load() {
        app_session session;
        QTemporaryDir elsewhere;
        Tf_main w;
        w.show();
        zhgl_gs_library = {library_entry("z_hz%3")};
        f_tdsh->cb_hmsh_fa->setCurrentIndex(3);
        {
            // The name has no extension; the existence check after the block expects the save to
            // have added .sst.
            dialog_answer answer(elsewhere.filePath(QStringLiteral("mine")));
            w.n_saveset->trigger();
            QVERIFY2(session.errors.isEmpty(), qPrintable(session.errors.join("|")));
            QCOMPARE(answer.titles, QStringList{QStringLiteral("保存用户配置")});
        }
        QVERIFY(QFile::exists(elsewhere.filePath(QStringLiteral("mine.sst"))));

        zhgl_gs_library.clear();
        f_tdsh->cb_hmsh_fa->setCurrentIndex(0);
        {
            // A null name plays the cancelled dialog. The braces matter: with parentheses the line
            // would declare a function.
            dialog_answer cancel{QString()};
            w.n_loadset->trigger();
            QVERIFY(zhgl_gs_library.empty());
        }
        {
            dialog_answer answer(elsewhere.filePath(QStringLiteral("mine.sst")));
            w.n_loadset->trigger();
            QCOMPARE(answer.titles, QStringList{QStringLiteral("载入用户配置")});
        }
        QCOMPARE(zhgl_gs_library.size(), size_t(1));
        QCOMPARE(QString::fromStdString(zhgl_gs_library[0].formula), QStringLiteral("z_hz%3"));
        // Index 3 was chosen before saving, which is the fourth entry, 方案四.
        QCOMPARE(f_tdsh->cb_hmsh_fa->currentText(), QStringLiteral("方案四"));
        for (const QString& m : session.messages)
            QVERIFY2(!m.startsWith(QStringLiteral("载入用户配置失败")), qPrintable(m));
        QVERIFY(session.errors.isEmpty());
    }

    void a_restored_kind_becomes_the_running_one_after_its_draws_are_kept() {
        app_session session;
        QTemporaryDir elsewhere;
        Tf_main w;
        w.show();
        // The running kind plus one is used as an index into cp_styles, so the default kind must
        // not be the last one.
        const int32_t running = cur_cp_index;
        const std::string running_file = raw_dm->get_file_name();
        // The archive names another kind as the current one.
        cur_cp_index = running + 1;
        {
            dialog_answer answer(elsewhere.filePath(QStringLiteral("kind.sst")));
            w.n_saveset->trigger();
        }
        cur_cp_index = running;
        // With the file deleted, its presence at the end proves that the load wrote the draws out
        // before switching kinds.
        QFile::remove(QString::fromStdString(running_file));
        {
            dialog_answer answer(elsewhere.filePath(QStringLiteral("kind.sst")));
            w.n_loadset->trigger();
        }
        QCOMPARE(cur_cp_index, running + 1);
        QCOMPARE(raw_dm->get_file_name(), raw_history_path(running + 1));
        QCOMPARE(cp_main_count, cp_styles[running + 1].main_count);
        // The running kind's draws went to its own file before the switch.
        QVERIFY(QFile::exists(QString::fromStdString(running_file)));
        QVERIFY(session.errors.isEmpty());
    }

    void a_hostile_archive_shows_its_message_and_reloads_nothing() {
        app_session session;
        Tf_main w;
        w.show();
        // Only in memory: a reload from the files would change the choice again.
        f_tdsh->cb_hmsh_fa->setCurrentIndex(2);
        const QMap<QString, QByteArray> before = save_folder_bytes();
        // Without this check two empty snapshots would compare equal and the test would prove
        // nothing.
        QVERIFY(!before.isEmpty());
        // Only in memory: a reload from the files would empty the library again.
        zhgl_gs_library = {library_entry("z_hz%5")};
        const QString data = qEnvironmentVariable("RUDE8ZOZU_TEST_DATA");
        for (const char* name : {"broken_dotdot.sst", "broken_truncated_stream.sst"}) {
            // Cleared for each archive so that the count of one below belongs to this load alone.
            session.messages.clear();
            dialog_answer answer(data + QStringLiteral("/") + QString::fromLatin1(name));
            w.n_loadset->trigger();
            QCOMPARE(session.messages.size(), 1);
            QVERIFY2(session.messages[0].startsWith(QStringLiteral("载入用户配置失败：")),
                     qPrintable(session.messages[0]));
            QCOMPARE(zhgl_gs_library.size(), size_t(1));
            QCOMPARE(f_tdsh->cb_hmsh_fa->currentIndex(), 2);
            // Comparing contents as well as names also catches a file that was partly overwritten
            // before the load gave up.
            QCOMPARE(save_folder_bytes(), before);
        }
        QVERIFY(session.errors.isEmpty());
    }
};

REGISTER_APP_TEST(user_config_test);
#include "user_config_test.moc"

/*
 * Runs the registered window tests in one process and gives each a prepared environment. Test
 * files add factories to the registry during static initialisation; main() then creates the
 * application and makes, runs and destroys one test object after another, so that no widget is
 * built before the application exists. An app_session points the program to a temporary data
 * folder and collects messages, errors and questions. Its hooks are global and its destructor
 * clears them instead of restoring earlier ones, so two sessions must not overlap.
 */
#include "app_test_support.h"

#include <QFileInfo>
#include <QtTest>
#include <cstdio>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/main_window.h"
#include "app/program_services.h"
#include "core/draw/cp_styles.h"
#include "core/draw/datainfo.h"
#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/shell/data_folder.h"
#include "formula/globals.h"
#include "widgets/questions.h"

namespace {
struct registered_test {
    std::string file_stem;
    std::function<QObject*()> make;
};

// The vector is a local static because registrations run while other source files are still being
// initialised, in no fixed order; it is built at the first call, whoever makes it.
std::vector<registered_test>& registry() {
    static std::vector<registered_test> tests;
    return tests;
}
} // namespace

void use_lotto_kind(int bet, int max, const char* play) {
    create_formula_engine();
    main_min = 1;
    main_max = max;
    cp_main_count = main_count = bet;
    sub_count = cp_sub_count = 0;
    cp_styles[cur_cp_index].lotto_type = 1;
    cp_datainfo.cp[cur_cp_index].b_permstyle = 1;
    cp_datainfo.cp[cur_cp_index].str_playway_name = play;
    t_s_dm& dm = *work_dm;
    dm.reset();
    for (int r = 0; r < 30; ++r) {
        dm.append();
        // Field 0 is the draw number, from 2024001 to 2024030, and fields past bet are 0. The
        // modulus keeps numbers within 1..max: with max 33, r = 4 and c = 2 give (28 + 6) % 33 + 1
        // = 2.
        for (int c = 0; c < DM_FIELD_COUNT; ++c)
            dm.set_field(c, c == 0 ? 2024001 + r : c <= bet ? (r * 7 + c * 3) % max + 1 : 0);
    }
    dm.last();
}

int register_app_test(const char* file, std::function<QObject*()> make) {
    registry().push_back(
        {QFileInfo(QString::fromUtf8(file)).completeBaseName().toStdString(), std::move(make)});
    // The result exists so that a static variable can be initialised with the call, which is what
    // makes it run before main().
    return static_cast<int>(registry().size());
}

app_session::app_session() {
    qputenv("RUDE8ZOZU_HOME", dir.path().toUtf8());
    // Forms tested without the main window write their files (the condition ring) here too.
    app_dir = dir.path().toStdString() + "/";
    set_message_handler([this](const std::string& text) { messages << QString::fromStdString(text); });
    set_error_box_hook([this](const QString& text) { errors << text; });
    // The question is recorded first, then decide answers if it is set, otherwise the fixed
    // answer.
    set_question_hook([this](const QString& text) {
        questions << text;
        return decide ? decide(text) : answer;
    });
    // Forms tested without the main window still reach other modules as the program does.
    install_services(&program_services());
    // The workbench builds its advanced rows when it is created, before any test can install them.
    install_shipped(QStringLiteral("database/funcpart.fp"));
}

void app_session::install_shipped(const QString& relative) {
    QString target = path(relative);
    // QFile::copy creates no folders, so the target's folder must exist first. Nor does it
    // overwrite: a file already in place stays as it is.
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::copy(QDir(QString::fromLocal8Bit(qgetenv("RUDE8ZOZU_SOURCE_DATA"))).filePath(relative), target);
}

void app_session::install_all_shipped() {
    prepare_data_folder(dir.path().toStdString(), qgetenv("RUDE8ZOZU_SOURCE_DATA").toStdString());
}

app_session::~app_session() {
    install_services(nullptr);
    set_question_hook({});
    set_error_box_hook({});
    set_message_handler({});
}

std::unique_ptr<Tf_main> open_keno_window(app_session& session, QSize size) {
    // The files have to be in the folder before the window is constructed, as it opens on them.
    for (const char* file : {"database/cps.typ", "database/basedata0.rec", "database/syszbcollect_p200.zbc"})
        session.install_shipped(QString::fromLatin1(file));
    auto w = std::make_unique<Tf_main>();
    // A default QSize is invalid (-1 by -1), which leaves the window at its own size.
    if (size.isValid())
        w->resize(size);
    w->show();
    return w;
}

int main(int argc, char** argv) {
    // Must be set before the application object is created, since Qt chooses its platform plugin
    // then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // "--file <stem>" picks the test objects of one file; the other arguments go to Qt Test.
    std::string only;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        // A --file without a value after it is passed on to Qt Test like any other argument.
        if (std::string(argv[i]) == "--file" && i + 1 < argc)
            only = argv[++i];
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    rude8zozu_application app(count, args.data());
    int failed = 0;
    bool found = only.empty();
    for (const auto& t : registry()) {
        if (!only.empty() && t.file_stem != only)
            continue;
        found = true;
        std::unique_ptr<QObject> test(t.make());
        failed += QTest::qExec(test.get(), count, args.data());
    }
    // A stem that matches nothing fails, as a mistyped name would otherwise pass with zero
    // failures.
    if (!found) {
        std::fprintf(stderr, "no test object registered in %s\n", only.c_str());
        return 1;
    }
    return failed;
}

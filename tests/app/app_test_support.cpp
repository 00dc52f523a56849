#include "app_test_support.h"

#include <QtTest>
#include <vector>

#include "app/application.h"
#include "app/main_window.h"
#include "core/cp_styles.h"
#include "core/datainfo.h"
#include "core/draw_table.h"
#include "core/globals.h"
#include "core/messages.h"
#include "formula/globals.h"
#include "widgets/questions.h"

namespace {
std::vector<std::function<QObject*()>>& registry() {
    static std::vector<std::function<QObject*()>> tests;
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
        for (int c = 0; c < DM_FIELD_COUNT; ++c)
            dm.set_field(c, c == 0 ? 2024001 + r : c <= bet ? (r * 7 + c * 3) % max + 1 : 0);
    }
    dm.last();
}

int register_app_test(std::function<QObject*()> make) {
    registry().push_back(std::move(make));
    return static_cast<int>(registry().size());
}

app_session::app_session() {
    qputenv("RUDE8ZOZU_HOME", dir.path().toUtf8());
    // Forms tested without the main window write their files (the condition ring) here too.
    app_dir = dir.path().toStdString() + "/";
    set_message_handler([this](const std::string& text) { messages << QString::fromStdString(text); });
    set_error_box_hook([this](const QString& text) { errors << text; });
    set_question_hook([this](const QString& text) {
        questions << text;
        return decide ? decide(text) : answer;
    });
    // The workbench builds its advanced rows when it is created, before any test can install them.
    install_shipped(QStringLiteral("database/funcpart.fp"));
}

void app_session::install_shipped(const QString& relative) {
    QString target = path(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::copy(QDir(QString::fromLocal8Bit(qgetenv("RUDE8ZOZU_SOURCE_DATA"))).filePath(relative), target);
}

app_session::~app_session() {
    set_question_hook({});
    set_error_box_hook({});
    set_message_handler({});
}

std::unique_ptr<Tf_main> open_keno_window(app_session& session, QSize size) {
    for (const char* file : {"database/cps.typ", "database/basedata0.rec", "database/syszbcollect_p200.zbc"})
        session.install_shipped(QString::fromLatin1(file));
    auto w = std::make_unique<Tf_main>();
    if (size.isValid())
        w->resize(size);
    w->show();
    return w;
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    rude8zozu_application app(argc, argv);
    int failed = 0;
    for (const auto& make : registry()) {
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed;
}

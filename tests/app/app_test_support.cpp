#include "app_test_support.h"

#include <QtTest>
#include <vector>

#include "app/application.h"
#include "core/globals.h"
#include "core/messages.h"
#include "widgets/questions.h"

namespace {
std::vector<std::function<QObject*()>>& registry() {
    static std::vector<std::function<QObject*()>> tests;
    return tests;
}
} // namespace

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
        return answer;
    });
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

#include "app/application.h"
#include "app/main_window.h"
#include "core/data_folder.h"

#include <QTemporaryDir>
#include <QtTest>

class main_window_test : public QObject {
    Q_OBJECT
private slots:
    void shows_its_caption() {
        QTemporaryDir dir;
        qputenv("RUDE8ZOZU_HOME", dir.path().toUtf8());
        init_data_folder();
        Tf_main w;
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("北京快乐8分析工作台"));
        QVERIFY(QDir(dir.path()).exists(QStringLiteral("database")));
        QVERIFY(QDir(dir.path()).exists(QStringLiteral("save")));
    }
};

int main(int argc, char** argv) {
    rude8zozu_application app(argc, argv);
    main_window_test t;
    return QTest::qExec(&t, argc, argv);
}

#include "main_window_test.moc"

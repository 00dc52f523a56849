/*
 * Runs the online features against a small HTTP server on the local machine: the notice feed, the
 * reachability check, the update download and install, and the video page. A test registers the
 * paths to serve, starts the server, points cp_datainfo or update_base_url at it, and then drives
 * the real calls or dialogs. Results are read from the globals the feed fills, from files under
 * app_dir, and from the messages app_session collects. Those globals outlive a test, so init()
 * resets the feed ones before each.
 */
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <chrono>
#include <thread>

#include "app/application.h"
#include "app/main_window.h"
#include "app/update_dialog.h"
#include "app/video_form.h"
#include "app/web_requests.h"
#include "app_test_support.h"
#include "core/draw/cp_styles.h"
#include "core/draw/datainfo.h"
#include "core/globals.h"
#include "core/shell/online_notice.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "local_server.h"

namespace {
// The lambda copies body, because the handler runs later, when the caller's string may be gone.
// Callers register their paths before s.start().
void serve_text(local_server& s, const char* path, const std::string& body) {
    s.server.Get(path, [body](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "text/plain");
    });
}

// A port that nothing listens on.
int closed_port() {
    // The probe closes when it goes out of scope, so the returned port was free a moment ago and a
    // connection to it is refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// A data folder, a server of update files (path, content) and the feed's update list, with
// version 1.0 installed.
struct update_setup {
    // Members are destroyed in reverse order, so the server goes before the session whose folder
    // and messages the test uses.
    app_session session;
    local_server s;
    update_setup(std::initializer_list<std::pair<const char*, std::string>> files, const char* manifest) {
        init_data_folder();
        for (const auto& [path, body] : files)
            serve_text(s, path, body);
        s.start();
        proc_version = 1.0;
        // The manifest's file names are appended to this base: a.ini is requested as /u/a.ini,
        // which is why the served paths start with /u/.
        update_base_url = s.url("/u/").toStdString();
        // Entries are separated by | and their fields by commas: file name, target below the data
        // folder, version, and an optional flag.
        update_manifest = manifest;
    }
};

// An unreadable file gives a marker text, so that a comparison can tell it from an empty file.
QByteArray file_text(const std::string& path) {
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}
} // namespace

class web_requests_test : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init() ahead of each test function. The manifest gets a text no feed sends,
    // which lets a test see that a failed fetch left it alone.
    void init() {
        notice_info = {};
        notice_info2 = {};
        update_manifest = "before";
        cp_datainfo = tcpdatainfo{};
    }

    void the_feed_fills_the_notices() {
        local_server s;
        serve_text(s, "/cpdata/razi8.txt",
                   utf8_to_gbk("21info1:{{{开奖公告|||http://a/}}}:21info1 download:x,x,3:download"));
        s.start();
        // The base ends in a slash here, and the request must still arrive as /cpdata/razi8.txt,
        // the one path served.
        cp_datainfo.str_server_url = s.base().toStdString() + "/";
        fetch_online_notice(5000);
        QCOMPARE(notice_info.count, 1);
        QCOMPARE(QString::fromStdString(notice_info.entries[0].text), QStringLiteral("开奖公告"));
        QCOMPARE(update_manifest, std::string("x,x,3"));
    }

    void a_slow_server_a_missing_feed_or_no_server_change_nothing() {
        local_server s;
        // The answer takes 1500 ms, well past the 300 given to fetch_online_notice below, so its
        // "late" entry must not turn up.
        s.server.Get("/slow/cpdata/razi8.txt", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("21info1:{{{late|||}}}:21info1", "text/plain");
        });
        s.start();
        // In order: an answer that comes too late, a 404, no server set, and an address that is
        // not HTTP.
        for (const QString& base :
             {s.base() + "/slow", s.base() + "/none", QString(), QStringLiteral("file:///etc")}) {
            cp_datainfo.str_server_url = base.toStdString();
            fetch_online_notice(300);
            QCOMPARE(notice_info.count, 0);
            QCOMPARE(update_manifest, std::string("before"));
        }
    }

    void reachability_is_a_head_answered_with_200() {
        local_server s;
        // httplib answers HEAD through the GET handlers, so serving the path with Get is enough.
        serve_text(s, "/ok", "x");
        s.start();
        QVERIFY(url_reachable(s.url("/ok")));
        // The server does answer here, but with 404, which counts as unreachable just like a
        // refused connection.
        QVERIFY(!url_reachable(s.url("/missing")));
        QVERIFY(!url_reachable(QStringLiteral("http://127.0.0.1:%1/").arg(closed_port())));
        QVERIFY(!url_reachable(QStringLiteral("ftp://127.0.0.1/")));
    }

    void updates_land_only_at_checked_targets_and_nothing_runs() {
        // Two of the five entries are fetched. With 1.0 installed, old.txt at 1 is not newer;
        // ../evil would leave the data folder; the /x entry is turned down as well. The backslash
        // in save\a.ini must work as a folder separator.
        update_setup setup(
            {{"/u/a.ini", "new a"}, {"/u/b.sh", "#!/bin/sh\ntouch ran\n"}, {"/u/evil", "evil"}},
            "a.ini,save\\a.ini,2.5|b.sh,tools/b.sh,2,r|old.txt,old.txt,1|evil,../evil,3|/x,x,3");
        const QStringList& messages = setup.session.messages;
        QVERIFY(Tf_updatefile::has_newer());

        Tf_updatefile dialog;
        dialog.show();
        QCOMPARE(dialog.btn_next->text(), QStringLiteral("开始下载"));
        dialog.btn_next->click();
        // The button's caption shows the dialog's state. QTRY_COMPARE keeps the event loop turning
        // until the download has finished.
        QTRY_COMPARE(dialog.btn_next->text(), QStringLiteral("打开文件"));
        QVERIFY(!dialog.btn_cancel->isEnabled());
        QCOMPARE(dialog.update_file_count(), 2);
        // Downloads wait in updt; nothing reaches its target before the second click.
        QCOMPARE(file_text(app_dir + "updt/a.ini"), QByteArray("new a"));

        // The second click copies the files to their targets, removes updt and reports in a single
        // message.
        dialog.btn_next->click();
        QCOMPARE(file_text(app_dir + "save/a.ini"), QByteArray("new a"));
        QCOMPARE(file_text(app_dir + "tools/b.sh"), QByteArray("#!/bin/sh\ntouch ran\n"));
        // The entry for b.sh carries the r flag, yet the script is neither made executable nor
        // started; running it would have created "ran".
        QVERIFY(!QFileInfo(QString::fromStdString(app_dir + "tools/b.sh")).isExecutable());
        QVERIFY(!QFile::exists(QString::fromStdString(app_dir + "ran")));
        QVERIFY(!QFile::exists(QString::fromStdString(app_dir + "../evil")));
        QVERIFY(!QDir(QString::fromStdString(app_dir + "updt")).exists());
        QCOMPARE(messages.size(), 1);
        const QString& text = messages[0];
        QVERIFY(
            text.startsWith(QStringLiteral("即将退出软件。待退出软件后，用户可使用新下载的文件进行安装。")));
        QVERIFY(text.contains(QStringLiteral("tools/b.sh")));
        QVERIFY(text.contains(QStringLiteral("evil")));
        // The installed version is recorded.
        proc_version = 0;
        // proc_version was zeroed first, so 2.5 can come only from the stored file. It is the
        // highest version among the installed entries; the 3 of the refused ones does not count.
        load_procinfo();
        QCOMPARE(proc_version, 2.5);
    }

    void a_failed_copy_is_named_and_the_version_stays() {
        update_setup setup({{"/u/a.ini", "new a"}}, "a.ini,save/a.ini,2.5");
        const QStringList& messages = setup.session.messages;
        QDir().mkpath(QString::fromStdString(app_dir + "save/a.ini")); // a folder stands in the way
        Tf_updatefile dialog;
        dialog.btn_next->click();
        QTRY_COMPARE(dialog.btn_next->text(), QStringLiteral("打开文件"));
        dialog.btn_next->click();
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].contains(QStringLiteral("复制失败")));
        QVERIFY(messages[0].contains(QStringLiteral("a.ini -> save/a.ini")));
        // The only copy failed, so 2.5 must not be stored: has_newer() would then no longer offer
        // the update.
        load_procinfo();
        QCOMPARE(proc_version, 1.0);
    }

    void with_nothing_newer_the_download_goes_straight_to_install() {
        // Version 1 equals the installed 1.0 and x is not a number, so neither entry counts as
        // newer.
        update_setup setup({}, "a.ini,a.ini,1|b.ini,b.ini,x");
        QVERIFY(!Tf_updatefile::has_newer());
        Tf_updatefile dialog;
        dialog.btn_next->click();
        // A plain QCOMPARE will do: with nothing to fetch, the caption changes within the click
        // itself.
        QCOMPARE(dialog.btn_next->text(), QStringLiteral("打开文件"));
        QCOMPARE(dialog.update_file_count(), 0);
    }

    void the_video_page_shows_blank_for_an_unreachable_or_missing_page() {
        app_session session;
        Tf_main w;
        w.show();
        // The page is opened through its menu action before f_vedio is used.
        w.n_vedio->trigger();
        QCOMPARE(f_vedio->l_address->text(), QStringLiteral("about:blank"));
        f_vedio->Button1->click();
        QCOMPARE(f_vedio->l_address->text(), QString());
        // A kind with a page on a server that does not answer.
        cp_datainfo.str_server_url = QStringLiteral("http://127.0.0.1:%1").arg(closed_port()).toStdString();
        // cp_styles is a global table, so the name is kept here and put back at the end for the
        // tests that follow.
        std::string name = cp_styles[cur_cp_index].name;
        cp_styles[cur_cp_index].name = "重庆时时彩";
        f_vedio->Button2->click();
        QCOMPARE(f_vedio->l_address->text(), QStringLiteral("about:blank"));
        cp_styles[cur_cp_index].name = name;
    }

    void a_download_error_stops_with_only_cancel_enabled() {
        // No handler serves gone.ini, so the second download ends in a 404 after a.ini has already
        // arrived.
        update_setup setup({{"/u/a.ini", "a"}}, "a.ini,a.ini,2|gone.ini,gone.ini,2");
        const QStringList& messages = setup.session.messages;
        Tf_updatefile dialog;
        dialog.btn_next->click();
        QTRY_COMPARE(messages, QStringList{QStringLiteral("网络出错!")});
        QVERIFY(dialog.btn_cancel->isEnabled());
        QVERIFY(!dialog.btn_next->isEnabled());
        // The finished part stays in updt after the error; Cancel is what removes the folder.
        QVERIFY(QFile::exists(QString::fromStdString(app_dir + "updt/a.ini")));
        dialog.btn_cancel->click();
        QVERIFY(!QDir(QString::fromStdString(app_dir + "updt")).exists());
    }

    void a_server_that_never_answers_leaves_the_window_usable_at_start() {
        app_session session;
        // Accepts the connection and then says nothing.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        QList<QTcpSocket*> held;
        // One newConnection signal can stand for several waiting sockets, hence the loop. They are
        // held so that the test can answer them later.
        connect(&silent, &QTcpServer::newConnection, &silent, [&] {
            while (QTcpSocket* socket = silent.nextPendingConnection())
                held << socket;
        });
        QDir().mkpath(session.path("save"));
        // The server address has to be on disk before Tf_main is built, since the window reads it
        // at start and begins the fetch.
        write_file_atomic(session.path("save/datainfo.ini").toStdString(),
                          "[direct_update]\r\nstr_server_url=http://127.0.0.1:" +
                              std::to_string(silent.serverPort()) + "\r\n");
        Tf_main w;
        w.show();
        QCOMPARE(QString::fromStdString(cp_datainfo.str_server_url).left(17),
                 QStringLiteral("http://127.0.0.1:"));
        // The window is up and takes clicks while the feed is still asked for.
        QTRY_VERIFY(!held.isEmpty());
        QVERIFY(online_notice_fetching());
        auto* tabs = w.findChild<QTabBar*>(QStringLiteral("PageControl1"));
        int index = -1;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QStringLiteral("统计区"))
                index = i;
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("统计区"));
        QVERIFY(online_notice_fetching());
        // The count is tested first, so entries[0] is looked at only when there is exactly one
        // entry.
        QVERIFY(notice_info.count != 1 || notice_info.entries[0].text != "late");
        // The server answers at last: the feed is applied then.
        const QByteArray feed = "21info1:{{{late|||}}}:21info1";
        for (QTcpSocket* socket : held)
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                          QByteArray::number(feed.size()) + "\r\nConnection: close\r\n\r\n" + feed);
        // The reply is handled in the event loop, which QTRY_VERIFY keeps running until the fetch
        // ends.
        QTRY_VERIFY(!online_notice_fetching());
        QCOMPARE(notice_info.count, 1);
        QCOMPARE(QString::fromStdString(notice_info.entries[0].text), QStringLiteral("late"));
    }
};

REGISTER_APP_TEST(web_requests_test);
#include "web_requests_test.moc"

#include <QAction>
#include <QTabBar>
#include <QtTest>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "app/module_table.h"
#include "app_test_support.h"
#include "widgets/change_messages.h"

namespace {
using delivery = std::pair<QString, int>;
using deliveries = std::vector<delivery>;

// Records every handler the real forms enter, in order, while it lives.
class delivery_log {
public:
    delivery_log() {
        set_change_trace([this](const std::string& receiver, int msg) {
            if (receiver == failing_receiver)
                throw std::runtime_error("处理消息时出错");
            seen.emplace_back(QString::fromStdString(receiver), msg);
        });
    }
    ~delivery_log() { set_change_trace({}); }
    deliveries seen;
    std::string failing_receiver;
};

deliveries to(std::initializer_list<const char*> receivers, int msg) {
    deliveries list;
    for (const char* r : receivers)
        list.emplace_back(QString::fromLatin1(r), msg);
    return list;
}

// Opens every module through its menu item, so every form exists.
void open_every_module(const Tf_main& w) {
    for (const module_entry& module : module_table())
        (w.*module.item)->trigger();
}

deliveries operator+(deliveries a, const deliveries& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

char* describe(const deliveries& list) {
    QStringList parts;
    for (const auto& [receiver, msg] : list)
        parts << receiver + ":" + QString::number(msg);
    return qstrdup(qPrintable(parts.join(' ')));
}
} // namespace

namespace QTest {
template <> char* toString(const deliveries& list) {
    return describe(list);
}
} // namespace QTest

class broadcast_test : public QObject {
    Q_OBJECT
private slots:
    // Showing the window announces the loaded data: kind, data, system indicators. A module is made
    // when it is first opened and hears them then, in the same order; at start only the predictions
    // (whose schemes the exit saves) and the plans page, opened first, exist.
    void start_broadcasts_reach_each_module_as_it_is_made() {
        app_session session;
        Tf_main w;
        delivery_log log;
        w.show();
        deliveries expected = to({"f_main", "f_predict"}, WM_KIND_CHANGED) +
                              to({"f_main", "f_predict"}, WM_DATA_CHANGED) +
                              to({"f_main"}, WM_SYSZB_CHANGED) + to({"f_zhgl"}, WM_KIND_CHANGED) +
                              to({"f_zhgl"}, WM_DATA_CHANGED);
        QCOMPARE(log.seen, expected);
        log.seen.clear();
        QTest::mouseClick(w.PageControl1, Qt::LeftButton, {}, w.PageControl1->tabRect(3).center());
        QCOMPARE(w.PageControl1->tabText(3), QStringLiteral("综合分析"));
        QCOMPARE(log.seen, to({"f_fxd"}, WM_KIND_CHANGED) + to({"f_fxd"}, WM_DATA_CHANGED) +
                               to({"f_fxd"}, WM_SYSZB_CHANGED));
        log.seen.clear();
        w.n_fxd->trigger();
        QVERIFY(log.seen.empty());
    }

    // Every made form hears a message that it handles, in the fixed order of the forms.
    void a_broadcast_reaches_every_made_module_in_order() {
        app_session session;
        Tf_main w;
        w.show();
        open_every_module(w);
        delivery_log log;
        w.broadcast_message(WM_KIND_CHANGED);
        w.broadcast_message(WM_DATA_CHANGED);
        w.broadcast_message(WM_SYSZB_CHANGED);
        deliveries expected =
            to({"f_main", "f_fxd", "f_zh", "f_tjq", "f_tdsh", "f_moredb", "f_predict", "f_zhgl", "f_zbpx",
                "f_set", "f_vedio"},
               WM_KIND_CHANGED) +
            to({"f_main", "f_fxd", "f_zh", "f_tjq", "f_tdsh", "f_moredb", "f_predict", "f_zhgl"},
               WM_DATA_CHANGED) +
            to({"f_main", "f_fxd", "f_zh", "f_zbpx"}, WM_SYSZB_CHANGED);
        QCOMPARE(log.seen, expected);
    }

    void each_message_reaches_its_handlers() {
        app_session session;
        Tf_main w;
        w.show();
        open_every_module(w);
        delivery_log log;
        broadcast_message(WM_SELFZB_CHANGED);
        QCOMPARE(log.seen, to({"f_fxd", "f_zbpx"}, WM_SELFZB_CHANGED));
        log.seen.clear();
        // Only the chart modules hear that the prediction row changed; the fix/kill workbench does not.
        broadcast_to_charts(WM_DATA_CHANGED);
        QCOMPARE(log.seen, to({"f_fxd", "f_tjq", "f_moredb"}, WM_DATA_CHANGED));
    }

    void an_error_in_one_handler_is_reported_and_the_others_still_hear() {
        app_session session;
        Tf_main w;
        w.show();
        open_every_module(w);
        delivery_log log;
        log.failing_receiver = "f_zh";
        w.broadcast_message(WM_KIND_CHANGED);
        QCOMPARE(session.errors, QStringList{QStringLiteral("处理消息时出错")});
        QCOMPARE(log.seen, to({"f_main", "f_fxd", "f_tjq", "f_tdsh", "f_moredb", "f_predict", "f_zhgl",
                               "f_zbpx", "f_set", "f_vedio"},
                              WM_KIND_CHANGED));
    }
};

REGISTER_APP_TEST(broadcast_test);

#include "broadcast_test.moc"

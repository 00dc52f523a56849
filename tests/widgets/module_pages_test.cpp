/*
 * Puts small recording pages into a page_host and compares what they wrote with the expected
 * calls. The pages append to one shared list, so it shows both which page was reached and in what
 * order. The last test covers the service hooks, which work without a host.
 */
#include <QTabBar>
#include <QtTest>
#include <stdexcept>

#include "widgets/module_pages.h"
#include "widgets/module_services.h"

namespace {

// A page that writes down what its host asked of it.
class noting_page : public module_page {
public:
    // Keeps a reference to the caller's list, so that list has to outlive the page. The name also
    // serves as the object name, by which the host finds the page and the log entries begin.
    noting_page(const QString& name, QStringList& log)
        : module_page(name, name + QStringLiteral("页"), nullptr), log(log) {}
    void page_shown() override { log << objectName() + QStringLiteral(" shown"); }
    void data_changed() override { log << objectName() + QStringLiteral(" data"); }
    void kind_changed() override { log << objectName() + QStringLiteral(" kind"); }

private:
    QStringList& log;
};

} // namespace

class module_pages_test : public QObject {
    Q_OBJECT
private slots:
    void a_tab_click_shows_its_page_and_messages_reach_every_page() {
        // Declared before the host, so it is destroyed after the host and its pages.
        QStringList log;
        page_host host(QStringLiteral("pc_test"));
        host.add_page(new noting_page(QStringLiteral("ts_a"), log));
        host.add_page(new noting_page(QStringLiteral("ts_b"), log));
        host.add_page(new noting_page(QStringLiteral("ts_c"), log));
        QCOMPARE(host.tabText(1), QStringLiteral("ts_b页"));

        // Nothing runs for a host nobody sees.
        host.setCurrentIndex(2);
        QVERIFY(log.isEmpty());

        host.setCurrentIndex(0);
        host.resize(400, 200);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // show() and show_current() together may log only one "ts_a shown".
        host.show_current();
        // The click goes to the tab's real rectangle, so the host has to be on screen first.
        QTest::mouseClick(host.tabBar(), Qt::LeftButton, {}, host.tabBar()->tabRect(1).center());
        QCOMPARE(host.current_page(), host.page(QStringLiteral("ts_b")));
        QCOMPARE(log, QStringList({"ts_a shown", "ts_b shown"}));

        log.clear();
        host.data_changed();
        host.kind_changed();
        // Each message reaches the pages in tab order, including those not in front.
        QCOMPARE(log,
                 QStringList({"ts_a data", "ts_b data", "ts_c data", "ts_a kind", "ts_b kind", "ts_c kind"}));

        // A hidden page keeps its place in tab order.
        host.set_page_visible(host.page(1), false);
        QVERIFY(!host.isTabVisible(1));
        QCOMPARE(host.page(2)->objectName(), QStringLiteral("ts_c"));
        QCOMPARE(host.page(QStringLiteral("ts_x")), nullptr);
    }

    void a_page_without_name_or_a_second_page_of_one_name_is_refused() {
        QStringList log;
        page_host host(QStringLiteral("pc_test"));
        host.add_page(new noting_page(QStringLiteral("ts_a"), log));
        // Lives on the stack, so add_page has to throw before the host takes ownership; otherwise
        // the host would later delete an object it cannot free.
        noting_page twin(QStringLiteral("ts_a"), log);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, host.add_page(&twin));
        noting_page nameless(QString(), log);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, host.add_page(&nameless));
        QCOMPARE(host.page_count(), 1);
    }

    void the_quiet_services_answer_nothing_done_until_some_are_installed() {
        QVERIFY(!services().choose_indicator());
        QVERIFY(!services().add_number_group({}, "line", "message"));
        // Installing returns the previous services. The second call puts them back and returns the
        // null pointer just installed.
        module_services* before = install_services(nullptr);
        QCOMPARE(install_services(before), nullptr);
    }
};

QTEST_MAIN(module_pages_test)
#include "module_pages_test.moc"

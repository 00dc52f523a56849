// 形态走势 opened as the combination workbench's link opens it, as a user sees it: the pattern
// series of a small history with its legend, the options that follow the indicator count, the
// common indicator groups with their file, indicator picking and the hand-over to 指标剖析, and
// the fields that mirror their partners on 形态图表.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtTest>
#include <array>
#include <memory>
#include <vector>

#include "app/main_window.h"
#include "app_test_support.h"
#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/zb_collect.h"
#include "history_fixture.h"
#include "named_child.h"
#include "recording_services.h"
#include "trend/ui/analysis_form.h"
#include "trend/ui/style_list_dialogs.h"
#include "trend/ui/workbench_chart.h"
#include "trend/ui/zbzhxt_page.h"
#include "widgets/indicator_dialogs.h"

namespace {
// Reads the entries in list order, so a comparison with a QStringList checks their number, text
// and order at once.
QStringList combo_texts(const QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Builds the text an indicator field shows for a code: the name, one blank and the code, as in "和值
// z_hz". A code that the lookup does not know comes back alone.
QString field_text(const char* code) {
    std::string name, caption;
    return find_zb_by_code(code, name, caption) ? QString::fromStdString(name + " " + code)
                                                : QString::fromLatin1(code);
}

// A keno draw whose three lowest numbers are a < b < c.
std::vector<int> draw_from(int a, int b, int c) {
    // The draw is filled up to 20 numbers with 41, 42 and so on, 17 of them ending at 57. The
    // numbers stay distinct and ascending only while c is below 41.
    std::vector<int> d{a, b, c};
    for (int n = 41; d.size() < 20; ++n)
        d.push_back(n);
    return d;
}

// One group a line: its name, blanks, then one to three indicator codes, with CRLF after the last
// line too. The padding after the name differs on purpose of the comparison below, which expects
// the lists to show the lines unchanged.
const QByteArray groups = "三码        z_num1 z_num2 z_num3\r\n一码 z_num1\r\n";
} // namespace

// init gives a test its own session and keno window and cleanup takes them down again, so saved
// groups and messages start afresh. page and chart are null until open_page has run, which is why
// a test calls it before touching either of them.
class zbzhxt_page_test : public QObject {
    Q_OBJECT
private:
    // Declared before the window and reset after it, so the session outlives the window that runs
    // in it.
    std::unique_ptr<app_session> session;
    std::unique_ptr<Tf_main> w;
    zbzhxt_page* page = nullptr;
    workbench_chart* chart = nullptr;

    // As the workbench's link: the page made current, then 综合分析.
    void open_page() {
        // The tab is chosen before the action is triggered, so the form comes up with this page in
        // front. The two pointers are taken only after that.
        f_fxd->pc_redfxd->setCurrentWidget(f_fxd->ts_zbzhxt);
        w->n_fxd->trigger();
        page = f_fxd->p_zbzhxt_page;
        chart = page->chart_zbzhxt;
    }
    // Widens the chart's int32_t values to double, so that a test can compare them with a plain
    // QList<double>.
    QList<double> values() {
        QList<double> ys;
        for (const int32_t y : chart->values())
            ys << y;
        return ys;
    }

private slots:
    void init() {
        session = std::make_unique<app_session>();
        w = open_keno_window(*session, QSize(1280, 900));
        // The window is already open when the group file is written, so the form has to be told of
        // a kind change afterwards to read it. The text is stored as GBK, the encoding the save
        // test also expects back.
        write_file_atomic(session->path("save/zbzhxt_20.txt").toStdString(),
                          utf8_to_gbk(groups.toStdString()));
        f_fxd->deliver(WM_KIND_CHANGED);
    }
    void cleanup() {
        w.reset();
        session.reset();
    }

    void the_chart_draws_the_pattern_of_each_period() {
        open_page();
        QVERIFY(chart->isVisible());
        QCOMPARE(page->e_zbzhxt_zb[0]->text(), field_text("z_num1"));
        // The numbers behind each triple start at 41, so z_num1 to z_num3 are exactly the three
        // given here. The broadcast after it makes the page take up the new table.
        fill_work_dm({draw_from(1, 2, 3), draw_from(2, 4, 5), draw_from(5, 7, 9), draw_from(6, 8, 10)});
        w->broadcast_message(WM_DATA_CHANGED);
        QCOMPARE(chart->axis_x->categoriesLabels(),
                 (QStringList{"2020001", "2020002", "2020003", "2020004"}));

        // z_num1..3 by period: 1 2 3, 2 4 5, 5 7 9, 6 8 10.
        const struct {
            // Serves both as index of the radio button to click and as the last argument of the
            // formula in the title.
            int code;
            // Code 0 reads odd as 0 and even as 1, first indicator highest: 2 4 5 is even, even,
            // odd, so 110 or 6. Code 1 counts the even numbers: 2 for the same draw. Code 8 reads
            // the remainders by 3 as base 3 digits: 212 is 2*9 + 1*3 + 2 = 23.
            QList<double> values;
            // Only the start of the legend is compared, which is enough to tell the kinds apart
            // and to fix the order of the patterns.
            QString legend_start;
        } rows[] = {
            {0, {2, 6, 0, 7}, "      0=  奇奇奇      1=  奇奇偶      2=  奇偶奇"},
            {1, {1, 2, 0, 3}, "      0=  三奇      1=  两奇一偶      2=  一奇两偶      3=  三偶"},
            // 0 1 2 by value mod 3: 120, 212, 210, 021.
            {8, {15, 23, 21, 7}, "      0=  000      1=  001"},
        };
        for (const auto& r : rows) {
            QTest::mouseClick(page->rb_kind[size_t(r.code)], Qt::LeftButton);
            QCOMPARE(values(), r.values);
            QVERIFY2(page->m_zbzhxt->toPlainText().startsWith(r.legend_start),
                     qPrintable(page->m_zbzhxt->toPlainText()));
            QCOMPARE(
                chart->chart->title(),
                QStringLiteral("当前指标组合形态：e_3zbxt(z_num1,z_num2,z_num3,%1)的走势图").arg(r.code));
        }
        // The amplitude bars: the change against the period before.
        QTest::mouseClick(chart->show_bars, Qt::LeftButton);
        QVERIFY(chart->bars->isVisible());
        QList<double> tops;
        // The outline has four points a bar and the second one lies on its top, hence the start at
        // 1 and the step of 4. For the values 15, 23, 21, 7 of the last kind clicked, the tops are
        // 0 for the first period, then 8, 2 and 14, without sign.
        const QList<QPointF> outline = chart->bars->upperSeries()->points();
        for (qsizetype i = 1; i < outline.size(); i += 4)
            tops << outline[i].y();
        QCOMPARE(tops, (QList<double>{0, 8, 2, 14}));
        // The value axis 0 .. 26 is marked on whole steps of 5 from 0.
        QCOMPARE(chart->axis_y->tickAnchor(), 0.0);
        QCOMPARE(chart->axis_y->tickInterval(), 5.0);
    }

    void two_indicators_give_up_the_more_statistics_data() {
        // Both rows must end in the same state: one reaches two indicators by the user's click,
        // the other by a change of the lottery kind.
        QTest::addColumn<bool>("by_switch");
        QTest::newRow("count switch") << true;
        QTest::newRow("kind of two numbers") << false;
    }
    void two_indicators_give_up_the_more_statistics() {
        QFETCH(bool, by_switch);
        open_page();
        QVERIFY(!page->cb_morezhzb->isEnabled());
        QTest::mouseClick(page->rb_morezhzb, Qt::LeftButton);
        QVERIFY(page->cb_morezhzb->isEnabled());
        QVERIFY(!page->cb_morezhzb->isEditable());
        // The entry is looked up by its text, not by a fixed position. Choosing it redraws at
        // once: the title below already carries its code, 32, and the legend is empty for such a
        // statistic.
        page->cb_morezhzb->setCurrentIndex(page->cb_morezhzb->findText(QStringLiteral("和值")));
        QCOMPARE(chart->chart->title(),
                 QStringLiteral("当前指标组合形态：e_3zbxt(z_num1,z_num2,z_num3,32)的走势图"));
        QVERIFY(page->m_zbzhxt->toPlainText().isEmpty());

        if (by_switch) {
            QTest::mouseClick(page->rb_zbzhxt_2, Qt::LeftButton);
        } else {
            // The kind change alone moves the count switch to two. The refresh button is then
            // clicked before the formula and legend are checked.
            use_layout({2, 0, 1, 11, 0, 0});
            f_fxd->deliver(WM_KIND_CHANGED);
            QVERIFY(page->rb_zbzhxt_2->isChecked());
            page->b_zbzhxt_refresh->click();
        }
        QVERIFY(!page->e_zbzhxt_zb[2]->isEnabled());
        // Code 32 was chosen for three indicators, so the choice has to fall back to the first
        // pattern kind, not just be disabled. The legend then lists the 2*2 = 4 odd and even
        // patterns of two numbers.
        QVERIFY(page->rb_kind[0]->isChecked());
        QVERIFY(!page->rb_morezhzb->isEnabled());
        QVERIFY(!page->cb_morezhzb->isEnabled());
        QCOMPARE(page->m_zbzhxt->toPlainText(),
                 QStringLiteral("      0=  奇奇      1=  奇偶      2=  偶奇      3=  偶偶"));
        // Only both ends of the title are checked: the two-indicator function and the code 0. The
        // indicator codes between them are left open, as the two rows need not agree on them.
        QVERIFY(chart->chart->title().contains(QStringLiteral("e_2zbxt(")));
        QVERIFY(chart->chart->title().endsWith(QStringLiteral(",0)的走势图")));

        // Three again: the option comes back, its list with it once chosen.
        QTest::mouseClick(page->rb_zbzhxt_3, Qt::LeftButton);
        QVERIFY(page->e_zbzhxt_zb[2]->isEnabled());
        QVERIFY(page->rb_morezhzb->isEnabled());
        QVERIFY(!page->cb_morezhzb->isEnabled());
        QTest::mouseClick(page->rb_morezhzb, Qt::LeftButton);
        QVERIFY(page->cb_morezhzb->isEnabled());
    }

    void the_group_list_round_trips_through_its_file() {
        open_page();
        QCOMPARE(combo_texts(page->cb_zbzhxt_style),
                 (QStringList{"三码        z_num1 z_num2 z_num3", "一码 z_num1"}));
        // The list on the other pattern page is filled from the same file, so the two must agree
        // before anything is edited.
        QCOMPARE(combo_texts(named_child<QComboBox>(f_fxd, "cb_zhxtdb_style")),
                 combo_texts(page->cb_zbzhxt_style));
        QCOMPARE(page->e_zbzhxt_zb[2]->text(), field_text("z_num3"));

        // A group of one code empties the other fields; the formula does not compile.
        const int said = session->messages.size();
        page->cb_zbzhxt_style->setCurrentIndex(1);
        QCOMPARE(page->e_zbzhxt_zb[0]->text(), field_text("z_num1"));
        QVERIFY(page->e_zbzhxt_zb[1]->text().isEmpty());
        QVERIFY(page->e_zbzhxt_zb[2]->text().isEmpty());
        QCOMPARE(session->messages.mid(said), QStringList{"无权限使用该指标，或指标有误"});
        // The failed formula leaves no points on the chart, while the legend keeps its text, since
        // that does not depend on the values.
        QCOMPARE(int(chart->values().size()), 0);
        QVERIFY(!page->m_zbzhxt->toPlainText().isEmpty());

        // 设置: the dialog starts from the list; on OK both lists and the file hold its entries.
        const QString title = chart->chart->title();
        // The handler is armed before the click that opens the dialog, because a modal dialog
        // holds up the caller until it is closed. The inner handler for the entry dialog is armed
        // before its own click for the same reason.
        on_modal<Tf_regularzbzhset>([](Tf_regularzbzhset* d) {
            QCOMPARE(d->lb_zbzhfx_style->count(), 2);
            d->lb_zbzhfx_style->setCurrentRow(1);
            d->b_zbzhfx_delete->click();
            on_modal<Tf_regularzbzh>([](Tf_regularzbzh* item) {
                item->Edit1->setText(QStringLiteral("倒序"));
                // The two blanks before z_num1 are deliberate: the saved entry below has one blank
                // between codes and eight after the name.
                item->Edit2->setText(QStringLiteral("z_num3 z_num2  z_num1"));
                item->b_ok->click();
            });
            d->b_zbzhfx_add->click();
            d->Button1->click();
        });
        page->b_zbzhxt_set->click();
        const QStringList saved{"三码        z_num1 z_num2 z_num3", "倒序        z_num3 z_num2  z_num1"};
        // Both lists are refilled with nothing selected. So no group is applied by the refill, and
        // the chart keeps the title noted before the dialog.
        for (QComboBox* box : {page->cb_zbzhxt_style, named_child<QComboBox>(f_fxd, "cb_zhxtdb_style")}) {
            QCOMPARE(combo_texts(box), saved);
            QCOMPARE(box->currentIndex(), -1);
        }
        // Compares bytes, not text, so the encoding, the padding and the CRLF after the last entry
        // are all fixed.
        QCOMPARE(read_file_bytes(session->path("save/zbzhxt_20.txt").toStdString()),
                 utf8_to_gbk("三码        z_num1 z_num2 z_num3\r\n倒序        z_num3 z_num2  z_num1\r\n"));
        QCOMPARE(chart->chart->title(), title);

        // Read back as a kind change reads it, the first entry selected.
        f_fxd->deliver(WM_KIND_CHANGED);
        QCOMPARE(combo_texts(page->cb_zbzhxt_style), saved);
        QCOMPARE(page->cb_zbzhxt_style->currentIndex(), 0);
        // The codes are taken in the order of the entry, so the reversed group gives the formula
        // z_num3, z_num2, z_num1 and not a sorted one.
        page->cb_zbzhxt_style->setCurrentIndex(1);
        QCOMPARE(page->e_zbzhxt_zb[0]->text(), field_text("z_num3"));
        QCOMPARE(chart->chart->title(),
                 QStringLiteral("当前指标组合形态：e_3zbxt(z_num3,z_num2,z_num1,0)的走势图"));
    }

    // A first start has no group list: both pattern pages open on the default groups with a
    // drawn pattern and without a message.
    void a_first_start_opens_both_pattern_pages_on_default_groups() {
        // init has written a group file, so it is removed and the kind change delivered again to
        // get the state of a first start.
        QFile::remove(session->path("save/zbzhxt_20.txt"));
        f_fxd->deliver(WM_KIND_CHANGED);
        const int said = session->messages.size();
        open_page();
        QVERIFY(page->cb_zbzhxt_style->count() > 0);
        QCOMPARE(page->e_zbzhxt_zb[0]->text(), field_text("z_jsgs"));
        QVERIFY(int(chart->values().size()) > 0);
        // The second page is brought to the front by its tab, and pending events are handled
        // before its list is read. The messages and errors checked at the end thus cover both
        // pages.
        f_fxd->pc_redfxd->setCurrentWidget(f_fxd->ts_zhxtdb);
        QApplication::processEvents();
        QVERIFY(named_child<QComboBox>(f_fxd, "cb_zhxtdb_style")->count() > 0);
        QCOMPARE(session->messages.mid(said), QStringList{});
        QCOMPARE(session->errors, QStringList{});
    }

    void a_picked_indicator_reaches_the_chart_and_the_analysis() {
        recording_services fake;
        // The form holds only a pointer to the recorder on this function's stack, so the last step
        // puts the real services back before fake goes out of scope.
        f_fxd->services = &fake;
        open_page();
        on_modal<Tf_zbchoose>([](Tf_zbchoose* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("指标选择"));
            // The dialog starts from the code of the field that was clicked, here the second one.
            QCOMPARE(d->e_zbcode->text(), QStringLiteral("z_num2"));
            d->e_zbname->setText(QStringLiteral("和值"));
            // The blank inside the code is deliberate: the field and the formula below must show
            // z_hz without it.
            d->e_zbcode->setText(QStringLiteral("z_ hz"));
            d->b_ok->click();
        });
        QTest::mouseClick(page->e_zbzhxt_zb[1], Qt::LeftButton);
        QCOMPARE(page->e_zbzhxt_zb[1]->text(), QStringLiteral("和值 z_hz"));
        const QString formula = QStringLiteral("e_3zbxt(z_num1,z_hz,z_num3,0)");
        QCOMPARE(chart->chart->title(), QStringLiteral("当前指标组合形态：%1的走势图").arg(formula));
        // The picked indicator compiles, so the chart has one value for each record of the table.
        QCOMPARE(int(chart->values().size()), work_dm->record_count());

        // The formula is recorded twice because it is handed over both as the code and as the name
        // to show.
        page->b_zbzhxt_zbpx->click();
        QCOMPARE(fake.calls,
                 QStringList{QStringLiteral("analyse_in_indicator_management %1 %1").arg(formula)});
        f_fxd->services = &::services();
    }

    void the_fields_of_both_pattern_pages_mirror_each_other() {
        open_page();
        // The fields are fetched by object name on the form, so the test checks the widgets of
        // both pages and not the page's own array.
        const std::array<QLineEdit*, 3> trend{named_child<QLineEdit>(f_fxd, "e_zbzhxt_zb1"),
                                              named_child<QLineEdit>(f_fxd, "e_zbzhxt_zb2"),
                                              named_child<QLineEdit>(f_fxd, "e_zbzhxt_zb3")};
        const std::array<QLineEdit*, 3> table{named_child<QLineEdit>(f_fxd, "e_zhxtdb_zb1"),
                                              named_child<QLineEdit>(f_fxd, "e_zhxtdb_zb2"),
                                              named_child<QLineEdit>(f_fxd, "e_zhxtdb_zb3")};
        // The group applied on showing reached the other page.
        for (size_t i = 0; i < 3; ++i)
            QCOMPARE(table[i]->text(), field_text(("z_num" + std::to_string(i + 1)).c_str()));
        // Writes on one page and reads on the other, then goes the opposite way: group 1 has a
        // single code, so the second and third fields are emptied on the trend page and must empty
        // on the table page too.
        table[1]->setText(QStringLiteral("和值 z_hz"));
        QCOMPARE(trend[1]->text(), QStringLiteral("和值 z_hz"));
        page->cb_zbzhxt_style->setCurrentIndex(1);
        QVERIFY(table[1]->text().isEmpty());
        QVERIFY(table[2]->text().isEmpty());
    }

    void fields_mirror_their_partners_once() {
        QLineEdit trend, table;
        // Works on two bare fields without a page, so only the link itself can cause the signals
        // counted here.
        mirror_line_edits(&trend, &table);
        QSignalSpy trend_changes(&trend, &QLineEdit::textChanged),
            table_changes(&table, &QLineEdit::textChanged);
        const struct {
            QLineEdit* typed_into;
            QLineEdit* partner;
            const char* text;
        } rows[] = {{&trend, &table, "和值 z_hz"}, {&table, &trend, "z_num1"}, {&trend, &table, ""}};
        // textChanged is emitted only on a real change, so no row may repeat the text before it.
        // One signal from either field shows that the partner's update is not sent back as a
        // second change.
        for (const auto& r : rows) {
            trend_changes.clear();
            table_changes.clear();
            r.typed_into->setText(QString::fromUtf8(r.text));
            QCOMPARE(r.partner->text(), QString::fromUtf8(r.text));
            QCOMPARE(trend_changes.count(), 1);
            QCOMPARE(table_changes.count(), 1);
        }
        // The last row left both fields empty, so the typed letters are the whole text. Signals
        // are not counted here, since typing changes the text once per key.
        QTest::keyClicks(&table, QStringLiteral("ab"));
        QCOMPARE(trend.text(), QStringLiteral("ab"));
    }
};

REGISTER_APP_TEST(zbzhxt_page_test);
#include "zbzhxt_page_test.moc"

// 扩展系列一 on the keno history, as a user drives it: the options, style combos, number boxes and
// their arrows choose the extension formula the chart draws; 指标剖析 hands that formula on.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/main_window.h"
#include "app_test_support.h"
#include "core/draw/prediction_row.h"
#include "core/globals.h"
#include "recording_services.h"
#include "trend/ui/analysis_form.h"
#include "trend/ui/extend_page.h"
#include "trend/ui/workbench_chart.h"
#include "trend/workbench_chart.h"
#include "widgets/change_messages.h"
#include "widgets/up_down_edit.h"

namespace {
// Formulas are std::string in the chart model while the chart's title is a QString, so the
// conversion is done here once.
QString title_of(const std::string& formula) {
    return QStringLiteral("扩展指标：%1的走势图").arg(QString::fromStdString(formula));
}

// Replaces what the box holds by typing, as a user does.
void type_into(QLineEdit* edit, const QString& text) {
    // Sends real key events, so the page sees each state in between: typing 99 over a 4 passes
    // through an empty box and 9 before it reaches 99. Some tests rely on this.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}
} // namespace

// Sets the options and boxes of the page as a user would and checks the chart that follows. The
// title names the formula, and shows() also compares each point with a separate evaluation of it.
// Where a test makes several changes, each one builds on the state the last one left.
class extend_page_test : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<app_session> session;
    std::unique_ptr<Tf_main> w;
    extend_page* page = nullptr;
    // Belongs to the page, as the page does to f_fxd. Both pointers are set by open_page(), which
    // each test calls before it uses them.
    workbench_chart* chart = nullptr;

    void open_page() {
        // The tab is picked before the form is brought up, so that showing the form is what draws
        // this page.
        f_fxd->pc_redfxd->setCurrentWidget(f_fxd->ts_extend);
        w->n_fxd->trigger();
        page = f_fxd->p_extend_page;
        chart = page->Chart_extend;
    }
    // The chart shows formula: its title, and one point per record with the formula's value.
    void shows(const std::string& formula) {
        QCOMPARE(chart->chart->title(), title_of(formula));
        // Evaluates the formula on the working table apart from the chart. The optional is checked
        // before use, so an expected formula that does not compile fails the test instead of being
        // read.
        const std::optional<chart_fill_data> data = chart_fill_data_of(formula);
        QVERIFY(data);
        // Equal sizes are settled first, because the loop below uses one index for both lists.
        QCOMPARE(int(chart->values().size()), int(data->values.size()));
        for (size_t i = 0; i < chart->values().size(); ++i)
            if (chart->values()[i] != data->values[i])
                QFAIL(
                    qPrintable(QStringLiteral("point %1 of %2").arg(i).arg(QString::fromStdString(formula))));
    }

private slots:
    void init() {
        session = std::make_unique<app_session>();
        w = open_keno_window(*session, QSize(1280, 900));
    }
    void cleanup() {
        w.reset();
        session.reset();
    }

    void showing_the_page_draws_the_zone_option_and_a_data_change_redraws() {
        QVERIFY(work_dm->record_count() > 200);
        // An arbitrary place in the table: drawing goes through the records, and the current one
        // must be 7 again afterwards.
        work_dm->set_rec_no(7);
        open_page();
        QCOMPARE(f_fxd->pc_redfxd->tabText(f_fxd->pc_redfxd->currentIndex()), QStringLiteral("扩展系列一"));
        QVERIFY(page->rb_c_fq->isChecked());
        QCOMPARE(page->rb_c_fq->text(), QStringLiteral("分区相关："));
        QCOMPARE(page->cb_c_fq_style->currentText(), QStringLiteral("求奖号个数"));
        QCOMPARE(page->b_extend_zbpx->text(), QStringLiteral("指标剖析"));
        QVERIFY(page->b_extend_zbpx->isVisible());
        // Style 0, four zones, and zone 1: the values the page starts with.
        shows("e_fq(0,4,1)");
        QCOMPARE(work_dm->rec_no(), 7);

        // A new prediction row reaches the chart through the form's data-changed message.
        const int n = work_dm->record_count();
        // The twenty numbers of a keno draw make one more record, so the chart must gain exactly
        // one point, labelled as the prediction.
        put_prediction_row(
            *work_dm,
            std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 0);
        // Given straight to the form, which has to pass it on to the page; the chart is not told
        // directly.
        f_fxd->deliver(WM_DATA_CHANGED);
        QCOMPARE(int(chart->values().size()), n + 1);
        QCOMPARE(chart->axis_x->categoriesLabels().last(), QStringLiteral("预测区"));
    }

    void the_options_and_their_boxes_choose_the_formula() {
        open_page();
        struct step {
            const char* what;
            std::function<void()> act;
            std::string formula;
        };
        // The steps share one page, and several name a box by what an earlier step left in it: the
        // four steps on e_same run from 10 up to 11 and from 2 down to 0 and back to 1.
        const std::vector<step> steps{
            {"余数相关 with 求奖号和值",
             [this] {
                 // The style is the first argument: the second entry of the combo gives 1, and the
                 // 6 and 0 after it are the boxes as they stand.
                 QTest::mouseClick(page->rb_c_ys, Qt::LeftButton);
                 page->cb_c_ys_style->setCurrentIndex(1);
             },
             "e_ys(1,6,0)"},
            {"typed style text",
             [this] {
                 QTest::mouseClick(page->rb_c_ylz, Qt::LeftButton);
                 // The style combo can be typed into. A text that is not its first entry, such as
                 // "sum", counts as style 1, and the next step gets 0 back by setting the first
                 // entry's text.
                 type_into(page->cb_c_ylz_3->lineEdit(), QStringLiteral("sum"));
             },
             "e_ylz(1,1,1)"},
            {"the first style again",
             [this] { page->cb_c_ylz_3->setCurrentText(QStringLiteral("求奖号个数")); }, "e_ylz(0,1,1)"},
            {"blanks around a typed number",
             [this] {
                 QTest::mouseClick(page->rb_c_lwr, Qt::LeftButton);
                 // The blanks do not reach the formula: " 7 " becomes 7.
                 type_into(page->cb_c_lwr_1->edit, QStringLiteral(" 7 "));
             },
             "e_cs(7,0,2)"},
            {"an arrow steps by one",
             [this] {
                 QTest::mouseClick(page->rb_c_same, Qt::LeftButton);
                 QTest::mouseClick(page->cb_c_same_1->up, Qt::LeftButton);
             },
             "e_same(11,2)"},
            {"the down arrow stops at the minimum",
             [this] {
                 // The box starts at 2, so two of the four clicks already reach 0 and the other
                 // two must change nothing.
                 for (int i = 0; i < 4; ++i)
                     QTest::mouseClick(page->cb_c_same_2->down, Qt::LeftButton);
             },
             "e_same(11,0)"},
            {"the arrow keys step in the edit",
             [this] {
                 // From 0 the keys go to 1, 2 and back to 1, so both directions are seen in one
                 // result.
                 QTest::keyClick(page->cb_c_same_2->edit, Qt::Key_Up);
                 QTest::keyClick(page->cb_c_same_2->edit, Qt::Key_Up);
                 QTest::keyClick(page->cb_c_same_2->edit, Qt::Key_Down);
             },
             "e_same(11,1)"},
            {"the up arrow stops at 100",
             [this] {
                 QTest::mouseClick(page->rb_c_hz, Qt::LeftButton);
                 type_into(page->cb_c_hz->edit, QStringLiteral("100"));
                 // The box already holds 100, the upper end, and the click has to leave it there.
                 QTest::mouseClick(page->cb_c_hz->up, Qt::LeftButton);
             },
             "e_hz(100)"},
            {"past a text that is no number the arrows go on from where they left it",
             [this] {
                 QTest::mouseClick(page->rb_c_xw_cz, Qt::LeftButton);
                 // The arrow brings the box from 2 to 3. The typed "a" has no value to step from,
                 // so the down arrow counts from that 3 and gives 2.
                 QTest::mouseClick(page->cb_c_xw_cz->up, Qt::LeftButton);
                 type_into(page->cb_c_xw_cz->edit, QStringLiteral("a"));
                 QTest::mouseClick(page->cb_c_xw_cz->down, Qt::LeftButton);
             },
             "e_xw_cz(2)"},
            {"隔期出号", [this] { QTest::mouseClick(page->rb_c_gqch, Qt::LeftButton); }, "e_gqch(0,1,1)"},
            {"分区相关 keeps its boxes",
             [this] {
                 QTest::mouseClick(page->rb_c_fq, Qt::LeftButton);
                 // The second box already stands at its lowest value 1, so the formula is the one
                 // the page opened with, after all the other options have been used.
                 QTest::mouseClick(page->cb_c_fq_2->down, Qt::LeftButton);
             },
             "e_fq(0,4,1)"},
        };
        for (const step& s : steps) {
            s.act();
            // Compares titles only, which is enough to tell the formulas apart, and names the
            // failing step along with the title found.
            if (chart->chart->title() != title_of(s.formula))
                QFAIL(qPrintable(
                    QStringLiteral("%1: %2").arg(QString::fromUtf8(s.what), chart->chart->title())));
        }
        // End to end for two of them: every point is the formula's value on its record.
        shows("e_fq(0,4,1)");
        // Checking this option again brings back the style 1 chosen in the first step.
        QTest::mouseClick(page->rb_c_ys, Qt::LeftButton);
        shows("e_ys(1,6,0)");
    }

    void a_box_typed_wrong_empties_the_chart_until_it_is_mended() {
        open_page();
        QTest::mouseClick(page->rb_c_cz, Qt::LeftButton);
        // The x lands beside the 2 already in the box, so the text is no number any more.
        QTest::keyClicks(page->cb_c_cz->edit, QStringLiteral("x"));
        QCOMPARE(session->messages.last(), QStringLiteral("无权限使用该指标，或指标有误"));
        QCOMPARE(int(chart->values().size()), 0);
        // The title keeps the last formula that worked although the points are gone, so the title
        // alone does not tell that a chart is valid.
        QCOMPARE(chart->chart->title(), title_of("e_cz(2)"));
        // Taking the x away is a change like any other and draws the chart again, with no further
        // key needed.
        QTest::keyClick(page->cb_c_cz->edit, Qt::Key_Backspace);
        shows("e_cz(2)");
    }

    // 99 zones, more than the 80 numbers a zone list can cut: one message naming the box and its
    // range, the last good number back in the box and on the chart; the Enter that dismisses the
    // message raises nothing more.
    void a_number_out_of_range_is_named_once_and_taken_back() {
        open_page();
        // Messages are counted from here, so what was said earlier does not matter.
        const qsizetype said = session->messages.size();
        // Typing 99 passes through 9, which is in range and gets drawn; that makes 9 the last good
        // number the box goes back to.
        type_into(page->cb_c_fq_1->edit, QStringLiteral("99"));
        QTest::keyClick(page->cb_c_fq_1->edit, Qt::Key_Return);
        // mid(said) leaves just the new messages, so this checks the text and that there was one.
        QCOMPARE(session->messages.mid(said), QStringList{"“分区数”应为1到80之间的整数"});
        QCOMPARE(page->cb_c_fq_1->edit->text(), QStringLiteral("9"));
        shows("e_fq(0,9,1)");
        type_into(page->cb_c_fq_1->edit, QStringLiteral("5"));
        shows("e_fq(0,5,1)");
        // Replacing 9 by 5 empties the box for a moment, and that adds no message either.
        QCOMPARE(session->messages.size(), said + 1);
    }

    void indicator_analysis_gets_the_formula_shown() {
        // Notes each call as a line of text, so the test sees what would have gone to indicator
        // management.
        recording_services fake;
        f_fxd->services = &fake;
        open_page();
        QTest::mouseClick(page->rb_c_hz, Qt::LeftButton);
        QTest::mouseClick(page->b_extend_zbpx, Qt::LeftButton);
        // The formula goes out twice, with the 9 that the box holds from the start.
        QCOMPARE(fake.calls, QStringList{"analyse_in_indicator_management e_hz(9) e_hz(9)"});
        f_fxd->services = &::services();
    }
};

REGISTER_APP_TEST(extend_page_test);
#include "extend_page_test.moc"

// 扩展系列二 on the keno history, as a user sees it: the checked option enables its own controls,
// the boxes, lists and group dialogs drive the formula the chart shows, and the zones of
// "指标分区：" follow the zone style, the zone count, 随机分布 and the zone list, or stay when the
// count or the indicator is refused.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/main_window.h"
#include "app_test_support.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "recording_services.h"
#include "trend/extend_formulas.h"
#include "trend/ui/analysis_form.h"
#include "trend/ui/chart_editor_forms.h"
#include "trend/ui/extend2_page.h"
#include "trend/ui/workbench_chart.h"
#include "widgets/choice_dialogs.h"
#include "widgets/indicator_dialogs.h"
#include "widgets/up_down_edit.h"

namespace {
// The chart's title carries the formula, so comparing titles is how these tests learn which
// formula was drawn.
QString titled(const QString& formula) {
    return QStringLiteral("扩展指标：") + formula + QStringLiteral("的走势图");
}

// Answers the number dialog by ticking exactly these items, or cancels it.
void answer_numbers(const QStringList& ticked, bool ok = true) {
    // Has to be called before the click that opens the dialog, since that click does not return
    // until the dialog is closed. The arguments are captured by value because the answer runs
    // after this function has returned.
    on_modal<Tf_selectwh>([ticked, ok](Tf_selectwh* d) {
        // The dialog may open with the current group ticked, so all ticks are cleared first to
        // leave exactly the given ones. They are set for a cancel too, so that there is a changed
        // choice to throw away.
        d->b_resetClick();
        for (int i = 0; i < d->cb1->count(); ++i)
            if (ticked.contains(d->cb1->item(i)->text()))
                d->cb1->item(i)->setCheckState(Qt::Checked);
        (ok ? d->b_ok : d->Button1)->click();
    });
}

void answer_indicator(const QString& name, const QString& code) {
    on_modal<Tf_zbchoose>([name, code](Tf_zbchoose* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("指标选择"));
        // The dialog opens without the indicator in use, so both name and code are filled in here.
        QVERIFY(d->e_zbcode->text().isEmpty());
        d->e_zbname->setText(name);
        d->e_zbcode->setText(code);
        d->b_ok->click();
    });
}
} // namespace

// Drives the page through its radio buttons, boxes and dialogs, and reads the result from the
// chart's title and number of points. Within a test the settings add up, so the order of the steps
// is part of what is expected. Dialog answers are queued before the click that opens the dialog.
class extend2_page_test : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<app_session> session;
    std::unique_ptr<Tf_main> w;
    extend2_page* page = nullptr;

    // The tab is chosen first, so the form comes up with this page in front. page is null until
    // this has run, and title() and points() need it.
    void open_page() {
        f_fxd->pc_redfxd->setCurrentWidget(f_fxd->ts_extend2);
        w->n_fxd->trigger();
        page = f_fxd->p_extend2_page;
    }
    QString title() const { return page->Chart_extend2->chart->title(); }
    int points() const { return int(page->Chart_extend2->values().size()); }

private slots:
    void init() {
        session = std::make_unique<app_session>();
        w = open_keno_window(*session, QSize(1280, 900));
    }
    void cleanup() {
        w.reset();
        session.reset();
    }

    void the_checked_option_enables_its_own_controls() {
        open_page();
        // The starting state: the kind 0, the sum style 0 and the gap 0, with one point for each
        // record.
        QCOMPARE(title(), titled("e_twyc(0,0,0)"));
        QCOMPARE(points(), work_dm->record_count());
        const std::pair<QRadioButton*, extend2_option> radios[] = {{page->rb_selffq, extend2_option::selffq},
                                                                   {page->rb_hmzh, extend2_option::hmzh},
                                                                   {page->rb_hmzh2, extend2_option::hmzh2},
                                                                   {page->rb_zbfq, extend2_option::zbfq},
                                                                   {page->rb_c_twyc, extend2_option::twyc}};
        for (const auto& [radio, checked] : radios) {
            QTest::mouseClick(radio, Qt::LeftButton);
            // Goes through the controls of all options after each click, not just those of the
            // clicked one, so controls left open by the option before are found as well.
            for (const extend2_controls& option : extend2_option_controls())
                for (const char* name : option.names) {
                    // The table names controls by object name. A name that fits no widget on the
                    // tab fails with that name in the message.
                    auto* control = f_fxd->ts_extend2->findChild<QWidget*>(QString::fromLatin1(name));
                    QVERIFY2(control, name);
                    QCOMPARE(control->isEnabled(), option.option == checked);
                }
            // The range edits of 自定义分区 stay open to typing; only their arrows close.
            QVERIFY(page->cb_selffq_from->isEnabled());
            QVERIFY(page->cb_selffq_to->isEnabled());
            QCOMPARE(page->ud_selffq_to->arrows->isEnabled(), checked == extend2_option::selffq);
        }
    }

    void the_options_build_the_formula_the_chart_shows() {
        open_page();
        struct step {
            const char* what;
            std::function<void()> act;
            const char* formula;
        };
        // Each step starts from what the ones before it left. The first changes the first argument
        // of e_twyc, the second adds the kind, and the arrows then move the gap, so a step can't
        // be moved or dropped without changing the formulas after it.
        const step steps[] = {
            {"sum style", [this] { page->cb_c_twyc_3->setCurrentIndex(1); }, "e_twyc(1,0,0)"},
            {"kind", [this] { page->cb_c_twyc_1->setCurrentIndex(4); }, "e_twyc(1,4,0)"},
            {"arrow up", [this] { QTest::mouseClick(page->ud_twyc->up, Qt::LeftButton); }, "e_twyc(1,4,1)"},
            {"arrows stop at 0",
             [this] {
                 // The gap stands at 1 here: the first click brings 0, the second has to stay
                 // there.
                 QTest::mouseClick(page->ud_twyc->down, Qt::LeftButton);
                 QTest::mouseClick(page->ud_twyc->down, Qt::LeftButton);
             },
             "e_twyc(1,4,0)"},
            {"typed gap", [this] { QTest::keyClicks(page->cb_c_twyc_2, "7"); }, "e_twyc(1,4,07)"},
            {"自定义分区", [this] { QTest::mouseClick(page->rb_selffq, Qt::LeftButton); }, "e_selffq(0,0,3)"},
            // A blank typed after the number goes into the formula as typed, which does not
            // compile: said so, the chart empty.
            {"typed blank",
             [this] {
                 // End puts the cursor behind the 3, so the box holds "3 ". The up key of the next
                 // step still makes 4 of it, without the blank.
                 page->cb_selffq_to->setFocus();
                 QTest::keyClick(page->cb_selffq_to, Qt::Key_End);
                 QTest::keyClick(page->cb_selffq_to, Qt::Key_Space);
             },
             nullptr},
            {"up key", [this] { QTest::keyClick(page->cb_selffq_to, Qt::Key_Up); }, "e_selffq(0,0,4)"},
            // The tail group of 尾号组合 is the last argument of e_whzh.
            {"尾号组",
             [this] {
                 // The option is checked first, which opens its controls. The first two arguments
                 // of the formula are the kind and the tick for repeated tails, and 0,2,4 after
                 // them are the ticked tails.
                 QTest::mouseClick(page->rb_hmzh, Qt::LeftButton);
                 answer_numbers({"0", "2", "4"});
                 QTest::mouseClick(page->e_hmzh, Qt::LeftButton);
             },
             "e_whzh(0,0,0,2,4)"},
            {"重复尾不累加", [this] { QTest::mouseClick(page->cb_hmzh_onlyone, Qt::LeftButton); },
             "e_whzh(0,1,0,2,4)"},
            // Hidden for the omission sums, its tick still counts.
            {"遗漏和值", [this] { page->combo_hmzh->setCurrentIndex(2); }, "e_whzh(2,1,0,2,4)"},
            // The number group of 号码组合 is what e_hmzh takes.
            {"号码组合", [this] { QTest::mouseClick(page->rb_hmzh2, Qt::LeftButton); }, "e_hmzh(0,01,02,03)"},
            {"号码组",
             [this] {
                 // The kind is the first argument, and the numbers follow as the dialog shows
                 // them, with two digits: 3, then 05 and 80.
                 page->combo_hmzh2->setCurrentIndex(3);
                 answer_numbers({"05", "80"});
                 QTest::mouseClick(page->e_hmzh2, Qt::LeftButton);
             },
             "e_hmzh(3,05,80)"},
            {"指标分区", [this] { QTest::mouseClick(page->rb_zbfq, Qt::LeftButton); },
             "e_zbfq(z_num1,0,0,1,jgf,2,3,jgf,4,5,6,jgf,7,8,9)"},
        };
        for (const step& s : steps) {
            s.act();
            // No formula means the step is refused: the message and the empty chart are checked,
            // and the next step goes on from that state.
            if (!s.formula) {
                QCOMPARE(session->messages.last(), QStringLiteral("无权限使用该指标，或指标有误"));
                QCOMPARE(points(), 0);
                continue;
            }
            QCOMPARE(title(), titled(QString::fromUtf8(s.formula)));
            // A title alone could stand over an empty chart, so the number of points is compared
            // too.
            QVERIFY2(points() == work_dm->record_count(), s.what);
        }
        // isVisibleTo() asks about the box within its group, so the answer does not depend on
        // which tab or window is showing. The kind is still the omission sum, which hides it.
        QVERIFY(!page->cb_hmzh_onlyone->isVisibleTo(page->gb_extend2));
        QCOMPARE(page->e_hmzh->text(), QStringLiteral("0,2,4"));

        // A cancelled group dialog keeps the group and still redraws.
        QTest::mouseClick(page->rb_hmzh, Qt::LeftButton);
        // Empties the chart so that the points counted after the cancel can only come from a new
        // drawing.
        page->Chart_extend2->clear();
        answer_numbers({"9"}, false);
        QTest::mouseClick(page->e_hmzh, Qt::LeftButton);
        QCOMPARE(page->e_hmzh->text(), QStringLiteral("0,2,4"));
        QCOMPARE(points(), work_dm->record_count());
    }

    void analysing_hands_the_formula_to_indicator_management() {
        recording_services fake;
        // The form reaches the analysis through this pointer, so the fake notes the call as text
        // instead of opening indicator management.
        f_fxd->services = &fake;
        open_page();
        page->b_extend2_zbpx->click();
        // The formula is handed over twice, both times as the chart shows it.
        QCOMPARE(fake.calls, QStringList{"analyse_in_indicator_management e_twyc(0,0,0) e_twyc(0,0,0)"});
        f_fxd->services = &::services();
    }

    void zones_follow_style_count_and_list() {
        open_page();
        QTest::mouseClick(page->rb_zbfq, Qt::LeftButton);
        // A typed count alone keeps the zones.
        page->combo_zbfq_fqgs->setCurrentText(QStringLiteral("12"));
        // The ten tail values 0 to 9 in four zones, commas between values and a backslash between
        // zones.
        QCOMPARE(page->e_zbfq_fq->text(), QStringLiteral("0,1\\2,3\\4,5,6\\7,8,9"));
        page->combo_zbfq_style->setCurrentIndex(1);
        // Changing the style makes use of the 12 typed before. Ten values fill ten zones, and the
        // two left over come first and empty: two leading backslashes here, two leading jgf in the
        // formula.
        QCOMPARE(page->e_zbfq_fq->text(), QStringLiteral("\\\\0\\1\\2\\3\\4\\5\\6\\7\\8\\9"));
        QCOMPARE(title(),
                 titled("e_zbfq(z_num1,1,jgf,jgf,0,jgf,1,jgf,2,jgf,3,jgf,4,jgf,5,jgf,6,jgf,7,jgf,8,jgf,9)"));

        // Random: every tail value in exactly one of the zones.
        page->combo_zbfq_fqgs->setCurrentText(QStringLiteral("3"));
        page->b_zbfq_rand->click();
        // Empty pieces are kept in this split, as a zone without values still counts towards the
        // three.
        const QStringList zones = page->e_zbfq_fq->text().split(QLatin1Char('\\'));
        QCOMPARE(zones.size(), 3);
        // Joined over all zones and without the empty pieces, the sorted values must be 0 to 9
        // once each: a missing or doubled value shows up in the comparison.
        QStringList values = zones.join(QLatin1Char(',')).split(QLatin1Char(','), Qt::SkipEmptyParts);
        values.sort();
        QCOMPARE(values, QString("0,1,2,3,4,5,6,7,8,9").split(QLatin1Char(',')));
        // Zones are parted by jgf; a zone that drew no value is an empty piece.
        QStringList arguments;
        // Builds the expected arguments from the zones that were drawn. "1,4", an empty zone and
        // "0,2" would give 1,4,jgf,jgf,0,2, the empty zone leaving two jgf side by side.
        for (qsizetype i = 0; i < zones.size(); ++i) {
            if (i > 0)
                arguments << QStringLiteral("jgf");
            arguments << zones[i].split(QLatin1Char(','), Qt::SkipEmptyParts);
        }
        QCOMPARE(title(),
                 titled(QStringLiteral("e_zbfq(z_num1,1,") + arguments.join(QLatin1Char(',')) + ")"));

        // Refused counts and indicators leave zones and chart as they were.
        const QString kept = page->e_zbfq_fq->text(), kept_title = title();
        const struct {
            const char* count;
            const char* name;
            const char* code;
            const char* message;
        } refusals[] = {
            {"0", nullptr, nullptr, "分区数应为1到100之间的整数"},
            {"abc", nullptr, nullptr, "分区数应为1到100之间的整数"},
            {"101", nullptr, nullptr, "分区数应为1到100之间的整数"},
            {"4", "坏", "no_such_zb", "无权限使用该指标，或指标有误"},
            // Thousands of values would not fit into one formula call.
            {"4", "百倍", "z_num1 * 100", "取值范围太大，分区写不进一个公式"},
        };
        // Sets the style back to 0 without the page hearing of it. A signal would cut the zones
        // anew and the kept text would no longer be there to compare.
        page->combo_zbfq_style->blockSignals(true);
        page->combo_zbfq_style->setCurrentIndex(0);
        page->combo_zbfq_style->blockSignals(false);
        for (const auto& r : refusals) {
            page->combo_zbfq_fqgs->setCurrentText(QString::fromUtf8(r.count));
            // The title is put back after the count is typed, so the comparison below judges just
            // the refused action and not what typing the count did to the chart.
            page->Chart_extend2->chart->setTitle(kept_title);
            const qsizetype said = session->messages.size();
            // Rows with a code go through the indicator dialog; the others press the random button
            // with a count that is out of range or no number.
            if (r.code) {
                answer_indicator(QString::fromUtf8(r.name), QString::fromUtf8(r.code));
                page->b_zbfq_choose->click();
                // The box takes the refused indicator all the same: the name, six blanks, and the
                // code without its blanks, so "z_num1 * 100" stands there as z_num1*100.
                QCOMPARE(page->e_zbfq_zb->text(),
                         QString::fromUtf8(r.name) + "      " + QString::fromUtf8(r.code).remove(' '));
            } else {
                page->b_zbfq_rand->click();
            }
            // Exactly one more message: a refusal that was reported twice would fail here.
            QCOMPARE(session->messages.size(), said + 1);
            QCOMPARE(session->messages.last(), QString::fromUtf8(r.message));
            QCOMPARE(page->e_zbfq_fq->text(), kept);
            QCOMPARE(title(), kept_title);
        }

        // A zone text from the list: its zone count shows, a trailing "\" adds an empty zone,
        // and 确定 keeps the list in save/wz_fq.txt.
        answer_indicator(QStringLiteral("主号一"), QStringLiteral("z_num1"));
        // The last refusal left its indicator in the box, so a valid one is chosen before zones
        // are set.
        page->b_zbfq_choose->click();
        on_modal<Tf_wz_replace>([](Tf_wz_replace* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("分区设置"));
            d->Edit1->setText(QStringLiteral("1,2\\3\\"));
            d->Button1->click();
            d->Button4->click();
        });
        QTest::mouseClick(page->e_zbfq_fq, Qt::LeftButton);
        QCOMPARE(page->e_zbfq_fq->text(), QStringLiteral("1,2\\3\\"));
        // Two backslashes part three zones: 1,2 and 3 and an empty one. The count box changes from
        // 4 to 3 by itself.
        QCOMPARE(page->combo_zbfq_fqgs->currentText(), QStringLiteral("3"));
        // The style is the 0 that was set silently above, and the empty last zone leaves a jgf at
        // the end of the call.
        QCOMPARE(title(), titled("e_zbfq(z_num1,0,1,2,jgf,3,jgf)"));
        // Read as bytes because the line ending counts: the file holds the one entry with its
        // trailing backslash, closed by CR LF.
        QCOMPARE(read_file_bytes(session->path("save/wz_fq.txt").toStdString()), std::string("1,2\\3\\\r\n"));
    }
};

REGISTER_APP_TEST(extend2_page_test);
#include "extend2_page_test.moc"

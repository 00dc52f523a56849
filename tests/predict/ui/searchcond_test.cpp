// 极限条件搜索 and its dialogs as a user drives them on a small keno history: lists filled from the
// generator and the group picker, a search whose list equals the engine's, 核对, 优化整理,
// 历史验证 with its report, 取消 during the work, the export, and the menu entry of the main window.
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <memory>

#include "app/main_window.h"
#include "app_test_support.h"
#include "combination/globals.h"
#include "combination/ui/combination_form.h"
#include "core/draw/cp_styles.h"
#include "core/globals.h"
#include "core/random_source.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/text_list.h"
#include "core/zb_collect.h"
#include "formula/globals.h"
#include "history_fixture.h"
#include "predict/extreme_conditions.h"
#include "predict/ui/extreme_dialogs.h"
#include "predict/ui/indicator_lists.h"
#include "predict/ui/searchcond_form.h"
#include "predict/ui/zbps_dialog.h"
#include "recording_services.h"
#include "widgets/file_dialogs.h"
#include "widgets/questions.h"
#include "widgets/wait_box.h"

namespace {

// A button clicked at its left, where a check box or radio button has its box.
void click(QAbstractButton* b) {
    // A check box reacts only over its box and text, so a click in the middle of a wide one could
    // fall beside them and do nothing. 6 pixels from the left at half height hits the box.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

// Typed key by key, Chinese characters too; a line break is the Enter key.
void type_lines(QPlainTextEdit* memo, const QString& text) {
    // Characters are sent as key events that carry their text, with no key code, because Chinese
    // characters have none. The text goes in at the cursor, so what the memo already holds stays.
    memo->setFocus();
    for (const QChar ch : text) {
        if (ch == QLatin1Char('\n'))
            QTest::keyClick(memo, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// The list as the user sees it, in order; compared with engine_lines in the tests below.
QStringList shown_lines(const QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

// Turns both sides of a comparison into QStringLists, for which QCOMPARE tells the first entry
// that differs.
QStringList q_lines(const std::vector<std::string>& lines) {
    QStringList out;
    for (const std::string& line : lines)
        out << QString::fromStdString(line);
    return out;
}

// Takes only the text line of each condition; names and values are left out of comparisons made
// with it.
QStringList engine_lines(const std::vector<extreme_condition>& conditions) {
    QStringList lines;
    for (const extreme_condition& c : conditions)
        lines << QString::fromStdString(c.line);
    return lines;
}

// Presses the wait box's 取消 a few ticks after it shows, as a user does.
void cancel_when_waiting(int tries = 1000, int seen = 0) {
    // Polls every 20 ms, starting itself again each time. seen counts the polls that found the box
    // visible, so 取消 is pressed on the third: seen goes 0, 1, 2, then the click. Without a box it
    // gives up after about 1000 polls, some 20 seconds. It has to be started before the click that
    // begins the work, since that click returns only when the work is over.
    QTimer::singleShot(20, [tries, seen] {
        const bool shown = f_formwait && f_formwait->b_cancel->isVisible();
        if (shown && seen == 2)
            QTest::mouseClick(f_formwait->b_cancel, Qt::LeftButton);
        else if (tries > 0)
            cancel_when_waiting(tries - 1, shown ? seen + 1 : seen);
    });
}

// Presses the tab itself, so the page changes the way it does for a user.
void select_tab(QTabWidget* tabs, int index) {
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// The selection makes the typed digits replace the old value, and leaving the box with Tab ends
// the edit, so the value counts as final and not as a half-typed one: 10 passes through 1 on the
// way.
void set_spin(QSpinBox* box, int value) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QString::number(value));
    QTest::keyClick(box, Qt::Key_Tab);
}

// Ticks (or unticks) a check-list item as a user does: a click on it, then the space bar.
void toggle_item(QListWidget* list, int row) {
    // The item's rectangle is in viewport coordinates, which is why the click goes to the viewport
    // and not to the list.
    const QRect r = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    QTest::keyClick(list->viewport(), Qt::Key_Space);
}

// A list line: a name, a blank and the formula. The name may be missing, in which case the formula
// stands alone.
const QString keno_sum = QStringLiteral("和值 z_hz");

} // namespace

// Most tests fill the form by mouse and keys, let it work, then call the engine directly with the
// lines and periods read back from the form, and expect both results to be equal. A click that
// opens a dialog blocks until the dialog closes, so its on_modal handler is always registered
// first. Messages end up in the session.
class searchcond_test : public QObject {
    Q_OBJECT
private:
    // Collects messages and questions and gives the paths; it has to outlive the form.
    std::unique_ptr<app_session> session;
    // Owned here and not by the test, so that a test that stops at a failed check still has its
    // form removed by cleanup.
    std::unique_ptr<Tf_searchcond> form;

    // The form shown over a keno history of n periods, its indicator list holding text.
    Tf_searchcond& shown_form(const QString& text, int periods = 40) {
        // The history is in place before the form is built, so the period boxes can list it. A
        // second call in the same test would destroy the first form and leave its reference
        // dangling.
        use_spread_history(keno_layout, periods);
        form = std::make_unique<Tf_searchcond>();
        form->show();
        if (!text.isEmpty())
            type_lines(form->m_searchcond, text);
        return *form;
    }

    // Reads the memo as it is at the moment of the call, so after a search it gives the lines the
    // form itself has tidied.
    std::vector<std::string> lines_of(const Tf_searchcond& f) {
        return extreme_search_lines(memo_lines(f.m_searchcond));
    }

    // Takes over only the sequence choice and the two periods; the other options keep their
    // defaults. The result matches the form's search only while the remaining settings are
    // untouched, and only if it is read after the period boxes have their final values.
    extreme_search_options options_of(const Tf_searchcond& f, bool sequence = false) {
        extreme_search_options o;
        o.sequence = sequence;
        o.start_period = f.cb_startfrom->currentText().toInt();
        o.end_period = f.cb_to->currentText().toInt();
        return o;
    }

private slots:
    // Exports append to the three condition tables, which are global, so their counts start at 0
    // in each test.
    void init() {
        session = std::make_unique<app_session>();
        create_formula_engine();
        zh_selfzb.count = 0;
        zh_blue_selfzb.count = 0;
        zh_fq_selfzb.count = 0;
    }
    void cleanup() {
        // The form goes first, then the dialogs, and the session last. The dialogs outlive their
        // closing, and the generator even keeps its lists, so without the deletes a test would
        // meet the entries of the one before.
        form.reset();
        delete f_zbps;
        delete f_loadsyszb;
        delete f_yhzl;
        delete f_history_param;
        release_zb_collect();
        // Hooks set by a test refer to its locals and must not be called after it has ended.
        set_file_dialog_hook({});
        session.reset();
    }

    void regular_lines_come_back_into_the_search_list() {
        Tf_searchcond& f = shown_form({});
        on_modal<Tf_zbps>([](Tf_zbps* z) {
            // Two indicators with an empty line between them; the second has no name, so its
            // formula serves as the name in the results.
            type_lines(z->m_searchcond, QStringLiteral("和值 z_hz\n\nz_hz"));
            click(z->wrap_boxes[1]); // 遗漏 with its 30 periods, beside the ticked 振幅
            click(z->b_sc);
            click(z->b_ok);
        });
        click(f.b_zbps);
        // Two indicators times two ticked features make four lines, grouped by indicator. Each is
        // the new name, four blanks and the new formula: "和值 z_hz" gives "和值的振幅    zf(z_hz)".
        QCOMPARE(q_lines(memo_lines(f.m_searchcond)),
                 q_lines({"和值的振幅    zf(z_hz)", "和值的30期遗漏    ylz_limit(z_hz,30)",
                          "z_hz的振幅    zf(z_hz)", "z_hz的30期遗漏    ylz_limit(z_hz,30)"}));
        // The generator dropped the empty source line and keeps its lists for the next showing.
        QCOMPARE(memo_lines(f_zbps->m_searchcond), (std::vector<std::string>{"和值 z_hz", "z_hz"}));
        QCOMPARE(f_zbps->m_fitcond->count(), 4);
    }

    void a_cancelled_generator_appends_nothing() {
        Tf_searchcond& f = shown_form(keno_sum);
        on_modal<Tf_zbps>([](Tf_zbps* z) {
            type_lines(z->m_searchcond, QStringLiteral("和值 z_hz"));
            // The lines are generated before 取消, so there is a result that could wrongly be taken
            // over.
            click(z->b_sc);
            click(z->b_cancel);
        });
        click(f.b_zbps);
        QCOMPARE(memo_lines(f.m_searchcond), std::vector<std::string>{"和值 z_hz"});
    }

    void combining_more_indicators_than_listed_says_so_and_keeps_the_result() {
        use_layout(keno_layout);
        // The generator works without the search form; it needs only the layout.
        Tf_zbps z;
        z.show();
        type_lines(z.m_searchcond, QStringLiteral("和值 z_hz\n跨度 z_kd"));
        click(z.b_sc);
        // The result of the first page, which the refused attempt on the second page must leave in
        // place.
        const std::vector<std::string> before = z.result_lines();
        select_tab(z.PageControl1, 1);
        // Three out of two listed indicators cannot be combined, so this is refused.
        set_spin(z.e_zhf_zbcount, 3);
        click(z.b_sc);
        QCOMPARE(session->messages,
                 QStringList{QStringLiteral("组合中设定的指标个数不能大于可用指标个数。")});
        QCOMPARE(z.result_lines(), before);

        // Two out of two is still allowed. There is only one such pair, yet the three lines asked
        // for all come.
        set_spin(z.e_zhf_zbcount, 2);
        set_spin(z.e_zhf_sczs, 3);
        click(z.b_sc);
        QCOMPARE(z.m_fitcond->count(), 3);
        for (const std::string& line : z.result_lines())
            QVERIFY(line.find("的组合的奇数个数    combine(") != std::string::npos);
    }

    void number_groups_hold_exactly_the_chosen_count_and_follow_the_seed() {
        use_layout(keno_layout);
        Tf_zbps z;
        z.show();
        select_tab(z.PageControl1, 2);
        set_spin(z.e_zs, 30);
        // From 4 to 4, so each of the 30 groups must hold exactly four numbers.
        set_spin(z.e_hm_from, 4);
        set_spin(z.e_hm_to, 4);
        // Seeded directly before the generating click, so the second run below draws the same
        // random numbers from the start.
        seed_random_source(11);
        click(z.b_sc);
        const std::vector<std::string> first = z.result_lines();
        QCOMPARE(first.size(), size_t(30));
        for (const std::string& line : first) {
            QVERIFY(line.starts_with("e_hmzh(0,") && line.ends_with(")"));
            // The prefix has 9 characters and the bracket 1, hence size - 10:
            // "e_hmzh(0,3,8,15,20)" has 19 characters and leaves the 9 of "3,8,15,20".
            const std::string inside = line.substr(9, line.size() - 10);
            std::vector<std::string> numbers = split_delimited(inside, ',');
            QCOMPARE(numbers.size(), size_t(4));
            // Sorting puts equal entries side by side, where adjacent_find sees them. Text order
            // is good enough for that.
            std::sort(numbers.begin(), numbers.end());
            QVERIFY(std::adjacent_find(numbers.begin(), numbers.end()) == numbers.end());
        }
        seed_random_source(11);
        click(z.b_sc);
        // Equality also shows that generating replaces the list; appending would have given 60
        // lines.
        QCOMPARE(z.result_lines(), first);
    }

    void the_picker_appends_only_the_ticked_custom_group() {
        Tf_searchcond& f = shown_form({});
        zb_collect.sys_groups = {{{{"z_hz", "和值"}, {"z_kd", "跨度"}}, "常用"}};
        // Two custom groups beside the system one, so that taking the wrong group or too many of
        // them would show.
        zb_collect.self_groups = {{{{"z_num1", "第一位"}}, "我的"}, {{{"z_num2", "第二位"}}, "另组"}};
        on_modal<Tf_loadsyszb>([](Tf_loadsyszb* d) {
            toggle_item(d->CheckListBox1, 1);
            click(d->b_ok);
        });
        click(f.b_syszb);
        // Neither the two indicators of 常用 nor z_num2 comes along. The group stores formula then
        // name; the list gets name, four blanks, formula.
        QCOMPARE(memo_lines(f.m_searchcond), std::vector<std::string>{"第一位    z_num1"});
    }

    void the_found_list_equals_the_engines_and_tells_its_count() {
        Tf_searchcond& f = shown_form(QStringLiteral("和值 z_hz\n\n跨度 z_kd\nz_num1"));
        click(f.b_search);
        QCOMPARE(f.windowTitle(), QStringLiteral("特殊条件搜索"));
        QCOMPARE(memo_lines(f.m_searchcond),
                 (std::vector<std::string>{"和值 z_hz", "跨度 z_kd", "z_num1"})); // the empty line dropped
        // Computed after the search, from the list and periods the form has settled on.
        const extreme_search_result expected = search_extreme_conditions(lines_of(f), options_of(f));
        // Two empty lists would be equal too, so the comparison below counts only if something was
        // found.
        QVERIFY(!expected.conditions.empty());
        QCOMPARE(shown_lines(f.m_fitcond), engine_lines(expected.conditions));
        // The bar ends at the number of indicators searched, one step for each line.
        QCOMPARE(f.pb1->value(), 3);
        QVERIFY(session->messages.isEmpty());

        // Two moves to different points, so that the pointer really moves inside the list; the tip
        // is looked at after that.
        QTest::mouseMove(f.m_fitcond->viewport(), QPoint(10, 10));
        QTest::mouseMove(f.m_fitcond->viewport(), QPoint(12, 12));
        QCOMPARE(f.m_fitcond->toolTip(), QStringLiteral("共%1条").arg(expected.conditions.size()));
    }

    void sequences_over_a_custom_window() {
        Tf_searchcond& f = shown_form(QStringLiteral("和值 z_hz\n跨度 z_kd"), 60);
        click(f.cb_ll_xl);
        QVERIFY(f.combo_ll_xl_from->isEnabled());
        // The box stands on the last period, so one Up leads to index count - 2, checked below.
        f.cb_to->setFocus();
        QTest::keyClick(f.cb_to, Qt::Key_Up); // one period before the last: a user's choice
        QVERIFY(f.rb_selfqs->isChecked());
        click(f.b_search);
        // Sequences are switched on here too, and the end period is read from the box, so the
        // engine works on the same shortened window.
        const extreme_search_result expected = search_extreme_conditions(lines_of(f), options_of(f, true));
        QCOMPARE(f.cb_to->currentIndex(), f.cb_to->count() - 2);
        QCOMPARE(shown_lines(f.m_fitcond), engine_lines(expected.conditions));
        // Without this the test would also pass if both sides had found no sequences at all.
        QVERIFY(shown_lines(f.m_fitcond).join(QLatin1Char('\n')).contains(QStringLiteral("序列排除值")));
    }

    void near_periods_follow_the_edit() {
        Tf_searchcond& f = shown_form({});
        click(f.rb_nearqs);
        QCOMPARE(f.cb_startfrom->currentIndex(), 0); // 50 of 40 periods: all
        // 40 - 10 = 30, so the window runs from index 30 to 39, both included: ten periods.
        set_spin(f.e_nearqs, 10);
        QCOMPARE(f.cb_startfrom->currentIndex(), 30);
        QCOMPARE(f.cb_to->currentIndex(), 39);
    }

    void an_empty_list_asks_for_indicators_first() {
        // Blanks and a line break are not quite nothing, but they hold no indicator.
        Tf_searchcond& f = shown_form(QStringLiteral("  \n"));
        click(f.b_search);
        QCOMPARE(session->messages,
                 QStringList{QStringLiteral("请先点击<追加系统指标>按钮导入要搜索的指标，再点击开始搜索。")});
        QCOMPARE(f.m_fitcond->count(), 0);
    }

    void a_bad_line_stops_the_search_keeping_the_lines_before_it() {
        // The bad line stands between two good ones, so what happens before it and after it can
        // both be seen.
        Tf_searchcond& f = shown_form(QStringLiteral("和值 z_hz\n坏 nosuch(1\n跨度 z_kd"));
        click(f.b_search);
        // The engine gets the first line alone. An equal list means that the first line's
        // conditions stay and the third line was not searched.
        const extreme_search_result first = search_extreme_conditions({"和值 z_hz"}, options_of(f));
        QCOMPARE(shown_lines(f.m_fitcond), engine_lines(first.conditions));
        // The message counts the lines from 1.
        QCOMPARE(session->messages, QStringList{QStringLiteral("第2条指标有误,或无权限使用该指标")});
    }

    void checking_twice_replaces_the_marks() {
        recording_services recorder;
        // The recorder is a local, so the services it displaced are put back at the end of the
        // test.
        module_services* before = install_services(&recorder);
        Tf_searchcond& f = shown_form(QStringLiteral("和值 z_hz\n跨度 z_kd\nz_num1"));
        click(f.cb_ll_xl);
        click(f.b_search);
        const int n = f.m_fitcond->count();
        // With an empty list the loop over the marks would check nothing.
        QVERIFY(n > 0);
        // The answer for the period chooser: the last period of the searched window.
        recorder.period = f.cb_to->currentText();
        click(f.b_check);
        click(f.b_check);
        // A copy is checked by the engine for the same period, which gives both the marked lines
        // and the tally for the summary message.
        std::vector<extreme_condition> expected = f.found();
        const check_tally tally = check_extreme_conditions(expected, recorder.period->toInt());
        QCOMPARE(shown_lines(f.m_fitcond), engine_lines(expected));
        // Exactly one mark in each line after two checks; marks that piled up would be counted
        // twice.
        for (const QString& line : shown_lines(f.m_fitcond))
            QVERIFY(line.count(QStringLiteral("---")) == 1);
        QCOMPARE(session->messages.size(), 2);
        QCOMPARE(session->messages.last(), QString::fromStdString(check_summary(tally)));

        // Without a period no check is made, so no third summary appears.
        recorder.period.reset(); // 取消 in the period chooser
        click(f.b_check);
        QCOMPARE(session->messages.size(), 2);
        install_services(before);
    }

    void tidying_keeps_the_even_conditions() {
        Tf_searchcond& f = shown_form(QStringLiteral("和值 z_hz\n跨度 z_kd\nz_num1"));
        click(f.Button1); // 全选
        click(f.b_search);
        // Copies the found conditions before the form tidies them, and tidies the copy with the
        // same limit of 5 that is typed below.
        std::vector<extreme_condition> expected = f.found();
        tidy_extreme_conditions(expected, 5);
        // Makes sure tidying removes something here; otherwise the final comparison would prove
        // nothing.
        QVERIFY(expected.size() < f.found().size());
        // First round with 取消: the list must stay complete, so that the second round starts from
        // all conditions.
        on_modal<Tf_yhzl>([](Tf_yhzl* d) { click(d->b_cancel); });
        click(f.b_yhzl);
        QCOMPARE(f.m_fitcond->count(), static_cast<int>(f.found().size()));
        on_modal<Tf_yhzl>([](Tf_yhzl* d) {
            set_spin(d->e_uplimit, 5);
            click(d->b_ok);
        });
        click(f.b_yhzl);
        QCOMPARE(shown_lines(f.m_fitcond), engine_lines(expected));
    }

    void analysis_shows_the_selected_condition_in_the_viewer() {
        recording_services recorder;
        module_services* before = install_services(&recorder);
        Tf_searchcond& f = shown_form(keno_sum);
        click(f.b_search);
        // Nothing is selected yet, so the button only asks for a selection.
        click(f.b_fitcond_zbpx);
        QCOMPARE(session->messages,
                 QStringList{QStringLiteral("请先在右边的列表框中选中要剖析的指标项目,再点击指标剖析")});
        const QRect r = f.m_fitcond->visualItemRect(f.m_fitcond->item(0));
        QTest::mouseClick(f.m_fitcond->viewport(), Qt::LeftButton, {}, r.center());
        click(f.b_fitcond_zbpx);
        const QString name = QString::fromStdString(f.found()[0].name);
        // Both calls belong to the second press: the first one ended in the message and did not
        // reach the services.
        QCOMPARE(recorder.calls.size(), 2);
        QCOMPARE(recorder.calls[0], QStringLiteral("set_standalone_viewer_column 23"));
        QVERIFY(recorder.calls[1].startsWith(QStringLiteral("show_standalone_viewer ")));
        // The name is handed over twice, with a blank between.
        QVERIFY(recorder.calls[1].endsWith(name + QLatin1Char(' ') + name));
        install_services(before);
    }

    void history_verification_writes_and_opens_its_report() {
        Tf_searchcond& f = shown_form(QStringLiteral("和值 z_hz\n跨度 z_kd"));
        url_catcher catcher;
        // While this is set, file addresses go to the catcher and no viewer opens on the desktop.
        // It is taken back right after the click, as the catcher is a local.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        on_modal<Tf_history_param>([](Tf_history_param* d) {
            QVERIFY(d->Label1->text() == QStringLiteral("共验证5期"));
            click(d->b_ok);
        });
        click(f.b_hitory);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(f.windowTitle(), QStringLiteral("特殊条件搜索 5/5"));
        QCOMPARE(catcher.opened.size(), 1);
        const std::string path = history_report_path();
        QCOMPARE(catcher.opened[0].toLocalFile(), QString::fromStdString(path));
        // The report is written in GBK, so it is converted before it is compared with the texts
        // here.
        const std::string text = gbk_to_utf8(read_file_bytes(path));
        const std::vector<std::string_view> lines = text_lines(text);
        // Nine lines: five predictions at 0 to 4, two more with the heading at 6, and the two
        // indicators at 7 and 8.
        QCOMPARE(lines.size(), size_t(5 + 2 + 2));
        // The history ends with 2020040, so the last five periods begin with 2020036.
        QVERIFY(lines[0].starts_with("预测2020036期 共"));
        QVERIFY(lines[4].starts_with("预测2020040期 共"));
        QCOMPARE(std::string(lines[6]), std::string("上述结果依据以下指标搜索得出:"));
        QCOMPARE(std::string(lines[8]), std::string("跨度 z_kd"));
        QVERIFY(text.find("\r\n") != std::string::npos);
        // A window from the first period grew to end before the last verified period.
        QCOMPARE(f.cb_startfrom->currentIndex(), 0);
        QCOMPARE(f.cb_to->currentText(), QStringLiteral("2020039"));
        QVERIFY(session->messages.isEmpty());
    }

    void the_newest_period_cannot_be_verified() {
        Tf_searchcond& f = shown_form(keno_sum);
        on_modal<Tf_history_param>([](Tf_history_param* d) {
            // Shrinking the history while the dialog is open leaves the last listed period without
            // a record behind it.
            work_dm->set_record_count(work_dm->record_count() - 1); // the list is now one too long
            click(d->b_ok);
        });
        click(f.b_hitory);
        QCOMPARE(session->messages, QStringList{QStringLiteral("最后一期不能验证")});
    }

    // A thousand lines with every feature and both theories over 600 periods: more than the
    // table holds, and long enough to be cancelled.
    Tf_searchcond& heavy_form() {
        // The lines are z_hz+0 to z_hz+999: valid formulas that differ only by a constant, each
        // with its own name. They are put into the memo at once and not typed. 全选 and the sequence
        // option then multiply the conditions found per line.
        Tf_searchcond& f = shown_form({}, 600);
        std::vector<std::string> lines;
        for (int i = 0; i < 1000; ++i)
            lines.push_back("和值" + std::to_string(i) + " z_hz+" + std::to_string(i));
        set_memo_lines(f.m_searchcond, lines);
        click(f.Button1);
        click(f.cb_ll_xl);
        return f;
    }

    void the_list_stops_at_2000_and_says_so() {
        Tf_searchcond& f = heavy_form();
        click(f.b_search);
        // The list is cut at exactly 2000 and the user is told, so a full list is not taken for
        // the complete result.
        QCOMPARE(f.m_fitcond->count(), 2000);
        QCOMPARE(session->messages,
                 QStringList{QStringLiteral("符合条件的指标超过2000个，只列出了前2000个。")});
    }

    void cancel_ends_a_search_and_a_verification_without_a_report() {
        Tf_searchcond& f = heavy_form();
        // Has to be started ahead of the click, which returns only when the search has ended.
        cancel_when_waiting();
        click(f.b_search);
        // A cancelled search shows nothing, not even what it had found by then.
        QCOMPARE(f.m_fitcond->count(), 0);
        // The bar stopped short of the 1000 lines, so the search was really broken off and did not
        // just finish before the press.
        QVERIFY(f.pb1->value() < 1000);
        QVERIFY(session->messages.isEmpty());

        // Two steps are prepared here: the dialog is accepted, then the wait box that follows is
        // cancelled.
        on_modal<Tf_history_param>([](Tf_history_param* d) { click(d->b_ok); });
        cancel_when_waiting();
        click(f.b_hitory);
        QVERIFY(!file_exists(history_report_path()));
        QVERIFY(session->messages.isEmpty());
    }

    void exports_append_every_time_or_not_at_all() {
        Tf_searchcond& f = shown_form(QStringLiteral("和值 z_hz\n跨度 z_kd"));
        click(f.b_search);
        const int n = static_cast<int>(f.found().size());
        // More than one condition is needed for the last part, where there is room for just one.
        QVERIFY(n > 1);
        // With this ticked the exported conditions carry fault_tolerant 1, checked below.
        click(f.cb_rc);
        click(f.b_gencond);
        click(f.b_gencond);
        QCOMPARE(zh_selfzb.count, 2 * n);
        // The table counts from 1, so the second export begins at n + 1 and repeats the first
        // condition there.
        QCOMPARE(zh_selfzb.node(n + 1).name, f.found()[0].name);
        QCOMPARE(zh_selfzb.node(n + 1).values, f.found()[0].values);
        QCOMPARE(zh_selfzb.node(n + 1).fault_tolerant, uint8_t(1));
        const QString done =
            QString::fromStdString(export_done_message(cp_styles[cur_cp_index].main_caption));
        QCOMPARE(session->messages, (QStringList{done, done}));
        QVERIFY(session->questions.isEmpty()); // keno has no second area to ask about

        // One place is left while n conditions are waiting. The export must then add none of them,
        // not just the one that fits.
        zh_selfzb.count = tselfzb::capacity - 1;
        click(f.b_gencond);
        QCOMPARE(zh_selfzb.count, tselfzb::capacity - 1);
        QVERIFY(session->messages.last().contains(QStringLiteral("只能再容纳1个条件")));
    }

    void a_second_area_answer_goes_to_its_table() {
        Tf_searchcond& f = shown_form(keno_sum);
        click(f.b_search);
        const int n = static_cast<int>(f.found().size());
        // The layout changes after the search. The found conditions stay, and the export goes by
        // the layout in force when the button is pressed.
        use_layout(ssq_layout); // one second number: the blue table
        question_answer reply = question_answer::no;
        // The hook holds a reference to reply, so changing the variable changes the next answer.
        // It is cleared at the end, before reply goes out of scope.
        set_question_answer_hook([&reply](const QString&) { return reply; });
        click(f.b_gencond);
        // The answer no sends the conditions to the second area's table and leaves the main one
        // empty.
        QCOMPARE(zh_blue_selfzb.count, n);
        QCOMPARE(zh_selfzb.count, 0);
        reply = question_answer::cancel;
        click(f.b_gencond);
        // The answer cancel adds nothing to the table.
        QCOMPARE(zh_blue_selfzb.count, n);
        use_layout(dlt_layout); // two second numbers
        reply = question_answer::no;
        click(f.b_gencond);
        // With two second numbers the same answer leads to the other second-area table.
        QCOMPARE(zh_fq_selfzb.count, n);
        set_question_answer_hook({});
    }

    void lists_save_and_load_through_their_files() {
        Tf_searchcond& f = shown_form(QStringLiteral("和值 z_hz\n跨度 z_kd"));
        // The dialog answers with a name without an ending; the form adds .txt, as the path read
        // below shows.
        const QString file = session->path(QStringLiteral("save/条件"));
        QDir().mkpath(session->path(QStringLiteral("save")));
        set_file_dialog_hook([&file](const file_dialog_request&) { return file; });
        click(f.b_save);
        const std::string saved = session->path(QStringLiteral("save/条件.txt")).toStdString();
        // Each line ends with CR LF, the last one too, and the text is in GBK.
        QCOMPARE(read_file_bytes(saved), utf8_to_gbk("和值 z_hz\r\n跨度 z_kd\r\n"));
        set_file_dialog_hook([&saved](const file_dialog_request&) { return QString::fromStdString(saved); });
        click(f.b_load);
        // Loading appends: two lines were there and two came from the file.
        QCOMPARE(memo_lines(f.m_searchcond).size(), size_t(4));

        // A file that is not GBK text is reported, and kept as .bad by the next save over it.
        write_file_atomic(saved, std::string("\x81\x20zz\r\n", 5));
        // 0x20 cannot be the second byte of a GBK pair, so decoding fails and the list keeps its
        // four lines.
        click(f.b_load);
        QCOMPARE(memo_lines(f.m_searchcond).size(), size_t(4));
        QCOMPARE(session->messages.size(), 1);
        // The hook still answers with the same name, so this save goes over the unreadable file.
        click(f.b_save);
        QVERIFY(file_exists(saved + ".bad"));
        // The explicit length keeps the comparison to the same 5 bytes that were written: the copy
        // is byte for byte the old file.
        QCOMPARE(read_file_bytes(saved + ".bad"), std::string("\x81\x20zz\r\n", 5));
    }
};

// Registered separately from the class below, which sets up its own session and a whole main
// window.
REGISTER_APP_TEST(searchcond_test);

// The menu entry of the main window on the shipped keno history.
class searchcond_menu_test : public QObject {
    Q_OBJECT
private slots:
    void the_menu_opens_the_search_and_the_workbench_lists_its_exports() {
        // Declared before the window, so it is destroyed after it.
        app_session session;
        std::unique_ptr<Tf_main> w = open_keno_window(session);
        QVERIFY(w->n_jzcondsearch->isVisible());
        QVERIFY(w->n_jzcondsearch->isEnabled());
        QVERIFY(w->menu_modules->actions().contains(w->n_jzcondsearch));
        // The workbench is opened first, so that its condition list exists and can be counted
        // before the export.
        w->n_zh->trigger();
        QVERIFY(f_zh.existing());
        const int before = f_zh->lb_selfzb->count();
        int exported = 0;
        // Drives the form the menu command will open: narrowed to the near periods, searched,
        // exported once and left with its return button.
        on_modal<Tf_searchcond>([&exported](Tf_searchcond* f) {
            type_lines(f->m_searchcond, QStringLiteral("和值 z_hz\n跨度 z_kd\nz_num1"));
            click(f->Button1);
            click(f->cb_ll_xl);
            click(f->rb_nearqs);
            click(f->b_search);
            click(f->b_gencond);
            // Read while the form still exists, as it may be gone after b_return.
            exported = static_cast<int>(f->found().size());
            click(f->b_return);
        });
        w->n_jzcondsearch->trigger();
        // If nothing was exported, the messages shown on the way are printed with the failure.
        QVERIFY2(exported > 0, qPrintable(session.messages.join(QLatin1Char('|'))));
        // The open workbench must show the new conditions without being opened again, behind or
        // among those it already had.
        QCOMPARE(f_zh->lb_selfzb->count(), before + exported);
    }
};

// One .moc include serves both Q_OBJECT classes of the file.
REGISTER_APP_TEST(searchcond_menu_test);

#include "searchcond_test.moc"

/*
 * Drives the fix/kill form with key and mouse events over a small made-up history and checks what
 * comes out in three places: the widgets, the global formula tables and the files on disk. A test
 * first creates an app_session, which supplies the folder and collects errors and messages, then
 * sets the current kind, and only then opens the form, whose opening message fills the choosers
 * and runs the first page. From there a page's edit box, buttons and choosers act on the shared
 * tables, its grid model holds the last back-test, and dialogs are answered by handlers set up
 * before the click that opens them.
 */
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include "app/main_window.h"
#include "app_test_support.h"
#include "core/draw/cp_styles.h"
#include "core/globals.h"
#include "core/random_source.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/text_list.h"
#include "formula/globals.h"
#include "history_fixture.h"
#include "killfix/globals.h"
#include "killfix/scheme_files.h"
#include "killfix/ui/killfix_form.h"
#include "killfix/ui/selfsh_page.h"
#include "killfix/ui/tdsh_grid_view.h"
#include "killfix/ui/tdsh_page.h"
#include "killfix/ui/xtjs_page.h"
#include "killfix/xtjs_target.h"
#include "killfix_form_support.h"
#include "recording_services.h"
#include "widgets/file_dialogs.h"
#include "widgets/indicator_dialogs.h"
#include "widgets/value_dialogs.h"

// Qt Test runs the private slots one by one as separate tests. A failed QCOMPARE or QVERIFY only
// returns from the function it stands in, so the checks after it in that slot are skipped while
// the next slot still runs.
class killfix_form_test : public QObject {
    Q_OBJECT
private slots:
    void the_start_period_covers_the_last_fifty_periods_or_the_whole_history() {
        for (const int periods : {30, 50, 60}) {
            app_session session;
            use_history(keno_layout, periods, true);
            const auto form = open_form();
            tdsh_page* p = form->page(tdsh_tab::hmsh);
            QCOMPARE(p->cb_qsq->count(), periods);
            // The index counts from 0: 30 and 50 periods both give 0, the oldest period, while 60
            // gives 10, the eleventh entry, which leaves exactly 50 periods to the end.
            QCOMPARE(p->cb_qsq->currentIndex(), std::max(periods - 50, 0));
            QCOMPARE(form->page(tdsh_tab::selfsh)->cb_qsq->currentIndex(), std::max(periods - 50, 0));
            // The first page's back-test ran when the data came: R periods, prediction, header, accuracy.
            const int r = std::min(periods, 50);
            // For 60 periods r is 50, so the grid has 54 rows; for 30 it has 34. The surplus of
            // four does not depend on the history's length.
            QCOMPARE(p->sg->grid_model()->rowCount(), r + 4);
            QCOMPARE(p->sg->grid_model()->grid().periods, r);
            QVERIFY(session.errors.isEmpty());
        }
    }

    void the_tabs_follow_the_kind() {
        struct kind_case {
            const char* what;
            kind_layout layout;
            bool lotto;
            bool second_area_tabs;
            bool ddtj;
        };
        // The second and third cases differ from the first in one respect each time it matters:
        // 6+1 is still a lotto kind but loses both second-area tabs, and three digits trades hmsw
        // for ddtj. Custom kill and the first tab stay for all three.
        const kind_case cases[] = {
            {"5+2", dlt_layout, true, true, false},
            {"6+1: one second-area number hides them", ssq_layout, true, false, false},
            {"three digits", shipped_kind_layout(3, 0), false, false, true},
        };
        for (const kind_case& c : cases) {
            app_session session;
            use_history(c.layout, 30, c.lotto);
            const auto form = open_form();
            QTabWidget* tabs = form->pc_tdsh;
            // The enum value doubles as the tab's index, so reordering either the enum or the
            // form's tabs alone breaks these lookups.
            auto shows = [&](tdsh_tab tab) { return tabs->isTabVisible(static_cast<int>(tab)); };
            QVERIFY2(shows(tdsh_tab::hmsh), c.what);
            QCOMPARE(shows(tdsh_tab::lmsh), c.second_area_tabs);
            QCOMPARE(shows(tdsh_tab::fqtd), c.second_area_tabs);
            QCOMPARE(shows(tdsh_tab::ddtj), c.ddtj);
            QCOMPARE(shows(tdsh_tab::hmsw), c.lotto);
            QVERIFY(shows(tdsh_tab::selfsh));
            // The leading words are the main and sub captions that use_history put into the kind.
            // The texts are compared for each case, so a tab's caption has to be set even when the
            // kind hides that tab.
            QCOMPARE(tabs->tabText(0), QStringLiteral("红码杀号"));
            QCOMPARE(tabs->tabText(3), QStringLiteral("蓝码定胆"));
        }
    }

    void a_new_count_refills_the_number_chooser_and_keeps_the_edit_box() {
        app_session session;
        use_history(dlt_layout, 30, true);
        const auto form = open_form();
        form->pc_tdsh->setCurrentIndex(static_cast<int>(tdsh_tab::lmsh));
        tdsh_page* p = form->page(tdsh_tab::lmsh);
        retype(p->e_edit, QStringLiteral("ref(z_num1,2)"));
        QTest::mouseClick(p->b_start, Qt::LeftButton);
        // Taken as a plain number, because the grid behind the model is replaced by the next run.
        const int32_t ten_formulas = p->sg->grid_model()->grid().cols;
        // Start is not pressed after this: changing the count is itself enough to refill the
        // chooser and run again, which the column check below relies on.
        retype(p->cb_gsgs, QStringLiteral("3"));
        QCOMPARE(p->cb_number->count(), 3);
        QCOMPARE(p->cb_number->itemText(2), QStringLiteral("3"));
        QCOMPARE(p->cb_number->currentText(), QStringLiteral("1"));
        QCOMPARE(p->e_edit->text(), QStringLiteral("ref(z_num1,2)"));
        // Each formula owns one column, so going from ten formulas to three removes 10 - 3 = 7 and
        // leaves the fixed columns alone.
        QCOMPARE(p->sg->grid_model()->grid().cols, ten_formulas - 7);
        // 自定义杀 takes formula 1 instead.
        tdsh_page* custom = form->page(tdsh_tab::selfsh);
        // Written straight into the table, behind the page's back, so that the stored text differs
        // from the typed one and the check can tell which of them ended up in the edit box.
        selfsh_fa_texts.slot(0, 0) = "z_hz%10";
        retype(custom->e_edit, QStringLiteral("typed"));
        retype(custom->cb_gsgs, QStringLiteral("2"));
        QCOMPARE(custom->e_edit->text(), QStringLiteral("z_hz%10"));
    }

    void storing_a_formula_rewrites_the_file_and_reruns() {
        app_session session;
        use_history(keno_layout, 30, true);
        const auto form = open_form();
        tdsh_page* p = form->page(tdsh_tab::hmsh);
        const std::string path = number_tab_path(tdsh_tab::hmsh, cur_cp_index);
        // The file already exists at this point although nothing was saved, so opening the form is
        // enough to have it written.
        const std::string before = read_file_bytes(path);
        QVERIFY(!before.empty());

        // 优化当前方案 puts the stored formula back: the file is written unchanged.
        retype(p->e_edit, QStringLiteral("ref(z_num2,1)"));
        // The typed text must not reach the table here. If it did, the edit box would keep it and
        // the file's first line would change.
        QTest::mouseClick(p->b_rebuildfa, Qt::LeftButton);
        QCOMPARE(p->e_edit->text(), QStringLiteral("ref(z_hw,1)"));
        QCOMPARE(read_file_bytes(path), before);

        // 确认修改 stores formula 1 and reruns: the grid's formula cells follow the new text.
        retype(p->e_edit, QStringLiteral("ref(z_num2,1)"));
        QTest::mouseClick(p->b_save, Qt::LeftButton);
        QCOMPARE(QString::fromStdString(hmsh_fa_texts.slot(0, 0)), QStringLiteral("ref(z_num2,1)"));
        const std::string after = read_file_bytes(path);
        // The second line still holds the default formula, which shows that only slot 0 of the
        // scheme was replaced. Lines end in CR LF.
        QVERIFY(after.starts_with("ref(z_num2,1)\r\nref(z_hw,1)\r\n"));
        // The new text has 13 characters and ref(z_hw,1) has 11, so the whole file may grow by
        // just 2 bytes; a larger difference would mean that other lines were touched.
        QCOMPARE(after.size(), before.size() + 2);
        const tdsh_grid& g = p->sg->grid_model()->grid();
        QCOMPARE(g.rows, 30 + 4);
        QVERIFY(session.errors.isEmpty());
    }

    void storing_a_formula_on_the_code_and_indicator_tabs_rewrites_their_files() {
        app_session session;
        use_history(shipped_kind_layout(3, 0), 30, false);
        const auto form = open_form();
        // Only the item is set and the other choices keep their defaults, so the target is the
        // file the indicator tab works on when nothing has been chosen there yet.
        xtjs_choice first;
        first.item = load_xtjs_zb_list().at(0);
        const std::optional<xtjs_target> target = get_xtjs_target(first, cur_cp_index);
        // Stops the test before target is dereferenced in the table below, as an empty optional
        // has no path to read.
        QVERIFY(target);
        const struct {
            tdsh_tab tab;
            std::string path;
            int32_t lines; // per scheme
        } cases[] = {
            {tdsh_tab::ddtj, ddtj_path(0, cur_cp_index), ddtj_style(0).lines},
            {tdsh_tab::xtjs, target->path, 100},
        };
        for (const auto& c : cases) {
            form->pc_tdsh->setCurrentIndex(static_cast<int>(c.tab));
            tdsh_page* p = form->page(c.tab);
            retype(p->e_edit, QStringLiteral("z_num2"));
            QTest::mouseClick(p->b_save, Qt::LeftButton);
            QCOMPARE(tab_info(c.tab).table->slot(0, 0), std::string("z_num2"));
            // The files are stored as GBK, so the bytes are converted before they are split. The
            // converted text needs a name of its own because the lines are views that must not
            // outlive it.
            const std::string text = gbk_to_utf8(read_file_bytes(c.path));
            const std::vector<std::string_view> lines = text_lines(text);
            // One file holds all ten schemes one after another: with 100 lines per scheme, the
            // indicator tab's file has 1000 lines. Saving one formula must write the other schemes
            // back as well.
            QCOMPARE(int(lines.size()), 10 * c.lines);
            QCOMPARE(lines[0], std::string_view("z_num2"));
        }
        QVERIFY(session.errors.isEmpty());
    }

    void a_click_on_a_row_lists_its_values_in_the_memo() {
        app_session session;
        use_history(dlt_layout, 30, true);
        const auto form = open_form();
        form->pc_tdsh->setCurrentIndex(static_cast<int>(tdsh_tab::lmsh));
        tdsh_page* p = form->page(tdsh_tab::lmsh);
        // Constants make the result independent of the drawn numbers. The repeated 12 and the
        // descending order are deliberate: the memo has to show each value once, in ascending
        // order and with two digits, as 05 and 12.
        for (const auto& [slot, text] : {std::pair{0, "12"}, {1, "5"}, {2, "12"}})
            lmsh_fa_texts.slot(0, slot) = text;
        // The new count starts a run, and that run is what picks up the three texts written to the
        // table above.
        retype(p->cb_gsgs, QStringLiteral("3"));
        const tdsh_grid& g = p->sg->grid_model()->grid();
        QCOMPARE(g.periods, 30);
        // With 30 periods these are rows 1 and 31, the first and last that list values: the
        // history's periods and then the prediction. Constants give the same list in both.
        for (const int row : {1, g.periods + 1}) {
            click_cell(p->sg, row, 3);
            QCOMPARE(p->m_hm->toPlainText(), QStringLiteral("05  12  "));
        }
        // The last row belongs to the summary, not to a period, so a click there has to empty the
        // memo and not leave the previous row's values standing.
        click_cell(p->sg, g.rows - 1, 3);
        QCOMPARE(p->m_hm->toPlainText(), QString());
    }

    void the_custom_kill_tab_loads_and_stores_its_file() {
        app_session session;
        use_history(keno_layout, 30, true);
        const auto form = open_form();
        form->pc_tdsh->setCurrentIndex(static_cast<int>(tdsh_tab::selfsh));
        selfsh_page* p = form->page_of<selfsh_page>();
        QVERIFY(!p->b_save->isEnabled());
        QCOMPARE(p->sg->grid_model()->rowCount(), 0); // nothing to analyse before a file

        // The file starts with four lines: indicator, caption, lowest and highest value. The
        // formulas follow, 10 schemes of 100, which makes the 1000 lines added by the loop. The k
        // % 3 ending makes neighbouring formulas differ, so a shifted read would show.
        std::string good = "z_hz\r\n和值\r\n0\r\n9\r\n";
        for (int k = 0; k < 1000; ++k)
            good += "ref(z_hz,1)%10+" + std::to_string(k % 3) + "\r\n";
        const std::string path = session.path("save/tdsh/mine.scs").toStdString();
        write_file_atomic(path, utf8_to_gbk(good));
        // Broken in two ways: the lowest value is not a number, and no formulas follow the four
        // leading lines.
        const std::string bad = "z_kd\r\n跨度\r\nx\r\n9\r\n";
        write_file_atomic(session.path("save/tdsh/bad.scs").toStdString(), utf8_to_gbk(bad));
        QString answer;
        // The hook holds a reference to answer, so each later assignment changes what the next
        // file dialog returns; an empty string stands for a cancel.
        set_file_dialog_hook([&answer](const file_dialog_request&) { return answer; });

        answer = QStringLiteral("mine.scs");
        QTest::mouseClick(p->b_selfsh_load, Qt::LeftButton);
        QVERIFY2(session.errors.isEmpty() && session.messages.isEmpty(),
                 qPrintable((session.errors + session.messages).join("|")));
        QCOMPARE(p->e_selfsh_zb->text(), QStringLiteral("z_hz"));
        QCOMPARE(p->e_selfsh_zb_caption->text(), QStringLiteral("和值"));
        QCOMPARE(p->e_qzto->text(), QStringLiteral("9"));
        // Formula 1 comes from k = 0, and 0 % 3 gives the ending +0.
        QCOMPARE(p->e_edit->text(), QStringLiteral("ref(z_hz,1)%10+0"));
        QVERIFY(p->b_save->isEnabled());
        QCOMPARE(p->sg->grid_model()->grid().periods, 30);

        // A broken file and a cancel change nothing.
        for (const QString& other : {QStringLiteral("bad.scs"), QString()}) {
            answer = other;
            QTest::mouseClick(p->b_selfsh_load, Qt::LeftButton);
            QCOMPARE(p->e_selfsh_zb->text(), QStringLiteral("z_hz"));
            QCOMPARE(QString::fromStdString(selfsh_fa_texts.slot(0, 0)), QStringLiteral("ref(z_hz,1)%10+0"));
        }
        // The two rounds together produce one report: the broken file is announced, the cancel
        // passes silently. The sum is compared because it does not matter here which of the two
        // lists receives it.
        QCOMPARE(session.errors.size() + session.messages.size(), 1);

        retype(p->e_edit, QStringLiteral("7"));
        QTest::mouseClick(p->b_save, Qt::LeftButton);
        std::string expected = good;
        // find stops at the first match, which is formula 1, and 16 is the length of that text.
        // The same formula returns at k = 3, 6 and so on, and those copies must stay as they are.
        expected.replace(expected.find("ref(z_hz,1)%10+0"), 16, "7");
        QCOMPARE(read_file_bytes(path), utf8_to_gbk(expected));
        QCOMPARE(QString::fromStdString(selfsh_fa_texts.slot(0, 0)), QStringLiteral("7"));
        set_file_dialog_hook(nullptr);
    }

    void the_custom_kill_tab_generates_a_file_and_a_cancel_changes_nothing() {
        app_session session;
        use_history(keno_layout, 30, true);
        const auto form = open_form();
        form->pc_tdsh->setCurrentIndex(static_cast<int>(tdsh_tab::selfsh));
        selfsh_page* p = form->page_of<selfsh_page>();
        QVERIFY(p->b_selfgs_gene->isEnabled());
        // A fixed seed makes the generated formulas the same from run to run, so the check that
        // two neighbours differ cannot fail by chance now and then.
        seed_random_source(63);
        QString answer;
        QString asked_folder;
        set_file_dialog_hook([&](const file_dialog_request& r) {
            asked_folder = r.folder;
            return answer;
        });
        // The picker takes a typed code and name; the range dialog is answered as it proposes or
        // cancelled at the step given.
        QString proposed_from, proposed_to;
        // Has to be called before the button is clicked, because the click does not return until
        // the dialogs are done. cancel_at is 0 for the picker, 1 for the range dialog, 2 for the
        // file dialog and -1 for none; the file dialog itself is steered through answer. The inner
        // handlers run after this function has returned, so they take code, name and cancel_at by
        // value.
        auto answer_dialogs = [&](const QString& code, const QString& name, int cancel_at) {
            on_modal<Tf_zbchoose>([&, code, name, cancel_at](Tf_zbchoose* d) {
                if (cancel_at == 0) {
                    QTest::mouseClick(d->b_cancel, Qt::LeftButton);
                    return;
                }
                type_text(d->e_zbcode, code);
                type_text(d->e_zbname, name);
                // Armed only once the picker is not being cancelled, since the range dialog would
                // otherwise not appear, and before the picker's OK, which leads to it.
                on_modal<Tf_selfsh_set>([&, cancel_at](Tf_selfsh_set* r) {
                    proposed_from = r->cb_qzfrom->currentText();
                    proposed_to = r->cb_qzto->currentText();
                    QTest::mouseClick(cancel_at == 1 ? r->b_cancel : r->b_ok, Qt::LeftButton);
                });
                QTest::mouseClick(d->b_ok, Qt::LeftButton);
            });
        };

        answer = QStringLiteral("gen");
        answer_dialogs(QStringLiteral("z_hz"), QStringLiteral("和值"), -1);
        QTest::mouseClick(p->b_selfgs_gene, Qt::LeftButton);
        QVERIFY2(session.errors.isEmpty() && session.messages.isEmpty(),
                 qPrintable((session.errors + session.messages).join("|")));
        QCOMPARE(asked_folder, QString::fromStdString(tdsh_folder()));
        // The dialog was answered with gen alone, so the extension and the folder are added on the
        // way to the file.
        const std::string path = session.path("save/tdsh/gen.scs").toStdString();
        const std::string bytes = read_file_bytes(path);
        const std::string text = gbk_to_utf8(bytes);
        const std::vector<std::string_view> lines = text_lines(text);
        // Four leading lines and 10 times 100 formulas.
        QCOMPARE(int(lines.size()), 1004);
        QCOMPARE(QString::fromStdString(std::string(lines[0])), QStringLiteral("z_hz"));
        QCOMPARE(QString::fromStdString(std::string(lines[1])), QStringLiteral("和值"));
        QCOMPARE(QString::fromStdString(std::string(lines[2])), proposed_from);
        QCOMPARE(QString::fromStdString(std::string(lines[3])), proposed_to);
        const int from = proposed_from.toInt(), to = proposed_to.toInt();
        QVERIFY(from < to);
        // Copies are needed because the cancel rounds below arm the same handlers again, and those
        // overwrite proposed_from and proposed_to with the values for z_kd.
        const QString from_text = proposed_from, to_text = proposed_to;
        // Every formula is a quick random one reduced into the range.
        const std::string tail = ")%" + std::to_string(to - from + 1) + "+" + std::to_string(from);
        // For a range of 0 to 9 the tail is )%10+0: the remainder spans as many values as the
        // range holds and the addition moves it to the lowest one. The size test comes before
        // compare because the offset is unsigned and would wrap round for a line shorter than the
        // tail.
        for (size_t k = 4; k < lines.size(); ++k) {
            const std::string line(lines[k]);
            QVERIFY2(line.rfind("[q]((", 0) == 0 && line.size() > tail.size() &&
                         line.compare(line.size() - tail.size(), tail.size(), tail) == 0,
                     line.c_str());
            // Taking off the four leading lines gives scheme and slot: k = 4 is slot (0, 0), k =
            // 104 is (1, 0) and the last, k = 1003, is (9, 99).
            QCOMPARE(selfsh_fa_texts.slot(int32_t(k - 4) / 100, int32_t(k - 4) % 100), line);
        }
        QVERIFY(lines[4] != lines[5]);
        QCOMPARE(p->e_edit->text(), QString::fromStdString(std::string(lines[4])));
        QCOMPARE(p->e_selfsh_zb->text(), QStringLiteral("z_hz"));
        QCOMPARE(p->e_selfsh_zb_caption->text(), QStringLiteral("和值"));
        QCOMPARE(p->e_qzfrom->text(), proposed_from);
        QCOMPARE(p->e_qzto->text(), proposed_to);
        QVERIFY(p->b_save->isEnabled());
        QVERIFY(p->b_start->isEnabled());
        QCOMPARE(p->sg->grid_model()->grid().periods, 30);

        // A cancel at the picker, the range dialog or the file dialog changes nothing.
        for (const int cancel_at : {0, 1, 2}) {
            // In the first two rounds the file dialog would supply a usable name, so a cancel that
            // was ignored would leave other.scs behind and be caught below. The third round goes
            // through both dialogs and stops at the file name.
            answer = cancel_at == 2 ? QString() : QStringLiteral("other");
            answer_dialogs(QStringLiteral("z_kd"), QStringLiteral("跨度"), cancel_at);
            QTest::mouseClick(p->b_selfgs_gene, Qt::LeftButton);
            QCOMPARE(QString::fromStdString(p->selfsh_zb), QStringLiteral("z_hz"));
            QCOMPARE(p->e_selfsh_zb->text(), QStringLiteral("z_hz"));
            QCOMPARE(p->e_selfsh_zb_caption->text(), QStringLiteral("和值"));
            QCOMPARE(p->e_qzfrom->text(), from_text);
            QCOMPARE(p->e_qzto->text(), to_text);
            // The page's fields are checked besides the boxes, because a later save could
            // otherwise mix a cancelled choice with the loaded file.
            QCOMPARE(p->selfsh_qzfrom, from);
            QCOMPARE(p->selfsh_fa_file, path);
            QCOMPARE(selfsh_fa_texts.slot(0, 0), std::string(lines[4]));
            QCOMPARE(read_file_bytes(path), bytes);
            QVERIFY(!QFile::exists(session.path("save/tdsh/other.scs")));
        }
        QVERIFY(session.errors.isEmpty() && session.messages.isEmpty());

        // 确认修改 afterwards writes the generated file, not a mixture.
        retype(p->e_edit, QStringLiteral("7"));
        QTest::mouseClick(p->b_save, Qt::LeftButton);
        const std::string saved = gbk_to_utf8(read_file_bytes(path));
        QCOMPARE(text_lines(saved)[0], std::string_view("z_hz"));
        QCOMPARE(text_lines(saved)[4], std::string_view("7"));
        set_file_dialog_hook(nullptr);
    }

    void a_stopped_run_keeps_the_grid_and_the_working_table() {
        app_session session;
        use_history(keno_layout, 30, true);
        const auto form = open_form();
        tdsh_page* p = form->page(tdsh_tab::hmsh);
        // A copy, not a reference, since it has to survive the runs that follow.
        const std::vector<std::string> before = p->sg->grid_model()->grid().cells;
        QVERIFY(!before.empty());
        // Records are numbered from 1, so the count is also the number of the last one. Count and
        // last period together show whether a stopped run left the working table cut short or
        // moved.
        const int32_t records = work_dm->record_count();
        const int32_t last_period = work_dm->record(records).fields[0];
        // Changes five formulas without a rerun, so a run that finished would yield other cells.
        // Without this the comparison after the stop would hold even if the stop did nothing.
        for (int32_t i = 0; i < 5; ++i)
            hmsh_fa_texts.slot(0, i) = "ref(z_num" + std::to_string(i + 1) + ",2)";
        // 停止分析 is pressed as soon as the run waits for its workers.
        QString caption_while_running;
        // Queued before the click, because the click below returns only when the run is over. The
        // timer fires when the run lets events through, and the second click on the same button
        // then asks it to stop.
        QTimer::singleShot(0, p, [&] {
            caption_while_running = p->b_start->text();
            QVERIFY(!p->e_edit->isEnabled());
            QTest::mouseClick(p->b_start, Qt::LeftButton);
        });
        QTest::mouseClick(p->b_start, Qt::LeftButton);
        QCOMPARE(caption_while_running, QStringLiteral("停止分析"));
        QCOMPARE(p->b_start->text(), QStringLiteral("开始分析"));
        QVERIFY(!p->running());
        QVERIFY(p->sg->grid_model()->grid().cells == before);
        QCOMPARE(work_dm->record_count(), records);
        QCOMPARE(work_dm->record(records).fields[0], last_period);
        QVERIFY(p->e_edit->isEnabled());
        // The next run is whole again.
        QTest::mouseClick(p->b_start, Qt::LeftButton);
        // Shows that the five new formulas do alter the grid, which gives the equality after the
        // stopped run its meaning.
        QVERIFY(p->sg->grid_model()->grid().cells != before);
        QVERIFY(session.errors.isEmpty());
    }

    void the_menus_and_the_buttons_of_other_operations_wait_for_them() {
        app_session session;
        use_history(keno_layout, 30, true);
        const auto form = open_form();
        // The visible items, each marked "!" when enabled.
        auto texts = [](QMenu* menu) {
            // Hidden items are left out altogether, so an item that appears without the mark, such
            // as 随机所有方案, is visible but disabled.
            QStringList items;
            for (QAction* a : menu->actions())
                if (a->isVisible())
                    items << (a->isSeparator() ? QStringLiteral("-")
                                               : a->text() + (a->isEnabled() ? "!" : ""));
            return items;
        };
        QCOMPARE(texts(form->pm), QStringList({"方案综合!", "-", "当前行频率统计!", "-", "公式按准确率排序!",
                                               "公式按频率排序!", "-", "随机所有方案", "-", "公式搜索!"}));
        const auto* xtjs = form->page_of<xtjs_page>();
        QCOMPARE(texts(xtjs->pm1),
                 QStringList({"单个公式搜索!", "优化当前方案!", "-", "当前行频率统计!", "公式按准确率排序!",
                              "公式按频率排序!", "-", "导出杀号数据!", "收集当前公式!", "保存公式组!",
                              "导入公式文件!", "-", "随机所有方案", "-", "预测转至过滤!", "过滤条件!"}));
        // Exports, formula sets and collecting are there from the start; the conversions and
        // 大底推荐's statistic wait for a back-test, 自定义杀's operations for its file.
        for (tdsh_page* p : form->pages) {
            // The indicator tab has a menu of its own; the other pages share the form's single
            // one, so a change to that menu reaches all of them.
            QCOMPARE(p->grid_menu, p == xtjs ? xtjs->pm1 : form->pm);
            const bool custom = p->info.tab == tdsh_tab::selfsh;
            // A page may lack some of these buttons, and null ones are skipped. Where they exist,
            // they are enabled except on the custom kill tab, which has no file yet.
            for (QPushButton* b : {p->b_dcsj, p->b_collect, p->b_dr})
                if (b)
                    QVERIFY2(b->isEnabled() != custom, qPrintable(b->objectName()));
            if (p->b_savegsz)
                QVERIFY2(p->b_savegsz->isEnabled(), qPrintable(p->b_savegsz->objectName()));
            QVERIFY(p->b_more);
        }
        for (tdsh_tab tab :
             {tdsh_tab::lmsh, tdsh_tab::hmtd, tdsh_tab::fqtd, tdsh_tab::ddtj, tdsh_tab::selfsh})
            QVERIFY2(!form->page(tab)->b_convtocond->isEnabled(), tab_info(tab).code);
        QVERIFY(!form->page(tdsh_tab::ddtj)->b_jq->isEnabled());
        // The searches open no dialog on 不定位杀号 and 不定位定胆, the formula dialog on the others;
        // 自定义杀 keeps them disabled until an indicator is loaded.
        for (tdsh_tab tab :
             {tdsh_tab::hmsh, tdsh_tab::hmtd, tdsh_tab::lmsh, tdsh_tab::fqtd, tdsh_tab::hmsw, tdsh_tab::ddtj})
            QVERIFY(form->page(tab)->b_gsss->isEnabled() && form->page(tab)->b_rebuildfa->isEnabled());
        QVERIFY(!form->page(tdsh_tab::selfsh)->b_gsss->isEnabled() &&
                !form->page(tdsh_tab::selfsh)->b_rebuildfa->isEnabled());
        QCOMPARE(form->page(tdsh_tab::hmsh)->b_dcsj->text(), QStringLiteral("导出杀号数据"));
        QCOMPARE(form->page(tdsh_tab::hmtd)->b_dcsj->text(), QStringLiteral("导出定胆数据"));
        // isHidden is asked instead of isVisible because these pages are not all on the current
        // tab: a widget on a tab in the background is not visible even when nobody has hidden it.
        QVERIFY(form->page(tdsh_tab::hmsh)->b_convtocond->isHidden());
        QVERIFY(!form->page(tdsh_tab::lmsh)->b_convtocond->isHidden());

        // 更多操作 waits for a run on 不定位定胆, then opens the menu under itself on a press.
        form->pc_tdsh->setCurrentIndex(static_cast<int>(tdsh_tab::hmtd));
        QPushButton* more = form->page(tdsh_tab::hmtd)->b_more;
        QVERIFY(more->isEnabled());
        // A press without a release is enough to open the menu, and the call returns while it is
        // still open, so its position can be read.
        QTest::mousePress(more, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(form->pm->isVisible());
        // At the button's bottom left, moved only as far as keeping it on the screen asks.
        const QPoint corner = more->mapToGlobal(QPoint(0, more->height()));
        const QRect screen = more->screen()->geometry();
        // QRect's right() is the last column inside, hence the + 1. On a screen 1920 wide starting
        // at 0, a 300 wide menu starts at 1620 at the most; further left it lines up with the
        // button.
        QCOMPARE(form->pm->x(), std::min(corner.x(), screen.right() + 1 - form->pm->width()));
        QVERIFY(form->pm->y() <= corner.y());
        // An open popup holds the mouse and keyboard, so it is closed before the test goes on.
        form->pm->close();
        QVERIFY(!form->page_of<selfsh_page>()->b_more->isEnabled());
    }

    void a_kind_change_while_hidden_loads_the_schemes_and_shows_at_the_next_show() {
        app_session session;
        use_history(keno_layout, 30, true);
        const auto form = open_form();
        tdsh_page* p = form->page(tdsh_tab::hmsh);
        // Slots count from 0 and the number chooser from 1, so this is the formula that choosing 3
        // brings up.
        hmsh_fa_texts.slot(0, 2) = "z_num3";
        retype(p->cb_number, QStringLiteral("3"));
        QCOMPARE(p->e_edit->text(), QStringLiteral("z_num3"));
        form->hide();

        // Must come before use_history, which writes lotto type and captions into the entry of the
        // current index.
        cur_cp_index = 1;
        use_history(shipped_kind_layout(3, 0), 30, false);
        // The tables are loaded before the message is delivered, because the page takes its edit
        // text from them. Formula 1 then reads as the new kind's default and the z_num3 set above
        // is gone.
        form->load_all_fa_files();
        form->deliver(WM_KIND_CHANGED);
        QCOMPARE(p->cb_number->currentText(), QStringLiteral("1"));
        QCOMPARE(p->e_edit->text(), QStringLiteral("ref(z_hw,1)"));
        QVERIFY(QFile::exists(QString::fromStdString(number_tab_path(tdsh_tab::hmsh, 1))));
        // The choosers follow the message at once, but the tab row still shows the old lotto kind;
        // it is brought up to date by the show below.
        QVERIFY(!form->pc_tdsh->isTabVisible(static_cast<int>(tdsh_tab::ddtj)));
        form->show();
        QVERIFY(form->pc_tdsh->isTabVisible(static_cast<int>(tdsh_tab::ddtj)));
        QVERIFY(!form->pc_tdsh->isTabVisible(static_cast<int>(tdsh_tab::hmsw)));
    }

    void the_hidden_filter_buttons_and_the_formula_input_go_through_the_door() {
        app_session session;
        use_history(dlt_layout, 30, true);
        const auto form = open_form();
        recording_services door;
        // Keeps the services that were in place, to be put back at the end: door is a local and
        // goes out of scope before the form does.
        module_services* before = install_services(&door);
        // 副区定胆's button has no handler; 自定义杀 hands over its (still empty) indicator.
        for (tdsh_tab tab :
             {tdsh_tab::hmsh, tdsh_tab::hmtd, tdsh_tab::hmsw, tdsh_tab::fqtd, tdsh_tab::selfsh})
            QTest::mouseClick(form->page(tab)->b_filter, Qt::LeftButton);
        // Five clicks leave four entries, as the fqtd button adds none. The two number tabs share
        // one call, while hmsw and the custom kill tab each use another.
        QCOMPARE(door.calls,
                 QStringList({"addforselfcond", "addforselfcond", "addforselfcond_ws", "addforselfzb  "}));

        // 辅助输入 replaces the edit box's text; nothing is stored until 确认修改.
        tdsh_page* p = form->page(tdsh_tab::lmsh);
        door.formula_input = QStringLiteral("ref(z_num1,3)");
        QTest::mouseClick(p->b_fzsr, Qt::LeftButton);
        QCOMPARE(p->e_edit->text(), QStringLiteral("ref(z_num1,3)"));
        QCOMPARE(lmsh_fa_texts.slot(0, 0), std::string("ref(z_hw,1)"));
        // With no value set, the formula input behaves as if it was cancelled, and the typed text
        // has to stay.
        door.formula_input.reset();
        retype(p->e_edit, QStringLiteral("typed"));
        QTest::mouseClick(p->b_fzsr, Qt::LeftButton);
        QCOMPARE(p->e_edit->text(), QStringLiteral("typed"));
        // Skips the four filter calls recorded above. Both requests are listed, so the input was
        // really asked the second time too and simply gave nothing back.
        QCOMPARE(door.calls.mid(4), QStringList({"ask_formula_input", "ask_formula_input"}));
        install_services(before);
    }

    void a_restart_keeps_the_choosers() {
        app_session session;
        session.answer = true;
        {
            // The window lives only inside this block. It is closed and destroyed before the
            // second one opens in the same session, so the values can come back only through what
            // was saved.
            const auto w = open_keno_window(session);
            QVERIFY(f_tdsh);
            f_tdsh->cb_lmsh_fa->setCurrentIndex(2);
            f_tdsh->cb_selfsh_gsgs->setEditText(QStringLiteral("7"));
            f_tdsh->cb_hmsw_lbxs->setCurrentIndex(1);
            QVERIFY(w->close());
        }
        const auto w = open_keno_window(session);
        // Index 2 was chosen above, which is the third scheme. f_tdsh now points to the second
        // window's form.
        QCOMPARE(f_tdsh->cb_lmsh_fa->currentText(), QStringLiteral("方案三"));
        QCOMPARE(f_tdsh->cb_selfsh_gsgs->currentText(), QStringLiteral("7"));
        QCOMPARE(f_tdsh->cb_hmsw_lbxs->currentIndex(), 1);
        // Choosers built disabled stay so.
        QVERIFY(!f_tdsh->cb_hmsh_fa->isEnabled());
        QVERIFY(f_tdsh->cb_lmsh_fa->isEnabled());
    }
};

// Enters the class among the application's tests. The moc file has to be included after it because
// a class with Q_OBJECT that is defined in a .cpp has no header from which its meta-object code
// could be built.
REGISTER_APP_TEST(killfix_form_test);
#include "killfix_form_test.moc"

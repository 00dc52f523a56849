/*
 * Works the two formula search dialogs the way a user would, with keys and mouse, and checks what
 * comes back to the page that opened them. A fixture builds one tab over a fixed history, with
 * known formulas and a fixed random seed. A test registers its steps for the modal dialog first
 * and then presses the page's button, which returns once the dialog has closed; after that it
 * reads the formula slots and the edit field. The dialogs and formula tables are global, so the
 * fixture clears up before and after.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include "app_test_support.h"
#include "core/globals.h"
#include "core/random_source.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "formula/globals.h"
#include "history_fixture.h"
#include "killfix/globals.h"
#include "killfix/ui/killfix_form.h"
#include "killfix/ui/scfa_dialog.h"
#include "killfix/ui/searchgs_dialog.h"
#include "killfix/ui/selfsh_page.h"
#include "killfix/ui/tdsh_grid_view.h"
#include "killfix/ui/tdsh_page.h"
#include "widgets/file_dialogs.h"

namespace {

// One tab of the workbench on its own (or, for its grid menu, in the workbench) over the last 120
// draws of the 5+2 history, its scheme 1 holding "old1" .. "oldN".
struct page_fixture {
    // The layout, history and slots are set up before the page that shows them, and show_formula()
    // follows the slots, so the edit field starts with old1.
    explicit page_fixture(tdsh_tab tab, bool in_form = false) {
        create_formula_engine();
        reset_killfix_state();
        use_layout(dlt_layout);
        fill_work_dm_from_csv("dlt/daletou.csv", 120);
        seed_random_source(65);
        const tdsh_tab_info& info = tab_info(tab);
        for (int32_t i = 0; i < info.capacity; ++i)
            info.table->slot(0, i) = "old" + std::to_string(i + 1);
        if (in_form) {
            form = std::make_unique<Tf_tdsh>();
            // The enum value doubles as the tab index, so the order of tdsh_tab must match the
            // order of the tabs.
            form->pc_tdsh->setCurrentIndex(static_cast<int>(tab));
            page = form->page(tab);
        } else {
            own.reset(make_tdsh_page(tab, nullptr));
            page = own.get();
        }
        page->fill_counts(info.capacity, 10);
        page->show_formula();
        page->resize(1000, 600);
        (form ? static_cast<QWidget*>(form.get()) : page)->show();
    }
    // Pages go before the shared dialogs, and the state is reset last, when nothing built on it is
    // left. The dialogs are deleted here because they stay alive, hidden, after closing.
    ~page_fixture() {
        own.reset();
        form.reset();
        delete f_scfa;
        delete f_searchgs;
        reset_killfix_state();
    }
    std::string slot(int32_t i) const { return page->info.table->slot(0, i); }

    // Declared first, so it's built before the constructor body runs and destroyed after the page
    // and form.
    app_session session;
    std::unique_ptr<Tf_tdsh> form;
    std::unique_ptr<tdsh_page> own;
    tdsh_page* page = nullptr;
};

// Real key presses go through a field's validator and its editing signals, which setText() would
// bypass.
void retype(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// A choose-only list: from its first item, the item is found by typing its text.
void choose(QComboBox* box, const QString& text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    // Typing searches from the item after the current one, so with 1 already chosen, typing 1
    // would move on to the next match, such as 10.
    if (box->currentText() != text)
        QTest::keyClicks(box, text);
    QCOMPARE(box->currentText(), text);
}

// A radio button is pressed on its round box.
void click_radio(QRadioButton* b) {
    // The default click lands in the middle of the widget, which can lie to the right of the label
    // and miss it.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    QVERIFY(b->isChecked());
}

// Presses the dialog's start button once the event loop runs (that is, during the run the
// start button begins), and the caller's start button press below blocks until the run ends.
void during_run(std::function<void()> act) {
    // Call it before the click that starts the run. act needs the run to let the event loop work;
    // otherwise it would come only after the run, with running() already false.
    QTimer::singleShot(0, std::move(act));
}

// on_modal, with the dialog closed whatever the checks found, so a failed check ends the test.
template <class T> void on_dialog(std::function<void(T*)> act) {
    // A failed check returns only from act, so without the reject() the modal dialog would stay
    // open and block the test. A dialog already closed by its own button is left alone. act is
    // captured by value because it's called after on_dialog has returned.
    on_modal<T>([act](T* d) {
        act(d);
        if (d->isVisible())
            d->reject();
    });
}

} // namespace

class formula_search_dialogs_test : public QObject {
    Q_OBJECT
private slots:
    void optimising_replaces_as_many_leading_formulas_as_were_searched() {
        page_fixture f(tdsh_tab::lmsh);
        // Set inside the dialog steps, since without it a dialog that never opened would skip the
        // checks in them unnoticed.
        bool shown = false;
        on_dialog<Tf_scfa>([&](Tf_scfa* d) {
            shown = true;
            QCOMPARE(d->windowTitle(), QStringLiteral("优化方案"));
            QCOMPARE(d->combo_yhcount->count(), 60);
            QCOMPARE(d->combo_yhcount->currentText(), QStringLiteral("10"));
            QCOMPARE(d->e_mbzqlfrom->text(), QStringLiteral("90"));
            QCOMPARE(d->e_qzto->text(), QStringLiteral("12"));
            QVERIFY(!d->b_apply->isEnabled());
            choose(d->combo_yhcount, QStringLiteral("5"));
            retype(d->e_mbzqlfrom, QStringLiteral("50"));
            QTest::mouseClick(d->b_beginsc, Qt::LeftButton);
            QVERIFY(d->windowTitle().startsWith(QStringLiteral("搜索完毕（耗时")));
            QVERIFY(d->windowTitle().endsWith(QStringLiteral("毫秒）")));
            QCOMPARE(d->pb1->value(), 5);
            QVERIFY(d->e_qzfrom->isEnabled());
            QVERIFY(!d->combo_contwrong->isEnabled() || d->cb_contwrong->isChecked());
            QTest::mouseClick(d->b_apply, Qt::LeftButton);
        });
        QTest::mouseClick(f.page->b_rebuildfa, Qt::LeftButton);
        QVERIFY(shown);
        // The first five slots hold new formulas with a single [q] mark. The range 1 to 12 has 12
        // values, so each formula ends in %12, which gives 0 to 11 for a non-negative value, and
        // +1 shifts that to 1 to 12.
        for (int32_t i = 0; i < 5; ++i) {
            QVERIFY2(f.slot(i).starts_with("[q]((") && !f.slot(i).starts_with("[q][q]"), f.slot(i).c_str());
            QVERIFY(f.slot(i).ends_with(")%12+1"));
        }
        for (int32_t i = 5; i < 60; ++i)
            QCOMPARE(f.slot(i), "old" + std::to_string(i + 1));
        QCOMPARE(f.page->e_edit->text().toStdString(), f.slot(0));
        QVERIFY(f.session.errors.isEmpty());
    }

    void each_tab_presets_the_dialog_and_takes_back_the_formula_found() {
        struct row {
            tdsh_tab tab;
            bool optimise;
            const char* accuracy_from;
            const char* from;
            const char* to;
            // Formulas asked for: 1 for a single search, otherwise the count preset for optimising
            // on that tab.
            int target;
            bool streak_limits_off;
        };
        for (const row& c : {row{tdsh_tab::lmsh, false, "90", "1", "12", 1, false},
                             row{tdsh_tab::fqtd, true, "20", "1", "12", 10, true},
                             row{tdsh_tab::hmsw, false, "60", "0", "9", 1, false},
                             row{tdsh_tab::hmsw, true, "60", "0", "9", 30, true}}) {
            page_fixture f(c.tab);
            const QString what = QString::fromLatin1(tab_info(c.tab).code);
            on_dialog<Tf_scfa>([&](Tf_scfa* d) {
                QCOMPARE(d->e_mbzqlfrom->text(), QString::fromLatin1(c.accuracy_from));
                QCOMPARE(d->e_qzfrom->text(), QString::fromLatin1(c.from));
                QCOMPARE(d->e_qzto->text(), QString::fromLatin1(c.to));
                QCOMPARE(d->gs_target, c.target);
                if (c.streak_limits_off)
                    QVERIFY(!d->cb_contwrong->isChecked() && !d->cb_fa_contwrong->isChecked());
                // A minimum of 0 takes the lower accuracy limit out of the search, which keeps it
                // short.
                retype(d->e_mbzqlfrom, QStringLiteral("0"));
                // Cut down to one formula, so slot 1 must still hold old2 in both modes.
                if (c.optimise)
                    choose(d->combo_yhcount, QStringLiteral("1"));
                QTest::mouseClick(d->b_beginsc, Qt::LeftButton);
                QTest::mouseClick(d->b_apply, Qt::LeftButton);
            });
            QTest::mouseClick(c.optimise ? f.page->b_rebuildfa : f.page->b_gsss, Qt::LeftButton);
            // The modulus is the number of values in the range: 0 to 9 gives )%10+0 and 1 to 12
            // gives )%12+1.
            const std::string tail =
                std::string(")%") + std::to_string(std::atoi(c.to) - std::atoi(c.from) + 1) + "+" + c.from;
            QVERIFY2(f.slot(0).starts_with("[q]((") && f.slot(0).ends_with(tail), qPrintable(what));
            QCOMPARE(f.page->e_edit->text().toStdString(), f.slot(0));
            QCOMPARE(f.slot(1), std::string("old2"));
        }
    }

    void a_cancelled_single_search_changes_nothing() {
        page_fixture f(tdsh_tab::lmsh);
        on_dialog<Tf_scfa>([&](Tf_scfa* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("单个公式搜索"));
            QVERIFY(!d->combo_yhcount->isVisible());
            retype(d->e_mbzqlfrom, QStringLiteral("0"));
            QTest::mouseClick(d->b_beginsc, Qt::LeftButton);
            // A formula was found, so the unchanged slot below shows that the cancel discarded it.
            QCOMPARE(d->gs_done, 1);
            QTest::mouseClick(d->b_cancel, Qt::LeftButton);
        });
        QTest::mouseClick(f.page->b_gsss, Qt::LeftButton);
        QCOMPARE(f.page->e_edit->text(), QStringLiteral("old1"));
        QCOMPARE(f.slot(0), std::string("old1"));
        QVERIFY(!QFile::exists(f.session.path("save/tdsh/lmsh0.txt")));
    }

    void a_search_that_never_succeeds_stops_at_the_stop_button() {
        page_fixture f(tdsh_tab::lmsh);
        bool was_running = false;
        on_dialog<Tf_scfa>([&](Tf_scfa* d) {
            // Every candidate kills 1, which the second area holds in the range: never 100%.
            retype(d->e_mbzqlfrom, QStringLiteral("100"));
            retype(d->e_mbzqlto, QStringLiteral("100"));
            // One value in the range means a modulus of 1, so each formula comes to 0 + 1 = 1.
            retype(d->e_qzto, QStringLiteral("1"));
            during_run([&] {
                // The result is kept for a check after the dialog closes, which also fails if this
                // step never ran during the run.
                was_running = d->running() && d->b_beginsc->text() == QStringLiteral("停止生成") &&
                              d->windowTitle() == QStringLiteral("正在生成中，请稍候") &&
                              !d->e_hsqs->isEnabled() && !d->b_apply->isEnabled();
                QTest::mouseClick(d->b_beginsc, Qt::LeftButton);
            });
            QTest::mouseClick(d->b_beginsc, Qt::LeftButton);
            QVERIFY(!d->running());
            QCOMPARE(d->b_beginsc->text(), QStringLiteral("开始生成"));
            QVERIFY(d->windowTitle().startsWith(QStringLiteral("搜索完毕")));
            QCOMPARE(d->gs_done, 0);
            QVERIFY(d->e_hsqs->isEnabled());
            // Nothing was produced: 应用 hands nothing over.
            QTest::mouseClick(d->b_apply, Qt::LeftButton);
        });
        QTest::mouseClick(f.page->b_gsss, Qt::LeftButton);
        QVERIFY(was_running);
        QCOMPARE(f.page->e_edit->text(), QStringLiteral("old1"));
        QCOMPARE(f.slot(0), std::string("old1"));
    }

    void a_range_that_ends_before_it_starts_is_refused_before_anything_changes() {
        page_fixture f(tdsh_tab::lmsh);
        on_dialog<Tf_scfa>([&](Tf_scfa* d) {
            QVERIFY(!d->cb_ssfw_from->isEditable() && !d->cb_ssfw_to->isEditable());
            const int last = d->cb_ssfw_to->count() - 1;
            choose(d->cb_ssfw_from, d->cb_ssfw_to->itemText(last));
            choose(d->cb_ssfw_to, d->cb_ssfw_to->itemText(last - 1));
            QTest::mouseClick(d->b_beginsc, Qt::LeftButton);
            QCOMPARE(f.session.errors, QStringList{QStringLiteral("搜索范围有误")});
            QCOMPARE(d->b_beginsc->text(), QStringLiteral("开始生成"));
            QVERIFY(d->e_hsqs->isEnabled());
            QVERIFY(!d->b_apply->isEnabled());
        });
        QTest::mouseClick(f.page->b_gsss, Qt::LeftButton);
        QCOMPARE(f.slot(0), std::string("old1"));
    }

    void closing_during_a_run_stops_it() {
        page_fixture f(tdsh_tab::lmsh);
        on_dialog<Tf_scfa>([&](Tf_scfa* d) {
            // No percentage reaches 101, so the run can't finish by itself before the close
            // arrives.
            retype(d->e_mbzqlfrom, QStringLiteral("101"));
            during_run([d] { d->close(); });
            QTest::mouseClick(d->b_beginsc, Qt::LeftButton);
            // Closing only hides the dialog, so d can still be read here, as f_scfa is after the
            // button press returns.
            QVERIFY(!d->running());
            QVERIFY(!d->isVisible());
        });
        QTest::mouseClick(f.page->b_rebuildfa, Qt::LeftButton);
        QVERIFY(!f_scfa->isVisible());
        QCOMPARE(f.slot(0), std::string("old1"));
    }

    void apply_after_a_stop_hands_over_what_the_run_produced_once_marked() {
        page_fixture f(tdsh_tab::lmsh);
        // A random run fills all 60 results, and is cancelled.
        on_dialog<Tf_scfa>([&](Tf_scfa* d) {
            click_radio(d->rb_randsc);
            QVERIFY(!d->e_mbzqlfrom->isEnabled());
            QTest::mouseClick(d->b_beginsc, Qt::LeftButton);
            // All 60 results are filled and then cancelled, so any left over would show in the
            // slots that the shorter second run doesn't reach.
            QCOMPARE(d->gs_done, 60);
            QTest::mouseClick(d->b_cancel, Qt::LeftButton);
        });
        QTest::mouseClick(f.page->b_rebuildfa, Qt::LeftButton);
        QCOMPARE(f.slot(0), std::string("old1"));

        // A strict search is stopped once some formulas are kept.
        int32_t kept = 0;
        on_dialog<Tf_scfa>([&](Tf_scfa* d) {
            click_radio(d->rb_sssc);
            choose(d->combo_yhcount, QStringLiteral("60"));
            // At 100 a formula must be right in all the draws searched, so hits come slowly and
            // the run can be stopped before it reaches 60.
            retype(d->e_mbzqlfrom, QStringLiteral("100"));
            // An interval of 0 fires on each pass of the event loop, so the stop comes soon after
            // the first formula is kept. The timer and the variables its lambda refers to live
            // until the blocking click below has returned.
            QTimer poll;
            poll.setInterval(0);
            connect(&poll, &QTimer::timeout, d, [&] {
                if (d->running() && d->pb1->value() > 0) {
                    // Stopped first, so a second timeout can't press the button again, which after
                    // the end of the run would start a new one.
                    poll.stop();
                    QTest::mouseClick(d->b_beginsc, Qt::LeftButton);
                }
            });
            poll.start();
            QTest::mouseClick(d->b_beginsc, Qt::LeftButton);
            kept = d->pb1->value();
            QCOMPARE(d->gs_done, kept);
            QTest::mouseClick(d->b_apply, Qt::LeftButton);
        });
        QTest::mouseClick(f.page->b_rebuildfa, Qt::LeftButton);
        QVERIFY(kept > 0 && kept < 60);
        for (int32_t i = 0; i < kept; ++i)
            QVERIFY2(f.slot(i).starts_with("[q]((") && !f.slot(i).starts_with("[q][q]"), f.slot(i).c_str());
        for (int32_t i = kept; i < 60; ++i)
            QCOMPARE(f.slot(i), "old" + std::to_string(i + 1));
    }

    void the_grid_menu_searches_a_custom_kill_formula() {
        // The menu belongs to the whole form, so the page has to be built inside it.
        page_fixture f(tdsh_tab::selfsh, true);
        // The target z_hw, a label, the range 0 to 9, then 1000 formula lines; the dialog is
        // expected to show the target and the range again.
        std::string text = "z_hw\r\n和尾\r\n0\r\n9\r\n";
        for (int k = 0; k < 1000; ++k)
            text += "ref(z_hz,1)%10+0\r\n";
        QDir().mkpath(f.session.path("save/tdsh"));
        const std::string path = f.session.path("save/tdsh/tail.scs").toStdString();
        write_file_atomic(path, utf8_to_gbk(text));
        // Answers the load button's file dialog with this name; taken away right after the load,
        // so no later dialog gets it.
        set_file_dialog_hook([](const file_dialog_request&) { return QStringLiteral("tail.scs"); });
        QTest::mouseClick(static_cast<selfsh_page*>(f.page)->b_selfsh_load, Qt::LeftButton);
        set_file_dialog_hook(nullptr);
        QVERIFY(f.page->b_save->isEnabled());

        QString found;
        on_dialog<Tf_searchgs>([&](Tf_searchgs* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("公式搜索"));
            QCOMPARE(d->e_qzfrom->text(), QStringLiteral("0"));
            QCOMPARE(d->e_qzto->text(), QStringLiteral("9"));
            QCOMPARE(d->target_gs, std::string("z_hw"));
            QCOMPARE(d->cb_ssfw_to->currentIndex(), d->cb_ssfw_to->count() - 1);
            // The last 50 draws are preselected: in a list of 120 that's index 70 to 119.
            QCOMPARE(d->cb_ssfw_from->currentIndex(), d->cb_ssfw_from->count() - 50);
            QTest::mouseClick(d->cb_contwrong, Qt::LeftButton);
            QTest::mouseClick(d->b_beginss, Qt::LeftButton);
            found = d->e_ssgs->text();
            QVERIFY(found.contains(QStringLiteral("*[-1]z_hw)")));
            QVERIFY(found.endsWith(QStringLiteral(")%10+0")));
            const double accuracy = d->e_xdzql->text().toDouble();
            QVERIFY(accuracy >= 80 && accuracy <= 100);
            QVERIFY(d->e_contwrong->text().startsWith(QStringLiteral("实际最大连错：")));
            QCOMPARE(d->b_beginss->text(), QStringLiteral("开始搜索"));
            QTest::mouseClick(d->b_apply, Qt::LeftButton);
        });
        QMenu* pm = f.form->pm;
        QVERIFY(pm);
        QWidget* grid = f.page->sg->viewport();
        // Sent to the viewport, since a scroll area's mouse and menu events arrive there. The menu
        // may appear a little later, hence the repeated check.
        QContextMenuEvent press(QContextMenuEvent::Mouse, QPoint(20, 20), grid->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(grid, &press);
        QTRY_VERIFY(pm->isVisible());
        QAction* item = pm->findChild<QAction*>(QStringLiteral("n_searchgs"));
        QVERIFY(item && item->isEnabled());
        QTest::mouseClick(pm, Qt::LeftButton, {}, pm->actionGeometry(item).center());
        QVERIFY(!found.isEmpty());
        // The dialog shows the formula without the mark, and [q] is added when the page takes it
        // over.
        QCOMPARE(f.page->e_edit->text(), QStringLiteral("[q]") + found);
        QCOMPARE(QString::fromStdString(f.slot(0)), QStringLiteral("[q]") + found);
        // The file is GBK, so it's decoded before the search. The loaded scheme must be updated on
        // disk without a press of the save button.
        QVERIFY(gbk_to_utf8(read_file_bytes(path)).find("[q]" + found.toStdString()) != std::string::npos);
    }
};

REGISTER_APP_TEST(formula_search_dialogs_test);
#include "formula_search_dialogs_test.moc"

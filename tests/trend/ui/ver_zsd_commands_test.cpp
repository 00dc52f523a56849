// The picture commands of 纵向走势 as a user meets them: the popup's check marks and toggles, the
// prediction row, the indicator code, the hand-over panel of the selection row and the export.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "app_test_support.h"
#include "core/text/number_text.h"
#include "recording_services.h"
#include "trend/chart_model.h"
#include "trend/ui/chart_tree_panel.h"
#include "trend/ui/ver_zsd_page.h"
#include "trend/ui/xhq_dialogs.h"
#include "vertical_chart_fixture.h"
#include "widgets/file_dialogs.h"
#include "widgets/text_dialogs.h"

// Takes the documents the program asks the desktop to open.
class ver_zsd_commands_test : public QObject {
    Q_OBJECT
private:
    // One page on a tab widget, with its services answered by the recorder. The tab widget owns
    // the page, and since members are destroyed in reverse order the page goes before fake and
    // session. The services function captures this, so the struct must stay where it was built.
    struct shown_page {
        app_session session;
        recording_services fake;
        QTabWidget tabs;
        ver_zsd_page* page = new ver_zsd_page;
        shown_page() {
            page->services = [this] { return &fake; };
            tabs.addTab(page, QStringLiteral("纵向走势"));
            tabs.resize(1200, 700);
            page->fill_period_lists();
            page->tree_panel->fill_tv_grid();
            tabs.show();
            QVERIFY(QTest::qWaitForWindowExposed(&tabs));
            // Called directly once the window is exposed, after the period lists and the tree were
            // filled; the picture that the helpers below measure is there from here on.
            page->ts_ver_zsdShow();
        }
        // The middle of a cell of the picture.
        QPoint at(int32_t col, int32_t row) const {
            // Columns before fixed_cols stand still while the others move with the horizontal
            // scroll, so h_scroll is taken off for the latter alone. The result is in the
            // coordinates of i_ver_zsd, where the click helpers send their events.
            const t_s_grid& g = page->chart().grid();
            const t_s_cell& c = g.cell(col, row);
            return {g.target_rect.left + c.x + c.width / 2 - (col >= g.fixed_cols ? g.h_scroll : 0),
                    g.target_rect.top + c.y + c.height / 2};
        }
        // Finds the selection row by the caption in column 0, since its place depends on how many
        // periods are shown. It gives -1 when there is none, so a caller checks the result before
        // clicking.
        int32_t selection_row() const {
            const t_s_grid& g = page->chart().grid();
            for (int32_t r = 0; r < g.rows(); ++r)
                if (g.get_text(0, r) == "选号区")
                    return r;
            return -1;
        }
        QString text(int32_t col, int32_t row) const {
            return QString::fromStdString(page->chart().grid().get_text(col, row));
        }
        // Sends the release without a press. The popup is hidden at once, but its actions keep the
        // check marks and the column they were set for, so a test reads or triggers them
        // afterwards.
        void right_click(int32_t col, int32_t row) {
            QTest::mouseRelease(page->i_ver_zsd, Qt::RightButton, {}, at(col, row));
            page->pm_ver_zsd->hide();
        }
        void left_click(int32_t col, int32_t row) {
            QTest::mouseRelease(page->i_ver_zsd, Qt::LeftButton, {}, at(col, row));
        }
    };

private slots:
    // The chart definitions are globals that the tests change through the page (flags, notes), so
    // they are built anew before each test.
    void init() {
        use_vertical_chart_history();
        grid_admin = {};
        grid_admin.class_names = {"样例"};
        grid_admin.charts = {vertical_chart()};
        cur_chart_index = -1;
    }

    void the_popup_shows_and_flips_the_column_s_flags() {
        shown_page s;
        // 奇偶 (column 1) shows bars only; 号一 (column 0) shows all three.
        s.right_click(6, 4);
        QVERIFY(!s.page->n_ver_zsd_ylz->isChecked());
        QVERIFY(!s.page->n_ver_zsd_zx->isChecked());
        QVERIFY(s.page->n_ver_zsd_cyli->isChecked());
        s.right_click(2, 4);
        QVERIFY(s.page->n_ver_zsd_ylz->isChecked());
        QVERIFY(s.page->n_ver_zsd_zx->isChecked());
        QVERIFY(s.page->n_ver_zsd_cyli->isChecked());
        // Record 1 hit value 0 (below the range, first cell); value 2 shows its omission 1.
        QCOMPARE(s.text(3, 2), QStringLiteral("1"));
        // The trigger must reach three places: the check mark, the flag in grid_admin and the text
        // of the picture. The second trigger brings the same cell text back, so the omission was
        // hidden and not lost.
        s.page->n_ver_zsd_ylz->trigger();
        QVERIFY(!s.page->n_ver_zsd_ylz->isChecked());
        QVERIFY(!grid_admin.charts[0].columns[0].bln_showylz);
        QCOMPARE(s.text(3, 2), QString());
        s.page->n_ver_zsd_ylz->trigger();
        QVERIFY(grid_admin.charts[0].columns[0].bln_showylz);
        QCOMPARE(s.text(3, 2), QStringLiteral("1"));
    }

    void zoom_buttons_change_the_cell_size() {
        shown_page s;
        s.page->N16->trigger();
        // N16 gives a column width of 18, and the two clicks below add 4 in all, giving 22.
        QCOMPARE(s.page->chart().grid().get_col_width(3), 18);
        s.page->b_ver_zsd_larger->click();
        s.page->b_ver_zsd_larger->click();
        QCOMPARE(s.page->chart().grid().get_col_width(3), 22);
    }

    void the_prediction_row_is_added_once_and_cleared() {
        shown_page s;
        QStringList numbers;
        // The input mask takes two digits a place, so 1 becomes "01"; without the zero the digits
        // would shift into the wrong places.
        for (int n = 1; n <= 20; ++n)
            numbers << QString::number(n).rightJustified(2, QLatin1Char('0'));
        // Counts the dialogs opened. The refused and the accepted input must both happen in one
        // showing, so it ends at 1. The handler is set before the trigger, because the trigger
        // does not return while the modal dialog is open.
        int shows = 0;
        // First a repeat, which keeps the dialog open, then the twenty numbers.
        on_modal<Tf_addpredict>([&](Tf_addpredict* d) {
            ++shows;
            QCOMPARE(d->e_zh->inputMask(),
                     QStringLiteral("00-00-00-00-00-00-00-00-00-00-00-00-00-00-00-00-00-00-00-00;_"));
            QStringList repeated = numbers;
            repeated[1] = repeated[0];
            d->e_zh->setText(repeated.join(QLatin1Char('-')));
            d->b_ok->click();
            QVERIFY(d->isVisible());
            d->e_zh->setText(numbers.join(QLatin1Char('-')));
            d->b_ok->click();
        });
        s.page->n_ver_zsd_addpredict->trigger();
        QCOMPARE(shows, 1);
        // The repeated input was 01-01-03 and so on, so 01 is the number named. One message and
        // one broadcast show that the refused attempt changed nothing and the accepted one was
        // announced once.
        QCOMPARE(s.session.messages, QStringList{QStringLiteral("号码01重复了，同一区内的号码不能相同")});
        QCOMPARE(s.fake.calls, QStringList{QStringLiteral("broadcast_to_charts 1034")});
        // The fixture has twelve periods; the prediction row is the thirteenth. The last-period
        // list grows with it and selects it, so the new row is in the shown window.
        QCOMPARE(work_dm->record_count(), 13);
        QCOMPARE(s.page->cb_ver_zsd_to->count(), 13);
        QCOMPARE(s.page->cb_ver_zsd_to->currentText(), QStringLiteral("2111111111"));
        // Typed again: the same row is overwritten.
        on_modal<Tf_addpredict>([&](Tf_addpredict* d) {
            d->e_zh->setText(numbers.join(QLatin1Char('-')));
            d->b_ok->click();
        });
        s.page->n_ver_zsd_addpredict->trigger();
        // Still 13: twelve periods and one prediction row, however often it is entered.
        QCOMPARE(work_dm->record_count(), 13);
        // Emptied so that the next comparisons see the broadcasts of the clearing alone.
        s.fake.calls.clear();
        s.page->n_ver_zsd_clearpredict->trigger();
        QCOMPARE(s.fake.calls, QStringList{QStringLiteral("broadcast_to_charts 1034")});
        QCOMPARE(work_dm->record_count(), 12);
        QCOMPARE(s.page->cb_ver_zsd_to->count(), 12);
        // Nothing left to clear: nothing happens.
        s.page->n_ver_zsd_clearpredict->trigger();
        QCOMPARE(s.fake.calls.size(), 1);
    }

    void the_indicator_code_goes_to_the_clipboard() {
        shown_page s;
        s.right_click(9, 4); // 空列
        s.page->n_verzsd_zbcode->trigger();
        QCOMPARE(s.session.messages, QStringList{QStringLiteral("空列、分布图或列表图都不是指标!")});
        s.right_click(7, 4); // 奇偶
        // The texts are copied while the dialog is open and compared after it closed, because the
        // button caption is put back by then.
        QString label, code, ok;
        on_modal<Tf_text>([&](Tf_text* d) {
            label = d->l_text->text();
            code = d->e_text->text();
            ok = d->b_ok->text();
            // Blanks are put round the code to show that what reaches the clipboard is trimmed.
            d->e_text->setText(QStringLiteral("  ") + code + QStringLiteral(" "));
            d->b_ok->click();
        });
        s.page->n_verzsd_zbcode->trigger();
        QCOMPARE(label, QStringLiteral("奇偶奇偶的指标代码"));
        QCOMPARE(code, QStringLiteral("jo(z_num1)"));
        QCOMPARE(ok, QStringLiteral("复制代码"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("jo(z_num1)"));
        // The text dialog is shared through f_text, so the caption "复制代码" must not stay behind for
        // its next user.
        QCOMPARE(f_text->b_ok->text(), QStringLiteral("确定"));
    }

    void the_hint_shows_the_note_or_says_there_is_none() {
        // The note is set before the page is built, so the chart is first shown with it. 奇偶 is
        // left without one for the second half of the test.
        grid_admin.charts[0].columns[0].str_note = "号一的说明";
        shown_page s;
        QString shown;
        on_modal<Tf_hint>([&](Tf_hint* d) {
            shown = d->m_hint->toPlainText();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        s.right_click(2, 4); // 号一
        s.page->n_verzsd_hint->trigger();
        QCOMPARE(shown, QStringLiteral("号一的说明"));
        s.right_click(7, 4); // 奇偶, no note
        s.page->n_verzsd_hint->trigger();
        QCOMPARE(s.session.messages, QStringList{QStringLiteral("“奇偶”没有提示")});
    }

    void a_picked_value_becomes_a_condition() {
        shown_page s;
        const int32_t row = s.selection_row();
        // Covers both the -1 of a missing row and row 0, either of which would send the clicks to
        // the wrong place.
        QVERIFY(row > 0);
        Tf_xhq_to_gl* panel = s.page->f_xhq_to_gl;
        s.left_click(4, row); // 号一, value 4
        QCOMPARE(s.text(4, row), QStringLiteral("4"));
        QVERIFY(panel->isVisible());
        // The panel is placed relative to the page, so the middle of the clicked cell is mapped
        // from the picture to the page before the offset of 10 right and 18 down is added.
        QCOMPARE(panel->pos(), s.page->i_ver_zsd->mapTo(s.page, s.at(4, row)) + QPoint(10, 18));
        QCOMPARE(panel->e_zb->text(), QStringLiteral("样例之号一  z_num1-1"));
        panel->b_add->click();
        s.left_click(2, row); // value 2 moves the pick; the typed values stay
        panel->b_add->click();
        // The values stand in the order they were added, 4 then 2, with a blank after each. The
        // condition handed over below lists them sorted, as 2 and 4.
        QCOMPARE(panel->e_qz->text(), QStringLiteral("4 2 "));
        panel->Button1->click();
        QCOMPARE(s.fake.calls,
                 QStringList{QStringLiteral(
                     "add_selfzb_condition 样例之号一 z_num1-1 | 样例之号一  取值: 2  4   | "
                     "条件“样例之号一  取值: 2  4”现已成功导出到超强组号的自定义指标条件中。")});
        QVERIFY(!panel->isVisible());
        // A pick in another column empties the values; the switch off closes the panel.
        s.left_click(6, row);
        // The hand-over closed the panel, and a new pick opens it again. After the hint is
        // switched off below, a pick no longer does.
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->e_qz->text(), QString());
        s.page->n_xhq_gl_hint->trigger();
        QVERIFY(!panel->isVisible());
        s.left_click(8, row);
        QVERIFY(!panel->isVisible());
    }

    void the_export_writes_a_workbook_and_opens_it() {
        shown_page s;
        url_catcher catcher;
        // File links go to the catcher for the length of the export, so no program is started and
        // the opened address can be compared.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        const QString path = s.session.path(QStringLiteral("走势.xlsx"));
        set_file_dialog_hook([&](const file_dialog_request&) { return path; });
        // The answer the session gives to the question the export asks; the count of 1 below shows
        // it was asked once.
        s.session.answer = true;
        s.right_click(3, 4);
        s.page->excel1->trigger();
        // The hook and the link handler refer to locals of this test. They are taken back before
        // the first check, since a failed check returns from the function at once.
        set_file_dialog_hook(nullptr);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(s.session.questions.size(), 1);
        QFile book(path);
        QVERIFY(book.open(QIODevice::ReadOnly));
        // An xlsx workbook is a zip archive, and those begin with the letters PK; this tells a
        // real workbook from an empty or plain text file.
        QCOMPARE(book.read(2), QByteArray("PK"));
        QCOMPARE(catcher.opened, QList<QUrl>{QUrl::fromLocalFile(path)});
        QVERIFY(s.session.messages.isEmpty());
    }
};

REGISTER_APP_TEST(ver_zsd_commands_test);
#include "ver_zsd_commands_test.moc"

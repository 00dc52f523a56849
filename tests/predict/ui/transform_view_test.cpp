// The data-transform view, its mapping dialog and its two kill recommendations, and the interval
// view, each driven alone on a small history as a user does: combos by key, grid cells and the
// grid's popup by mouse.
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "app_test_support.h"
#include "core/draw/cp_styles.h"
#include "core/draw/datainfo.h"
#include "core/draw/working_table.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "formula/globals.h"
#include "history_fixture.h"
#include "killfix/globals.h"
#include "predict/data_transform.h"
#include "predict/ui/interval_view.h"
#include "predict/ui/number_grid.h"
#include "predict/ui/transform_view.h"
#include "widgets/file_dialogs.h"

namespace {

// The kind, its stored history of n spread draws and the working table built from it.
void use_history(const kind_layout& layout, int n) {
    // Comes first, since the lines below read cur_cp_index and copy the draws out of work_dm.
    use_spread_history(layout, n);
    tcpstyle& kind = cp_styles[cur_cp_index];
    // The kind's limits have to agree with the layout of the draws. They are narrowed to one byte,
    // which the largest layout used here, with numbers up to 80, fits.
    kind.main_count = static_cast<uint8_t>(layout.main_count);
    kind.main_min = static_cast<uint8_t>(layout.main_min);
    kind.main_max = static_cast<uint8_t>(layout.main_max);
    kind.sub_count = static_cast<uint8_t>(layout.sub_count);
    kind.sub_min = static_cast<uint8_t>(layout.sub_min);
    kind.sub_max = static_cast<uint8_t>(layout.sub_max);
    kind.has_sub = layout.sub_count > 0 ? 1 : 0;
    kind.sub_caption = "蓝号";
    tcpdatainfotype& play = cp_datainfo.cp[cur_cp_index];
    // Both flags are cleared before the working table is built. With interval handling left on,
    // the table would hold just some of the n draws and the row counts in the tests would not
    // match.
    play.b_permstyle = 0;
    play.b_jgcl_style = 0;
    *raw_dm = *work_dm;
    // Builds the working table from the copy just stored in raw_dm, so it has to follow both the
    // copy and the kind's settings.
    prepare_working_data();
}

// An index outside the model yields an empty string, so a missing row shows up as a failed
// comparison and not as a crash.
QString cell(number_grid* g, int row, int col) {
    return g->model()->index(row, col).data().toString();
}

// Scrolls before asking for the rectangle: visualRect is relative to the viewport and changes with
// scrolling, and a click on a cell outside the visible part would miss it.
void click_cell(number_grid* g, int row, int col, Qt::MouseButton button = Qt::LeftButton) {
    const QModelIndex index = g->model()->index(row, col);
    g->scrollTo(index);
    QTest::mouseClick(g->viewport(), button, {}, g->visualRect(index).center());
}

// Right-clicks the selection row and picks the popup item.
void popup(number_grid* g, const QString& item) {
    click_cell(g, g->selection_row(), 1, Qt::RightButton);
    // The menu may appear a little after the click, so this polls until it is visible; an action's
    // geometry is needed for the click that follows.
    QTRY_VERIFY(g->pm2->isVisible());
    for (QAction* a : g->pm2->actions())
        if (a->text() == item) {
            // actionGeometry is in the menu's own coordinates, so the click is sent to the menu
            // itself.
            QTest::mouseClick(g->pm2, Qt::LeftButton, {}, g->pm2->actionGeometry(a).center());
            return;
        }
    QFAIL("no such popup item");
}

// Picks a combo item by keys, as a user does: focus, Home, then Down to the index.
void choose(QComboBox* box, int index) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->currentIndex(), index);
}

// Records count from 1, and the main numbers are in fields 1 to main_count. They are sorted
// because the grid's text column lists them in ascending order, whatever order the record has.
std::vector<int32_t> sorted_draw(int32_t r) {
    std::vector<int32_t> v;
    for (int i = 1; i <= main_count; ++i)
        v.push_back(work_dm->record(r).fields[i]);
    std::sort(v.begin(), v.end());
    return v;
}

// Each number gets two digits and a trailing space, the last one too: 3 and 8 become "03 08 ", as
// in the grid's text column.
QString two_digits_text(const std::vector<int32_t>& values) {
    QString text;
    for (int32_t v : values)
        text += QStringLiteral("%1 ").arg(v, 2, 10, QLatin1Char('0'));
    return text;
}

} // namespace

// init prepares a 30-draw history with no transform chosen. The tests open the view themselves, so
// a test can change formulas or the history beforehand. bh_style, bh_map_dm and work_dm are
// globals shared by the view and the checks.
class transform_view_test : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<app_session> session;
    std::unique_ptr<Tf_bh> view;

    void open_view() {
        view = std::make_unique<Tf_bh>();
        view->resize(1200, 700);
        view->show();
        // Mouse positions are computed from the laid-out grid, so the window has to be on screen
        // before a test clicks in it.
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }

private slots:
    void init() {
        session = std::make_unique<app_session>();
        create_formula_engine();
        use_history(dlt_layout, 30);
        // The style and the mapping table are globals. Starting from style 0 with an empty table
        // means that mapping records found later were made by the test's own view.
        bh_style = 0;
        bh_map_dm->reset();
    }
    void cleanup() {
        // The view is destroyed while the session and the history it shows still exist; the
        // session goes last.
        view.reset();
        bh_style = 0;
        reset_killfix_state();
        set_file_dialog_hook({});
        session.reset();
    }

    void the_grid_shows_the_draws_and_a_transform_rewrites_them() {
        // Taken before the view opens, as the reference for what a transform and its undoing do to
        // the draws.
        const std::vector<int32_t> second = sorted_draw(2);
        const std::vector<int32_t> last_drawn = sorted_draw(30);
        open_view();
        number_grid* g = view->sg_bhdb;
        QCOMPARE(view->cb_bhstyle->count(), 1 + 36); // 原始数据, 变换1 .. 变换36
        // 30 draws plus the selection row, which is row 30 as rows count from 0.
        QCOMPARE(g->model()->rowCount(), 31);
        // The period in column 0, the numbers 1 to 35 in the columns of the same index, and the
        // sorted numbers as text in column 36.
        QCOMPARE(g->model()->columnCount(), 1 + 35 + 1);
        QCOMPARE(g->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("期号"));
        QCOMPARE(g->model()->headerData(35, Qt::Horizontal).toString(), QStringLiteral("35"));
        QCOMPARE(cell(g, 0, 0), QStringLiteral("2020001"));
        QCOMPARE(cell(g, 30, 0), QStringLiteral("选号区"));
        QCOMPARE(cell(g, 30, 7), QStringLiteral("07"));
        // A number's column equals its value, so the drawn number also serves as the column index
        // below.
        const int32_t drawn = work_dm->record(30).fields[1];
        QCOMPARE(cell(g, 29, drawn), QStringLiteral("%1").arg(drawn, 2, 10, QLatin1Char('0')));
        QCOMPARE(g->kind_at(29, drawn), number_grid::cell_kind::drawn);

        choose(view->cb_bhstyle, 1);
        QCOMPARE(bh_style, 1);
        // Record 2 goes through mapping row 1, the identity: its sorted numbers.
        QCOMPARE(cell(g, 1, 36), two_digits_text(second));
        // One mapping record for each of the 30 draws, written when the transform was chosen.
        QCOMPARE(bh_map_dm->record_count(), 30);

        // 复原 brings the draws as stored back.
        QTest::mouseClick(view->Button1, Qt::LeftButton);
        QCOMPARE(view->cb_bhstyle->currentIndex(), 0);
        QCOMPARE(bh_style, 0);
        std::vector<int32_t> shown = sorted_draw(30);
        QCOMPARE(shown, last_drawn);
    }

    void selection_and_prediction_row_survive_a_change() {
        open_view();
        number_grid* g = view->sg_bhdb;
        // Row 30 while there is no prediction row. The refused import below adds none, so sel is
        // still right for the fifth number; after a successful import the selection moves down to
        // 31 and has to be asked for again.
        const int sel = g->selection_row();
        for (int v : {3, 8, 12, 20})
            click_cell(g, sel, v);
        popup(g, QStringLiteral("将选号导入到预测区"));
        // Four numbers are one short of the five this kind draws, so the import is refused and the
        // row count stays at 31.
        QCOMPARE(session->messages.last(), QStringLiteral("选号区红号个数应为5个"));
        QCOMPARE(g->model()->rowCount(), 31);
        click_cell(g, sel, 33);
        popup(g, QStringLiteral("将选号导入到预测区"));
        // 30 draws, the prediction row at index 30 and the selection row at 31.
        QCOMPARE(g->model()->rowCount(), 32);
        QCOMPARE(cell(g, 30, 0), QStringLiteral("预测区"));
        QCOMPARE(cell(g, 30, 36), QStringLiteral("03 08 12 20 33 "));
        QCOMPARE(work_dm->record(31).fields[6], 1); // the second area's placeholders
        QCOMPARE(work_dm->record(31).fields[7], 2);

        choose(view->cb_bhstyle, 3);
        QCOMPARE(cell(g, 30, 0), QStringLiteral("预测区"));
        const std::vector<int32_t> chosen{3, 8, 12, 20, 33};
        // Under transform 3 the flags stand for transformed numbers. They are turned back through
        // the mapping table, and the result must be the numbers clicked before the change. It is
        // sorted because its order is not what is tested.
        std::vector<int32_t> numbers = selection_numbers(g->flags(), *bh_map_dm, bh_style);
        std::sort(numbers.begin(), numbers.end());
        QCOMPARE(numbers, chosen);
        // The prediction row is transformed like any record and comes back as the same numbers.
        QCOMPARE(*prediction_numbers(*work_dm, *bh_map_dm, current_transform_shape(), bh_style), chosen);
        choose(view->cb_bhstyle, 0);
        QCOMPARE(cell(g, 30, 36), QStringLiteral("03 08 12 20 33 "));
        QCOMPARE(g->kind_at(g->selection_row(), 33), number_grid::cell_kind::selected);

        popup(g, QStringLiteral("清除预测区"));
        // Clearing removes the prediction row, so the count returns to 31 and row 29 is again the
        // last draw, 2020030.
        QCOMPARE(g->model()->rowCount(), 31);
        QCOMPARE(cell(g, 29, 0), QStringLiteral("2020030"));
        popup(g, QStringLiteral("清除选号区"));
        QCOMPARE(g->kind_at(g->selection_row(), 33), number_grid::cell_kind::number);
    }

    void the_mapping_dialog_and_the_export() {
        open_view();
        // With style 0 there is no mapping to show: the click gives a message and opens no dialog,
        // so no handler is set up for it.
        QTest::mouseClick(view->b_dyz, Qt::LeftButton);
        QCOMPARE(session->messages.last(),
                 QStringLiteral("现在开奖数据类型仍旧是“原始数据”，无需查看对应值。"));
        choose(view->cb_bhstyle, 2);
        QString last_row, first_row;
        on_modal<Tf_dyz>([&](Tf_dyz* d) {
            // The 30 periods plus the undrawn one, which is last and is selected when the dialog
            // opens.
            QCOMPARE(d->ComboBox1->count(), 31);
            QCOMPARE(d->ComboBox1->currentText(), QStringLiteral("未开奖期"));
            last_row = d->Memo1->toPlainText();
            choose(d->ComboBox1, 0);
            first_row = d->Memo1->toPlainText();
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(view->b_dyz, Qt::LeftButton);
        QVERIFY(last_row.startsWith(QStringLiteral("变值：01  02  03  ")));
        QVERIFY(last_row.contains(QStringLiteral("\n原值：")));
        // The first period has the identity mapping, so its last line lists 01 to 35 in order,
        // each followed by two spaces.
        QCOMPARE(
            first_row.split(QLatin1Char('\n')).last(), QStringLiteral("原值：") + [] {
                QString s;
                for (int v = 1; v <= 35; ++v)
                    s += QStringLiteral("%1  ").arg(v, 2, 10, QLatin1Char('0'));
                return s;
            }());

        // Only the dialog with this title gets a file name; a request with another title would get
        // an empty one. The name has no extension, and the file is then found as out.txt.
        set_file_dialog_hook([&](const file_dialog_request& r) {
            return r.title == QStringLiteral("导出到文本文件") ? session->path(QStringLiteral("out"))
                                                               : QString();
        });
        // Answers no to the question about 蓝号, which is why the expected line ends after the five
        // main numbers.
        session->answer = false;
        QTest::mouseClick(view->b_dc, Qt::LeftButton);
        QCOMPARE(session->questions.last(), QStringLiteral("是否有蓝号？"));
        const std::string bytes = read_file_bytes(session->path(QStringLiteral("out.txt")).toStdString());
        const std::string first_line = bytes.substr(0, bytes.find("\r\n"));
        std::string expected = "2020001 ";
        // Built in the record's own order, not sorted. A 7 is written as "07 ", so the line ends
        // in a space.
        for (int i = 1; i <= 5; ++i)
            expected += (work_dm->record(1).fields[i] < 10 ? "0" : "") +
                        std::to_string(work_dm->record(1).fields[i]) + " ";
        QCOMPARE(first_line, expected);
        // One line for each of the 30 draws, the last one ended by a line break as well.
        QCOMPARE(std::count(bytes.begin(), bytes.end(), '\n'), 30);
    }

    void the_transform_kill_writes_its_report_and_puts_the_view_back() {
        url_catcher catcher;
        // Sends file URLs to the catcher, so the report's path is recorded and no external program
        // starts. The handler is removed at the end of the test because the catcher is a local
        // object.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        open_view();
        choose(view->cb_bhstyle, 3);
        // The last draw's text under transform 3, kept to show that the run, which goes through
        // other parameters, restores the view.
        const QString before = cell(view->sg_bhdb, 29, 36);
        on_modal<Tf_bh_search_set>([](Tf_bh_search_set* d) {
            // The default range starts at index 25, period 2020026, and ends with the undrawn
            // period at index 30.
            QCOMPARE(d->combo_qsfrom->currentText(), QStringLiteral("2020026"));
            QCOMPARE(d->combo_qsto->currentText(), QStringLiteral("未开奖期"));
            QVERIFY(!d->cb_zx->isHidden());
            // Index 3 is period 2020004, earlier than the start 2020026, so the first confirmation
            // must leave the dialog open with a message.
            choose(d->combo_qsto, 3);
            QTest::mouseClick(d->Button1, Qt::LeftButton);
            QVERIFY(d->isVisible()); // the end before the start is refused
            choose(d->combo_qsto, 30);
            choose(d->combo_param, 4); // parameters 1..5
            QTest::mouseClick(d->Button1, Qt::LeftButton);
        });
        QTest::mouseClick(view->b_zntj, Qt::LeftButton);
        QCOMPARE(session->messages.first(), QStringLiteral("终止期数不能小于起始期数，请重新设置。"));
        const QString path = session->path(QStringLiteral("智能荐杀结果（源于数据变换）.txt"));
        QCOMPARE(catcher.opened.size(), 1);
        QCOMPARE(catcher.opened.first().toLocalFile(), path);
        const QString report = QString::fromStdString(gbk_to_utf8(read_file_bytes(path.toStdString())));
        // One result per period in the range: 2020026 to 2020030 are five, and the undrawn period
        // makes six.
        QCOMPARE(report.count(QStringLiteral("所杀号码：")), 6);
        QVERIFY(report.contains(QStringLiteral("未开奖期\r\n所杀号码：")));
        QVERIFY(report.contains(QStringLiteral("1<=使用参数范围<=5\r\n共耗时：")));
        QVERIFY(QFile::exists(session->path(QStringLiteral("database/temp.rec"))));
        QCOMPARE(view->cb_bhstyle->currentIndex(), 3);
        QCOMPARE(bh_style, 3);
        QCOMPARE(cell(view->sg_bhdb, 29, 36), before);
        QCOMPARE(view->windowTitle(), QStringLiteral("数据变换"));

        // Cancelled settings: no report, the view as it was.
        QFile::remove(path);
        on_modal<Tf_bh_search_set>(
            [](Tf_bh_search_set* d) { QTest::mouseClick(d->Button2, Qt::LeftButton); });
        QTest::mouseClick(view->b_zntj, Qt::LeftButton);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(cell(view->sg_bhdb, 29, 36), before);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }

    void a_failing_dan_formula_ends_the_run_without_a_report() {
        // The slots count from 0 and the message from 1: slot(1, 4) is reported as scheme 2,
        // formula 5. Its text ends in an operator without a right-hand side, so it cannot be
        // evaluated. Both texts are set before the run reads them.
        hmtd_fa_texts.slot(0, 0) = "3";
        hmtd_fa_texts.slot(1, 4) = "z_num1+";
        open_view();
        on_modal<Tf_bh_search_set>([](Tf_bh_search_set* d) {
            // This run shares the settings dialog with the transform kill but hides these two
            // boxes; there cb_zx is shown.
            QVERIFY(d->cb_zx->isHidden());
            QVERIFY(d->cb_yx->isHidden());
            QTest::mouseClick(d->Button1, Qt::LeftButton);
        });
        QTest::mouseClick(view->b_wjjs, Qt::LeftButton);
        QCOMPARE(session->messages.last(), QStringLiteral("第2方案第5个公式有误或无权使用该公式!"));
        QVERIFY(!QFile::exists(session->path(QStringLiteral("胆变荐杀结果（源于数据变换及胆变挖掘）.txt"))));
        // After the aborted run the grid still has all 30 draws and the selection row.
        QCOMPARE(view->sg_bhdb->model()->rowCount(), 31);
    }

    void the_interval_view_keeps_every_n_th_period_on_keno() {
        // Replaces the history from init before the view is created, since the view takes its
        // columns from the current kind.
        use_history(keno_layout, 12);
        Tf_jgcl d;
        d.resize(1400, 600);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        number_grid* g = d.sg_bhdb;
        // 80 numbers plus the period and text columns; the rows below are 12 draws plus the
        // selection row.
        QCOMPARE(g->model()->columnCount(), 82);
        QCOMPARE(g->model()->rowCount(), 13);
        // The gap boxes stay disabled until the interval mode is chosen with rb_jgqs.
        QVERIFY(!d.gb_jgqs->isEnabled());
        QVERIFY(!d.gb_qwh->isEnabled());
        QTest::mouseClick(d.rb_jgqs, Qt::LeftButton);
        QVERIFY(d.gb_jgqs->isEnabled());
        QVERIFY(d.gb_jgqs_wy->isEnabled());
        choose(d.gb_jgqs, 2);
        QCOMPARE(cp_datainfo.cp[cur_cp_index].i_jgcl_qs, 2);
        // Every third period, so that the next undrawn one (13) continues the sequence: 1, 4, 7, 10.
        QCOMPARE(g->model()->rowCount(), 5);
        QCOMPARE(cell(g, 0, 0), QStringLiteral("2020001"));
        QCOMPARE(cell(g, 3, 0), QStringLiteral("2020010"));
        choose(d.gb_jgqs, 0);
        QCOMPARE(g->model()->rowCount(), 13); // a gap of 0 keeps every period
        // Sets a gap other than 0 again, so that the last check can tell a remembered gap from a
        // cleared one after the mode is switched off.
        choose(d.gb_jgqs, 2);
        QTest::mouseClick(d.rb_nojg, Qt::LeftButton);
        QCOMPARE(g->model()->rowCount(), 13);
        QCOMPARE(cp_datainfo.cp[cur_cp_index].b_jgcl_style, 0);
        QCOMPARE(cp_datainfo.cp[cur_cp_index].i_jgcl_qs, 2); // kept for the next time
    }
};

REGISTER_APP_TEST(transform_view_test);
#include "transform_view_test.moc"

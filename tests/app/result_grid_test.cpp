/*
 * Drives the combination window's result grid through its own controls: paging, colours, the popup
 * menu, saving, loading, printing and the prediction row, plus the small dialog that asks for a
 * count per row. A test usually fills the global zh_result rows, calls show_handed_over_results so
 * that the form takes them, then presses buttons or triggers menu actions and reads labels, model
 * cells, files or the clipboard. The rows and the view state are global, so init and cleanup reset
 * them around each test. A result_session comes first in each test, before a form or dialog is
 * built.
 */
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include "app_test_support.h"
#include "combination/globals.h"
#include "combination/ui/combination_form.h"
#include "core/draw/cp_styles.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/shell/data_folder.h"
#include "core/text/atomic_file.h"
#include "named_controls.h"
#include "widgets/bet_output_dialogs.h"
#include "widgets/change_messages.h"
#include "widgets/file_dialogs.h"

namespace {

// Rows 1..count of five numbers, row r starting with (r % 30) + 1.
void write_rows(int count) {
    // Rows are stored from index 1, and the count is set last. Row 1 holds 2 to 6, row 30 holds 1
    // to 5, and row 10001 holds 12 to 16, since 10001 % 30 is 11. The largest number is 34,
    // reached when r % 30 is 29, so the rows fit the play of 5 from 35 that init chooses.
    for (int r = 1; r <= count; ++r) {
        tzh_result_rec& rec = zh_result[static_cast<size_t>(r)];
        // Clears the whole record, so that slot 6, where the paging test puts a prize, carries
        // nothing over from an earlier test.
        rec = {};
        for (int p = 1; p <= 5; ++p)
            rec.b[static_cast<size_t>(p)] = static_cast<uint8_t>(r % 30 + p);
    }
    zh_result_count = count;
}

QString cell(const QTableView* grid, int row, int column) {
    return grid->model()->index(row, column).data().toString();
}

QString header(const QTableView* grid, int column) {
    return grid->model()->headerData(column, Qt::Horizontal).toString();
}

// The number columns by the grid's rule: one label column, and the prize column when shown.
int number_columns(const QTableView* grid) {
    // The last header decides: 7 columns ending in 中奖情况 give 7 - 2 = 5, and 6 columns without it
    // give 6 - 1 = 5.
    const int columns = grid->model()->columnCount();
    return columns - (header(grid, columns - 1) == QStringLiteral("中奖情况") ? 2 : 1);
}

// The window session with app_dir in its folder, where the dialogs start and the print file goes.
class result_session : public app_session {
public:
    result_session() { prepare_data_folder(path(QString()).toStdString(), ""); }
};

// Takes the place of the window's broadcaster and keeps the chart messages in the order sent, so
// that a test can count them. Messages sent through broadcast_message are dropped.
class chart_broadcasts : public change_broadcaster {
public:
    void broadcast_message(int) override {}
    void broadcast_to_charts(int msg) override { sent << msg; }
    QList<int> sent;
};

} // namespace

class result_grid_test : public QObject {
    Q_OBJECT
private slots:
    void init() {
        use_lotto_kind(5, 35, "原始玩法");
        // The paging test switches show_prize on; without a fresh view state the following tests
        // would start with the prize column showing.
        zh_view = zh_result_view_state{};
    }
    void cleanup() {
        // The hooks capture a list local to their test, so one left in place would write to a
        // destroyed object at the next file dialog.
        set_file_dialog_hook({});
        zh_result_count = 0;
    }

    void handed_over_rows_page_ten_thousand_at_a_time() {
        result_session session;
        Tf_zh form;
        form.show();
        QCOMPARE(named_child<QLabel>(&form, "l_zh_pageinfo")->text(), QStringLiteral("第0页/ 0页"));
        // One row more than a page holds, so 10001 rows need two pages and the second has a single
        // row.
        write_rows(10001);
        form.show_handed_over_results(5);
        QTableView* grid = named_child<QTableView>(&form, "sg_zqresult");
        QCOMPARE(named_child<QLabel>(&form, "l_zhgl_tzresult")->text(),
                 QStringLiteral("投注结果：共10001注"));
        QCOMPARE(named_child<QLabel>(&form, "l_zh_pageinfo")->text(), QStringLiteral("第1页/ 2页"));
        QVERIFY(form.b_contfilter->isEnabled());
        QCOMPARE(grid->model()->rowCount(), 10000);
        QCOMPARE(header(grid, 0), QStringLiteral("序号"));
        QCOMPARE(header(grid, 5), QStringLiteral("号5"));
        QCOMPARE(number_columns(grid), 5);
        // The label counts through the whole list, not within the page: model row 0 is 第1条 here
        // and 第10001条 on page 2.
        QCOMPARE(cell(grid, 0, 0), QStringLiteral("第1条"));
        QCOMPARE(cell(grid, 0, 1), QStringLiteral("02"));

        press(&form, "b_zh_nextpage");
        QCOMPARE(named_child<QLabel>(&form, "l_zh_pageinfo")->text(), QStringLiteral("第2页/ 2页"));
        QCOMPARE(grid->model()->rowCount(), 1);
        QCOMPARE(cell(grid, 0, 0), QStringLiteral("第10001条"));
        // Stepping past an end leaves the page as it is: next on page 2 stays on 2, and prior on
        // page 1 stays on 1.
        press(&form, "b_zh_nextpage");
        QCOMPARE(named_child<QLabel>(&form, "l_zh_pageinfo")->text(), QStringLiteral("第2页/ 2页"));
        press(&form, "b_zh_firstpage");
        press(&form, "b_zh_priorpage");
        QCOMPARE(named_child<QLabel>(&form, "l_zh_pageinfo")->text(), QStringLiteral("第1页/ 2页"));
        press(&form, "b_zh_lastpage");
        QCOMPARE(cell(grid, 0, 0), QStringLiteral("第10001条"));

        // The prize column comes and goes with its flag; the rule still finds five numbers.
        zh_result[10001].b[6] = 4;
        zh_view.show_prize = 1;
        // The page is rebuilt in place. Page 2 is still current, so model row 0 is row 10001 and
        // its slot 6 supplies the 4. One label, five numbers and the prize make 7 columns.
        form.show_result_page();
        QCOMPARE(grid->model()->columnCount(), 7);
        QCOMPARE(header(grid, 6), QStringLiteral("中奖情况"));
        QCOMPARE(cell(grid, 0, 6), QStringLiteral("4"));
        QCOMPARE(number_columns(grid), 5);

        // Rows removed under the page: the header alone, until the user pages back.
        zh_result_count = 10000;
        // The page number is kept while the page count is worked out again: 10000 rows need one
        // page, so the label reads 2 of 1 and the page has no rows. One step back shows page 1
        // with all 10000.
        form.show_result_page();
        QCOMPARE(named_child<QLabel>(&form, "l_zh_pageinfo")->text(), QStringLiteral("第2页/ 1页"));
        QCOMPARE(grid->model()->rowCount(), 0);
        press(&form, "b_zh_priorpage");
        QCOMPARE(grid->model()->rowCount(), 10000);
    }

    void cells_take_the_grid_colours() {
        result_session session;
        Tf_zh form;
        write_rows(3);
        form.show_handed_over_results(5);
        const QAbstractItemModel* model = named_child<QTableView>(&form, "sg_zqresult")->model();
        auto colour = [model](int row, int column, int role) {
            return model->index(row, column).data(role).value<QBrush>().color();
        };
        QCOMPARE(colour(0, 0, Qt::BackgroundRole), QColor(251, 232, 210));
        QCOMPARE(colour(0, 0, Qt::ForegroundRole), QColor(0, 0, 255));
        QCOMPARE(colour(2, 3, Qt::BackgroundRole), QColor(206, 255, 255));
        QCOMPARE(colour(2, 3, Qt::ForegroundRole), QColor(0, 0, 0));
        QCOMPARE(model->headerData(2, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(),
                 QColor(255, 203, 179));
    }

    void the_menu_lists_every_item_in_order() {
        result_session session;
        Tf_zh form;
        form.show();
        QStringList items, enabled;
        for (QAction* action : named_child<QMenu>(&form, "pm_result")->actions()) {
            items << (action->isSeparator() ? QStringLiteral("-") : action->text());
            if (action->isEnabled() && !action->isSeparator())
                enabled << action->text();
        }
        QCOMPARE(items, QStringList({"直转组",   "组转直",   "复制组号",   "保存组号",           "载入组号",
                                     "打印组号", "-",        "加到预测区", "清除预测区",         "-",
                                     "添加组号", "删除组号", "修改组号",   "滤除组号",           "清空组号",
                                     "-",        "交集运算", "-",          "恢复到原始投注结果", "对奖"}));
        // Four of the 20 entries are separators, so 16 items must be enabled, even though no rows
        // have been handed over yet.
        QCOMPARE(enabled.size(), items.size() - items.count(QStringLiteral("-")));
        QTest::mousePress(named_child<QPushButton>(&form, "b_result"), Qt::LeftButton);
        QTRY_VERIFY(named_child<QMenu>(&form, "pm_result")->isVisible());
        named_child<QMenu>(&form, "pm_result")->close();
        QTest::mouseRelease(named_child<QPushButton>(&form, "b_result"), Qt::LeftButton);
    }

    void save_and_load_go_through_the_file_dialogs() {
        result_session session;
        Tf_zh form;
        form.show();
        write_rows(3);
        form.show_handed_over_results(5);
        QList<file_dialog_request> asked;
        // The answer has neither a folder nor an extension, yet the rows must end up in mine.txt
        // in the session's folder.
        set_file_dialog_hook([&asked](const file_dialog_request& request) {
            asked << request;
            return QStringLiteral("mine");
        });
        named_child<QMenu>(&form, "pm_result")->findChild<QAction*>(QStringLiteral("n_savezh"))->trigger();
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked[0].save);
        QCOMPARE(asked[0].title, QStringLiteral("保存组号结果"));
        QCOMPARE(QDir(asked[0].folder).canonicalPath(), QDir(session.path(".")).canonicalPath());
        const QString saved = session.path("mine.txt");
        QCOMPARE(QString::fromStdString(read_file_bytes(saved.toStdString())),
                 QStringLiteral("02 03 04 05 06\r\n03 04 05 06 07\r\n04 05 06 07 08\r\n"));

        // A list of six numbers shows six columns whatever the play.
        write_file_atomic(session.path("six.txt").toStdString(), "01 02 03 04 05 06\r\n07 08 09 10 11 12\n");
        set_file_dialog_hook([&asked](const file_dialog_request& request) {
            asked << request;
            return QStringLiteral("six.txt");
        });
        // Switched off by hand because the first hand-over may already have enabled it; the check
        // after loading then proves that loading enables it too.
        form.b_contfilter->setEnabled(false);
        named_child<QMenu>(&form, "pm_result")->findChild<QAction*>(QStringLiteral("n_loadzh"))->trigger();
        QCOMPARE(asked[1].title, QStringLiteral(" 打开组号结果存储文件"));
        QVERIFY(!asked[1].save);
        QCOMPARE(named_child<QLabel>(&form, "l_zhgl_tzresult")->text(), QStringLiteral("投注结果：共2注"));
        QCOMPARE(named_child<QLabel>(&form, "l_zh_pageinfo")->text(), QStringLiteral("第1页/ 1页"));
        QCOMPARE(number_columns(named_child<QTableView>(&form, "sg_zqresult")), 6);
        QCOMPARE(cell(named_child<QTableView>(&form, "sg_zqresult"), 1, 6), QStringLiteral("12"));
        QVERIFY(form.b_contfilter->isEnabled());

        // The clipboard text ends both lines with CR LF although the second line of the file ended
        // in a bare LF, so the text is built from the rows and not from the file.
        named_child<QMenu>(&form, "pm_result")->findChild<QAction*>(QStringLiteral("n_copyzh"))->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("01 02 03 04 05 06\r\n07 08 09 10 11 12\r\n"));

        named_child<QMenu>(&form, "pm_result")
            ->findChild<QAction*>(QStringLiteral("n_zq_clearzh"))
            ->trigger();
        QCOMPARE(named_child<QLabel>(&form, "l_zhgl_tzresult")->text(), QStringLiteral("投注结果：共0注"));
        QCOMPARE(named_child<QTableView>(&form, "sg_zqresult")->model()->rowCount(), 0);
        QCOMPARE(number_columns(named_child<QTableView>(&form, "sg_zqresult")), 5);
    }

    void print_asks_for_the_separator_and_opens_the_file() {
        result_session session;
        // This dialog is a global that outlives the test. It is made only when there is none, and
        // its separator is put back at the end, because the checks below expect the default
        // choice.
        if (!f_printzh)
            f_printzh = new Tf_printzh;
        QCOMPARE(f_printzh->cb_redandred->currentText(), QStringLiteral("空格"));
        QCOMPARE(f_printzh->cb_redandblue->currentText(), QStringLiteral(":"));
        QCOMPARE(f_printzh->cb_redandred->count(), 6);
        Tf_zh form;
        write_rows(2);
        form.show_handed_over_results(5);
        url_catcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        // Queued before the trigger, because the print action waits for the dialog's answer and
        // the timer can only fire inside that wait.
        QTimer::singleShot(0, [] {
            f_printzh->cb_redandred->setCurrentText(QStringLiteral(","));
            f_printzh->b_ok->click();
        });
        named_child<QMenu>(&form, "pm_result")->findChild<QAction*>(QStringLiteral("n_printzh"))->trigger();
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        const QString path = session.path("temppadnote.txt");
        QCOMPARE(catcher.opened,
                 QList<QUrl>({QUrl::fromLocalFile(QString::fromStdString(app_dir + "temppadnote.txt"))}));
        QCOMPARE(QString::fromStdString(read_file_bytes(path.toStdString())),
                 QStringLiteral("02,03,04,05,06\r\n03,04,05,06,07\r\n"));
        f_printzh->cb_redandred->setCurrentText(QStringLiteral("空格"));
    }

    void the_prediction_row_takes_the_chosen_row_once() {
        result_session session;
        chart_broadcasts charts;
        set_change_broadcaster(&charts);
        Tf_zh form;
        form.show();
        // The row to choose lies on page 2, which also checks that the page offset is applied:
        // model row 0 there is stored row 10001, starting with 12, and not row 1, starting with 2.
        write_rows(10001);
        form.show_handed_over_results(5);
        QAction* add = named_child<QMenu>(&form, "pm_result")->findChild<QAction*>(QStringLiteral("N5"));
        QAction* clear =
            named_child<QMenu>(&form, "pm_result")->findChild<QAction*>(QStringLiteral("n_clearpredict"));
        clear->trigger();
        QVERIFY(charts.sent.isEmpty());
        add->trigger();
        QCOMPARE(session.messages, QStringList({"请先在上边的列表中选择一组号码"}));
        press(&form, "b_zh_nextpage");
        click_cell(named_child<QTableView>(&form, "sg_zqresult"), 0, 2);
        add->trigger();
        // A second add overwrites the prediction row instead of stacking another: two broadcasts
        // go out, but the table only grows from 30 records to 31.
        add->trigger();
        QCOMPARE(charts.sent, QList<int>({WM_DATA_CHANGED, WM_DATA_CHANGED}));
        QCOMPARE(work_dm->record_count(), 31);
        const tdm_rec& row = work_dm->record(31);
        QCOMPARE(row.fields[0], PREDICT_QH);
        QCOMPARE(row.fields[1], 10001 % 30 + 1);
        QCOMPARE(row.fields[6], 0); // the kind has no second area: nothing past the bet is written
        clear->trigger();
        QCOMPARE(work_dm->record_count(), 30);
        QCOMPARE(charts.sent.size(), 3);
        // charts is a local, so the global pointer to it must be cleared before it is destroyed.
        set_change_broadcaster(nullptr);
    }

    void the_per_row_dialog_keeps_the_value_on_a_bad_text() {
        result_session session;
        Tf_zh_gs dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("组号格式"));
        int32_t value = 10;
        QTimer::singleShot(0, [&dialog] {
            dialog.Edit1->setText(QStringLiteral("x"));
            dialog.Button1->click();
        });
        // The text is converted before the value is stored, so x raises convert_error and the
        // caller keeps its 10.
        QVERIFY_THROWS_EXCEPTION(convert_error, dialog.ask_count_per_row(value));
        QCOMPARE(value, 10);
        QTimer::singleShot(0, [&dialog] {
            QCOMPARE(dialog.Edit1->text(), QStringLiteral("10"));
            dialog.Edit1->setText(QStringLiteral("7"));
            dialog.Button1->click();
        });
        QVERIFY(dialog.ask_count_per_row(value));
        QCOMPARE(value, 7);
    }
};

REGISTER_APP_TEST(result_grid_test);
#include "result_grid_test.moc"

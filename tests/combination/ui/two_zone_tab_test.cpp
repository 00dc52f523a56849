/*
 * Tests the page that joins main-area results with second-area results into full rows, and what is
 * then done with the rows: prize check, hand edits, prediction row, save, load and print. The
 * tests write the result lists straight into global arrays or run a second-area filter, then press
 * b_kszh and compare the grid as text. The kind must be current before the form and the results
 * are made, since the columns, the captions and zh_result_numbers follow from it. The arrays and
 * the row list outlive a test, so they are emptied after each one.
 */
#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QUrl>
#include <QtTest>

#include "app_test_support.h"
#include "combination/globals.h"
#include "combination/second_area_filters.h"
#include "combination/second_area_state.h"
#include "combination/two_zone.h"
#include "combination/ui/combination_form.h"
#include "combination/ui/result_dialogs.h"
#include "combination/ui/two_zone_tab.h"
#include "core/draw/cp_styles.h"
#include "core/draw/datainfo.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "formula/globals.h"
#include "history_fixture.h"
#include "widgets/bet_output_dialogs.h"
#include "widgets/change_messages.h"
#include "widgets/file_dialogs.h"
#include "widgets/row_edit_dialog.h"

namespace {

// A shipped kind with its captions and a few draws of it in work_dm.
void use_shipped_kind(int kind) {
    // The kind is an index into the shipped styles: 1 has six main numbers and one blue, 2 has
    // five and two. The counts are valid only after apply_cur_cp(), and the layout and the draws
    // are then built from them.
    create_formula_engine();
    shipped_cp_styles(cp_styles);
    cur_cp_index = kind;
    apply_cur_cp();
    main_count = cp_main_count;
    sub_count = cp_sub_count;
    cp_datainfo.cp[cur_cp_index].str_playway_name = "原始玩法";
    use_layout(shipped_kind_layout(main_count, sub_count));
    // Period 2024001: 01..main_count and 01..sub_count.
    std::vector<int> first, second;
    for (int i = 1; i <= main_count; ++i)
        first.push_back(i);
    for (int i = 1; i <= sub_count; ++i)
        first.push_back(i);
    for (int i = 1; i <= main_count + sub_count; ++i)
        second.push_back(i + 10);
    fill_work_dm({first, second}, 2024001);
    // The cursor is left on the second draw, whose numbers start at 11, so a prize check that used
    // the current record instead of the typed period would give other results.
    work_dm->last();
}

void set_main_results(const std::vector<std::vector<int>>& rows) {
    zh_result_count = 0;
    for (const std::vector<int>& numbers : rows) {
        // Both the rows and the numbers in b count from 1: {1, 2, 3, 4, 5} as the first row fills
        // b[1] to b[5] of zh_result[1], and index 0 stays unused.
        tzh_result_rec& rec = zh_result[static_cast<size_t>(++zh_result_count)];
        rec = {};
        for (size_t p = 0; p < numbers.size(); ++p)
            rec.b[p + 1] = static_cast<uint8_t>(numbers[p]);
    }
    // The count comes from main_count and not from the rows, so use_shipped_kind() must run first
    // and the rows passed in must have that many numbers.
    zh_result_numbers = main_count;
}

void set_second_results(const std::vector<std::vector<int>>& rows) {
    zh_fq_result_count = 0;
    for (const std::vector<int>& numbers : rows) {
        // Rows count from 1 as in the main results, but the numbers inside a row count from 0: {3,
        // 4} gives rec[0] = 3 and rec[1] = 4.
        auto& rec = zh_fq_result[static_cast<size_t>(++zh_fq_result_count)];
        rec = {};
        for (size_t p = 0; p < numbers.size(); ++p)
            rec[p] = static_cast<uint8_t>(numbers[p]);
    }
}

// Column 0, the running number, is left out, so a row compares as its numbers followed, after a
// prize check, by the prize name.
QStringList grid_rows(const QTableView* grid) {
    const QAbstractItemModel* model = grid->model();
    QStringList rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 1; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString();
        rows << cells.join(QLatin1Char(' '));
    }
    return rows;
}

QStringList headers(const QTableView* grid) {
    QStringList out;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        out << grid->model()->headerData(c, Qt::Horizontal).toString();
    return out;
}

// Records the chart messages in the order they are sent and ignores the other broadcast. It is
// installed as a plain pointer, so the test has to put nullptr back before this object goes out of
// scope.
class chart_broadcasts : public change_broadcaster {
public:
    void broadcast_message(int) override {}
    void broadcast_to_charts(int msg) override { sent << msg; }
    QList<int> sent;
};

// The workbench showing its two-zone tab.
struct two_zone_bench {
    two_zone_bench() {
        form.resize(1200, 800);
        form.show();
        form.PageControl1->setCurrentWidget(form.ts_sqzh);
        tab = form.ts_sqzh;
    }
    void trigger(const char* item) {
        // The action is triggered without opening the menu, so it works on the grid's current row
        // and no mouse position plays a part.
        tab->pm_sqgl->findChild<QAction*>(QString::fromLatin1(item))->trigger();
    }
    void select(int grid_row) { tab->sg_sqzh->setCurrentIndex(tab->sg_sqzh->model()->index(grid_row, 1)); }
    QStringList rows() const { return grid_rows(tab->sg_sqzh); }
    Tf_zh form;
    // Points to a page owned by form, so it is valid only while form lives.
    sqzh_tab* tab = nullptr;
};

// Answers the prize dialog with a typed period.
void answer_prize_dialog(const QString& period, bool ok = true) {
    // This must be called before the click on Button14, which does not return until the dialog is
    // closed. The arguments are captured by value because the handler runs after this function has
    // returned.
    on_modal<Tf_checkreward>([period, ok](Tf_checkreward* d) {
        QTest::keyClicks(d->me_qs, period);
        (ok ? d->b_ok : d->b_cancel)->click();
    });
}

} // namespace

class two_zone_tab_test : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this slot after each test function, also after a failed one, so rows left in
    // the global lists do not reach the next test.
    void cleanup() {
        zh_result_count = 0;
        zh_fq_result_count = 0;
        clear_sq_rows();
    }

    void full_matching_and_the_prize_check_on_the_five_plus_two_kind() {
        app_session session;
        use_shipped_kind(2);
        two_zone_bench bench;
        sqzh_tab* tab = bench.tab;
        QTabWidget* pages = bench.form.PageControl1;
        QVERIFY(pages->isTabVisible(pages->indexOf(tab)));
        QCOMPARE(pages->tabText(pages->indexOf(tab)), QStringLiteral("双区匹配"));
        QCOMPARE(tab->l_sqzh_zs->text(), QStringLiteral("投注结果："));
        QCOMPARE(tab->me_zh_jxzh->text(), QStringLiteral("10"));
        QCOMPARE(tab->cb_sqzh_style->currentText(), QStringLiteral("顺序匹配"));

        // Draw 2024001 of the history: 01 02 03 04 05 + 01 02. The second-zone filter over the
        // pool 01 02 03 gives the pairs 01 02, 01 03, 02 03.
        set_main_results({{1, 2, 3, 4, 5}, {1, 2, 3, 9, 10}, {20, 21, 22, 23, 24}});
        reset_fq_conds(zh_fq, zh_zq);
        // Taking 4 to 12 out of the pool leaves three numbers and so 3 * 2 / 2 = 3 pairs.
        for (int n = 4; n <= 12; ++n)
            zh_zq.fq_selectable[static_cast<size_t>(n)] = 0;
        QVERIFY(run_fq_filter(zh_fq, zh_zq).ran);
        QCOMPARE(zh_fq_result_count, 3);
        tab->cb_sqzh_style->setCurrentText(QStringLiteral("全组合匹配"));
        tab->b_kszh->click();
        // Full matching joins each of the 3 main rows with each of the 3 pairs, 3 * 3 = 9. The
        // main row is the outer loop, so the fourth row is the second main row with the first
        // pair.
        QCOMPARE(tab->l_sqzh_zs->text(), QStringLiteral("投注结果：共9注"));
        QCOMPARE(headers(tab->sg_sqzh),
                 QStringList({"序号", "主号1", "主号2", "主号3", "主号4", "主号5", "副号6", "副号7"}));
        QCOMPARE(bench.rows().mid(0, 4), QStringList({"01 02 03 04 05 01 02", "01 02 03 04 05 01 03",
                                                      "01 02 03 04 05 02 03", "01 02 03 09 10 01 02"}));

        answer_prize_dialog(QStringLiteral("2024001"), false);
        tab->Button14->click();
        // A cancelled check adds no column: the running number and seven numbers make 8.
        QCOMPARE(tab->sg_sqzh->model()->columnCount(), 8);

        answer_prize_dialog(QStringLiteral("2024001"));
        tab->Button14->click();
        QCOMPARE(headers(tab->sg_sqzh).last(), QStringLiteral("中奖情况"));
        // The check also reorders the rows: they go by prize with the rows without one last, and
        // rows of the same prize keep their earlier order, as 01 03 before 02 03 shows.
        QCOMPARE(bench.rows(), QStringList({"01 02 03 04 05 01 03 三等奖", "01 02 03 04 05 02 03 三等奖",
                                            "01 02 03 04 05 01 02 四等奖", "01 02 03 09 10 01 03 五等奖",
                                            "01 02 03 09 10 02 03 五等奖", "20 21 22 23 24 01 03 六等奖",
                                            "20 21 22 23 24 02 03 六等奖", "01 02 03 09 10 01 02 未中奖",
                                            "20 21 22 23 24 01 02 未中奖"}));
        // The counts add up to the 9 rows: 2 + 1 + 2 + 2 with a prize and 2 without.
        QCOMPARE(
            tab->m_reward->toPlainText(),
            QStringLiteral("一等奖:0个;二等奖:0个;三等奖:2个;四等奖:1个;五等奖:2个;六等奖:2个;未中奖:2个"));
        const QFontMetrics fm(tab->sg_sqzh->font());
        QVERIFY(tab->sg_sqzh->columnWidth(8) >= fm.horizontalAdvance(QStringLiteral("中奖情况")));
        QCOMPARE(f_checkreward->l_zh->text(), QStringLiteral("主号"));
        QCOMPARE(f_checkreward->l_spec->text(), QStringLiteral("副号"));

        // Without second-area results the area's own caption says what is missing.
        zh_fq_result_count = 0;
        tab->b_kszh->click();
        QCOMPARE(session.messages, QStringList({"副号没有过滤结果，请先得出副号过滤结果"}));
        // The refusal comes before the old rows are touched, so the 9 rows stay.
        QCOMPARE(tab->sg_sqzh->model()->rowCount(), 9);
    }

    void the_blue_kind_pairs_in_turn_and_heads_the_blue_column_alone() {
        app_session session;
        use_shipped_kind(1);
        two_zone_bench bench;
        sqzh_tab* tab = bench.tab;
        set_main_results({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}, {1, 2, 3, 8, 9, 10}});
        // The blue-number filter without conditions keeps every number 01..16.
        reset_blue_conds(zh_blue);
        QVERIFY(run_blue_filter(zh_blue).ran);
        QCOMPARE(zh_fq_result_count, 16);
        tab->b_kszh->click();
        QCOMPARE(headers(tab->sg_sqzh).last(), QStringLiteral("蓝号"));
        // Pairing in turn gives one row for each main row, the first with the first blue number
        // and so on. Three main rows use 01 to 03, and the other 13 blue numbers are left over.
        QCOMPARE(bench.rows(),
                 QStringList({"01 02 03 04 05 06 01", "01 02 03 04 05 07 02", "01 02 03 08 09 10 03"}));
        answer_prize_dialog(QStringLiteral("2024001"));
        tab->Button14->click();
        // Against the draw 01 02 03 04 05 06 + 01 the first row matches in full, the second has
        // five main numbers but not the blue one, and the third has three main numbers and not the
        // blue one.
        QCOMPARE(bench.rows(), QStringList({"01 02 03 04 05 06 01 一等奖", "01 02 03 04 05 07 02 四等奖",
                                            "01 02 03 08 09 10 03 未中奖"}));
        QVERIFY(session.messages.isEmpty());

        // The field says how many rows b_zh_jxhm makes. They replace the checked rows, so the
        // prize column goes and the count falls from 9 to 8.
        tab->me_zh_jxzh->setText(QStringLiteral("5"));
        tab->b_zh_jxhm->click();
        QCOMPARE(tab->l_sqzh_zs->text(), QStringLiteral("投注结果：共5注"));
        QCOMPARE(tab->sg_sqzh->model()->columnCount(), 8);
    }

    void the_row_menu_edits_adds_deletes_and_fills_the_prediction_row() {
        app_session session;
        use_shipped_kind(2);
        chart_broadcasts charts;
        set_change_broadcaster(&charts);
        two_zone_bench bench;
        sqzh_tab* tab = bench.tab;
        set_main_results({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}});
        // There are two main rows but only one pair, so pairing in turn uses 03 04 for both.
        set_second_results({{3, 4}});
        tab->b_kszh->click();

        // Nothing chosen: each item says so.
        for (const char* item : {"MenuItem1", "MenuItem8", "MenuItem9"})
            bench.trigger(item);
        QCOMPARE(session.messages,
                 QStringList({"请先在上边的列表中选择一组号码", "请先在上边的列表中选择一组需要删除的号码",
                              "请先在上边的列表中选择一组需要修改的号码"}));
        session.messages.clear();

        // 修改: the row's numbers in the masked edits; an empty second area is refused.
        Tf_xgzh* editor = row_edit_dialog();
        // The same dialog object serves the edits that follow, so a known title is set here to see
        // that it is restored afterwards.
        editor->setWindowTitle(QStringLiteral("修改组号"));
        bench.select(1);
        // The values are copied out while the dialog is open, because its fields have been emptied
        // by the time trigger() returns.
        QString shown_main, shown_sub;
        bool period_hidden = false;
        on_modal<Tf_xgzh>([&](Tf_xgzh* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("修改"));
            shown_main = d->e_zh->text();
            shown_sub = d->e_spec->text();
            period_hidden = d->e_qs->isHidden();
            d->e_spec->clear();
            d->b_ok->click();
        });
        bench.trigger("MenuItem9");
        QCOMPARE(shown_main, QStringLiteral("06-07-08-09-10"));
        QCOMPARE(shown_sub, QStringLiteral("03-04"));
        QVERIFY(period_hidden);
        QCOMPARE(session.messages, QStringList({"副号不能为空"}));
        QCOMPARE(bench.rows().last(), QStringLiteral("06 07 08 09 10 03 04"));
        QCOMPARE(editor->windowTitle(), QStringLiteral("修改组号"));
        // The input mask keeps its dashes even when no digit is entered, so they are removed
        // before the test for empty.
        QVERIFY(editor->e_zh->text().remove(QLatin1Char('-')).isEmpty());

        // Only the main numbers are typed; the second area 03-04 is filled in from the row and
        // must survive. The 11 stays in first place, so an edit does not sort.
        on_modal<Tf_xgzh>([](Tf_xgzh* d) {
            d->e_zh->setText(QStringLiteral("11-07-08-09-10"));
            d->b_ok->click();
        });
        bench.trigger("MenuItem9");
        QCOMPARE(bench.rows().last(), QStringLiteral("11 07 08 09 10 03 04"));

        // 添加组号 keeps the order typed; cancel adds nothing.
        on_modal<Tf_xgzh>([](Tf_xgzh* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("添加组号"));
            QVERIFY(!d->e_spec->isHidden());
            d->e_zh->setText(QStringLiteral("35-01-02-03-04"));
            d->e_spec->setText(QStringLiteral("12-01"));
            d->b_ok->click();
        });
        bench.trigger("MenuItem7");
        on_modal<Tf_xgzh>([](Tf_xgzh* d) { d->b_cancel->click(); });
        bench.trigger("MenuItem7");
        QCOMPARE(bench.rows(),
                 QStringList({"01 02 03 04 05 03 04", "11 07 08 09 10 03 04", "35 01 02 03 04 12 01"}));
        QCOMPARE(tab->l_sqzh_zs->text(), QStringLiteral("投注结果：共3注"));

        bench.select(0);
        bench.trigger("MenuItem8");
        QCOMPARE(bench.rows().first(), QStringLiteral("11 07 08 09 10 03 04"));
        QCOMPARE(tab->l_sqzh_zs->text(), QStringLiteral("投注结果：共2注"));

        // 加到预测区 writes both areas and tells the charts; 清除预测区 takes the row away again.
        const int32_t records = work_dm->record_count();
        bench.select(1);
        bench.trigger("MenuItem1");
        QCOMPARE(work_dm->record_count(), records + 1);
        // This refers to the record inside work_dm, so it has to be read before MenuItem2 removes
        // that record.
        const tdm_rec& row = work_dm->record(records + 1);
        QCOMPARE(row.fields[0], PREDICT_QH);
        // Fields 1 to 5 take the main numbers and fields 6 and 7 the second area, in the order of
        // the row; field 8 stays 0 because this kind has seven numbers.
        QCOMPARE(std::vector<int32_t>(row.fields + 1, row.fields + 9),
                 std::vector<int32_t>({35, 1, 2, 3, 4, 12, 1, 0}));
        bench.trigger("MenuItem2");
        QCOMPARE(work_dm->record_count(), records);
        // No prediction row is left, so this trigger sends nothing: the two messages expected
        // below come from the adding and the first removal.
        bench.trigger("MenuItem2");
        QCOMPARE(charts.sent, QList<int>({WM_DATA_CHANGED, WM_DATA_CHANGED}));
        set_change_broadcaster(nullptr);
        QCOMPARE(session.messages, QStringList({"副号不能为空"}));
    }

    void the_row_list_saves_and_loads_and_a_refused_file_keeps_the_rows() {
        app_session session;
        use_shipped_kind(2);
        two_zone_bench bench;
        set_main_results({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}});
        reset_fq_conds(zh_fq, zh_zq);
        // With 05 fixed the first pair is 01 05 instead of 01 02, as the first saved line below
        // shows.
        zh_zq.fq_fixed[5] = -1;
        QVERIFY(run_fq_filter(zh_fq, zh_zq).ran);
        bench.tab->b_kszh->click();
        const QStringList rows = bench.rows();
        QList<file_dialog_request> asked;
        QString answer = QStringLiteral("rows");
        // Both locals are captured by reference, so assigning to answer changes what the next
        // dialog returns, and the hook has to be removed before they go out of scope.
        set_file_dialog_hook([&](const file_dialog_request& request) {
            asked << request;
            return answer;
        });
        bench.trigger("MenuItem4");
        QCOMPARE(asked.last().title, QStringLiteral("保存组号结果"));
        // The name was answered without an extension, yet the file is rows.txt. A saved line has a
        // space after each number, the last included, and ends with a carriage return and a line
        // feed.
        QCOMPARE(QString::fromStdString(read_file_bytes(session.path("rows.txt").toStdString()))
                     .section("\r\n", 0, 0),
                 QStringLiteral("01 02 03 04 05 01 05 "));

        // The rows are cleared first, so what the grid shows after the load has come from the
        // file.
        clear_sq_rows();
        answer = QStringLiteral("rows.txt");
        bench.trigger("MenuItem5");
        QCOMPARE(asked.last().title, QStringLiteral(" 打开组号结果存储文件"));
        QCOMPARE(bench.rows(), rows);
        QCOMPARE(bench.tab->l_sqzh_zs->text(), QStringLiteral("投注结果：共2注"));
        QVERIFY(session.messages.isEmpty());

        // A short line, and a list longer than the rows can hold, change nothing.
        std::string too_long;
        // The loop runs once more than SQ_CAPACITY, so the file is too long by exactly one line.
        for (int i = 0; i <= SQ_CAPACITY; ++i)
            too_long += "01 02 03 04 05 06 07 \r\n";
        // The first line is good and the second has three numbers instead of seven, so rows must
        // not be replaced line by line while the file is still being read.
        write_file_atomic(session.path("short.txt").toStdString(), "01 02 03 04 05 06 07 \r\n01 02 03\r\n");
        write_file_atomic(session.path("long.txt").toStdString(), too_long);
        for (const char* name : {"short.txt", "long.txt"}) {
            session.messages.clear();
            answer = QString::fromLatin1(name);
            bench.trigger("MenuItem5");
            QCOMPARE(session.messages.size(), 1);
            QCOMPARE(bench.rows(), rows);
        }
        set_file_dialog_hook({});
    }

    void print_writes_the_rows_with_both_separators_and_opens_them() {
        app_session session;
        use_shipped_kind(2);
        two_zone_bench bench;
        set_main_results({{1, 2, 3, 4, 5}});
        set_second_results({{6, 7}});
        bench.tab->b_kszh->click();
        // The print dialog is a global, so it is made only if it does not exist yet, and it is
        // kept after the test.
        if (!f_printzh)
            f_printzh = new Tf_printzh;
        url_catcher catcher;
        // Opening a local file now calls the slot open of catcher instead of starting another
        // program. The handler is taken off again before catcher is destroyed.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        // This first print is cancelled. The list of opened files holds a single entry at the end,
        // so cancelling opens nothing.
        on_modal<Tf_printzh>([](Tf_printzh* d) { d->b_cancel->click(); });
        bench.tab->b_zh_print->click();
        on_modal<Tf_printzh>([](Tf_printzh* d) {
            d->cb_redandred->setCurrentText(QStringLiteral(","));
            d->cb_redandblue->setCurrentText(QStringLiteral("+"));
            d->b_ok->click();
        });
        bench.tab->b_zh_print->click();
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        const std::string path = app_dir + "temppadnote.txt";
        QCOMPARE(catcher.opened, QList<QUrl>({QUrl::fromLocalFile(QString::fromStdString(path))}));
        // The comma stands between numbers of the same area and the plus sign between the two
        // areas, with no separator at the end of the line.
        QCOMPARE(QString::fromStdString(read_file_bytes(path)), QStringLiteral("01,02,03,04,05+06,07\r\n"));
        // The choices stay in the global dialog, so they are set back for whoever uses it next.
        f_printzh->cb_redandred->setCurrentText(QStringLiteral("空格"));
        f_printzh->cb_redandblue->setCurrentText(QStringLiteral(":"));
    }

    void a_change_to_another_layout_empties_the_rows() {
        app_session session;
        use_shipped_kind(2);
        two_zone_bench bench;
        set_main_results({{1, 2, 3, 4, 5}});
        set_second_results({{6, 7}});
        bench.tab->b_kszh->click();
        bench.form.deliver(WM_KIND_CHANGED);
        QCOMPARE(bench.tab->sg_sqzh->model()->rowCount(), 1);
        use_shipped_kind(1);
        bench.form.deliver(WM_KIND_CHANGED);
        // Five plus two and six plus one both make seven numbers and eight columns, so the rows
        // are dropped because the split has changed and not because of the total.
        QCOMPARE(bench.tab->sg_sqzh->model()->rowCount(), 0);
        QCOMPARE(headers(bench.tab->sg_sqzh).last(), QStringLiteral("蓝号"));
        QCOMPARE(bench.tab->l_sqzh_zs->text(), QStringLiteral("投注结果：共0注"));
    }
};

REGISTER_APP_TEST(two_zone_tab_test);

#include "two_zone_tab_test.moc"

/*
 * Edits the workbench's bet results through the items of its result menu and checks the grid, the
 * count label and the messages. bench_form writes rows into the global zh_result table and has its
 * Tf_zh show them; an on_modal handler, registered before the item is triggered, then operates the
 * dialog the item opens. Grid rows are read back as joined text, so label, numbers and prize are
 * compared together. Results, view state and transform map are globals shared between the tests,
 * which is why init and cleanup reset them around each one.
 */
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

#include "app_test_support.h"
#include "combination/globals.h"
#include "combination/ui/combination_form.h"
#include "combination/ui/condition_dialogs.h"
#include "combination/ui/result_dialogs.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "named_controls.h"
#include "widgets/file_dialogs.h"
#include "widgets/row_edit_dialog.h"
#include "widgets/text_dialogs.h"

namespace {

// The grid's rows as texts: the row label, then the numbers (and the prize) joined by blanks.
QStringList grid_rows(const QTableView* grid) {
    const QAbstractItemModel* model = grid->model();
    QStringList rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString();
        rows << cells.join(QLatin1Char(' '));
    }
    return rows;
}

// Tells whether the prize column is showing: the last header is 号5 for plain rows of five numbers
// and 中奖情况 after a prize check.
QString last_header(const QTableView* grid) {
    return grid->model()->headerData(grid->model()->columnCount() - 1, Qt::Horizontal).toString();
}

// Both the records and the numbers inside them count from 1, so index 0 stays unused. The count is
// raised before it serves as index: the first row {1, 2, 3, 4, 5} lands in zh_result[1], in b[1]
// to b[5]. No bounds are checked, so rows must fit the arrays.
void set_rows(const std::vector<std::vector<int>>& rows) {
    zh_result_count = 0;
    for (const std::vector<int>& numbers : rows) {
        tzh_result_rec& rec = zh_result[static_cast<size_t>(++zh_result_count)];
        // Clears what an earlier test left in the record; otherwise old numbers past the new ones,
        // or an old prize, would remain.
        rec = {};
        for (size_t p = 0; p < numbers.size(); ++p)
            rec.b[p + 1] = static_cast<uint8_t>(numbers[p]);
    }
}

// The workbench with rows of five numbers handed over, as after a run.
struct bench_form {
    // The rows have to be in the global table before show_handed_over_results(), which gets only
    // the count of numbers per row. Writing them after show() also replaces any results that
    // showing the form may have left.
    explicit bench_form(const std::vector<std::vector<int>>& rows) {
        form.show();
        set_rows(rows);
        form.show_handed_over_results(5);
    }
    // Runs the item's handler without opening the menu. The call does not return while a modal
    // dialog is up, so the handler for that dialog must be registered first.
    void trigger(const char* item) {
        named_child<QMenu>(&form, "pm_result")->findChild<QAction*>(QString::fromLatin1(item))->trigger();
    }
    // The row counts from 0 while the labels count from 1, so select(1) picks 第2条. Column 1 is the
    // first number; column 0 holds the label.
    void select(int grid_row) { click_cell(named_child<QTableView>(&form, "sg_zqresult"), grid_row, 1); }
    QStringList rows() const { return grid_rows(named_child<QTableView>(&form, "sg_zqresult")); }
    QString count_label() const { return named_child<QLabel>(&form, "l_zhgl_tzresult")->text(); }
    Tf_zh form;
};

} // namespace

class result_editing_test : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test. It sets a kind that draws 5 numbers from 1 to 35 and drops view
    // settings such as the show_prize flag set by the first test.
    void init() {
        use_lotto_kind(5, 35, "原始玩法");
        zh_view = zh_result_view_state{};
    }
    // The file dialog hook captures a local list of the test that installed it, so it must not
    // stay installed once that test has returned.
    void cleanup() {
        set_file_dialog_hook({});
        zh_result_count = 0;
        bh_style = 0;
        bh_map_dm->reset();
    }

    void typed_rows_are_added_modified_and_deleted() {
        app_session session;
        bench_form bench({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}});
        // Switches the prize column on so that adding a bet can be seen to switch it off again:
        // the last header has to be 号5 afterwards.
        zh_view.show_prize = 1;
        bench.form.show_result_page();
        on_modal<Tf_xgzh>([](Tf_xgzh* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("添加组号"));
            // One dialog class serves both adding and modifying. For bet results only the number
            // field may show, with the period and second-area fields hidden.
            QVERIFY(d->e_zh->isVisible() && !d->e_qs->isVisible() && !d->e_spec->isVisible());
            d->e_zh->setText(QStringLiteral("05-03-09-01-02"));
            d->b_ok->click();
        });
        bench.trigger("N6");
        QCOMPARE(bench.count_label(), QStringLiteral("投注结果：共3注"));
        QCOMPARE(bench.rows().last(), QStringLiteral("第3条 05 03 09 01 02"));
        QCOMPARE(last_header(named_child<QTableView>(&bench.form, "sg_zqresult")), QStringLiteral("号5"));

        // Cancel changes nothing; no row chosen gives the message.
        on_modal<Tf_xgzh>([](Tf_xgzh* d) { d->b_cancel->click(); });
        bench.trigger("N6");
        QCOMPARE(bench.rows().size(), 3);
        // No handler is registered here, because the missing selection must be reported before the
        // dialog opens.
        bench.trigger("n_xgzh");
        QCOMPARE(session.messages, QStringList({"请先在上边的列表中选择一组需要修改的号码"}));

        bench.select(1);
        on_modal<Tf_xgzh>([](Tf_xgzh* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("修改组号"));
            QCOMPARE(d->e_zh->text(), QStringLiteral("06-07-08-09-10"));
            d->e_zh->setText(QStringLiteral("11-12-13-14-15"));
            d->b_ok->click();
        });
        bench.trigger("n_xgzh");
        QCOMPARE(bench.rows()[1], QStringLiteral("第2条 11 12 13 14 15"));

        // Deleting the first row moves the others up and renumbers them: the former 第2条 becomes
        // 第1条, and the count falls from 3 to 2.
        bench.select(0);
        bench.trigger("N7");
        QCOMPARE(bench.count_label(), QStringLiteral("投注结果：共2注"));
        QCOMPARE(bench.rows(), QStringList({"第1条 11 12 13 14 15", "第2条 05 03 09 01 02"}));
    }

    void a_bet_that_cannot_be_played_is_refused_naming_the_number_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("below the range") << "00-03-09-01-02"
                                         << "号码00超出本彩种的号码范围01-35，不能投注。";
        QTest::newRow("above the range") << "05-03-99-01-02"
                                         << "号码99超出本彩种的号码范围01-35，不能投注。";
        QTest::newRow("repeated") << "05-03-09-03-02"
                                  << "号码03重复，不能投注。";
    }
    void a_bet_that_cannot_be_played_is_refused_naming_the_number() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // Adding and modifying must refuse the same bets. Each round has its own session, so the
        // message list starts empty and has to hold exactly one entry.
        for (const char* item : {"N6", "n_xgzh"}) {
            app_session session;
            bench_form bench({{1, 2, 3, 4, 5}});
            // Modifying needs a chosen row, or its missing-selection message would appear instead
            // of the refusal.
            bench.select(0);
            on_modal<Tf_xgzh>([typed](Tf_xgzh* d) {
                d->e_zh->setText(typed);
                QTest::mouseClick(d->b_ok, Qt::LeftButton);
            });
            bench.trigger(item);
            QCOMPARE(session.messages, QStringList({message}));
            QCOMPARE(bench.rows(), QStringList({"第1条 01 02 03 04 05"}));
        }
    }

    void the_prize_check_shows_the_hits_column() {
        app_session session;
        const tdm_rec& draw = work_dm->record(30);
        // The numbers from 40 up lie outside 1 to 35 and so cannot be drawn. The first bet
        // therefore has 0 hits and the second exactly 2, from the two numbers taken out of the
        // draw itself.
        bench_form bench({{40, 41, 42, 43, 44}, {draw.fields[1], draw.fields[2], 40, 41, 42}});
        on_modal<Tf_qh>([](Tf_qh* d) {
            QCOMPARE(d->cb_qh->currentText(), QStringLiteral("2024030"));
            d->b_ok->click();
        });
        bench.trigger("n_zqreward");
        QCOMPARE(last_header(named_child<QTableView>(&bench.form, "sg_zqresult")),
                 QStringLiteral("中奖情况"));
        // Section 0 is the label and sections 1 to 5 are the numbers, so section 6 is the prize
        // cell. The bet with 2 hits was handed over second but stands first now: the check orders
        // the rows by hits, best first.
        QCOMPARE(bench.rows()[0].section(QLatin1Char(' '), 6), QStringLiteral("2"));
        QCOMPARE(bench.rows()[1], QStringLiteral("第2条 40 41 42 43 44 0"));
        QCOMPARE(bench.count_label(), QStringLiteral("投注结果：共2注"));
        QCOMPARE(session.messages,
                 QStringList({"第2024030期对奖结果：中5个号码:0注;中4个号码:0注;中3个号码:0注;"
                              "中2个号码:1注;中1个号码:0注;中0个号码:1注"}));
    }

    void conversions_and_the_removal_list_rewrite_the_table() {
        app_session session;
        bench_form bench({{3, 2, 1, 4, 5}, {1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}});
        // Sorting turns 03 02 01 04 05 into 01 02 03 04 05, which the next row already holds. The
        // two merge, leaving two of the three bets.
        bench.trigger("n_dtoz");
        QCOMPARE(bench.rows(), QStringList({"第1条 01 02 03 04 05", "第2条 06 07 08 09 10"}));
        QCOMPARE(bench.count_label(), QStringLiteral("投注结果：共2注"));

        on_modal<Tf_zq_lczh>([](Tf_zq_lczh* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("滤除组号"));
            // Typed with commas although the grid shows blanks, so the match has to go by the
            // numbers and not by the text.
            d->m_delete->setPlainText(QStringLiteral("06,07,08,09,10\n"));
            d->b_ok->click();
        });
        bench.trigger("n_zq_lczh");
        QCOMPARE(bench.rows(), QStringList({"第1条 01 02 03 04 05"}));
        QCOMPARE(bench.count_label(), QStringLiteral("投注结果：共1注"));

        // Expands the one remaining bet into all orders of its five numbers, 5! = 120. The second
        // row swaps just the last two numbers, which shows that the orders come in ascending
        // sequence.
        bench.trigger("n_ztod");
        QCOMPARE(bench.count_label(), QStringLiteral("投注结果：共120注"));
        QCOMPARE(bench.rows()[1], QStringLiteral("第2条 01 02 03 05 04"));

        // Mapped back through the last record of the transform: k stands for 36 - k.
        bh_style = 1;
        tdm_rec map{};
        for (int k = 1; k <= 35; ++k)
            map.fields[k] = 36 - k;
        // The only record in the map table, hence also the last one, which is the one used for
        // mapping back.
        bh_map_dm->insert_record(1, map);
        bench.trigger("n_returntoysjg");
        // The map turns 1, 2, 3, 4, 5 into 35, 34, 33, 32, 31; the first row is expected in
        // ascending order, not as the bare mapping leaves it.
        QCOMPARE(bench.rows()[0], QStringLiteral("第1条 31 32 33 34 35"));
        // Since 36 - (36 - k) = k, a second mapping would bring 1 to 5 back. The message and the
        // unchanged row prove that it is applied once.
        bench.trigger("n_returntoysjg");
        QCOMPARE(session.messages, QStringList({"现在已是原始数据，无需恢复！"}));
        QCOMPARE(bench.rows()[0], QStringLiteral("第1条 31 32 33 34 35"));
    }

    void the_removal_hint_names_the_line_format() {
        app_session session;
        // The hint dialog is a global shared by several callers, so it is created only if no
        // earlier code has done so.
        if (!f_hint)
            f_hint = new Tf_hint;
        Tf_zq_lczh dialog;
        on_modal<Tf_hint>([](Tf_hint* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("滤除组号输入提示"));
            QCOMPARE(d->m_hint->toPlainText(),
                     QStringLiteral(
                         "号码组格式如：01 02 03 04 05，当输完一条组号，可按回车键换行输入下一条组号。"));
            d->reject();
        });
        dialog.Button2->click();
        // The caller's title lasts only while the hint is open; afterwards the shared dialog must
        // have its general title again.
        QCOMPARE(f_hint->windowTitle(), QStringLiteral("提示"));
        // Three cases in one text: commas become blanks, the empty line yields no entry, and 0102
        // without a separator is cut into pairs of digits, giving 01 02.
        dialog.m_delete->setPlainText(QStringLiteral("01,02,03,04,05\n\n0102"));
        QStringList list;
        dialog.parse_list(list);
        QCOMPARE(list, QStringList({"01 02 03 04 05", "01 02"}));
    }

    void the_prize_dialog_fills_the_numbers_at_seven_characters() {
        app_session session;
        Tf_checkreward dialog;
        dialog.show();
        // Six of the seven characters of a period must not trigger a lookup. The next key
        // completes 2024030, and the numbers appear without any button being pressed.
        QTest::keyClicks(dialog.me_qs, QStringLiteral("202403"));
        QCOMPARE(dialog.e_zh->text(), QString());
        QTest::keyClicks(dialog.me_qs, QStringLiteral("0"));
        const tdm_rec& draw = work_dm->record(30);
        // The draw's first number is padded to two digits, so 7 would read 07. Four dashes below
        // then mean five numbers.
        QCOMPARE(dialog.e_zh->text().section(QLatin1Char('-'), 0, 0),
                 QStringLiteral("%1").arg(draw.fields[1], 2, 10, QLatin1Char('0')));
        QCOMPARE(dialog.e_zh->text().count(QLatin1Char('-')), 4);
        // Showing the dialog again has to clear both fields, or an old period would stand there
        // with its numbers.
        dialog.hide();
        dialog.show();
        QCOMPARE(dialog.e_zh->text(), QString());
        QCOMPARE(dialog.me_qs->text(), QString());
    }

    void set_operations_go_to_the_table() {
        app_session session;
        write_file_atomic(session.path("a.txt").toStdString(), "01 02 03 04 05\r\n06 07 08 09 10\r\n");
        write_file_atomic(session.path("b.txt").toStdString(), "06 07 08 09 10\r\n11 12 13 14 15\r\n");
        bench_form bench({{20, 21, 22, 23, 24}});
        // Disabled on purpose, so that finding it enabled at the end proves that taking over a set
        // result switches it on.
        bench.form.b_contfilter->setEnabled(false);
        if (!f_jqys)
            f_jqys = new Tf_jqys;
        // Each open request takes the next name, so b.txt enters the list before a.txt. The moves
        // below need this wrong order to have something to correct.
        QStringList answers{"b.txt", "a.txt"};
        set_file_dialog_hook([&answers](const file_dialog_request& request) {
            return request.title == QStringLiteral(" 打开") ? answers.takeFirst() : QString();
        });
        on_modal<Tf_jqys>([](Tf_jqys* d) {
            d->b_add->click();
            d->b_add->click();
            QCOMPARE(d->ListBox1->count(), 2);
            // Row 1 is a.txt. Moving down at the bottom changes nothing, the first move up takes
            // it to row 0, and the second has no effect at the top.
            d->ListBox1->setCurrentRow(1);
            d->b_down->click();
            QCOMPARE(d->ListBox1->currentRow(), 1);
            d->b_up->click();
            d->b_up->click();
            QCOMPARE(d->ListBox1->currentRow(), 0);
            QVERIFY(d->ListBox1->item(0)->text().endsWith(QStringLiteral("a.txt")));
            // The difference depends on the order of the list: a.txt without the bets of b.txt
            // leaves 01 02 03 04 05, while the other way round would leave 11 12 13 14 15.
            d->rb_cq->setChecked(true);
            d->b_start->click();
            QCOMPARE(d->Memo1->toPlainText(), QStringLiteral("01 02 03 04 05"));
            QCOMPARE(d->l_result_count->text(), QStringLiteral("注数：1"));
            // The union counts the shared bet 06 07 08 09 10 once: 2 + 2 - 1 = 3.
            d->rb_pq->setChecked(true);
            d->b_start->click();
            QCOMPARE(d->l_result_count->text(), QStringLiteral("注数：3"));
            d->b_ok->click();
        });
        bench.trigger("n_jqys");
        // The three bets replace the handed-over row 20 to 24; added to it, they would make four.
        QCOMPARE(bench.count_label(), QStringLiteral("投注结果：共3注"));
        QCOMPARE(bench.rows().last(), QStringLiteral("第3条 11 12 13 14 15"));
        QVERIFY(bench.form.b_contfilter->isEnabled());

        // A missing file keeps what the memo showed.
        on_modal<Tf_jqys>([](Tf_jqys* d) {
            // The dialog still has both files from its first opening, so row 1 exists and can be
            // given a name that leads nowhere. Cancelling afterwards must leave the bets in the
            // table alone.
            d->ListBox1->item(1)->setText(QStringLiteral("gone.txt"));
            d->b_start->click();
            QCOMPARE(d->l_result_count->text(), QStringLiteral("注数：3"));
            d->b_cancel->click();
        });
        bench.trigger("n_jqys");
        QCOMPARE(session.messages, QStringList({"文件gone.txt不存在！"}));
        QCOMPARE(bench.count_label(), QStringLiteral("投注结果：共3注"));
    }
};

REGISTER_APP_TEST(result_editing_test);
#include "result_editing_test.moc"

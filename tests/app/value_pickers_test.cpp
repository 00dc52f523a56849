/*
 * Exercises the dialogs that pick values for a condition: the check list, the tile grid, the quick
 * entry and the plain list, then the module services that wrap them. Most tests first set up a
 * small lotto kind with ten computed draws, so current values are predictable. Since exec blocks,
 * the clicks are queued beforehand and run inside the dialog's own event loop. Results are read
 * from the dialog after it closes, or from the combination form and its global marks.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include "app_test_support.h"
#include "combination/globals.h"
#include "combination/ui/combination_form.h"
#include "combination/ui/quick_values_dialogs.h"
#include "combination/ui/value_picker_dialog.h"
#include "combination/ui/value_selection_dialog.h"
#include "core/draw/cp_styles.h"
#include "core/draw/datainfo.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "formula/globals.h"
#include "named_controls.h"
#include "widgets/choice_dialogs.h"
#include "widgets/file_dialogs.h"
#include "widgets/module_services.h"

namespace {

// Tile state is read from the tile colour, so these two must equal the colours the tile dialog
// paints.
const QColor chosen(227, 28, 199);
const QColor not_chosen(53, 191, 202);

// A lotto kind of bet numbers out of 1..max, with second numbers out of 1..sub_max, and a few draws.
void use_kind(int bet, int max, int sub, int sub_max_) {
    create_formula_engine();
    main_min = 1;
    main_max = max;
    // The cp_ counts and the plain counts are set together so that code reading either sees the
    // same kind.
    cp_main_count = main_count = bet;
    cp_sub_count = sub_count = sub;
    sub_min = sub ? 1 : 0;
    sub_max = sub_max_;
    cp_styles[cur_cp_index].lotto_type = 1;
    cp_datainfo.cp[cur_cp_index].str_playway_name = "原始玩法";
    t_s_dm& dm = *work_dm;
    dm.reset();
    for (int r = 0; r < 10; ++r) {
        dm.append();
        // Field 0 is the period, 2024001 to 2024010. The steps of 3 keep the numbers within a draw
        // distinct for the kinds used here; with max 10 the last draw is 7, 10, 3. Fields above
        // bet are 0.
        for (int c = 0; c < DM_FIELD_COUNT; ++c)
            dm.set_field(c, c == 0 ? 2024001 + r : c <= bet ? (r * 7 + c * 3) % max + 1 : 0);
    }
    // Leaves the cursor on the newest draw, which later tests read as the current value.
    dm.last();
}

QList<int> checked_rows(const QListWidget* list) {
    // These are row positions, not values; the two agree only when the list starts at 0.
    QList<int> rows;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            rows << i;
    return rows;
}

// The next time the tile dialog opens: checks what it shows, clicks the given tiles and closes.
void answer_tiles(const QList<int>& clicks, bool ok, QList<int>* shown_chosen = nullptr,
                  Tf_getchoiceextend* dialog = nullptr) {
    // Must be called before the click that opens the dialog, because the timer fires once that
    // dialog runs its event loop. The lambda copies the arguments, so shown_chosen must point to a
    // list that outlives it.
    QTimer::singleShot(0, [=] {
        // The shared dialog is looked up when the timer fires, not when it is queued, so it may be
        // created in between.
        Tf_getchoiceextend* d = dialog ? dialog : f_getchoiceextend.get();
        QVERIFY(d && d->isVisible());
        if (shown_chosen)
            for (int v = d->val_from; v <= d->val_to; ++v)
                if (d->tile(v)->colour() == chosen)
                    *shown_chosen << v;
        // Clicks come after the colours were recorded, so shown_chosen holds the opening state. A
        // click toggles, and naming a tile twice leaves it as it was.
        for (int v : clicks)
            QTest::mouseClick(d->tile(v), Qt::LeftButton);
        (ok ? d->b_ok : d->b_cancel)->click();
    });
}

} // namespace

class value_pickers_test : public QObject {
    Q_OBJECT
private slots:
    void the_value_picker_lists_labels_and_extends_its_range() {
        app_session session;
        use_kind(3, 10, 0, 0);
        Tf_getchoiceextend_plus d;
        d.e_zbmm->setText(QStringLiteral("和值"));
        // One value is the smallest list: a single entry in a large font, spread over five
        // columns.
        QVERIFY(d.load_values(5, 5));
        QCOMPARE(d.CheckListBox1->count(), 1);
        QCOMPARE(d.CheckListBox1->font().pointSize(), 20);
        QCOMPARE(d.CheckListBox1->column_count(), 5);
        QCOMPARE(d.me_qzfwfrom->currentText(), QStringLiteral("5"));

        // The indicator name selects the labels. Value 1 reading 大大中 fits three base-3 digits 0,
        // 0, 1, and 26 is the last of the 27 patterns.
        d.e_zbmm->setText(QStringLiteral("单选大中小"));
        QVERIFY(d.load_values(0, 26));
        QCOMPARE(d.CheckListBox1->item(1)->text(), QStringLiteral("1=  大大中"));
        QCOMPARE(d.CheckListBox1->column_count(), 2);
        d.check_values({2, 26});
        // Extending lists 0 to 2000, which makes 2001 rows, drops the checks on 2 and 26, and
        // gives rows beyond the patterns a bare number.
        d.b_extend_field->click();
        QCOMPARE(d.CheckListBox1->count(), 2001);
        QCOMPARE(d.CheckListBox1->item(2000)->text(), QStringLiteral("2000"));
        QVERIFY(checked_rows(d.CheckListBox1).isEmpty());

        // Period numbers are too many to list.
        QVERIFY(!d.load_values(2024001, 2024001 + 60000));
        QCOMPARE(session.messages.size(), 1);
        // The refused range of 60001 values leaves the previous list in place.
        QCOMPARE(d.CheckListBox1->count(), 2001);
    }

    void the_rules_check_values_and_ok_refuses_more_than_a_condition_holds() {
        app_session session;
        use_kind(3, 10, 0, 0);
        Tf_getchoiceextend_plus d;
        d.formula.clear();
        d.e_zbmm->clear();
        d.load_values(-3, 3);
        QTimer::singleShot(0, [&] {
            // Without a formula there is no current value for 振幅 and 升降.
            QVERIFY(!d.cb_change->isEnabled());
            QVERIFY(!d.cb_sj->isEnabled());
            d.cb_jo->click();
            // Ticking the parity condition preselects odd, so the even button has to be clicked to
            // change it.
            QVERIFY(d.rb_js->isChecked());
            d.rb_os->click();
            d.b_tjxz->click();
            // The list starts at -3, so rows 1, 3 and 5 are the even values -2, 0 and 2.
            QCOMPARE(checked_rows(d.CheckListBox1), (QList<int>{1, 3, 5}));
            d.cb_qzfw->click();
            // An active range condition with a blank upper end must report the missing input.
            d.me_qzfwto->setCurrentText(QString());
            d.b_tjxz->click();
            QCOMPARE(session.messages, QStringList{QStringLiteral("取值范围未输入数据")});
            d.b_reset->click();
            QVERIFY(!d.cb_jo->isChecked());
            d.b_allsel->click();
            d.b_ok->click();
        });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        QCOMPARE(d.checked_values(), (std::vector<int32_t>{-3, -2, -1, 0, 1, 2, 3}));

        // 0 to 2500 gives 2501 values, above the limit of 2001, so OK shows the message and the
        // dialog stays open until it is cancelled.
        d.load_values(0, 2500);
        d.b_allsel->click();
        QTimer::singleShot(0, [&] {
            d.b_ok->click();
            QVERIFY(d.isVisible());
            d.b_cancel->click();
        });
        QCOMPARE(d.exec(), int(QDialog::Rejected));
        QCOMPARE(session.messages.last(), QStringLiteral("取值个数不能大于2001个"));

        // A formula that does not compile changes no check.
        d.formula = "z_num1+";
        d.load_values(0, 9);
        d.check_values({4});
        // A click on a disabled box does nothing in Qt, and the box was disabled while the formula
        // was empty.
        d.cb_sj->setEnabled(true);
        d.cb_sj->click();
        d.b_tjxz->click();
        QCOMPARE(session.messages.last(), QStringLiteral("公式有误"));
        QCOMPARE(d.checked_values(), (std::vector<int32_t>{4}));
        d.formula = "z_num1";
        d.b_tjxz->click(); // 升 over the current value
        // The newest draw has 7 in field 1, by (9 * 7 + 3) % 10 + 1, so the first value checked
        // from 0 to 9 is 8.
        const int32_t c = work_dm->field(1);
        QCOMPARE(d.checked_values().front(), c + 1);
    }

    void value_texts_load_and_save_as_gbk_lines() {
        app_session session;
        Tf_getchoiceextend_plus d;
        const QString in = session.path(QStringLiteral("in.txt"));
        // The full-width comma is a two-byte GBK character, so reading the file in another
        // encoding would spoil the text.
        write_file_atomic(in.toStdString(), utf8_to_gbk("1 2\r\n3，4\r\n"));
        QString asked;
        set_file_dialog_hook([&](const file_dialog_request& request) {
            const QString& title = request.title;
            asked = title;
            // The save name carries no extension; the file is later read back as out.txt.
            return title.contains(QStringLiteral("打开")) ? in : session.path(QStringLiteral("out"));
        });
        QVERIFY(!d.b_textsr_load->isEnabled());
        d.cb_textsr->click();
        d.b_textsr_load->click();
        QCOMPARE(asked, QStringLiteral(" 打开取值文本"));
        // Loading turns each line end into one space, the last one included, and saving writes the
        // result as a single line.
        QCOMPARE(d.e_textsr->text(), QStringLiteral("1 2 3，4 "));
        d.b_textsr_save->click();
        QCOMPARE(asked, QStringLiteral("保存取值文本"));
        QCOMPARE(QString::fromStdString(gbk_to_utf8(read_file_bytes(session.path("out.txt").toStdString()))),
                 QStringLiteral("1 2 3，4 \r\n"));
        QCOMPARE(last_dialog_folder(), QFileInfo(in).absolutePath());
        d.cb_textsr->click();
        QVERIFY(d.e_textsr->text().isEmpty());
        // The hook refers to locals of this test and must be gone before they are.
        set_file_dialog_hook({});
    }

    void the_tile_dialog_lays_out_preselects_and_toggles_tiles() {
        app_session session;
        Tf_getchoiceextend d;
        d.layout_choice_labels(1, 33, 0);
        // Twenty tiles fit a row at a spacing of 30: tile 20 sits at 5 + 19 * 30 = 575 and tile 21
        // starts the second row. The boxes below move with the number of rows.
        QCOMPARE(d.tile(1)->pos(), QPoint(5, 5));
        QCOMPARE(d.tile(20)->pos(), QPoint(575, 5));
        QCOMPARE(d.tile(21)->pos(), QPoint(5, 35));
        QCOMPARE(d.tile(1)->text(), QStringLiteral("01"));
        QCOMPARE(d.GroupBox1->y(), 75);
        QCOMPARE(d.gb_oper->y(), 75 + d.GroupBox1->height() + 10);
        QVERIFY(d.tile(34)->isHidden());
        // This span has only 11 values, fewer than the 33 accepted above, so its bounds cause the
        // exception, not its size.
        QVERIFY_THROWS_EXCEPTION(range_error, d.layout_choice_labels(90, 100, 0));

        d.mode = Tf_getchoiceextend::mode_pool;
        // The preselect array is indexed by the value itself, so entries 5 and 7 mark tiles 5 and
        // 7.
        d.preselect.fill(0);
        d.preselect[5] = d.preselect[7] = 1;
        QList<int> shown;
        answer_tiles({9, 9, 12}, true, &shown, &d);
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        QCOMPARE(shown, (QList<int>{5, 7}));
        QCOMPARE(d.tile(9)->colour(), not_chosen);
        QCOMPARE(d.tile(12)->colour(), chosen);
        QCOMPARE(d.chosen_values(), (std::vector<int32_t>{5, 7, 12}));

        // Outside pool mode the dialog opens with no tile chosen, even though 5, 7 and 12 were
        // confirmed just before.
        d.mode = 0;
        shown.clear();
        answer_tiles({}, true, &shown, &d);
        d.exec();
        QVERIFY(shown.isEmpty());

        d.cb_zh->click();
        d.b_tjxz->click();
        // The prime rule counts 1 as prime and runs over the tiles laid out earlier, 1 to 33.
        QCOMPARE(d.chosen_values(), (std::vector<int32_t>{1, 2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31}));
    }

    void the_pool_and_fixed_pickers_keep_their_marks() {
        app_session session;
        use_kind(6, 33, 2, 12);
        Tf_zh form;
        form.show();
        QCOMPARE(form.b_zqdm->text(), QStringLiteral("胆  码"));

        answer_tiles({1, 2}, true); // every number is in the pool: take two out
        form.b_zqkxhm->click();
        QVERIFY(form.m_zqkxhm->toPlainText().startsWith(QStringLiteral("03 04 05")));
        // In the mark arrays -1 means chosen and 0 means not chosen, with the number as index.
        QCOMPARE(zh_zq.zq_selectable[1], 0);

        QList<int> shown;
        answer_tiles({8}, false, &shown); // cancel keeps everything
        QTest::mouseClick(form.m_zqkxhm->viewport(), Qt::LeftButton);
        // 33 numbers less the two taken out. Clicking the text box opens the same picker as the
        // button.
        QCOMPARE(shown.size(), 31);
        QCOMPARE(zh_zq.zq_selectable[8], -1);

        // Numbers 1 and 2 can be fixed although they were taken out of the pool above.
        answer_tiles({1, 2, 3}, true);
        form.b_zqdm->click();
        QCOMPARE(form.m_zqdm->toPlainText(), QStringLiteral("01 02 03 "));
        QCOMPARE(zh_zq.zq_fixed[2], -1);
        // The three fixed numbers are still marked, so four more clicks make seven. Going over the
        // limit of six wipes all the marks instead of restoring the earlier three.
        answer_tiles({4, 5, 6, 7}, true, &shown); // seven fixed numbers are more than a bet holds
        form.b_zqdm->click();
        QCOMPARE(session.messages, QStringList{QStringLiteral("选择红号胆码不能大于6个")});
        QVERIFY(form.m_zqdm->toPlainText().isEmpty());
        QVERIFY(std::all_of(zh_zq.zq_fixed.begin(), zh_zq.zq_fixed.end(), [](int32_t m) { return m == 0; }));

        answer_tiles({11, 12}, true); // the second-zone reset put every number in the pool: take two out
        press(&form, "b_fqkxhm");
        // The shared tile dialog now spans the second zone, whose upper end is the 12 given to
        // use_kind.
        QCOMPARE(f_getchoiceextend->val_to, 12);
        QCOMPARE(named_child<QPlainTextEdit>(&form, "m_fqkxhm")->toPlainText(),
                 QStringLiteral("01 02 03 04 05 06 07 08 09 10 "));
        // A bet holds two second numbers, so three fixed ones are refused and the field ends up
        // empty.
        answer_tiles({1, 2, 3}, true);
        auto* m_fqdm = named_child<QPlainTextEdit>(&form, "m_fqdm");
        QTest::mouseClick(m_fqdm->viewport(), Qt::LeftButton);
        QCOMPARE(session.messages.last(), QStringLiteral("选择副区胆码不能大于2个"));
        QVERIFY(m_fqdm->toPlainText().isEmpty());
        // The pickers must leave the table on its newest draw, 2024001 + 9.
        QCOMPARE(work_dm->field(0), 2024010);
        QVERIFY(f_getchoiceextend->cb_change->isEnabled());
    }

    void quick_values_read_text_or_a_range() {
        app_session session;
        Tf_quickqz d;
        d.e_qz->setText(QStringLiteral("10, 2 4"));
        QTimer::singleShot(0, [&] { d.b_ok->click(); });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        // Commas and spaces both separate, and the values come back sorted. The value text joins
        // them without a separator, so 2, 4, 10 reads 2410.
        QCOMPARE(d.values, (std::vector<int32_t>{2, 4, 10}));
        QCOMPARE(d.count, 3);
        QCOMPARE(d.value_text, std::string("2410"));

        d.norm_from = 3;
        d.norm_to = 6;
        QTimer::singleShot(0, [&] {
            QVERIFY(!d.gb_from->isEnabled());
            d.rb_setfw->click();
            QVERIFY(!d.e_qz->isEnabled());
            d.gb_from->setCurrentText(QStringLiteral("6"));
            // A range from 6 down to 3 is refused and the dialog stays open; the b_cgfw button
            // then restores the normal range 3 to 6, which OK accepts.
            d.gb_to->setCurrentText(QStringLiteral("3"));
            d.b_ok->click();
            QVERIFY(d.isVisible());
            d.b_cgfw->click();
            d.b_ok->click();
        });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        QCOMPARE(session.messages, QStringList{QStringLiteral("取值范围的上限不能小于下限")});
        QCOMPARE(d.values, (std::vector<int32_t>{3, 4, 5, 6}));
    }

    void the_value_check_list_opens_unchecked() {
        app_session session;
        use_kind(3, 10, 0, 0);
        Tf_xtqz d;
        for (int i = 0; i < 4; ++i) {
            auto* item = new QListWidgetItem(QString::number(i), d.cb_xtqz);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            // Items start checked on purpose, so that finding none checked inside exec proves the
            // dialog cleared them on opening.
            item->setCheckState(Qt::Checked);
        }
        d.cb_xtqz_rc->setChecked(true);
        QTimer::singleShot(0, [&] {
            QVERIFY(checked_rows(d.cb_xtqz).isEmpty());
            QVERIFY(!d.cb_xtqz_rc->isChecked());
            d.b_all->click();
            d.cb_xtqz->item(1)->setCheckState(Qt::Unchecked);
            // Two reversals cancel out: 0, 2, 3 becomes 1 and then 0, 2, 3 again.
            d.b_reverse->click();
            d.b_reverse->click();
            d.b_ok->click();
        });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        QCOMPARE(d.checked_values(), (std::vector<int32_t>{0, 2, 3}));

        d.formula = "z_num1+";
        d.b_glzs->click();
        QCOMPARE(session.messages, QStringList{QStringLiteral("公式有误")});
    }

    void the_services_pickers_answer_what_the_user_confirmed() {
        app_session session;
        use_kind(3, 10, 0, 0);
        // The handler has to be registered before the service call, which blocks until the dialog
        // closes.
        on_modal<Tf_xtqz>([](Tf_xtqz* d) {
            QCOMPARE(d->cb_xtqz->count(), 3);
            QCOMPARE(d->cb_xtqz->item(1)->text(), QStringLiteral("1=  奇偶"));
            QCOMPARE(d->e_zbmm->text(), QStringLiteral("e_f"));
            d->cb_xtqz->item(2)->setCheckState(Qt::Checked);
            QTest::mouseClick(d->cb_xtqz_rc, Qt::LeftButton);
            d->e_zbmm->setText(QStringLiteral("形态"));
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
        });
        const std::optional<picked_values> listed =
            services().pick_listed_values("e_f", {"0=  奇奇", "1=  奇偶", "2=  偶奇"});
        QVERIFY(listed);
        QCOMPARE(listed->name, QStringLiteral("形态"));
        // The result holds the value of the checked entry, while the name comes from the edited
        // text field.
        QCOMPARE(listed->values, (std::vector<int32_t>{2}));
        QVERIFY(listed->fault_tolerant);
        on_modal<Tf_xtqz>([](Tf_xtqz* d) { QTest::mouseClick(d->b_cancel, Qt::LeftButton); });
        // Cancelling yields an empty optional, which callers can tell apart from a confirmed pick.
        QVERIFY(!services().pick_listed_values("e_f", {"0=  奇奇"}));

        // A plain value list offers neither fault tolerance nor the filter assistant.
        on_modal<Tf_getchoiceextend_plus>([](Tf_getchoiceextend_plus* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("(取值选择)"));
            QVERIFY(!d->cb_selfzbrc->isVisible());
            QVERIFY(!d->b_filterzs->isVisible());
            d->check_values({1, 3});
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
        });
        QCOMPARE(pick_value_list(0, 5), std::optional<QString>(QStringLiteral("1,3")));
        // The shared dialog must offer the filter button again after the plain pick. It is closed
        // by now, so isVisible would be false in either case; isVisibleTo asks only about the
        // button's own state.
        QVERIFY(f_getchoiceextend_plus->b_filterzs->isVisibleTo(f_getchoiceextend_plus));
    }
};

// The moc include that follows is needed because a Q_OBJECT class is defined in a source file
// instead of a header.
REGISTER_APP_TEST(value_pickers_test);
#include "value_pickers_test.moc"

/*
 * Works four condition builders (Tf_adv_datastyle, Tf_adv_zypp, Tf_adv_dwpp and Tf_adv_2mgl)
 * through their widgets, without running them modally. Checked options or typed digits become a
 * text row in ListBox1 when add is clicked, and clicking a row loads it back into the widgets. For
 * the first builder OK turns the rows into cond_text and cond_formula, and for the second
 * open_condition goes the other way. Refusals are read from the session's messages, and file names
 * come from a hook in place of the file dialog.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include "app_test_support.h"
#include "combination/ui/digit_builders.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "widgets/choice_dialogs.h"
#include "widgets/file_dialogs.h"

namespace {

QStringList list_texts(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QStringList checked_texts(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            out << list->item(i)->text();
    return out;
}

// Sets each item one way or the other, so what was checked before is lost and an empty list
// unchecks everything. Texts that the list doesn't hold are silently skipped.
void check(QListWidget* list, const QStringList& texts) {
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(texts.contains(list->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
}

// Changing the current row in code doesn't emit itemClicked, so the signal is sent by hand to
// reach whatever loads a row on a click. The row must exist.
void click_row(QListWidget* list, int row) {
    list->setCurrentRow(row);
    emit list->itemClicked(list->item(row));
}

// The file dialogs answer with this name while the object lives.
struct file_answer {
    // The name is captured by value, so the hook doesn't depend on the caller's string. The tests
    // keep the object in a small block around one click, and its destructor removes the hook.
    explicit file_answer(const QString& name) {
        set_file_dialog_hook([name](const file_dialog_request&) { return name; });
    }
    ~file_answer() { set_file_dialog_hook(nullptr); }
};

} // namespace

class digit_builders_test : public QObject {
    Q_OBJECT
private slots:
    void form_types_build_replace_delete_and_save() {
        app_session session;
        Tf_adv_datastyle d;
        d.b_add->click();
        QCOMPARE(session.messages, QStringList{QStringLiteral("添加条件前请先选择好取值!")});
        check(d.clb_hm, {QStringLiteral("ABB"), QStringLiteral("ABA")});
        d.b_add->click();
        QCOMPARE(list_texts(d.ListBox1), QStringList{QStringLiteral("K-基本类型:ABB,ABA;")});
        QCOMPARE(d.l_total->text(), QStringLiteral("1/1"));
        // A row that was just added doesn't count as chosen, so replace still refuses.
        d.b_replace->click();
        QCOMPARE(session.messages.last(), QStringLiteral("请先在右边列表中选择要替换的条件。"));

        // Another type brings its own list of options, so options have to be checked after the
        // switch.
        d.combo_style->setCurrentIndex(1);
        QCOMPARE(d.clb_hm->count(), 7);
        check(d.clb_hm, {QStringLiteral("不连")});
        d.rb_delete->setChecked(true);
        d.b_add->click();
        d.combo_style->setCurrentIndex(4);
        for (const char* zone : {"A区", "B区"}) {
            check(d.clb_hm, {QString::fromUtf8(zone)});
            d.b_add->click();
        }
        QCOMPARE(d.ListBox1->count(), 4);
        // Loading the first row has to undo three things set since it was added: the type, the
        // checked options and the delete choice.
        click_row(d.ListBox1, 0);
        QCOMPARE(d.combo_style->currentText(), QStringLiteral("基本类型"));
        QCOMPARE(checked_texts(d.clb_hm), (QStringList{QStringLiteral("ABB"), QStringLiteral("ABA")}));
        QVERIFY(d.rb_retain->isChecked());
        QCOMPARE(d.l_total->text(), QStringLiteral("1/4"));

        // The second-to-last of four goes: the second row is selected and loaded.
        d.ListBox1->setCurrentRow(2);
        d.b_delete->click();
        QCOMPARE(d.ListBox1->count(), 3);
        QCOMPARE(d.ListBox1->currentRow(), 1);
        QCOMPARE(d.l_total->text(), QStringLiteral("2/3"));
        QCOMPARE(d.combo_style->currentText(), QStringLiteral("连号类型"));
        QVERIFY(d.rb_delete->isChecked());

        d.cb_rc->setChecked(true);
        d.e_rc_to->setValue(1);
        const QString file = session.path(QStringLiteral("types.fsf"));
        {
            file_answer answer(file);
            d.b_save->click();
        }
        d.b_ok->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // The prefix E|0-1 comes from the fault range, K marks a retained row and D a deleted one.
        QCOMPARE(QString::fromStdString(d.cond_text),
                 QStringLiteral("E|0-1,K-基本类型:ABB,ABA;D-连号类型:不连;D-号码区段:B区;"));
        // A retained row becomes in(...) and a deleted one in(...)=0. The last argument of e_3zbtz
        // is the type's index in the combo box: 0, 1 and 4 for the three rows. The closing 0,1 is
        // the fault range.
        QCOMPARE(QString::fromStdString(d.cond_formula),
                 QStringLiteral("combine_cond(in(e_3zbtz(z_num1,z_num2,z_num3,0),1,2),in(e_3zbtz(z_num1,z_"
                                "num2,z_num3,1),7)=0,"
                                "in(e_3zbtz(z_num1,z_num2,z_num3,4),2)=0,0,1)"));

        d.b_clear->click();
        QCOMPARE(d.l_total->text(), QStringLiteral("0/0"));
        // Unchecked by hand, so that finding it checked after the load shows that the file
        // restored it.
        d.cb_rc->setChecked(false);
        {
            file_answer answer(file);
            d.b_load->click();
        }
        QCOMPARE(d.ListBox1->count(), 3);
        QVERIFY(d.cb_rc->isChecked());
        QCOMPARE(d.e_rc_to->value(), 1);

        // A broken file leaves the list as it was.
        write_file_atomic(file.toStdString(), "x\r\n");
        {
            file_answer answer(file);
            d.b_load->click();
        }
        QCOMPARE(d.ListBox1->count(), 3);
        QVERIFY(session.messages.last().contains(QStringLiteral("格式有误")));
    }

    void showing_rebuilds_the_rows_or_refuses_foreign_conditions() {
        app_session session;
        Tf_adv_zypp d;
        // Text and formula are both set before open_condition, which needs them to agree. In
        // 0|13:1,2 the 0 selects rb_lj, 13 stands for the digits 1 and 3, and 1,2 are the match
        // counts.
        d.cond_text = "E|2-3,K-0|13:1,2;";
        d.cond_formula = "combine_cond(in(e_whzh(0,0,1,3),1,2),2,3)";
        QVERIFY(d.open_condition());
        QCOMPARE(list_texts(d.ListBox1), QStringList{QStringLiteral("K-0|13:1,2;")});
        QVERIFY(d.cb_rc->isChecked());
        QCOMPARE(d.e_rc_from->value(), 2);
        click_row(d.ListBox1, 0);
        QCOMPARE(checked_texts(d.clb_hm), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
        QCOMPARE(checked_texts(d.clb_gs), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        QVERIFY(d.rb_lj->isChecked());

        // The text has two rows but the formula covers one, so the condition is refused and the
        // row shown before stays.
        d.cond_text = "K-0|13:1;K-0|2:0;";
        d.cond_formula = "combine_cond(in(e_whzh(0,0,1,3),1),0,0)";
        QVERIFY(!d.open_condition());
        QCOMPARE(session.messages.size(), 1);
        QCOMPARE(d.ListBox1->count(), 1);
        // Selection and current row are separate states in Qt, so both are reset to leave no row
        // chosen.
        d.ListBox1->clearSelection();
        d.ListBox1->setCurrentRow(-1);
        d.N1Click();
        QCOMPARE(session.messages.last(), QStringLiteral("请先在右边列表中选择要分析的条件。"));
        // The row clicked earlier left its options checked. With both lists emptied, add asks for
        // the digits first and for the match counts once a digit is there.
        check(d.clb_hm, {});
        check(d.clb_gs, {});

        d.b_add->click();
        QCOMPARE(session.messages.last(), QStringLiteral("添加条件前须选择好组选复式号码!"));
        check(d.clb_hm, {QStringLiteral("7")});
        d.b_add->click();
        QCOMPARE(session.messages.last(), QStringLiteral("添加条件前须选择好匹配个数!"));
        check(d.clb_gs, {QStringLiteral("0")});
        // This choice changes the first figure of the row text from 0 to 1.
        d.rb_notlj->setChecked(true);
        d.b_add->click();
        QCOMPARE(d.ListBox1->item(1)->text(), QStringLiteral("K-1|7:0;"));
    }

    void positions_pick_invert_and_import() {
        app_session session;
        Tf_adv_dwpp d;
        d.b_add->click();
        QCOMPARE(session.messages.last(), QStringLiteral("百位号码不能为空!"));
        d.e_bai->setText(QStringLiteral("135"));
        d.e_shi->setText(QStringLiteral("0"));
        d.b_add->click();
        QCOMPARE(session.messages.last(), QStringLiteral("个位号码不能为空!"));
        d.e_ge->setText(QStringLiteral("9"));
        d.b_add->click();
        QCOMPARE(session.messages.last(), QStringLiteral("添加条件前须选择好匹配个数!"));
        // validate() takes its arguments by non-const reference, so they have to be variables. The
        // comma it rejects is the separator between positions in the row text.
        QString typed = QStringLiteral("1,2");
        int at = 0;
        QCOMPARE(d.e_bai->validator()->validate(typed, at), QValidator::Invalid);
        check(d.clb_gs, {QStringLiteral("3")});
        d.b_add->click();
        QCOMPARE(d.ListBox1->item(0)->text(), QStringLiteral("K-135,0,9:3;"));

        // The invert buttons are found by their caption. Each replaces its field with the digits
        // it lacks: 135 becomes 0246789, and 9 becomes 012345678.
        const auto invert = d.findChildren<QPushButton*>();
        for (QPushButton* b : invert)
            if (b->text() == QStringLiteral("反选"))
                b->click();
        QCOMPARE(d.e_bai->text(), QStringLiteral("0246789"));
        QCOMPARE(d.e_ge->text(), QStringLiteral("012345678"));

        const QString bets = session.path(QStringLiteral("bets.txt"));
        // The blank line is skipped and the line with spaces yields three bets, so the file gives
        // four rows, each with match count 3. The row added by hand stays in front, which makes 5.
        write_file_atomic(bets.toStdString(), "123\r\n\r\n456 789 012\r\n");
        {
            file_answer answer(bets);
            d.b_dr->click();
        }
        QCOMPARE(list_texts(d.ListBox1).mid(1),
                 (QStringList{QStringLiteral("K-1,2,3:3;"), QStringLiteral("K-4,5,6:3;"),
                              QStringLiteral("K-7,8,9:3;"), QStringLiteral("K-0,1,2:3;")}));
        QCOMPARE(d.l_total->text(), QStringLiteral("5/5"));
        // The first line is valid, yet the count stays at 5: an error in the second line keeps the
        // whole file out.
        write_file_atomic(bets.toStdString(), "123\r\n12a\r\n");
        {
            file_answer answer(bets);
            d.b_dr->click();
        }
        QCOMPARE(d.ListBox1->count(), 5);
        QVERIFY(session.messages.last().contains(QStringLiteral("第2行")));
    }

    void pairs_follow_the_type_and_the_selection_aids() {
        app_session session;
        Tf_adv_2mgl d;
        QCOMPARE(d.clb_hm->count(), 100);
        d.combo_style->setCurrentIndex(3);
        // Without regard to order, 10 digits give 45 mixed pairs and 10 doubles, so 55 instead of
        // 100.
        QCOMPARE(d.clb_hm->count(), 55);
        QCOMPARE(list_texts(d.clb_gs), (QStringList{"0", "1", "2", "3"}));
        // Set to something other than the default, so that the reset to * on changing the type can
        // be seen.
        d.combo_pp->setCurrentText(QStringLiteral("5"));
        d.combo_style->setCurrentIndex(0);
        QCOMPARE(d.clb_hm->count(), 100);
        QCOMPARE(list_texts(d.clb_gs), (QStringList{"0", "1"}));
        QCOMPARE(d.combo_pp->currentText(), QStringLiteral("*"));
        QVERIFY(checked_texts(d.clb_hm).isEmpty());

        // The two aids add up rather than narrow each other. Of the 19 pairs that hold a 3, the
        // five from 35 to 39 are already in through their ending, which leaves 14 to add to 50.
        d.combo_ws_sel->setCurrentText(QStringLiteral("大数"));
        d.combo_pp->setCurrentText(QStringLiteral("3"));
        const QStringList on = checked_texts(d.clb_hm);
        // The 50 pairs ending in 5..9 and the 14 others that hold a 3.
        QCOMPARE(on.size(), 64);
        QVERIFY(on.contains(QStringLiteral("39")) && on.contains(QStringLiteral("31")) &&
                !on.contains(QStringLiteral("12")));

        d.b_add->click();
        QCOMPARE(session.messages.last(), QStringLiteral("添加条件前须选择命中个数!"));
        d.combo_style->setCurrentIndex(3);
        d.b_replace->click();
        QCOMPARE(session.messages.last(), QStringLiteral("请先在右边列表中选择要替换的条件。"));
        check(d.clb_hm, {QStringLiteral("11"), QStringLiteral("12")});
        check(d.clb_gs, {QStringLiteral("1")});
        d.b_add->click();
        QCOMPARE(d.ListBox1->item(0)->text(), QStringLiteral("3|11,12:1;"));
        // Moves away from the row's type, so that the click has to bring 组选二码 back. The leading 3
        // of the row text is that type's index.
        d.combo_style->setCurrentIndex(0);
        click_row(d.ListBox1, 0);
        QCOMPARE(d.combo_style->currentText(), QStringLiteral("组选二码"));
        QCOMPARE(checked_texts(d.clb_hm), (QStringList{QStringLiteral("11"), QStringLiteral("12")}));
        // The row stays chosen while its pairs are unchecked, so replace gets past the check for a
        // row and stops at the missing pairs.
        d.b_hm_clear->click();
        d.b_replace->click();
        QCOMPARE(session.messages.last(), QStringLiteral("替换条件前须选择二码!"));
    }
};

REGISTER_APP_TEST(digit_builders_test);
#include "digit_builders_test.moc"

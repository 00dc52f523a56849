/*
 * Opens the shared dialogs, the wait box, the splash picture and the picture loader and checks
 * what a caller depends on: default values, typed values, results, focus and visibility. Dialogs
 * are built on the spot, clicked with QTest and read back through their own methods. They are
 * opened with open(), which returns at once, so a test can click and check in a straight line. The
 * wait box and the bitmaps are globals, so they are deleted or freed when a test is done with
 * them.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "app_test_support.h"
#include "core/errors.h"
#include "widgets/choice_dialogs.h"
#include "widgets/pictures.h"
#include "widgets/splash.h"
#include "widgets/text_dialogs.h"
#include "widgets/value_dialogs.h"
#include "widgets/wait_box.h"

namespace {
QStringList item_texts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// The dialog's result after a click on the named button of a dialog opened window-modally.
int result_after_click(QDialog* dialog, const QString& button) {
    // -1 is neither Rejected (0) nor Accepted (1), so a button that fails to end the dialog shows
    // up as -1 instead of repeating the result of an earlier click on the same dialog. The hide at
    // the end covers a dialog that the click left open.
    dialog->setResult(-1);
    dialog->open();
    QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
    int result = dialog->result();
    dialog->hide();
    return result;
}
} // namespace

class shared_dialogs_test : public QObject {
    Q_OBJECT
private slots:
    // The box keeps its state between calls, for example a repaint timer that stays off once it
    // has been hidden, so each wait box test needs a new one. Deleting a null pointer does
    // nothing, which suits the tests that never show the box.
    void cleanup() { delete f_formwait; }

    void wait_box_shows_its_text_and_hides_with_none() {
        show_wait_box(QStringLiteral("请稍候，正在配置中..."));
        QVERIFY(f_formwait->isVisible());
        QCOMPARE(f_formwait->Label1->text(), QStringLiteral("请稍候，正在配置中..."));
        QVERIFY(f_formwait->Animate1->is_active());
        int text_width =
            f_formwait->Label1->fontMetrics().horizontalAdvance(QStringLiteral("请稍候，正在配置中..."));
        // The label is its text plus 30, and the window adds 32 before it and 10 after it. A text
        // 150 wide gives a label of 180 and a window of 222.
        QCOMPARE(f_formwait->Label1->width(), text_width + 30);
        QCOMPARE(f_formwait->width(), 32 + text_width + 30 + 10);
        QCOMPARE(f_formwait->height(), 27);

        // A second text while showing changes only the text and the width.
        show_wait_box(QStringLiteral("正在保存配置，稍后即将退出软件。"));
        QVERIFY(f_formwait->isVisible());
        QCOMPARE(f_formwait->Label1->text(), QStringLiteral("正在保存配置，稍后即将退出软件。"));
        // The right side equals the first window width, text_width + 72, so the longer second text
        // must have widened the box that was already showing.
        QVERIFY(f_formwait->width() > 32 + text_width + 40);

        show_wait_box(QString());
        QVERIFY(!f_formwait->isVisible());
        QVERIFY(!f_formwait->Animate1->is_active());
        QVERIFY(!f_formwait->Timer1->isActive());
        // Hiding stopped the repaint timer; showing again does not restart it.
        show_wait_box(QStringLiteral("正在载入中，请稍候..."));
        QVERIFY(f_formwait->isVisible());
        QVERIFY(!f_formwait->Timer1->isActive());
    }

    void wait_box_with_no_text_while_hidden_stays_hidden() {
        // A call without text still creates the box, but neither shows it nor starts its timer.
        show_wait_box(QString());
        QVERIFY(f_formwait);
        QVERIFY(!f_formwait->isVisible());
        QVERIFY(!f_formwait->Timer1->isActive());
    }

    void dialogs_give_ok_and_cancel_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("冷热号设置") << "f_coldhotset"
                                    << "b_cancel";
        QTest::newRow("取值范围") << "f_selfsh_set"
                                  << "b_cancel";
        QTest::newRow("编辑") << "f_memo"
                              << "b_cancel";
        QTest::newRow("修改") << "f_edit"
                              << "b_cancel";
        QTest::newRow("文本") << "f_text"
                              << "b_cancel";
        QTest::newRow("条件复合") << "f_tjfh"
                                  << "b_cancel";
        // This picker's cancel button is called Button1, which is why the button name is a column
        // of the table and not a constant.
        QTest::newRow("号码选择") << "f_selectwh"
                                  << "Button1";
    }
    void dialogs_give_ok_and_cancel() {
        QFETCH(QString, dialog);
        QFETCH(QString, cancel);
        std::unique_ptr<QDialog> d;
        if (dialog == "f_coldhotset")
            d = std::make_unique<Tf_coldhotset>();
        else if (dialog == "f_selfsh_set")
            d = std::make_unique<Tf_selfsh_set>();
        else if (dialog == "f_memo")
            d = std::make_unique<Tf_memo>();
        else if (dialog == "f_edit")
            d = std::make_unique<Tf_edit>();
        else if (dialog == "f_text")
            d = std::make_unique<Tf_text>();
        else if (dialog == "f_tjfh")
            d = std::make_unique<Tf_tjfh>();
        else {
            auto picker = std::make_unique<Tf_selectwh>();
            // The picker refuses OK while nothing is ticked, so everything is ticked first;
            // otherwise the OK click would leave the result at -1.
            picker->b_selallClick();
            d = std::move(picker);
        }
        // The last branch above takes whatever name is left over, so this check also proves that
        // the dialog built is the one its table row names.
        QCOMPARE(d->objectName(), dialog);
        QCOMPARE(result_after_click(d.get(), "b_ok"), int(QDialog::Accepted));
        QCOMPARE(result_after_click(d.get(), cancel), int(QDialog::Rejected));
    }

    void dialogs_start_with_their_captions_and_defaults() {
        Tf_coldhotset coldhot;
        QCOMPARE(coldhot.windowTitle(), QStringLiteral("冷热号设置"));
        QCOMPARE(coldhot.e_qsfield->text(), QStringLiteral("10"));
        QCOMPARE(coldhot.e_cold->text(), QStringLiteral("0"));
        QCOMPARE(coldhot.e_hot->text(), QStringLiteral("3"));
        Tf_selfsh_set range;
        QCOMPARE(range.windowTitle(), QStringLiteral("取值范围"));
        QCOMPARE(range.cb_qzfrom->currentText(), QStringLiteral("0"));
        QCOMPARE(range.cb_qzto->currentText(), QStringLiteral("9"));
        // The open list marks the values shown.
        QCOMPARE(range.cb_qzfrom->currentIndex(), 0);
        QCOMPARE(range.cb_qzto->currentIndex(), 9);
        // The list runs from 0 to 999, so an entry's index equals its value: the default 9 sits at
        // index 9, and the last index, 999, reads 999.
        QCOMPARE(range.cb_qzto->count(), 1000);
        QCOMPARE(range.cb_qzto->itemText(999), QStringLiteral("999"));
        Tf_tjfh compound;
        QCOMPARE(compound.windowTitle(), QStringLiteral("条件复合"));
        QVERIFY(compound.rb_and->isChecked());
        QCOMPARE(Tf_memo().windowTitle(), QStringLiteral("编辑"));
        QCOMPARE(Tf_edit().windowTitle(), QStringLiteral("修改"));
        QCOMPARE(Tf_hint().windowTitle(), QStringLiteral("提示"));
        QCOMPARE(Tf_text().l_text->text(), QStringLiteral("文本内容"));
    }

    void cold_hot_values_are_read_trimmed_as_integers() {
        Tf_coldhotset d;
        d.e_qsfield->setText(" 30 ");
        d.e_cold->setText("2");
        d.e_hot->setText("8 ");
        auto v = d.read_values();
        QCOMPARE(v.periods, 30);
        QCOMPARE(v.cold, 2);
        QCOMPARE(v.hot, 8);
        // Text that is not a number raises convert_error instead of turning into 0, and the box
        // keeps what was typed so that the user can correct it.
        d.e_cold->setText("两");
        QVERIFY_THROWS_EXCEPTION(convert_error, d.read_values());
        QCOMPARE(d.e_cold->text(), QStringLiteral("两"));
    }

    void memo_gives_the_lines_typed_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("lines");
        // A line break ends a line and does not start a new one. So z_hz, z_ws and a final Enter
        // give two lines, a lone Enter gives one empty line, and empty text gives no lines at all.
        // An empty line in the middle is kept.
        QTest::newRow("nothing") << "" << QStringList();
        QTest::newRow("no break after the last") << "z_hz\nz_ws" << QStringList({"z_hz", "z_ws"});
        QTest::newRow("Enter after the last") << "z_hz\nz_ws\n" << QStringList({"z_hz", "z_ws"});
        QTest::newRow("an empty line between") << "z_hz\n\nz_ws\n" << QStringList({"z_hz", "", "z_ws"});
        QTest::newRow("only Enter") << "\n" << QStringList({""});
    }
    void memo_gives_the_lines_typed() {
        QFETCH(QString, typed);
        QFETCH(QStringList, lines);
        Tf_memo memo;
        memo.m_content->setPlainText(typed);
        QCOMPARE(memo.lines(), lines);
    }

    void memo_gives_its_lines_and_compound_its_choice() {
        Tf_memo memo;
        QVERIFY(memo.lines().isEmpty());
        // The empty last line must survive the round trip. By the rule for typed text, a single
        // break after z_ws would only end that line, so set_lines has to put in one break more
        // than that.
        memo.set_lines({"z_hz", "z_ws", ""});
        QCOMPARE(memo.lines(), QStringList({"z_hz", "z_ws", ""}));

        Tf_tjfh compound;
        compound.lb_alarm_set->addItems({"条件一", "条件二", "条件三"});
        // The second selection must not clear the first, so the list has to allow several selected
        // items; the unselected middle entry is then skipped in the result.
        compound.lb_alarm_set->item(0)->setSelected(true);
        compound.lb_alarm_set->item(2)->setSelected(true);
        compound.rb_xor->setChecked(true);
        QCOMPARE(compound.selected_items(), QStringList({"条件一", "条件三"}));
        // rb_and was the default, so choosing rb_xor must clear it: the buttons exclude each
        // other.
        QVERIFY(!compound.rb_and->isChecked());
    }

    void showing_puts_the_focus_where_the_caller_types() {
        Tf_text text;
        text.open();
        // focusWidget() is null while no window of the application is active, so the window is
        // activated here, and the check waits for the focus to arrive.
        QApplication::setActiveWindow(&text);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(text.e_text));
        text.hide();

        Tf_hint hint;
        hint.m_hint->setPlainText("第一行\n第二行");
        QTextCursor cursor = hint.m_hint->textCursor();
        // Selects the whole text with the cursor at its end, position 7 (two lines of three
        // characters and a break). Opening must bring the cursor back to 0 and drop the selection,
        // so the hint is read from its top.
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        hint.m_hint->setTextCursor(cursor);
        hint.open();
        QCOMPARE(hint.m_hint->textCursor().position(), 0);
        QVERIFY(!hint.m_hint->textCursor().hasSelection());
        hint.hide();
    }

    void number_picker_fills_and_ticks() {
        Tf_selectwh picker;
        QCOMPARE(picker.windowTitle(), QStringLiteral("号码选择"));
        QCOMPARE(item_texts(picker.cb1), QStringList({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
        // The flag asks for two digits, giving 01 to 80; with false, the next call shows 8 and 9
        // without a leading zero. Each call replaces the earlier list.
        picker.fill_numbers(1, 80, true);
        QCOMPARE(picker.cb1->count(), 80);
        QCOMPARE(picker.cb1->item(0)->text(), QStringLiteral("01"));
        QCOMPARE(picker.cb1->item(79)->text(), QStringLiteral("80"));
        picker.fill_numbers(8, 11, false);
        QCOMPARE(item_texts(picker.cb1), QStringList({"8", "9", "10", "11"}));
        picker.cb1->item(1)->setCheckState(Qt::Checked);
        // Inverting turns the single tick on 9 into ticks on the other three numbers.
        QTest::mouseClick(picker.Button2, Qt::LeftButton); // 反选
        QCOMPARE(picker.checked_items(), QStringList({"8", "10", "11"}));
        QTest::mouseClick(picker.b_reset, Qt::LeftButton);
        QVERIFY(picker.checked_items().isEmpty());
        QTest::mouseClick(picker.b_selall, Qt::LeftButton);
        QCOMPARE(picker.checked_items(), QStringList({"8", "9", "10", "11"}));
        // A range that ends before it starts empties the list and raises no error.
        picker.fill_numbers(5, 4, true);
        QCOMPARE(picker.cb1->count(), 0);
    }

    void number_picker_refuses_ok_with_nothing_ticked() {
        app_session session;
        Tf_selectwh picker;
        picker.open();
        // Nothing is ticked, so OK only gives the message and the dialog stays open for another
        // try.
        QTest::mouseClick(picker.b_ok, Qt::LeftButton);
        QCOMPARE(session.messages, QStringList{QStringLiteral("请选择号码！")});
        QVERIFY(picker.isVisible());
        picker.cb1->item(3)->setCheckState(Qt::Checked);
        QTest::mouseClick(picker.b_ok, Qt::LeftButton);
        QVERIFY(!picker.isVisible());
        QCOMPARE(picker.result(), int(QDialog::Accepted));
        QCOMPARE(picker.checked_items(), QStringList{QStringLiteral("3")});
    }

    void splash_closes_on_a_click() {
        Tf_runpic splash;
        splash.show_now();
        QVERIFY(splash.isVisible());
        QCOMPARE(splash.size(), QSize(400, 295));
        QVERIFY(!splash.Image1->pixmap().isNull());
        QTest::mouseClick(splash.Image1, Qt::LeftButton);
        QVERIFY(!splash.isVisible());
    }

    void pictures_load_from_the_shipped_files_and_missing_ones_stay_empty() {
        app_session session;
        session.install_all_shipped();
        load_pictures();
        // The expected sizes follow the index in num_pic_bitmaps, which is one less than the
        // number in the file name: pic3.bmp is index 2, here 250 by 25.
        const QSize strips[5] = {{180, 18}, {460, 46}, {250, 25}, {180, 18}, {180, 18}};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(num_pic_bitmaps[i]->size(), strips[i]);
        QVERIFY(!zbzs_bg_bitmap->isNull());
        QVERIFY(!hns_bg_bitmap->isNull());

        // Two files are taken away between loads. Reloading must clear their old bitmaps, not keep
        // the earlier pictures, and must still load the others.
        QVERIFY(QFile::remove(session.path("pic/pic3.bmp")));
        QVERIFY(QFile::remove(session.path("pic/hns_bg.bmp")));
        load_pictures();
        QVERIFY(num_pic_bitmaps[2]->isNull());
        QVERIFY(hns_bg_bitmap->isNull());
        QVERIFY(!num_pic_bitmaps[1]->isNull());
        free_pictures();
        // After freeing, the pointer itself is null, unlike the case of an absent file, where a
        // null pixmap object remains.
        QVERIFY(!num_pic_bitmaps[0]);
    }
};

REGISTER_APP_TEST(shared_dialogs_test);

#include "shared_dialogs_test.moc"

// The formula input aids and indicator management as a user drives them.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "app_test_support.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/zb_collect.h"
#include "formula/globals.h"
#include "formula/ui/indicator_management_form.h"
#include "history_fixture.h"
#include "test_env.h"
#include "viewer/ui/indicator_viewer_form.h"
#include "widgets/indicator_dialogs.h"
#include "widgets/text_dialogs.h"

namespace {
// Runs act once the next modal dialog's event loop is running.
void when_shown(std::function<void()> act) {
    // The zero timer fires only when an event loop runs, so this must be called before the exec()
    // or click that opens the dialog. That call blocks until the dialog closes, so act has to
    // close it, or the test hangs.
    QTimer::singleShot(0, qApp, std::move(act));
}

// Flattens the two levels into one list, a group's caption as it stands and each code under it
// with one leading blank, so that a single comparison covers order, nesting and empty groups.
QStringList tree_lines(const QTreeWidget* tree) {
    QStringList lines;
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
        const QTreeWidgetItem* group = tree->topLevelItem(g);
        lines << group->text(0);
        for (int i = 0; i < group->childCount(); ++i)
            lines << " " + node_code(group->child(i));
    }
    return lines;
}

QStringList list_texts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton);
}

// Each item is code then name, and each group is its items then its caption. The system groups
// keep z_ and f_ codes apart, while the first custom group mixes them and the second is empty, so
// a picker mode has something to filter inside a group and an empty group to keep.
void fill_sets() {
    zb_collect.sys_groups = {{{{"z_num1", "红一"}, {"z_hz", "和值"}}, "基本"},
                             {{{"f_num1", "蓝一"}}, "蓝区"}};
    zb_collect.self_groups = {{{{"z_kd", "跨度"}, {"f_num1+1", "蓝加一"}}, "自定义指标集一"}, {{}, "空组"}};
}
} // namespace

// Drives the dialogs through their real widgets. Qt Test runs init before and cleanup after each
// test slot, so every slot starts from the groups of fill_sets, new global dialogs and an empty
// message list. Dialogs that init doesn't build, such as f_zbcode and f_zbpxz, are created and
// deleted by the slot that needs them.
class indicator_forms_test : public QObject {
    Q_OBJECT
private slots:
    void init() {
        session = std::make_unique<app_session>();
        folder = std::make_unique<temp_data_folder>();
        fill_sets();
        f_fzsr = new Tf_fzsr;
        f_addselfzb = new Tf_addselfzb;
        f_memo = new Tf_memo;
    }
    void cleanup() {
        // Teardown runs against the order of init: the dialogs go first, while the groups, the
        // data folder and the session they may use still exist.
        delete f_fzsr;
        delete f_addselfzb;
        delete f_memo;
        release_zb_collect();
        folder.reset();
        session.reset();
    }

    void input_aid_lower_cases_without_blanks_and_lists_groups_once() {
        // The second round reopens the same dialog, so a tree that was filled again without being
        // cleared would list each group twice.
        for (int shown = 0; shown < 2; ++shown) {
            when_shown([] {
                f_fzsr->e_fzsr->setText(QStringLiteral("Z_HZ + 1"));
                click(f_fzsr->b_ok);
            });
            QCOMPARE(f_fzsr->exec(), int(QDialog::Accepted));
            QCOMPARE(f_fzsr->e_fzsr->text(), QStringLiteral("z_hz+1"));
            QCOMPARE(tree_lines(f_fzsr->tv_zbzs),
                     (QStringList{"基本", " z_num1", " z_hz", "蓝区", " f_num1"}));
        }
        // Clicks append codes with nothing in between.
        f_fzsr->e_fzsr->clear();
        // Emitting itemClicked by hand doesn't move the selection as a real click would, so the
        // current row is set first. Row 12 adds "if", selecting the tree item adds "z_hz" and row
        // 6 adds ">", which gives "ifz_hz>".
        f_fzsr->lb_computor->setCurrentRow(12);
        emit f_fzsr->lb_computor->itemClicked(f_fzsr->lb_computor->item(12));
        f_fzsr->tv_zbzs->setCurrentItem(f_fzsr->tv_zbzs->topLevelItem(0)->child(1));
        f_fzsr->lb_computor->setCurrentRow(6);
        emit f_fzsr->lb_computor->itemClicked(f_fzsr->lb_computor->item(6));
        QCOMPARE(f_fzsr->e_fzsr->text(), QStringLiteral("ifz_hz>"));
    }

    void picker_modes_and_the_empty_code() {
        Tf_zbchoose choose;
        // Mode 1 leaves out the f_ codes and mode 2 keeps only those. A system group with nothing
        // left disappears, as 蓝区 does here, but a custom group stays even when empty.
        choose.choose_mode = 1;
        when_shown([&] { choose.reject(); });
        choose.exec();
        QCOMPARE(tree_lines(choose.tv_zbzs),
                 (QStringList{"基本", " z_num1", " z_hz", "自定义指标集一", " z_kd", "空组"}));
        choose.choose_mode = 2;
        when_shown([&] {
            QCOMPARE(tree_lines(choose.tv_zbzs),
                     (QStringList{"蓝区", " f_num1", "自定义指标集一", " f_num1+1", "空组"}));
            // OK with no code shows a message and leaves the dialog open, so the same act can go
            // on to pick an item and press OK again. In mode 2 the second group is the custom one,
            // whose first child is now f_num1+1.
            choose.e_zbcode->clear();
            click(choose.b_ok);
            QVERIFY(choose.isVisible());
            choose.tv_zbzs->setCurrentItem(choose.tv_zbzs->topLevelItem(1)->child(0));
            click(choose.b_ok);
        });
        QCOMPARE(choose.exec(), int(QDialog::Accepted));
        QCOMPARE(session->messages, QStringList{"你尚未选择指标!"});
        QCOMPARE(choose.e_zbcode->text(), QStringLiteral("f_num1+1"));
        QCOMPARE(choose.e_zbname->text(), QStringLiteral("蓝加一"));
    }

    void custom_indicator_dialog_refuses_an_empty_formula() {
        when_shown([] {
            // Blanks alone count as empty, since they are stripped from the formula; the accepted
            // text "z_hz + 1" likewise comes out as "z_hz+1".
            f_addselfzb->Edit1->setText(QStringLiteral("   "));
            click(f_addselfzb->b_ok);
            QVERIFY(f_addselfzb->isVisible());
            f_addselfzb->Edit1->setText(QStringLiteral("z_hz + 1"));
            click(f_addselfzb->b_ok);
        });
        QCOMPARE(f_addselfzb->exec(), int(QDialog::Accepted));
        QCOMPARE(session->messages, QStringList{"自定义公式不能为空"});
        QCOMPARE(f_addselfzb->Edit1->text(), QStringLiteral("z_hz+1"));
    }

    void custom_indicator_dialog_refuses_a_name_with_a_blank() {
        when_shown([] {
            f_addselfzb->Edit1->setText(QStringLiteral("z_hz+1"));
            // A list line is split at its first blank into name and code, so a name with a blank
            // would not read back whole. The refusal comes on OK and leaves the dialog open for
            // the corrected name.
            QTest::keyClicks(f_addselfzb->Edit2, QStringLiteral("sum plus1"));
            click(f_addselfzb->b_ok);
            QVERIFY(f_addselfzb->isVisible());
            f_addselfzb->Edit2->selectAll();
            QTest::keyClicks(f_addselfzb->Edit2, QStringLiteral("sum_plus1"));
            click(f_addselfzb->b_ok);
        });
        QCOMPARE(f_addselfzb->exec(), int(QDialog::Accepted));
        QCOMPARE(session->messages, QStringList{QStringLiteral("自定义指标的命名中不能有空格。")});
    }

    void adding_without_a_custom_group_says_to_make_one() {
        // The groups are cleared before the form is built. No act is queued for a dialog, because
        // the click should end with the message alone.
        zb_collect.self_groups.clear();
        Tf_zbpx form;
        form.show();
        form.pg_zbcollect->setCurrentWidget(form.ts_selfzb);
        click(form.b_add);
        QCOMPARE(session->messages, QStringList{QStringLiteral(
                                        "还没有自定义分组，请先点击“编辑分组”建立一个分组，再添加指标。")});
        QVERIFY(!f_addselfzb->isVisible());
    }

    void copying_the_code_keeps_nothing() {
        Tf_zbcode code_dialog;
        // b_ok only copies, with the outer blanks trimmed, and leaves the first group at its two
        // items. Storing the indicator takes b_save, tested next.
        when_shown([&] { click(code_dialog.b_ok); });
        code_dialog.offer(QStringLiteral(" zf(z_hz) "), QStringLiteral("和值振幅"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("zf(z_hz)"));
        QCOMPARE(session->messages, QStringList{"已复制到剪贴板。"});
        QCOMPARE(zb_collect.self_groups[0].items.size(), size_t(2));

        when_shown([&] {
            QCOMPARE(code_dialog.cb_fz->currentText(), QStringLiteral("自定义指标集一"));
            // The combo box follows the order of self_groups, so index 1 is the empty group. With
            // the name cleared, the code is stored as the name too.
            code_dialog.cb_fz->setCurrentIndex(1);
            code_dialog.e_zb_name->clear();
            click(code_dialog.b_save);
        });
        code_dialog.offer(QStringLiteral("zf(z_hz)"), QStringLiteral("和值振幅"));
        QCOMPARE(zb_collect.self_groups[1].items,
                 (std::vector<tzbcollect_node_data_type>{{"zf(z_hz)", "zf(z_hz)"}}));
    }

    void the_viewer_keeps_its_series_as_a_custom_indicator() {
        use_layout(keno_layout);
        fill_work_dm_from_csv("kl8/kuaile8.csv", 60);
        f_zbcode = new Tf_zbcode;
        Tf_zbpxz viewer(QStringLiteral("f_zbpxz"));
        // The viewer reads its formula from the global cur_zb_gs and its title part from zb_name,
        // so both are set before the refresh. The radio button then switches the series, and the
        // dialog must offer the wrapped formula ylz(z_hz) with 遗漏 added to the name, not the plain
        // indicator.
        cur_zb_gs = "z_hz";
        viewer.zb_name = QStringLiteral("和值");
        viewer.refresh_viewer();
        viewer.rb_ftc_yld->click();
        when_shown([] {
            QCOMPARE(f_zbcode->e_zb_code->text(), QStringLiteral("ylz(z_hz)"));
            QCOMPARE(f_zbcode->e_zb_name->text(), QStringLiteral("和值遗漏"));
            click(f_zbcode->b_save);
        });
        click(viewer.b_zbcode);
        QCOMPARE(zb_collect.self_groups[0].items.back(),
                 (tzbcollect_node_data_type{"ylz(z_hz)", "和值遗漏"}));
        delete f_zbcode;
    }

    void one_click_on_a_custom_indicator_picks_it() {
        Tf_zbpx form;
        form.resize(800, 600);
        form.show();
        QCOMPARE(list_texts(form.lb_save), (QStringList{"跨度    z_kd", "蓝加一    f_num1+1"}));
        click(form.rb_selfzb);
        QVERIFY(form.e_selfzb->isEnabled());
        QCOMPARE(form.e_zbmm->text(), QStringLiteral("自定义指标"));
        QListWidgetItem* item = form.lb_save->item(1);
        // visualItemRect gives viewport coordinates, so the click is sent to the viewport and not
        // to the list widget itself.
        QTest::mouseClick(form.lb_save->viewport(), Qt::LeftButton, {},
                          form.lb_save->visualItemRect(item).center());
        // The form was in custom-formula mode just before, so this one click must also switch the
        // mode back, disable the formula field and replace the default name.
        QVERIFY(form.rb_yyzb->isChecked());
        QVERIFY(!form.e_selfzb->isEnabled());
        QCOMPARE(form.e_yyzb->text(), QStringLiteral("f_num1+1"));
        QCOMPARE(form.e_zbmm->text(), QStringLiteral("蓝加一"));
    }

    void export_names() {
        Tf_zbpx form;
        form.show();
        // A name without an extension gets .txt, while one that already has an extension is kept,
        // even if it isn't .txt.
        for (const QString& chosen : {QStringLiteral("a"), QStringLiteral("a.txt.bak")}) {
            when_shown([&] {
                form.SaveDialog1->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                    ->setText(QString::fromStdString(folder->file(chosen.toStdString())));
                // accept() is protected in QFileDialog but public in QDialog, hence the cast. The
                // call is virtual, so the file dialog's own handling still runs.
                static_cast<QDialog*>(form.SaveDialog1)->accept();
            });
            click(form.b_dcselfzb);
        }
        QVERIFY(file_exists(folder->file("a.txt")));
        QVERIFY(file_exists(folder->file("a.txt.bak")));
        QVERIFY(!file_exists(folder->file("a.txt.bak.txt")));
        QVERIFY(read_file_bytes(folder->file("a.txt")) ==
                utf8_to_gbk("跨度    z_kd\r\n蓝加一    f_num1+1\r\n"));
    }

    void dropping_a_group_asks_first() {
        Tf_zbpx form;
        form.show();
        session->answer = false;
        when_shown([] {
            // The one line left matches the second group's caption, so that group is kept and the
            // first is dropped, not renamed. A refusal must leave both groups in place.
            f_memo->m_content->setPlainText(QStringLiteral("空组\n"));
            click(f_memo->b_ok);
        });
        click(form.b_editfz);
        QCOMPARE(session->questions,
                 QStringList{"以下分组将被删除：“自定义指标集一”（2个指标）。确定要删除吗？"});
        QCOMPARE(zb_collect.self_groups.size(), size_t(2));

        session->answer = true;
        when_shown([] {
            f_memo->m_content->setPlainText(QStringLiteral("空组\n"));
            click(f_memo->b_ok);
        });
        click(form.b_editfz);
        QCOMPARE(zb_collect.self_groups.size(), size_t(1));
        QCOMPARE(form.cb_fz->currentText(), QStringLiteral("空组"));
        QVERIFY(list_texts(form.lb_save).isEmpty());
    }

    void analysing_fills_column_23_and_opens_the_viewer() {
        use_layout(keno_layout);
        fill_work_dm_from_csv("kl8/kuaile8.csv", 60);
        create_formula_engine();
        f_zbpxz = new Tf_zbpxz(QStringLiteral("f_zbpxz"));
        Tf_zbpx form;
        form.show();
        click(form.rb_selfzb);
        form.e_selfzb->setText(QStringLiteral("Z_NUM1 % 3"));
        form.e_zbmm->setText(QStringLiteral("红一除三"));
        // Set inside the act, so the test fails if the viewer never opens; the checks in the act
        // alone would then be skipped silently.
        bool opened = false;
        when_shown([&] {
            opened = f_zbpxz->isVisible();
            QCOMPARE(f_zbpxz->windowTitle(), QStringLiteral("红一除三"));
            QCOMPARE(f_zbpxz->value_min, 0);
            QCOMPARE(f_zbpxz->value_max, 2);
            f_zbpxz->done(0);
        });
        click(form.b_ok);
        QVERIFY(opened);
        QCOMPARE(cur_zb_gs, std::string("z_num1%3"));
        // The formula's values are written to column 23 of the working table. Field 1 holds
        // z_num1, so the remainder can be recomputed from the same record.
        QCOMPARE(work_dm->record(1).fields[23], work_dm->record(1).fields[1] % 3);

        form.e_selfzb->setText(QStringLiteral("nothing_here"));
        click(form.b_ok);
        QCOMPARE(session->messages, QStringList{"无权限使用该指标，或指标有误"});
        delete f_zbpxz;
    }

private:
    // Collects the messages and questions raised during a slot and supplies the reply to questions
    // through its answer field.
    std::unique_ptr<app_session> session;
    std::unique_ptr<temp_data_folder> folder;
};

REGISTER_APP_TEST(indicator_forms_test);
#include "indicator_forms_test.moc"

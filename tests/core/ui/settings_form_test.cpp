// The settings page and the system parameters dialog as a user drives them.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "app_test_support.h"
#include "core/draw/cp_styles.h"
#include "core/draw/datainfo.h"
#include "core/draw/lwr_settings.h"
#include "core/draw/property_files.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "core/ui/settings_form.h"
#include "core/ui/system_params_dialog.h"
#include "history_fixture.h"
#include "test_env.h"
#include "widgets/text_dialogs.h"
#include "widgets/value_dialogs.h"

namespace {
// Queues act for the next turn of the event loop. It has to be called before the click that opens
// a dialog, because that click returns only after the dialog has closed; act then runs inside the
// dialog's own loop.
void when_shown(std::function<void()> act) {
    QTimer::singleShot(0, qApp, std::move(act));
}

void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton);
}

QStringList list_texts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// The index and the layout have to belong together, as 0 with keno_layout and 1 with ssq_layout,
// since nothing here checks that they match.
void use_kind(int index, const kind_layout& layout) {
    shipped_cp_styles(cp_styles);
    cur_cp_index = index;
    use_layout(layout);
}
} // namespace

class settings_form_test : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test slot. The settings go back to their defaults and the
    // dialogs are created anew, so an interval or title stored by one test is not seen by the
    // next.
    void init() {
        session = std::make_unique<app_session>();
        folder = std::make_unique<temp_data_folder>();
        cp_datainfo = tcpdatainfo{};
        f_sysparamset = new Tf_sysparamset;
        f_coldhotset = new Tf_coldhotset;
        f_edit = new Tf_edit;
        use_kind(0, keno_layout);
    }
    // Runs after each test slot. The empty settings file is written and loaded before the
    // temporary folder is released, and the session goes last, in the reverse order of init().
    void cleanup() {
        delete f_sysparamset;
        delete f_coldhotset;
        delete f_edit;
        write_file_atomic(lwrset_path(), "");
        load_lwrset();
        folder.reset();
        session.reset();
    }

    void interval_below_ten_seconds_is_refused() {
        Tf_set form;
        form.show();
        // The first click on OK is refused: the dialog stays open and puts 10 into the edit. The
        // second click accepts that value and closes the dialog, which lets click(form.b_gx)
        // return.
        when_shown([] {
            QCOMPARE(f_sysparamset->PageControl1->currentWidget(), f_sysparamset->ts_gx);
            QCOMPARE(f_sysparamset->e_dirup_interval->text(), QStringLiteral("60"));
            f_sysparamset->e_dirup_interval->setText(QStringLiteral("9"));
            click(f_sysparamset->b_ok);
            QVERIFY(f_sysparamset->isVisible());
            QCOMPARE(f_sysparamset->e_dirup_interval->text(), QStringLiteral("10"));
            click(f_sysparamset->b_ok);
        });
        click(form.b_gx);
        QCOMPARE(session->messages, QStringList{"更新间隔不能少于10秒！"});
        // The dialog works in seconds and the setting in milliseconds, so the corrected 10 is
        // stored as 10000.
        QCOMPARE(cp_datainfo.i_interval, 10000);
        QCOMPARE(cp_datainfo.b_allow, uint8_t(1));

        // Far beyond the up-down's range: refused before it could overflow in milliseconds.
        when_shown([] {
            f_sysparamset->e_dirup_interval->setText(QStringLiteral("2147484"));
            click(f_sysparamset->b_ok);
            QCOMPARE(f_sysparamset->e_dirup_interval->text(), QStringLiteral("10000"));
            // The edit now holds a valid value, but the dialog is left without accepting it.
            f_sysparamset->reject();
        });
        click(form.b_gx);
        QCOMPARE(session->messages.last(), QStringLiteral("更新间隔不能多于10000秒！"));
        // This is still the 10 seconds from the first round. Had the corrected 10000 seconds been
        // stored, the value would be 10000000.
        QCOMPARE(cp_datainfo.i_interval, 10000);
    }

    void chat_window_titles_round_trip() {
        Tf_set form;
        form.show();
        // The c has no closing backslash, so the list box shows only a and b.
        cp_datainfo.str_deliver_qqlist = "a\\b\\c";
        when_shown([] {
            QCOMPARE(f_sysparamset->PageControl1->currentWidget(), f_sysparamset->ts_fs);
            QCOMPARE(list_texts(f_sysparamset->lb_fs), (QStringList{"a", "b"}));
            QCOMPARE(f_sysparamset->l_fs_note->text(),
                     QStringLiteral("计划不再发送到聊天窗口，发送时复制到剪贴板。"));
            click(f_sysparamset->b_fs_clear);
            // Nested because the add button opens a second dialog. Its step has to be queued
            // before that click, which does not return until f_edit is closed.
            when_shown([] {
                QCOMPARE(f_edit->windowTitle(), QStringLiteral("添加要发送的qq或qq群名称"));
                click(f_edit->b_ok);
            });
            click(f_sysparamset->b_fs_add);
            click(f_sysparamset->b_ok);
        });
        click(form.b_fs);
        // The list was cleared and one title added with the name left as it stood, so what is
        // stored is an empty title and its closing backslash.
        QCOMPARE(cp_datainfo.str_deliver_qqlist, std::string("\\"));
    }

    void cold_warm_hot_tab() {
        use_kind(0, keno_layout);
        Tf_set form;
        form.show();
        form.pc_set->setCurrentWidget(form.ts_lwrset);
        // The keno kind has no second area, so the button and the text for it are hidden.
        QVERIFY(form.b_bluelwr->isHidden());
        QVERIFY(form.e_bluelwr->isHidden());
        QCOMPARE(form.e_whlwr->text(),
                 QStringLiteral("统计期数:5期;    冷号定义:出现次数<=1;    热号定义:出现次数>=3;    "
                                "温号出现次数介于冷号与热号之间"));

        when_shown([] {
            QCOMPARE(f_coldhotset->windowTitle(), QStringLiteral("尾号冷温热设置"));
            // The blanks around 20 are accepted and dropped. The cold limit is not touched, so the
            // entry is stored with the value the dialog showed.
            f_coldhotset->e_qsfield->setText(QStringLiteral(" 20 "));
            f_coldhotset->e_hot->setText(QStringLiteral("4"));
            click(f_coldhotset->b_ok);
        });
        form.b_whlwr->click();
        QCOMPARE(lwr_ws_qs, 20);
        QCOMPARE(lwr_ws_hot, 4);
        QVERIFY(form.e_whlwr->text().startsWith(QStringLiteral("统计期数:20期;")));
        QVERIFY(file_exists(lwrset_path()));

        // What the loader would refuse is refused here: the dialog comes back with what was typed,
        // and nothing is stored until the entry is sound or the user cancels.
        struct refusal {
            const char* periods;
            const char* cold;
            const char* hot;
            QString message;
        };
        // One row for each rule: periods above 255, hot below cold, cold below 0, and a text that
        // is not a number. The other fields of a row are sound, so just one message can appear.
        const refusal refusals[] = {
            {"300", "1", "4", QStringLiteral("统计期数必须在 0 到 255 之间")},
            {"30", "5", "4", QStringLiteral("热号的出现次数不能小于冷号的出现次数")},
            {"30", "-1", "4", QStringLiteral("冷号的出现次数不能小于 0")},
            {"30", "1", "x", QStringLiteral("“x”不是有效的整数")},
        };
        for (const refusal& r : refusals) {
            session->messages.clear();
            // Counts how often the dialog appears. It must be exactly twice: once for the refused
            // entry and once more for the user to cancel.
            int shown = 0;
            // A named std::function, because the step hands itself on for the second showing.
            // Capturing by reference works since the click below returns only after both showings
            // are over.
            std::function<void(Tf_coldhotset*)> act = [&](Tf_coldhotset*) {
                ++shown;
                if (shown == 1) {
                    for (auto [edit, text] :
                         {std::pair{f_coldhotset->e_qsfield, r.periods},
                          std::pair{f_coldhotset->e_cold, r.cold}, std::pair{f_coldhotset->e_hot, r.hot}}) {
                        // Typing would otherwise add to the text already in the edit; with
                        // everything selected it replaces it.
                        edit->selectAll();
                        QTest::keyClicks(edit, QString::fromLatin1(text));
                    }
                    // Set up again before OK is clicked, because that click leads to the message
                    // and to the next showing. Without it nobody would close the second dialog.
                    on_modal<Tf_coldhotset>(act);
                    click(f_coldhotset->b_ok);
                } else {
                    QCOMPARE(f_coldhotset->e_qsfield->text(), QString::fromLatin1(r.periods));
                    QCOMPARE(f_coldhotset->e_hot->text(), QString::fromLatin1(r.hot));
                    click(f_coldhotset->b_cancel);
                }
            };
            on_modal<Tf_coldhotset>(act);
            click(form.b_whlwr);
            QCOMPARE(shown, 2);
            QCOMPARE(session->messages, QStringList{r.message});
            // Still the 20 and 4 accepted earlier, so neither the refused entry nor the cancel has
            // changed the settings.
            QCOMPARE(lwr_ws_qs, 20);
            QCOMPARE(lwr_ws_hot, 4);
        }

        // The kind is switched while the form is hidden, and the button for the second area is
        // checked after the new show(). Its caption comes from the style of kind 1.
        form.hide();
        use_kind(1, ssq_layout);
        form.show();
        QVERIFY(!form.b_bluelwr->isHidden());
        QCOMPARE(form.b_bluelwr->text(), QString::fromStdString(cp_styles[1].sub_caption) + "冷温热设置");
    }

    void zone_and_shape_texts() {
        Tf_set form;
        form.show();
        // This tab is hidden by default, which is why the test of its editor has to make it
        // visible first.
        QVERIFY(!form.pc_set->isTabVisible(form.pc_set->indexOf(form.ts_whandsx)));
        form.pc_set->setCurrentWidget(form.ts_fqsm);
        QStringList zones = form.Memo1->toPlainText().split('\n');
        QCOMPARE(zones.value(1), QStringLiteral("小区<0..40>          大区<41..80>"));
        form.pc_set->setCurrentWidget(form.TabSheet1);
        QCOMPARE(form.m_xtsm->toPlainText().split('\n').value(0), QStringLiteral("两个指标组合的单选形态"));
    }

    void five_element_editor_writes_an_empty_file() {
        write_file_atomic(app_dir + PROPERTY_WH_FILE, "[2024]\r\na=1,2\r\n");
        load_property_wh();
        QCOMPARE(property_wh.size(), size_t(1));
        Tf_set form;
        form.pc_set->setTabVisible(form.pc_set->indexOf(form.ts_whandsx), true);
        form.show();
        form.pc_set->setCurrentWidget(form.ts_whandsx);
        // The editor shows the CRLF of the file as a plain line feed and drops the break at the
        // end.
        QCOMPARE(form.m_property_wh->toPlainText(), QStringLiteral("[2024]\na=1,2"));
        form.m_property_wh->clear();
        click(form.Button3);
        // Saving an empty editor must leave a file of zero bytes, without a stray line break, and
        // the table in memory must follow it at once.
        QVERIFY(read_file_bytes(app_dir + PROPERTY_WH_FILE).empty());
        QVERIFY(property_wh.empty());
    }

private:
    std::unique_ptr<app_session> session;
    std::unique_ptr<temp_data_folder> folder;
};

// A class with Q_OBJECT in a source file needs the .moc include after it; without that its
// meta-object code is missing and the program does not link.
REGISTER_APP_TEST(settings_form_test);
#include "settings_form_test.moc"

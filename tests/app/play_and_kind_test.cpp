// Play changes, the gap processing and the kind switch through the real main window and dialogs.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <functional>

#include "app/main_window.h"
#include "app_test_support.h"
#include "combination/ui/combination_form.h"
#include "core/draw/datainfo.h"
#include "core/draw/draw_history_edit.h"
#include "core/globals.h"
#include "core/ui/kind_dialog.h"
#include "core/ui/play_dialogs.h"
#include "formula/ui/indicator_management_form.h"
#include "predict/data_transform.h"
#include "predict/ui/interval_view.h"
#include "predict/ui/transform_view.h"
#include "widgets/row_edit_dialog.h"

namespace {

// The messages the main window itself hears, in order.
struct main_window_messages {
    // The trace reports messages for several receivers, so the name filter keeps the list to what
    // f_main hears. Created after the window is shown, the object misses the start-up messages and
    // the tests can compare complete lists.
    main_window_messages() {
        set_change_trace([this](const std::string& receiver, int msg) {
            if (receiver == "f_main")
                seen << msg;
        });
    }
    // The installed callback holds this object's address, so it has to be taken out before seen is
    // destroyed; a later broadcast would otherwise write into a dead list.
    ~main_window_messages() { set_change_trace({}); }
    QList<int> seen;
};

// Compared as a whole list, so the order counts as well as the content: kind first, then data,
// then the system indicators, with no message missing or doubled.
const QList<int> kind_data_syszb{WM_KIND_CHANGED, WM_DATA_CHANGED, WM_SYSZB_CHANGED};

bool exists(app_session& session, const char* relative) {
    return QFile::exists(session.path(QString::fromLatin1(relative)));
}

// The handler is registered before the dialog opens, because n_cpstyleClick() returns only after
// the modal dialog has closed. The kind is the index into the dialog's radio buttons and also the
// value expected in cur_cp_index afterwards.
void switch_kind(Tf_main& w, int kind) {
    on_modal<Tf_cpstyle>([kind](Tf_cpstyle* d) {
        QCOMPARE(d->combo_zhgs->itemText(d->combo_zhgs->count() - 1), QStringLiteral("20"));
        d->rb[kind]->click();
        d->b_ok->click();
    });
    w.n_cpstyleClick();
}

} // namespace

class play_and_kind_test : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function. The dialogs live in globals, so without the
    // deletes a later test would meet one with the selections and texts of an earlier test.
    void cleanup() {
        delete f_playsel;
        delete f_playway;
        delete f_jgcl;
        delete f_cpstyle;
    }

    // number_edit_mask(n) stands for n two-digit groups joined by dashes, so 3 becomes 00-00-00
    // with the underscore as blank character. Zero groups must give an empty mask, which leaves
    // the field unmasked; a kind without a second area relies on that.
    void edit_masks_become_qt_input_masks() {
        const struct {
            std::string mask;
            QString qt;
        } rows[] = {
            {number_edit_mask(3), QStringLiteral("00-00-00;_")},
            {number_edit_mask(20),
             QStringLiteral("00-00-00-00-00-00-00-00-00-00-00-00-00-00-00-00-00-00-00-00;_")},
            {number_edit_mask(0), QString()},
            {digit_edit_mask, QStringLiteral("00000;_")},
            {period_edit_mask, QStringLiteral("0000000;_")},
        };
        for (const auto& r : rows)
            QCOMPARE(qt_input_mask(r.mask), r.qt);
        // With a mask set, text() leaves out the unfilled blanks but keeps the separators, while
        // displayText() shows both. Two of three numbers therefore read back as 01-02- with a dash
        // at the end, and code that splits the text has to expect that.
        QLineEdit edit;
        set_edit_mask(&edit, number_edit_mask(3));
        edit.setText(QStringLiteral("01-02-"));
        QCOMPARE(edit.text(), QStringLiteral("01-02-"));
        QCOMPARE(edit.displayText(), QStringLiteral("01-02-__"));
    }

    void a_play_change_saves_the_layout_files_rebuilds_and_broadcasts() {
        app_session session;
        session.install_all_shipped();
        Tf_main w;
        w.show();
        QCOMPARE(work_dm->record_count(), 1705);
        QVERIFY(f_zh);
        // Ticked beforehand so that the check after the play change can tell a real reset from a
        // box that was never set.
        f_zh->cb_nothistory->setChecked(true);
        main_window_messages heard;
        on_modal<Tf_playsel>([](Tf_playsel* d) {
            QVERIFY(d->buttons[0]->isChecked()); // the stored type
            d->findChild<QRadioButton*>(QStringLiteral("rb_rx"))->click();
            d->b_ok->click();
        });
        w.n_playselClick();
        // A reference to the live global entry, not a copy, so the checks after the cancelled
        // dialog further down see any later change.
        const tcpdatainfotype& play = cp_datainfo.cp[0];
        QCOMPARE(QString::fromStdString(play.str_playway_name), QStringLiteral("任选玩法"));
        QCOMPARE(QString::fromStdString(play.str_playway_site), QStringLiteral("12345"));
        QCOMPARE(play.b_permstyle, uint8_t(1));
        QCOMPARE(heard.seen, kind_data_syszb);
        // The workbench's main-zone conditions start again under the new play.
        QVERIFY(!f_zh->cb_nothistory->isChecked());
        QVERIFY(exists(session, "save/predict_xml_file_200.xml"));
        QVERIFY(exists(session, "save/zhgl_xml_file.xml"));
        QVERIFY(exists(session, "save/alarm_set_p200.ini"));
        // The numbers of each draw are sorted now.
        work_dm->first();
        // Fields 1 to 20 hold the numbers of a draw. The loop stops at 19 because it compares with
        // i + 1, and the strict comparison also rules out repeats.
        for (int i = 1; i < 20; ++i)
            QVERIFY(work_dm->field(i) < work_dm->field(i + 1));

        // Cancel: nothing changes and nothing is broadcast.
        heard.seen.clear();
        // The expected 8 belongs to the 任选玩法 choice confirmed above and has to survive the
        // cancelled dialog. The heard list was emptied first, so any entry in it now would come
        // from this second opening.
        on_modal<Tf_playsel>([](Tf_playsel* d) { d->b_cancel->click(); });
        w.n_playselClick();
        QCOMPARE(play.b_playsel, uint8_t(8));
        QVERIFY(heard.seen.isEmpty());
        QVERIFY(session.errors.isEmpty());
    }

    void the_old_play_dialog_preselects_the_stored_positions() {
        app_session session;
        session.install_all_shipped();
        Tf_main w;
        w.show();
        // Set before the dialog opens, since the dialog picks its preselected row by comparing the
        // stored positions with its list; 123456 matches the entry in row 0.
        cp_datainfo.cp[0].str_playway_site = "123456";
        on_modal<Tf_playway>([](Tf_playway* d) {
            QCOMPARE(d->ListBox1->currentRow(), 0);
            QCOMPARE(d->e_site->text(), QStringLiteral("123456"));
            d->e_name->setText(QStringLiteral("前三"));
            d->e_site->setText(QStringLiteral(" 123 "));
            d->b_add->click();
            d->b_ok->click();
        });
        w.n_playwayClick();
        QCOMPARE(QString::fromStdString(cp_datainfo.cp[0].str_playway_site), QStringLiteral("123"));
        QCOMPARE(QString::fromStdString(cp_datainfo.cp[0].str_playway_name), QStringLiteral("前三"));
        QFile list(session.path("save/cpplaywayset.cps"));
        QVERIFY(list.open(QIODevice::ReadOnly));
        // Compared byte by byte: name, six blanks, positions, CR LF, with Chinese characters in
        // two bytes each instead of UTF-8. The new entry follows the existing one, and the blanks
        // typed around 123 are gone.
        QCOMPARE(list.readAll(), QByteArray("\xd4\xad\xca\xbc\xcd\xe6\xb7\xa8      123456\r\n"
                                            "\xc7\xb0\xc8\xfd      123\r\n"));
    }

    void the_gap_dialog_rebuilds_at_every_change() {
        app_session session;
        session.install_all_shipped();
        Tf_main w;
        w.show();
        main_window_messages heard;
        on_modal<Tf_jgcl>([](Tf_jgcl* d) {
            QVERIFY(d->rb_nojg->isChecked());
            d->rb_qwh->click();
            // Index 7 chooses the final digit 7. The rebuilt table should keep periods ending in
            // 7, hence the modulo check on field 0 of the first record while the dialog is still
            // open.
            d->gb_qwh->setCurrentIndex(7);
            // Already stored and rebuilt while the dialog shows.
            QCOMPARE(cp_datainfo.cp[0].b_jgcl_style, 2);
            work_dm->first();
            QCOMPARE(work_dm->field(0) % 10, 7);
            d->b_ok->click();
        });
        w.n_gqclClick();
        // The radio button and the combo are two changes, yet the main window must hear a single
        // WM_DATA_CHANGED.
        QCOMPARE(heard.seen, QList<int>{WM_DATA_CHANGED});
        QCOMPARE(w.l_status2_info2->text(), QStringLiteral("北京快乐8  期尾号:7  "));

        // Transformed draws, as the transform view chose them, refuse the gap processing.
        f_bh = new Tf_bh;
        f_bh->show();
        // A key press moves the combo as a user would and so also emits activated();
        // setCurrentIndex() would emit only the index signals.
        f_bh->cb_bhstyle->setFocus();
        QTest::keyClick(f_bh->cb_bhstyle, Qt::Key_Down);
        QCOMPARE(bh_style, 1);
        f_bh->hide();
        // No handler is registered this time, because the refusal has to come as a message before
        // the gap dialog opens. Hiding the view does not undo bh_style, which is still 1.
        w.n_gqclClick();
        QVERIFY(session.messages.last().startsWith(QStringLiteral("由于现在是变换过的开奖数据")));
        // cleanup() does not cover the transform view or bh_style, so both are put back here; a
        // style left at 1 would make later tests refuse the gap processing.
        delete f_bh;
        bh_style = 0;
    }

    void the_transform_view_refuses_keno_before_the_gap_settings_change() {
        app_session session;
        session.install_all_shipped();
        Tf_main w;
        w.show();
        QVERIFY(w.n_sjbh->isVisible());
        QVERIFY(w.n_sjbh->isEnabled());
        // Values other than zero are planted so that a handler which clears the gap settings
        // before it checks the kind would be noticed.
        cp_datainfo.cp[0].b_jgcl_style = 1;
        cp_datainfo.cp[0].i_jgcl_qs = 2;
        cp_datainfo.cp[0].i_jgcl_offset = 1;
        const int32_t records = work_dm->record_count();
        w.n_sjbh->trigger();
        QCOMPARE(session.messages.last(), QString::fromUtf8(TRANSFORM_KIND_REFUSAL));
        QCOMPARE(cp_datainfo.cp[0].b_jgcl_style, 1);
        QCOMPARE(cp_datainfo.cp[0].i_jgcl_qs, 2);
        QCOMPARE(cp_datainfo.cp[0].i_jgcl_offset, 1);
        QCOMPARE(work_dm->record_count(), records);
        // The refusal must come before the view is created, not merely before it is shown.
        QVERIFY(!f_bh.existing());
        cp_datainfo.cp[0].b_jgcl_style = 0;
    }

    void a_kind_switch_and_back_saves_reloads_and_keeps_an_empty_kind_with_one_prediction_row() {
        app_session session;
        session.install_all_shipped();
        Tf_main w;
        w.show();
        QCOMPARE(w.l_status2_info2->text(), QStringLiteral("北京快乐8  无间隔  "));
        main_window_messages heard;
        switch_kind(w, 2);
        QCOMPARE(cur_cp_index, 2);
        QCOMPARE(cp_main_count, 5);
        QCOMPARE(main_count, 5);
        QCOMPARE(sub_count, 2);
        QCOMPARE(heard.seen, kind_data_syszb);
        // The workbench's main-zone conditions start again under the new play.
        QVERIFY(!f_zh->cb_nothistory->isChecked());
        // The play change within kind 0 writes files with the same 200 in their names, so these
        // belong to the kind being left: its state has to be saved before the new kind takes over
        // the shared globals.
        QVERIFY(exists(session, "save/predict_xml_file_200.xml"));
        QVERIFY(exists(session, "save/vergrid_p200.vg"));
        QVERIFY(exists(session, "save/alarm_set_p200.ini"));
        QCOMPARE(w.l_status2_info2->text(), QStringLiteral("超级大乐透  无间隔  "));
        // The edit dialog outlives the switch, so its masks must follow the new kind: five groups
        // for the main numbers and two for the second area.
        QCOMPARE(f_xgzh->e_zh->inputMask(), qt_input_mask(number_edit_mask(5)));
        QCOMPARE(f_xgzh->e_spec->inputMask(), QStringLiteral("00-00;_"));
        QCOMPARE(f_xgzh->l_spec->text(), QStringLiteral("副号"));
        QCOMPARE(work_dm->record_count(), 1); // the placeholder of an empty history
        QCOMPARE(work_dm->rec_no(), 1);

        heard.seen.clear();
        switch_kind(w, 0);
        QCOMPARE(heard.seen, kind_data_syszb);
        QCOMPARE(cur_cp_index, 0);
        QCOMPARE(work_dm->record_count(), 1705);
        // The reload leaves the current record nine before the end: 1705 - 9 = 1696, so records
        // 1696 to 1705, ten in all, run from there to the last draw.
        QCOMPARE(work_dm->rec_no(), 1705 - 9);
        QCOMPARE(f_xgzh->e_zh->inputMask(), qt_input_mask(number_edit_mask(20)));
        QCOMPARE(f_xgzh->e_spec->inputMask(), QString());
        // The 5+2 kind was left empty: its file holds one prediction row.
        t_s_dm left;
        // Reads the saved file into a table of its own, because work_dm already holds the keno
        // draws again and would say nothing about what was written for kind 2.
        left.set_file_name(session.path("database/basedata2.rec").toStdString());
        QVERIFY(left.load_from_file());
        QCOMPARE(left.record_count(), 1);
        QCOMPARE(left.field(0), PREDICT_QH);
        QCOMPARE(left.field(5), 5);
        QVERIFY(session.errors.isEmpty());
    }

    void the_shown_kind_item_switches_to_the_5_plus_2_kind_and_back_with_the_system_tree_filled() {
        app_session session;
        session.install_all_shipped();
        Tf_main w;
        w.show();
        w.n_zbpx->trigger();
        QVERIFY(f_zbpx->isVisible());
        QTabBar* pages = f_zbpx->pg_zbcollect->tabBar();
        // The page is brought to the front by a click before any switch, so the tree is visible
        // and filled while the kind changes under it.
        QTest::mouseClick(pages, Qt::LeftButton, {},
                          pages->tabRect(f_zbpx->pg_zbcollect->indexOf(f_zbpx->ts_syszb)).center());
        QCOMPARE(f_zbpx->pg_zbcollect->currentWidget(), f_zbpx->ts_syszb);
        QVERIFY(f_zbpx->tv_syszb->topLevelItemCount() > 0);
        // Chosen from the 数据维护 menu as a user does.
        auto choose_kind = [&](int kind) {
            QVERIFY(w.n_cpstyle->isVisible());
            on_modal<Tf_cpstyle>([kind](Tf_cpstyle* d) {
                // A radio button accepts clicks only on its indicator and text. The centre of a
                // wide button can lie beyond both, so the click goes 5 pixels from the left edge,
                // at half height.
                QTest::mouseClick(d->rb[kind], Qt::LeftButton, {}, QPoint(5, d->rb[kind]->height() / 2));
                QTest::mouseClick(d->b_ok, Qt::LeftButton);
            });
            // popup() returns at once where exec() would block. The menu has to be exposed before
            // the click, as the item's position is taken from its laid-out geometry.
            w.menu_data->popup(w.mapToGlobal(QPoint(0, 0)));
            QVERIFY(QTest::qWaitForWindowExposed(w.menu_data));
            QTest::mouseClick(w.menu_data, Qt::LeftButton, {},
                              w.menu_data->actionGeometry(w.n_cpstyle).center());
        };
        choose_kind(2);
        QCOMPARE(cur_cp_index, 2);
        QCOMPARE(sub_count, 2);
        QVERIFY(f_zbpx->tv_syszb->topLevelItemCount() > 0);
        // Kept as a copy because the switch back refills the tree. It serves only as extra detail
        // in the failure text at the end.
        const QString second_area_group = f_zbpx->tv_syszb->topLevelItem(0)->text(0);
        choose_kind(0);
        QCOMPARE(cur_cp_index, 0);
        QCOMPARE(work_dm->record_count(), 1705);
        QVERIFY(f_zbpx->tv_syszb->topLevelItemCount() > 0);
        QVERIFY(session.errors.isEmpty());
        QVERIFY2(!session.messages.join('\n').contains(QStringLiteral("缺少系统指标集")),
                 qPrintable(session.messages.join('\n') + second_area_group));
    }
};

REGISTER_APP_TEST(play_and_kind_test);

#include "play_and_kind_test.moc"

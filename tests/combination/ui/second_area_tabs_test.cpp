/*
 * Drives the two second-area pages of the combination form with synthetic clicks, once for a kind
 * that picks two second numbers and once for a kind with one blue number. A test first makes a
 * shipped kind current in the program's globals and fills work_dm, then builds the form, because
 * the form shows one of the two pages according to the kind. Dialogs are answered by handlers
 * registered before they open, file dialogs by a hook. A step builds on the rows the previous step
 * left, so the order inside a test matters.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include "app_test_support.h"
#include "combination/globals.h"
#include "combination/second_area_state.h"
#include "combination/ui/combination_form.h"
#include "combination/ui/value_picker_dialog.h"
#include "core/draw/cp_styles.h"
#include "core/draw/datainfo.h"
#include "core/globals.h"
#include "formula/globals.h"
#include "history_fixture.h"
#include "named_controls.h"
#include "test_env.h"
#include "widgets/change_messages.h"
#include "widgets/file_dialogs.h"
#include "widgets/indicator_dialogs.h"
#include "widgets/row_edit_dialog.h"

namespace {

// The shipped kind of that name made current, with twelve draws in the working table.
void use_shipped_kind(const char* name) {
    // The order matters: the styles must be loaded before they can be searched by name, and
    // apply_cur_cp() must run before the cp_ counts and the number ranges are read.
    create_formula_engine();
    shipped_cp_styles(cp_styles);
    // A name that matches no style leaves cur_cp_index as it was, so the name has to be spelled
    // exactly as in the shipped styles.
    for (int k = 0; k < CP_KIND_COUNT; ++k)
        if (cp_styles[k].name == name)
            cur_cp_index = k;
    apply_cur_cp();
    main_count = cp_main_count;
    sub_count = cp_sub_count;
    cp_datainfo.cp[cur_cp_index].b_permstyle = 1;
    cp_datainfo.cp[cur_cp_index].str_playway_name = "原始玩法";
    const kind_layout layout{cp_main_count, cp_sub_count, main_min, main_max, sub_min, sub_max};
    use_layout(layout);
    fill_work_dm(spread_draws(layout));
}

struct workbench {
    workbench() {
        QDir().mkpath(QString::fromStdString(app_dir + "save"));
        form = std::make_unique<Tf_zh>();
        form->resize(1400, 900);
        form->show();
        // Showing a window only queues part of its layout work; running the queue here gives the
        // controls their places before a click is aimed at them.
        QCoreApplication::processEvents();
    }
    // The hook is a global, so without this the answer of one test would still serve the file
    // dialogs of the next.
    ~workbench() { set_file_dialog_hook(nullptr); }
    template <class W> W* child(const char* name) const { return named_child<W>(form.get(), name); }
    // A page that is not in PageControl1 has index -1, for which isTabVisible() is false, so a
    // hidden page and an absent page read the same.
    bool tab_shown(const char* page) const {
        return form->PageControl1->isTabVisible(form->PageControl1->indexOf(child<QWidget>(page)));
    }
    QString cell(int row, int col) const {
        return child<QTableView>("sg_fqresult")->model()->index(row, col).data().toString();
    }
    QString header(int col) const {
        return child<QTableView>("sg_fqresult")->model()->headerData(col, Qt::Horizontal).toString();
    }
    void trigger(const char* item) { child<QAction>(item)->trigger(); }
    // A line of a list chosen with the mouse.
    void click_line(QListWidget* list, int row) {
        // visualItemRect() is in viewport coordinates, which is why the click goes to the viewport
        // and not to the list. The row counts from 0 and must exist.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
    // The next file dialog answers with this name in the data folder's save folder.
    void answer_file(const QString& name) {
        // The name is captured by value because the hook runs after this function has returned.
        // The hook stays installed and keeps giving this name until another call replaces it.
        set_file_dialog_hook([name](const file_dialog_request& request) {
            Q_UNUSED(request);
            return name;
        });
    }
    QStringList lines(QListWidget* list) const {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    std::unique_ptr<Tf_zh> form;
};

} // namespace

class second_area_tabs_test : public QObject {
    Q_OBJECT
private slots:
    void the_second_zone_tab_filters_edits_and_keeps_its_conditions() {
        app_session session;
        use_shipped_kind("超级大乐透");
        workbench w;
        Tf_zh* f = w.form.get();
        QVERIFY(w.tab_shown("ts_fqgl"));
        QVERIFY(!w.tab_shown("ts_lhgl"));
        choose_tab(f->PageControl1, "ts_fqgl");
        QCOMPARE(w.child<QPlainTextEdit>("m_fqkxhm")->toPlainText(),
                 QStringLiteral("01 02 03 04 05 06 07 08 09 10 11 12 "));
        auto* b_num1 = w.child<QPushButton>("b_f_num1");
        QVERIFY(!b_num1->isEnabled());
        auto* grid = w.child<QTableView>("sg_fqresult");
        auto* label = w.child<QLabel>("l_fqgl_tzresult");

        press(f, "b_fqgl_start");
        // With no condition set the run gives the unordered pairs of 12 numbers, 12 * 11 / 2 = 66,
        // from 01 02 in row 0 to 11 12 in row 65.
        QCOMPARE(grid->model()->rowCount(), 66);
        QCOMPARE(w.header(1), QStringLiteral("副号一"));
        QCOMPARE(w.cell(0, 0), QStringLiteral("第1条"));
        QCOMPARE(w.cell(65, 1) + w.cell(65, 2), QStringLiteral("1112"));
        QCOMPARE(label->text(), QStringLiteral("投注结果：共66注"));
        QCOMPARE(f->windowTitle(), QStringLiteral("超强组号  已得到符合条件的副号组有66个"));

        // 副号一 within 1..2 through the picker.
        press(f, "cb_f_num1");
        QVERIFY(b_num1->isEnabled() && w.child<QCheckBox>("cb_f_num1rc")->isEnabled());
        on_modal<Tf_getchoiceextend_plus>([](Tf_getchoiceextend_plus* d) {
            d->check_values({1, 2});
            d->b_ok->click();
        });
        press(b_num1);
        auto* e_num1 = w.child<QLineEdit>("e_f_num1");
        QCOMPARE(e_num1->text(), QStringLiteral("1 2 "));
        press(f, "b_fqgl_start");
        // A first number of 1 leaves 11 partners (02 to 12) and a first number of 2 leaves 10 (03
        // to 12), so 21 pairs remain and the last is 02 12.
        QCOMPARE(grid->model()->rowCount(), 21);
        QCOMPARE(w.cell(20, 1) + w.cell(20, 2), QStringLiteral("0212"));
        QVERIFY(session.messages.isEmpty());

        // Menu: 加到预测区 without a chosen row takes the first; the hand rows.
        const int32_t records = work_dm->record_count();
        w.trigger("n_fqgl_addycq");
        // Records count from 1, so the new row is record records + 1. The period is in fields[0]
        // and the five main numbers belong in fields 1 to 5, which puts the pair 01 02 into fields
        // 6 and 7.
        QCOMPARE(work_dm->record_count(), records + 1);
        QCOMPARE(work_dm->record(records + 1).fields[6], 1);
        QCOMPARE(work_dm->record(records + 1).fields[7], 2);
        w.trigger("n_fqgl_clearycq");
        QCOMPARE(work_dm->record_count(), records);

        // The row editor opens for the second area alone here. The typed 11-03 keeps its order and
        // is appended as row 21, although the filter itself gives ascending pairs.
        on_modal<Tf_xgzh>([](Tf_xgzh* d) {
            QVERIFY(d->e_spec->isVisible() && !d->e_zh->isVisible());
            d->e_spec->setText(QStringLiteral("11-03"));
            d->b_ok->click();
        });
        w.trigger("n_fqgl_addzh");
        QCOMPARE(grid->model()->rowCount(), 22);
        QCOMPARE(w.cell(21, 1) + w.cell(21, 2), QStringLiteral("1103"));
        // With no row chosen (the grid's first click comes below) the delete asks for one.
        w.trigger("n_fqgl_deletzh");
        QCOMPARE(session.messages.last(), QStringLiteral("请先在上边的列表中选择一组需要删除的号码"));
        // The click gives the grid a current row, so the same menu item now deletes row 0, the
        // pair 01 02, and 01 03 moves to the top.
        click_cell(grid, 0, 1);
        w.trigger("n_fqgl_deletzh");
        QCOMPARE(label->text(), QStringLiteral("投注结果：共21注"));
        QCOMPARE(w.cell(0, 1) + w.cell(0, 2), QStringLiteral("0103"));

        // The conditions to a file and back after a reset.
        press(f, "cb_fqgl_rcnum");
        QVERIFY(w.child<QComboBox>("combo_fqgl_rcnum_from")->isEnabled());
        // The save dialog is answered with a bare name, and the save adds the extension .fzh.
        w.answer_file(QStringLiteral("pair"));
        press(f, "b_savefq");
        QVERIFY(QFile::exists(QString::fromStdString(app_dir + "save/pair.fzh")));
        press(f, "b_fqgl_reset");
        auto* cb_num1 = w.child<QCheckBox>("cb_f_num1");
        QVERIFY(!cb_num1->isChecked() && !b_num1->isEnabled());
        QCOMPARE(grid->model()->rowCount(), 21); // a reset keeps the results
        w.answer_file(QStringLiteral("pair.fzh"));
        press(f, "Button4");
        QVERIFY(cb_num1->isChecked() && b_num1->isEnabled());
        QCOMPARE(e_num1->text(), QStringLiteral("1 2 "));
        QVERIFY(w.child<QCheckBox>("cb_fqgl_rcnum")->isChecked());

        // A change of kind empties the results.
        f->deliver(WM_KIND_CHANGED);
        // The message alone empties the rows and the conditions here, although the kind itself has
        // not changed.
        QCOMPARE(grid->model()->rowCount(), 0);
        QCOMPARE(label->text(), QStringLiteral("投注结果：共0注"));
        QVERIFY(!cb_num1->isChecked());
    }

    void the_blue_tab_filters_edits_and_keeps_its_conditions() {
        app_session session;
        use_shipped_kind("双色球");
        workbench w;
        Tf_zh* f = w.form.get();
        QVERIFY(w.tab_shown("ts_lhgl"));
        QVERIFY(!w.tab_shown("ts_fqgl"));
        QCOMPARE(f->PageControl1->tabText(f->PageControl1->indexOf(w.child<QWidget>("ts_lhgl"))),
                 QStringLiteral("蓝号过滤"));
        choose_tab(f->PageControl1, "ts_lhgl");
        auto* cb_spec_add = w.child<QComboBox>("cb_spec_add");
        QCOMPARE(cb_spec_add->count(), 16);
        auto* lb_bluefilter = w.child<QListWidget>("lb_bluefilter");
        auto* lb_lhgl_selfzb = w.child<QListWidget>("lb_lhgl_selfzb");

        press(f, "cb_bluedxq"); // 大小区, 小数区
        QVERIFY(w.child<QComboBox>("combo_bluedxq")->isEnabled() &&
                w.child<QCheckBox>("cb_bluedxqrc")->isEnabled());
        press(f, "cb_bluetwojz"); // 二期均值
        auto* e_from = w.child<QLineEdit>("e_bluetwojzfrom");
        auto* e_to = w.child<QLineEdit>("e_bluetwojzto");
        QCOMPARE(e_from->text() + "-" + e_to->text(), QStringLiteral("1-16"));
        const std::string before_run = std::to_string(work_dm->record_count());
        press(f, "b_bluefilter");
        // The size condition with its preset choice keeps the lower half of the 16 numbers, and
        // the mean range 1-16 drops nothing, so 01 to 08 remain.
        QCOMPARE(w.lines(lb_bluefilter), (QStringList{"01", "02", "03", "04", "05", "06", "07", "08"}));
        QCOMPARE(w.child<QLabel>("l_lhgl_tzresult")->text(), QStringLiteral("过滤结果：共8个"));
        QCOMPARE(std::to_string(work_dm->record_count()), before_run);

        // A custom condition through the chooser in its second-area mode.
        on_modal<Tf_zbchoose>([](Tf_zbchoose* d) {
            QVERIFY(d->windowTitle().contains(QStringLiteral("蓝号")));
            QCOMPARE(d->choose_mode, uint8_t{2});
            d->e_zbcode->setText(QStringLiteral("f_num1 % 2"));
            d->b_ok->click();
            // The picker opens only after the chooser has closed, so its handler can still be
            // registered here, after the click on OK.
            on_modal<Tf_getchoiceextend_plus>([](Tf_getchoiceextend_plus* p) {
                p->check_values({0});
                p->b_ok->click();
            });
        });
        choose_tab(w.child<QTabWidget>("pc_lhgl"), "ts_lhgl_selfzb");
        press(f, "b_lhgl_selfzb_add");
        // The formula is stored without its spaces. The value 0 keeps the even numbers, which
        // leaves 02, 04, 06 and 08 of the eight found before.
        QCOMPARE(w.lines(lb_lhgl_selfzb), QStringList{QStringLiteral("f_num1%2 取值: 0 ")});
        press(f, "b_bluefilter");
        QCOMPARE(w.lines(lb_bluefilter), (QStringList{"02", "04", "06", "08"}));

        // Hand edits and the menu.
        QTest::keyClick(cb_spec_add, Qt::Key_Down);
        QTest::keyClick(cb_spec_add, Qt::Key_Down);
        QCOMPARE(cb_spec_add->currentText(), QStringLiteral("3"));
        press(f, "b_spec_add");
        // A hand edit rewrites the list without leading zeros, and the new number goes to the end
        // instead of being sorted in.
        QCOMPARE(w.lines(lb_bluefilter), (QStringList{"2", "4", "6", "8", "3"}));
        w.trigger("n_lhgl_1");
        // Unlike 加到预测区 on the pair page, this item does not fall back to the first line when none
        // is chosen.
        QCOMPARE(session.messages.last(), QStringLiteral("请先在上边的列表中选择一组号码"));
        w.click_line(lb_bluefilter, 4);
        const int32_t records = work_dm->record_count();
        w.trigger("n_lhgl_1");
        // This kind has six main numbers for fields 1 to 6, so its blue number is in field 7.
        QCOMPARE(work_dm->record(records + 1).fields[7], 3);
        QCOMPARE(work_dm->record(records + 1).fields[0], PREDICT_QH);
        // A run with the prediction row present removes it and filters nothing.
        press(f, "b_bluefilter");
        QCOMPARE(work_dm->record_count(), records);
        QCOMPARE(w.lines(lb_bluefilter).size(), 5);

        // The conditions to a file and back; the load empties the results.
        w.answer_file(QStringLiteral("blue"));
        press(f, "b_lhgl_savecond");
        QVERIFY(QFile::exists(QString::fromStdString(app_dir + "save/blue.lzh")));
        press(f, "b_lhgl_reset");
        QVERIFY(!w.child<QCheckBox>("cb_bluetwojz")->isChecked() && e_from->text().isEmpty());
        QCOMPARE(lb_lhgl_selfzb->count(), 0);
        // Here the reset empties the results too, while the reset of the pair page keeps them.
        QCOMPARE(lb_bluefilter->count(), 0);
        w.answer_file(QStringLiteral("blue.lzh"));
        press(f, "b_lhgl_loadcond");
        QVERIFY(w.child<QCheckBox>("cb_bluedxq")->isChecked() &&
                w.child<QCheckBox>("cb_bluetwojz")->isChecked());
        QCOMPARE(e_to->text(), QStringLiteral("16"));
        QCOMPARE(lb_lhgl_selfzb->count(), 1);

        // A malformed file is named once and changes nothing.
        const int before = session.messages.size();
        // QFile::copy() does not overwrite, so bad.lzh must not exist in the save folder yet.
        QFile::copy(QString::fromStdString(test_data_path("broken_fzh_as_lzh.lzh")),
                    QString::fromStdString(app_dir + "save/bad.lzh"));
        w.answer_file(QStringLiteral("bad.lzh"));
        press(f, "b_lhgl_loadcond");
        QCOMPARE(session.messages.size(), before + 1);
        QVERIFY(session.messages.last().contains(QStringLiteral("bad.lzh")));
        QVERIFY(w.child<QCheckBox>("cb_bluetwojz")->isChecked());
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so its generated meta-object code has to be
// included below; without it the test would not link.
REGISTER_APP_TEST(second_area_tabs_test);
#include "second_area_tabs_test.moc"

// The chart definition editor and the class list editor as a user sees them.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

#include "app_test_support.h"
#include "core/zb_collect.h"
#include "test_env.h"
#include "trend/chart_model.h"
#include "trend/ui/chart_editor_forms.h"
#include "vertical_chart_fixture.h"

// Both editors work on the global grid_admin, which init fills with classes A and B and one chart
// in B. The tests operate the dialogs with the mouse, then compare the controls with what is
// stored, above all that changes reach grid_admin on OK and not before.
class chart_editor_forms_test : public QObject {
    Q_OBJECT
private:
    // The item is scrolled into sight first, since its rectangle is relative to the viewport and a
    // click outside the viewport would miss. Its parent has to be expanded already.
    static void click_tree(Tf_grid_editor& ed, QTreeWidgetItem* item) {
        ed.tv_zb->scrollToItem(item);
        QTest::mouseClick(ed.tv_zb->viewport(), Qt::LeftButton, {}, ed.tv_zb->visualItemRect(item).center());
    }
    // Does not scroll, so the row must exist and be in sight.
    static void click_line(Tf_grid_editor& ed, int row) {
        QListWidgetItem* item = ed.lb_grid->item(row);
        QTest::mouseClick(ed.lb_grid->viewport(), Qt::LeftButton, {},
                          ed.lb_grid->visualItemRect(item).center());
    }
    static QStringList lines(const Tf_grid_editor& ed) {
        QStringList out;
        for (int i = 0; i < ed.lb_grid->count(); ++i)
            out << ed.lb_grid->item(i)->text();
        return out;
    }

private slots:
    // Sets every global the editors read, so no test sees the edits of another. With the
    // self-defined groups cleared, the tests can address the tree by position: top item 0 is 常用,
    // its child 0 is 和尾 and its child 1 is 号一.
    void init() {
        use_vertical_chart_history();
        zb_collect.sys_groups = {{{{"z_hw", "和尾"}, {"z_num1", "号一"}}, "常用"}};
        zb_collect.self_groups.clear();
        grid_admin = {};
        grid_admin.class_names = {"A", "B"};
        tgrid_item chart = vertical_chart();
        chart.class_index = 1;
        grid_admin.charts = {chart};
        // Created once and then shared by the later tests, as the transform button needs the
        // dialog to exist.
        if (!f_zbcook)
            f_zbcook = new Tf_zbcook;
    }

    void each_kind_gives_its_control_states() {
        Tf_grid_editor ed;
        ed.edit_mode = 0;
        ed.chart_index = 0;
        ed.show();
        // tz, digits, replace, command, bars, from, to, transforms
        const std::vector<std::pair<QRadioButton*, std::vector<bool>>> table = {
            {ed.rb_grid_sjd, {true, true, true, false, false, true, true, true}},
            {ed.rb_grid_zsd, {true, true, true, false, true, true, true, true}},
            {ed.rb_grid_fbd, {false, true, true, true, true, true, true, false}},
            {ed.rb_grid_lb, {false, false, false, true, false, false, false, false}},
            {ed.rb_grid_fzd, {false, true, true, true, true, true, true, false}},
            {ed.rb_grid_kn, {false, false, false, false, false, false, true, false}},
        };
        // The kinds are clicked one after another in the same dialog, so each row also checks that
        // states left by the previous kind are undone. The eight values read back have to stay in
        // the order of the table's columns.
        for (const auto& [radio, states] : table) {
            QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2)); // on the indicator
            const std::vector<bool> seen = {ed.cb_tz_style->isEnabled(),   ed.cb_szws->isEnabled(),
                                            ed.cb_wz_replace->isEnabled(), ed.e_fbd_param->isEnabled(),
                                            ed.cb_showcyli->isEnabled(),   ed.me_zbqzfrom->isEnabled(),
                                            ed.me_zbqzto->isEnabled(),     ed.b_zbjg->isEnabled()};
            QVERIFY2(seen == states, qPrintable(radio->text()));
        }
        // These are the presets left by the last kind clicked, rb_grid_kn: a name and the range 0
        // to 20.
        QCOMPARE(ed.e_zb_mm->text(), QString("空列"));
        QCOMPARE(ed.me_zbqzfrom->text(), QString("0"));
        QCOMPARE(ed.me_zbqzto->text(), QString("20"));
        // Goes back to a kind that enables the digit and replace boxes, so that finding them
        // disabled below is the effect of ticking cb_tz_style alone.
        QTest::mouseClick(ed.rb_grid_zsd, Qt::LeftButton);
        QTest::mouseClick(ed.cb_tz_style, Qt::LeftButton);
        QVERIFY(ed.combo_tz_style->isEnabled());
        QVERIFY(!ed.cb_wz_replace->isEnabled());
        QVERIFY(!ed.cb_szws->isEnabled());
    }

    // Goes through two rounds in one dialog: edits that are cancelled, then a single added column
    // that is confirmed.
    void add_modify_move_then_ok_or_cancel() {
        message_log log;
        const tgrid_admin before = grid_admin;
        Tf_grid_editor ed;
        ed.edit_mode = 1;
        ed.chart_index = 0;
        ed.show();
        QCOMPARE(ed.e_grid_mm->text(), QString("样例"));
        QCOMPARE(ed.cb_grid_class->currentText(), QString("B"));
        QCOMPARE(lines(ed).first(), QString("号一"));
        QCOMPARE(lines(ed)[1], QString("奇偶（特征：奇偶）"));

        click_tree(ed, ed.tv_zb->topLevelItem(0)->child(1)); // 号一 z_num1
        QCOMPARE(ed.me_zbqzfrom->text(), QString("1"));
        QCOMPARE(ed.me_zbqzto->text(), QString("6"));
        QTest::mouseClick(ed.b_add, Qt::LeftButton);
        // The sample chart has eight columns, and the added one goes to the end as row 8.
        QCOMPARE(ed.lb_grid->count(), 9);
        QCOMPARE(lines(ed).last(), QString("号一"));

        QTest::mouseClick(ed.rb_grid_fzd, Qt::LeftButton);
        ed.e_fbd_param->setText("z_num1");
        QTest::mouseClick(ed.b_add, Qt::LeftButton);
        QCOMPARE(log.texts.back(), std::string("分布图或列表指令处不能为空!"));
        // A refused column must leave the list as it was.
        QCOMPARE(ed.lb_grid->count(), 9);

        // Selects the column just added; modify replaces the selected row and does not append
        // another.
        click_line(ed, 8);
        QTest::mouseClick(ed.cb_tz_style, Qt::LeftButton);
        ed.combo_tz_style->setCurrentIndex(5);
        ed.e_zb_mm->setText("路");
        QTest::mouseClick(ed.b_modify, Qt::LeftButton);
        QCOMPARE(lines(ed).last(), QString("路（特征：012路）"));
        QTest::mouseClick(ed.b_up, Qt::LeftButton);
        // The column changes places with the one above and the selection moves along with it, from
        // row 8 to 7, so a further click would move the same column again.
        QCOMPARE(lines(ed)[7], QString("路（特征：012路）"));
        QCOMPARE(ed.lb_grid->currentRow(), 7);

        QTest::mouseClick(ed.b_cancel, Qt::LeftButton);
        // Adding, modifying and moving touched only the dialog's own copy, so the stored charts
        // still equal the snapshot taken at the start.
        QVERIFY(grid_admin == before);

        ed.show();
        click_tree(ed, ed.tv_zb->topLevelItem(0)->child(1));
        QTest::mouseClick(ed.b_add, Qt::LeftButton);
        QTest::mouseClick(ed.b_ok, Qt::LeftButton);
        // Showing the dialog again loads the stored chart: 8 columns plus the one added now make
        // 9. Had the cancelled column survived, there would be 10.
        QCOMPARE(grid_admin.charts[0].columns.size(), size_t{9});
        QCOMPARE(grid_admin.charts[0].columns[8].str_zb, std::string("z_num1"));
        // The fzd kind chosen before the cancel must not carry over to the column added now.
        QCOMPARE(grid_admin.charts[0].columns[8].gridtype, uint8_t(GRID_KIND_TREND));
    }

    void transform_of_the_indicator_in_hand() {
        Tf_grid_editor ed;
        ed.edit_mode = 0;
        ed.chart_index = 0;
        ed.show();
        click_tree(ed, ed.tv_zb->topLevelItem(0)->child(0)); // 和尾
        QCOMPARE(ed.e_zb_mm->text(), QString("和尾"));
        // Registered before the button is clicked, because the click blocks while the modal dialog
        // is open. Confirming it without changes applies its preset transform, and the suffix 除3余数
        // is added to the name.
        on_modal<Tf_zbcook>([](Tf_zbcook* d) { QTest::mouseClick(d->b_ok, Qt::LeftButton); });
        QTest::mouseClick(ed.b_zbjg, Qt::LeftButton);
        QCOMPARE(ed.e_zb_mm->text(), QString("和尾除3余数"));
    }

    void class_list_rows_keep_their_charts() {
        message_log log;
        Tf_ver_zsd_style_editor d;
        d.show();
        QCOMPARE(d.sg_grid_class->rowCount(), 51);
        QCOMPARE(d.sg_grid_class->horizontalHeaderItem(1)->text(), QString("类型名称"));
        QCOMPARE(d.sg_grid_class->item(1, 1)->text(), QString("B"));
        // Row 1 is the class of the only chart. Blanking its name would leave that chart without a
        // class, so OK shows one message, keeps the dialog open and stores nothing.
        d.sg_grid_class->item(1, 1)->setText("");
        QTest::mouseClick(d.b_ok, Qt::LeftButton);
        QVERIFY(d.isVisible());
        QCOMPARE(log.texts.size(), size_t{1});
        QCOMPARE(grid_admin.class_names, (std::vector<std::string>{"A", "B"}));
        d.sg_grid_class->item(1, 1)->setText("乙");
        // Class A has no charts, so its row may be emptied. The blank row is dropped and 乙 moves
        // up from 1 to 0; the chart's class_index has to follow from 1 to 0 to stay in the same
        // class.
        d.sg_grid_class->item(0, 1)->setText("");
        QTest::mouseClick(d.b_ok, Qt::LeftButton);
        QVERIFY(!d.isVisible());
        QCOMPARE(grid_admin.class_names, std::vector<std::string>{"乙"});
        QCOMPARE(grid_admin.charts[0].class_index, 0);
    }
};

REGISTER_APP_TEST(chart_editor_forms_test);
#include "chart_editor_forms_test.moc"

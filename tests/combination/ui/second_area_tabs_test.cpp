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
#include "test_env.h"
#include "widgets/change_messages.h"
#include "widgets/file_dialogs.h"
#include "widgets/indicator_dialogs.h"
#include "widgets/row_edit_dialog.h"

namespace {

// The shipped kind of that name made current, with twelve draws in the working table.
void use_shipped_kind(const char* name) {
    create_formula_engine();
    shipped_cp_styles(cp_styles);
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
        QCoreApplication::processEvents();
    }
    ~workbench() { set_file_dialog_hook(nullptr); }
    bool tab_shown(QWidget* tab) const {
        return form->PageControl1->isTabVisible(form->PageControl1->indexOf(tab));
    }
    QString cell(int row, int col) const {
        return form->sg_fqresult->model()->index(row, col).data().toString();
    }
    QString header(int col) const {
        return form->sg_fqresult->model()->headerData(col, Qt::Horizontal).toString();
    }
    void trigger(QMenu* menu, const char* name) {
        QAction* action = menu->findChild<QAction*>(QString::fromLatin1(name));
        QVERIFY(action);
        action->trigger();
    }
    // The next file dialog answers with this name in the data folder's save folder.
    void answer_file(const QString& name) {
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
        QVERIFY(w.tab_shown(f->ts_fqgl));
        QVERIFY(!w.tab_shown(f->ts_lhgl));
        QCOMPARE(f->m_fqkxhm->toPlainText(), QStringLiteral("01 02 03 04 05 06 07 08 09 10 11 12 "));
        QVERIFY(!f->b_f[1]->isEnabled());

        f->b_fqgl_start->click();
        QCOMPARE(f->sg_fqresult->model()->rowCount(), 66);
        QCOMPARE(w.header(1), QStringLiteral("副号一"));
        QCOMPARE(w.cell(0, 0), QStringLiteral("第1条"));
        QCOMPARE(w.cell(65, 1) + w.cell(65, 2), QStringLiteral("1112"));
        QCOMPARE(f->l_fqgl_tzresult->text(), QStringLiteral("投注结果：共66注"));
        QCOMPARE(f->windowTitle(), QStringLiteral("超强组号  已得到符合条件的副号组有66个"));

        // 副号一 within 1..2 through the picker.
        f->cb_f[1]->click();
        QVERIFY(f->b_f[1]->isEnabled() && f->cb_frc[1]->isEnabled());
        on_modal<Tf_getchoiceextend_plus>([](Tf_getchoiceextend_plus* d) {
            d->check_values({1, 2});
            d->b_ok->click();
        });
        f->b_f[1]->click();
        QCOMPARE(f->e_f[1]->text(), QStringLiteral("1 2 "));
        f->b_fqgl_start->click();
        QCOMPARE(f->sg_fqresult->model()->rowCount(), 21);
        QCOMPARE(w.cell(20, 1) + w.cell(20, 2), QStringLiteral("0212"));
        QVERIFY(session.messages.isEmpty());

        // Menu: 加到预测区 without a chosen row takes the first; the hand rows.
        const int32_t records = work_dm->record_count();
        w.trigger(f->pm_fqgl_result, "n_fqgl_addycq");
        QCOMPARE(work_dm->record_count(), records + 1);
        QCOMPARE(work_dm->record(records + 1).fields[6], 1);
        QCOMPARE(work_dm->record(records + 1).fields[7], 2);
        w.trigger(f->pm_fqgl_result, "n_fqgl_clearycq");
        QCOMPARE(work_dm->record_count(), records);

        on_modal<Tf_xgzh>([](Tf_xgzh* d) {
            QVERIFY(d->e_spec->isVisible() && !d->e_zh->isVisible());
            d->e_spec->setText(QStringLiteral("11-03"));
            d->b_ok->click();
        });
        w.trigger(f->pm_fqgl_result, "n_fqgl_addzh");
        QCOMPARE(f->sg_fqresult->model()->rowCount(), 22);
        QCOMPARE(w.cell(21, 1) + w.cell(21, 2), QStringLiteral("1103"));
        f->sg_fqresult->setCurrentIndex(QModelIndex());
        w.trigger(f->pm_fqgl_result, "n_fqgl_deletzh");
        QCOMPARE(session.messages.last(), QStringLiteral("请先在上边的列表中选择一组需要删除的号码"));
        f->sg_fqresult->setCurrentIndex(f->sg_fqresult->model()->index(0, 0));
        w.trigger(f->pm_fqgl_result, "n_fqgl_deletzh");
        QCOMPARE(f->l_fqgl_tzresult->text(), QStringLiteral("投注结果：共21注"));
        QCOMPARE(w.cell(0, 1) + w.cell(0, 2), QStringLiteral("0103"));

        // The conditions to a file and back after a reset.
        f->cb_fqgl_rcnum->click();
        QVERIFY(f->combo_fqgl_rcnum_from->isEnabled());
        w.answer_file(QStringLiteral("pair"));
        f->b_savefq->click();
        QVERIFY(QFile::exists(QString::fromStdString(app_dir + "save/pair.fzh")));
        f->b_fqgl_resetClick();
        QVERIFY(!f->cb_f[1]->isChecked() && !f->b_f[1]->isEnabled());
        QCOMPARE(f->sg_fqresult->model()->rowCount(), 21); // a reset keeps the results
        w.answer_file(QStringLiteral("pair.fzh"));
        f->Button4->click();
        QVERIFY(f->cb_f[1]->isChecked() && f->b_f[1]->isEnabled());
        QCOMPARE(f->e_f[1]->text(), QStringLiteral("1 2 "));
        QVERIFY(f->cb_fqgl_rcnum->isChecked());

        // A change of kind empties the results.
        f->deliver(WM_KIND_CHANGED);
        QCOMPARE(f->sg_fqresult->model()->rowCount(), 0);
        QCOMPARE(f->l_fqgl_tzresult->text(), QStringLiteral("投注结果：共0注"));
        QVERIFY(!f->cb_f[1]->isChecked());
    }

    void the_blue_tab_filters_edits_and_keeps_its_conditions() {
        app_session session;
        use_shipped_kind("双色球");
        workbench w;
        Tf_zh* f = w.form.get();
        QVERIFY(w.tab_shown(f->ts_lhgl));
        QVERIFY(!w.tab_shown(f->ts_fqgl));
        QCOMPARE(f->PageControl1->tabText(f->PageControl1->indexOf(f->ts_lhgl)), QStringLiteral("蓝号过滤"));
        QCOMPARE(f->cb_spec_add->count(), 16);

        f->cb_blue[3]->click(); // 大小区, 小数区
        QVERIFY(f->combo_blue[3]->isEnabled() && f->cb_bluerc[3]->isEnabled());
        f->cb_blue[9]->click(); // 二期均值
        QCOMPARE(f->e_bluefrom[9]->text() + "-" + f->e_blueto[9]->text(), QStringLiteral("1-16"));
        const std::string before_run = std::to_string(work_dm->record_count());
        f->b_bluefilter->click();
        QCOMPARE(w.lines(f->lb_bluefilter), (QStringList{"01", "02", "03", "04", "05", "06", "07", "08"}));
        QCOMPARE(f->l_lhgl_tzresult->text(), QStringLiteral("过滤结果：共8个"));
        QCOMPARE(std::to_string(work_dm->record_count()), before_run);

        // A custom condition through the chooser in its second-area mode.
        on_modal<Tf_zbchoose>([](Tf_zbchoose* d) {
            QVERIFY(d->windowTitle().contains(QStringLiteral("蓝号")));
            QCOMPARE(d->choose_mode, uint8_t{2});
            d->e_zbcode->setText(QStringLiteral("f_num1 % 2"));
            d->b_ok->click();
            on_modal<Tf_getchoiceextend_plus>([](Tf_getchoiceextend_plus* p) {
                p->check_values({0});
                p->b_ok->click();
            });
        });
        f->b_lhgl_selfzb_add->click();
        QCOMPARE(w.lines(f->lb_lhgl_selfzb), QStringList{QStringLiteral("f_num1%2 取值: 0 ")});
        f->b_bluefilter->click();
        QCOMPARE(w.lines(f->lb_bluefilter), (QStringList{"02", "04", "06", "08"}));

        // Hand edits and the menu.
        f->cb_spec_add->setCurrentIndex(2);
        f->b_spec_add->click();
        QCOMPARE(w.lines(f->lb_bluefilter), (QStringList{"2", "4", "6", "8", "3"}));
        w.trigger(f->pm_lhgl_result, "n_lhgl_1");
        QCOMPARE(session.messages.last(), QStringLiteral("请先在上边的列表中选择一组号码"));
        f->lb_bluefilter->setCurrentRow(4);
        const int32_t records = work_dm->record_count();
        w.trigger(f->pm_lhgl_result, "n_lhgl_1");
        QCOMPARE(work_dm->record(records + 1).fields[7], 3);
        QCOMPARE(work_dm->record(records + 1).fields[0], PREDICT_QH);
        // A run with the prediction row present removes it and filters nothing.
        f->b_bluefilter->click();
        QCOMPARE(work_dm->record_count(), records);
        QCOMPARE(w.lines(f->lb_bluefilter).size(), 5);

        // The conditions to a file and back; the load empties the results.
        w.answer_file(QStringLiteral("blue"));
        f->b_lhgl_savecond->click();
        QVERIFY(QFile::exists(QString::fromStdString(app_dir + "save/blue.lzh")));
        f->b_lhgl_resetClick();
        QVERIFY(!f->cb_blue[9]->isChecked() && f->e_bluefrom[9]->text().isEmpty());
        QCOMPARE(f->lb_lhgl_selfzb->count(), 0);
        QCOMPARE(f->lb_bluefilter->count(), 0);
        w.answer_file(QStringLiteral("blue.lzh"));
        f->b_lhgl_loadcond->click();
        QVERIFY(f->cb_blue[3]->isChecked() && f->cb_blue[9]->isChecked());
        QCOMPARE(f->e_blueto[9]->text(), QStringLiteral("16"));
        QCOMPARE(f->lb_lhgl_selfzb->count(), 1);

        // A malformed file is named once and changes nothing.
        const int before = session.messages.size();
        QFile::copy(QString::fromStdString(test_data_path("broken_fzh_as_lzh.lzh")),
                    QString::fromStdString(app_dir + "save/bad.lzh"));
        w.answer_file(QStringLiteral("bad.lzh"));
        f->b_lhgl_loadcond->click();
        QCOMPARE(session.messages.size(), before + 1);
        QVERIFY(session.messages.last().contains(QStringLiteral("bad.lzh")));
        QVERIFY(f->cb_blue[9]->isChecked());
    }
};

REGISTER_APP_TEST(second_area_tabs_test);
#include "second_area_tabs_test.moc"

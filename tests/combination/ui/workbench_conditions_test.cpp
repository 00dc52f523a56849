/*
 * Tests the condition pages of the combination form: the common-indicator grid, the advanced rows
 * with their builder dialogs, a link, and the filter run that uses the conditions. A test sets up
 * a kind and draws, installs a shipped catalogue and has the form read it; then the grid is
 * clicked by cell and read as text. What the dialogs return goes into the grid or the rows, and
 * the last test follows such conditions through filtering, saving, resetting and loading. Kind,
 * draws and builders are globals, so they must be set before the form uses them.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "app_test_support.h"
#include "combination/globals.h"
#include "combination/ui/advanced_panel.h"
#include "combination/ui/combination_form.h"
#include "combination/ui/common_indicator_grid.h"
#include "combination/ui/digit_builders.h"
#include "combination/ui/quick_values_dialogs.h"
#include "combination/ui/value_picker_dialog.h"
#include "core/draw/cp_styles.h"
#include "core/draw/datainfo.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "formula/globals.h"
#include "formula/ui/indicator_management_form.h"
#include "history_fixture.h"
#include "widgets/analysis_link.h"
#include "widgets/choice_dialogs.h"
#include "widgets/grid_view.h"
#include "widgets/text_dialogs.h"

namespace {

void use_kind(const kind_layout& layout) {
    create_formula_engine();
    use_layout(layout);
    // The style at cur_cp_index is changed in place and no shipped styles are loaded, so what
    // differs between the tests is the layout passed in and any field a test sets afterwards.
    cp_styles[cur_cp_index].lotto_type = 1;
    cp_datainfo.cp[cur_cp_index].b_permstyle = 1;
    cp_datainfo.cp[cur_cp_index].str_playway_name = "原始玩法";
}

QString cell_text(loadzb_tab* tab, int col, int row) {
    // The arguments are column first and then row, the reverse of Qt's models. Row 0 holds the
    // captions, row 1 a series heading, and the first entry is in row 2.
    return QString::fromStdString(tab->i_loadzb->grid().get_text(col, row));
}

QPoint cell_point(loadzb_tab* tab, int col, int row) {
    t_s_grid& g = tab->i_loadzb->grid();
    // layout() comes first so that the cell's position is current. Only the horizontal scroll is
    // subtracted: scrolling down puts other entries into the same rows instead of moving the rows,
    // as the series tab check further down shows.
    g.layout();
    const t_s_cell& c = g.cell(col, row);
    return {c.x + c.width / 2 - g.h_scroll, c.y + c.height / 2};
}

void click_cell(loadzb_tab* tab, int col, int row) {
    QTest::mouseClick(tab->i_loadzb, Qt::LeftButton, {}, cell_point(tab, col, row));
}

// The workbench on the common-indicator tab, its catalogue and rows read from the shipped files.
struct workbench {
    explicit workbench(app_session& session, const char* catalogue) {
        // The catalogue has to be in place before WM_SYSZB_CHANGED is delivered, because that
        // message makes the form read it.
        session.install_shipped(QStringLiteral("database/") + QString::fromLatin1(catalogue));
        form = std::make_unique<Tf_zh>();
        form->resize(1400, 900);
        form->show();
        form->deliver(WM_SYSZB_CHANGED);
        // The page has to be the current one, since the clicks are aimed at places on the visible
        // grid.
        form->PageControl2->setCurrentWidget(form->ts_loadzb);
        QCoreApplication::processEvents();
        grid = form->ts_loadzb;
    }
    std::unique_ptr<Tf_zh> form;
    loadzb_tab* grid = nullptr;
};

// A builder without controls of its own; the test sets its fields from the dialog handler and
// closes it there.
class fake_builder : public adv_builder_dialog {
public:
    fake_builder() : adv_builder_dialog(QStringLiteral("f_fake"), QStringLiteral("数据类型")) {}
};

} // namespace

class workbench_conditions_test : public QObject {
    Q_OBJECT
private slots:
    void the_grid_columns_do_what_their_headers_say() {
        app_session session;
        use_kind(keno_layout);
        fill_work_dm_from_csv("kl8/kuaile8.csv", 200);
        workbench w(session, "zhzbcollect_p200.zbc");
        loadzb_tab* t = w.grid;
        QVERIFY(session.messages.isEmpty());
        QCOMPARE(t->tc_regular->tabText(0), QStringLiteral("开奖号码"));
        QCOMPARE(t->tc_regular->tabText(t->tc_regular->count() - 1), QStringLiteral("取值汇总"));
        QCOMPARE(cell_text(t, 1, 0), QStringLiteral("指标名称"));
        QCOMPARE(cell_text(t, 0, 1), QStringLiteral("开奖号码"));
        QCOMPARE(cell_text(t, 1, 2), QStringLiteral("红号一"));

        // Columns 0 and 4 are switches shown as √, column 1 is the name, and columns 2 and 3 lead
        // to the two ways of giving values.
        click_cell(t, 0, 2);
        QCOMPARE(cell_text(t, 0, 2), QStringLiteral("√"));
        click_cell(t, 4, 2);
        QCOMPARE(cell_text(t, 4, 2), QStringLiteral("√"));

        // 取: the picker over the formula's range; the cursor is back where it was.
        work_dm->set_rec_no(5);
        QString title;
        bool box_hidden = false;
        on_modal<Tf_getchoiceextend_plus>([&](Tf_getchoiceextend_plus* d) {
            title = d->windowTitle();
            box_hidden = d->cb_selfzbrc->isHidden();
            d->check_values({1, 2});
            d->b_ok->click();
        });
        click_cell(t, 2, 2);
        QCOMPARE(title, QStringLiteral("红号一(取值选择)"));
        QVERIFY(box_hidden);
        QCOMPARE(work_dm->rec_no(), 5);
        QCOMPARE(cell_text(t, 3, 2), QStringLiteral("1 2 "));

        // 取值显示: typed values.
        QString typed;
        on_modal<Tf_quickqz>([&](Tf_quickqz* d) {
            typed = d->e_qz->text();
            // A comma is accepted between typed values, but they are stored with a space after
            // each, so 3,4 is shown as 3 and 4 with a trailing space.
            d->e_qz->setText(QStringLiteral("3,4"));
            d->b_ok->click();
        });
        click_cell(t, 3, 2);
        QCOMPARE(typed, QStringLiteral("1 2 "));
        QCOMPARE(cell_text(t, 3, 2), QStringLiteral("3 4 "));

        // 指标名称 hands the entry to indicator management.
        f_zbpx = new Tf_zbpx;
        // The field is emptied so that the formula read below can only come from the click. The
        // grid shows the caption 红号一, while the click hands over the formula z_num1 as well.
        f_zbpx->e_yyzb->clear();
        click_cell(t, 1, 2);
        QCOMPARE(f_zbpx->e_yyzb->text(), QStringLiteral("z_num1"));
        QCOMPARE(f_zbpx->e_zbmm->text(), QStringLiteral("红号一"));
        delete f_zbpx;

        // The event is built by hand and sent straight to the grid, so the tooltip does not depend
        // on where the real pointer is. Its text is made from the name in the row under the given
        // point.
        QMouseEvent move(QEvent::MouseMove, cell_point(t, 2, 2),
                         t->i_loadzb->mapToGlobal(cell_point(t, 2, 2)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(t->i_loadzb, &move);
        QCOMPARE(t->i_loadzb->toolTip(), QStringLiteral("给红号一取值"));

        // A series tab scrolls its heading to the top.
        t->tc_regular->setCurrentIndex(2);
        QCOMPARE(cell_text(t, 0, 1), t->tc_regular->tabText(2));
        QVERIFY(t->sb_loadzb_v->value() > 1);

        QString summary;
        // The last tab is not a series: a click on it opens the summary, so the handler has to be
        // ready before the click. One entry is checked, hence 1 both in the total and for its
        // series.
        on_modal<Tf_hint>([&](Tf_hint* d) {
            summary = d->m_hint->toPlainText();
            d->accept();
        });
        const int last = t->tc_regular->count() - 1;
        QTest::mouseClick(t->tc_regular, Qt::LeftButton, {}, t->tc_regular->tabRect(last).center());
        QVERIFY(
            summary.startsWith(QStringLiteral("常用指标中，总共选定条件：1个\n\n开奖号码组共选定条件：1个")));

        // The reset of the main zone clears the grid.
        w.form->reset_zq_conds();
        // The grid goes back to the first series before it is read, because row 2 would otherwise
        // show an entry of another series.
        t->tc_regular->setCurrentIndex(0);
        QCOMPARE(cell_text(t, 0, 2), QString());
        QCOMPARE(cell_text(t, 3, 2), QString());
    }

    void the_any_n_play_reads_its_own_catalogue_and_types_values_in_column_2() {
        app_session session;
        use_kind(keno_layout);
        // use_kind() has just written another name, so this must come after it, and before the
        // form is built and reads its catalogue.
        cp_datainfo.cp[cur_cp_index].str_playway_name = "任选玩法";
        fill_work_dm_from_csv("kl8/kuaile8.csv", 50);
        workbench w(session, "zhzbcollect_prx.zbc");
        QVERIFY(session.messages.isEmpty());
        QCOMPARE(cell_text(w.grid, 1, 2), QStringLiteral("主区和值"));
        bool typed = false;
        // The flag tells which dialog came up: for this play column 2 asks for typed values, while
        // in the test above it opened the picker.
        on_modal<Tf_quickqz>([&typed](Tf_quickqz* d) {
            typed = true;
            d->reject();
        });
        click_cell(w.grid, 2, 2);
        QVERIFY(typed);
    }

    void advanced_rows_enable_and_their_builder_writes_back_on_ok() {
        app_session session;
        use_kind(keno_layout);
        fill_work_dm_from_csv("kl8/kuaile8.csv", 50);
        workbench w(session, "zhzbcollect_p200.zbc");
        adv_panel_tab* p = w.form->ts_advance;
        QCOMPARE(int(p->cb_adv_sel.size()), 4);
        QCOMPARE(p->cb_adv_sel[0]->text(), QStringLiteral("数据类型"));
        QVERIFY(!p->b_adv_set[0]->isEnabled());
        p->cb_adv_sel[0]->click();
        QVERIFY(p->b_adv_set[0]->isEnabled() && p->cb_adv_rc[0]->isEnabled() &&
                p->e_adv_cond[0]->isEnabled());

        fake_builder fake;
        // The key has to equal the caption of the row. The panel gets a pointer to an object on
        // the stack, so the entry is erased again before fake goes out of scope.
        adv_builders()["数据类型"] = [&fake] { return &fake; };
        std::string seen;
        // The handler notes what the panel passed in and then changes both fields, whether it
        // accepts or rejects, so a rejected dialog shows that its changes are not copied back.
        auto answer = [&](bool ok) {
            on_modal<adv_builder_dialog>([&seen, ok](adv_builder_dialog* d) {
                seen = d->cond_text + "|" + d->cond_formula;
                d->cond_text = "E|0-1,D-基本类型:ABB;";
                d->cond_formula = "z_num1>40";
                ok ? d->accept() : d->reject();
            });
        };
        answer(false);
        p->b_adv_set[0]->click();
        QCOMPARE(p->e_adv_cond[0]->text(), QString());
        answer(true);
        p->b_adv_set[0]->click();
        QCOMPARE(p->e_adv_cond[0]->text(), QStringLiteral("E|0-1,D-基本类型:ABB;"));
        answer(false);
        p->b_adv_set[0]->click();
        // This third opening received the text and the formula accepted in the second, so the row
        // keeps both parts although it displays only the text.
        QCOMPARE(seen, std::string("E|0-1,D-基本类型:ABB;|z_num1>40"));
        adv_builders().erase("数据类型");

        // Unchecking disables the row and keeps its condition.
        p->cb_adv_sel[0]->click();
        QVERIFY(!p->b_adv_set[0]->isEnabled() && !p->e_adv_cond[0]->isEnabled());
        QCOMPARE(p->e_adv_cond[0]->text(), QStringLiteral("E|0-1,D-基本类型:ABB;"));
        // A name without a builder does nothing.
        p->cb_adv_sel[3]->click();
        // No handler is registered for this press, since no dialog may open.
        p->b_adv_set[3]->click();
        QVERIFY(session.messages.isEmpty());
    }

    void the_real_form_type_builder_writes_its_condition_into_the_row() {
        app_session session;
        use_kind(keno_layout);
        fill_work_dm_from_csv("kl8/kuaile8.csv", 50);
        workbench w(session, "zhzbcollect_p200.zbc");
        create_digit_builders();
        adv_panel_tab* p = w.form->ts_advance;
        p->cb_adv_sel[0]->click();
        auto build = [](bool ok) {
            on_modal<Tf_adv_datastyle>([ok](Tf_adv_datastyle* d) {
                // The other types are unchecked explicitly, so the result does not depend on what
                // the list had checked when it opened.
                for (int i = 0; i < d->clb_hm->count(); ++i)
                    d->clb_hm->item(i)->setCheckState(
                        d->clb_hm->item(i)->text() == QStringLiteral("ABB") ? Qt::Checked : Qt::Unchecked);
                // The choice goes into the dialog's own list even when the dialog is then
                // cancelled, so the first run shows that only OK writes to the row.
                d->b_add->click();
                (ok ? d->b_ok : d->b_cancel)->click();
            });
        };
        build(false);
        p->b_adv_set[0]->click();
        QCOMPARE(p->e_adv_cond[0]->text(), QString());
        build(true);
        p->b_adv_set[0]->click();
        const QString text = p->e_adv_cond[0]->text();
        QVERIFY2(text.contains(QStringLiteral("基本类型:ABB;")), qPrintable(text));

        // Opening it again shows the row it wrote.
        QStringList rows;
        on_modal<Tf_adv_datastyle>([&rows](Tf_adv_datastyle* d) {
            for (int i = 0; i < d->ListBox1->count(); ++i)
                rows << d->ListBox1->item(i)->text();
            d->b_cancel->click();
        });
        p->b_adv_set[0]->click();
        // There is one line and not two: the line added in the cancelled run was dropped, and this
        // one was read back from the row's condition.
        QCOMPARE(rows, QStringList{QStringLiteral("K-基本类型:ABB;")});
        QCOMPARE(p->e_adv_cond[0]->text(), text);
        free_digit_builders();
    }

    void a_link_names_its_page() {
        app_session session;
        use_kind(keno_layout);
        fill_work_dm_from_csv("kl8/kuaile8.csv", 50);
        workbench w(session, "zhzbcollect_p200.zbc");
        QString opened;
        // The action captures opened by reference, so it is removed at the end, before that string
        // goes out of scope.
        set_analysis_page_action([&](const QString& page) { opened = page; });
        w.form->PageControl2->setCurrentWidget(w.form->ts_extend);
        auto* link = w.form->findChild<QLabel*>(QStringLiteral("l_vergrid"));
        QCOMPARE(link->text(), QStringLiteral("通过纵向图表设置过滤条件"));
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(opened, QStringLiteral("ts_ver_zsd"));
        set_analysis_page_action(nullptr);
    }

    void checked_entries_and_rows_filter_and_come_back_from_a_file() {
        app_session session;
        // Three main numbers from 1 to 10 and no second area give 120 combinations, few enough to
        // count again with plain loops below.
        use_kind({3, 0, 1, 10, 0, 0});
        fill_work_dm({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
        workbench w(session, "zhzbcollect_p30.zbc");
        loadzb_tab* t = w.grid;
        // The first entry is 红号一 (z_num1); the sum is the first of the next series.
        QCOMPARE(cell_text(t, 1, 2), QStringLiteral("红号一"));
        click_cell(t, 0, 2);
        on_modal<Tf_quickqz>([](Tf_quickqz* d) {
            d->e_qz->setText(QStringLiteral("2 3 4"));
            d->b_ok->click();
        });
        click_cell(t, 3, 2);
        adv_panel_tab* p = w.form->ts_advance;
        p->cb_adv_sel[1]->click();
        p->cb_adv_rc[1]->click();
        // The condition is written straight into the row's record, without a builder: cond_text is
        // what the row shows and formula is what the filter tests. The index 1 is the same as that
        // of the row's controls.
        zh_funcparts[1].cond_text = "D|1";
        zh_funcparts[1].formula = "z_num3=9";

        w.form->b_filter->click();
        // First number 2..4; the tolerant row's misses count only against a fault range.
        int loose = 0, strict = 0;
        // First numbers 2, 3 and 4 leave 28 + 21 + 15 = 64 combinations; with 9 as the third
        // number only 6 + 5 + 4 = 15 of them remain.
        for (int a = 1; a <= 10; ++a)
            for (int b = a + 1; b <= 10; ++b)
                for (int c = b + 1; c <= 10; ++c) {
                    loose += a >= 2 && a <= 4;
                    strict += a >= 2 && a <= 4 && c == 9;
                }
        QCOMPARE(zh_result_count, loose);
        // An upper limit of 0 allows no miss at all, so the tolerant row now filters as strictly
        // as the grid entry.
        w.form->cb_rcnumlimit->click();
        w.form->combo_rcnum_to->setCurrentText(QStringLiteral("0"));
        w.form->b_filter->click();
        QCOMPARE(zh_result_count, strict);
        QVERIFY(session.messages.isEmpty());

        const std::string file = session.path(QStringLiteral("both.zh")).toStdString();
        w.form->save_cond_file(file);
        // The reset empties the grid and the rows first, so what is checked after the load must
        // have come from the file.
        w.form->reset_zq_conds();
        QCOMPARE(cell_text(t, 0, 2), QString());
        QVERIFY(!p->cb_adv_sel[1]->isChecked());
        QVERIFY(w.form->load_cond_file(file));
        QCOMPARE(cell_text(t, 0, 2), QStringLiteral("√"));
        QCOMPARE(cell_text(t, 3, 2), QStringLiteral("2 3 4 "));
        QVERIFY(p->cb_adv_sel[1]->isChecked() && p->cb_adv_rc[1]->isChecked());
        QCOMPARE(p->e_adv_cond[1]->text(), QStringLiteral("D|1"));

        // A formula the catalogue no longer offers moves to the custom list.
        std::string text = gbk_to_utf8(read_file_bytes(file));
        // The file is GBK, so it is edited as UTF-8 and converted back. The searched text,
        // backslashes included, has 8 characters. The new formula has the same value as the old
        // one, so only its text no longer matches the catalogue.
        text.replace(text.find("\\z_num1\\"), 8, "\\z_num1+0\\");
        write_file_atomic(file, utf8_to_gbk(text));
        QVERIFY(w.form->load_cond_file(file));
        QCOMPARE(cell_text(t, 0, 2), QString());
        // The values move along with the formula, so the condition is kept in the custom list, and
        // a single message names the entry that was moved.
        QCOMPARE(w.form->lb_selfzb->item(0)->text(), QStringLiteral("z_num1+0 取值: 2 3 4 "));
        QCOMPARE(session.messages.size(), 1);
        QVERIFY(session.messages[0].contains(QStringLiteral("指标1:z_num1+0 ")));
    }
};

REGISTER_APP_TEST(workbench_conditions_test);
#include "workbench_conditions_test.moc"

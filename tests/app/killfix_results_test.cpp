#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "app_test_support.h"
#include "combination/globals.h"
#include "combination/ui/combination_form.h"
#include "core/atomic_file.h"
#include "core/gbk.h"
#include "killfix/globals.h"
#include "killfix/prediction_conditions.h"
#include "killfix/ui/result_dialogs.h"
#include "killfix/ui/tdsh_page.h"
#include "killfix_test_support.h"
#include "widgets/file_dialogs.h"

namespace {

// The fix/kill form beside the real combination workbench.
struct bench {
    explicit bench(const kind_layout& layout) {
        use_history(layout, 30, true);
        zh_hmset.count = 0;
        zh_selfzb.count = 0;
        form = open_form();
        zh = std::make_unique<Tf_zh>();
        f_zh = zh.get();
    }
    ~bench() { set_file_dialog_hook({}); }

    // Formulas 1..n of scheme 1 of tab, the count n typed, the grid run.
    tdsh_page* with_formulas(tdsh_tab tab, const std::vector<const char*>& formulas) {
        form->pc_tdsh->setCurrentIndex(static_cast<int>(tab));
        tdsh_page* p = form->page(tab);
        for (size_t i = 0; i < formulas.size(); ++i)
            tab_info(tab).table->slot(0, static_cast<int32_t>(i)) = formulas[i];
        // The count chooser starts disabled on some tabs: the count is set up, 开始分析 runs.
        p->fill_counts(tab_info(tab).capacity, static_cast<int32_t>(formulas.size()));
        p->show_formula();
        QTest::mouseClick(p->b_start, Qt::LeftButton);
        return p;
    }

    std::unique_ptr<Tf_zh> zh;
    std::unique_ptr<Tf_tdsh> form;
};

QPushButton* button(tdsh_page* p, const char* name) {
    auto* b = p->findChild<QPushButton*>(QString::fromLatin1(name));
    if (!b)
        qFatal("no button %s", name);
    return b;
}

QString page_name(QTabWidget* tabs) {
    return tabs->currentWidget()->objectName();
}

// Opens the grid's popup menu as a right click does and clicks its item.
void click_menu_item(Tf_tdsh& form, tdsh_page* p, const char* menu_name, const char* item) {
    const QRect cell = p->sg->visualRect(p->sg->model()->index(0, 0));
    QContextMenuEvent event(QContextMenuEvent::Mouse, cell.center(),
                            p->sg->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(p->sg->viewport(), &event);
    auto* menu = form.findChild<QMenu*>(QString::fromLatin1(menu_name));
    QVERIFY(menu && menu->isVisible());
    QAction* action = menu->findChild<QAction*>(QString::fromLatin1(item));
    QVERIFY(action && action->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

class url_catcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

} // namespace

class killfix_results_test : public QObject {
    Q_OBJECT
private slots:
    void the_kill_and_dan_predictions_land_in_the_workbench() {
        app_session session;
        bench b(keno_layout);
        tdsh_page* p = b.with_formulas(tdsh_tab::hmsh, {"5", "5", "12", "90", "33"});
        QPushButton* convert = button(p, "b_hmsh_convtocond");
        QVERIFY(convert->isVisible() && convert->isEnabled());
        session.answer = false;
        QTest::mouseClick(convert, Qt::LeftButton);
        QCOMPARE(session.questions.last(), QStringLiteral("是否进行容错?"));
        QCOMPARE(zh_hmset.count, 1);
        QCOMPARE(zh_hmset.row(1).n, 3);
        QCOMPARE(zh_hmset.row(1).values, std::vector<int32_t>{0});
        QCOMPARE(b.zh->lb_selfcond->item(b.zh->lb_selfcond->count() - 1)->text(),
                 QStringLiteral("号码组: 5 12 33 ;出现个数:0 "));
        QCOMPARE(page_name(b.zh->PageControl1), QStringLiteral("ts_zqgl"));
        QCOMPARE(page_name(b.zh->PageControl2), QStringLiteral("ts_zh_selfcond"));
        QCOMPARE(session.messages.last(),
                 QStringLiteral(
                     "已将红码杀号的预测期杀号数据转换成过滤条件，可在超强组号中的出号设置列表中查看。"));

        p = b.with_formulas(tdsh_tab::hmtd, {"7", "9", "7"});
        session.answer = true;
        QTest::mouseClick(button(p, "b_hmtd_convtocond"), Qt::LeftButton);
        QCOMPARE(zh_hmset.count, 2);
        QCOMPARE(zh_hmset.row(2).values, std::vector<int32_t>{2});
        QCOMPARE(zh_hmset.row(2).fault_tolerant, 1);
        QCOMPARE(b.zh->lb_selfcond->item(b.zh->lb_selfcond->count() - 1)->text(),
                 QStringLiteral("号码组: 7  9  ;出现个数: 2  容错"));

        // A full table: the workbench's message, nothing appended and no question.
        zh_hmset.count = zh_hmset.capacity;
        const int lines = b.zh->lb_selfcond->count();
        const qsizetype asked = session.questions.size();
        QTest::mouseClick(button(p, "b_hmtd_convtocond"), Qt::LeftButton);
        QCOMPARE(zh_hmset.count, zh_hmset.capacity);
        QCOMPARE(b.zh->lb_selfcond->count(), lines);
        QCOMPARE(session.questions.size(), asked);
        QCOMPARE(session.messages.last(), QStringLiteral("超强组号的出号设置已达1000条，不能再添加。"));
        zh_hmset.count = 0;
    }

    void second_area_predictions_set_the_pools() {
        app_session session;
        bench b(dlt_layout);
        tdsh_page* p = b.with_formulas(tdsh_tab::lmsh, {"1", "12", "3"});
        QTest::mouseClick(button(p, "b_lmsh_convtocond"), Qt::LeftButton);
        QCOMPARE(b.zh->m_fqkxhm->toPlainText(), QStringLiteral("2  4  5  6  7  8  9  10  11  "));
        QCOMPARE(zh_zq.fq_selectable[1], 0);
        QCOMPARE(zh_zq.fq_selectable[2], -1);
        QCOMPARE(page_name(b.zh->PageControl1), QStringLiteral("ts_fqgl"));
        QCOMPARE(session.messages.last(),
                 QStringLiteral("预测期副区杀号后剩余号码已成功导至超强组号中的副区过滤可选号码列表。"));

        p = b.with_formulas(tdsh_tab::fqtd, {"4", "9"});
        const qsizetype told = session.messages.size();
        QTest::mouseClick(button(p, "b_fqtd_convtocond"), Qt::LeftButton);
        QCOMPARE(b.zh->m_fqdm->toPlainText(), QStringLiteral("4  9  "));
        QCOMPARE(zh_zq.fq_fixed[4], -1);
        QCOMPARE(zh_zq.fq_fixed[5], 0);
        QCOMPARE(session.messages.size(), told);
    }

    void the_grid_exports_as_a_workbook() {
        app_session session;
        bench b(keno_layout);
        tdsh_page* p = b.with_formulas(tdsh_tab::hmsh, {"5", "12"});
        QString asked;
        set_file_dialog_hook([&](const file_dialog_request& r) {
            asked = r.title;
            return QStringLiteral("grid");
        });
        url_catcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        QTest::mouseClick(button(p, "b_hmsh_dcshsj"), Qt::LeftButton);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(asked, QStringLiteral("导出杀号数据"));
        const std::string book = app_dir + "save/grid.xlsx";
        QVERIFY(read_file_bytes(book).starts_with("PK"));
        QCOMPARE(catcher.opened, QList<QUrl>({QUrl::fromLocalFile(QString::fromStdString(book))}));
    }

    void formula_sets_move_between_files_and_tabs() {
        app_session session;
        bench b(dlt_layout);
        tdsh_page* p = b.with_formulas(tdsh_tab::hmsh, {"5", "12", "7"});
        // 导入公式文件 with an empty line in the middle.
        const std::string file = app_dir + "set.txt";
        write_file_atomic(file, utf8_to_gbk("ref(z_num1,1)\r\n  \r\nref(z_num2,1)\r\n"));
        set_file_dialog_hook([&](const file_dialog_request&) { return QString::fromStdString(file); });
        QTest::mouseClick(button(p, "b_hmsh_dr"), Qt::LeftButton);
        QCOMPARE(p->cb_gsgs->currentText(), QStringLiteral("2"));
        QCOMPARE(QString::fromStdString(hmsh_fa_texts.slot(0, 1)), QStringLiteral("ref(z_num2,1)"));
        QCOMPARE(QString::fromStdString(hmsh_fa_texts.slot(0, 2)), QStringLiteral("7"));
        QCOMPARE(p->e_edit->text(), QStringLiteral("ref(z_num1,1)"));
        const tdsh_grid& g = p->sg->grid_model()->grid();
        QCOMPARE(g.at(0, tdsh_formula_column(tdsh_tab::hmsh, 2)), std::string("公式2"));
        QVERIFY(g.at(0, tdsh_formula_column(tdsh_tab::hmsh, 3)) != "公式3");

        // 保存公式组, only the formulas in use.
        session.answer = false;
        const std::string saved = app_dir + "group.txt";
        set_file_dialog_hook([&](const file_dialog_request&) { return QString::fromStdString(saved); });
        QTest::mouseClick(button(p, "b_hmsh_savegsz"), Qt::LeftButton);
        QCOMPARE(read_file_bytes(saved), std::string("ref(z_num1,1)\r\nref(z_num2,1)\r\n"));

        // 收集当前公式 from two tabs, then the window's own save and load.
        QTest::mouseClick(button(p, "b_hmsh_collect"), Qt::LeftButton);
        tdsh_page* blue = b.with_formulas(tdsh_tab::lmsh, {"3"});
        QTest::mouseClick(button(blue, "b_lmsh_collectgs"), Qt::LeftButton);
        QVERIFY(f_collectgs && f_collectgs->isVisible());
        QCOMPARE(f_collectgs->windowTitle(), QStringLiteral("已收集公式2条"));
        QCOMPARE(f_collectgs->l_gs->item(0)->text(), QStringLiteral("ref(z_num1,1)"));
        QCOMPARE(f_collectgs->l_gs->item(1)->text(), QStringLiteral("3"));
        const std::string kept = app_dir + "kept.txt";
        set_file_dialog_hook([&](const file_dialog_request&) { return QString::fromStdString(kept); });
        QTest::mouseClick(f_collectgs->b_save, Qt::LeftButton);
        QCOMPARE(read_file_bytes(kept), std::string("ref(z_num1,1)\r\n3\r\n"));
        QTest::mouseClick(f_collectgs->b_clear, Qt::LeftButton);
        QCOMPARE(f_collectgs->windowTitle(), QStringLiteral("已收集公式0条"));
        QTest::mouseClick(f_collectgs->b_load, Qt::LeftButton);
        QCOMPARE(f_collectgs->l_gs->count(), 2);
        QCOMPARE(f_collectgs->windowTitle(), QStringLiteral("已收集公式2条"));
        f_collectgs->close();
        delete f_collectgs;
    }

    void the_row_statistic_runs_from_every_grid_menu() {
        app_session session;
        bench b(dlt_layout);
        for (tdsh_tab tab :
             {tdsh_tab::hmsh, tdsh_tab::lmsh, tdsh_tab::hmtd, tdsh_tab::fqtd, tdsh_tab::hmsw}) {
            tdsh_page* p = b.with_formulas(tab, {"7", "7", "3"});
            const tdsh_grid& g = p->sg->grid_model()->grid();
            click_cell(p->sg, g.periods + 1, 3);
            QString caption, first;
            on_modal<Tf_resultjq>([&](Tf_resultjq* d) {
                caption = d->windowTitle();
                first = d->m_resultjq_2->toPlainText();
                QTest::mouseClick(d->Button1, Qt::LeftButton);
            });
            click_menu_item(*b.form, p, "pm", "n_currow_pltj");
            QCOMPARE(caption, QStringLiteral("第预测期期　　　　多公式运算结果频率统计"));
            QVERIFY2(first.startsWith(QStringLiteral("7（2）；3（1）；")), qPrintable(first));
        }
        // The header row is no period.
        tdsh_page* p = b.form->page(tdsh_tab::hmsw);
        click_cell(p->sg, 0, 3);
        click_menu_item(*b.form, p, "pm", "n_currow_pltj");
        QCOMPARE(session.messages.last(), QStringLiteral("请先在上面图表中选中要统计的那一期所在行。"));
        // 常用指标荐杀 has its own item.
        tdsh_page* x = b.with_formulas(tdsh_tab::xtjs, {"1", "1", "1"});
        x->sg->show_grid(hand_made(x->info.tab));
        click_cell(x->sg, 1, 4);
        QString caption;
        on_modal<Tf_resultjq>([&](Tf_resultjq* d) {
            caption = d->windowTitle();
            QTest::mouseClick(d->Button1, Qt::LeftButton);
        });
        click_menu_item(*b.form, x, "pm1", "N14");
        QCOMPARE(caption, QStringLiteral("第预测期期　　　　多公式运算结果频率统计"));
    }

    void many_periods_open_the_statistics_window() {
        app_session session;
        bench b(keno_layout);
        tdsh_page* p = b.with_formulas(tdsh_tab::hmsh, {"5", "5", "12"});
        QStringList lines;
        on_modal<Tf_tdsh_tj>([&](Tf_tdsh_tj* d) {
            lines = d->m_tj->toPlainText().split(QLatin1Char('\n'));
            d->close();
        });
        QTest::mouseClick(button(p, "b_hmsh_tj"), Qt::LeftButton);
        QVERIFY(lines.size() > 7);
        QCOMPARE(lines[4], QStringLiteral("05 "));
        QCOMPARE(lines[5], QStringLiteral("针对以上结果的二次统计"));
        QCOMPARE(lines[6], QStringLiteral("====总共5次，平均0次===="));
    }

private:
    // A one-row grid of three formulas for a tab without its back-test here.
    static tdsh_grid hand_made(tdsh_tab tab) {
        tdsh_grid g;
        g.periods = 0;
        g.rows = 4;
        g.cols = tdsh_formula_column(tab, 3) + 3;
        g.cells.resize(static_cast<size_t>(g.rows) * g.cols);
        g.row_kinds.assign(4, tdsh_row_kind::header);
        g.row_kinds[1] = tdsh_row_kind::prediction;
        g.widths.resize(static_cast<size_t>(g.cols));
        g.at(1, 1) = "预测期";
        for (int i = 1; i <= 3; ++i)
            g.at(1, tdsh_formula_column(tab, i)) = "1";
        return g;
    }
};

REGISTER_APP_TEST(killfix_results_test);
#include "killfix_results_test.moc"

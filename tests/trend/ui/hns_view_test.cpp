// 行列式 on the keno history, as a user sees it: the page of matrices, marks in the selection
// area and 设置行列式 with its two dialogs.
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>
#include <memory>
#include <numeric>

#include "app/main_window.h"
#include "app_test_support.h"
#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "history_fixture.h"
#include "recording_services.h"
#include "trend/hns_matrix.h"
#include "trend/ui/analysis_form.h"
#include "trend/ui/hns_dialogs.h"
#include "trend/ui/hns_view.h"
#include "widgets/file_dialogs.h"

namespace {
std::vector<int> first_numbers(int from) {
    std::vector<int> v(20);
    std::iota(v.begin(), v.end(), from);
    return v;
}
} // namespace

class hns_view_test : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<app_session> session;
    std::unique_ptr<Tf_main> w;
    hns_view* view = nullptr;

    QImage picture() { return view->i_hns->grab().toImage(); }
    // The centre of cell k of matrix j (0-based) on the page as last drawn.
    QPoint cell_centre(int j, int k) {
        const hns_geometry& g = view->geometry;
        const int x0 = (j % g.per_row) * (g.width + g.gap_x);
        const int y0 = (j / g.per_row) * (g.height + g.gap_y);
        return {x0 + (k % view->matrix.cols) * g.cell + g.cell / 2,
                y0 + (k / view->matrix.cols) * g.cell + g.cell / 2};
    }
    bool red_at(const QPoint& p) { return picture().pixelColor(p) == QColor(255, 0, 0); }

private slots:
    void init() {
        session = std::make_unique<app_session>();
        session->install_shipped(QStringLiteral("database/cps.typ"));
        w = std::make_unique<Tf_main>();
        w->resize(1200, 900);
        w->show();
        use_layout(keno_layout);
        std::vector<std::vector<int>> draws;
        for (int i = 0; i < 40; ++i)
            draws.push_back(first_numbers(1 + (i % 3) * 20));
        fill_work_dm(draws);
        w->n_fxd->trigger();
        f_fxd->pc_redfxd->setCurrentWidget(f_fxd->ts_hns);
        view = f_fxd->p_hns_view;
        QApplication::processEvents();
    }
    void cleanup() {
        set_file_dialog_hook(nullptr);
        w.reset();
        session.reset();
    }

    void a_page_of_sixteen_with_marks_and_empty_rows() {
        QCOMPARE(view->e_hns_qm->text(), QStringLiteral("常规行列式"));
        QCOMPARE(view->e_hns_c->text(), QStringLiteral("9"));
        (void)picture();
        QCOMPARE(view->geometry.per_row, 8);
        QCOMPARE(view->geometry.matrix_rows, 2);
        QCOMPARE(view->start, 40 - 14);
        QVERIFY(!view->hns_sel_rect.isNull());
        // Record 26 drew 21..40: 21 (cell 20) is marked, 1 (cell 0) is not.
        QVERIFY(red_at(cell_centre(0, 20)));
        QVERIFY(!red_at(cell_centre(0, 0)));
    }

    void selection_clicks_mark_and_unmark() {
        (void)picture();
        const QPoint p = cell_centre(15, 4);
        QTest::mouseClick(view->i_hns, Qt::LeftButton, {}, p);
        QVERIFY(red_at(p));
        QCOMPARE(f_fxd->marks.hns_sel[5], -1);
        QTest::mouseClick(view->i_hns, Qt::LeftButton, {}, p);
        QVERIFY(!red_at(p));
        QTest::mouseClick(view->i_hns, Qt::LeftButton, {}, p);
        QTest::mouseClick(view->i_hns, Qt::RightButton, {}, p);
        QCOMPARE(f_fxd->marks.hns_sel[5], 0);
    }

    void designing_a_matrix_applies_it_and_a_cancelled_file_dialog_changes_nothing() {
        f_jzset = new Tf_jzset;
        f_hns_save = new Tf_hns_save;
        // The designer at 3 x 2 with numbers 1..5 and one empty cell.
        auto design = [] {
            on_modal<Tf_jzset>([](Tf_jzset* d) {
                d->cb_jz_c->setCurrentText(QStringLiteral("3"));
                d->cb_jz_r->setCurrentText(QStringLiteral("2"));
                QCOMPARE(d->Panel->size(), QSize(174, 64));
                d->e_qm->setText(QStringLiteral("小阵"));
                const char* cells[] = {"01", "02", "03", "04", "05", "空"};
                for (int k = 0; k < 6; ++k)
                    d->jz_cells[static_cast<size_t>((k % 3) * 10 + k / 3)]->setCurrentText(
                        QString::fromLatin1(cells[k]));
                d->b_ok->click();
            });
        };

        // 另存为 with the file dialog cancelled: the matrix stays as it was.
        set_file_dialog_hook([](const file_dialog_request&) { return QString(); });
        design();
        on_modal<Tf_hns_save>([](Tf_hns_save* d) {
            QTest::mouseClick(d->rb_2, Qt::LeftButton, {}, QPoint(8, d->rb_2->height() / 2));
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
        });
        view->b_modrandsx->click();
        QCOMPARE(view->e_hns_qm->text(), QStringLiteral("常规行列式"));
        QCOMPARE(view->e_hns_c->text(), QStringLiteral("9"));

        // A cancelled save still applies the designed matrix.
        design();
        on_modal<Tf_hns_save>([](Tf_hns_save* d) { d->b_cancel->click(); });
        view->b_modrandsx->click();
        QCOMPARE(view->e_hns_qm->text(), QStringLiteral("小阵"));
        QCOMPARE(view->e_hns_c->text(), QStringLiteral("3"));
        QCOMPARE(view->e_hns_r->text(), QStringLiteral("2"));
        // Record 40 drew 41..60, so no cell of the last matrix is marked; its second row has
        // the empty cell.
        (void)picture();
        QVERIFY(!red_at(cell_centre(15, 0)));

        delete f_hns_save;
        delete f_jzset;
    }

    // A 10 x 10 matrix holds the regular order's 100 in its last cell; 保存行列式 writes it and
    // 载入行列式 reads the file back as it was saved.
    void a_saved_ten_by_ten_matrix_loads_back_as_it_was() {
        f_hns_save = new Tf_hns_save;
        const QString source = QString::fromStdString(app_dir + "ten.jz");
        const QString saved = QString::fromStdString(app_dir + "saved.jz");
        // Only the first row is given: the other cells keep the regular order.
        write_file_atomic(source.toStdString(), "ten\r\n10\r\n10\r\n10 9 8 7 6 5 4 3 2 1 \r\n");
        QString answer = source;
        set_file_dialog_hook([&answer](const file_dialog_request&) { return answer; });
        QTest::mouseClick(view->b_loadrandsx, Qt::LeftButton);
        QCOMPARE(view->e_hns_c->text(), QStringLiteral("10"));
        QCOMPARE(view->e_hns_r->text(), QStringLiteral("10"));
        QCOMPARE(view->matrix.cells[99], 100);

        QTest::mouseClick(view->b_genrandsx, Qt::LeftButton);
        const matrix_slots shuffled = view->matrix.cells;
        answer = saved;
        on_modal<Tf_hns_save>([](Tf_hns_save* d) {
            QTest::mouseClick(d->rb_2, Qt::LeftButton, {}, QPoint(8, d->rb_2->height() / 2));
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(view->b_saverandsx, Qt::LeftButton);
        const std::string text = "\n" + read_file_bytes(saved.toStdString());
        QVERIFY(text.find(" 100 ") != std::string::npos || text.find("\n100 ") != std::string::npos);

        QTest::mouseClick(view->b_genrandsx, Qt::LeftButton);
        QTest::mouseClick(view->b_loadrandsx, Qt::LeftButton);
        QVERIFY(view->matrix.cells == shuffled);
        QCOMPARE(view->e_hns_qm->text(), QStringLiteral("随机行列式"));
        QCOMPARE(view->e_hns_c->text(), QStringLiteral("10"));
        delete f_hns_save;
    }
};

REGISTER_APP_TEST(hns_view_test);
#include "hns_view_test.moc"

#include "trend/ui/cgd_page.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "core/draw/cp_styles.h"
#include "core/globals.h"
#include "trend/regular_tables.h"
#include "widgets/form_builder.h"
#include "widgets/frozen_table_view.h"

namespace {

QTableView* grid_on(QWidget* page, const char* name, QStandardItemModel* model) {
    auto* view = named<frozen_table_view>(page, name);
    view->setModel(model);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    return view;
}

// Row 0 the captions, column 0 the periods; in 分区及余数比表 the first area's numbers red and
// the second area's violet.
void fill(QTableView* view, QStandardItemModel* model, const text_rows& rows, int first_col_red,
          int last_col_red, int last_col_violet) {
    model->clear();
    model->setRowCount(int(rows.size()));
    model->setColumnCount(rows.empty() ? 0 : int(rows[0].size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows[size_t(r)].size()); ++c) {
            auto* item = new QStandardItem(QString::fromStdString(rows[size_t(r)][size_t(c)]));
            item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
            QColor fill = Qt::white, text = Qt::black;
            if (r == 0)
                fill = QColor(255, 203, 179);
            else if (c == 0)
                fill = QColor(172, 253, 186), text = QColor(0, 0, 255);
            else if (c >= first_col_red && c <= last_col_red)
                text = QColor(255, 0, 0);
            else if (c > last_col_red && c <= last_col_violet)
                text = QColor(223, 95, 245);
            item->setBackground(fill);
            item->setForeground(text);
            model->setItem(r, c, item);
        }
    view->resizeColumnsToContents();
    // A column wider than half the view (下期冷温热号) would centre its caption out of sight.
    for (int c = 0; c < model->columnCount() && model->rowCount() > 0; ++c)
        if (view->columnWidth(c) > view->viewport()->width() / 2)
            model->item(0, c)->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (model->rowCount() > 1) {
        view->setCurrentIndex(model->index(model->rowCount() - 1, 1));
        view->scrollToBottom();
    }
    view->setFocus();
}

} // namespace

cgd_page::cgd_page(QWidget* ts_cgd, QTabWidget* pc_sjb, QWidget* ts_sjb3, QWidget* ts_sjb2)
    : QObject(ts_cgd), pc_sjb(pc_sjb), ts_sjb3(ts_sjb3), model3(new QStandardItemModel(this)),
      model2(new QStandardItemModel(this)) {
    sg_cgsjb3 = grid_on(ts_sjb3, "sg_cgsjb3", model3);
    sg_cgsjb2 = grid_on(ts_sjb2, "sg_cgsjb2", model2);
    sg_cgsjb2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gb_cgsjb = named<QGroupBox>(ts_cgd, "gb_cgsjb");
    Button1 = named<QPushButton>(gb_cgsjb, "Button1", QStringLiteral("刷新"));
    auto* row = new QHBoxLayout(gb_cgsjb);
    row->addWidget(Button1);
    row->addStretch(1);
    ts_cgd->layout()->addWidget(gb_cgsjb);
    connect(Button1, &QPushButton::clicked, this, [this] {
        if (this->pc_sjb->currentWidget() == this->ts_sjb3)
            fill_cgsjb3();
        else
            fill_cgsjb2();
    });
}

void cgd_page::fill_cgsjb3() {
    fill(sg_cgsjb3, model3, cgsjb3_rows(cp_styles[cur_cp_index].main_caption), 1, 0, 0);
}

void cgd_page::fill_cgsjb2() {
    fill(sg_cgsjb2, model2, cgsjb2_rows(cp_styles[cur_cp_index].sub_caption), 1, main_count,
         main_count + sub_count);
}

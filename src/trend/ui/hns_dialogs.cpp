/*
 * Builds the matrix editor and the dialog that asks where a matrix is stored. Neither writes a
 * file: OK and cancel just end the dialog, and the caller reads the widgets after exec(). In the
 * editor the two size boxes drive layout_cells, which places, shows or hides selectors that all
 * exist from construction on. columns() and rows() supply the size to both the layout and
 * cell_texts, so the texts handed out are those of the visible block.
 */
#include "trend/ui/hns_dialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "trend/hns_matrix.h"
#include "widgets/form_builder.h"

module_variable<Tf_jzset> f_jzset;
module_variable<Tf_hns_save> f_hns_save;

namespace {
// The matrix view compares cell texts with this same literal before it calls std::stoi, so the two
// must change together.
const QString empty_cell = QStringLiteral("空");
}

Tf_jzset::Tf_jzset() : shared_dialog(QStringLiteral("f_jzset"), QStringLiteral("矩阵设置"), true) {
    Panel = named<QWidget>(this, "Panel");
    // The empty entry comes first, so number n sits at index n + 1 and index 0 empties a cell.
    QStringList items{empty_cell};
    for (int i = 0; i <= 99; ++i)
        items << QString::number(i);
    for (size_t i = 0; i < jz_cells.size(); ++i) {
        // The name carries the column-major index: column 2, row 3 is jz_cell23.
        const QByteArray name = "jz_cell" + QByteArray::number(int(i));
        jz_cells[i] = named<QComboBox>(Panel, name.constData());
        jz_cells[i]->addItems(items);
        jz_cells[i]->setFixedSize(50, 25);
    }
    cb_jz_c = number_box(this, "cb_jz_c", 1, 10);
    cb_jz_r = number_box(this, "cb_jz_r", 1, 10);
    e_qm = named<QLineEdit>(this, "e_qm");
    gb_jzset = named<QGroupBox>(this, "gb_jzset");
    b_ok = named<QPushButton>(gb_jzset, "b_ok", QStringLiteral("确定"));
    b_cancel = named<QPushButton>(gb_jzset, "b_cancel", QStringLiteral("取消"));
    b_reset = named<QPushButton>(gb_jzset, "b_reset", QStringLiteral("重置"));

    auto* sizes = new QHBoxLayout;
    sizes->addWidget(new QLabel(QStringLiteral("矩阵比例："), gb_jzset));
    sizes->addWidget(cb_jz_c);
    sizes->addWidget(new QLabel(QStringLiteral("列  X"), gb_jzset));
    sizes->addWidget(cb_jz_r);
    sizes->addWidget(new QLabel(QStringLiteral("行"), gb_jzset));
    sizes->addSpacing(20);
    sizes->addWidget(new QLabel(QStringLiteral("名称："), gb_jzset));
    sizes->addWidget(e_qm, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    buttons->addWidget(b_reset);
    auto* group = new QVBoxLayout(gb_jzset);
    group->addLayout(sizes);
    group->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 20);
    layout->addWidget(Panel, 0, Qt::AlignHCenter);
    layout->addSpacing(0);
    layout->addWidget(gb_jzset, 0, Qt::AlignHCenter);
    // Keeps the dialog at its size hint, so it grows and shrinks with the fixed size layout_cells
    // gives Panel.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Set before the boxes are connected; the single layout_cells call at the end then does the
    // first layout.
    cb_jz_c->setCurrentText(QStringLiteral("6"));
    cb_jz_r->setCurrentText(QStringLiteral("6"));
    for (QComboBox* box : {cb_jz_c, cb_jz_r})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { layout_cells(); });
    connect(b_reset, &QPushButton::clicked, this, [this] {
        for (QComboBox* cell : jz_cells)
            cell->setCurrentIndex(0);
    });
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout_cells();
}

// Works because the box's list starts at 1: index 5 means 6 columns. The same holds for rows().
int Tf_jzset::columns() const {
    return cb_jz_c->currentIndex() + 1;
}

int Tf_jzset::rows() const {
    return cb_jz_r->currentIndex() + 1;
}

// A changed size box already runs layout_cells through its signal. The last call covers the case
// where both stood at 6 and no signal came.
void Tf_jzset::reset_for_design() {
    cb_jz_c->setCurrentText(QStringLiteral("6"));
    cb_jz_r->setCurrentText(QStringLiteral("6"));
    e_qm->clear();
    for (QComboBox* cell : jz_cells)
        cell->setCurrentIndex(0);
    layout_cells();
}

// The row loop is outside, so text k belongs to column k % columns() and row k / columns(),
// although the selectors are stored by column. With 3 columns and 2 rows, text 4 is column 1, row
// 1 and comes from jz_cells[11].
std::vector<std::string> Tf_jzset::cell_texts() const {
    std::vector<std::string> texts;
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < columns(); ++c)
            texts.push_back(jz_cells[static_cast<size_t>(c * 10 + r)]->currentText().toStdString());
    return texts;
}

// Goes over all 100 selectors, since a size change can both reveal and hide cells.
void Tf_jzset::layout_cells() {
    const int cols = columns();
    const int rs = rows();
    for (int c = 0; c < 10; ++c)
        for (int r = 0; r < 10; ++r) {
            QComboBox* cell = jz_cells[static_cast<size_t>(c * 10 + r)];
            const jzset_point p = jzset_cell_position(c, r);
            cell->move(p.left, p.top);
            const bool inside = c < cols && r < rs;
            // A cell that leaves the block loses its number. Going from 6 columns to 4 and back to
            // 6 shows the last two columns empty.
            if (!inside)
                cell->setCurrentIndex(0);
            cell->setVisible(inside);
        }
    const jzset_panel size = jzset_panel_size(cols, rs);
    Panel->setFixedSize(size.width, size.height);
}

void Tf_jzset::showEvent(QShowEvent* event) {
    layout_cells();
    shared_dialog::showEvent(event);
}

Tf_hns_save::Tf_hns_save() : shared_dialog(QStringLiteral("f_hns_save"), QStringLiteral("保存"), true) {
    rb_1 = named<QRadioButton>(this, "rb_1", QStringLiteral("存储为内置行列式"));
    // Item i stands for built-in file i + 1. The matrix view replaces these texts with stored
    // names, so callers go by the index.
    cb_sort = named<QComboBox>(this, "cb_sort");
    for (const char* n : {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"})
        cb_sort->addItem(QStringLiteral("内置行列式") + QString::fromUtf8(n));
    rb_2 = named<QRadioButton>(this, "rb_2", QStringLiteral("另存为"));
    rb_3 = named<QRadioButton>(this, "rb_3", QStringLiteral("暂时不保存"));
    b_ok = make_ok_button();
    b_cancel = make_cancel_button();
    auto* first = new QHBoxLayout;
    first->addWidget(rb_1);
    first->addWidget(cb_sort, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(first);
    layout->addWidget(rb_2);
    layout->addWidget(rb_3);
    layout->addStretch(1);
    layout->addLayout(button_row(b_ok, b_cancel));
    resize(351, 289);
}

// Runs on each showing, so the last target is not remembered. Item texts are left alone, which
// lets a caller put in the slot names before exec().
void Tf_hns_save::showEvent(QShowEvent* event) {
    cb_sort->setCurrentIndex(0);
    rb_1->setChecked(true);
    shared_dialog::showEvent(event);
}

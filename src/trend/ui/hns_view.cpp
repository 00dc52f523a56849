/*
 * Shows draws as pages of number matrices and turns chosen rows, columns or shapes into filter
 * conditions and charts. The controls feed one matrix (cells, name, size, order) and a start
 * record. Changes of order or source go through cb_sortChange, which updates the matrix and asks
 * for a repaint; paging moves only the start record. paint leaves geometry and hns_sel_rect
 * behind, and press measures clicks against them, so a click refers to the picture last painted.
 * The custom flag keeps a random, loaded or edited matrix from being replaced when cb_sortChange
 * runs.
 */
#include "trend/ui/hns_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <random>

#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/paint/color.h"
#include "core/text/atomic_file.h"
#include "formula/interpreter/indicator_analysis.h"
#include "formula/support/draw_numbers.h"
#include "formula/tree/tree_routines.h"
#include "trend/analysis_frame.h"
#include "trend/ui/analysis_form.h"
#include "trend/ui/hns_dialogs.h"
#include "widgets/combo_items.h"
#include "widgets/file_dialogs.h"
#include "widgets/form_builder.h"
#include "widgets/module_services.h"
#include "widgets/pictures.h"

namespace {
// The column the standalone indicator viewer shows.
constexpr int standalone_viewer_column = 23;
const QString jz_filter = QStringLiteral("矩阵文件(*.jz)|*.jz");

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// The current text must be one of the items; otherwise the box, not being editable, stays on its
// first item.
QComboBox* items_box(QWidget* parent, const char* name, const QStringList& items, const QString& current) {
    auto* box = named<QComboBox>(parent, name);
    box->addItems(items);
    box->setCurrentText(current);
    return box;
}

QLineEdit* read_only_box(QWidget* parent, const char* name) {
    auto* box = named<QLineEdit>(parent, name);
    box->setReadOnly(true);
    box->setMaximumWidth(60);
    return box;
}
} // namespace

hns_picture::hns_picture(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumHeight(200);
}

// Drawing is handed to the callback set by hns_view. The test matters because calling an empty
// std::function throws.
void hns_picture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (paint)
        paint(painter);
}

void hns_picture::mousePressEvent(QMouseEvent* event) {
    if (press)
        press(event);
}

// The controls get their start values before connect_controls, so setting them runs no handler.
// cb_sort is filled last, and no matrix is built here: that happens in ts_hnsShow, when the record
// count is read.
hns_view::hns_view(Tf_fxd& form) : QObject(&form), form(form) {
    i_hns = named<hns_picture>(form.ts_hns, "i_hns");
    i_hns->paint = [this](QPainter& p) { paint(p); };
    i_hns->press = [this](QMouseEvent* e) { press(e); };
    // The picture stretches over the upper part of the tab, the page control under it.
    if (auto* layout = qobject_cast<QVBoxLayout*>(form.ts_hns->layout()))
        layout->insertWidget(0, i_hns, 1);
    build_oper_page();
    build_filter_pages();
    connect_controls();
    show_name_and_size();
    fill_combo_quietly(cb_sort, load_hns_sort_list(), 0);
}

// The size and type radio buttons have separate group boxes as parents. Qt makes radio buttons
// exclusive per parent, so a choice in one box leaves the other alone.
void hns_view::build_oper_page() {
    QWidget* page = form.ts_hns_oper;
    auto* size_box = named<QGroupBox>(page, "gb_hns_size", QStringLiteral("行X列"));
    rb_99 = named<QRadioButton>(size_box, "rb_99", QStringLiteral("9 X 9"));
    rb_810 = named<QRadioButton>(size_box, "rb_810", QStringLiteral("8 X 10"));
    rb_108 = named<QRadioButton>(size_box, "rb_108", QStringLiteral("10 X 8"));
    rb_selfsize = named<QRadioButton>(size_box, "rb_selfsize", QStringLiteral("自定义"));
    cb_selfsize_col = number_box(size_box, "cb_selfsize_col", 1, 33);
    cb_selfsize_row = number_box(size_box, "cb_selfsize_row", 1, 33);
    cb_selfsize_col->setCurrentText(QStringLiteral("3"));
    cb_selfsize_row->setCurrentText(QStringLiteral("4"));
    rb_99->setChecked(true);
    auto* sizes = new QHBoxLayout(size_box);
    for (QWidget* w : std::initializer_list<QWidget*>{rb_99, rb_810, rb_108, rb_selfsize, cb_selfsize_col,
                                                      cb_selfsize_row})
        sizes->addWidget(w);

    auto* type_box = named<QGroupBox>(page, "gb_hns_type");
    rb_hns_static = named<QRadioButton>(type_box, "rb_hns_static", QStringLiteral("静态类型"));
    rb_hns_dynamic = named<QRadioButton>(type_box, "rb_hns_dynamic", QStringLiteral("动态类型"));
    rb_hns_static->setChecked(true);
    cb_sort = named<QComboBox>(type_box, "cb_sort");
    // Appears while the index is -1, which is how become_custom shows that the matrix belongs to
    // no list entry.
    cb_sort->setPlaceholderText(q(hns_custom_name));
    combo_hns_dynamic = named<QComboBox>(type_box, "combo_hns_dynamic");
    combo_hns_dynamic->addItems({QStringLiteral("按遗漏值排序"), QStringLiteral("按出现次数排序")});
    combo_hns_dynamic->setCurrentIndex(0);
    e_hns_dynamic_qs = named<QSpinBox>(type_box, "e_hns_dynamic_qs");
    e_hns_dynamic_qs->setRange(1, 1000);
    e_hns_dynamic_qs->setValue(5);
    // Matches the start state, static order; order_changed enables it once the dynamic order by
    // frequency is chosen.
    e_hns_dynamic_qs->setEnabled(false);
    combo_hns_sort_sx = items_box(type_box, "combo_hns_sort_sx",
                                  {QStringLiteral("升序"), QStringLiteral("降序")}, QStringLiteral("降序"));
    auto* types = new QGridLayout(type_box);
    types->addWidget(rb_hns_static, 0, 0);
    types->addWidget(cb_sort, 0, 1, 1, 3);
    types->addWidget(rb_hns_dynamic, 1, 0);
    types->addWidget(combo_hns_dynamic, 1, 1);
    types->addWidget(e_hns_dynamic_qs, 1, 2);
    types->addWidget(combo_hns_sort_sx, 1, 3);

    QStringList page_sizes;
    for (int n : {2,  4,  6,  8,  9,  10, 12, 14, 15, 16, 18, 20, 21, 22, 24, 25, 26,
                  27, 28, 30, 32, 33, 34, 35, 36, 38, 40, 42, 44, 45, 46, 48, 49, 50})
        page_sizes << QString::number(n);
    cb_hns_showqs = items_box(page, "cb_hns_showqs", page_sizes, QStringLiteral("16"));
    cb_hns_x_count = number_box(page, "cb_hns_x_count", 1, 20);
    cb_hns_x_count->setCurrentText(QStringLiteral("8"));
    cb_hns_wh = named<QCheckBox>(page, "cb_hns_wh", QStringLiteral("尾号"));
    e_hnsqs = named<QLineEdit>(page, "e_hnsqs");
    e_hnsqs->setMaximumWidth(90);
    Button3 = named<QPushButton>(page, "Button3", QStringLiteral("跳转"));
    Button4 = named<QPushButton>(page, "Button4", QStringLiteral("上一页"));
    Button5 = named<QPushButton>(page, "Button5", QStringLiteral("下一页"));
    Button13 = named<QPushButton>(page, "Button13", QStringLiteral("上一条"));
    Button14 = named<QPushButton>(page, "Button14", QStringLiteral("下一条"));
    b_genrandsx = named<QPushButton>(page, "b_genrandsx", QStringLiteral("随机顺序"));
    b_saverandsx = named<QPushButton>(page, "b_saverandsx", QStringLiteral("保存行列式"));
    b_loadrandsx = named<QPushButton>(page, "b_loadrandsx", QStringLiteral("载入行列式"));
    b_modrandsx = named<QPushButton>(page, "b_modrandsx", QStringLiteral("设置行列式"));
    e_hns_qm = read_only_box(page, "e_hns_qm");
    e_hns_qm->setMaximumWidth(160);
    e_hns_qm->setStyleSheet(QStringLiteral("color: red"));
    e_hns_c = read_only_box(page, "e_hns_c");
    e_hns_r = read_only_box(page, "e_hns_r");
    for (QLineEdit* e : {e_hns_c, e_hns_r})
        e->setStyleSheet(QStringLiteral("color: blue"));

    auto* settings = new QHBoxLayout;
    settings->addWidget(new QLabel(QStringLiteral("每页个数"), page));
    settings->addWidget(cb_hns_showqs);
    settings->addWidget(new QLabel(QStringLiteral("每排个数"), page));
    settings->addWidget(cb_hns_x_count);
    settings->addWidget(cb_hns_wh);
    settings->addWidget(new QLabel(QStringLiteral("转到"), page));
    settings->addWidget(e_hnsqs);
    settings->addWidget(new QLabel(QStringLiteral("期"), page));
    for (QPushButton* b : {Button3, Button4, Button5, Button13, Button14})
        settings->addWidget(b);
    settings->addStretch(1);
    auto* files = new QHBoxLayout;
    for (QPushButton* b : {b_genrandsx, b_saverandsx, b_loadrandsx, b_modrandsx})
        files->addWidget(b);
    files->addWidget(e_hns_qm);
    files->addWidget(e_hns_c);
    files->addWidget(e_hns_r);
    files->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(size_box);
    top->addWidget(type_box);
    top->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addLayout(settings);
    layout->addLayout(files);
    layout->addStretch(1);
}

void hns_view::build_filter_pages() {
    QWidget* p1 = form.ts_hns_filter1;
    auto* grid = new QGridLayout;
    const char* const row_captions[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "十一"};
    grid->addWidget(new QLabel(QStringLiteral("选择行号："), p1), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("选择列号："), p1), 1, 0);
    // Box i of the array stands for row or column i + 1; chosen() makes the same shift when it
    // reads them.
    for (int i = 0; i < 11; ++i) {
        const QByteArray rn = "cb_r" + QByteArray::number(i + 1);
        const QByteArray cn = "cb_c" + QByteArray::number(i + 1);
        cb_r[static_cast<size_t>(i)] =
            named<QCheckBox>(p1, rn.constData(), QString::fromUtf8(row_captions[i]));
        cb_c[static_cast<size_t>(i)] = named<QCheckBox>(p1, cn.constData(), QString::number(i + 1));
        grid->addWidget(cb_r[static_cast<size_t>(i)], 0, i + 1);
        grid->addWidget(cb_c[static_cast<size_t>(i)], 1, i + 1);
    }
    e_chgs = named<QLineEdit>(p1, "e_chgs");
    cb_hns_rc = named<QCheckBox>(p1, "cb_hns_rc", QStringLiteral("容错"));
    cb_onlyone = named<QCheckBox>(p1, "cb_onlyone", QStringLiteral("相同尾数仅计算一次"));
    cb_onlyone->setChecked(true);
    // Visible only in tail mode, see tail_clicked. Its checked state is kept and still read while
    // it is hidden.
    cb_onlyone->setVisible(false);
    b_hns_glzs = named<QPushButton>(p1, "b_hns_glzs", QStringLiteral("过滤助手"));
    b_dcfilter = named<QPushButton>(p1, "b_dcfilter", QStringLiteral("导至过滤"));
    b_reset = named<QPushButton>(p1, "b_reset", QStringLiteral("重置"));
    auto* counts = new QHBoxLayout;
    counts->addWidget(new QLabel(QStringLiteral("出号个数："), p1));
    counts->addWidget(e_chgs);
    counts->addWidget(new QLabel(QStringLiteral("(比如：填入1 2 4，则代表出1个或2个或4个)"), p1));
    counts->addWidget(new QLabel(QStringLiteral("是否容错："), p1));
    counts->addWidget(cb_hns_rc);
    counts->addWidget(cb_onlyone);
    counts->addStretch(1);
    auto* buttons1 = new QHBoxLayout;
    for (QPushButton* b : {b_hns_glzs, b_dcfilter, b_reset})
        buttons1->addWidget(b);
    buttons1->addStretch(1);
    auto* l1 = new QVBoxLayout(p1);
    l1->addLayout(grid);
    l1->addLayout(counts);
    l1->addLayout(buttons1);
    l1->addStretch(1);

    struct filter_controls {
        QLineEdit *cols, *rows;
        QPushButton *chart, *to_filter;
    };
    // A page of radio buttons, the read-only size boxes and the two buttons.
    auto filter_page = [](QWidget* page, std::initializer_list<QRadioButton*> radios, const char* cols_name,
                          const char* rows_name, const char* chart_name, const char* to_filter_name) {
        auto* size = named<QGroupBox>(page, "gb_size", QStringLiteral("列X行"));
        filter_controls c{read_only_box(size, cols_name), read_only_box(size, rows_name),
                          named<QPushButton>(page, chart_name, QStringLiteral("过滤助手")),
                          named<QPushButton>(page, to_filter_name, QStringLiteral("转至过滤设置"))};
        // The first radio button of the list is the default, so the list must not be empty.
        radios.begin()[0]->setChecked(true);
        auto* sl = new QHBoxLayout(size);
        sl->addWidget(c.cols);
        sl->addWidget(c.rows);
        auto* row = new QHBoxLayout;
        for (QRadioButton* r : radios)
            row->addWidget(r);
        row->addWidget(size);
        row->addWidget(c.chart);
        row->addWidget(c.to_filter);
        row->addStretch(1);
        auto* l = new QVBoxLayout(page);
        l->addLayout(row);
        l->addStretch(1);
        return c;
    };
    QWidget* p2 = form.ts_hns_filter2;
    rb_khgs = named<QRadioButton>(p2, "rb_khgs", QStringLiteral("空行个数"));
    rb_kngs = named<QRadioButton>(p2, "rb_kngs", QStringLiteral("空列个数"));
    rb_khkngs = named<QRadioButton>(p2, "rb_khkngs", QStringLiteral("空行+空列个数"));
    // The order of the radio buttons fits filter_texts, where the first one is the fallback kind
    // 0.
    const filter_controls f2 = filter_page(p2, {rb_khgs, rb_kngs, rb_khkngs}, "e_hns_filter2_n",
                                           "e_hns_filter2_h", "b_hns_filter2_history", "b_hns_filter2_dc");
    e_hns_filter2_n = f2.cols;
    e_hns_filter2_h = f2.rows;
    b_hns_filter2_history = f2.chart;
    b_hns_filter2_dc = f2.to_filter;
    QWidget* p3 = form.ts_hns_filter3;
    rb_hzhxt = named<QRadioButton>(p3, "rb_hzhxt", QStringLiteral("行组合形态"));
    rb_nzhxt = named<QRadioButton>(p3, "rb_nzhxt", QStringLiteral("列组合形态"));
    const filter_controls f3 = filter_page(p3, {rb_hzhxt, rb_nzhxt}, "e_hns_filter3_n", "e_hns_filter3_h",
                                           "b_hns_filter3_glzs", "b_hns_filter3_tofilter");
    e_hns_filter3_n = f3.cols;
    e_hns_filter3_h = f3.rows;
    b_hns_filter3_glzs = f3.chart;
    b_hns_filter3_tofilter = f3.to_filter;
}

void hns_view::connect_controls() {
    auto on = [this](QPushButton* b, auto f) { connect(b, &QPushButton::clicked, this, f); };
    // activated comes only from a user's choice, so the setCurrentIndex calls in this class do not
    // come back here. custom has to be cleared first, or cb_sortChange would drop the choice and
    // set the index to -1.
    connect(cb_sort, &QComboBox::activated, this, [this] {
        custom = false;
        cb_sortChange();
    });
    // clicked is not emitted by setChecked, so tail_clicked can switch these buttons and then
    // rebuild the matrix once.
    for (QRadioButton* r : {rb_99, rb_810, rb_108, rb_selfsize})
        connect(r, &QRadioButton::clicked, this, [this] { preset_clicked(); });
    for (QComboBox* c : {cb_selfsize_col, cb_selfsize_row})
        connect(c, &QComboBox::activated, this, [this] { self_size_changed(); });
    connect(cb_hns_wh, &QCheckBox::clicked, this, [this] { tail_clicked(); });
    connect(rb_hns_static, &QRadioButton::clicked, this, [this] { order_changed(); });
    connect(rb_hns_dynamic, &QRadioButton::clicked, this, [this] { order_changed(); });
    connect(combo_hns_dynamic, &QComboBox::activated, this, [this] { order_changed(); });
    connect(combo_hns_sort_sx, &QComboBox::activated, this, [this] { order_changed(); });
    // Unlike activated, valueChanged also fires when code sets the value; the start value 5 is set
    // before this connection.
    connect(e_hns_dynamic_qs, &QSpinBox::valueChanged, this, [this] { order_changed(); });
    // Page size and matrices per row affect only the layout, so a repaint is enough and the matrix
    // stays as it is.
    connect(cb_hns_showqs, &QComboBox::activated, this, [this] { draw_hns(); });
    connect(cb_hns_x_count, &QComboBox::activated, this, [this] { draw_hns(); });
    on(Button3, [this] { jump(); });
    on(Button4, [this] { page_to(previous_page_start(start, cb_hns_showqs->currentText().toInt())); });
    // The record count is read at each click, so paging follows a data set that has changed since
    // the view was built.
    on(Button5, [this] {
        page_to(next_page_start(start, work_dm->record_count(), cb_hns_showqs->currentText().toInt()));
    });
    on(Button13, [this] { page_to(previous_record_start(start)); });
    on(Button14, [this] { page_to(next_record_start(start, work_dm->record_count())); });
    on(b_genrandsx, [this] {
        // Seeded with the low 32 bits of the millisecond clock, so each click starts a new
        // sequence. The lambda holds gen by reference, which is sound because the call finishes
        // before gen goes out of scope.
        std::mt19937 gen(static_cast<uint32_t>(QDateTime::currentMSecsSinceEpoch()));
        b_genrandsxClick([&gen](int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(gen); });
    });
    on(b_saverandsx, [this] { b_saverandsxClick(); });
    on(b_loadrandsx, [this] { b_loadrandsxClick(); });
    on(b_modrandsx, [this] { b_modrandsxClick(); });
    on(b_reset, [this] {
        for (auto* boxes : {&cb_r, &cb_c})
            for (QCheckBox* b : *boxes)
                b->setChecked(false);
        e_chgs->clear();
        cb_hns_rc->setChecked(false);
    });
    on(b_dcfilter, [this] { b_dcfilterClick(); });
    on(b_hns_glzs, [this] { b_hns_glzsClick(); });
    // An empty result means filter_texts has already told the user why, so the four handlers here
    // just do nothing.
    on(b_hns_filter2_history, [this] {
        if (auto t = filter_texts(false))
            analyse(*t);
    });
    on(b_hns_filter3_glzs, [this] {
        if (auto t = filter_texts(true))
            analyse(*t);
    });
    on(b_hns_filter2_dc, [this] {
        if (auto t = filter_texts(false))
            form.services->addforselfzb(t->formula, t->name);
    });
    on(b_hns_filter3_tofilter, [this] {
        if (auto t = filter_texts(true))
            form.services->addforselfzb(t->formula, t->name);
    });
}

// Collects the order from the controls without changing the matrix; cb_sortChange stores it. The
// sort kind is read by index, the direction by its text, so renaming "降序" in the combo box would
// need the same change here.
hns_order hns_view::read_order() const {
    hns_order o;
    o.dynamic = rb_hns_dynamic->isChecked();
    o.by_frequency = combo_hns_dynamic->currentIndex() == 1;
    o.descending = combo_hns_sort_sx->currentText() == QStringLiteral("降序");
    o.periods = e_hns_dynamic_qs->value();
    o.tail = cb_hns_wh->isChecked();
    return o;
}

void hns_view::show_name_and_size() {
    e_hns_qm->setText(q(matrix.name));
    e_hns_c->setText(QString::number(matrix.cols));
    e_hns_r->setText(QString::number(matrix.rows));
}

// Not const, because an own size that check_own_size refuses brings up a message and writes the
// corrected column count back to its box. That write does not run self_size_changed, which listens
// for activated. When no other button is checked the result is 9 X 9.
hns_size hns_view::checked_size() {
    if (rb_810->isChecked())
        return preset_size(hns_preset::p8x10);
    if (rb_108->isChecked())
        return preset_size(hns_preset::p10x8);
    if (!rb_selfsize->isChecked())
        return preset_size(hns_preset::p9x9);
    const own_size_check check =
        check_own_size(cb_selfsize_col->currentText().toInt(), cb_selfsize_row->currentText().toInt());
    if (check.refused) {
        show_message(own_size_message);
        cb_selfsize_col->setCurrentText(QString::number(check.size.cols));
    }
    return check.size;
}

void hns_view::set_size(hns_size s) {
    matrix.cols = s.cols;
    matrix.rows = s.rows;
}

// Takes the order first, since the regular fill depends on its tail flag. Then one of three
// sources applies: a custom matrix keeps cells, name and size; index 0 or below gives the regular
// matrix in the checked size; a higher index reads the built-in file of that number, so item 3 is
// file 3.
void hns_view::cb_sortChange() {
    matrix.order = read_order();
    if (custom) {
        cb_sort->setCurrentIndex(-1);
    } else if (cb_sort->currentIndex() <= 0) {
        fill_regular(matrix.cells, matrix.order.tail);
        matrix.name = hns_regular_name;
        set_size(checked_size());
    } else {
        const std::string path = builtin_jz_path(cb_sort->currentIndex());
        // An absent file ends the change without a message. Cells, name and size stay as they
        // were, and the picture is not redrawn from here.
        if (!file_exists(path))
            return;
        const jz_read_result r = read_jz_file(path);
        // On a read error the matrix keeps its cells, since apply_jz runs only with a parsed file.
        if (!r.file) {
            show_message(r.error);
            return;
        }
        apply_jz(matrix, *r.file);
        form.hns_size_cols = static_cast<uint8_t>(matrix.cols);
        form.hns_size_rows = static_cast<uint8_t>(matrix.rows);
    }
    show_name_and_size();
    draw_hns();
}

// Drops a custom or built-in matrix: with the flag cleared and index 0, cb_sortChange fills the
// regular one in the size now checked.
void hns_view::preset_clicked() {
    custom = false;
    cb_sort->setCurrentIndex(0);
    cb_sortChange();
}

// Changes only the shape. The cells are not filled anew, so a custom order survives and is merely
// broken into rows at another place. Without the own-size button checked, the two boxes have no
// effect.
void hns_view::self_size_changed() {
    if (!rb_selfsize->isChecked())
        return;
    set_size(checked_size());
    show_name_and_size();
    draw_hns();
}

// Tail mode starts with 2 columns by 5 rows, ten cells for the ten last digits 0 to 9. The radio
// button and boxes must be set before preset_clicked, because checked_size reads them from there.
// Leaving the mode returns to 9 X 9. Either way a custom matrix is given up.
void hns_view::tail_clicked() {
    const bool tail = cb_hns_wh->isChecked();
    if (tail) {
        rb_selfsize->setChecked(true);
        cb_selfsize_col->setCurrentText(QStringLiteral("2"));
        cb_selfsize_row->setCurrentText(QStringLiteral("5"));
    } else {
        rb_99->setChecked(true);
    }
    cb_onlyone->setVisible(tail);
    preset_clicked();
}

// The period count can be edited only for a dynamic order by frequency, and shuffling only for a
// static one. The custom flag is not touched, so a loaded or random matrix stays and just takes on
// the new order.
void hns_view::order_changed() {
    const bool dynamic = rb_hns_dynamic->isChecked();
    e_hns_dynamic_qs->setEnabled(dynamic && combo_hns_dynamic->currentIndex() == 1);
    b_genrandsx->setEnabled(!dynamic);
    cb_sortChange();
}

// The caller must have filled the matrix before this. The flag is set ahead of cb_sortChange,
// which then skips both the regular fill and the file and only updates order, labels and picture.
void hns_view::become_custom() {
    custom = true;
    cb_sort->setCurrentIndex(-1);
    cb_sortChange();
}

// The start record is worked out again at each showing, so a page reached earlier is not kept.
void hns_view::ts_hnsShow() {
    start = first_page_start(work_dm->record_count(), cb_hns_showqs->currentText().toInt());
    cb_sortChange();
}

void hns_view::draw_hns() {
    i_hns->update();
}

// Keeps the start inside the data: with 100 records, 120 becomes 100 and -3 becomes 1. The inner
// max gives std::clamp valid bounds when there are no records; the start is then 1.
void hns_view::page_to(int32_t first) {
    start = std::clamp(first, 1, std::max(1, work_dm->record_count()));
    draw_hns();
}

// Searches from record 1 and stops at the first whose field 0 equals the period. Empty or
// non-numeric text is ignored without a message, and an unknown period leaves the start where it
// was.
void hns_view::jump() {
    const QString text = e_hnsqs->text().trimmed();
    if (text.isEmpty())
        return;
    bool ok = false;
    const int period = text.toInt(&ok);
    if (!ok)
        return;
    for (int32_t r = 1; r <= work_dm->record_count(); ++r)
        if (work_dm->record(r).fields[0] == period) {
            start = r;
            break;
        }
    draw_hns();
}

void hns_view::paint(QPainter& painter) {
    const QRect area = i_hns->rect();
    painter.fillRect(area, QColor(165, 97, 201));
    // Cleared before anything can return, so press ignores clicks when the page has no records or
    // no selection matrix, instead of using the place of an earlier paint.
    hns_sel_rect = QRect();
    if (work_dm->record_count() == 0)
        return;
    const int page_size = cb_hns_showqs->currentText().toInt();
    // Kept as a member because press passes the same geometry to selection_number_at.
    geometry = page_geometry(area.width(), area.height(), page_size, cb_hns_x_count->currentText().toInt(),
                             matrix.cols, matrix.rows);
    // One sample caption is measured for the whole page, so the captions of all matrices start at
    // the same offset.
    const int text_width = painter.fontMetrics().horizontalAdvance(QStringLiteral("2007001期"));
    const int32_t C = geometry.cell;
    // The discs take the pen the captions leave; start every paint with it, so the first
    // matrix looks like the others.
    painter.setPen(Qt::white);
    for (const hns_matrix_view& m : page_views(matrix, start, page_size, geometry, form.marks.hns_sel)) {
        // A QRect made from two points includes both, so right() is exactly x0 + width. With x0 =
        // 10 and width = 90 it is 100, and press accepts a click on that edge.
        if (m.selection)
            hns_sel_rect = QRect(QPoint(m.x0, m.y0), QPoint(m.x0 + geometry.width, m.y0 + geometry.height));
        for (size_t k = 0; k < m.cells.size(); ++k) {
            const hns_cell_view& c = m.cells[k];
            number_ball ball;
            // Cells come row by row. With 9 columns, cell 20 lies in column 2 and row 2, both from
            // 0, so it is drawn 2 * C to the right of and 2 * C below the matrix corner.
            ball.left = m.x0 + static_cast<int32_t>(k % static_cast<size_t>(matrix.cols)) * C;
            ball.top = m.y0 + static_cast<int32_t>(k / static_cast<size_t>(matrix.cols)) * C;
            ball.size = C;
            ball.frame = c.frame;
            ball.number = c.number;
            ball.plain_digits = matrix.order.tail;
            ball.red_disc = c.hit;
            ball.font_colour = c.hit ? color_white : color_black;
            draw_number_ball(painter, ball);
        }
        painter.setPen(Qt::white);
        painter.setBrush(Qt::NoBrush);
        // drawText expects the baseline, so the font's ascent is added to put the top of the text
        // 10 pixels below the matrix.
        painter.drawText(m.x0 + (geometry.width - text_width) / 2,
                         m.y0 + geometry.height + 10 + painter.fontMetrics().ascent(), q(m.caption));
    }
}

// Only the selection matrix reacts. The left button switches one number, the right button clears
// the whole selection; the marks live in the form and reach the picture through page_views at the
// next paint.
void hns_view::press(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (hns_sel_rect.isNull() || p.x() < hns_sel_rect.left() || p.y() < hns_sel_rect.top() ||
        p.x() > hns_sel_rect.right() || p.y() > hns_sel_rect.bottom())
        return;
    if (event->button() == Qt::LeftButton) {
        if (auto v = selection_number_at(matrix, geometry, hns_sel_rect.left(), hns_sel_rect.top(), p.x(),
                                         p.y())) {
            // The marks are indexed by the number itself, not by its cell, so a selection follows
            // its number when the order changes. 0 is unmarked and -1 marked.
            int32_t& mark = form.marks.hns_sel[static_cast<size_t>(*v)];
            mark = mark ? 0 : -1;
        }
    } else if (event->button() == Qt::RightButton) {
        form.marks.hns_sel.fill(0);
    }
    draw_hns();
}

// pick(n) has to return a value from 0 to n - 1, as the click handler's distribution does. The
// button is disabled for a dynamic order; the test here also stops other callers. The name is set
// before become_custom, which copies it to the label.
void hns_view::b_genrandsxClick(const std::function<int32_t(int32_t)>& pick) {
    if (rb_hns_dynamic->isChecked())
        return;
    random_order(matrix.cells, matrix.size(), cb_hns_wh->isChecked(), pick);
    matrix.name = hns_random_name;
    become_custom();
}

// Accepting with "暂时不保存" counts as not saving. A built-in target is the combo index plus one, so
// the first entry writes file 1. The cells are written as stored in the matrix, under the name
// shown in e_hns_qm.
void hns_view::b_saverandsxClick() {
    if (!f_hns_save || f_hns_save->exec() != QDialog::Accepted || f_hns_save->rb_3->isChecked())
        return;
    std::string path;
    if (f_hns_save->rb_1->isChecked()) {
        path = builtin_jz_path(f_hns_save->cb_sort->currentIndex() + 1);
    } else {
        const QString chosen = save_file_dialog(i_hns, QStringLiteral("保存矩阵文件"), jz_filter, q(app_dir));
        // A cancelled file dialog gives an empty string, and nothing is written.
        if (chosen.isEmpty())
            return;
        path = with_jz_extension(chosen.toStdString());
    }
    write_jz_file(path,
                  jz_text_plain(e_hns_qm->text().toStdString(), matrix.cols, matrix.rows, matrix.cells));
}

// The matrix is changed only once the file has been read; a cancelled dialog or a read error
// leaves the present one in use. become_custom then keeps the loaded cells through later order
// changes.
void hns_view::b_loadrandsxClick() {
    const QString chosen = open_file_dialog(i_hns, QStringLiteral("载入矩阵文件"), jz_filter, q(app_dir));
    if (chosen.isEmpty())
        return;
    const jz_read_result r = read_jz_file(chosen.toStdString());
    if (!r.file) {
        show_message(r.error);
        return;
    }
    apply_jz(matrix, *r.file);
    become_custom();
}

// Runs the editor, then asks where to store the result. Cancelling the editor changes nothing.
// Cancelling the save dialog, or choosing not to save, still puts the edited matrix on screen as a
// custom one.
void hns_view::b_modrandsxClick() {
    if (!f_jzset || !f_hns_save)
        return;
    f_jzset->reset_for_design();
    if (f_jzset->exec() != QDialog::Accepted)
        return;
    const int cols = f_jzset->columns();
    const int rows = f_jzset->rows();
    const std::string name = f_jzset->e_qm->text().toStdString();
    const std::vector<std::string> texts = f_jzset->cell_texts();
    // Item 0 of cb_sort is the regular matrix, so list item i names slot i - 1: item 1 goes to
    // slot 0. Must happen before exec(), so that the user sees the current names; at most ten
    // slots are filled.
    for (int i = 1; i < cb_sort->count() && i <= 10; ++i)
        f_hns_save->cb_sort->setItemText(i - 1, cb_sort->itemText(i));
    if (f_hns_save->exec() == QDialog::Accepted && !f_hns_save->rb_3->isChecked()) {
        std::string path;
        if (f_hns_save->rb_1->isChecked()) {
            const int slot = f_hns_save->cb_sort->currentIndex();
            path = builtin_jz_path(slot + 1);
            f_hns_save->cb_sort->setItemText(slot, q(name));
            std::vector<std::string> slot_names;
            for (int i = 0; i < f_hns_save->cb_sort->count(); ++i)
                slot_names.push_back(f_hns_save->cb_sort->itemText(i).toStdString());
            // The list on screen is rebuilt only after the names were saved, so a failed save
            // leaves it as it was. Clearing it also loses the current index, which become_custom
            // sets to -1 at the end anyway.
            if (save_hns_sort_list(slot_names)) {
                // The list as the file now holds it, so item slot + 1 is the stored matrix.
                cb_sort->clear();
                for (const std::string& line : load_hns_sort_list())
                    cb_sort->addItem(q(line));
            }
        } else {
            const QString chosen =
                save_file_dialog(i_hns, QStringLiteral("保存矩阵文件"), jz_filter, q(app_dir));
            // Cancelling here leaves the whole function, so unlike a cancel in the save dialog it
            // also discards the edited matrix.
            if (chosen.isEmpty())
                return;
            path = with_jz_extension(chosen.toStdString());
        }
        write_jz_file(path, jz_text_of_selectors(name, cols, rows, texts));
    }
    matrix.name = name;
    matrix.cols = cols;
    matrix.rows = rows;
    // The texts come row by row, the order in which paint reads the cells, so index k carries over
    // directly. An empty cell becomes 99. Entries past the block, after the first 12 for 3 x 4,
    // are not touched.
    for (size_t k = 0; k < texts.size(); ++k)
        matrix.cells[k] = texts[k] == "空" ? 99 : std::stoi(texts[k]);
    become_custom();
}

// The size is copied when the page is shown, not while it stays open; ts_hns_filter3Show does the
// same for its page.
void hns_view::ts_hns_filter2Show() {
    e_hns_filter2_n->setText(QString::number(matrix.cols));
    e_hns_filter2_h->setText(QString::number(matrix.rows));
}

void hns_view::ts_hns_filter3Show() {
    e_hns_filter3_n->setText(QString::number(matrix.cols));
    e_hns_filter3_h->setText(QString::number(matrix.rows));
}

// Returns numbers from 1, not array indexes. Ticks beyond the matrix are skipped but stay set:
// with 3 rows a ticked row 5 is ignored, and it counts again once the matrix has 5 rows.
std::set<int32_t> hns_view::chosen(const std::array<QCheckBox*, 11>& boxes, int32_t limit) const {
    std::set<int32_t> out;
    for (int32_t i = 1; i <= std::min<int32_t>(11, limit); ++i)
        if (boxes[static_cast<size_t>(i - 1)]->isChecked())
            out.insert(i);
    return out;
}

// Exports the numbers of the chosen rows and columns as a filter condition. The check for an empty
// choice comes after chosen() has applied the limits, so ticks that all lie outside the matrix
// bring the same message as no ticks.
void hns_view::b_dcfilterClick() {
    const std::set<int32_t> rows = chosen(cb_r, matrix.rows);
    const std::set<int32_t> cols = chosen(cb_c, matrix.cols);
    if (rows.empty() && cols.empty()) {
        show_message(no_row_or_column_message);
        return;
    }
    const auto counts = parse_hit_counts(e_chgs->text().toStdString(), main_count);
    if (!counts) {
        show_message(hit_counts_message);
        return;
    }
    // Takes the cells for the record after the last one, since the condition is meant for the
    // coming draw: with 100 records it asks for position 101. A dynamic order can place the
    // numbers differently there than at record 100.
    const std::vector<int32_t> group =
        hns_group(matrix.cells_at(work_dm->record_count() + 1), matrix.cols, matrix.rows, rows, cols);
    if (matrix.order.tail) {
        const hns_group_export e =
            tail_group_export(group, *counts, cb_hns_rc->isChecked(), cb_onlyone->isChecked());
        form.services->add_tail_group(e.row, e.line, e.message);
    } else {
        const hns_group_export e = number_group_export(group, *counts, cb_hns_rc->isChecked(), main_min > 0);
        form.services->add_number_group(e.row, e.line, e.message);
    }
}

// Charts how the chosen rows and columns did over the past draws. The value column must be filled
// before the viewer opens, as the viewer shows that column.
void hns_view::b_hns_glzsClick() {
    const std::set<int32_t> rows = chosen(cb_r, matrix.rows);
    const std::set<int32_t> cols = chosen(cb_c, matrix.cols);
    if (rows.empty() && cols.empty()) {
        show_message(no_row_or_column_message);
        return;
    }
    const bool once = cb_onlyone->isChecked();
    // The group is worked out inside the callback, for the record work_dm stands on, because a
    // dynamic order can move other numbers into the chosen lines from draw to draw. once is read
    // beforehand, so the values and the caption use the same setting.
    fill_value_column(standalone_viewer_column, [&] {
        const int32_t r = work_dm->rec_no();
        const std::vector<int32_t> group =
            hns_group(matrix.cells_at(r), matrix.cols, matrix.rows, rows, cols);
        return group_count_at(r, group, matrix.order.tail, once);
    });
    const std::string caption = group_chart_caption(rows, cols, matrix.order.tail, once);
    form.services->show_standalone_viewer({0, main_count}, q(caption), q(caption));
}

// Makes formula and name for the second page (false) or the third (true). Kinds are 0 for empty
// rows, 1 for empty columns, 2 for both together; patterns are 0 for rows, 1 for columns. Only the
// pattern page can come back empty, and the message is shown here so that callers need not report
// it.
std::optional<hns_filter_texts> hns_view::filter_texts(bool pattern_page) {
    const std::string item = combo_hns_dynamic->currentText().toStdString();
    const std::string sort = combo_hns_sort_sx->currentText().toStdString();
    if (!pattern_page) {
        const int kind = rb_kngs->isChecked() ? 1 : rb_khkngs->isChecked() ? 2 : 0;
        return empty_lines_texts(matrix, kind, item, sort);
    }
    auto t = pattern_texts(matrix, rb_nzhxt->isChecked() ? 1 : 0, item, sort);
    if (!t)
        show_message(pattern_too_large_message);
    return t;
}

// The viewer opens only if the formula yields a range. The result goes to the same column
// b_hns_glzsClick fills, so a new analysis replaces the one before.
void hns_view::analyse(const hns_filter_texts& texts) {
    if (const auto range = analyse_indicator(texts.formula, "", "", standalone_viewer_column))
        form.services->show_standalone_viewer(*range, q(texts.name), q(texts.name));
}

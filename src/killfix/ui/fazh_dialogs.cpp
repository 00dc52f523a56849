/*
 * Compares and combines the formula schemes of the workbench in a modal dialog with two pages.
 * show_fazh opens it, FormShow fills the period lists, and style_changed adapts the controls and
 * fills the grid of the visible page. For each fill, request gathers the settings of one page
 * together with the shared scheme list, a free function computes a fazh_grid, and the page's view
 * takes it over through its model. The scheme list is edited in a second dialog and serves both
 * pages. The count and list mode are copied between the pages, and the other grid catches up when
 * its tab is opened.
 */
#include "killfix/ui/fazh_dialogs.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/convert.h"
#include "core/globals.h"
#include "core/messages.h"
#include "killfix/tdsh_tabs.h"
#include "killfix/ui/statistics_dialog_support.h"
#include "killfix/ui/tdsh_grid_view.h"
#include "widgets/combo_items.h"
#include "widgets/form_builder.h"
#include "widgets/questions.h"
#include "widgets/sheet_export.h"
#include "widgets/wait_box.h"

// Both dialogs are created at first use and then reused, so their selections survive closing.
module_variable<Tf_fazh> f_fazh;
module_variable<Tf_fazh_set> f_fazh_set;

namespace {

// Item i holds the number i + 1, so callers select the number n with index n - 1. A count below 1
// gives an empty list.
std::vector<std::string> numbers_up_to(int32_t n) {
    std::vector<std::string> items;
    for (int32_t i = 1; i <= n; ++i)
        items.push_back(std::to_string(i));
    return items;
}

// Draws the cells with the look stored in the grid and offers an editor for copying text. It works
// only on a view whose model is a fazh_grid_model itself, because paint casts the model without a
// check; a proxy model in between would break it.
class fazh_grid_delegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const auto* model = static_cast<const fazh_grid_model*>(index.model());
        paint_cell_look(painter, option, model->grid().at(index.row(), index.column()));
    }
    // The editor only shows the text so it can be selected and copied.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // For string data Qt's default editor is a line edit, which the cast relies on; data()
        // must therefore keep returning text for the edit role.
        auto* editor = static_cast<QLineEdit*>(QStyledItemDelegate::createEditor(parent, option, index));
        if (editor)
            editor->setReadOnly(true);
        return editor;
    }
    // Does nothing on purpose: closing the editor must not write anything back to the computed
    // grid.
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}
};

// The other page's chooser takes the same item, without running its handler.
void copy_choice(const QComboBox* from, QComboBox* to) {
    // Matches by text and not by index. If the other list has no such item, as when its type
    // allows fewer formulas, it keeps its own choice.
    const QSignalBlocker quiet(to);
    const int at = to->findText(from->currentText());
    if (at >= 0)
        to->setCurrentIndex(at);
}

constexpr const char* custom_missing = "请返回到提胆杀号中的自定义杀号面版中载入自定义杀号，才能使用些功能。";

} // namespace

void fazh_grid_model::set_grid(fazh_grid g) {
    // The reset tells attached views that rows, columns and contents may all have changed, so the
    // swap has to happen between the two calls.
    beginResetModel();
    content = std::move(g);
    endResetModel();
}

int fazh_grid_model::rowCount(const QModelIndex& parent) const {
    // A table has no child rows, so a valid parent has to give 0; the column count follows the
    // same rule.
    return parent.isValid() ? 0 : content.rows;
}

int fazh_grid_model::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : content.cols;
}

QVariant fazh_grid_model::data(const QModelIndex& index, int role) const {
    // The edit role returns the same text as the display role, since the read-only editor takes
    // its content from there.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return qs(content.at(index.row(), index.column()).text);
}

Qt::ItemFlags fazh_grid_model::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Without the editable flag the view would open no editor and the text could not be copied.
    // Row 0 and column 0 are left out.
    if (index.row() > 0 && index.column() > 0)
        f |= Qt::ItemIsEditable;
    return f;
}

// Model and delegate have the view as parent, so Qt deletes them with it. An editor opens on a
// click on a cell that is already selected.
fazh_grid_view::fazh_grid_view(QWidget* parent) : QTableView(parent), grid_data(new fazh_grid_model(this)) {
    setModel(grid_data);
    setItemDelegate(new fazh_grid_delegate(this));
    set_up_result_grid(this);
    setEditTriggers(QAbstractItemView::SelectedClicked);
}

void fazh_grid_view::show_grid(fazh_grid g) {
    // The widths are copied out first because the grid is moved into the model next. They are
    // applied last, when the model has its new columns.
    const std::vector<tdsh_column_width> widths = g.widths;
    grid_data->set_grid(std::move(g));
    apply_column_widths(this, widths);
}

void fazh_grid_view::select_last_list() {
    // With an empty grid this asks for row -1, for which the model returns an invalid index, so no
    // cell becomes current.
    setCurrentIndex(grid_data->index(grid_data->rowCount() - 1, 1));
    // The labels stay in view however wide the list columns are.
    horizontalScrollBar()->setValue(0);
    setFocus();
}

// Splits the schemes between those in use and those available. Each scheme sits in one of the two
// lists, starting with the full set in use, and the buttons move one item at a time. The dialog
// changes nothing else: Tf_fazh::fazhset_clicked reads lb_using after an accepted close.
Tf_fazh_set::Tf_fazh_set(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("f_fazh_set"));
    setWindowTitle(QStringLiteral("方案组合设置"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("当前使用组件:"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("可使用组件:"), this), 0, 2);
    lb_using = new QListWidget(this);
    lb_using->setObjectName(QStringLiteral("lb_using"));
    for (int s = 1; s <= TDSH_SCHEMES; ++s)
        lb_using->addItem(QStringLiteral("方案%1").arg(s));
    lb_usable = new QListWidget(this);
    lb_usable->setObjectName(QStringLiteral("lb_usable"));
    grid->addWidget(lb_using, 1, 0, 3, 1);
    grid->addWidget(lb_usable, 1, 2, 3, 1);
    b_left = new QPushButton(QStringLiteral("<<"), this);
    b_left->setObjectName(QStringLiteral("b_left"));
    b_right = new QPushButton(QStringLiteral(">>"), this);
    b_right->setObjectName(QStringLiteral("b_right"));
    b_close = new QPushButton(QStringLiteral("关闭"), this);
    b_close->setObjectName(QStringLiteral("b_close"));
    grid->addWidget(b_left, 1, 1);
    grid->addWidget(b_right, 2, 1);
    grid->addWidget(b_close, 4, 1);
    connect(b_left, &QPushButton::clicked, this, &Tf_fazh_set::b_leftClick);
    connect(b_right, &QPushButton::clicked, this, &Tf_fazh_set::b_rightClick);
    connect(b_close, &QPushButton::clicked, this, &QDialog::accept);
}

void Tf_fazh_set::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Selects the first entries so that both arrow buttons have an item to move at once; an empty
    // list simply stays without a current item.
    lb_using->setCurrentRow(0);
    lb_usable->setCurrentRow(0);
}

void Tf_fazh_set::closeEvent(QCloseEvent* event) {
    // Closing the window keeps the choice, as 关闭 does.
    event->ignore();
    accept();
}

void Tf_fazh_set::b_leftClick() {
    QListWidgetItem* item = lb_usable->currentItem();
    if (!item || item->text().isEmpty())
        return;
    // The scheme is appended, and the order in this list is the order handed on: moving 方案1 out
    // and back in puts it last.
    lb_using->addItem(item->text());
    // takeItem removes the item from the list and passes its ownership to the caller, so it has to
    // be deleted here, after its text has been copied.
    delete lb_usable->takeItem(lb_usable->row(item));
    lb_usable->setCurrentRow(0);
}

void Tf_fazh_set::b_rightClick() {
    QListWidgetItem* item = lb_using->currentItem();
    // At least one scheme always stays in use.
    if (!item || item->text().isEmpty() || lb_using->count() <= 1)
        return;
    lb_usable->addItem(item->text());
    delete lb_using->takeItem(lb_using->row(item));
    lb_using->setCurrentRow(0);
}

Tf_fazh::Tf_fazh(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("f_fazh"));
    setWindowTitle(QStringLiteral("方案综合"));
    auto* outer = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    outer->addWidget(PageControl1);

    // Builds one tab sheet with its grid above a group box, stores the grid in the member passed
    // by reference, and returns the sheet with the layout for the controls.
    auto page = [&](const char* name, const char* caption, fazh_grid_view*& sg, const char* grid_name) {
        auto* sheet = new QWidget(PageControl1);
        sheet->setObjectName(QString::fromLatin1(name));
        auto* column = new QVBoxLayout(sheet);
        sg = new fazh_grid_view(sheet);
        sg->setObjectName(QString::fromLatin1(grid_name));
        column->addWidget(sg, 1);
        auto* gb = new QGroupBox(sheet);
        column->addWidget(gb);
        PageControl1->addTab(sheet, QString::fromUtf8(caption));
        return std::pair{sheet, new QGridLayout(gb)};
    };
    // The order of these two calls fixes the tab indexes. Index 0 must stay the comparison page,
    // since FormShow and the tab handler test for it.
    auto [fabj_sheet, fabj] = page("ts_fabj", "方案比较", sg_fabj, "sg_fabj");
    auto [fazh_sheet, fazh] = page("ts_fazh", "方案组合", sg_fazh, "sg_fazh");
    ts_fabj = fabj_sheet;
    ts_fazh = fazh_sheet;

    // A chooser takes two columns, the label at col and the box at col + 1, which is why the calls
    // below step by two.
    auto chooser = [](QGridLayout* grid, const char* name, const char* label, int row, int col) {
        auto* parent = grid->parentWidget();
        auto* box = new QComboBox(parent);
        box->setObjectName(QString::fromLatin1(name));
        grid->addWidget(new QLabel(QString::fromUtf8(label), parent), row, col);
        grid->addWidget(box, row, col + 1);
        return box;
    };
    auto button = [](QGridLayout* grid, const char* name, const char* caption, int row, int col) {
        auto* b = new QPushButton(QString::fromUtf8(caption), grid->parentWidget());
        b->setObjectName(QString::fromLatin1(name));
        grid->addWidget(b, row, col);
        return b;
    };
    // The label and the read-only field start hidden; style_changed shows them when the selected
    // type uses a custom indicator.
    auto field = [](QGridLayout* grid, const char* label_name, const char* name, const char* label, int row,
                    int col, QLabel*& l) {
        auto* parent = grid->parentWidget();
        l = new QLabel(QString::fromUtf8(label), parent);
        l->setObjectName(QString::fromLatin1(label_name));
        auto* e = new QLineEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        grid->addWidget(l, row, col);
        grid->addWidget(e, row, col + 1);
        l->hide();
        e->hide();
        return e;
    };
    // Captions are listed in type order, so the index selected in either style list is the type
    // number that fazh_type expects.
    const QStringList types = [] {
        QStringList t;
        for (int32_t i = 0; i < FAZH_TYPE_COUNT; ++i)
            t << QString::fromUtf8(fazh_type(i).caption);
        return t;
    }();
    // The index in this list is passed on as list_mode, so the entries must keep their order.
    const QStringList modes = {QStringLiteral("常规显示"), QStringLiteral("按频率从低到高"),
                               QStringLiteral("按频率从高到低")};

    cb_fabj_ycq = chooser(fabj, "cb_fabj_ycq", "分析期号：", 0, 0);
    fabj->addWidget(new QLabel(QStringLiteral("开奖号："), fabj->parentWidget()), 0, 2);
    e_fabj_ycq = new QLineEdit(QStringLiteral("尚未开奖"), fabj->parentWidget());
    e_fabj_ycq->setObjectName(QStringLiteral("e_fabj_ycq"));
    e_fabj_ycq->setReadOnly(true);
    QPalette red = e_fabj_ycq->palette();
    red.setColor(QPalette::Text, Qt::red);
    e_fabj_ycq->setPalette(red);
    fabj->addWidget(e_fabj_ycq, 0, 3, 1, 3);
    cb_fabj_gsgs = chooser(fabj, "cb_fabj_gsgs", "使用公式个数：", 1, 0);
    cb_fabj_style = chooser(fabj, "cb_fabj_style", "方案类型：", 1, 2);
    cb_fabj_lbxs = chooser(fabj, "cb_fabj_lbxs", "列表显示：", 1, 4);
    b_fabj_fazhset = button(fabj, "b_fabj_fazhset", "方案组合设置  ", 2, 0);
    b_fabj_refresh = button(fabj, "b_fabj_refresh", "更新", 2, 1);
    Button1 = button(fabj, "Button1", "导出数据至excel", 2, 2);
    e_fabj_zbm = field(fabj, "l_fabj_zbm", "e_fabj_zbm", "指标名称：", 3, 0, l_fabj_zbm);
    e_fabj_zbz = field(fabj, "l_fabj_zbz", "e_fabj_zbz", "当前指标值：", 3, 2, l_fabj_zbz);

    cb_fazh_qsq = chooser(fazh, "cb_fazh_qsq", "起始期：", 0, 0);
    cb_fazh_gsgs = chooser(fazh, "cb_fazh_gsgs", "使用公式个数：", 0, 2);
    cb_fazh_lbxs = chooser(fazh, "cb_fazh_lbxs", "列表显示：", 0, 4);
    cb_fazh_style = chooser(fazh, "cb_fazh_style", "方案类型：", 1, 0);
    cb_fazh_width = chooser(fazh, "cb_fazh_width", "列宽：", 1, 2);
    cb_fazh_lastwidth = chooser(fazh, "cb_fazh_lastwidth", "组合格的列宽：", 1, 4);
    b_fazh_fazhset = button(fazh, "b_fazh_fazhset", "方案组合设置", 2, 0);
    b_fazh_refresh = button(fazh, "b_fazh_refresh", "更新", 2, 1);
    Button2 = button(fazh, "Button2", "导出数据至excel", 2, 2);
    e_fazh_zbm = field(fazh, "l_fazh_zbm", "e_fazh_zbm", "指标名称：", 3, 0, l_fazh_zbm);

    for (QComboBox* box : {cb_fabj_style, cb_fazh_style})
        box->addItems(types);
    for (QComboBox* box : {cb_fabj_lbxs, cb_fazh_lbxs})
        box->addItems(modes);
    // Index 4 selects the number 5. The 80 entries are provisional, as style_changed cuts the list
    // to the capacity of the type.
    for (QComboBox* box : {cb_fabj_gsgs, cb_fazh_gsgs})
        fill_combo_quietly(box, numbers_up_to(80), 4);
    for (QComboBox* box : {cb_fazh_width, cb_fazh_lastwidth})
        fill_combo_quietly(box, fazh_width_items(), 0);

    connect(cb_fabj_style, &QComboBox::activated, this, [this] { style_changed(true); });
    connect(cb_fazh_style, &QComboBox::activated, this, [this] { style_changed(false); });
    connect(cb_fabj_gsgs, &QComboBox::activated, this, [this] { gsgs_changed(true); });
    connect(cb_fazh_gsgs, &QComboBox::activated, this, [this] { gsgs_changed(false); });
    connect(cb_fabj_lbxs, &QComboBox::activated, this, [this] { lbxs_changed(true); });
    connect(cb_fazh_lbxs, &QComboBox::activated, this, [this] { lbxs_changed(false); });
    connect(cb_fabj_ycq, &QComboBox::activated, this, &Tf_fazh::cb_fabj_ycqChange);
    connect(cb_fazh_qsq, &QComboBox::activated, this, &Tf_fazh::fill_fazh_grid);
    connect(b_fabj_fazhset, &QPushButton::clicked, this, [this] { fazhset_clicked(true); });
    connect(b_fazh_fazhset, &QPushButton::clicked, this, [this] { fazhset_clicked(false); });
    connect(b_fabj_refresh, &QPushButton::clicked, this, &Tf_fazh::fill_fabj_grid);
    connect(b_fazh_refresh, &QPushButton::clicked, this, &Tf_fazh::fill_fazh_grid);
    connect(cb_fazh_width, &QComboBox::activated, this, &Tf_fazh::cb_fazh_widthChange);
    connect(cb_fazh_lastwidth, &QComboBox::activated, this, &Tf_fazh::cb_fazh_lastwidthChange);
    connect(Button1, &QPushButton::clicked, this, &Tf_fazh::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tf_fazh::Button2Click);
    // currentChanged also reports tab changes made from code. While the dialog is hidden they are
    // ignored, because FormShow fills the current page on opening anyway.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (isVisible())
            style_changed(index == 0);
    });
}

// Has to be called before the dialog is shown: style_changed checks this text and falls back to
// type 0 if a custom type is selected without it.
void Tf_fazh::set_custom_indicator(const QString& code) {
    e_fabj_zbm->setText(code);
    e_fazh_zbm->setText(code);
}

void Tf_fazh::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window. Skipping them keeps the selected periods and avoids a new calculation.
    if (!event->spontaneous())
        FormShow();
}

void Tf_fazh::FormShow() {
    const std::vector<std::string> periods = start_period_items(*work_dm);
    std::vector<std::string> with_coming = periods;
    with_coming.push_back("预测期");
    // The appended forecast entry is last, so its index equals the number of periods: with 100
    // periods it is 100. analysis_period relies on this position.
    fill_combo_quietly(cb_fabj_ycq, with_coming, static_cast<int>(periods.size()));
    e_fabj_ycq->setText(QStringLiteral("尚未开奖"));
    // As on the workbench's tabs, combining starts 50 periods back.
    fill_combo_quietly(cb_fazh_qsq, periods, default_start_index(static_cast<int32_t>(periods.size())));
    // Runs after the period lists are filled, since filling a grid stops early while its list is
    // empty.
    style_changed(PageControl1->currentIndex() == 0);
}

// Brings one page in line with its selected type and refills its grid. It is the common entry for
// a style pick, a tab change and opening the dialog, so it must cope with settings left over from
// another type.
void Tf_fazh::style_changed(bool fabj) {
    QComboBox* style = fabj ? cb_fabj_style : cb_fazh_style;
    QComboBox* gsgs = fabj ? cb_fabj_gsgs : cb_fazh_gsgs;
    QLineEdit* zbm = fabj ? e_fabj_zbm : e_fazh_zbm;
    int32_t type = std::max(style->currentIndex(), 0);
    if (fazh_type(type).tab == tdsh_tab::selfsh && zbm->text().isEmpty()) {
        show_message(custom_missing);
        // Falls back to type 0 without signals, and type is corrected as well, so the rest of the
        // method works with the replacement.
        const QSignalBlocker quiet(style);
        style->setCurrentIndex(0);
        type = 0;
    }
    const int32_t capacity = fazh_capacity(type);
    // Text that is no number counts as 5, and the result is capped at the capacity: if 80 was
    // selected and the new type allows 10, n becomes 10 and index 9 is selected.
    const int32_t n = std::min(str_to_int_def(gsgs->currentText().toStdString(), 5), capacity);
    fill_combo_quietly(gsgs, numbers_up_to(capacity), n - 1);
    // Evaluated after the possible fallback, so the indicator fields stay hidden when the custom
    // type was refused.
    const bool custom = fazh_type(type).tab == tdsh_tab::selfsh;
    if (fabj) {
        for (QWidget* w : std::initializer_list<QWidget*>{l_fabj_zbm, e_fabj_zbm, l_fabj_zbz, e_fabj_zbz})
            w->setVisible(custom);
        fill_fabj_grid();
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{l_fazh_zbm, e_fazh_zbm})
            w->setVisible(custom);
        fill_fazh_grid();
    }
}

void Tf_fazh::gsgs_changed(bool fabj) {
    // Only this page's grid is refilled below. The other page has the new count already and is
    // recalculated when its tab is opened.
    copy_choice(fabj ? cb_fabj_gsgs : cb_fazh_gsgs, fabj ? cb_fazh_gsgs : cb_fabj_gsgs);
    fabj ? fill_fabj_grid() : fill_fazh_grid();
}

void Tf_fazh::lbxs_changed(bool fabj) {
    copy_choice(fabj ? cb_fabj_lbxs : cb_fazh_lbxs, fabj ? cb_fazh_lbxs : cb_fabj_lbxs);
    fabj ? fill_fabj_grid() : fill_fazh_grid();
}

std::optional<int32_t> Tf_fazh::analysis_period() const {
    // No value stands for the forecast, which is the last entry, and also for an empty selection.
    // Of 101 entries, index 100 gives no value and index 99 the latest listed period.
    if (cb_fabj_ycq->currentIndex() < 0 || cb_fabj_ycq->currentIndex() == cb_fabj_ycq->count() - 1)
        return std::nullopt;
    return str_to_int(cb_fabj_ycq->currentText().toStdString());
}

void Tf_fazh::cb_fabj_ycqChange() {
    // Updates the draw number for the same period that the grid is then computed for.
    e_fabj_ycq->setText(qs(fabj_draw_text(analysis_period())));
    fill_fabj_grid();
}

void Tf_fazh::fazhset_clicked(bool fabj) {
    if (!f_fazh_set)
        f_fazh_set = new Tf_fazh_set(this);
    // Unless the dialog was accepted, the list in use and the grid stay as they are.
    if (f_fazh_set->exec() != QDialog::Accepted)
        return;
    std::vector<int32_t> chosen;
    for (int i = 0; i < f_fazh_set->lb_using->count(); ++i)
        chosen.push_back(fazh_scheme_number(f_fazh_set->lb_using->item(i)->text().toStdString()));
    // An empty selection never replaces the list, so a calculation does not lose its schemes this
    // way.
    if (!chosen.empty())
        fazh_schemes = std::move(chosen);
    fabj ? fill_fabj_grid() : fill_fazh_grid();
}

// Collects the settings both calculations need from the controls of one page. Threads, control and
// wait hook are not set here; fill_fazh_grid adds them for the longer calculation. List indexes of
// -1 are raised to 0.
fazh_request Tf_fazh::request(bool fabj) const {
    fazh_request q;
    q.type = std::max((fabj ? cb_fabj_style : cb_fazh_style)->currentIndex(), 0);
    q.schemes = fazh_schemes;
    q.formula_count = str_to_int((fabj ? cb_fabj_gsgs : cb_fazh_gsgs)->currentText().toStdString());
    q.list_mode = std::max((fabj ? cb_fabj_lbxs : cb_fazh_lbxs)->currentIndex(), 0);
    q.indicator = (fabj ? e_fabj_zbm : e_fazh_zbm)->text().toStdString();
    return q;
}

void Tf_fazh::fill_fabj_grid() {
    if (cb_fabj_ycq->count() == 0 || work_dm->is_empty())
        return;
    // The leading :: selects the free function; without it the name would mean this member
    // function.
    fazh_grid g = ::fill_fabj_grid(request(true), analysis_period());
    // Taken out before g is moved into the view. The message waits until the grid is shown, so the
    // user sees the result behind it.
    const std::string failure = g.failure;
    e_fabj_zbz->setText(qs(g.indicator_value));
    sg_fabj->show_grid(std::move(g));
    sg_fabj->select_last_list();
    if (!failure.empty())
        show_message(failure);
}

void Tf_fazh::fill_fazh_grid() {
    if (cb_fazh_qsq->count() == 0)
        return;
    const QString waiting = QStringLiteral("正在计算中，请稍候...");
    // The wait box belongs to this scope and stays until the method returns, including the early
    // return on cancellation.
    const wait_box_scope box(waiting);
    fazh_request q = request(false);
    walk_control control;
    q.threads = default_worker_threads();
    // The request keeps only a pointer, so control has to outlive the calculation; it is a local
    // of the same method for that reason.
    q.control = &control;
    q.wait = wait_box_hook(waiting);
    fazh_grid g = ::fill_fazh_grid(q, str_to_int(cb_fazh_qsq->currentText().toStdString()));
    // A cancelled calculation is discarded, and the grid from the previous run stays on screen.
    if (g.cancelled)
        return;
    const std::string failure = g.failure;
    sg_fazh->show_grid(std::move(g));
    // show_grid has just applied the widths that came with the grid, so the user's two width
    // settings must be applied again afterwards.
    cb_fazh_widthChange();
    cb_fazh_lastwidthChange();
    sg_fazh->select_last_list();
    if (!failure.empty())
        show_message(failure);
}

void Tf_fazh::cb_fazh_widthChange() {
    const int width = str_to_int_def(cb_fazh_width->currentText().toStdString(), 150);
    const int cols = sg_fazh->model()->columnCount();
    // Leaves out the first three columns and the last one, which has its own setting: with 10
    // columns, 3 to 8 are resized. An entry that is no number gives 150.
    for (int c = 3; c < cols - 1; ++c)
        sg_fazh->setColumnWidth(c, width);
}

void Tf_fazh::cb_fazh_lastwidthChange() {
    const int cols = sg_fazh->model()->columnCount();
    // Before the first fill there are no columns, and cols - 1 would not be a valid column.
    if (cols < 1)
        return;
    const std::optional<int32_t> width = try_str_to_int(cb_fazh_lastwidth->currentText().toStdString());
    const QFontMetrics fm(sg_fazh->font());
    // An entry that is no number sizes the column by its font, to main_max times the width of one
    // spaced two-digit number; a main_max of 5 would give room for five.
    sg_fazh->setColumnWidth(cols - 1,
                            width ? *width : fm.horizontalAdvance(QStringLiteral(" 00  ")) * main_max);
}

void Tf_fazh::Button1Click() {
    const int32_t type = std::max(cb_fabj_style->currentIndex(), 0);
    // Exports the grid as it was last filled and does not recalculate it; the type and period text
    // are read from the controls at this moment.
    export_to_sheet(
        this, "Sheet1",
        fabj_export_rows(sg_fabj->grid_model()->grid(), type, cb_fabj_ycq->currentText().toStdString()));
}

void Tf_fazh::Button2Click() {
    const bool all = ask_yes_no(
        this, QStringLiteral("选择"),
        QStringLiteral("如果想导出当前图表中所有的数据，请选“是”;如果只导出方案组合数据，请选“否”？"), true);
    // Yes exports the whole grid and No the combination data alone; fazh_export_rows makes the
    // selection.
    export_to_sheet(this, "Sheet1", fazh_export_rows(sg_fazh->grid_model()->grid(), all));
}

void show_fazh(QWidget* workbench, const QString& custom_indicator) {
    if (!f_fazh)
        f_fazh = new Tf_fazh;
    const QRect frame(workbench->mapToGlobal(QPoint(0, 0)), workbench->size());
    // Takes the left edge and size of the workbench but a fixed top of 30. mapToGlobal is needed
    // because the workbench may be a child widget whose own position is relative to its parent.
    f_fazh->setGeometry(frame.left(), 30, frame.width(), frame.height());
    // Must come before exec, which shows the dialog and so triggers FormShow and the first
    // calculation with this indicator.
    f_fazh->set_custom_indicator(custom_indicator);
    f_fazh->exec();
}

/*
 * Tabulates the patterns of two or three indicators over a range of periods and turns a
 * right-clicked pattern column into a filter condition. The work centres on fill_zhxtdb, which
 * gathers the fields, the count and the range, has fill_zbxt_table compute the table and hands the
 * result to the model for the view and its delegate. Choosing a group or showing the page first
 * sets the fields and then reaches the same fill through the refresh button. A right press stores
 * the column it hit, and the menu action reads it afterwards. Columns before the table's fixed
 * value hold plain text, the later ones pattern labels painted in coloured pieces.
 */
#include "trend/ui/zhxtdb_page.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/globals.h"
#include "core/messages.h"
#include "core/zb_collect.h"
#include "trend/analysis_frame.h"
#include "trend/pattern_kinds.h"
#include "trend/ui/analysis_form.h"
#include "trend/ui/indicator_field.h"
#include "trend/ui/zbxt_export.h"
#include "trend/ui/zbzhxt_page.h"
#include "widgets/combo_items.h"
#include "widgets/form_builder.h"
#include "widgets/paint_support.h"

namespace {
// A column the form has not sized keeps this width.
constexpr int default_column_width = 64;

// Reaches the screen for the fixed columns alone, through ForegroundRole; in pattern columns the
// delegate takes the colour from the label pieces.
QColor text_color(int column) {
    if (column == 0)
        return QColor(0, 0, 255);
    if (column == 1)
        return QColor(255, 0, 0);
    return Qt::black;
}

// Adapts find_zb_by_code to the two-argument lookup that zbxt_group_fields receives; the caption
// is dropped.
bool find_indicator_name(const std::string& code, std::string& name) {
    std::string caption;
    return find_zb_by_code(code, name, caption);
}
} // namespace

// The swap has to stand between the two reset calls, so that the view drops its indexes into the
// old table. The current cell is lost with them, which is why fill_zhxtdb sets it again after each
// successful fill.
void zhxtdb_model::set_table(zbxt_table t) {
    beginResetModel();
    shown = std::move(t);
    endResetModel();
}

int zhxtdb_model::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : int(shown.rows.size());
}

int zhxtdb_model::columnCount(const QModelIndex& parent) const {
    // The condition is the whole "or": a valid parent or a table without headers gives 0, and
    // column_count() is asked only otherwise.
    return parent.isValid() || shown.headers.empty() ? 0 : shown.column_count();
}

QVariant zhxtdb_model::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // There is no range check here, so a row must hold as many texts as column_count()
        // reports.
        return qs(shown.rows[size_t(index.row())][size_t(index.column())]);
    case Qt::ForegroundRole:
        return text_color(index.column());
    case Qt::BackgroundRole:
        return QColor(Qt::white);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

// Other roles, vertical headers and sections beyond the headers are left to the base class.
QVariant zhxtdb_model::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < int(shown.headers.size()))
        return qs(shown.headers[size_t(section)]);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Paints the cell completely without the base delegate, so the white background and the focus
// frame here are what appears.
void zhxtdb_delegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    painter->save();
    painter->fillRect(option.rect, Qt::white);
    painter->setFont(option.font);
    const QString text = index.data().toString();
    const auto* model = qobject_cast<const zhxtdb_model*>(index.model());
    // Also false for a model of another class, whose cells are then drawn as plain text.
    if (model && index.column() >= model->table().fixed) {
        const std::vector<zbxt_piece> pieces = zbxt_label_pieces(text.toStdString());
        const int box = option.fontMetrics.horizontalAdvance(QStringLiteral("邻"));
        // Centres the row of equal boxes. Three pieces of 14 pixels in a cell 64 wide take 42, so
        // the first box starts (64 - 42) / 2 = 11 pixels from the left edge and the others at 25
        // and 39.
        const int left = option.rect.left() + (option.rect.width() - box * int(pieces.size())) / 2;
        for (size_t i = 0; i < pieces.size(); ++i) {
            painter->setPen(to_qcolor(pieces[i].color));
            painter->drawText(QRect(left + int(i) * box, option.rect.top(), box, option.rect.height()),
                              Qt::AlignCenter, qs(pieces[i].text));
        }
    } else {
        painter->setPen(index.data(Qt::ForegroundRole).value<QColor>());
        painter->drawText(option.rect, Qt::AlignCenter, text);
    }
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(Qt::gray, 1, Qt::DotLine));
        // A one-pixel pen draws one pixel beyond the rectangle's width. In a cell 64 wide the
        // frame covers pixels 1 to 62, leaving one free on both sides.
        painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
    }
    painter->restore();
}

// Signals are connected at the end, so the initial texts and the checked count fill no table while
// the controls are being built.
zhxtdb_page::zhxtdb_page(Tf_fxd& form) : QObject(&form), form(form) {
    QWidget* tab = form.ts_zhxtdb;
    model = new zhxtdb_model(this);
    sg_zhxtdb = named<QTableView>(tab, "sg_zhxtdb");
    sg_zhxtdb->setModel(model);
    sg_zhxtdb->setItemDelegate(new zhxtdb_delegate(sg_zhxtdb));
    sg_zhxtdb->verticalHeader()->hide();
    sg_zhxtdb->verticalHeader()->setDefaultSectionSize(sg_zhxtdb->fontMetrics().height() + 8);
    sg_zhxtdb->horizontalHeader()->setDefaultSectionSize(default_column_width);
    sg_zhxtdb->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: rgb(255,203,179); color: black; "
                       "border: 0px; border-right: 1px solid silver; border-bottom: 1px solid silver; }"));
    sg_zhxtdb->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Cells cannot be selected, but the view still has a current cell; fill_zhxtdb sets it and the
    // delegate frames it when the view has the focus.
    sg_zhxtdb->setSelectionMode(QAbstractItemView::NoSelection);
    // Mouse events of a scroll area arrive at its viewport, so the filter is installed there and
    // not on the table or the header itself.
    sg_zhxtdb->viewport()->installEventFilter(this);
    sg_zhxtdb->horizontalHeader()->viewport()->installEventFilter(this);
    pm_zhxtdb = named<QMenu>(sg_zhxtdb, "pm_zhxtdb");
    n_xtdb_filter = pm_zhxtdb->addAction(QStringLiteral("过滤设置"));
    n_xtdb_filter->setObjectName(QStringLiteral("n_xtdb_filter"));

    l_zhxtdb_hint =
        named<QLabel>(tab, "l_zhxtdb_hint",
                      QStringLiteral("如需转至过滤，请在要过滤的形态所在列上右击鼠标弹出菜单，进入过滤设置"));

    gb_zhxtdb = named<QGroupBox>(tab, "gb_zhxtdb");
    rb_zhxtdb_2zb = named<QRadioButton>(gb_zhxtdb, "rb_zhxtdb_2zb", QStringLiteral("两个指标组合"));
    rb_zhxtdb_3zb = named<QRadioButton>(gb_zhxtdb, "rb_zhxtdb_3zb", QStringLiteral("三个指标组合"));
    rb_zhxtdb_3zb->setChecked(true);
    const char* const field_names[3] = {"e_zhxtdb_zb1", "e_zhxtdb_zb2", "e_zhxtdb_zb3"};
    const char* const field_texts[3] = {"z_num1", "z_num2", "z_num3"};
    for (size_t i = 0; i < e_zhxtdb_zb.size(); ++i) {
        e_zhxtdb_zb[i] = named<QLineEdit>(gb_zhxtdb, field_names[i], QString::fromLatin1(field_texts[i]));
        // Typing is blocked; the text changes by a click on the field, which opens the choice of
        // an indicator, or by the group list.
        e_zhxtdb_zb[i]->setReadOnly(true);
        e_zhxtdb_zb[i]->installEventFilter(this);
    }
    b_zhxtdb_refresh = named<QPushButton>(gb_zhxtdb, "b_zhxtdb_refresh", QStringLiteral("更新"));
    cb_zhxtdb_style = named<QComboBox>(gb_zhxtdb, "cb_zhxtdb_style");
    cb_zhxtdb_style->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cb_zhxtdb_style->setMinimumContentsLength(16);
    b_zhxtdb_set = named<QPushButton>(gb_zhxtdb, "b_zhxtdb_set", QStringLiteral("设置"));
    cb_zhxtdb_startfrom = named<QComboBox>(gb_zhxtdb, "cb_zhxtdb_startfrom");
    cb_zhxtdb_to = named<QComboBox>(gb_zhxtdb, "cb_zhxtdb_to");

    auto* fields = new QHBoxLayout;
    fields->addWidget(rb_zhxtdb_2zb);
    fields->addWidget(rb_zhxtdb_3zb);
    for (QLineEdit* field : e_zhxtdb_zb)
        fields->addWidget(field);
    fields->addWidget(b_zhxtdb_refresh);
    auto* ranges = new QHBoxLayout;
    ranges->addWidget(new QLabel(QStringLiteral("常用指标组合"), gb_zhxtdb));
    ranges->addWidget(cb_zhxtdb_style);
    ranges->addWidget(b_zhxtdb_set);
    ranges->addSpacing(20);
    ranges->addWidget(cb_zhxtdb_startfrom);
    ranges->addWidget(new QLabel(QStringLiteral("<=分析区域<="), gb_zhxtdb));
    ranges->addWidget(cb_zhxtdb_to);
    auto* box = new QVBoxLayout(gb_zhxtdb);
    box->addLayout(fields);
    box->addLayout(ranges);
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addWidget(gb_zhxtdb);
    centred->addStretch(1);
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(sg_zhxtdb, 1);
    layout->addWidget(l_zhxtdb_hint);
    layout->addLayout(centred);

    // The count switches: the third field follows at the fill.
    connect(rb_zhxtdb_2zb, &QRadioButton::clicked, this, [this] { fill_zhxtdb(); });
    connect(rb_zhxtdb_3zb, &QRadioButton::clicked, this, [this] { fill_zhxtdb(); });
    connect(b_zhxtdb_refresh, &QPushButton::clicked, this, [this] { fill_zhxtdb(); });
    for (QComboBox* period : {cb_zhxtdb_startfrom, cb_zhxtdb_to})
        connect(period, &QComboBox::currentIndexChanged, this, [this] { fill_zhxtdb(); });
    connect(cb_zhxtdb_style, &QComboBox::currentTextChanged, this, [this] { cb_zhxtdb_styleChange(); });
    // One list for both pattern pages, edited by 形态走势's handler.
    connect(b_zhxtdb_set, &QPushButton::clicked, this,
            [this] { this->form.p_zbzhxt_page->b_zbzhxt_setClick(); });
    connect(n_xtdb_filter, &QAction::triggered, this, [this] { n_xtdb_filterClick(); });
}

int zhxtdb_page::indicators() const {
    return rb_zhxtdb_2zb->isChecked() ? 2 : 3;
}

// Left releases on the fields open the indicator choice and still pass on to the field. Right
// presses on the table or its header are consumed by returning true.
bool zhxtdb_page::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        for (size_t i = 0; i < e_zhxtdb_zb.size(); ++i)
            if (watched == e_zhxtdb_zb[i] && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                e_zhxtdb_zbClick(i);
    }
    if (event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        const QPoint at = press->position().toPoint();
        if (press->button() == Qt::RightButton && watched == sg_zhxtdb->viewport()) {
            const QModelIndex cell = sg_zhxtdb->indexAt(at);
            // Rows are counted with the header as 0, so the first data row is 1. A press outside
            // the cells gives -1 for both column and row.
            right_press(cell.isValid() ? cell.column() : -1, cell.isValid() ? cell.row() + 1 : -1,
                        press->globalPosition().toPoint());
            return true;
        }
        if (press->button() == Qt::RightButton && watched == sg_zhxtdb->horizontalHeader()->viewport()) {
            const int col = sg_zhxtdb->horizontalHeader()->logicalIndexAt(at);
            // Beyond the last column logicalIndexAt returns -1, and the row then becomes -1 too.
            right_press(col, col < 0 ? -1 : 0, press->globalPosition().toPoint());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// The hit is stored even when no menu opens, because n_xtdb_filterClick reads the column later.
void zhxtdb_page::right_press(int col, int row, const QPoint& global) {
    zhxtdb_hit_col = col;
    zhxtdb_hit_row = row;
    // A column of -1 passes the first test, so zbxt_column_code has to answer it with a negative
    // code. An empty table has 0 columns and opens no menu.
    if (col < model->columnCount() && zbxt_column_code(col, indicators()) >= 0)
        pm_zhxtdb->popup(global);
}

void zhxtdb_page::set_styles(const std::vector<std::string>& styles, int current) {
    fill_combo_quietly(cb_zhxtdb_style, styles, current);
}

// No click handler runs, so the table keeps its contents until the next fill.
void zhxtdb_page::kind_changed() {
    check_kind_count(rb_zhxtdb_2zb, rb_zhxtdb_3zb);
}

// The period lists are filled before the group is applied, because the fill at the end reads both
// of them. Filling them quietly leaves that one fill instead of a further one per list.
void zhxtdb_page::ts_zhxtdbShow() {
    const std::vector<std::string> periods = period_items();
    const period_combo_window window = default_period_window(int(periods.size()));
    fill_combo_quietly(cb_zhxtdb_startfrom, periods, window.from);
    fill_combo_quietly(cb_zhxtdb_to, periods, window.to);
    cb_zhxtdb_styleChange();
}

void zhxtdb_page::cb_zhxtdb_styleChange() {
    const std::array<std::string, 3> fields =
        zbxt_group_fields(cb_zhxtdb_style->currentText().toStdString(), find_indicator_name);
    for (size_t i = 0; i < fields.size(); ++i)
        e_zhxtdb_zb[i]->setText(qs(fields[i]));
    // The click runs the handler of the refresh button, fill_zhxtdb, after the three fields are
    // set, so the table is computed once for the whole group.
    b_zhxtdb_refresh->click();
}

// The table is filled again whether or not the choice changed the field.
void zhxtdb_page::e_zhxtdb_zbClick(size_t field) {
    choose_field_indicator(e_zhxtdb_zb[field]);
    fill_zhxtdb();
}

void zhxtdb_page::fill_zhxtdb() {
    zbxt_table_input in;
    // The third text is passed even with two indicators; in.three tells whether it counts.
    for (size_t i = 0; i < e_zhxtdb_zb.size(); ++i)
        in.fields[i] = e_zhxtdb_zb[i]->text().trimmed().toStdString();
    in.three = indicators() == 3;
    // Also after a change of kind set the count without a click.
    e_zhxtdb_zb[2]->setEnabled(in.three);
    in.start_text = cb_zhxtdb_startfrom->currentText().trimmed().toStdString();
    // The indexes are positions in the period lists, and -1 while a list is empty.
    in.from = cb_zhxtdb_startfrom->currentIndex();
    in.to = cb_zhxtdb_to->currentIndex();
    // The model takes the result before the error is looked at, so a failed fill replaces the old
    // table instead of leaving outdated rows beside the message.
    model->set_table(fill_zbxt_table(in));
    size_columns();
    const zbxt_table& t = model->table();
    if (!t.error.empty()) {
        show_message(t.error);
        return;
    }
    // current_row counts from 1, and 0 or less means there is none: 5 marks the model row 4. The
    // column chosen is the first pattern column.
    if (t.current_row > 0) {
        const QModelIndex current = model->index(t.current_row - 1, t.fixed);
        sg_zhxtdb->setCurrentIndex(current);
        sg_zhxtdb->scrollTo(current);
        // Once more when the page has its final size: a first showing lays it out afterwards.
        QTimer::singleShot(0, sg_zhxtdb, [view = sg_zhxtdb] { view->scrollTo(view->currentIndex()); });
    }
}

void zhxtdb_page::size_columns() {
    const zbxt_table& t = model->table();
    // A table without headers has no columns to size, and the header reads below would go out of
    // range.
    if (t.headers.empty())
        return;
    const QFontMetrics fm = sg_zhxtdb->fontMetrics();
    // The added spaces leave a margin of one blank on both sides of the text.
    auto width = [&fm](const std::string& text) { return fm.horizontalAdvance(qs(" " + text + " ")); };
    // The period and the draw as wide as their widest text, so a long draw is never cut.
    for (int col : {0, 1}) {
        int widest = width(t.headers[size_t(col)]);
        for (const std::vector<std::string>& row : t.rows)
            widest = std::max(widest, width(row[size_t(col)]));
        // The period column is at least 64 wide, the draw column just as wide as its text: with a
        // widest text of 50 pixels they become 64 and 50.
        sg_zhxtdb->setColumnWidth(col, col == 0 ? std::max(widest, default_column_width) : widest);
    }
    for (int col = 2; col < t.fixed; ++col)
        sg_zhxtdb->setColumnWidth(col, width("指标一"));
    // Relies on seven pattern columns after the fixed ones. With fixed at 5 these are columns 5 to
    // 11, sized by a sample label rather than by their contents.
    for (int col = t.fixed; col < t.fixed + 7; ++col)
        sg_zhxtdb->setColumnWidth(col, width("尾数大中小"));
}

// Maps the stored column to its pattern code again with the indicator count as it stands now, and
// does nothing when the column has no code or lies outside the table. The condition is built from
// the present field texts, trimmed as in fill_zhxtdb.
void zhxtdb_page::n_xtdb_filterClick() {
    const int32_t code = zbxt_column_code(zhxtdb_hit_col, indicators());
    if (code < 0 || zhxtdb_hit_col >= model->columnCount())
        return;
    zbxt_formula_input in;
    for (size_t i = 0; i < e_zhxtdb_zb.size(); ++i)
        in.fields[i] = e_zhxtdb_zb[i]->text().trimmed().toStdString();
    in.three = indicators() == 3;
    in.code = code;
    export_zbxt_condition(*form.services, in);
}

/*
 * Runs the plan page: a list of plan items, the settings and formula of the selected one, the
 * back-test report, the combinations that follow from it, and a grid of recent draws.
 * show_ssjh_item copies the selected item into the controls, and run_ssjh copies the controls
 * back, runs the back-test, keeps the result in last_run and prints it. A run without an error
 * goes on to b_yctozhClick, which turns last_run's values into the combinations pane. The items
 * live in the shared zhgl_ssjh, and list row i stands for its items[i]. An item must therefore be
 * shown before it is run, or the previous item's settings would be written into it.
 */
#include "predict/ui/ssjh_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "combination/result_file.h"
#include "combination/result_ops.h"
#include "core/draw/cp_styles.h"
#include "core/draw/datainfo.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/plan_formula_library.h"
#include "core/shell/online_notice.h"
#include "core/shell/system_params.h"
#include "core/text/atomic_file.h"
#include "core/text/text_list.h"
#include "predict/plan_combinations.h"
#include "predict/plan_conditions.h"
#include "predict/plan_config_file.h"
#include "predict/plan_items.h"
#include "predict/plan_page.h"
#include "predict/plan_search.h"
#include "predict/ui/plan_dialogs.h"
#include "predict/ui/plan_links.h"
#include "predict/ui/plan_search_dialog.h"
#include "widgets/bet_output_dialogs.h"
#include "widgets/file_dialogs.h"
#include "widgets/form_builder.h"
#include "widgets/module_services.h"
#include "widgets/questions.h"
#include "widgets/shell_open.h"
#include "widgets/text_report.h"
#include "widgets/wait_box.h"

namespace {

// The range is set before the value because a new QSpinBox stops at 99 and clamps what it is
// given. With min 2, a later setValue(0) shows 2, and anything above 10000 shows 10000.
QSpinBox* number_edit(QWidget* parent, const char* name, int value, int min) {
    auto* e = named(new QSpinBox(parent), name);
    e->setRange(min, 10000);
    e->setValue(value);
    return e;
}

// Rounded item boxes, 25 pixels high; the selected item filled RGB(181, 178, 255) in blue text.
class item_delegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), 25};
    }
    // Paints the whole item without the base class, so the style's own selection and focus marks
    // do not appear. The painter is shared by the items of the view, hence the save and restore
    // around the changes to pen, brush and hints.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect r = option.rect;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->fillRect(r, Qt::white);
        p->setPen(QColor(21, 19, 19));
        p->setBrush(QColor(247, 247, 255));
        // The corners given to QRect are inclusive. For an item 140 by 25 at the origin, right()
        // is 139 and bottom() is 24, so the outer box runs from (3, 3) to (137, 22) and the inner
        // one from (3, 3) to (136, 21).
        p->drawRoundedRect(QRect(QPoint(r.left() + 3, r.top() + 3), QPoint(r.right() - 2, r.bottom() - 2)), 4,
                           4);
        const QRect inner(QPoint(r.left() + 3, r.top() + 3), QPoint(r.right() - 3, r.bottom() - 3));
        p->drawRoundedRect(inner, 2.5, 2.5);
        const bool selected = option.state & QStyle::State_Selected;
        if (selected) {
            p->setBrush(QColor(181, 178, 255));
            p->drawRoundedRect(inner, 2.5, 2.5);
        }
        p->setPen(selected ? QColor(0, 0, 255) : QColor(Qt::black));
        p->drawText(r, Qt::AlignCenter, index.data().toString());
        p->restore();
    }
};

// The recent-draw grid: the period column centred 4 pixels below the top in black, the draw cells
// word-wrapped.
class draw_delegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Column 0 is filled like a button and ignores the selection, so it looks like a fixed column.
    // The other cells fill their background when selected and otherwise leave what the view has
    // painted.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QString text = index.data().toString();
        p->save();
        if (index.column() > 0) {
            if (option.state & QStyle::State_Selected)
                p->fillRect(option.rect, option.palette.highlight());
            p->setPen(option.state & QStyle::State_Selected ? option.palette.highlightedText().color()
                                                            : option.palette.text().color());
            // The text wraps inside the cell and does not enlarge it; show_recent_draws gives the
            // rows the height of two text lines for this.
            p->drawText(option.rect, Qt::TextWordWrap, text);
        } else {
            p->fillRect(option.rect, option.palette.button());
            p->setPen(Qt::black);
            p->drawText(option.rect.adjusted(0, 4, 0, 0), Qt::AlignHCenter | Qt::AlignTop, text);
        }
        p->restore();
    }
};

} // namespace

// Builds the widgets first and connects them last, so the starting values set on the way start no
// back-test. Qt's parent links own the widgets. The object names are set through named and
// named_button and have to stay unique within the page if they are to be looked up.
ssjh_page::ssjh_page(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ts_ssjh"));
    auto* split = named(new QSplitter(Qt::Horizontal, this), "Splitter1");
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->addWidget(split);

    lb_ssjh_item_style = named(new QListWidget(split), "lb_ssjh_item_style");
    lb_ssjh_item_style->setItemDelegate(new item_delegate(lb_ssjh_item_style));
    lb_ssjh_item_style->setMinimumWidth(140);

    auto* centre = new QWidget(split);
    auto* cv = new QVBoxLayout(centre);
    cv->setContentsMargins(0, 0, 0, 0);
    auto* params = new QGridLayout;
    combo_ssjh_style = named(new QComboBox(centre), "combo_ssjh_style");
    combo_ssjh_style->addItems({QStringLiteral("定码"), QStringLiteral("杀码")});
    combo_ssjh_fa = named(new QComboBox(centre), "combo_ssjh_fa");
    // The labels count from 1 but the combo index counts from 0, and that index is used directly
    // on an item's gs: 方案1 is gs[0]. The number of entries must stay ZHGL_FORMULA_COUNT.
    for (int i = 1; i <= ZHGL_FORMULA_COUNT; ++i)
        combo_ssjh_fa->addItem(QStringLiteral("方案") + QString::number(i));
    e_ssjh_hmgs = number_edit(centre, "e_ssjh_hmgs", 1, 1);
    e_ssjh_zq = number_edit(centre, "e_ssjh_zq", 1, 1);
    rb_ssjh_onlytoday =
        named(new QRadioButton(QStringLiteral("从001期开始显示"), centre), "rb_ssjh_onlytoday");
    rb_ssjh_qs = named(new QRadioButton(QStringLiteral("初始时显示"), centre), "rb_ssjh_qs");
    rb_ssjh_onlytoday->setChecked(true);
    e_ssjh_qs = number_edit(centre, "e_ssjh_qs", 20, 2);
    cb_ssjh_fix_qsq = named(new QCheckBox(QStringLiteral("固定起始期"), centre), "cb_ssjh_fix_qsq");
    cb_ssjh_fix_qsq->setChecked(true);
    e_ssjh_fix_qsq = named(new QLineEdit(centre), "e_ssjh_fix_qsq");
    e_ssjh_fix_qsq->setReadOnly(true);
    // QLineEdit has no clicked signal, so the page watches the box's events itself; eventFilter
    // opens the period choice. The box is read-only, so its text comes from that choice, the
    // stored item or set_window_start.
    e_ssjh_fix_qsq->installEventFilter(this);
    cb_ssjh_sort = named(new QCheckBox(QStringLiteral("将计算结果排序"), centre), "cb_ssjh_sort");
    cb_ssjh_nolong = named(new QCheckBox(QStringLiteral("省略显示超长结果"), centre), "cb_ssjh_nolong");
    cb_ssjh_getzh = named(new QCheckBox(QStringLiteral("显示组号结果"), centre), "cb_ssjh_getzh");
    for (QCheckBox* c : {cb_ssjh_sort, cb_ssjh_nolong, cb_ssjh_getzh})
        c->setChecked(true);
    // Hidden but still in force: pane_applies reads its check mark, and run_ssjh stores it in
    // zhgl_ssjh.
    cb_ssjh_getzh->hide();
    params->addWidget(new QLabel(QStringLiteral("计划方式"), centre), 0, 0);
    params->addWidget(combo_ssjh_style, 0, 1);
    params->addWidget(new QLabel(QStringLiteral("方案"), centre), 0, 2);
    params->addWidget(combo_ssjh_fa, 0, 3);
    params->addWidget(new QLabel(QStringLiteral("号码个数"), centre), 0, 4);
    params->addWidget(e_ssjh_hmgs, 0, 5);
    params->addWidget(new QLabel(QStringLiteral("计划周期"), centre), 0, 6);
    params->addWidget(e_ssjh_zq, 0, 7);
    params->addWidget(rb_ssjh_onlytoday, 1, 0, 1, 2);
    params->addWidget(rb_ssjh_qs, 1, 2);
    params->addWidget(e_ssjh_qs, 1, 3);
    params->addWidget(new QLabel(QStringLiteral("期"), centre), 1, 4);
    params->addWidget(cb_ssjh_fix_qsq, 1, 5);
    params->addWidget(e_ssjh_fix_qsq, 1, 6, 1, 2);
    params->addWidget(cb_ssjh_sort, 2, 0, 1, 2);
    params->addWidget(cb_ssjh_nolong, 2, 2, 1, 2);
    params->addWidget(cb_ssjh_getzh, 2, 4, 1, 2);
    cv->addLayout(params);
    auto* gs_row = new QHBoxLayout;
    gs_row->addWidget(new QLabel(QStringLiteral("当前公式"), centre));
    e_ssjh_gs = named(new QLineEdit(centre), "e_ssjh_gs");
    gs_row->addWidget(e_ssjh_gs, 1);
    b_ssjh_apply = named_button(centre, "b_ssjh_apply", QStringLiteral("应用公式  "));
    Button1 = named_button(centre, "Button1", QStringLiteral("复制公式  "));
    gs_row->addWidget(b_ssjh_apply);
    gs_row->addWidget(Button1);
    cv->addLayout(gs_row);
    auto* buttons = new QHBoxLayout;
    b_ssjh_editor = named_button(centre, "b_ssjh_editor", QStringLiteral("编辑项目"));
    b_ssjh_savegs = named_button(centre, "b_ssjh_savegs", QStringLiteral("保存公式"));
    b_ssjh_loadgs = named_button(centre, "b_ssjh_loadgs", QStringLiteral("导入公式"));
    b_ssjh_search = named_button(centre, "b_ssjh_search", QStringLiteral("智能搜索公式    "));
    b_ssjh_rand = named_button(centre, "b_ssjh_rand", QStringLiteral("随机生成公式   "));
    b_ssjh_scwz = named_button(centre, "b_ssjh_scwz", QStringLiteral("输出文字"));
    b_deliver = named_button(centre, "b_deliver", QStringLiteral("群发当前计划  "));
    b_refresh_vedio = named_button(centre, "b_refresh_vedio", QStringLiteral("刷新开奖视频"));
    b_ssjh_more = named_button(centre, "b_ssjh_more", QStringLiteral("更多操作"));
    for (QPushButton* b : {b_ssjh_editor, b_ssjh_savegs, b_ssjh_loadgs, b_ssjh_search, b_ssjh_rand,
                           b_ssjh_scwz, b_deliver, b_refresh_vedio, b_ssjh_more})
        buttons->addWidget(b);
    buttons->addStretch();
    cv->addLayout(buttons);
    p_ifshow = named_button(centre, "p_ifshow", QStringLiteral(">>"));
    p_ifshow->setMaximumWidth(40);
    buttons->addWidget(p_ifshow);
    auto* texts = new QHBoxLayout;
    m_ssjh = named(new QPlainTextEdit(centre), "m_ssjh");
    m_ssjh->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_ssjh->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_ssjh->setReadOnly(true);
    texts->addWidget(m_ssjh, 1);
    p_zh_result = named(new QWidget(centre), "p_zh_result");
    auto* zv = new QVBoxLayout(p_zh_result);
    zv->setContentsMargins(0, 0, 0, 0);
    l_zh_count = named(new QLabel(QStringLiteral("计划组号："), p_zh_result), "l_zh_count");
    BitBtn1 = named_button(p_zh_result, "BitBtn1", QStringLiteral("计划组号结果处理"));
    m_zh_result = named(new QPlainTextEdit(p_zh_result), "m_zh_result");
    m_zh_result->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_zh_result->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Room for five three-digit combinations with their blanks, plus 30 pixels. At 8 pixels a
    // character, "000 " takes 32, which gives 32 * 5 + 30 = 190.
    m_zh_result->setMinimumWidth(
        QFontMetrics(m_zh_result->font()).horizontalAdvance(QStringLiteral("000 ")) * 5 + 30);
    zv->addWidget(l_zh_count);
    zv->addWidget(BitBtn1);
    zv->addWidget(m_zh_result, 1);
    texts->addWidget(p_zh_result);
    cv->addLayout(texts, 1);
    b_yctozh = named_button(centre, "b_yctozh", QStringLiteral("预测形成组号"));
    // The button is hidden here, but its handler is still needed: run_ssjh calls b_yctozhClick
    // itself after a run without an error.
    b_yctozh->hide();

    p_kj_info = named(new QWidget(split), "p_kj_info");
    auto* kv = new QVBoxLayout(p_kj_info);
    kv->setContentsMargins(0, 0, 0, 0);
    sg_ssjh_kjh = named(new QTableWidget(p_kj_info), "sg_ssjh_kjh");
    kv->addWidget(sg_ssjh_kjh);
    sg_ssjh_kjh->horizontalHeader()->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignTop);
    sg_ssjh_kjh->verticalHeader()->hide();
    sg_ssjh_kjh->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sg_ssjh_kjh->setItemDelegate(new draw_delegate(sg_ssjh_kjh));
    // Index 1 is the centre part, which takes the extra width when the window grows; the item list
    // and the draw grid keep theirs.
    split->setStretchFactor(1, 1);

    pm = named(new QMenu(this), "pm");
    pm->addAction(QStringLiteral("保存玩法计划配置"), this, [this] { n_ssjh_save_setClick(); });
    pm->addAction(QStringLiteral("载入玩法计划配置"), this, [this] { n_ssjh_load_setClick(); });
    pm->addSeparator();
    pm->addAction(QStringLiteral("计划群发设置"), this, [] { services().open_group_send_settings(); });
    pm->addSeparator();
    pm->addAction(QStringLiteral("预测转至过滤"), this, [this] { b_condClick(); });

    pm_result = named(new QMenu(this), "pm_result");
    pm_result->addAction(QStringLiteral("直转组"), this, [this] { n_dtozClick(); });
    pm_result->addAction(QStringLiteral("组转直"), this, [this] { n_ztodClick(); });
    pm_result->addSeparator();
    pm_result->addAction(QStringLiteral("复制组号"), this, [this] { n_copyzhClick(); });
    pm_result->addAction(QStringLiteral("保存组号"), this, [this] { n_savezhClick(); });
    pm_result->addAction(QStringLiteral("载入组号"), this, [this] { n_loadzhClick(); });
    pm_result->addAction(QStringLiteral("打印组号"), this, [this] { n_printzhClick(); });
    pm_result->addAction(QStringLiteral("组号格式"), this, [this] { n_zhgsClick(); })->setVisible(false);
    pm_result->addSeparator();
    pm_result->addAction(QStringLiteral("滤除组号"), this, [this] { n_removezhClick(); });
    pm_result->addAction(QStringLiteral("清空组号"), this, [this] { m_zh_result->clear(); });
    pm_result->addAction(QStringLiteral("交集运算"), this, [this] { n_jqysClick(); });
    pm_result->addSeparator();
    n_ssjh_seperate = pm_result->addAction(QStringLiteral("按类型分开显示"));
    n_ssjh_seperate->setVisible(false);

    // setValue emits valueChanged also when the program calls it. Without the check, showing an
    // item whose i_ssjh_hmgs differs would start a run while e_ssjh_zq still holds the previous
    // item's value, and run_ssjh would write that value into the new item.
    const auto rerun = [this] {
        if (!showing)
            run_ssjh();
    };
    // itemClicked comes from the mouse and not from setCurrentRow, so refill_items can select row
    // 0 without starting a back-test. Clicking the row already selected shows and runs it again.
    connect(lb_ssjh_item_style, &QListWidget::itemClicked, this, [this] {
        show_ssjh_item();
        run_ssjh();
    });
    connect(b_ssjh_apply, &QPushButton::clicked, this, [this] { b_ssjh_applyClick(); });
    // activated reports a choice by the user and not setCurrentIndex, so this handler needs no
    // check of showing.
    connect(combo_ssjh_fa, &QComboBox::activated, this, [this] { combo_ssjh_faChange(); });
    connect(combo_ssjh_style, &QComboBox::activated, this, rerun);
    connect(e_ssjh_hmgs, &QSpinBox::valueChanged, this, rerun);
    connect(e_ssjh_zq, &QSpinBox::valueChanged, this, rerun);
    connect(e_ssjh_qs, &QSpinBox::valueChanged, this, [this] {
        if (showing)
            return;
        // The start period has to be renewed before the run, because run_ssjh copies the text of
        // e_ssjh_fix_qsq into the item.
        set_window_start();
        run_ssjh();
    });
    // clicked is not emitted by setChecked, so filling these boxes in show_ssjh_item starts no
    // run.
    for (QCheckBox* c : {cb_ssjh_sort, cb_ssjh_nolong, cb_ssjh_fix_qsq})
        connect(c, &QCheckBox::clicked, this, rerun);
    connect(cb_ssjh_getzh, &QCheckBox::clicked, this, [this] {
        p_zh_result->setVisible(cb_ssjh_getzh->isChecked());
        run_ssjh();
    });
    connect(b_yctozh, &QPushButton::clicked, this, [this] { b_yctozhClick(); });
    // The menu opens when the button goes down, below its lower left corner. popup returns at once
    // and the menu then takes the mouse release, so the button is raised by hand or it would stay
    // drawn as pressed.
    connect(BitBtn1, &QPushButton::pressed, this, [this] {
        pm_result->popup(BitBtn1->mapToGlobal(QPoint(0, BitBtn1->height())));
        BitBtn1->setDown(false);
    });
    connect(b_ssjh_search, &QPushButton::clicked, this, [this] { b_ssjh_searchClick(); });
    connect(b_refresh_vedio, &QPushButton::clicked, this, [this] { b_refresh_vedioClick(); });
    connect(p_ifshow, &QPushButton::clicked, this, [this] { p_ifshowClick(); });
    connect(rb_ssjh_onlytoday, &QRadioButton::clicked, this, [this] { radio_click(); });
    connect(rb_ssjh_qs, &QRadioButton::clicked, this, [this] { radio_click(); });
    connect(b_ssjh_rand, &QPushButton::clicked, this, [this] { b_ssjh_randClick(); });
    connect(b_ssjh_editor, &QPushButton::clicked, this, [this] { b_ssjh_editorClick(); });
    connect(b_ssjh_loadgs, &QPushButton::clicked, this, [this] { b_ssjh_loadgsClick(); });
    connect(b_ssjh_savegs, &QPushButton::clicked, this, [this] { b_ssjh_savegsClick(); });
    connect(b_ssjh_scwz, &QPushButton::clicked, this, [this] { b_ssjh_scwzClick(); });
    connect(b_deliver, &QPushButton::clicked, this, [this] { deliver_plan(); });
    connect(Button1, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(e_ssjh_gs->text().trimmed()); });
    connect(b_ssjh_more, &QPushButton::pressed, this, [this] {
        pm->popup(b_ssjh_more->mapToGlobal(QPoint(0, b_ssjh_more->height())));
        b_ssjh_more->setDown(false);
    });
}

// Turns a mouse release on the start period box into a click. Returning true keeps the release
// from the line edit itself; every other event goes on to the default handling.
bool ssjh_page::eventFilter(QObject* watched, QEvent* event) {
    if (watched == e_ssjh_fix_qsq && event->type() == QEvent::MouseButtonRelease &&
        e_ssjh_fix_qsq->isEnabled()) {
        e_ssjh_fix_qsqClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

int ssjh_page::selected_item() const {
    return lb_ssjh_item_style->currentRow();
}

// The selected item, or null when no row is current (row -1) or the row lies beyond the stored
// items. The pointer leads straight into zhgl_ssjh, so writing through it changes the plan set.
// Fetch it anew after apply_editor_lines or load_plan_config, which work on that set.
tzhgl_ssjh_item_data* ssjh_page::item() {
    const int i = selected_item();
    if (i < 0 || i >= int(zhgl_ssjh.items.size()))
        return nullptr;
    return &zhgl_ssjh.items[size_t(i)];
}

// Rebuilds the list so that row i is items[i] again and selects the first row, without filling the
// controls or running. Callers that want the item shown go on to show_ssjh_item.
void ssjh_page::refill_items() {
    e_ssjh_fix_qsq->clear();
    lb_ssjh_item_style->clear();
    const int32_t count = listed_item_count(zhgl_ssjh);
    for (int32_t i = 0; i < count; ++i)
        lb_ssjh_item_style->addItem(qs(zhgl_ssjh.items[size_t(i)].str_ssjh_mm));
    if (count > 0)
        lb_ssjh_item_style->setCurrentRow(0);
    // The last result belongs to the old items. With it gone, b_condClick asks for a new run and
    // b_yctozhClick does nothing until there is one.
    last_run.reset();
}

// The item must be shown before the run. In the other order run_ssjh would write whatever the
// controls held into the selected item.
void ssjh_page::show_tab() {
    show_recent_draws();
    show_ssjh_item();
    run_ssjh();
}

// Rebuilds the whole grid from recent_draw_rows and makes its last row current. An index outside
// the known kinds counts as not lotto, which gives the narrower draw column.
void ssjh_page::show_recent_draws() {
    const std::vector<recent_draw_row> rows = recent_draw_rows();
    const bool lotto =
        cur_cp_index >= 0 && cur_cp_index < CP_KIND_COUNT && cp_styles[cur_cp_index].lotto_type == 1;
    // The header row stays in view as the grid's fixed row.
    sg_ssjh_kjh->clear();
    // clear also drops the header labels, and new labels are taken only for columns that exist, so
    // the column count comes first.
    sg_ssjh_kjh->setColumnCount(2);
    sg_ssjh_kjh->setHorizontalHeaderLabels({QStringLiteral("期号"), QStringLiteral("开奖号")});
    const QFontMetrics fm(sg_ssjh_kjh->font());
    // Every row is made at the default height: sizing rows one by one costs the square of a long
    // history.
    const int height = 2 * fm.boundingRect(QStringLiteral("01")).height() + 10;
    // The old rows go first, so the height changes while there is nothing to resize, and the new
    // rows are then made with it. With a text height of 16 the rows are 2 * 16 + 10 = 42 pixels.
    sg_ssjh_kjh->setRowCount(0);
    sg_ssjh_kjh->verticalHeader()->setDefaultSectionSize(height);
    sg_ssjh_kjh->setRowCount(int(rows.size()));
    sg_ssjh_kjh->setColumnWidth(0, fm.horizontalAdvance(QStringLiteral(" 0526001 ")));
    sg_ssjh_kjh->setColumnWidth(
        1, fm.horizontalAdvance(lotto ? QStringLiteral("  01 02 03 04 05 06 07 08 09 10 11  ")
                                      : QStringLiteral(" 1234567 ")));
    // Both columns, the scroll bar and the frame on either side, so that the grid can be read
    // without scrolling sideways.
    sg_ssjh_kjh->setMinimumWidth(sg_ssjh_kjh->columnWidth(0) + sg_ssjh_kjh->columnWidth(1) +
                                 sg_ssjh_kjh->verticalScrollBar()->sizeHint().width() +
                                 2 * sg_ssjh_kjh->frameWidth());
    for (int r = 0; r < int(rows.size()); ++r) {
        sg_ssjh_kjh->setItem(r, 0, new QTableWidgetItem(qs(rows[size_t(r)].period)));
        sg_ssjh_kjh->setItem(r, 1, new QTableWidgetItem(qs(rows[size_t(r)].draw)));
    }
    // An empty history has no last row to select; the row number would be -1.
    if (!rows.empty()) {
        sg_ssjh_kjh->setCurrentCell(int(rows.size()) - 1, 1);
        sg_ssjh_kjh->scrollToBottom();
    }
}

// Copies the selected item and the shared flags of zhgl_ssjh into the controls. It does not run
// the plan, so callers follow it with run_ssjh. Without an item the controls stay as they are.
void ssjh_page::show_ssjh_item() {
    tzhgl_ssjh_item_data* d = item();
    if (!d)
        return;
    // While this is set, the handlers of the number boxes return at once. It has to be cleared on
    // every way out, or changes by the user would no longer start a run; the one early return
    // stands before it.
    showing = true;
    combo_ssjh_style->setCurrentIndex(d->b_ssjh_style != 0 ? 1 : 0);
    // Enabled again here because the item shown before may have had a fixed style, which locks the
    // box further down.
    combo_ssjh_style->setEnabled(true);
    // A stored index beyond the last formula selects the last one; a stored 255, for example,
    // does. That keeps the index into gs below within range.
    combo_ssjh_fa->setCurrentIndex(std::min<int>(d->b_ssjh_fa, ZHGL_FORMULA_COUNT - 1));
    (zhgl_ssjh.bln_ssjh_from001 ? rb_ssjh_onlytoday : rb_ssjh_qs)->setChecked(true);
    const bool window = rb_ssjh_qs->isChecked();
    e_ssjh_qs->setEnabled(window);
    cb_ssjh_fix_qsq->setEnabled(window);
    // Comes before the three counts are read from the item, so the boxes show them as this call
    // leaves them.
    normalise_shown_item(*d);
    e_ssjh_qs->setValue(d->i_ssjh_qs);
    e_ssjh_hmgs->setValue(d->i_ssjh_hmgs);
    e_ssjh_zq->setValue(d->i_ssjh_zq);
    cb_ssjh_fix_qsq->setChecked(d->b_ssjh_fix_qsq == 1);
    cb_ssjh_sort->setChecked(zhgl_ssjh.bln_ssjh_sort);
    cb_ssjh_nolong->setChecked(zhgl_ssjh.bln_ssjh_nolong);
    cb_ssjh_getzh->setChecked(zhgl_ssjh.bln_ssjh_getzh);
    e_ssjh_fix_qsq->setText(QString::number(d->i_ssjh_fix_qsq));
    // A text of fewer than seven characters does not count as a period. An item with 0 stored
    // shows "0" and gets the start worked out from e_ssjh_qs instead, while 2024001 is kept.
    if (e_ssjh_fix_qsq->text().size() < 7)
        set_window_start();
    e_ssjh_gs->setText(qs(d->gs[size_t(combo_ssjh_fa->currentIndex())]));
    // Some item types allow one style only. It overrides the stored style, and the box is locked
    // so that the user can't choose the other.
    if (const std::optional<uint8_t> fixed = fixed_style_of(d->str_ssjh_item_type)) {
        combo_ssjh_style->setCurrentIndex(*fixed);
        combo_ssjh_style->setEnabled(false);
    }
    showing = false;
}

// Works out the first period of a window of e_ssjh_qs periods. When there is no such period the
// old text stays.
void ssjh_page::set_window_start() {
    if (const std::optional<int64_t> period = window_start_period(e_ssjh_qs->value()))
        e_ssjh_fix_qsq->setText(QString::number(*period));
}

// Stores the controls in the item, back-tests it and shows the report. The formula tested is the
// one stored in the item's gs, not the text of e_ssjh_gs: typed changes count once
// b_ssjh_applyClick has stored them.
void ssjh_page::run_ssjh() {
    tzhgl_ssjh_item_data* d = item();
    if (!d)
        return;
    // An empty formula can't be run. b_ssjh_randClick makes one, stores it and comes back here
    // through b_ssjh_applyClick, so this call ends without running a second time.
    if (e_ssjh_gs->text().isEmpty()) {
        b_ssjh_randClick();
        return;
    }
    d->b_ssjh_style = static_cast<uint8_t>(combo_ssjh_style->currentIndex());
    d->b_ssjh_fa = static_cast<uint8_t>(combo_ssjh_fa->currentIndex());
    d->i_ssjh_qs = e_ssjh_qs->value();
    d->i_ssjh_hmgs = e_ssjh_hmgs->value();
    d->i_ssjh_zq = e_ssjh_zq->value();
    d->b_ssjh_fix_qsq = cb_ssjh_fix_qsq->isChecked() ? 1 : 0;
    // toInt gives 0 for a text that is not a number, so an empty box stores 0, and show_ssjh_item
    // later replaces that by a worked-out start.
    d->i_ssjh_fix_qsq = e_ssjh_fix_qsq->text().trimmed().toInt();
    zhgl_ssjh.bln_ssjh_sort = cb_ssjh_sort->isChecked();
    zhgl_ssjh.bln_ssjh_nolong = cb_ssjh_nolong->isChecked();
    zhgl_ssjh.bln_ssjh_getzh = cb_ssjh_getzh->isChecked();
    // The leading :: picks the free function; without it the name would mean this method. The
    // flags are passed in the order sort, shorten long results, start from 001.
    last_run =
        ::run_ssjh(*d, {zhgl_ssjh.bln_ssjh_sort, zhgl_ssjh.bln_ssjh_nolong, rb_ssjh_onlytoday->isChecked()});
    QStringList lines;
    for (const std::string& line : last_run->lines)
        lines << qs(line);
    m_ssjh->setPlainText(lines.join(QLatin1Char('\n')));
    if (last_run->error.empty())
        b_yctozhClick();
}

// Stores the text in the formula slot chosen in combo_ssjh_fa and then runs. The store has to come
// first, since the run reads the slot.
void ssjh_page::b_ssjh_applyClick() {
    if (tzhgl_ssjh_item_data* d = item())
        d->gs[size_t(combo_ssjh_fa->currentIndex())] = ss(e_ssjh_gs->text());
    run_ssjh();
}

// Shows the formula of the newly chosen slot, dropping any text not yet applied, and runs it. An
// empty slot leads run_ssjh to fill it with a random formula.
void ssjh_page::combo_ssjh_faChange() {
    if (tzhgl_ssjh_item_data* d = item())
        e_ssjh_gs->setText(qs(d->gs[size_t(combo_ssjh_fa->currentIndex())]));
    run_ssjh();
}

// Puts a random formula in the current slot and runs it. A type without a value range, with no
// values, or with more than SSJH_VALUE_CAPACITY leaves formula and report unchanged.
void ssjh_page::b_ssjh_randClick() {
    tzhgl_ssjh_item_data* d = item();
    if (!d)
        return;
    const std::optional<plan_value_range> range = get_item_value_range(d->str_ssjh_item_type);
    if (!range || range->size() < 1 || range->size() > SSJH_VALUE_CAPACITY)
        return;
    // A range with values always gives a formula, so the run below does not come back here.
    const std::string formula =
        Tf_zhgl_searchgs::make_random_gs(range->size(), plan_gs_sections(d->str_ssjh_item_type));
    if (formula.empty())
        return;
    e_ssjh_gs->setText(qs(formula));
    b_ssjh_applyClick();
}

// The period count and the fixed start apply only to the counted window, so both are locked when
// the display starts from 001. bln_ssjh_from001 is stored here because run_ssjh does not write it.
void ssjh_page::radio_click() {
    const bool window = rb_ssjh_qs->isChecked();
    e_ssjh_qs->setEnabled(window);
    cb_ssjh_fix_qsq->setEnabled(window);
    zhgl_ssjh.bln_ssjh_from001 = rb_ssjh_onlytoday->isChecked();
    run_ssjh();
}

// A cancelled choice keeps the old period, but the plan is run again in either case.
void ssjh_page::e_ssjh_fix_qsqClick() {
    if (const std::optional<QString> period = services().choose_period())
        e_ssjh_fix_qsq->setText(*period);
    run_ssjh();
}

// Lets the user edit the item list as text, one line for an item, composed of its name and type.
// Cancelling changes nothing. Otherwise the lines are applied to zhgl_ssjh first, and then the
// list, controls and report are rebuilt from it.
void ssjh_page::b_ssjh_editorClick() {
    if (!f_zhgl_ssjh_editor)
        f_zhgl_ssjh_editor = new Tf_zhgl_ssjh_editor;
    std::vector<std::string> lines;
    for (int i = 0; i < lb_ssjh_item_style->count(); ++i)
        lines.push_back(compose_editor_line(zhgl_ssjh.items[size_t(i)].str_ssjh_mm,
                                            zhgl_ssjh.items[size_t(i)].str_ssjh_item_type));
    f_zhgl_ssjh_editor->set_lines(lines);
    if (f_zhgl_ssjh_editor->exec() != QDialog::Accepted)
        return;
    apply_editor_lines(zhgl_ssjh, f_zhgl_ssjh_editor->lines());
    const QString fixed = e_ssjh_fix_qsq->text();
    refill_items();
    e_ssjh_fix_qsq->setText(fixed);
    show_ssjh_item();
    run_ssjh();
}

void ssjh_page::b_ssjh_loadgsClick() {
    if (!f_zhgl_ssjh_gs_library)
        f_zhgl_ssjh_gs_library = new Tf_zhgl_ssjh_gs_library;
    Tf_zhgl_ssjh_gs_library& d = *f_zhgl_ssjh_gs_library;
    // The dialog is made once and reused, so its names are filled in again at each opening. They
    // follow the order of the list, which lets the selected row serve as the combo index.
    d.combo_jhmm->clear();
    for (int i = 0; i < lb_ssjh_item_style->count(); ++i)
        d.combo_jhmm->addItem(lb_ssjh_item_style->item(i)->text());
    d.combo_jhmm->setCurrentIndex(selected_item());
    d.Memo1->clear();
    if (d.exec() != QDialog::Accepted)
        return;
    e_ssjh_gs->setText(d.e_gs->text());
    b_ssjh_applyClick();
}

// The report as shown, line by line. An empty report gives one empty line, unlike pane_lines,
// which gives none.
std::vector<std::string> ssjh_page::plan_lines() const {
    std::vector<std::string> lines;
    for (const QString& line : m_ssjh->toPlainText().split(QLatin1Char('\n')))
        lines.push_back(ss(line));
    return lines;
}

// Adds the formula with its settings to zhgl_gs_library in memory; no file is written here, and an
// equal entry already present is not looked for.
void ssjh_page::b_ssjh_savegsClick() {
    const tzhgl_ssjh_item_data* d = item();
    if (!d)
        return;
    const std::vector<std::string> lines = plan_lines();
    // The k-th line from the end, or an empty text when the report is shorter. Of 10 lines,
    // from_end(4) is lines[6] and from_end(3) is lines[7]. The history text thus depends on how
    // the report ends.
    const auto from_end = [&](size_t k) {
        return lines.size() >= k ? lines[lines.size() - k] : std::string();
    };
    tzhgl_ssjh_gs_library e;
    e.formula = ss(e_ssjh_gs->text());
    e.extra_value = 100;
    e.plan_type = d->str_ssjh_mm;
    e.plan_style = ss(combo_ssjh_style->currentText());
    e.cp_name =
        cur_cp_index >= 0 && cur_cp_index < CP_KIND_COUNT ? cp_styles[cur_cp_index].name : std::string();
    e.hm_count = e_ssjh_hmgs->value();
    e.plan_cycle = e_ssjh_zq->value();
    e.history_info = library_history_info(ss(e_ssjh_fix_qsq->text()), from_end(4), from_end(3));
    zhgl_gs_library.push_back(std::move(e));
}

void ssjh_page::b_ssjh_scwzClick() {
    const QString chosen =
        save_file_dialog(this, QStringLiteral("保存结果"), QStringLiteral("计划结果文件(*.txt)|*.txt"));
    if (chosen.isEmpty())
        return;
    const std::string path = plan_text_save_name(ss(chosen));
    try {
        write_file_atomic(path, plan_text_bytes(plan_lines()));
    } catch (const std::exception& e) {
        show_message(e.what());
        return;
    }
    // The file is complete by now, so a missing viewer is reported together with the path and not
    // as a failed save.
    if (!open_document(qs(path)))
        show_message("计划结果已保存到" + path + "，但没有可以打开它的程序。");
}

void ssjh_page::deliver_plan() {
    // Plans go only to the clipboard: pasting into other programs' windows is left to the user.
    QApplication::clipboard()->setText(m_ssjh->toPlainText());
    std::string titles;
    // Joins the window titles with 、 between them and none in front: A and B give "A、B".
    for (const std::string& t : deliver_titles(cp_datainfo.str_deliver_qqlist))
        titles += (titles.empty() ? "" : "、") + t;
    show_message(titles.empty() ? std::string("当前计划已复制到剪贴板。")
                                : "当前计划已复制到剪贴板，请粘贴到以下窗口发送：" + titles);
}

// Turns the last run into a filter condition. The checks go from no item, through no run and a
// failed run, to a condition that can't be built, so the question about 容错 comes up only when
// there is a condition to add.
void ssjh_page::b_condClick() {
    const tzhgl_ssjh_item_data* d = item();
    if (!d)
        return;
    if (!last_run) {
        show_message("请先运行计划。");
        return;
    }
    // A run that stopped on an error left no plan to turn into a condition.
    if (!last_run->error.empty()) {
        show_message(last_run->error);
        return;
    }
    plan_condition c = build_plan_condition(d->str_ssjh_item_type, combo_ssjh_style->currentIndex(),
                                            e_ssjh_hmgs->value(), last_run->ssjh_values);
    if (!c.error.empty()) {
        show_message(c.error);
        return;
    }
    const bool fault = ask_yes_no(this, QStringLiteral("容错选择"), QStringLiteral("是否进行容错?"), false);
    set_plan_condition_fault(c, fault);
    plan_link_add_condition(c, fault);
}

void ssjh_page::n_ssjh_save_setClick() {
    const QString chosen =
        save_file_dialog(this, QStringLiteral(" 保存文件"), QStringLiteral("计划配置文件(*.ini)|*.ini"));
    if (chosen.isEmpty())
        return;
    try {
        // Saves zhgl_ssjh and not the controls. Settings have reached it through the runs, but a
        // formula typed and not applied is not in the file.
        save_plan_config(plan_config_save_name(ss(chosen)), zhgl_ssjh);
    } catch (const std::exception& e) {
        show_message(e.what());
    }
}

void ssjh_page::n_ssjh_load_setClick() {
    const QString path =
        open_file_dialog(this, QStringLiteral(" 打开文件"), QStringLiteral("计划配置文件(*.ini)|*.ini"));
    if (path.isEmpty())
        return;
    try {
        // A false result ends quietly with the list as it was. The list is rebuilt only after a
        // load that succeeded.
        if (!load_plan_config(ss(path), zhgl_ssjh))
            return;
    } catch (const std::exception& e) {
        show_message(e.what());
        return;
    }
    // The back-test waits until an item is chosen.
    refill_items();
}

bool ssjh_page::lotto_kind() const {
    return cur_cp_index >= 0 && cur_cp_index < CP_KIND_COUNT && cp_styles[cur_cp_index].lotto_type == 1;
}

// Tells whether the combinations pane makes sense for the current lottery kind and settings.
// kind_changed uses it for showing the pane and b_yctozhClick for filling it, so the two agree.
bool ssjh_page::pane_applies() const {
    const bool sorted = cur_cp_index >= 0 && cur_cp_index < CP_KIND_COUNT &&
                        cp_datainfo.cp[size_t(cur_cp_index)].b_permstyle != 0;
    return plan_pane_applies(lotto_kind(), main_count, main_max, sorted, cb_ssjh_getzh->isChecked());
}

// To be called after cur_cp_index, main_count and main_max have their new values, since it reads
// them all.
void ssjh_page::kind_changed() {
    p_zh_result->setVisible(pane_applies());
    n_ssjh_seperate->setEnabled(main_count == 3);
}

// Runs after each back-test without an error, so cases where the pane doesn't apply return without
// a message; only a condition or list that could not be made is reported.
void ssjh_page::b_yctozhClick() {
    const tzhgl_ssjh_item_data* d = item();
    if (!d || !last_run || !last_run->error.empty() || !pane_applies())
        return;
    const plan_zh_condition c = build_zh_condition(d->str_ssjh_item_type, combo_ssjh_style->currentIndex(),
                                                   e_ssjh_hmgs->value(), last_run->ssjh_values);
    if (!c.error.empty()) {
        show_message(c.error);
        return;
    }
    const bool sorted = cp_datainfo.cp[size_t(cur_cp_index)].b_permstyle != 0;
    plan_zh_list l = gen_prediction_zh(c, sorted, lotto_kind());
    if (!l.error.empty()) {
        show_message(l.error);
        return;
    }
    if (d->str_ssjh_item_type == "组选大底")
        l.combinations = zh_direct_to_group(l.combinations, lotto_kind());
    show_zh_list(l.combinations);
}

// The common way into the pane for predicted, converted, loaded and filtered lists. The caption
// takes pane.count and not the number of lines, because a line can hold several combinations.
void ssjh_page::show_zh_list(const std::vector<std::string>& combinations) {
    const plan_pane_text pane =
        ::show_zh_list(combinations, lotto_kind(), cp_datainfo.i_zhgl_zh_count_per_row);
    QStringList lines;
    for (const std::string& line : pane.lines)
        lines << qs(line);
    m_zh_result->setPlainText(lines.join(QLatin1Char('\n')));
    m_zh_result->moveCursor(QTextCursor::Start);
    l_zh_count->setText(qs(zh_count_caption(pane.count)));
}

// An empty pane gives no lines. Splitting an empty text would give one empty line, which would
// then be saved or printed.
std::vector<std::string> ssjh_page::pane_lines() const {
    std::vector<std::string> lines;
    const QString text = m_zh_result->toPlainText();
    if (!text.isEmpty())
        for (const QString& line : text.split(QLatin1Char('\n')))
            lines.push_back(ss(line));
    return lines;
}

// The pane's text is the only store of the combinations, so each operation reads them back from
// it, including changes typed there by hand.
std::vector<std::string> ssjh_page::parse_zh_list() const {
    return ::parse_zh_list(pane_lines(), lotto_kind());
}

void ssjh_page::n_dtozClick() {
    // The wait box lasts as long as this variable, here to the end of the method. An unnamed
    // object would be gone before the conversion starts.
    const wait_box_scope wait(QStringLiteral("正在转换中，请稍候..."));
    show_zh_list(zh_direct_to_group(parse_zh_list(), lotto_kind()));
}

void ssjh_page::n_ztodClick() {
    const wait_box_scope wait(QStringLiteral("正在转换中，请稍候..."));
    show_zh_list(zh_group_to_direct(parse_zh_list(), lotto_kind()));
}

// The editor separates lines with a bare line feed, and the clipboard gets carriage return and
// line feed. The last line gets no break after it.
void ssjh_page::n_copyzhClick() {
    QApplication::clipboard()->setText(
        m_zh_result->toPlainText().split(QLatin1Char('\n')).join(QStringLiteral("\r\n")));
}

void ssjh_page::n_savezhClick() {
    const QString path =
        save_file_dialog(this, QStringLiteral("保存组号结果"), QStringLiteral("组号结果文件(*.txt)|*.txt"));
    if (path.isEmpty())
        return;
    try {
        write_file_atomic(ss(path), plan_text_bytes(pane_lines()));
    } catch (const std::exception& e) {
        show_message(e.what());
    }
}

void ssjh_page::n_loadzhClick() {
    const QString path = open_file_dialog(this, QStringLiteral(" 打开组号结果存储文件"),
                                          QStringLiteral("组号结果文件(*.txt)|*.txt"));
    if (path.isEmpty())
        return;
    std::vector<std::string> lines;
    try {
        lines = read_removal_list(ss(path));
    } catch (const std::exception& e) {
        show_message(e.what());
        return;
    }
    // The lines are parsed before they are shown, so a file saved with another number per row is
    // laid out anew. A failed read has returned above and left the old list in place.
    show_zh_list(::parse_zh_list(lines, lotto_kind()));
}

void ssjh_page::n_printzhClick() {
    // The list goes to a file of the data folder, written whole, then to the desktop's text viewer.
    std::string text;
    for (const std::string& line : pane_lines())
        text += line + "\r\n";
    std::string path;
    try {
        path = write_print_note(text);
    } catch (const std::exception& e) {
        show_message(e.what());
        return;
    }
    open_text_report(qs(path));
}

// The pane is not redrawn here; show_zh_list reads the count per row when the next list is shown.
void ssjh_page::n_zhgsClick() {
    if (!f_zh_gs)
        f_zh_gs = new Tf_zh_gs;
    f_zh_gs->ask_count_per_row(cp_datainfo.i_zhgl_zh_count_per_row);
}

// A cancelled question changes nothing. The pane's text and the lines to remove are parsed under
// the same lottery kind, so both sides are compared in the same form.
void ssjh_page::n_removezhClick() {
    const std::optional<std::vector<std::string>> removed = services().ask_removal_lines(main_count);
    if (!removed)
        return;
    show_zh_list(zh_remove(parse_zh_list(), ::parse_zh_list(*removed, lotto_kind())));
}

void ssjh_page::n_jqysClick() {
    const std::optional<std::vector<std::string>> lines = services().ask_set_operation_lines();
    if (!lines)
        return;
    // Each line that isn't blank becomes one combination without its outer blanks, so " 123 "
    // gives "123". The lines do not pass through parse_zh_list, and an answer of blank lines
    // empties the pane.
    std::vector<std::string> combinations;
    for (const std::string& line : *lines)
        if (!trim_text(line).empty())
            combinations.emplace_back(trim_text(line));
    show_zh_list(combinations);
}

// Hands the search dialog a copy of the item with the controls' present values laid over it. The
// search can change that copy freely, and leaving the dialog without a result keeps the plan as it
// was.
void ssjh_page::b_ssjh_searchClick() {
    if (lb_ssjh_item_style->count() == 0)
        return;
    if (selected_item() < 0)
        lb_ssjh_item_style->setCurrentRow(0);
    const tzhgl_ssjh_item_data* d = item();
    if (!d)
        return;
    if (!f_zhgl_searchgs)
        f_zhgl_searchgs = new Tf_zhgl_searchgs;
    Tf_zhgl_searchgs& dlg = *f_zhgl_searchgs;
    dlg.item_type = d->str_ssjh_item_type;
    dlg.item = *d;
    dlg.item.b_ssjh_style = static_cast<uint8_t>(combo_ssjh_style->currentIndex());
    dlg.item.i_ssjh_qs = e_ssjh_qs->value();
    dlg.item.i_ssjh_hmgs = e_ssjh_hmgs->value();
    dlg.item.i_ssjh_zq = e_ssjh_zq->value();
    dlg.item.b_ssjh_fix_qsq = cb_ssjh_fix_qsq->isChecked() ? 1 : 0;
    dlg.item.i_ssjh_fix_qsq = e_ssjh_fix_qsq->text().trimmed().toInt();
    dlg.sort = cb_ssjh_sort->isChecked();
    dlg.from001 = rb_ssjh_onlytoday->isChecked();
    dlg.style_text = ss(combo_ssjh_style->currentText());
    dlg.start_text = ss(e_ssjh_fix_qsq->text());
    // The dialog is reused, so the formula and the state text of an earlier search are cleared
    // before it opens.
    dlg.result_gs.clear();
    dlg.m_state->clear();
    // Counted after the copy has taken the controls' values, so the number fits the window that
    // will be searched. The state text then starts with the report's first line, followed for 30
    // periods by "运算期数：30期" and the progress line.
    const int32_t n = search_issue_count(dlg.item, dlg.from001);
    const QString head = m_ssjh->toPlainText().section(QLatin1Char('\n'), 0, 0);
    dlg.m_state->setPlainText(head + QStringLiteral("  运算期数：") + QString::number(n) +
                              QStringLiteral("期\n") + QStringLiteral("搜索进度："));
    if (dlg.exec() != 1)
        return;
    // The found formula goes through the edit and b_ssjh_applyClick, which stores it in the
    // current slot and runs it.
    e_ssjh_gs->setText(qs(dlg.result_gs));
    b_ssjh_applyClick();
}

void ssjh_page::b_refresh_vedioClick() {
    const QString url = qs(zhgl_web_url).trimmed();
    if (url.isEmpty()) {
        show_message("没有开奖视频的网址。");
        return;
    }
    if (!open_web_page(url))
        show_message("无法打开开奖视频网址：" + ss(url));
}

// The button's text is the state: ">>" means the draws are shown and a click hides them, "<<" the
// reverse. Code that shows or hides p_kj_info elsewhere must change the text too, or the next
// click does the opposite of what the button says.
void ssjh_page::p_ifshowClick() {
    const bool hide = p_ifshow->text() != QStringLiteral("<<");
    p_ifshow->setText(hide ? QStringLiteral("<<") : QStringLiteral(">>"));
    p_kj_info->setVisible(!hide);
}

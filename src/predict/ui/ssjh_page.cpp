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

#include "core/atomic_file.h"
#include "core/cp_styles.h"
#include "core/datainfo.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/plan_formula_library.h"
#include "core/system_params.h"
#include "core/text_list.h"
#include "predict/plan_conditions.h"
#include "predict/plan_config_file.h"
#include "predict/plan_items.h"
#include "predict/plan_page.h"
#include "predict/ui/plan_dialogs.h"
#include "predict/ui/plan_links.h"
#include "widgets/file_dialogs.h"
#include "widgets/module_services.h"
#include "widgets/named_widget.h"
#include "widgets/questions.h"
#include "widgets/shell_open.h"

namespace {

std::string ss(const QString& s) {
    return s.toStdString();
}

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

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
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect r = option.rect;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->fillRect(r, Qt::white);
        p->setPen(QColor(21, 19, 19));
        p->setBrush(QColor(247, 247, 255));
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
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QString text = index.data().toString();
        p->save();
        if (index.column() > 0) {
            if (option.state & QStyle::State_Selected)
                p->fillRect(option.rect, option.palette.highlight());
            p->setPen(option.state & QStyle::State_Selected ? option.palette.highlightedText().color()
                                                            : option.palette.text().color());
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
    e_ssjh_fix_qsq->installEventFilter(this);
    cb_ssjh_sort = named(new QCheckBox(QStringLiteral("将计算结果排序"), centre), "cb_ssjh_sort");
    cb_ssjh_nolong = named(new QCheckBox(QStringLiteral("省略显示超长结果"), centre), "cb_ssjh_nolong");
    cb_ssjh_getzh = named(new QCheckBox(QStringLiteral("显示组号结果"), centre), "cb_ssjh_getzh");
    for (QCheckBox* c : {cb_ssjh_sort, cb_ssjh_nolong, cb_ssjh_getzh})
        c->setChecked(true);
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
    // The formula search and the draw video come with the plan's combination pane.
    b_ssjh_search->setEnabled(false);
    b_refresh_vedio->setEnabled(false);
    m_ssjh = named(new QPlainTextEdit(centre), "m_ssjh");
    m_ssjh->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_ssjh->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_ssjh->setReadOnly(true);
    cv->addWidget(m_ssjh, 1);

    sg_ssjh_kjh = named(new QTableWidget(split), "sg_ssjh_kjh");
    sg_ssjh_kjh->horizontalHeader()->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignTop);
    sg_ssjh_kjh->verticalHeader()->hide();
    sg_ssjh_kjh->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sg_ssjh_kjh->setItemDelegate(new draw_delegate(sg_ssjh_kjh));
    split->setStretchFactor(1, 1);

    pm = named(new QMenu(this), "pm");
    pm->addAction(QStringLiteral("保存玩法计划配置"), this, [this] { n_ssjh_save_setClick(); });
    pm->addAction(QStringLiteral("载入玩法计划配置"), this, [this] { n_ssjh_load_setClick(); });
    pm->addSeparator();
    pm->addAction(QStringLiteral("计划群发设置"), this, [] { services().open_group_send_settings(); });
    pm->addSeparator();
    pm->addAction(QStringLiteral("预测转至过滤"), this, [this] { b_condClick(); });

    const auto rerun = [this] {
        if (!showing)
            run_ssjh();
    };
    connect(lb_ssjh_item_style, &QListWidget::itemClicked, this, [this] {
        show_ssjh_item();
        run_ssjh();
    });
    connect(b_ssjh_apply, &QPushButton::clicked, this, [this] { b_ssjh_applyClick(); });
    connect(combo_ssjh_fa, &QComboBox::activated, this, [this] { combo_ssjh_faChange(); });
    connect(combo_ssjh_style, &QComboBox::activated, this, rerun);
    connect(e_ssjh_hmgs, &QSpinBox::valueChanged, this, rerun);
    connect(e_ssjh_zq, &QSpinBox::valueChanged, this, rerun);
    connect(e_ssjh_qs, &QSpinBox::valueChanged, this, [this] {
        if (showing)
            return;
        set_window_start();
        run_ssjh();
    });
    for (QCheckBox* c : {cb_ssjh_sort, cb_ssjh_nolong, cb_ssjh_fix_qsq})
        connect(c, &QCheckBox::clicked, this, rerun);
    connect(cb_ssjh_getzh, &QCheckBox::clicked, this, rerun);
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

tzhgl_ssjh_item_data* ssjh_page::item() {
    const int i = selected_item();
    if (i < 0 || i >= int(zhgl_ssjh.items.size()))
        return nullptr;
    return &zhgl_ssjh.items[size_t(i)];
}

void ssjh_page::refill_items() {
    e_ssjh_fix_qsq->clear();
    lb_ssjh_item_style->clear();
    const int32_t count = listed_item_count(zhgl_ssjh);
    for (int32_t i = 0; i < count; ++i)
        lb_ssjh_item_style->addItem(qs(zhgl_ssjh.items[size_t(i)].str_ssjh_mm));
    if (count > 0)
        lb_ssjh_item_style->setCurrentRow(0);
    last_run.reset();
}

void ssjh_page::show_tab() {
    show_recent_draws();
    show_ssjh_item();
    run_ssjh();
}

void ssjh_page::show_recent_draws() {
    const std::vector<recent_draw_row> rows = recent_draw_rows();
    const bool lotto =
        cur_cp_index >= 0 && cur_cp_index < CP_KIND_COUNT && cp_styles[cur_cp_index].lotto_type == 1;
    // The header row stays in view as the grid's fixed row.
    sg_ssjh_kjh->clear();
    sg_ssjh_kjh->setColumnCount(2);
    sg_ssjh_kjh->setHorizontalHeaderLabels({QStringLiteral("期号"), QStringLiteral("开奖号")});
    sg_ssjh_kjh->setRowCount(int(rows.size()));
    const QFontMetrics fm(sg_ssjh_kjh->font());
    sg_ssjh_kjh->setColumnWidth(0, fm.horizontalAdvance(QStringLiteral(" 0526001 ")));
    sg_ssjh_kjh->setColumnWidth(
        1, fm.horizontalAdvance(lotto ? QStringLiteral("  01 02 03 04 05 06 07 08 09 10 11  ")
                                      : QStringLiteral(" 1234567 ")));
    sg_ssjh_kjh->setMinimumWidth(sg_ssjh_kjh->columnWidth(0) + sg_ssjh_kjh->columnWidth(1) +
                                 sg_ssjh_kjh->verticalScrollBar()->sizeHint().width() +
                                 2 * sg_ssjh_kjh->frameWidth());
    const int height = 2 * fm.boundingRect(QStringLiteral("01")).height() + 10;
    for (int r = 0; r < int(rows.size()); ++r) {
        sg_ssjh_kjh->setItem(r, 0, new QTableWidgetItem(qs(rows[size_t(r)].period)));
        sg_ssjh_kjh->setItem(r, 1, new QTableWidgetItem(qs(rows[size_t(r)].draw)));
        sg_ssjh_kjh->setRowHeight(r, height);
    }
    if (!rows.empty()) {
        sg_ssjh_kjh->setCurrentCell(int(rows.size()) - 1, 1);
        sg_ssjh_kjh->scrollToBottom();
    }
}

void ssjh_page::show_ssjh_item() {
    tzhgl_ssjh_item_data* d = item();
    if (!d)
        return;
    showing = true;
    combo_ssjh_style->setCurrentIndex(d->b_ssjh_style != 0 ? 1 : 0);
    combo_ssjh_style->setEnabled(true);
    combo_ssjh_fa->setCurrentIndex(std::min<int>(d->b_ssjh_fa, ZHGL_FORMULA_COUNT - 1));
    (zhgl_ssjh.bln_ssjh_from001 ? rb_ssjh_onlytoday : rb_ssjh_qs)->setChecked(true);
    const bool window = rb_ssjh_qs->isChecked();
    e_ssjh_qs->setEnabled(window);
    cb_ssjh_fix_qsq->setEnabled(window);
    normalise_shown_item(*d);
    e_ssjh_qs->setValue(d->i_ssjh_qs);
    e_ssjh_hmgs->setValue(d->i_ssjh_hmgs);
    e_ssjh_zq->setValue(d->i_ssjh_zq);
    cb_ssjh_fix_qsq->setChecked(d->b_ssjh_fix_qsq == 1);
    cb_ssjh_sort->setChecked(zhgl_ssjh.bln_ssjh_sort);
    cb_ssjh_nolong->setChecked(zhgl_ssjh.bln_ssjh_nolong);
    cb_ssjh_getzh->setChecked(zhgl_ssjh.bln_ssjh_getzh);
    e_ssjh_fix_qsq->setText(QString::number(d->i_ssjh_fix_qsq));
    if (e_ssjh_fix_qsq->text().size() < 7)
        set_window_start();
    e_ssjh_gs->setText(qs(d->gs[size_t(combo_ssjh_fa->currentIndex())]));
    if (const std::optional<uint8_t> fixed = fixed_style_of(d->str_ssjh_item_type)) {
        combo_ssjh_style->setCurrentIndex(*fixed);
        combo_ssjh_style->setEnabled(false);
    }
    showing = false;
}

void ssjh_page::set_window_start() {
    if (const std::optional<int64_t> period = window_start_period(e_ssjh_qs->value()))
        e_ssjh_fix_qsq->setText(QString::number(*period));
}

void ssjh_page::run_ssjh() {
    tzhgl_ssjh_item_data* d = item();
    if (!d)
        return;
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
    d->i_ssjh_fix_qsq = e_ssjh_fix_qsq->text().trimmed().toInt();
    zhgl_ssjh.bln_ssjh_sort = cb_ssjh_sort->isChecked();
    zhgl_ssjh.bln_ssjh_nolong = cb_ssjh_nolong->isChecked();
    zhgl_ssjh.bln_ssjh_getzh = cb_ssjh_getzh->isChecked();
    last_run =
        ::run_ssjh(*d, {zhgl_ssjh.bln_ssjh_sort, zhgl_ssjh.bln_ssjh_nolong, rb_ssjh_onlytoday->isChecked()});
    QStringList lines;
    for (const std::string& line : last_run->lines)
        lines << qs(line);
    m_ssjh->setPlainText(lines.join(QLatin1Char('\n')));
}

void ssjh_page::b_ssjh_applyClick() {
    if (tzhgl_ssjh_item_data* d = item())
        d->gs[size_t(combo_ssjh_fa->currentIndex())] = ss(e_ssjh_gs->text());
    run_ssjh();
}

void ssjh_page::combo_ssjh_faChange() {
    if (tzhgl_ssjh_item_data* d = item())
        e_ssjh_gs->setText(qs(d->gs[size_t(combo_ssjh_fa->currentIndex())]));
    run_ssjh();
}

void ssjh_page::b_ssjh_randClick() {
    // The generator of a random formula comes with the formula search; the range is all there is.
    if (tzhgl_ssjh_item_data* d = item())
        (void)get_item_value_range(d->str_ssjh_item_type);
}

void ssjh_page::radio_click() {
    const bool window = rb_ssjh_qs->isChecked();
    e_ssjh_qs->setEnabled(window);
    cb_ssjh_fix_qsq->setEnabled(window);
    zhgl_ssjh.bln_ssjh_from001 = rb_ssjh_onlytoday->isChecked();
    run_ssjh();
}

void ssjh_page::e_ssjh_fix_qsqClick() {
    if (const std::optional<QString> period = services().choose_period())
        e_ssjh_fix_qsq->setText(*period);
    run_ssjh();
}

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

std::vector<std::string> ssjh_page::plan_lines() const {
    std::vector<std::string> lines;
    for (const QString& line : m_ssjh->toPlainText().split(QLatin1Char('\n')))
        lines.push_back(ss(line));
    return lines;
}

void ssjh_page::b_ssjh_savegsClick() {
    const tzhgl_ssjh_item_data* d = item();
    if (!d)
        return;
    const std::vector<std::string> lines = plan_lines();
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
    if (!open_document(qs(path)))
        show_message("计划结果已保存到" + path + "，但没有可以打开它的程序。");
}

void ssjh_page::deliver_plan() {
    // Plans go only to the clipboard: pasting into other programs' windows is left to the user.
    QApplication::clipboard()->setText(m_ssjh->toPlainText());
    std::string titles;
    for (const std::string& t : deliver_titles(cp_datainfo.str_deliver_qqlist))
        titles += (titles.empty() ? "" : "、") + t;
    show_message(titles.empty() ? std::string("当前计划已复制到剪贴板。")
                                : "当前计划已复制到剪贴板，请粘贴到以下窗口发送：" + titles);
}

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
        if (!load_plan_config(ss(path), zhgl_ssjh))
            return;
    } catch (const std::exception& e) {
        show_message(e.what());
        return;
    }
    // The back-test waits until an item is chosen.
    refill_items();
}

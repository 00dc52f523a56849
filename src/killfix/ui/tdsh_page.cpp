#include "killfix/ui/tdsh_page.h"

#include <QComboBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/convert.h"
#include "core/globals.h"
#include "core/messages.h"
#include "killfix/backtest.h"
#include "killfix/formula_order.h"
#include "killfix/scheme_files.h"
#include "killfix/tdsh_view.h"
#include "killfix/ui/tdsh_grid_view.h"
#include "widgets/combo_items.h"
#include "widgets/module_services.h"
#include "widgets/questions.h"
#include "widgets/wait_box.h"

namespace {

QString part_name(const tdsh_tab_info& info, const char* prefix, const char* suffix) {
    return QString::fromLatin1(prefix) + QString::fromLatin1(info.code) + QString::fromLatin1(suffix);
}

// The 辅助输入 button of each tab, in page order.
constexpr const char* fzsr_names[TDSH_TAB_COUNT] = {"Button2", "Button5", "Button8", "Button4",
                                                    "Button6", "Button7", "Button9", "Button11"};

} // namespace

QAction* add_menu_item(QMenu* menu, const char* name, const char* caption) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromLatin1(name));
    a->setEnabled(false);
    return a;
}

void connect_menu_item(QAction* item, QObject* context, std::function<void()> operation) {
    item->setEnabled(true);
    QObject::connect(item, &QAction::triggered, context, std::move(operation));
}

tdsh_page::tdsh_page(tdsh_tab tab, QWidget* parent)
    : module_page(part_name(tab_info(tab), "ts_", ""), QString::fromUtf8(tab_info(tab).caption), parent),
      info(tab_info(tab)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    sg = new tdsh_grid_view(info.tab, this);
    sg->setObjectName(part_name(info, "sg_", ""));
    sg->setProperty("tag", 99);
    sg->setContextMenuPolicy(Qt::CustomContextMenu);
    column->addWidget(sg, 1);

    gb = new QGroupBox(this);
    gb->setObjectName(part_name(info, "gb_", ""));
    column->addWidget(gb);
    grid = new QGridLayout(gb);
    cb_qsq = add_chooser(part_name(info, "cb_", "_qsq"), QStringLiteral("起始期"), false);
    cb_fa = add_chooser(part_name(info, "cb_", "_fa"), QStringLiteral("当前方案"), false);
    for (const char* s :
         {"方案一", "方案二", "方案三", "方案四", "方案五", "方案六", "方案七", "方案八", "方案九", "方案十"})
        cb_fa->addItem(QString::fromUtf8(s));
    cb_gsgs = add_chooser(part_name(info, "cb_", "_gsgs"), QString::fromUtf8(info.count_label), true);
    if (*info.list_label) {
        cb_lbxs = add_chooser(part_name(info, "cb_", "_lbxs"), QString::fromUtf8(info.list_label), false);
        cb_lbxs->addItems(
            {QStringLiteral("常规显示"), QStringLiteral("按频率从低到高"), QStringLiteral("按频率从高到低")});
    }
    for (QComboBox* box : {cb_qsq, cb_fa, cb_gsgs})
        box->setEnabled(info.choosers_enabled);

    cb_number = new QComboBox(gb);
    cb_number->setObjectName(QString::fromLatin1(info.number_combo));
    cb_number->setEditable(true);
    grid->addWidget(cb_number, 2, 0);
    e_edit = new QLineEdit(gb);
    e_edit->setObjectName(part_name(info, "e_", ""));
    QFont big = e_edit->font();
    big.setPixelSize(16);
    e_edit->setFont(big);
    grid->addWidget(e_edit, 2, 1, 1, 5);

    auto place = [&](QPushButton* b, int col) {
        grid->addWidget(b, 3, col);
        return b;
    };
    b_fzsr = place(add_button(fzsr_names[static_cast<int>(info.tab)], "辅助输入"), 0);
    b_save = place(add_button(qPrintable(part_name(info, "b_", "_save")), "确认修改"), 1);
    b_start = place(add_button(qPrintable(part_name(info, "b_", "_start")), "开始分析"), 2);
    if (info.tab != tdsh_tab::xtjs) {
        // Dialog openers stay disabled until their tab's dialog connects them.
        b_gsss = place(add_button(qPrintable(part_name(info, "b_", "_gsss")), "单个公式搜索"), 3);
        b_rebuildfa = place(add_button(qPrintable(part_name(info, "b_", "_rebuildfa")), "优化当前方案"), 4);
        b_gsss->setEnabled(false);
        b_rebuildfa->setEnabled(false);
    }
    for (int c = 0; c < 6; ++c)
        grid->setColumnStretch(c, 1);
    extra_row = new QHBoxLayout;
    grid->addLayout(extra_row, 4, 0, 1, 6);

    m_hm = new QPlainTextEdit(gb);
    m_hm->setObjectName(part_name(info, "m_", "_hm"));
    m_hm->setReadOnly(true);
    m_hm->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QPalette money = m_hm->palette();
    money.setColor(QPalette::Base, QColor(192, 220, 192));
    m_hm->setPalette(money);
    m_hm->setMinimumWidth(QFontMetrics(m_hm->font()).horizontalAdvance(QLatin1Char('0')) * 44);
    m_hm->setMaximumHeight(QFontMetrics(m_hm->font()).height() * 5 + 20);
    grid->addWidget(m_hm, 0, 6, 5, 3);
    pb = new QProgressBar(gb);
    pb->setObjectName(part_name(info, "pb_", ""));
    pb->setRange(0, 100);
    pb->setValue(0);
    grid->addWidget(pb, 5, 0, 1, 9);

    connect(b_start, &QPushButton::clicked, this, &tdsh_page::start_clicked);
    connect(b_save, &QPushButton::clicked, this, &tdsh_page::save_clicked);
    connect(b_fzsr, &QPushButton::clicked, this, &tdsh_page::fzsr_clicked);
    // Only a user's choice runs a handler; choices set by program change nothing else.
    connect(cb_qsq, &QComboBox::activated, this, [this] { run_engine(); });
    connect(cb_fa, &QComboBox::activated, this, &tdsh_page::scheme_changed);
    if (cb_lbxs)
        connect(cb_lbxs, &QComboBox::activated, this, &tdsh_page::scheme_changed);
    connect(cb_gsgs, &QComboBox::activated, this, &tdsh_page::gsgs_changed);
    connect(cb_gsgs->lineEdit(), &QLineEdit::textEdited, this, &tdsh_page::gsgs_changed);
    connect(cb_number, &QComboBox::activated, this, &tdsh_page::number_changed);
    connect(cb_number->lineEdit(), &QLineEdit::textEdited, this, &tdsh_page::number_changed);
    connect(sg, &tdsh_grid_view::row_pressed, this, &tdsh_page::row_pressed);
    connect(sg, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (grid_menu)
            grid_menu->popup(sg->viewport()->mapToGlobal(at));
    });
}

QComboBox* tdsh_page::add_chooser(const QString& name, const QString& label, bool editable) {
    auto* box = new QComboBox(gb);
    box->setObjectName(name);
    box->setEditable(editable);
    grid->addWidget(new QLabel(label, gb), 0, next_column);
    grid->addWidget(box, 1, next_column);
    ++next_column;
    return box;
}

QPushButton* tdsh_page::add_button(const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), gb);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QPushButton* tdsh_page::add_extra_button(const char* name, const char* caption) {
    QPushButton* b = add_button(name, caption);
    b->setEnabled(false);
    extra_row->addWidget(b);
    return b;
}

void tdsh_page::add_result_buttons(const result_buttons& names) {
    if (names.convtocond) {
        b_convtocond = add_extra_button(names.convtocond, names.convtocond_caption);
        b_convtocond->setVisible(names.convtocond_shown);
    }
    if (names.dcsj)
        b_dcsj = add_extra_button(names.dcsj, names.dcsj_caption);
    if (names.collect)
        b_collect = add_extra_button(names.collect, "收集当前公式");
    if (names.dr)
        b_dr = add_extra_button(names.dr, "导入公式文件");
    if (names.savegsz)
        b_savegsz = add_extra_button(names.savegsz, "保存公式组");
    if (names.more) {
        b_more = add_extra_button(names.more, "更多操作");
        b_more->installEventFilter(this);
        if (names.more_by_run)
            enable_after_run(b_more);
        else
            b_more->setEnabled(true);
    }
    if (names.jq) {
        b_jq = add_extra_button(names.jq, names.jq_caption);
        b_jq->setVisible(names.jq_shown);
    }
    if (names.filter) {
        b_filter = add_extra_button(names.filter, "过滤条件");
        b_filter->setVisible(false);
    }
}

void tdsh_page::connect_filter(std::function<void()> hand_over) {
    b_filter->setEnabled(true);
    connect(b_filter, &QPushButton::clicked, this, std::move(hand_over));
}

void tdsh_page::search_without_dialog() {
    b_gsss->setEnabled(true);
    b_rebuildfa->setEnabled(true);
    connect(b_gsss, &QPushButton::clicked, this, &tdsh_page::save_clicked);
    connect(b_rebuildfa, &QPushButton::clicked, this, [this] {
        show_formula();
        save_clicked();
    });
}

void tdsh_page::set_memo_hint(const char* word) {
    m_hm->setPlainText(QStringLiteral("单击上面表格中的某一行，在这里便可显示相\n应期的%"
                                      "1列表。单击预测期一行，便可显示\n对未来的%1情况。")
                           .arg(QString::fromUtf8(word)));
}

bool tdsh_page::eventFilter(QObject* target, QEvent* event) {
    // 更多操作 opens its menu on the press of any mouse button; its click does nothing.
    if (target == b_more && event->type() == QEvent::MouseButtonPress && b_more->isEnabled()) {
        pop_menu_under(b_more);
        return true;
    }
    return module_page::eventFilter(target, event);
}

void tdsh_page::pop_menu_under(QPushButton* b) {
    if (grid_menu)
        grid_menu->popup(b->mapToGlobal(QPoint(0, b->height())));
}

int32_t tdsh_page::count_value() const {
    return str_to_int(cb_gsgs->currentText().toStdString());
}

void tdsh_page::fill_counts(int32_t capacity, int32_t n) {
    fill_combo_quietly(cb_gsgs, number_items(capacity), -1);
    {
        const QSignalBlocker quiet(cb_gsgs);
        cb_gsgs->setEditText(QString::number(n));
    }
    fill_combo_quietly(cb_number, number_items(n), 0);
}

void tdsh_page::data_changed() {
    const std::vector<std::string> periods = start_period_items(*work_dm);
    fill_combo_quietly(cb_qsq, periods, default_start_index(static_cast<int32_t>(periods.size())));
}

void tdsh_page::show_formula() {
    const int32_t s = cb_fa->currentIndex();
    const int32_t n = str_to_int(cb_number->currentText().toStdString());
    e_edit->setText(QString::fromStdString(info.table->slot(s, n - 1)));
}

void tdsh_page::show_first_formula() {
    {
        const QSignalBlocker quiet(cb_number);
        cb_number->setCurrentIndex(0);
        cb_number->setEditText(QStringLiteral("1"));
    }
    show_formula();
}

void tdsh_page::gsgs_changed() {
    if (cb_gsgs->currentText().isEmpty())
        return;
    const int32_t n = count_value();
    fill_combo_quietly(cb_number, number_items(n), 0);
    if (info.tab == tdsh_tab::selfsh)
        show_formula();
    run_engine();
}

void tdsh_page::number_changed() {
    if (!cb_number->currentText().isEmpty())
        show_formula();
}

void tdsh_page::scheme_changed() {
    show_formula();
    run_engine();
}

void tdsh_page::save_clicked() {
    const int32_t s = cb_fa->currentIndex();
    const int32_t n = str_to_int(cb_number->currentText().toStdString());
    if (store_formula(s, n, e_edit->text().toStdString()))
        run_engine();
}

bool tdsh_page::store_formula(int32_t s, int32_t n, const std::string& text) {
    info.table->slot(s, n - 1) = text;
    write_scheme_file(number_tab_path(info.tab, cur_cp_index), *info.table, info.capacity);
    return true;
}

void tdsh_page::fzsr_clicked() {
    if (const std::optional<QString> text = services().ask_formula_input())
        e_edit->setText(*text);
}

void tdsh_page::start_clicked() {
    if (running())
        stop();
    else
        run_engine();
}

void tdsh_page::stop() {
    if (!active)
        return;
    active->cancel = true;
    stop_asked = true;
}

void tdsh_page::set_running(bool on) {
    // A run disables what is enabled and gives back exactly that.
    if (on) {
        for (QWidget* w : gb->findChildren<QWidget*>())
            if (w != b_start && w != pb && w->isEnabled()) {
                w->setEnabled(false);
                disabled_by_run.emplace_back(w);
            }
    } else {
        for (const QPointer<QWidget>& w : disabled_by_run)
            if (w)
                w->setEnabled(true);
        disabled_by_run.clear();
    }
    b_start->setText(on ? QStringLiteral("停止分析") : QStringLiteral("开始分析"));
}

void tdsh_page::run_engine() {
    if (!has_engine() || running() || cb_qsq->count() == 0)
        return;
    tdsh_run run;
    run.scheme = cb_fa->currentIndex();
    run.start_period = str_to_int(cb_qsq->currentText().toStdString());
    run.formula_count = count_value();
    run.list_mode = cb_lbxs ? cb_lbxs->currentIndex() : 0;
    run.indicator = run_indicator();
    run.threads = default_worker_threads();
    walk_control control;
    run.control = &control;
    const int32_t total = run.formula_count;
    run.wait = [this, total](walk_control& c) {
        // While a run waits, only 停止分析 takes input: nothing else may start or change the table.
        const input_gate gate(b_start);
        QEventLoop loop;
        QTimer tick;
        tick.setInterval(20);
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            pb->setValue(static_cast<int>(c.done.load() * 100 / std::max(total, 1)));
            if (c.finished)
                loop.quit();
        });
        tick.start();
        loop.exec();
    };
    active = &control;
    stop_asked = false;
    set_running(true);
    pb->setValue(0);
    tdsh_grid g;
    try {
        g = analyse(run);
    } catch (...) {
        active = nullptr;
        set_running(false);
        throw;
    }
    active = nullptr;
    set_running(false);
    // A stop keeps the last grid, also when the workers had already started every formula.
    if (g.cancelled || stop_asked)
        return;
    pb->setValue(100);
    const std::string failure = g.failure;
    sg->show_grid(std::move(g));
    enable_connected();
    after_run();
    if (!failure.empty())
        show_message(failure);
}

tdsh_grid tdsh_page::analyse(const tdsh_run& run) const {
    return analyse_tab(info.tab, run);
}

void tdsh_page::enable_after_run(QPushButton* b) {
    run_enables.emplace_back(b);
}

void tdsh_page::enable_connected() {
    for (const QPointer<QPushButton>& b : run_enables)
        if (b)
            b->setEnabled(true);
}

void tdsh_page::row_pressed(int row) {
    const tdsh_grid& g = sg->grid_model()->grid();
    const std::optional<std::string> line =
        tdsh_row_list(info.tab, g, row, count_value(), tdsh_memo_span(info.tab), main_count);
    if (!line)
        return;
    m_hm->setPlainText(QString::fromStdString(*line));
    m_hm->moveCursor(QTextCursor::Start);
    row_listed();
}

namespace {

// Yes descending, No ascending, nothing on Cancel.
std::optional<bool> ask_order(QWidget* parent, const char* what) {
    const QString text =
        QStringLiteral("选择\"是\"则按%1从高到低的顺序排列，选择\"否\"则按%1从低到高的顺序排列")
            .arg(QString::fromUtf8(what));
    switch (ask_yes_no_cancel(parent, QStringLiteral("选择"), text)) {
    case question_answer::yes:
        return true;
    case question_answer::no:
        return false;
    default:
        return std::nullopt;
    }
}

} // namespace

void tdsh_page::sort_by_accuracy() {
    const std::optional<bool> descending = ask_order(this, "准确率");
    if (!descending)
        return;
    if (info.tab != tdsh_tab::selfsh)
        run_engine();
    const std::vector<int32_t> order =
        accuracy_order(info.tab, sg->grid_model()->grid(), count_value(), *descending);
    // The new order into the scheme, then the number chooser's handler and 确认修改.
    reorder_scheme(*info.table, cb_fa->currentIndex(), order);
    number_changed();
    save_clicked();
}

void tdsh_page::sort_by_frequency() {
    const int row = sg->currentIndex().row();
    if (row < 1 || row > sg->grid_model()->grid().periods + 1) {
        show_message("请先在上面图表中选中排序要依据的那一期所在行。");
        return;
    }
    const std::optional<bool> descending = ask_order(this, "频率");
    if (!descending)
        return;
    const int col = sg->currentIndex().column();
    if (info.tab != tdsh_tab::selfsh) {
        run_engine();
        sg->setCurrentIndex(sg->model()->index(row, std::max(col, 0)));
    }
    const std::vector<int32_t> order =
        frequency_order(info.tab, sg->grid_model()->grid(), row, count_value(), *descending, value_names());
    reorder_scheme(*info.table, cb_fa->currentIndex(), order);
    number_changed();
    save_clicked();
}

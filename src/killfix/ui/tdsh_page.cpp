/*
 * Builds one tab of the workbench from its table row and runs that tab's back-test. The formulas
 * live in info.table, by scheme and number; the edit box shows one of them, and a save puts the
 * text back, writes the tab's file if it has one and runs the back-test again. run_engine collects
 * the choosers' values, waits in a local event loop while the work goes on, then gives the result
 * to the grid, where a pressed row is listed in the memo. A non-null active marks a run under way
 * and keeps a second one from starting.
 */
#include "killfix/ui/tdsh_page.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "core/convert.h"
#include "core/globals.h"
#include "core/messages.h"
#include "formula/interpreter/interpreter.h"
#include "killfix/backtest.h"
#include "killfix/formula_generators.h"
#include "killfix/scheme_files.h"
#include "killfix/scs_file.h"
#include "killfix/tdsh_view.h"
#include "killfix/ui/sh_pltj_dialog.h"
#include "killfix/ui/tdsh_dctj_dialog.h"
#include "killfix/ui/tdsh_grid_view.h"
#include "widgets/combo_items.h"
#include "widgets/file_dialogs.h"
#include "widgets/module_services.h"
#include "widgets/value_dialogs.h"
#include "widgets/wait_box.h"

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// The tab's code sits in the middle of the object name: "cb_", a code x and "_fa" give cb_x_fa.
QString part_name(const tdsh_tab_info& info, const char* prefix, const char* suffix) {
    return QString::fromLatin1(prefix) + QString::fromLatin1(info.code) + QString::fromLatin1(suffix);
}

std::vector<std::string> numbers_up_to(int32_t n) {
    std::vector<std::string> items;
    for (int32_t i = 1; i <= n; ++i)
        items.push_back(std::to_string(i));
    return items;
}

// The 辅助输入 button of each tab, in page order.
constexpr const char* fzsr_names[TDSH_TAB_COUNT] = {"Button2", "Button5", "Button8", "Button4",
                                                    "Button6", "Button7", "Button9", "Button11"};

const char* memo_word(tdsh_tab tab) {
    switch (tab) {
    case tdsh_tab::hmtd:
    case tdsh_tab::fqtd:
        return "定胆";
    case tdsh_tab::hmsw:
        return "杀尾";
    case tdsh_tab::ddtj:
        return "大底";
    default:
        return "杀号";
    }
}

} // namespace

// The chooser connections come last, after the boxes are made and filled, so nothing set here can
// start a back-test. info is held by reference, so the tab's table row must outlive the page.
tdsh_page::tdsh_page(const tdsh_tab_info& tab, QWidget* parent) : QWidget(parent), info(tab) {
    setObjectName(part_name(info, "ts_", ""));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    sg = new tdsh_grid_view(info.tab, this);
    sg->setObjectName(part_name(info, "sg_", ""));
    sg->setProperty("tag", 99);
    column->addWidget(sg, 1);

    gb = new QGroupBox(this);
    gb->setObjectName(part_name(info, "gb_", ""));
    column->addWidget(gb);
    auto* grid = new QGridLayout(gb);
    auto chooser = [&](const QString& name, const QString& label, int col, bool editable) {
        auto* box = new QComboBox(gb);
        box->setObjectName(name);
        box->setEditable(editable);
        grid->addWidget(new QLabel(label, gb), 0, col);
        grid->addWidget(box, 1, col);
        return box;
    };
    cb_qsq = chooser(part_name(info, "cb_", "_qsq"), QStringLiteral("起始期"), 0, false);
    cb_fa = chooser(part_name(info, "cb_", "_fa"), QStringLiteral("当前方案"), 1, false);
    for (const char* s :
         {"方案一", "方案二", "方案三", "方案四", "方案五", "方案六", "方案七", "方案八", "方案九", "方案十"})
        cb_fa->addItem(QString::fromUtf8(s));
    cb_gsgs = chooser(part_name(info, "cb_", "_gsgs"), QString::fromUtf8(info.count_label), 2, true);
    // The first free column after the three fixed choosers. A tab with a list label uses 3 for it
    // and 4 for a chooser of its own; without a label its own chooser goes in 3.
    int next = 3;
    if (*info.list_label) {
        cb_lbxs = chooser(part_name(info, "cb_", "_lbxs"), QString::fromUtf8(info.list_label), next++, false);
        // An item's position goes to the engine as list_mode, 0 to 2, so the order here carries
        // meaning and must not be changed for display alone.
        cb_lbxs->addItems(
            {QStringLiteral("常规显示"), QStringLiteral("按频率从低到高"), QStringLiteral("按频率从高到低")});
    }
    if (info.tab == tdsh_tab::ddtj) {
        cb_style = chooser(QStringLiteral("cb_ddtj_style"), QStringLiteral("大底类型"), next++, false);
        for (int32_t s = 0; s < DDTJ_STYLE_COUNT; ++s)
            cb_style->addItem(QString::fromUtf8(ddtj_style(s).name));
    }
    if (info.tab == tdsh_tab::xtjs) {
        combo_zb = chooser(QStringLiteral("combo_xtjs_zb"), QStringLiteral("指标"), next++, false);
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

    auto button = [&](const QString& name, const QString& caption, int row, int col) {
        auto* b = new QPushButton(caption, gb);
        b->setObjectName(name);
        grid->addWidget(b, row, col);
        return b;
    };
    // The name is looked up by the tab's enum value, so fzsr_names must keep the order of
    // tdsh_tab.
    b_fzsr =
        button(QString::fromLatin1(fzsr_names[static_cast<int>(info.tab)]), QStringLiteral("辅助输入"), 3, 0);
    b_save = button(part_name(info, "b_", "_save"), QStringLiteral("确认修改"), 3, 1);
    b_start = button(part_name(info, "b_", "_start"), QStringLiteral("开始分析"), 3, 2);
    b_gsss = button(part_name(info, "b_", "_gsss"), QStringLiteral("单个公式搜索"), 3, 3);
    b_rebuildfa = button(part_name(info, "b_", "_rebuildfa"), QStringLiteral("优化当前方案"), 3, 4);
    b_filter = button(part_name(info, "b_", "_filter"), QStringLiteral("过滤条件"), 3, 5);
    b_filter->hide();
    // The formula search dialog is not built yet on the tabs that open it.
    const bool no_dialog = info.tab == tdsh_tab::hmsh || info.tab == tdsh_tab::hmtd;
    b_gsss->setEnabled(no_dialog);
    b_rebuildfa->setEnabled(no_dialog);
    if (info.tab == tdsh_tab::xtjs) {
        b_gsss->hide();
        b_rebuildfa->hide();
    }
    // On 自定义杀 this depends on a file having been loaded or generated; selfsh_enable switches the
    // button on once there is one.
    b_start->setEnabled(has_engine());
    b_save->setEnabled(info.tab != tdsh_tab::selfsh);
    b_gsss->setEnabled(b_gsss->isEnabled() && info.tab != tdsh_tab::selfsh);

    m_hm = new QPlainTextEdit(gb);
    m_hm->setObjectName(part_name(info, "m_", "_hm"));
    m_hm->setReadOnly(info.tab != tdsh_tab::ddtj);
    m_hm->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QPalette money = m_hm->palette();
    money.setColor(QPalette::Base, QColor(192, 220, 192));
    m_hm->setPalette(money);
    const QString word = QString::fromUtf8(memo_word(info.tab));
    m_hm->setPlainText(QStringLiteral("单击上面表格中的某一行，在这里便可显示相\n应期的%"
                                      "1列表。单击预测期一行，便可显示\n对未来的%1情况。")
                           .arg(word));
    m_hm->setMaximumHeight(QFontMetrics(m_hm->font()).height() * 4 + 10);
    grid->addWidget(m_hm, 0, 6, 4, 3);
    if (info.tab == tdsh_tab::selfsh) {
        auto field = [&](const char* name, const char* label, int col) {
            auto* e = new QLineEdit(gb);
            e->setObjectName(QString::fromLatin1(name));
            e->setReadOnly(true);
            e->setEnabled(false);
            grid->addWidget(new QLabel(QString::fromUtf8(label), gb), 5, col);
            grid->addWidget(e, 6, col);
            return e;
        };
        e_selfsh_zb = field("e_selfsh_zb", "指标代码", 0);
        e_selfsh_zb_caption = field("e_selfsh_zb_caption", "指标名称", 1);
        e_qzfrom = field("e_qzfrom", "", 2);
        e_qzto = field("e_qzto", "<=指标取值范围<=", 3);
        b_selfgs_gene = button(QStringLiteral("b_selfgs_gene"), QStringLiteral("产生指标杀值"), 6, 4);
        connect(b_selfgs_gene, &QPushButton::clicked, this, &tdsh_page::selfgs_gene_clicked);
        b_selfsh_load = button(QStringLiteral("b_selfsh_load"), QStringLiteral("载入指标杀值"), 6, 5);
        connect(b_selfsh_load, &QPushButton::clicked, this, &tdsh_page::selfsh_load_clicked);
    }
    if (info.tab == tdsh_tab::hmsh)
        connect(button(QStringLiteral("b_hmsh_dctj"), QStringLiteral("随机统计演绎"), 5, 0),
                &QPushButton::clicked, this,
                [this] { show_tdsh_dctj(backtest_periods(cb_qsq->count(), cb_qsq->currentIndex())); });
    if (info.tab == tdsh_tab::selfsh)
        connect(button(QStringLiteral("b_selfsh_tj"), QStringLiteral("多方案统计"), 6, 6),
                &QPushButton::clicked, this, [this] { show_sh_pltj(selfsh_zb, selfsh_qzfrom, selfsh_qzto); });
    // Both wait for a listed row: row_pressed finds them again by these names, so a button renamed
    // here alone would stay disabled.
    if (info.tab == tdsh_tab::ddtj)
        for (auto [name, caption, col] :
             {std::tuple{"b_ddtj_convtocond", "形成条件", 0}, {"b_ddtj_zztz", "转至投注", 1}})
            button(QString::fromLatin1(name), QString::fromUtf8(caption), 5, col)->setEnabled(false);
    pb = new QProgressBar(gb);
    pb->setObjectName(part_name(info, "pb_", ""));
    pb->setRange(0, 100);
    pb->setValue(0);
    grid->addWidget(pb, 4, 0, 1, 9);

    connect(b_start, &QPushButton::clicked, this, &tdsh_page::start_clicked);
    connect(b_save, &QPushButton::clicked, this, &tdsh_page::save_clicked);
    connect(b_fzsr, &QPushButton::clicked, this, &tdsh_page::fzsr_clicked);
    if (no_dialog) {
        // Without a dialog both store a formula and run 确认修改: the search keeps the typed text,
        // the optimisation puts the stored one back first.
        connect(b_gsss, &QPushButton::clicked, this, &tdsh_page::save_clicked);
        connect(b_rebuildfa, &QPushButton::clicked, this, [this] {
            show_formula();
            save_clicked();
        });
    }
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
}

// Decides whether 开始分析 starts out enabled and whether run_engine does anything. On 自定义杀 the file
// name doubles as the mark that an indicator is loaded.
bool tdsh_page::has_engine() const {
    // 大底推荐 and 常用指标荐杀 have their own back-tests, 自定义杀 needs a loaded indicator scheme.
    if (info.tab == tdsh_tab::selfsh)
        return !selfsh_fa_file.empty();
    return info.tab != tdsh_tab::ddtj && info.tab != tdsh_tab::xtjs;
}

// Reads the text and not the index, because a count can be typed as well as picked.
int32_t tdsh_page::count_value() const {
    return str_to_int(cb_gsgs->currentText().toStdString());
}

// With capacity 100 and n 20 the count chooser offers 1 to 100 and reads 20, while the number
// chooser offers 1 to 20.
void tdsh_page::fill_counts(int32_t capacity, int32_t n) {
    fill_combo_quietly(cb_gsgs, numbers_up_to(capacity), -1);
    {
        const QSignalBlocker quiet(cb_gsgs);
        cb_gsgs->setEditText(QString::number(n));
    }
    fill_combo_quietly(cb_number, numbers_up_to(n), 0);
}

void tdsh_page::show_formula() {
    const int32_t s = cb_fa->currentIndex();
    const int32_t n = str_to_int(cb_number->currentText().toStdString());
    // Numbers count from 1 and slots from 0: the third scheme with number 5 reads slot(2, 4). Text
    // typed but not saved is replaced.
    e_edit->setText(qs(info.table->slot(s, n - 1)));
}

void tdsh_page::gsgs_changed() {
    // An empty box is what is left between deleting one count and typing the next, so the number
    // chooser and the grid wait for a digit.
    if (cb_gsgs->currentText().isEmpty())
        return;
    const int32_t n = count_value();
    // The number list follows the count and goes back to its first item, so a number above the new
    // count cannot stay chosen: going from 20 to 10 drops 11 to 20.
    fill_combo_quietly(cb_number, numbers_up_to(n), 0);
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

// 自定义杀 takes its own path because its file also carries the indicator and its range. On the other
// tabs the slot is set before the file is written, since the file is made from the table.
void tdsh_page::save_clicked() {
    if (info.tab == tdsh_tab::selfsh) {
        selfsh_save();
        return;
    }
    const int32_t s = cb_fa->currentIndex();
    const int32_t n = str_to_int(cb_number->currentText().toStdString());
    info.table->slot(s, n - 1) = e_edit->text().toStdString();
    // An empty stem marks a tab without a scheme file. Otherwise the path depends on the tab and
    // on cur_cp_index.
    if (*info.file_stem)
        write_scheme_file(number_tab_path(info.tab, cur_cp_index), *info.table, info.capacity);
    run_engine();
}

// Writes the whole file, not one formula: indicator and range come from the boxes, the formulas
// from the table, scheme by scheme. The edited text replaces its entry in that copy: with a
// capacity of 100, scheme index 2 and number 5 it lands at 2 * 100 + 4 = 204.
void tdsh_page::selfsh_save() {
    const int32_t s = cb_fa->currentIndex();
    const int32_t n = str_to_int(cb_number->currentText().toStdString());
    scs_content c;
    c.indicator = e_selfsh_zb->text().toStdString();
    c.name = e_selfsh_zb_caption->text().toStdString();
    c.from_text = e_qzfrom->text().toStdString();
    c.to_text = e_qzto->text().toStdString();
    for (int32_t scheme = 0; scheme < TDSH_SCHEMES; ++scheme)
        for (int32_t i = 0; i < info.capacity; ++i)
            c.formulas.push_back(info.table->slot(scheme, i));
    const std::string text = e_edit->text().toStdString();
    c.formulas[static_cast<size_t>(s) * info.capacity + (n - 1)] = text;
    // The slot takes the text once the file holds it.
    write_scs_file(selfsh_fa_file, c);
    info.table->slot(s, n - 1) = text;
    run_engine();
}

void tdsh_page::selfsh_load_clicked() {
    const QString path =
        open_file_dialog(this, QStringLiteral(" 打开自定义杀号存储文件"),
                         QStringLiteral("自定义杀号(*.scs)|*.scs"), QString::fromStdString(tdsh_folder()));
    if (path.isEmpty())
        return;
    // Read whole first: a file that fails leaves the tab as it was.
    const scs_content c = read_scs_file(path.toStdString());
    selfsh_fa_file = path.toStdString();
    selfsh_zb = c.indicator;
    selfsh_qzfrom = c.from;
    selfsh_qzto = c.to;
    // The list runs scheme by scheme, as selfsh_save writes it: with a capacity of 100, entry 100
    // is the first formula of the second scheme. It has to hold TDSH_SCHEMES times capacity
    // entries.
    for (int32_t scheme = 0; scheme < TDSH_SCHEMES; ++scheme)
        for (int32_t i = 0; i < info.capacity; ++i)
            info.table->slot(scheme, i) = c.formulas[static_cast<size_t>(scheme) * info.capacity + i];
    e_selfsh_zb_caption->setText(qs(c.name));
    {
        const QSignalBlocker quiet(cb_number);
        cb_number->setCurrentIndex(0);
        cb_number->setEditText(QStringLiteral("1"));
    }
    show_formula();
    selfsh_enable();
    e_selfsh_zb->setText(qs(selfsh_zb));
    e_qzfrom->setText(QString::number(selfsh_qzfrom));
    e_qzto->setText(QString::number(selfsh_qzto));
    run_engine();
}

// Callers set selfsh_fa_file first, so that a save has a file to write and has_engine lets the
// back-test run.
void tdsh_page::selfsh_enable() {
    b_save->setEnabled(true);
    b_start->setEnabled(true);
}

// Asks for an indicator, a range and a file name, writes a placeholder file and takes it over as
// loading would, then replaces the placeholders with random formulas and saves again. A back-test
// is started for each of the two sets.
void tdsh_page::selfgs_gene_clicked() {
    // Every answer is kept aside until the last dialog: a cancel anywhere leaves the tab, its
    // schemes and its file as they were.
    const std::optional<chosen_indicator> picked = services().choose_indicator();
    if (!picked)
        return;
    const std::string code = strip_spaces(picked->code.toStdString());
    int32_t min = 0, max = 0;
    if (!scs_indicator_range(code, min, max)) {
        show_message("公式有误");
        return;
    }
    if (!f_selfsh_set)
        f_selfsh_set = new Tf_selfsh_set;
    f_selfsh_set->setWindowTitle(QStringLiteral("取值范围"));
    f_selfsh_set->cb_qzfrom->setCurrentText(QString::number(min));
    f_selfsh_set->cb_qzto->setCurrentText(QString::number(max));
    if (f_selfsh_set->exec() != QDialog::Accepted)
        return;
    const QString from_text = f_selfsh_set->cb_qzfrom->currentText();
    const QString to_text = f_selfsh_set->cb_qzto->currentText();
    const scs_content c =
        scs_placeholder(code, picked->name.toStdString(), from_text.toStdString(), to_text.toStdString());
    const QString path =
        save_file_dialog(this, QStringLiteral("自定义杀号"), QStringLiteral("自定义杀号(*.scs)|*.scs"),
                         QString::fromStdString(tdsh_folder()));
    if (path.isEmpty())
        return;
    // Written before the tab takes anything over, so a write that throws leaves the indicator,
    // range and formulas unchanged.
    write_scs_file(path.toStdString(), c);

    selfsh_zb = code;
    selfsh_qzfrom = c.from;
    selfsh_qzto = c.to;
    selfsh_fa_file = path.toStdString();
    for (int32_t scheme = 0; scheme < TDSH_SCHEMES; ++scheme)
        for (int32_t i = 0; i < info.capacity; ++i)
            info.table->slot(scheme, i) = c.formulas[static_cast<size_t>(scheme) * info.capacity + i];
    e_selfsh_zb->setText(qs(selfsh_zb));
    e_selfsh_zb_caption->setText(picked->name);
    e_qzfrom->setText(from_text);
    e_qzto->setText(to_text);
    {
        const QSignalBlocker quiet(cb_number);
        cb_number->setCurrentIndex(0);
        cb_number->setEditText(QStringLiteral("1"));
    }
    show_formula();
    selfsh_enable();
    // Returns once the run has ended or been stopped, so the new formulas below do not change the
    // table under a running back-test.
    run_engine();

    // Random formulas over the range, lowest end first so no modulus is zero or negative; quick ones,
    // as the formula dialog's default. The edit box takes the new formula 1, so 确认修改 keeps it
    // rather than a placeholder.
    randomize_all_fa(info.tab, true, 0, std::min(selfsh_qzfrom, selfsh_qzto),
                     std::max(selfsh_qzfrom, selfsh_qzto));
    show_formula();
    // Puts the random formulas in the file, which so far holds the placeholders, and runs the
    // back-test on them.
    selfsh_save();
}

// The answer goes into the edit box alone; the slot keeps its formula until 确认修改.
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

// Just raises a flag in the current run's control. run_engine is still waiting at this point and
// cleans up when the work reports finished, so active must not be cleared here.
void tdsh_page::stop() {
    if (active)
        active->cancel = true;
}

void tdsh_page::set_running(bool on) {
    // A run disables what is enabled and gives back exactly that.
    if (on) {
        // b_start stays usable to stop the run and pb to show it. A control already disabled is
        // not listed and so stays disabled afterwards, like 形成条件 before a row was pressed.
        for (QWidget* w : gb->findChildren<QWidget*>())
            if (w != b_start && w != pb && w->isEnabled()) {
                w->setEnabled(false);
                // A QPointer turns null if its widget is deleted during the run, which the
                // restoring loop checks.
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

// Holds its caller until the run is over but not the window, since run.wait turns an event loop.
// An event handled there can lead back here, and running() turns it away. With no periods loaded
// there is nothing to run.
void tdsh_page::run_engine() {
    if (!has_engine() || running() || cb_qsq->count() == 0)
        return;
    tdsh_run run;
    run.scheme = cb_fa->currentIndex();
    run.start_period = str_to_int(cb_qsq->currentText().toStdString());
    run.formula_count = count_value();
    // Tabs without the list chooser run in mode 0, the 常规显示 of the others.
    run.list_mode = cb_lbxs ? cb_lbxs->currentIndex() : 0;
    run.indicator = selfsh_zb;
    run.threads = default_worker_threads();
    // Lives on this stack frame, with run and active pointing to it. active has to be cleared on
    // every way out, or stop() would write to a dead object.
    walk_control control;
    run.control = &control;
    const int32_t total = run.formula_count;
    run.wait = [this, total](walk_control& c) {
        // While a run waits, only 停止分析 takes input: nothing else may start or change the table.
        const input_gate gate(b_start);
        // The work is polled, so the bar is moved from the window's own thread. On a 20 ms tick,
        // 30 done of 200 formulas shows 30 * 100 / 200 = 15, and the loop ends at the first tick
        // that finds finished set. max avoids a division by zero.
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
    set_running(true);
    pb->setValue(0);
    tdsh_grid g;
    try {
        g = analyse_tab(info.tab, run);
    } catch (...) {
        // An exception must still clear active and give the controls back, or the tab would stay
        // locked with a pointer to a control that is gone.
        active = nullptr;
        set_running(false);
        throw;
    }
    active = nullptr;
    set_running(false);
    // A stopped run leaves the last grid in place and the bar where it had got to.
    if (g.cancelled)
        return;
    pb->setValue(100);
    // Copied before g is moved away. The grid is replaced before the message appears.
    const std::string failure = g.failure;
    sg->show_grid(std::move(g));
    if (!failure.empty())
        show_message(failure);
}

void tdsh_page::row_pressed(int row) {
    const tdsh_grid& g = sg->grid_model()->grid();
    const std::optional<std::string> line =
        tdsh_row_list(info.tab, g, row, count_value(), tdsh_memo_span(info.tab), main_count);
    if (!line)
        return;
    m_hm->setPlainText(qs(*line));
    m_hm->moveCursor(QTextCursor::Start);
    // The constructor left these two disabled; the first listed row enables them, and later ones
    // change nothing.
    if (info.tab == tdsh_tab::ddtj)
        for (const char* name : {"b_ddtj_convtocond", "b_ddtj_zztz"})
            if (auto* b = gb->findChild<QPushButton*>(QString::fromLatin1(name)))
                b->setEnabled(true);
}

/*
 * Lets the user set limits for lag formulas, generates them at random or by search, and keeps them
 * for the opener. The opener sets the public fields before showing the dialog, because the show
 * event builds the lists from them. A run first reads all controls into settings and limits, then
 * locks the controls, fills gs_result from item 1 and sets gs_done. After the run the controls are
 * unlocked and the apply button becomes usable; handed_over then reads gs_result and gs_done. The
 * base dialog owns the running state and turns a close during a run into a stop.
 */
#include "killfix/ui/scfa_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "core/convert.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/messages.h"
#include "formula/compile/compiler.h"
#include "formula/interpreter/interpreter.h"
#include "killfix/formula_search.h"
#include "killfix/ui/search_run.h"
#include "widgets/combo_items.h"
#include "widgets/module_services.h"

module_variable<Tf_scfa> f_scfa;

namespace {

// A choose-only list of "1" .. n showing text.
QComboBox* number_list(QWidget* parent, const char* name, int32_t n, const QString& text) {
    // The list is not editable, so setCurrentText can only pick an existing item; a text outside 1
    // .. n matches none and changes nothing.
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    fill_combo_quietly(box, number_items(n), -1);
    box->setCurrentText(text);
    return box;
}

} // namespace

// The period lists, the value range and the code field are filled and read as in the search
// dialog; the controls and the run are this dialog's own.
Tf_scfa::Tf_scfa(QWidget* parent) : search_dialog(parent), gs_result(1001) {
    setObjectName(QStringLiteral("f_scfa"));
    setWindowTitle(QStringLiteral("优化方案"));
    setModal(true);
    auto edit = [this](const char* name, const char* text, int width) {
        auto* e = new QLineEdit(QString::fromUtf8(text), this);
        e->setObjectName(QString::fromLatin1(name));
        e->setFixedWidth(width);
        return e;
    };
    auto label = [this](const char* text, const char* name = "") {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto check = [this](const char* name, const char* text) {
        auto* c = new QCheckBox(QString::fromUtf8(text), this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    rb_randsc = new QRadioButton(QStringLiteral("随机生成"), this);
    rb_randsc->setObjectName(QStringLiteral("rb_randsc"));
    rb_sssc = new QRadioButton(QStringLiteral("搜索生成"), this);
    rb_sssc->setObjectName(QStringLiteral("rb_sssc"));
    // Checked before the toggled signal is connected, so the handler does not run here. The
    // accuracy fields start enabled, which already fits the search mode.
    rb_sssc->setChecked(true);
    e_mbzqlfrom = edit("e_mbzqlfrom", "80", 48);
    e_mbzqlto = edit("e_mbzqlto", "100", 48);
    l_yhcount = label("通过搜索优化前", "l_yhcount");
    combo_yhcount = number_list(this, "combo_yhcount", 5, QStringLiteral("5"));
    l_yhcount_gs = label("个公式", "l_yhcount_gs");
    // The field holds the indicator's code, some blanks and then its name. It is read-only because
    // start_run takes the part before the first blank as the code.
    cb_gszb = edit("cb_gszb", "z_hw                    和尾", 220);
    cb_gszb->setReadOnly(true);
    b_gszb_select = new QPushButton(QStringLiteral("选择指标"), this);
    b_gszb_select->setObjectName(QStringLiteral("b_gszb_select"));
    cb_quick = check(
        "cb_quick",
        "精简算法（即在公式前加 [q] ，在分析与综合运算中速度更快，但公式所用指标只能是和尾等少数简单指标）");
    cb_quick->setChecked(true);
    e_hsqs = edit("e_hsqs", "6", 48);
    e_qzfrom = edit("e_qzfrom", "1", 48);
    e_qzto = edit("e_qzto", "10", 48);
    cb_ssfw_from = new QComboBox(this);
    cb_ssfw_from->setObjectName(QStringLiteral("cb_ssfw_from"));
    cb_ssfw_to = new QComboBox(this);
    cb_ssfw_to->setObjectName(QStringLiteral("cb_ssfw_to"));
    cb_fags_lastlc = check("cb_fags_lastlc", "方案中最后连错的期数>=");
    combo_fags_lastlc = number_list(this, "combo_fags_lastlc", 20, QStringLiteral("1"));
    l_fags_lastlc_gsgs = label("适用前", "l_fags_lastlc_gsgs");
    combo_fags_lastlc_gsgs = number_list(this, "combo_fags_lastlc_gsgs", 5, QStringLiteral("5"));
    l_fags_lastlc_gsgs_gs = label("个公式", "l_fags_lastlc_gsgs_gs");
    cb_contwrong = check("cb_contwrong", "方案中公式允许最大连错<=");
    combo_contwrong = number_list(this, "combo_contwrong", 20, QStringLiteral("3"));
    cb_fa_contwrong = check("cb_fa_contwrong", "方案允许最大连错<=");
    combo_fa_contwrong = number_list(this, "combo_fa_contwrong", 20, QStringLiteral("1"));
    l_fa_contwrong = label("适用前", "l_fa_contwrong");
    cb_gsgs = number_list(this, "cb_gsgs", 5, QStringLiteral("5"));
    l_fa_contwrong_gs = label("个公式", "l_fa_contwrong_gs");
    cb_wronggs_per_qs = check("cb_wronggs_per_qs", "每一期同时发生错误的公式数<=");
    combo_wronggs_per_qs = number_list(this, "combo_wronggs_per_qs", 20, QStringLiteral("1"));
    l_wronggs_per_qs = label("适用前", "l_wronggs_per_qs");
    combo_wronggs_gsgs = number_list(this, "combo_wronggs_gsgs", 5, QStringLiteral("5"));
    l_wronggs_per_qs_gs = label("个公式", "l_wronggs_per_qs_gs");
    b_beginsc = new QPushButton(QStringLiteral("开始生成"), this);
    b_beginsc->setObjectName(QStringLiteral("b_beginsc"));
    b_apply = new QPushButton(QStringLiteral("应用"), this);
    b_apply->setObjectName(QStringLiteral("b_apply"));
    b_cancel = new QPushButton(QStringLiteral("取消"), this);
    b_cancel->setObjectName(QStringLiteral("b_cancel"));
    pb1 = new QProgressBar(this);
    pb1->setObjectName(QStringLiteral("pb1"));

    auto* grid = new QGridLayout;
    // Puts the widgets of one row into neighbouring columns from 0 on, one cell each.
    auto row = [&](int r, std::initializer_list<QWidget*> widgets) {
        int c = 0;
        for (QWidget* w : widgets)
            grid->addWidget(w, r, c++);
    };
    row(0, {rb_randsc, rb_sssc});
    row(1, {e_mbzqlfrom, label("%<=方案中公式的目标准确率<="), e_mbzqlto, label("%")});
    row(2, {l_yhcount, combo_yhcount, l_yhcount_gs});
    row(3, {label("公式所用指标："), cb_gszb, b_gszb_select});
    // This long caption spans seven columns; in a single cell it would widen that column for all
    // the other rows.
    grid->addWidget(cb_quick, 4, 0, 1, 7);
    row(5, {label("回溯期数："), e_hsqs, e_qzfrom, label("=<取值范围<="), e_qzto});
    row(6, {cb_ssfw_from, label("期=<搜索范围<="), cb_ssfw_to, label("期")});
    row(7, {cb_fags_lastlc, combo_fags_lastlc, l_fags_lastlc_gsgs, combo_fags_lastlc_gsgs,
            l_fags_lastlc_gsgs_gs});
    row(8, {cb_contwrong, combo_contwrong});
    row(9, {cb_fa_contwrong, combo_fa_contwrong, l_fa_contwrong, cb_gsgs, l_fa_contwrong_gs});
    row(10,
        {cb_wronggs_per_qs, combo_wronggs_per_qs, l_wronggs_per_qs, combo_wronggs_gsgs, l_wronggs_per_qs_gs});
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {b_beginsc, b_apply, b_cancel})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(pb1);
    layout->addLayout(buttons);
    // Sets the first enabled states by hand, as the check boxes start unchecked and have sent no
    // signal yet.
    follow_checks();

    // Radio buttons with the same parent exclude each other, so a change of mode always toggles
    // rb_randsc and one connection covers both directions.
    connect(rb_randsc, &QRadioButton::toggled, this, [this] {
        e_mbzqlfrom->setEnabled(rb_sssc->isChecked());
        e_mbzqlto->setEnabled(rb_sssc->isChecked());
    });
    for (QCheckBox* c : {cb_contwrong, cb_fa_contwrong, cb_fags_lastlc, cb_wronggs_per_qs})
        connect(c, &QCheckBox::toggled, this, &Tf_scfa::follow_checks);
    connect(b_gszb_select, &QPushButton::clicked, this, &Tf_scfa::b_gszb_selectClick);
    connect(b_beginsc, &QPushButton::clicked, this, &Tf_scfa::b_beginscClick);
    connect(b_apply, &QPushButton::clicked, this, &QDialog::accept);
    // reject is virtual, so this reaches the base dialog's version, which during a run asks for a
    // stop and does not close.
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

Tf_scfa::~Tf_scfa() = default;

// Makes the enabled state of each limit's lists depend on its check box alone. It can be called at
// any time, and callers that enable controls in bulk need it afterwards.
void Tf_scfa::follow_checks() {
    combo_contwrong->setEnabled(cb_contwrong->isChecked());
    combo_fa_contwrong->setEnabled(cb_fa_contwrong->isChecked());
    cb_gsgs->setEnabled(cb_fa_contwrong->isChecked());
    combo_fags_lastlc->setEnabled(cb_fags_lastlc->isChecked());
    combo_fags_lastlc_gsgs->setEnabled(cb_fags_lastlc->isChecked());
    combo_wronggs_per_qs->setEnabled(cb_wronggs_per_qs->isChecked());
    combo_wronggs_gsgs->setEnabled(cb_wronggs_per_qs->isChecked());
}

void Tf_scfa::showEvent(QShowEvent* event) {
    // The fields are filled before the base class handles the event. This happens on every
    // showing, so the period lists and the apply button start afresh each time.
    FormShow();
    QDialog::showEvent(event);
}

void Tf_scfa::FormShow() {
    const QString dflt = QString::number(gs_default);
    QWidget* optimise_only[] = {l_yhcount,
                                combo_yhcount,
                                l_yhcount_gs,
                                cb_fa_contwrong,
                                combo_fa_contwrong,
                                l_fa_contwrong,
                                l_fa_contwrong_gs,
                                cb_gsgs,
                                l_fags_lastlc_gsgs,
                                combo_fags_lastlc_gsgs,
                                l_fags_lastlc_gsgs_gs,
                                cb_wronggs_per_qs,
                                combo_wronggs_per_qs,
                                combo_wronggs_gsgs,
                                l_wronggs_per_qs,
                                l_wronggs_per_qs_gs,
                                pb1};
    // Scheme mode offers 1 .. gs_target in the formula-count lists and picks gs_default: with 8
    // and 5 the lists run from 1 to 8 and show 5. A run writes its own target back to gs_target,
    // so the opener has to set it again before the next showing.
    if (yhfa_mode) {
        setWindowTitle(QStringLiteral("优化方案"));
        for (QComboBox* c : {combo_yhcount, combo_fags_lastlc_gsgs, cb_gsgs, combo_wronggs_gsgs}) {
            fill_combo_quietly(c, number_items(gs_target), -1);
            c->setCurrentText(dflt);
        }
        for (QWidget* w : optimise_only)
            w->show();
    } else {
        setWindowTitle(QStringLiteral("单个公式搜索"));
        // Single-formula mode overrides whatever target the opener has set.
        gs_target = 1;
        for (QWidget* w : optimise_only)
            w->hide();
        // start_run reads these boxes even while they are hidden, so a tick left from scheme mode
        // would still limit the search for a single formula.
        cb_fa_contwrong->setChecked(false);
        cb_wronggs_per_qs->setChecked(false);
        follow_checks();
    }
    fill_search_range(cb_ssfw_from, cb_ssfw_to);
    // Formulas of an earlier showing may still be in gs_result, so applying stays locked until a
    // run of this showing has ended.
    b_apply->setEnabled(false);
}

void Tf_scfa::b_gszb_selectClick() {
    const std::optional<chosen_indicator> picked = services().choose_indicator();
    if (!picked)
        return;
    // The code must not contain a blank, because start_run cuts the field at the first one.
    const std::string code = strip_spaces(picked->code.toStdString());
    // A code that does not compile is refused here, and the field keeps the indicator it had.
    if (!compile_or_empty(code)) {
        show_message("指标有误");
        return;
    }
    cb_gszb->setText(QString::fromStdString(code) + QStringLiteral("      ") + picked->name);
}

// One button starts and stops; running() decides which, and set_running changes the caption to
// match.
void Tf_scfa::b_beginscClick() {
    if (running())
        stop_run();
    else
        start_run();
}

std::vector<std::string> Tf_scfa::handed_over() const {
    std::vector<std::string> out;
    // The prefix goes onto the copies, so gs_result stays plain and calling this twice does not
    // double it. The check box is read now, not when the run started. With gs_done = 0 the result
    // is empty.
    for (int32_t i = 1; i <= gs_done; ++i)
        out.push_back((cb_quick->isChecked() ? "[q]" : "") + gs_result[size_t(i)]);
    return out;
}

void Tf_scfa::start_run() {
    // Everything is read and checked before a control changes.
    const bool search = rb_sssc->isChecked();
    // Only a scheme search takes its target from the list. Random generation and the
    // single-formula mode use gs_target as it stands.
    const int32_t target = yhfa_mode && search ? read_int(combo_yhcount) : gs_target;
    lag_search_settings s;
    s.form = lag_text::ref_form;
    s.tab = tdsh_tab;
    s.ddtj_style = ddtj_style;
    s.target = self_gs;
    s.from = read_int(e_qzfrom);
    s.to = read_int(e_qzto);
    scfa_limits lim;
    // The accuracy fields are disabled in random mode, so whatever text is left in them is not
    // read.
    if (search) {
        lim.accuracy_from = read_int(e_mbzqlfrom);
        lim.accuracy_to = read_int(e_mbzqlto);
    }
    s.terms = read_int(e_hsqs);
    s.start_period = read_int(cb_ssfw_from);
    s.end_period = read_int(cb_ssfw_to);
    // Each limit is passed as a flag with its numbers. The numbers are read even when the flag is
    // off, so their lists need a valid choice in either case.
    lim.fags_lastlc = cb_fags_lastlc->isChecked();
    lim.lastlc_min = read_int(combo_fags_lastlc);
    lim.lastlc_formulas = read_int(combo_fags_lastlc_gsgs);
    lim.contwrong = cb_contwrong->isChecked();
    lim.contwrong_max = read_int(combo_contwrong);
    lim.fa_contwrong = cb_fa_contwrong->isChecked();
    lim.fa_contwrong_max = read_int(combo_fa_contwrong);
    lim.fa_contwrong_formulas = read_int(cb_gsgs);
    lim.wronggs_per_qs = cb_wronggs_per_qs->isChecked();
    lim.per_qs_max = read_int(combo_wronggs_per_qs);
    lim.per_qs_formulas = read_int(combo_wronggs_gsgs);
    const std::string code = cb_gszb->text().toStdString();
    // A field of "z_hw", blanks and a name gives "z_hw". If there is no blank, find returns npos
    // and substr takes the whole text.
    s.indicator = code.substr(0, code.find(' '));
    // Both 0 and 1000 are accepted. Throwing here leaves the controls and the results of the last
    // run untouched.
    if (s.terms < 0 || s.terms > 1000)
        throw range_error();
    // Built before the controls are locked, so an exception from its constructor needs no
    // unlocking. It stays null in random mode.
    std::unique_ptr<lag_search> searcher;
    if (search)
        searcher = std::make_unique<lag_search>(s);

    // gs_result has 1001 slots and its items count from 1, so 1000 is the highest target that
    // fits. The lower bound keeps the progress bar's range from being empty.
    gs_target = std::clamp(target, 1, 1000);
    // Reset before the run, so that a run ending in an exception leaves nothing for handed_over,
    // even if some slots were already written.
    gs_done = 0;
    set_running(true);
    pb1->setRange(0, gs_target);
    pb1->setValue(0);
    setWindowTitle(QStringLiteral("正在生成中，请稍候"));
    qint64 ms = 0;
    try {
        // Returns only after the work has ended. The references captured by the lambdas therefore
        // stay valid, and the lines below see the final gs_done.
        ms = run_search(
            b_beginsc, [this](int32_t done) { pb1->setValue(done); },
            [&](const dialog_search_run& current) {
                if (search) {
                    // The acceptor gets the searcher's periods and the limits, and its count
                    // becomes gs_done. That count can be below gs_target when the search is
                    // stopped or finds too little.
                    scfa_acceptor acceptor(searcher->periods(), lim);
                    run_scfa_search(*searcher, acceptor, gs_target, gs_result, current.hooks());
                    gs_done = acceptor.gs_done;
                } else {
                    // The random scheme gets no hooks, so it reports no progress, and the bar
                    // moves only after the run.
                    make_random_scheme(s, gs_target, gs_result);
                    gs_done = gs_target;
                }
            });
    } catch (...) {
        // Without this, a failed run would leave the controls locked. The exception then goes on
        // to the caller.
        stop_generation();
        throw;
    }
    // Shows the number really reached. These lines also run when a close request ended the run, so
    // the controls are usable again at the next showing.
    pb1->setValue(gs_done);
    stop_generation();
    setWindowTitle(QStringLiteral("搜索完毕（耗时%1毫秒）").arg(ms));
}

void Tf_scfa::stop_generation() {
    set_running(false);
    // Needed besides set_running: on the first run after a showing the apply button was already
    // disabled, so it is not among the controls to be restored.
    b_apply->setEnabled(true);
}

void Tf_scfa::set_running(bool on) {
    if (on) {
        // b_beginsc is left out because it has to stay clickable as the stop button. cb_quick is
        // left out too; the run does not read it, only handed_over does.
        for (QWidget* w : std::initializer_list<QWidget*>{e_qzfrom,
                                                          e_qzto,
                                                          combo_yhcount,
                                                          cb_gszb,
                                                          b_gszb_select,
                                                          e_mbzqlfrom,
                                                          e_mbzqlto,
                                                          e_hsqs,
                                                          b_apply,
                                                          b_cancel,
                                                          rb_randsc,
                                                          rb_sssc,
                                                          cb_ssfw_from,
                                                          cb_ssfw_to,
                                                          cb_fags_lastlc,
                                                          combo_fags_lastlc,
                                                          combo_fags_lastlc_gsgs,
                                                          cb_contwrong,
                                                          combo_contwrong,
                                                          cb_fa_contwrong,
                                                          combo_fa_contwrong,
                                                          cb_gsgs,
                                                          cb_wronggs_per_qs,
                                                          combo_wronggs_per_qs,
                                                          combo_wronggs_gsgs})
            if (w->isEnabled()) {
                // Only controls that were enabled are noted. One that was already off, such as the
                // list of an unticked limit, is not switched on by the restore.
                w->setEnabled(false);
                disabled_by_run.emplace_back(w);
            }
    } else {
        // A QPointer turns null when its widget is destroyed, so such an entry is skipped.
        for (const QPointer<QWidget>& w : disabled_by_run)
            if (w)
                w->setEnabled(true);
        disabled_by_run.clear();
        // The dependent controls are worked out again from the check boxes and the chosen mode, so
        // these rules have the last word over the bulk restore.
        follow_checks();
        e_mbzqlfrom->setEnabled(rb_sssc->isChecked());
        e_mbzqlto->setEnabled(rb_sssc->isChecked());
    }
    b_beginsc->setText(on ? QStringLiteral("停止生成") : QStringLiteral("开始生成"));
}

/*
 * Runs repeated random statistics over a span of schemes while the dialog keeps painting, then
 * prints the resulting lines. b_starttjClick stays on the stack for the whole run: it copies the
 * inputs into a request, disables the other controls and calls run_dctj, whose wait hook runs a
 * nested event loop. The stop button and a close request reach the run through active, which
 * points at the handler's local control during the run and is otherwise null.
 */
#include "killfix/ui/tdsh_dctj_dialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>

#include "core/convert.h"
#include "core/errors.h"
#include "core/messages.h"
#include "killfix/random_deduction.h"
#include "killfix/ui/statistics_dialog_support.h"

module_variable<Tf_tdsh_dctj> f_tdsh_dctj;

Tf_tdsh_dctj::Tf_tdsh_dctj(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("f_tdsh_dctj"));
    setWindowTitle(QStringLiteral("随机统计演绎（由于涉及对方案的随机化操作，原有方案将会发生改变）"));
    control_grid g(this);
    g.label("方案", 0, 0);
    combo_fa_from = g.numbers("combo_fa_from", 1, 10, 0, 1);
    g.label("至", 0, 2);
    combo_fa_to = g.numbers("combo_fa_to", 1, 10, 0, 3);
    combo_fa_to->setCurrentText(QStringLiteral("5"));
    g.label("随机次数", 1, 0);
    e_cs = g.spin("e_cs", 1, 5, 1, 1);
    g.label("使用公式个数", 1, 2);
    cb_gsgs = g.numbers("cb_gsgs", 1, 80, 1, 3);
    // Selects the last item, 80, so every formula number on offer is used by default.
    cb_gsgs->setCurrentIndex(cb_gsgs->count() - 1);
    g.label("统计最后", 2, 0);
    e_tjqs = g.spin("e_tjqs", 1, 1, 2, 1);
    g.label("期（包括预测期）", 2, 2);
    e_1_csfrom = g.edit("e_1_csfrom", "8", 3, 0);
    g.label("<=第一轮统计提取号码要求次数<=", 3, 1);
    e_1_csto = g.edit("e_1_csto", "100", 3, 2);
    e_2_csfrom = g.edit("e_2_csfrom", "1", 4, 0);
    g.label("<=第二轮统计提取号码要求次数<=", 4, 1);
    e_2_csto = g.edit("e_2_csto", "100", 4, 2);
    e_3_csfrom = g.edit("e_3_csfrom", "2", 5, 0);
    g.label("<=第三轮统计提取号码要求次数<=", 5, 1);
    e_3_csto = g.edit("e_3_csto", "100", 5, 2);
    // Hidden and given no grid cell; it only holds the one item from which b_starttjClick takes
    // the indicator code.
    cb_gszb = new QComboBox(this);
    cb_gszb->setObjectName(QStringLiteral("cb_gszb"));
    cb_gszb->addItem(QStringLiteral("z_hw                    和尾"));
    cb_gszb->setEnabled(false);
    cb_gszb->hide();
    b_starttj = g.button("b_starttj", "开始统计", 6, 0);
    b_stop = g.button("b_stop", "停止统计", 6, 1);
    b_stop->setEnabled(false);
    b_save = g.button("b_save", "保存结果", 6, 2);
    pb_tj = new QProgressBar(this);
    pb_tj->setObjectName(QStringLiteral("pb_tj"));
    pb_tj->setRange(0, 100);
    pb_tj->setValue(0);
    g.grid->addWidget(pb_tj, 7, 0, 1, 4);
    m_tj = g.memo(8, 4);
    resize(680, 600);

    connect(b_starttj, &QPushButton::clicked, this, &Tf_tdsh_dctj::b_starttjClick);
    connect(b_stop, &QPushButton::clicked, this, &Tf_tdsh_dctj::b_stopClick);
    connect(b_save, &QPushButton::clicked, this, [this] { save_memo_lines(this, m_tj); });
}

// Only sets the flag. The controls come back when run_dctj has returned to b_starttjClick.
void Tf_tdsh_dctj::b_stopClick() {
    if (active)
        active->cancel = true;
}

void Tf_tdsh_dctj::closeEvent(QCloseEvent* event) {
    // A run ends first; closing writes nothing: the tab's schemes were never changed.
    if (active) {
        active->cancel = true;
        // The request is refused, not remembered: once the run has ended the dialog is still open
        // and has to be closed again.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void Tf_tdsh_dctj::b_starttjClick() {
    // The wait handles events on this same stack, so this test keeps a second run from starting
    // inside the first.
    if (active)
        return;
    // The numbers are converted before any control is disabled, so an exception from str_to_int
    // leaves the dialog usable. The six limits are passed on as text.
    dctj_request q;
    q.scheme_from = str_to_int(combo_fa_from->currentText().toStdString());
    q.scheme_to = str_to_int(combo_fa_to->currentText().toStdString());
    q.randomisations = e_cs->value();
    q.formula_count = str_to_int(cb_gsgs->currentText().toStdString());
    q.periods = e_tjqs->value();
    q.tab_periods = tab_periods;
    q.bounds = {e_1_csfrom->text().toStdString(), e_1_csto->text().toStdString(),
                e_2_csfrom->text().toStdString(), e_2_csto->text().toStdString(),
                e_3_csfrom->text().toStdString(), e_3_csto->text().toStdString()};
    const std::string zb = cb_gszb->currentText().toStdString();
    q.indicator_code = zb.substr(0, zb.find(' '));
    walk_control control;
    q.threads = default_worker_threads();
    q.control = &control;
    // The count that stands for 100 percent. Schemes 1 to 5, 5 randomisations and 80 formulas give
    // 5 * 5 * 80 = 2000 columns, so 500 done shows as 25. A reversed scheme range counts as 0
    // schemes, and the outer max then makes the divisor 1 instead of 0. The cast keeps the product
    // in 64 bits.
    const int64_t columns = std::max<int64_t>(
        int64_t(std::max(q.scheme_to - q.scheme_from + 1, 0)) * q.randomisations * q.formula_count, 1);
    q.wait = [this, columns](walk_control& c) {
        wait_with_open_control(b_stop, c, [this, columns](int64_t done) {
            pb_tj->setValue(static_cast<int>(done * 100 / columns));
        });
    };

    // Only 停止统计 takes input while the run goes on.
    std::vector<QWidget*> disabled;
    // Records only what is enabled now, so a control that was already off, such as cb_gszb, isn't
    // switched on afterwards. Child widgets that are windows of their own are left alone.
    for (QWidget* w : findChildren<QWidget*>())
        if (w != b_stop && w != pb_tj && w != m_tj && w->isEnabled() && !w->isWindow()) {
            w->setEnabled(false);
            disabled.push_back(w);
        }
    b_stop->setEnabled(true);
    m_tj->clear();
    pb_tj->setValue(0);
    // Points at a local, so it is set just for the run and reset before the start button can be
    // clicked again.
    active = &control;
    dctj_result result;
    std::string failure;
    try {
        result = run_dctj(q);
    } catch (const engine_error& e) {
        failure = e.what();
    }
    active = nullptr;
    for (QWidget* w : disabled)
        w->setEnabled(true);
    b_stop->setEnabled(false);
    // Told only after the controls are back. The memo stays empty, as it was cleared at the start.
    if (!failure.empty()) {
        show_message(failure);
        return;
    }
    // A finished run fills the bar whatever the last tick reported; a stopped one leaves it where
    // it was. The lines are shown in both cases.
    if (!result.stopped)
        pb_tj->setValue(100);
    QStringList lines;
    for (const std::string& line : result.lines)
        lines << QString::fromStdString(line);
    m_tj->setPlainText(lines.join(QLatin1Char('\n')));
}

void show_tdsh_dctj(int32_t tab_periods) {
    if (!f_tdsh_dctj)
        f_tdsh_dctj = new Tf_tdsh_dctj;
    // Set before exec because b_starttjClick copies it into the request; the dialog itself is
    // reused from one call to the next.
    f_tdsh_dctj->tab_periods = tab_periods;
    f_tdsh_dctj->exec();
}

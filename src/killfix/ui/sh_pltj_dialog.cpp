/*
 * Counts how far several schemes agree on the values they kill, and shows the outcome as text or
 * as a chart. Both buttons go through gather, which turns the controls into a request, runs it
 * under a wait box and returns nothing on a cancel, whereupon the handler leaves the display as it
 * was. The text goes to the memo; the chart's records take the place of the working table while
 * the viewer is shown. The indicator and its range come from show_sh_pltj, not from a control.
 */
#include "killfix/ui/sh_pltj_dialog.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "core/convert.h"
#include "formula/globals.h"
#include "killfix/ui/statistics_dialog_support.h"
#include "viewer/association.h"
#include "widgets/module_services.h"
#include "widgets/wait_box.h"

module_variable<Tf_sh_pltj> f_sh_pltj;

Tf_sh_pltj::Tf_sh_pltj(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("f_sh_pltj"));
    setWindowTitle(QStringLiteral("多方案频率统计"));
    control_grid g(this);
    g.label("方案", 0, 0);
    combo_fa_from = g.numbers("combo_fa_from", 1, 10, 0, 1);
    g.label("至", 0, 2);
    combo_fa_to = g.numbers("combo_fa_to", 1, 10, 0, 3);
    combo_fa_to->setCurrentText(QStringLiteral("10"));
    g.label("使用公式个数", 0, 4);
    cb_gsgs = g.numbers("cb_gsgs", 1, 100, 0, 5);
    cb_gsgs->setCurrentText(QStringLiteral("10"));
    g.label("统计最后", 1, 0);
    e_tjq = g.edit("e_tjq", "5", 1, 1);
    g.label("期（包括预测期）", 1, 2);
    rb_tjcs = new QRadioButton(this);
    rb_tjcs->setObjectName(QStringLiteral("rb_tjcs"));
    rb_tjcs->setChecked(true);
    g.grid->addWidget(rb_tjcs, 2, 0);
    // The arguments after the name are the minimum, the starting value, the row and the column:
    // this limit starts at 2 and can go down to 0.
    e_tjcs_from = g.spin("e_tjcs_from", 0, 2, 2, 1);
    g.label("<=统计号码要求频率次数<=", 2, 2);
    e_tjcs_to = g.spin("e_tjcs_to", 0, 100, 2, 3);
    // Shares its parent with rb_tjcs, and that alone makes the two radio buttons exclude each
    // other.
    rb_onlyhighest = new QRadioButton(QStringLiteral("只统计方案中最高频率的号"), this);
    rb_onlyhighest->setObjectName(QStringLiteral("rb_onlyhighest"));
    g.grid->addWidget(rb_onlyhighest, 3, 0, 1, 4);
    b_starttj = g.button("b_starttj", "开始统计", 4, 0);
    b_hitory = g.button("b_hitory", "历史错误次数   ", 4, 1);
    b_save = g.button("b_save", "保存结果", 4, 2);
    m_tj = g.memo(5, 6);
    m_tj->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    resize(640, 560);

    connect(b_starttj, &QPushButton::clicked, this, &Tf_sh_pltj::b_starttjClick);
    connect(b_hitory, &QPushButton::clicked, this, &Tf_sh_pltj::b_hitoryClick);
    connect(b_save, &QPushButton::clicked, this, [this] { save_memo_lines(this, m_tj); });
}

std::optional<pltj_result> Tf_sh_pltj::gather() {
    pltj_request q;
    q.scheme_from = str_to_int(combo_fa_from->currentText().toStdString());
    q.scheme_to = str_to_int(combo_fa_to->currentText().toStdString());
    q.formula_count = str_to_int(cb_gsgs->currentText().toStdString());
    q.periods = str_to_int(e_tjq->text().toStdString());
    q.only_highest = rb_onlyhighest->isChecked();
    // The frequency limits are sent even when only_highest is set; choosing between them is left
    // to gather_pltj.
    q.freq_from = e_tjcs_from->value();
    q.freq_to = e_tjcs_to->value();
    q.value_from = pltj_qzfrom;
    q.value_to = pltj_qzto;
    q.indicator = pltj_indicator;
    const QString waiting = QStringLiteral("正在统计，请稍候...");
    // Lives until the function returns, so the box covers the whole of gather_pltj and is also
    // taken down when an exception leaves.
    const wait_box_scope box(waiting);
    // The request holds only the address of this local, so it has to outlive the gather_pltj call.
    // The box's cancel sets its cancel flag through the wait hook.
    walk_control control;
    q.threads = default_worker_threads();
    q.control = &control;
    q.wait = wait_box_hook(waiting);
    pltj_result r = gather_pltj(q);
    if (r.cancelled)
        return std::nullopt;
    return r;
}

void Tf_sh_pltj::b_starttjClick() {
    const std::optional<pltj_result> r = gather();
    if (!r)
        return;
    QStringList lines;
    for (const std::string& line : pltj_text(*r))
        lines << QString::fromStdString(line);
    m_tj->setPlainText(lines.join(QLatin1Char('\n')));
}

void Tf_sh_pltj::b_hitoryClick() {
    // Gathers anew rather than reusing the result behind the text, so the chart follows the
    // controls as they stand now.
    const std::optional<pltj_result> r = gather();
    if (!r)
        return;
    const pltj_chart chart = pltj_error_chart(*r);
    const QString caption = QStringLiteral("多方案频率统计杀错所在次数");
    // Done before the records are exchanged, so no earlier viewer is open over the replaced table.
    services().close_standalone_viewer();
    // The viewer reads the series from a table of its own; the working table, its cursor, its
    // prediction row and a data transform it holds stay as they are.
    with_working_table_replaced(chart.records, [&] {
        cur_zb_gs.clear();
        cur_zb_tgs_gs.clear();
        services().set_standalone_viewer_column(23);
        // Has to be called inside the lambda, while the chart's records stand in for the working
        // table.
        services().show_standalone_viewer({0, chart.high}, caption, std::nullopt);
    });
}

// The dialog is built once and reused, so its choices carry over to the next showing, while the
// indicator and range are replaced each time.
void show_sh_pltj(const std::string& indicator, int32_t value_from, int32_t value_to) {
    if (!f_sh_pltj)
        f_sh_pltj = new Tf_sh_pltj;
    f_sh_pltj->pltj_indicator = indicator;
    f_sh_pltj->pltj_qzfrom = value_from;
    f_sh_pltj->pltj_qzto = value_to;
    f_sh_pltj->exec();
}

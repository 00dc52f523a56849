#include "killfix/ui/sh_pltj_dialog.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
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

QPointer<Tf_sh_pltj> f_sh_pltj;

Tf_sh_pltj::Tf_sh_pltj(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("f_sh_pltj"));
    setWindowTitle(QStringLiteral("多方案频率统计"));
    auto* grid = new QGridLayout(this);
    auto label = [&](const char* text, int row, int col) {
        grid->addWidget(new QLabel(QString::fromUtf8(text), this), row, col);
    };
    auto combo = [&](const char* name, int from, int to, const QString& text, int row, int col) {
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        for (int i = from; i <= to; ++i)
            box->addItem(QString::number(i));
        box->setCurrentText(text);
        grid->addWidget(box, row, col);
        return box;
    };
    auto spin = [&](const char* name, int value, int row, int col) {
        auto* box = new QSpinBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setRange(0, 100000);
        box->setValue(value);
        grid->addWidget(box, row, col);
        return box;
    };
    auto button = [&](const char* name, const char* caption, int row, int col) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        grid->addWidget(b, row, col);
        return b;
    };
    label("方案", 0, 0);
    combo_fa_from = combo("combo_fa_from", 1, 10, QStringLiteral("1"), 0, 1);
    label("至", 0, 2);
    combo_fa_to = combo("combo_fa_to", 1, 10, QStringLiteral("10"), 0, 3);
    label("使用公式个数", 0, 4);
    cb_gsgs = combo("cb_gsgs", 1, 100, QStringLiteral("10"), 0, 5);
    label("统计最后", 1, 0);
    e_tjq = new QLineEdit(QStringLiteral("5"), this);
    e_tjq->setObjectName(QStringLiteral("e_tjq"));
    grid->addWidget(e_tjq, 1, 1);
    label("期（包括预测期）", 1, 2);
    rb_tjcs = new QRadioButton(this);
    rb_tjcs->setObjectName(QStringLiteral("rb_tjcs"));
    rb_tjcs->setChecked(true);
    grid->addWidget(rb_tjcs, 2, 0);
    e_tjcs_from = spin("e_tjcs_from", 2, 2, 1);
    label("<=统计号码要求频率次数<=", 2, 2);
    e_tjcs_to = spin("e_tjcs_to", 100, 2, 3);
    rb_onlyhighest = new QRadioButton(QStringLiteral("只统计方案中最高频率的号"), this);
    rb_onlyhighest->setObjectName(QStringLiteral("rb_onlyhighest"));
    grid->addWidget(rb_onlyhighest, 3, 0, 1, 4);
    b_starttj = button("b_starttj", "开始统计", 4, 0);
    b_hitory = button("b_hitory", "历史错误次数   ", 4, 1);
    b_save = button("b_save", "保存结果", 4, 2);
    m_tj = new QPlainTextEdit(this);
    m_tj->setObjectName(QStringLiteral("m_tj"));
    m_tj->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_tj->setLineWrapMode(QPlainTextEdit::NoWrap);
    grid->addWidget(m_tj, 5, 0, 1, 6);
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
    q.freq_from = e_tjcs_from->value();
    q.freq_to = e_tjcs_to->value();
    q.value_from = pltj_qzfrom;
    q.value_to = pltj_qzto;
    q.indicator = pltj_indicator;
    const QString waiting = QStringLiteral("正在统计，请稍候...");
    const wait_box_scope box(waiting);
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
    const std::optional<pltj_result> r = gather();
    if (!r)
        return;
    const pltj_chart chart = pltj_error_chart(*r);
    const QString caption = QStringLiteral("多方案频率统计杀错所在次数");
    services().close_standalone_viewer();
    // The viewer reads the series from a table of its own; the working table, its cursor, its
    // prediction row and a data transform it holds stay as they are.
    with_working_table_replaced(chart.records, [&] {
        cur_zb_gs.clear();
        cur_zb_tgs_gs.clear();
        services().show_standalone_viewer({0, chart.high}, caption, caption);
    });
}

void show_sh_pltj(const std::string& indicator, int32_t value_from, int32_t value_to) {
    if (!f_sh_pltj)
        f_sh_pltj = new Tf_sh_pltj;
    f_sh_pltj->pltj_indicator = indicator;
    f_sh_pltj->pltj_qzfrom = value_from;
    f_sh_pltj->pltj_qzto = value_to;
    f_sh_pltj->exec();
}

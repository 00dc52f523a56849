/*
 * Builds a page of mutually exclusive options and turns whichever one is checked into a formula
 * for the chart above them. The constructor creates the controls, lays them out and only then
 * connects them, so setting the starting values draws nothing. A redraw takes one path:
 * draw_extend calls build_extend_formula, which reads the controls through params and hands the
 * texts to the free function of the same name, and the result goes to the chart. The page stores
 * no formula, so its controls are its state.
 */
#include "trend/ui/extend_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <initializer_list>
#include <utility>
#include <variant>

#include "trend/ui/analysis_form.h"
#include "trend/ui/workbench_chart.h"
#include "widgets/module_services.h"
#include "widgets/named_widgets.h"
#include "widgets/up_down_edit.h"

namespace {
QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

std::string text_of(const QComboBox* box) {
    return box->currentText().toStdString();
}

std::string text_of(const up_down_edit* box) {
    return box->text().toStdString();
}

// The box is editable, and NoInsert keeps a typed text out of the list, which stays at its two
// entries. The current text can therefore differ from both, and params passes it on as typed.
QComboBox* style_combo(QWidget* parent, const char* name) {
    auto* box = named<QComboBox>(parent, name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems({QStringLiteral("求奖号个数"), QStringLiteral("求奖号和值")});
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box->setCurrentText(QStringLiteral("求奖号个数"));
    return box;
}

// A caption between the controls of an option's row, or one of its controls.
using row_part = std::variant<const char*, QWidget*>;
} // namespace

extend_page::extend_page(Tf_fxd& form) : QObject(&form), form(form) {
    QWidget* tab = form.ts_extend;
    Chart_extend = new workbench_chart(extend_chart_names, tab);
    Chart_extend->rebuild = [this] { draw_extend(); };
    b_extend_zbpx = named<QPushButton>(Chart_extend, "b_extend_zbpx", QStringLiteral("指标剖析"));
    Chart_extend->controls->insertWidget(2, b_extend_zbpx);

    gb_extend = named<QGroupBox>(tab, "gb_extend");
    QWidget* g = gb_extend;
    // The radios share the parent g, which is what makes Qt treat them as one exclusive group; a
    // radio with another parent would not uncheck these.
    auto radio = [g](const char* name, const char* caption) {
        return named<QRadioButton>(g, name, QString::fromUtf8(caption));
    };
    // Counts up with each call of box, so the order of the calls below fixes the arrow names:
    // cb_c_fq_1 gets UpDown1, cb_c_cz as the fifth call gets UpDown5, and cb_c_gqch_2 gets
    // UpDown17. A box added in between renames those after it.
    int next_up_down = 1;
    // The arrows stop at 100, or where the extension function stops taking the number (zones
    // and differences go up to the 80 numbers of a draw).
    auto box = [g, &next_up_down](const char* name, int minimum, const char* text, const char* field,
                                  int maximum = 100) {
        const QByteArray arrows = "UpDown" + QByteArray::number(next_up_down++);
        auto* b = new up_down_edit(g, name, arrows.constData(), minimum, maximum, QString::fromLatin1(text));
        b->set_field_name(QString::fromUtf8(field));
        return b;
    };
    rb_c_fq = radio("rb_c_fq", "分区相关：");
    cb_c_fq_style = style_combo(g, "cb_c_fq_style");
    cb_c_fq_1 = box("cb_c_fq_1", 1, "4", "分区数", 80);
    cb_c_fq_2 = box("cb_c_fq_2", 1, "1", "第几分区", 80);
    rb_c_ys = radio("rb_c_ys", "余数相关：");
    cb_c_ys_style = style_combo(g, "cb_c_ys_style");
    // The divisor starts at 1, since a remainder by 0 has no value, while the remainder itself may
    // be 0.
    cb_c_ys_1 = box("cb_c_ys_1", 1, "6", "除数");
    cb_c_ys_2 = box("cb_c_ys_2", 0, "0", "余数");
    rb_c_cz = radio("rb_c_cz", "差值相关：");
    cb_c_cz = box("cb_c_cz", 0, "2", "差值相关", 80);
    rb_c_hz = radio("rb_c_hz", "和值相关：");
    cb_c_hz = box("cb_c_hz", 0, "9", "和值相关");
    rb_c_xw_cz = radio("rb_c_xw_cz", "与上期差值相关：");
    cb_c_xw_cz = box("cb_c_xw_cz", 0, "2", "与上期差值相关");
    rb_c_xw_hz = radio("rb_c_xw_hz", "与上期和值相关：");
    cb_c_xw_hz = box("cb_c_xw_hz", 0, "9", "与上期和值相关");
    rb_c_ylz = radio("rb_c_ylz", "遗漏值相关：");
    cb_c_ylz_3 = style_combo(g, "cb_c_ylz_3");
    cb_c_ylz_1 = box("cb_c_ylz_1", 0, "1", "遗漏值下限");
    cb_c_ylz_2 = box("cb_c_ylz_2", 0, "1", "遗漏值上限");
    rb_c_same = radio("rb_c_same", "类似性相关：");
    cb_c_same_1 = box("cb_c_same_1", 1, "10", "类似性相关的期数");
    cb_c_same_2 = box("cb_c_same_2", 0, "2", "相同个数");
    rb_c_lwr = radio("rb_c_lwr", "次数相关：");
    cb_c_lwr_1 = box("cb_c_lwr_1", 0, "5", "次数相关的期数");
    cb_c_lwr_2 = box("cb_c_lwr_2", 0, "0", "出现次数下限");
    cb_c_lwr_3 = box("cb_c_lwr_3", 0, "2", "出现次数上限");
    rb_c_gqch = radio("rb_c_gqch", "隔期出号相关：");
    cb_c_gqch_3 = style_combo(g, "cb_c_gqch_3");
    cb_c_gqch_1 = box("cb_c_gqch_1", 0, "1", "所隔期数下限");
    cb_c_gqch_2 = box("cb_c_gqch_2", 0, "1", "所隔期数上限");
    rb_c_fq->setChecked(true);

    // Columns of option rows: the radio, then its controls and captions.
    auto* grid = new QGridLayout(gb_extend);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    int placed = 0;
    auto row = [&](QRadioButton* option, std::initializer_list<row_part> parts) {
        auto* line = new QHBoxLayout;
        line->setSpacing(3);
        for (const row_part& part : parts) {
            if (std::holds_alternative<QWidget*>(part))
                line->addWidget(std::get<QWidget*>(part));
            else
                line->addWidget(new QLabel(QString::fromUtf8(std::get<const char*>(part)), g));
        }
        line->addStretch(1);
        // Two columns of five rows: at 1024 pixels three columns would cut their captions.
        const int r = placed % 5, c = placed / 5 * 2;
        // The first five options fill rows 0 to 4 of columns 0 and 1, the next five those of
        // columns 2 and 3. For example, rb_c_xw_hz comes sixth, so placed is 5, r is 0 and c is 2,
        // with its controls in column 3.
        grid->addWidget(option, r, c);
        grid->addLayout(line, r, c + 1);
        ++placed;
    };
    row(rb_c_fq, {cb_c_fq_style, "分区数", cb_c_fq_1, "第", cb_c_fq_2, "分区"});
    row(rb_c_ys, {cb_c_ys_style, "除", cb_c_ys_1, "余", cb_c_ys_2});
    row(rb_c_cz, {cb_c_cz});
    row(rb_c_hz, {cb_c_hz});
    row(rb_c_xw_cz, {cb_c_xw_cz});
    row(rb_c_xw_hz, {cb_c_xw_hz});
    row(rb_c_ylz, {cb_c_ylz_3, cb_c_ylz_1, "<=遗漏值<=", cb_c_ylz_2});
    row(rb_c_same, {"期数", cb_c_same_1, "相同个数", cb_c_same_2});
    row(rb_c_lwr, {"期数", cb_c_lwr_1, cb_c_lwr_2, "<=出现次数<=", cb_c_lwr_3});
    row(rb_c_gqch, {cb_c_gqch_3, cb_c_gqch_1, "<=所隔期数<=", cb_c_gqch_2});
    // Only the odd columns, which hold the controls, share the spare width; the radio columns 0
    // and 2 take what their captions need.
    for (int c = 1; c < grid->columnCount(); c += 2)
        grid->setColumnStretch(c, 1);

    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(Chart_extend, 1);
    layout->addWidget(gb_extend);

    auto redraw = [this] { draw_extend(); };
    // setChecked does not emit clicked, so code that checks an option itself has to call
    // draw_extend afterwards.
    for (QRadioButton* option : {rb_c_fq, rb_c_ys, rb_c_cz, rb_c_hz, rb_c_xw_cz, rb_c_xw_hz, rb_c_ylz,
                                 rb_c_same, rb_c_lwr, rb_c_gqch})
        connect(option, &QRadioButton::clicked, this, redraw);
    // In an editable box currentTextChanged fires while the user types as well as on a choice from
    // the list, so each edit of the text redraws.
    for (QComboBox* style : {cb_c_fq_style, cb_c_ys_style, cb_c_ylz_3, cb_c_gqch_3})
        connect(style, &QComboBox::currentTextChanged, this, redraw);
    for (up_down_edit* number : {cb_c_fq_1, cb_c_fq_2, cb_c_ys_1, cb_c_ys_2, cb_c_cz, cb_c_hz, cb_c_xw_cz,
                                 cb_c_xw_hz, cb_c_ylz_1, cb_c_ylz_2, cb_c_same_1, cb_c_same_2, cb_c_lwr_1,
                                 cb_c_lwr_2, cb_c_lwr_3, cb_c_gqch_1, cb_c_gqch_2}) {
        connect(number, &up_down_edit::stepped, this, redraw);
        // A wrong number is named once and taken back; the chart keeps the last good one.
        connect(number, &up_down_edit::key_released, this, [this, number] {
            if (number->usable())
                draw_extend();
        });
    }
    connect(b_extend_zbpx, &QPushButton::clicked, this, [this] { b_extend_zbpxClick(); });
}

// Copies the boxes of all ten options, not just the checked one, and as raw text: nothing is
// parsed or range-checked here.
extend1_params extend_page::params() const {
    extend1_params p;
    const std::pair<QRadioButton*, extend1_option> options[] = {
        {rb_c_lwr, extend1_option::lwr},     {rb_c_same, extend1_option::same},
        {rb_c_ylz, extend1_option::ylz},     {rb_c_gqch, extend1_option::gqch},
        {rb_c_fq, extend1_option::fq},       {rb_c_ys, extend1_option::ys},
        {rb_c_cz, extend1_option::cz},       {rb_c_hz, extend1_option::hz},
        {rb_c_xw_cz, extend1_option::xw_cz}, {rb_c_xw_hz, extend1_option::xw_hz}};
    // The radios exclude one another, so the first checked one found is the only one and the order
    // of the table does not matter. Were none checked, p.checked would keep the value
    // extend1_params gives it.
    for (const auto& [option, which] : options)
        if (option->isChecked()) {
            p.checked = which;
            break;
        }
    p.fq_style = text_of(cb_c_fq_style);
    p.fq_1 = text_of(cb_c_fq_1);
    p.fq_2 = text_of(cb_c_fq_2);
    p.ys_style = text_of(cb_c_ys_style);
    p.ys_1 = text_of(cb_c_ys_1);
    p.ys_2 = text_of(cb_c_ys_2);
    p.cz = text_of(cb_c_cz);
    p.hz = text_of(cb_c_hz);
    p.xw_cz = text_of(cb_c_xw_cz);
    p.xw_hz = text_of(cb_c_xw_hz);
    p.ylz_style = text_of(cb_c_ylz_3);
    p.ylz_1 = text_of(cb_c_ylz_1);
    p.ylz_2 = text_of(cb_c_ylz_2);
    p.same_1 = text_of(cb_c_same_1);
    p.same_2 = text_of(cb_c_same_2);
    p.lwr_1 = text_of(cb_c_lwr_1);
    p.lwr_2 = text_of(cb_c_lwr_2);
    p.lwr_3 = text_of(cb_c_lwr_3);
    p.gqch_style = text_of(cb_c_gqch_3);
    p.gqch_1 = text_of(cb_c_gqch_1);
    p.gqch_2 = text_of(cb_c_gqch_2);
    return p;
}

std::string extend_page::build_extend_formula() const {
    // The leading :: is needed: inside the class the plain name finds this member, which takes no
    // argument, and the call would not compile.
    return ::build_extend_formula(params());
}

void extend_page::draw_extend() {
    const std::string formula = build_extend_formula();
    Chart_extend->fill(formula, QStringLiteral("扩展指标：") + qs(formula) + QStringLiteral("的走势图"));
}

void extend_page::ts_extendShow() {
    draw_extend();
}

void extend_page::b_extend_zbpxClick() {
    // Built anew from the controls as they stand at the click, not taken from what the chart last
    // drew.
    const std::string formula = build_extend_formula();
    form.services->analyse_in_indicator_management(formula, qs(formula));
}

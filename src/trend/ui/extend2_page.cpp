/*
 * Turns one of five option rows into an indicator formula and draws it as a chart. The handlers
 * lead to draw_extend2, which takes a snapshot of the controls with params, enables the row of the
 * checked option, builds the formula and hands it to the chart. The zone option has a stage before
 * that: zone_range finds the values of the chosen indicator, a zone text is made from them, and
 * set_zones puts it in the box that params reads. Group and zone texts are edited in dialogs, not
 * by typing.
 */
#include "trend/ui/extend2_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <chrono>
#include <optional>
#include <random>

#include "core/errors.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/text_list.h"
#include "formula/compile/compiler.h"
#include "formula/interpreter/interpreter.h"
#include "formula/tree/tree_routines.h"
#include "trend/ui/analysis_form.h"
#include "trend/ui/chart_editor_forms.h"
#include "trend/ui/workbench_chart.h"
#include "widgets/choice_dialogs.h"
#include "widgets/form_builder.h"
#include "widgets/module_services.h"
#include "widgets/up_down_edit.h"

namespace {
QComboBox* list_box(QWidget* parent, const char* name, const QStringList& items) {
    auto* box = named<QComboBox>(parent, name);
    box->addItems(items);
    return box;
}

// Clicks on these boxes open a dialog through eventFilter, so their texts keep the form the
// dialogs and the zone functions give them.
QLineEdit* read_only_edit(QWidget* parent, const char* name, const QString& text, int width) {
    auto* edit = named<QLineEdit>(parent, name, text);
    edit->setReadOnly(true);
    edit->setMinimumWidth(width);
    return edit;
}

QLabel* caption(QWidget* parent, const char* text) {
    return new QLabel(QString::fromUtf8(text), parent);
}

const char* const not_compiled = "无权限使用该指标，或指标有误";
} // namespace

// The signals are connected at the very end, after the lists and default texts are filled.
// Otherwise filling a list would call draw_extend2 while some of the control pointers are not set
// yet.
extend2_page::extend2_page(Tf_fxd& form) : QObject(&form), form(form) {
    QWidget* tab = form.ts_extend2;
    Chart_extend2 = new workbench_chart(extend2_chart_names, tab);
    Chart_extend2->rebuild = [this] { draw_extend2(); };
    b_extend2_zbpx = named<QPushButton>(Chart_extend2, "b_extend2_zbpx", QStringLiteral("指标剖析"));
    // Index 2 puts the button in third place in the chart's own row of controls.
    Chart_extend2->controls->insertWidget(2, b_extend2_zbpx);

    gb_extend2 = named<QGroupBox>(tab, "gb_extend2");
    auto* grid = new QGridLayout(gb_extend2);
    grid->setVerticalSpacing(2);
    int row = 0;
    // One line per option: its radio, then its controls left to right.
    auto option = [&](const char* name, const char* text) {
        // All radios share the parent gb_extend2, which is what makes them exclude each other; the
        // row layouts play no part in it.
        auto* radio = named<QRadioButton>(gb_extend2, name, QString::fromUtf8(text));
        auto* controls = new QHBoxLayout;
        grid->addWidget(radio, row, 0);
        grid->addLayout(controls, row, 1);
        ++row;
        return std::pair{radio, controls};
    };
    const QStringList count_or_sum{QStringLiteral("求奖号个数"), QStringLiteral("求奖号和值")};

    auto [twyc, twyc_row] = option("rb_c_twyc", "同位遗传相关：");
    rb_c_twyc = twyc;
    cb_c_twyc_3 = list_box(gb_extend2, "cb_c_twyc_3", count_or_sum);
    cb_c_twyc_1 = list_box(gb_extend2, "cb_c_twyc_1",
                           {QStringLiteral("同位奇偶遗传"), QStringLiteral("同位质合遗传"),
                            QStringLiteral("同位012路遗传"), QStringLiteral("同位尾数大小遗传"),
                            QStringLiteral("同位尾数大中小遗传")});
    twyc_row->addWidget(cb_c_twyc_3);
    twyc_row->addWidget(caption(gb_extend2, "类型"));
    twyc_row->addWidget(cb_c_twyc_1);
    twyc_row->addWidget(caption(gb_extend2, "所隔期数"));
    ud_twyc = new up_down_edit(gb_extend2, "cb_c_twyc_2", "ud_twyc", 0, 100, QStringLiteral("0"));
    ud_twyc->set_field_name(QStringLiteral("所隔期数"));
    twyc_row->addWidget(ud_twyc);
    // Points at the edit inside the up-down box, so params reads the typed text directly.
    cb_c_twyc_2 = ud_twyc->edit;
    twyc_row->addStretch(1);

    auto [selffq, selffq_row] = option("rb_selffq", "自定义分区：");
    rb_selffq = selffq;
    combo_selffq = list_box(gb_extend2, "combo_selffq", count_or_sum);
    selffq_row->addWidget(combo_selffq);
    ud_selffq_from =
        new up_down_edit(gb_extend2, "cb_selffq_from", "ud_selffq_from", 0, 100, QStringLiteral("0"));
    selffq_row->addWidget(ud_selffq_from);
    cb_selffq_from = ud_selffq_from->edit;
    selffq_row->addWidget(caption(gb_extend2, "<=取值范围<="));
    ud_selffq_to = new up_down_edit(gb_extend2, "cb_selffq_to", "ud_selffq_to", 0, 100, QStringLiteral("3"));
    selffq_row->addWidget(ud_selffq_to);
    cb_selffq_to = ud_selffq_to->edit;
    selffq_row->addStretch(1);

    auto [hmzh, hmzh_row] = option("rb_hmzh", "尾号组合：");
    rb_hmzh = hmzh;
    combo_hmzh = list_box(gb_extend2, "combo_hmzh",
                          {QStringLiteral("求尾号个数"), QStringLiteral("求尾号和值"),
                           QStringLiteral("求尾号遗漏和值"), QStringLiteral("求尾号遗漏和的平均值")});
    e_hmzh = read_only_edit(gb_extend2, "e_hmzh", QStringLiteral("0,1,2"), 160);
    cb_hmzh_onlyone = named<QCheckBox>(gb_extend2, "cb_hmzh_onlyone", QStringLiteral("重复尾不累加"));
    hmzh_row->addWidget(combo_hmzh);
    hmzh_row->addWidget(caption(gb_extend2, "尾号组"));
    hmzh_row->addWidget(e_hmzh);
    hmzh_row->addWidget(cb_hmzh_onlyone);
    hmzh_row->addStretch(1);

    auto [hmzh2, hmzh2_row] = option("rb_hmzh2", "号码组合：");
    rb_hmzh2 = hmzh2;
    combo_hmzh2 = list_box(gb_extend2, "combo_hmzh2",
                           {QStringLiteral("求奖号个数"), QStringLiteral("求奖号和值"),
                            QStringLiteral("求奖号遗漏和值"), QStringLiteral("求奖号遗漏和的平均值")});
    e_hmzh2 = read_only_edit(gb_extend2, "e_hmzh2", QStringLiteral("01,02,03"), 260);
    hmzh2_row->addWidget(combo_hmzh2);
    hmzh2_row->addWidget(caption(gb_extend2, "号码组"));
    hmzh2_row->addWidget(e_hmzh2);
    hmzh2_row->addStretch(1);

    auto [zbfq, zbfq_row] = option("rb_zbfq", "指标分区：");
    rb_zbfq = zbfq;
    // The text holds a name, a gap of six spaces and a code. b_zbfq_chooseClick writes the same
    // form, and zbfq_code takes the code from it.
    e_zbfq_zb = read_only_edit(gb_extend2, "e_zbfq_zb", QStringLiteral("主号一      z_num1"), 140);
    b_zbfq_choose = named<QPushButton>(gb_extend2, "b_zbfq_choose", QStringLiteral("选择指标"));
    combo_zbfq_style =
        list_box(gb_extend2, "combo_zbfq_style", {QStringLiteral("按值分区"), QStringLiteral("按尾值分区")});
    QStringList counts;
    for (int k = 2; k <= 20; ++k)
        counts << QString::number(k);
    combo_zbfq_fqgs = list_box(gb_extend2, "combo_zbfq_fqgs", counts);
    // Counts outside the listed 2 to 20 can be typed. NoInsert keeps typed texts from being added
    // to the list.
    combo_zbfq_fqgs->setEditable(true);
    combo_zbfq_fqgs->setInsertPolicy(QComboBox::NoInsert);
    // Agrees with the default zones below: 0,1\2,3\4,5,6\7,8,9 has four pieces between the
    // backslashes.
    combo_zbfq_fqgs->setCurrentText(QStringLiteral("4"));
    b_zbfq_rand = named<QPushButton>(gb_extend2, "b_zbfq_rand", QStringLiteral("随机分布"));
    e_zbfq_fq = read_only_edit(gb_extend2, "e_zbfq_fq", QStringLiteral("0,1\\2,3\\4,5,6\\7,8,9"), 200);
    zbfq_row->addWidget(e_zbfq_zb);
    zbfq_row->addWidget(b_zbfq_choose);
    zbfq_row->addWidget(combo_zbfq_style);
    zbfq_row->addWidget(combo_zbfq_fqgs);
    zbfq_row->addWidget(caption(gb_extend2, "分区"));
    zbfq_row->addWidget(b_zbfq_rand);
    zbfq_row->addWidget(e_zbfq_fq, 1);
    grid->setColumnStretch(1, 1);
    rb_c_twyc->setChecked(true);

    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(gb_extend2);
    layout->addWidget(Chart_extend2, 1);

    // A line edit has no clicked signal, so the page watches the four boxes for mouse releases
    // itself.
    for (QLineEdit* edit : {e_hmzh, e_hmzh2, e_zbfq_zb, e_zbfq_fq})
        edit->installEventFilter(this);

    // Every option, list, box and arrow redraws at once.
    auto redraw = [this] { draw_extend2(); };
    // Uses clicked and not toggled, which would fire for the radio switched off as well as the one
    // switched on and draw twice.
    for (QRadioButton* radio : {rb_c_twyc, rb_selffq, rb_hmzh, rb_hmzh2, rb_zbfq})
        connect(radio, &QRadioButton::clicked, this, redraw);
    // combo_hmzh and combo_zbfq_style are missing here because their own handlers, connected
    // below, do more than redraw.
    for (QComboBox* box : {cb_c_twyc_3, cb_c_twyc_1, combo_selffq, combo_hmzh2})
        connect(box, &QComboBox::currentIndexChanged, this, redraw);
    // A typed zone count only redraws; the zones keep until they are recomputed.
    connect(combo_zbfq_fqgs, &QComboBox::currentTextChanged, this, redraw);
    // Covers the arrows only; typed changes arrive through key_released.
    for (up_down_edit* box : {ud_twyc, ud_selffq_from, ud_selffq_to})
        connect(box, &up_down_edit::stepped, this, redraw);
    // A wrong gap is named once and taken back. The value range of 自定义分区 may pass the arrows'
    // 100 (sums), so its texts go into the formula as typed.
    connect(ud_twyc, &up_down_edit::key_released, this, [this] {
        if (ud_twyc->usable())
            draw_extend2();
    });
    for (up_down_edit* box : {ud_selffq_from, ud_selffq_to})
        connect(box, &up_down_edit::key_released, this, redraw);
    connect(cb_hmzh_onlyone, &QCheckBox::clicked, this, redraw);
    connect(combo_hmzh, &QComboBox::currentIndexChanged, this, [this] { combo_hmzhChange(); });
    connect(combo_zbfq_style, &QComboBox::currentIndexChanged, this, [this] { combo_zbfq_styleChange(); });
    connect(b_zbfq_choose, &QPushButton::clicked, this, [this] { b_zbfq_chooseClick(); });
    connect(b_zbfq_rand, &QPushButton::clicked, this, [this] { b_zbfq_randClick(); });
    connect(b_extend2_zbpx, &QPushButton::clicked, this, [this] { b_extend2_zbpxClick(); });
}

bool extend2_page::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == e_hmzh)
            e_hmzhClick();
        else if (watched == e_hmzh2)
            e_hmzh2Click();
        else if (watched == e_zbfq_zb)
            b_zbfq_chooseClick();
        else if (watched == e_zbfq_fq)
            e_zbfq_fqClick();
    }
    // The base class returns false, so the release is not swallowed and still reaches the edit
    // after the dialog has closed.
    return QObject::eventFilter(watched, event);
}

// Takes a snapshot of every option's controls, not only the checked one's. Typed texts are passed
// on unparsed, so whatever uses them has to cope with an empty or odd text.
extend2_params extend2_page::params() const {
    extend2_params p;
    const std::pair<QRadioButton*, extend2_option> options[] = {{rb_c_twyc, extend2_option::twyc},
                                                                {rb_selffq, extend2_option::selffq},
                                                                {rb_hmzh, extend2_option::hmzh},
                                                                {rb_hmzh2, extend2_option::hmzh2},
                                                                {rb_zbfq, extend2_option::zbfq}};
    for (const auto& [radio, option] : options)
        if (radio->isChecked()) {
            p.checked = option;
            break;
        }
    // List choices travel as bare indexes, so the order of the entries in the constructor is part
    // of their meaning; reordering a list changes the formula that is built.
    p.twyc_style = cb_c_twyc_3->currentIndex();
    p.twyc_kind = cb_c_twyc_1->currentIndex();
    p.twyc_gap = cb_c_twyc_2->text().toStdString();
    p.selffq_style = combo_selffq->currentIndex();
    p.selffq_from = cb_selffq_from->text().toStdString();
    p.selffq_to = cb_selffq_to->text().toStdString();
    p.tail_style = combo_hmzh->currentIndex();
    p.tail_once = cb_hmzh_onlyone->isChecked();
    p.tail_group = e_hmzh->text().toStdString();
    p.number_style = combo_hmzh2->currentIndex();
    p.number_group = e_hmzh2->text().toStdString();
    p.zbfq_zb = e_zbfq_zb->text().toStdString();
    p.zbfq_style = combo_zbfq_style->currentIndex();
    p.zbfq_fq = e_zbfq_fq->text().toStdString();
    return p;
}

std::string extend2_page::build_extend2_formula() const {
    // The scope operator is needed because the member of the same name hides the free function
    // here.
    return ::build_extend2_formula(params());
}

void extend2_page::draw_extend2() {
    const extend2_params p = params();
    // Controls are found by object name, so the names given in the constructor must match those in
    // extend2_option_controls. A name that is not found is passed over silently.
    for (const extend2_controls& option : extend2_option_controls())
        for (const char* name : option.names)
            if (QWidget* control = form.ts_extend2->findChild<QWidget*>(QString::fromLatin1(name)))
                control->setEnabled(option.option == p.checked);
    // Uses the same snapshot as the enabling above, so the formula and the enabled row belong to
    // the same option.
    const std::string formula = ::build_extend2_formula(p);
    Chart_extend2->fill(formula, QStringLiteral("扩展指标：") + qs(formula) + QStringLiteral("的走势图"));
}

void extend2_page::ts_extend2Show() {
    draw_extend2();
}

void extend2_page::combo_hmzhChange() {
    // Only the first two entries, the count and the sum of tails, offer the check box; the two
    // omission entries, 2 and 3, hide it. Hiding does not clear it, so params goes on reporting
    // its state.
    cb_hmzh_onlyone->setVisible(combo_hmzh->currentIndex() < 2);
    draw_extend2();
}

void extend2_page::e_hmzhClick() {
    // Tails run from 0 to 9. No returned group leaves the old text in place, and the redraw
    // follows either way.
    if (std::optional<QString> group = pick_number_group(0, 9, false, e_hmzh->text()))
        e_hmzh->setText(*group);
    draw_extend2();
}

void extend2_page::e_hmzh2Click() {
    // The choice is bounded by main_min and main_max, not by fixed numbers as for the tails.
    if (std::optional<QString> group = pick_number_group(main_min, main_max, true, e_hmzh2->text()))
        e_hmzh2->setText(*group);
    draw_extend2();
}

void extend2_page::b_zbfq_chooseClick() {
    const std::optional<chosen_indicator> picked = services().choose_indicator();
    if (!picked)
        return;
    // Joins name and code with six spaces, for example 主号一 and z_num1 into the same text as the
    // box's default. Spaces are stripped from the code first, and trimmed drops the gap when
    // either part is empty.
    e_zbfq_zb->setText(
        (picked->name + QStringLiteral("      ") + qs(strip_spaces(picked->code.toStdString()))).trimmed());
    // The old zones were cut for the previous indicator, so they are computed again, which also
    // redraws when it succeeds.
    combo_zbfq_styleChange();
}

// The rule form is a single global instance, made on first use and kept. Title, rule file and text
// are therefore set before every exec, or it would show what its last use left there.
void extend2_page::e_zbfq_fqClick() {
    if (!f_wz_replace)
        f_wz_replace = new Tf_wz_replace;
    f_wz_replace->setWindowTitle(QStringLiteral("分区设置"));
    f_wz_replace->rule_file = app_dir + "save/wz_fq.txt";
    f_wz_replace->Edit1->setText(e_zbfq_fq->text());
    if (f_wz_replace->exec() != QDialog::Accepted)
        return;
    e_zbfq_fq->setText(f_wz_replace->Edit1->text());
    {
        // Setting the count would fire currentTextChanged and draw once here and again below. The
        // count follows the edited text: 0,1\2,3\4,5 gives 3.
        const QSignalBlocker quiet(combo_zbfq_fqgs);
        combo_zbfq_fqgs->setCurrentText(
            QString::number(zone_pieces(std::string(trim_text(e_zbfq_fq->text().toStdString()))).size()));
    }
    draw_extend2();
}

// Gives the lowest and highest value to be cut into zones. False means there is nothing to cut:
// after a message when the indicator does not compile or evaluate, without one when the range is
// empty. The callers then keep the current zones and do not redraw.
bool extend2_page::zone_range(const std::string& code, int32_t& min, int32_t& max) {
    tbtree_handle tree = compile_or_empty(code);
    if (!tree) {
        show_message(not_compiled);
        return false;
    }
    // Zones by last digit always span 0 to 9, so the records are not evaluated. The check comes
    // after compiling, so a faulty indicator is refused in this mode too.
    if (combo_zbfq_style->currentIndex() == 1) {
        min = 0;
        max = 9;
        return true;
    }
    try {
        // Records count from 1, so this covers the whole working table. The formula can compile
        // and still fail on a record, which is why the evaluation has its own catch.
        const formula_range r = formula_min_max(*tree, 1, work_dm->record_count());
        min = r.min;
        max = r.max;
    } catch (const engine_error&) {
        show_message(not_compiled);
        return false;
    }
    // No record gives no value to cut into zones.
    return min <= max;
}

// A message in the result stands for failure and leaves the old zones and the chart untouched. The
// zone box has no change signal connected, so the redraw is called here.
void extend2_page::set_zones(const zone_text_result& zones) {
    if (!zones.message.empty()) {
        show_message(zones.message);
        return;
    }
    e_zbfq_fq->setText(qs(zones.text));
    draw_extend2();
}

// Also run after a new indicator is chosen. The zone count goes on as typed text, and an unusable
// one can come back as the message that set_zones shows.
void extend2_page::combo_zbfq_styleChange() {
    int32_t min = 0, max = 0;
    if (zone_range(strip_spaces(zbfq_code(e_zbfq_zb->text().toStdString())), min, max))
        set_zones(equal_zone_text(min, max, combo_zbfq_fqgs->currentText().toStdString()));
}

void extend2_page::b_zbfq_randClick() {
    int32_t min = 0, max = 0;
    if (!zone_range(zbfq_code(e_zbfq_zb->text().toStdString()), min, max))
        return;
    // Seeded from the clock so that repeated clicks give different cuts. The cast narrows the tick
    // count to the generator's seed type, where losing the high bits does no harm.
    std::mt19937 random(
        static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()));
    set_zones(random_zone_text(min, max, combo_zbfq_fqgs->currentText().toStdString(), random));
}

// Builds the formula afresh from the controls and does not reuse the one last drawn. The two can
// differ, for instance after a typed gap that was not usable and so caused no redraw.
void extend2_page::b_extend2_zbpxClick() {
    const std::string formula = build_extend2_formula();
    form.services->analyse_in_indicator_management(formula, qs(formula));
}

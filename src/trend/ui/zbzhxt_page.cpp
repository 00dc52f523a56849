/*
 * Three indicator fields, a count of two or three and a pattern option are gathered by
 * formula_input, from which the formula for the chart, the analysis and the export is built.
 * Choosing a group rewrites the fields and clicks refresh; choosing a count first adjusts which
 * controls are enabled and then draws. Options react to clicked, which code does not trigger, so
 * methods that check an option themselves must also update what depends on it. The two free
 * functions at the end work on the widgets passed to them.
 */
#include "trend/ui/zbzhxt_page.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <memory>

#include "core/globals.h"
#include "core/zb_collect.h"
#include "trend/analysis_frame.h"
#include "trend/ui/analysis_form.h"
#include "trend/ui/indicator_field.h"
#include "trend/ui/style_list_dialogs.h"
#include "trend/ui/workbench_chart.h"
#include "trend/ui/zbxt_export.h"
#include "trend/ui/zhxtdb_page.h"
#include "widgets/combo_items.h"
#include "widgets/form_builder.h"
#include "widgets/module_services.h"

namespace {
const char* const field_defaults[3] = {"百位 z_num1", "十位 z_num2", "个位 z_num3"};
// The pattern options stand in rows of six, each 单选 above its 组选.
constexpr int KIND_COLUMNS = 6;

// Adapts find_zb_by_code to the two-argument lookup that zbxt_group_fields takes; the caption is
// not needed there.
bool indicator_name(const std::string& code, std::string& name) {
    std::string caption;
    return find_zb_by_code(code, name, caption);
}
} // namespace

zbzhxt_page::zbzhxt_page(Tf_fxd& form) : QObject(&form), form(form) {
    QWidget* tab = form.ts_zbzhxt;
    chart_zbzhxt = new workbench_chart(zbzhxt_chart_names, tab);
    chart_zbzhxt->rebuild = [this] { draw_zbzhxt(); };
    m_zbzhxt = named<QPlainTextEdit>(tab, "m_zbzhxt");
    m_zbzhxt->setReadOnly(true);
    m_zbzhxt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_zbzhxt->setFixedHeight(56);

    auto* fields = named<QGroupBox>(tab, "gb_zbzhxt_zb", QStringLiteral("指标"));
    auto* field_grid = new QGridLayout(fields);
    for (size_t i = 0; i < e_zbzhxt_zb.size(); ++i) {
        const QByteArray name = "e_zbzhxt_zb" + QByteArray::number(int(i) + 1);
        e_zbzhxt_zb[i] = named<QLineEdit>(fields, name.constData(), QString::fromUtf8(field_defaults[i]));
        // The text changes through the indicator picker or a chosen group, not by typing.
        e_zbzhxt_zb[i]->setReadOnly(true);
        e_zbzhxt_zb[i]->installEventFilter(this);
        field_grid->addWidget(e_zbzhxt_zb[i], int(i), 0, 1, 2);
    }
    rb_zbzhxt_2 = named<QRadioButton>(fields, "rb_zbzhxt_2", QStringLiteral("两个指标组合"));
    rb_zbzhxt_3 = named<QRadioButton>(fields, "rb_zbzhxt_3", QStringLiteral("三个指标组合"));
    rb_zbzhxt_3->setChecked(true);
    // The two counts one above the other beside 刷新, so the pattern options keep the width
    // their captions need at 1024 pixels.
    field_grid->addWidget(rb_zbzhxt_2, 3, 0);
    field_grid->addWidget(rb_zbzhxt_3, 4, 0);
    b_zbzhxt_refresh = named<QPushButton>(fields, "b_zbzhxt_refresh", QStringLiteral("刷新"));
    field_grid->addWidget(b_zbzhxt_refresh, 3, 1, 2, 1);

    auto* kinds = named<QGroupBox>(tab, "gb_zbzhxt_kind", QStringLiteral("形态"));
    auto* kind_grid = new QGridLayout(kinds);
    for (size_t code = 0; code < rb_kind.size(); ++code) {
        const zbxt_kind& k = zbxt_kinds[code];
        rb_kind[code] = named<QRadioButton>(kinds, k.option, QString::fromUtf8(k.caption));
        const int rule = int(code) / 2;
        // Codes come in pairs, even above odd. Code 13 belongs to rule 6, which gives row 6 / 6 *
        // 2 + 1 = 3 and column 0.
        kind_grid->addWidget(rb_kind[code], rule / KIND_COLUMNS * 2 + int(code) % 2, rule % KIND_COLUMNS);
    }
    rb_kind[0]->setChecked(true);
    rb_morezhzb = named<QRadioButton>(kinds, "rb_morezhzb", QStringLiteral("更多组合指标"));
    cb_morezhzb = named<QComboBox>(kinds, "cb_morezhzb");
    for (const char* item : zbxt_more_items)
        cb_morezhzb->addItem(QString::fromUtf8(item));
    cb_morezhzb->setCurrentIndex(0);
    cb_morezhzb->setEnabled(false);
    // With pattern codes ending at 21, the last rule is 10 and stands in column 4, so the last
    // column is free in rows 2 and 3.
    kind_grid->addWidget(rb_morezhzb, 2, KIND_COLUMNS - 1);
    kind_grid->addWidget(cb_morezhzb, 3, KIND_COLUMNS - 1);

    auto* commands = named<QGroupBox>(tab, "gb_zbzhxt_style", QStringLiteral("常用指标组合"));
    cb_zbzhxt_style = named<QComboBox>(commands, "cb_zbzhxt_style");
    cb_zbzhxt_style->setEditable(true);
    // Enter in the editable box would otherwise add the typed text to the items, and
    // save_zbzhxt_styles would then store it as a group.
    cb_zbzhxt_style->setInsertPolicy(QComboBox::NoInsert);
    cb_zbzhxt_style->setMinimumWidth(130);
    b_zbzhxt_set = named<QPushButton>(commands, "b_zbzhxt_set", QStringLiteral("设置"));
    b_zbzhxt_zbpx = named<QPushButton>(commands, "b_zbzhxt_zbpx", QStringLiteral("指标剖析"));
    b_zbzhxt_filterset = named<QPushButton>(commands, "b_zbzhxt_filterset", QStringLiteral("过滤设置"));
    auto* command_layout = new QVBoxLayout(commands);
    command_layout->addWidget(cb_zbzhxt_style);
    command_layout->addWidget(b_zbzhxt_set);
    command_layout->addWidget(b_zbzhxt_zbpx);
    command_layout->addWidget(b_zbzhxt_filterset);
    command_layout->addStretch(1);

    auto* controls = new QHBoxLayout;
    controls->addWidget(fields);
    controls->addWidget(kinds, 1);
    controls->addWidget(commands);
    auto* bottom = new QWidget(tab);
    bottom->setObjectName(QStringLiteral("p_zbzhxt_control"));
    bottom->setLayout(controls);
    bottom->setFixedHeight(170);
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(chart_zbzhxt, 1);
    layout->addWidget(m_zbzhxt);
    layout->addWidget(bottom);

    connect(b_zbzhxt_refresh, &QPushButton::clicked, this, [this] { draw_zbzhxt(); });
    connect(rb_zbzhxt_2, &QRadioButton::clicked, this, [this] { count_chosen(2); });
    connect(rb_zbzhxt_3, &QRadioButton::clicked, this, [this] { count_chosen(3); });
    for (QRadioButton* option : rb_kind)
        connect(option, &QRadioButton::clicked, this, [this] { draw_zbzhxt(); });
    // Here toggled is needed rather than clicked: set_indicator_count can move the check away in
    // code, and the combo has to be disabled then too.
    connect(rb_morezhzb, &QRadioButton::toggled, this,
            [this](bool on) { cb_morezhzb->setEnabled(on && rb_morezhzb->isEnabled()); });
    connect(rb_morezhzb, &QRadioButton::clicked, this, [this] { draw_zbzhxt(); });
    connect(cb_morezhzb, &QComboBox::currentIndexChanged, this, [this] { draw_zbzhxt(); });
    // Typing in the box also changes its text, so a group entered by hand is applied at each
    // keystroke.
    connect(cb_zbzhxt_style, &QComboBox::currentTextChanged, this, [this] { cb_zbzhxt_styleChange(); });
    connect(b_zbzhxt_set, &QPushButton::clicked, this, [this] { b_zbzhxt_setClick(); });
    connect(b_zbzhxt_zbpx, &QPushButton::clicked, this, [this] { b_zbzhxt_zbpxClick(); });
    connect(b_zbzhxt_filterset, &QPushButton::clicked, this,
            [this] { export_zbxt_condition(*this->form.services, formula_input()); });
}

// A filter receives mouse events even for a disabled widget. The isEnabled test keeps the third
// field from opening the picker while two indicators are combined.
bool zbzhxt_page::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease)
        for (size_t i = 0; i < e_zbzhxt_zb.size(); ++i)
            if (watched == e_zbzhxt_zb[i] && e_zbzhxt_zb[i]->isEnabled())
                e_zbzhxt_zbClick(i);
    return QObject::eventFilter(watched, event);
}

int32_t zbzhxt_page::indicator_count() const {
    return rb_zbzhxt_2->isChecked() ? 2 : 3;
}

// Plain patterns use their index in rb_kind as the code, and the further statistics continue from
// ZBXT_MORE_FIRST: with that at 22, the third combo item gives 24. The max guards against the
// index -1 of a combo without a selection.
int32_t zbzhxt_page::pattern_code() const {
    if (rb_morezhzb->isChecked())
        return ZBXT_MORE_FIRST + std::max(0, cb_morezhzb->currentIndex());
    for (size_t code = 0; code < rb_kind.size(); ++code)
        if (rb_kind[code]->isChecked())
            return int32_t(code);
    return 0;
}

// The third field is copied even when two indicators are combined; in.three tells the formula
// builder which case holds.
zbxt_formula_input zbzhxt_page::formula_input() const {
    zbxt_formula_input in;
    for (size_t i = 0; i < e_zbzhxt_zb.size(); ++i)
        in.fields[i] = e_zbzhxt_zb[i]->text().toStdString();
    in.three = indicator_count() == 3;
    in.code = pattern_code();
    return in;
}

std::string zbzhxt_page::build_zbxt_formula() const {
    return ::build_zbxt_formula(formula_input());
}

// The legend and the formula are both derived from the current options, so the explanation always
// belongs to the pattern being charted.
void zbzhxt_page::draw_zbzhxt() {
    m_zbzhxt->setPlainText(qs(zbxt_legend(pattern_code(), indicator_count())));
    m_zbzhxt->moveCursor(QTextCursor::Start);
    const std::string formula = build_zbxt_formula();
    chart_zbzhxt->fill(formula,
                       QStringLiteral("当前指标组合形态：") + qs(formula) + QStringLiteral("的走势图"));
}

// The combo's items are written, not its edit text, so a group merely typed into the box is not
// saved. The file depends on main_count, as in loading.
void zbzhxt_page::save_zbzhxt_styles() {
    std::vector<std::string> lines;
    for (int i = 0; i < cb_zbzhxt_style->count(); ++i)
        lines.push_back(cb_zbzhxt_style->itemText(i).toStdString());
    save_style_list(zbzhxt_style_path(main_count), lines);
}

// Adjusts only what depends on the count. It neither checks the two count options nor redraws;
// that is left to the callers.
void zbzhxt_page::set_indicator_count(int32_t count) {
    const bool three = count >= 3;
    e_zbzhxt_zb[2]->setEnabled(three);
    // The further statistics need three indicators. If the option stayed checked while disabled,
    // pattern_code would go on returning its code. Going back to three does not check it again.
    if (!three && rb_morezhzb->isChecked())
        rb_kind[0]->setChecked(true);
    rb_morezhzb->setEnabled(three);
    cb_morezhzb->setEnabled(three && rb_morezhzb->isChecked());
}

void zbzhxt_page::set_styles(const std::vector<std::string>& styles, int current) {
    fill_combo_quietly(cb_zbzhxt_style, styles, current);
}

// check_kind_count changes the options silently, so the dependent controls are set here by hand. A
// main_count of 2 gives two indicators, 3 or more gives three, and below 2 nothing changes. No
// redraw follows.
void zbzhxt_page::kind_changed() {
    check_kind_count(rb_zbzhxt_2, rb_zbzhxt_3);
    if (main_count >= 2)
        set_indicator_count(main_count == 2 ? 2 : 3);
}

void zbzhxt_page::ts_zbzhxtShow() {
    cb_zbzhxt_styleChange();
}

// All three fields are replaced, including those picked by hand, before the single redraw through
// the refresh button.
void zbzhxt_page::cb_zbzhxt_styleChange() {
    const std::array<std::string, 3> texts =
        zbxt_group_fields(cb_zbzhxt_style->currentText().toStdString(), indicator_name);
    for (size_t i = 0; i < e_zbzhxt_zb.size(); ++i)
        e_zbzhxt_zb[i]->setText(qs(texts[i]));
    b_zbzhxt_refresh->click();
}

void zbzhxt_page::count_chosen(int32_t count) {
    // The count has to be applied first: it may switch the pattern option, which the draw then
    // reads.
    set_indicator_count(count);
    draw_zbzhxt();
}

void zbzhxt_page::e_zbzhxt_zbClick(size_t field) {
    choose_field_indicator(e_zbzhxt_zb[field]);
    draw_zbzhxt();
}

void zbzhxt_page::b_zbzhxt_setClick() {
    if (!f_regularzbzhset)
        f_regularzbzhset = new Tf_regularzbzhset;
    QStringList lines;
    for (int i = 0; i < cb_zbzhxt_style->count(); ++i)
        lines << cb_zbzhxt_style->itemText(i);
    // A false result leaves both combos and the file as they were.
    if (!f_regularzbzhset->edit(lines))
        return;
    // Both pages' lists hold the new entries, none selected, and neither page redraws.
    std::vector<std::string> styles;
    for (const QString& line : lines)
        styles.push_back(line.toStdString());
    set_styles(styles, -1);
    form.p_zhxtdb_page->set_styles(styles, -1);
    // Comes after set_styles because the lines are read back from this page's combo. One save is
    // enough, since both pages were given the same entries.
    save_zbzhxt_styles();
}

void zbzhxt_page::b_zbzhxt_zbpxClick() {
    const std::string formula = build_zbxt_formula();
    form.services->analyse_in_indicator_management(formula, qs(formula));
}

// Both buttons are blocked because checking one of an exclusive pair also unchecks the other, and
// each would emit toggled. Slots that depend on those signals do not run, so the caller has to
// bring dependent controls up to date. A main_count below 2 leaves the choice alone.
void check_kind_count(QRadioButton* two, QRadioButton* three) {
    const QSignalBlocker quiet_two(two), quiet_three(three);
    if (main_count == 2)
        two->setChecked(true);
    else if (main_count >= 3)
        three->setChecked(true);
}

// Keeps two edits equal from the first change on; texts that already differ are not aligned by
// this call.
void mirror_line_edits(QLineEdit* a, QLineEdit* b) {
    // The flag is shared by both connections and lives on the heap, since they outlast this
    // function. When a changes, b is set and emits textChanged in turn; the flag stops that echo,
    // which would write the text back into a and move its cursor to the end while the user is
    // typing.
    auto copying = std::make_shared<bool>(false);
    auto copy = [copying](QLineEdit* from, QLineEdit* to) {
        if (*copying)
            return;
        *copying = true;
        to->setText(from->text());
        *copying = false;
    };
    // Each connection has one edit as sender and the other as context, so Qt drops both as soon as
    // either edit is destroyed and the captured pointers are not used afterwards.
    QObject::connect(a, &QLineEdit::textChanged, b, [copy, a, b] { copy(a, b); });
    QObject::connect(b, &QLineEdit::textChanged, a, [copy, a, b] { copy(b, a); });
}

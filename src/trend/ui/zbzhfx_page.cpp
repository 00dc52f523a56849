/*
 * The controls are the page's only state: page_texts reads them afresh, the free
 * build_combine_formula turns the texts into one formula, and that goes to the chart, to indicator
 * management or to the filter list. Changes to the controls lead to draw_zbzhfx, either directly
 * or through a click on the refresh button. Signals are blocked where code changes several
 * controls, so that one action gives one redraw. The saved groups belong to the current
 * main_count, so load_styles has to run again after that changes.
 */
#include "trend/ui/zbzhfx_page.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/globals.h"
#include "core/zb_collect.h"
#include "formula/globals.h"
#include "formula/interpreter/interpreter.h"
#include "trend/analysis_frame.h"
#include "trend/ui/analysis_form.h"
#include "trend/ui/indicator_field.h"
#include "trend/ui/style_list_dialogs.h"
#include "trend/ui/workbench_chart.h"
#include "widgets/form_builder.h"
#include "widgets/indicator_dialogs.h"
#include "widgets/module_services.h"

namespace {
// The index is the value of combine_function: the constructor, function_chosen's argument and
// checked_function all cast it. The order must therefore match the enumeration and
// combine_function_captions.
const char* const function_names[COMBINE_FUNCTION_COUNT] = {
    "rb_tzfunc", "rb_bdwylfunc", "rb_csfunc", "rb_lwrfunc", "rb_ztjfunc", "rb_wzxtfunc", "rb_ztj"};
// A filled entry is a name, a blank and an indicator code, the same form lb_zbzhfx_styleClick
// writes for a known code.
const char* const default_slots[7] = {"百位 z_num1", "十位 z_num2", "个位 z_num3", "", "", "", ""};

} // namespace

// The form is the QObject parent, so it deletes the page, and the reference kept here stays valid
// for the page's life. ts_zbzhfx must already exist.
zbzhfx_page::zbzhfx_page(Tf_fxd& form) : QObject(&form), form(form) {
    QWidget* tab = form.ts_zbzhfx;
    chart_zbzhfx = new workbench_chart(zbzhfx_chart_names, tab);
    chart_zbzhfx->rebuild = [this] { draw_zbzhfx(); };

    auto* slot_group = named<QGroupBox>(tab, "gb_zbzhfx_zb", QStringLiteral("指标组："));
    auto* slot_grid = new QGridLayout(slot_group);
    for (size_t i = 0; i < e_zbzhfx.size(); ++i) {
        const QByteArray name = "e_zbzhfx_" + QByteArray::number(int(i) + 1);
        e_zbzhfx[i] = named<QLineEdit>(slot_group, name.constData(), QString::fromUtf8(default_slots[i]));
        // QLineEdit has no clicked signal; eventFilter turns the mouse release into one.
        e_zbzhfx[i]->installEventFilter(this);
        // Fields run down columns of four: index 5 lands in row 1, column 1. The seven fields
        // leave the cell at row 3, column 1 free for the refresh button.
        slot_grid->addWidget(e_zbzhfx[i], int(i) % 4, int(i) / 4);
    }
    b_zbzhfx_refresh = named<QPushButton>(slot_group, "b_zbzhfx_refresh", QStringLiteral("刷新"));
    slot_grid->addWidget(b_zbzhfx_refresh, 3, 1);

    auto* styles = named<QGroupBox>(tab, "gb_zbzhfx_style", QStringLiteral("常用指标组合"));
    lb_zbzhfx_style = named<QListWidget>(styles, "lb_zbzhfx_style");
    b_zbzhfx_set = named<QPushButton>(styles, "b_zbzhfx_set", QStringLiteral("设置"));
    auto* style_layout = new QVBoxLayout(styles);
    style_layout->addWidget(lb_zbzhfx_style, 1);
    style_layout->addWidget(b_zbzhfx_set);

    Button10 = named<QPushButton>(tab, "Button10", QStringLiteral("指标剖析"));
    Button11 = named<QPushButton>(tab, "Button11", QStringLiteral("过滤设置"));
    cb_zbzhfx_qs = named<QComboBox>(tab, "cb_zbzhfx_qs");
    for (int n : {36, 45, 54, 60, 66})
        cb_zbzhfx_qs->addItem(QStringLiteral("显示%1期").arg(n));
    auto* commands = new QVBoxLayout;
    commands->addWidget(Button10);
    commands->addWidget(Button11);
    commands->addWidget(cb_zbzhfx_qs);
    commands->addStretch(1);

    auto* functions = named<QGroupBox>(tab, "rg_zbzhfunc", QStringLiteral("组合的函数类型"));
    auto* function_grid = new QGridLayout(functions);
    for (int i = 0; i < COMBINE_FUNCTION_COUNT; ++i) {
        rb_func[size_t(i)] = named<QRadioButton>(functions, function_names[i],
                                                 QString::fromUtf8(combine_function_captions[size_t(i)]));
        // Each option column is followed by a spare one. Index 6 lands in row 2, column 2, so
        // e_ztj at row 2, column 3 stands right beside the last option.
        function_grid->addWidget(rb_func[size_t(i)], i % 4, i / 4 * 2);
    }
    rb_func[0]->setChecked(true);
    e_ztj = named<QLineEdit>(functions, "e_ztj", QStringLiteral("1,2"));
    e_ztj->setReadOnly(true);
    e_ztj->installEventFilter(this);
    function_grid->addWidget(e_ztj, 2, 3);

    gb_zbzh_tz = named<QGroupBox>(tab, "gb_zbzh_tz", QStringLiteral("要分析的特征"));
    lb_zbzhfx = named<QListWidget>(gb_zbzh_tz, "lb_zbzhfx");
    for (const char* caption : combine_feature_captions)
        lb_zbzhfx->addItem(QString::fromUtf8(caption));
    (new QVBoxLayout(gb_zbzh_tz))->addWidget(lb_zbzhfx);
    gb_zbzh_param = named<QGroupBox>(tab, "gb_zbzh_param", QStringLiteral("参数（取值范围请参照帮助）"));
    auto* param_grid = new QGridLayout(gb_zbzh_param);
    for (size_t i = 0; i < cb_zbzh_param.size(); ++i) {
        const QByteArray n = QByteArray::number(int(i) + 1);
        l_zbzh_param[i] =
            named<QLabel>(gb_zbzh_param, ("l_zbzh_param" + n).constData(), QStringLiteral("期数"));
        cb_zbzh_param[i] = number_box(gb_zbzh_param, ("cb_zbzh_param" + n).constData(), 0, 2000);
        cb_zbzh_param[i]->setEditable(true);
        param_grid->addWidget(l_zbzh_param[i], int(i), 0);
        param_grid->addWidget(cb_zbzh_param[i], int(i), 1);
    }
    // Visibility is otherwise set by function_chosen, which runs on a user's click and so not for
    // the option checked in code above.
    gb_zbzh_param->hide();

    auto* controls = new QHBoxLayout;
    controls->addWidget(slot_group, 2);
    controls->addWidget(styles, 2);
    controls->addLayout(commands);
    controls->addWidget(functions, 2);
    controls->addWidget(gb_zbzh_tz, 2);
    controls->addWidget(gb_zbzh_param, 2);
    auto* bottom = new QWidget(tab);
    bottom->setObjectName(QStringLiteral("p_zbzhfx_control"));
    bottom->setLayout(controls);
    bottom->setFixedHeight(190);
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(chart_zbzhfx, 1);
    layout->addWidget(bottom);

    // A change of the period combo, the feature or a parameter redraws a page in view; showing
    // the page draws anyway.
    auto redraw = [this] {
        // The this-> is needed because the constructor's parameter hides the member form and is
        // not captured by the lambda.
        if (this->form.isVisible() && this->form.pc_redfxd->currentWidget() == this->form.ts_zbzhfx)
            b_zbzhfx_refresh->click();
    };
    // The connections come after the controls are filled, so that adding items and default values
    // above starts no redraw.
    connect(b_zbzhfx_refresh, &QPushButton::clicked, this, [this] { draw_zbzhfx(); });
    connect(cb_zbzhfx_qs, &QComboBox::currentIndexChanged, this, redraw);
    connect(lb_zbzhfx, &QListWidget::currentRowChanged, this, redraw);
    // The boxes are editable, so this signal also comes while the user types, without waiting for
    // Enter.
    for (QComboBox* box : cb_zbzh_param)
        connect(box, &QComboBox::currentTextChanged, this, redraw);
    // clicked comes once for a user's choice, whereas toggled would also come from the option
    // being switched off.
    for (int i = 0; i < COMBINE_FUNCTION_COUNT; ++i)
        connect(rb_func[size_t(i)], &QRadioButton::clicked, this,
                [this, i] { function_chosen(static_cast<combine_function>(i)); });
    connect(lb_zbzhfx_style, &QListWidget::itemClicked, this, [this] { lb_zbzhfx_styleClick(); });
    connect(b_zbzhfx_set, &QPushButton::clicked, this, [this] { b_zbzhfx_setClick(); });
    connect(Button10, &QPushButton::clicked, this, [this] { Button10Click(); });
    connect(Button11, &QPushButton::clicked, this, [this] { Button11Click(); });
}

// The result of the base class is returned even after a click was handled, so the field still gets
// its mouse release.
bool zbzhfx_page::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == e_ztj)
            e_ztjClick();
        for (size_t i = 0; i < e_zbzhfx.size(); ++i)
            if (watched == e_zbzhfx[i])
                e_zbzhfxClick(i);
    }
    return QObject::eventFilter(watched, event);
}

// The feature function is the fallback when no option is checked, so callers get a valid function
// in each case.
combine_function zbzhfx_page::checked_function() const {
    for (int i = 0; i < COMBINE_FUNCTION_COUNT; ++i)
        if (rb_func[size_t(i)]->isChecked())
            return static_cast<combine_function>(i);
    return combine_function::feature;
}

combine_page_texts zbzhfx_page::page_texts() {
    if (lb_zbzhfx->currentRow() < 0) {
        // Selecting a row emits currentRowChanged, which would start a second draw from inside
        // draw_zbzhfx while the page is in view. A row has to be selected because draw_zbzhfx uses
        // it as an index into the feature captions.
        const QSignalBlocker quiet(lb_zbzhfx);
        lb_zbzhfx->setCurrentRow(0);
    }
    combine_page_texts t;
    for (size_t i = 0; i < e_zbzhfx.size(); ++i)
        t.slot_texts[i] = e_zbzhfx[i]->text().toStdString();
    t.function = checked_function();
    t.feature = lb_zbzhfx->currentRow();
    for (size_t i = 0; i < cb_zbzh_param.size(); ++i)
        t.params[i] = cb_zbzh_param[i]->currentText().toStdString();
    t.values = e_ztj->text().toStdString();
    return t;
}

std::string zbzhfx_page::build_combine_formula() {
    // The :: reaches the free function, which the member of the same name hides.
    return ::build_combine_formula(page_texts());
}

void zbzhfx_page::draw_zbzhfx() {
    // Formula and title come from one reading of the controls, so they describe the same state.
    const combine_page_texts t = page_texts();
    const std::string formula = ::build_combine_formula(t);
    const QString title = t.function == combine_function::feature
                              ? QStringLiteral("当前指标组合的%1的走势图")
                                    .arg(QString::fromUtf8(combine_feature_captions[size_t(t.feature)]))
                              : qs(formula) + QStringLiteral("的走势图");
    chart_zbzhfx->fill(formula, title);
}

// The file is chosen by main_count at the time of the call. The list must have been loaded for
// that same count, or the groups of one draw size would overwrite those of another.
void zbzhfx_page::save_zbzhfx_styles() {
    std::vector<std::string> lines;
    for (int i = 0; i < lb_zbzhfx_style->count(); ++i)
        lines.push_back(lb_zbzhfx_style->item(i)->text().toStdString());
    save_style_list(zbzhfx_style_path(main_count), lines);
}

void zbzhfx_page::load_styles() {
    const QSignalBlocker quiet(lb_zbzhfx_style);
    lb_zbzhfx_style->clear();
    for (const std::string& line : load_style_list(zbzhfx_style_path(main_count)))
        lb_zbzhfx_style->addItem(QString::fromStdString(line));
    // This only marks the first group, or none in an empty list. The slots are filled later, when
    // ts_zbzhfxShow or a click runs lb_zbzhfx_styleClick.
    lb_zbzhfx_style->setCurrentRow(lb_zbzhfx_style->count() > 0 ? 0 : -1);
}

// The selected group is applied again, so slots changed by hand since then are replaced by it.
void zbzhfx_page::ts_zbzhfxShow() {
    lb_zbzhfx_styleClick();
}

void zbzhfx_page::lb_zbzhfx_styleClick() {
    // With no saved group selected the slots stay as they are.
    if (QListWidgetItem* item = lb_zbzhfx_style->currentItem()) {
        const std::vector<std::string> codes = style_line_codes(item->text().toStdString());
        // All seven slots are rewritten: a group of two codes fills the first two and empties the
        // other five, and codes past the seventh are dropped.
        for (size_t i = 0; i < e_zbzhfx.size(); ++i) {
            QString text;
            if (i < codes.size()) {
                std::string name, caption;
                // A code that is not found stays in the slot as the bare code, so the group's
                // entry is not lost from view.
                text = find_zb_by_code(codes[i], name, caption) ? qs(name + " " + codes[i]) : qs(codes[i]);
            }
            e_zbzhfx[i]->setText(text);
        }
    }
    b_zbzhfx_refresh->click();
}

void zbzhfx_page::e_zbzhfxClick(size_t slot) {
    choose_field_indicator(e_zbzhfx[slot]);
    draw_zbzhfx();
}

// The layout table decides which groups and parameter boxes belong to the function. Choosing a
// function with parameters puts its defaults back, even when it was already checked, so typed
// values are lost.
void zbzhfx_page::function_chosen(combine_function f) {
    const combine_function_layout& layout = combine_layout(f);
    gb_zbzh_tz->setVisible(layout.features_shown);
    gb_zbzh_param->setVisible(layout.params_shown);
    if (layout.params_shown)
        for (size_t i = 0; i < cb_zbzh_param.size(); ++i) {
            const combine_param_default& p = layout.params[i];
            // A null text marks a parameter the function does not have. Its box is hidden but
            // keeps its old text, which page_texts still passes to the formula builder.
            cb_zbzh_param[i]->setVisible(p.text != nullptr);
            l_zbzh_param[i]->setVisible(p.text != nullptr);
            if (!p.text)
                continue;
            // Without the blocker each of up to five defaults could redraw with a half-updated set
            // of parameters; the click at the end redraws once with all of them.
            const QSignalBlocker quiet(cb_zbzh_param[i]);
            cb_zbzh_param[i]->setCurrentText(QString::fromUtf8(p.text));
            l_zbzh_param[i]->setText(QString::fromUtf8(p.caption));
        }
    b_zbzhfx_refresh->click();
}

void zbzhfx_page::e_ztjClick() {
    cur_zb_gs.clear();
    if (std::optional<QString> values = pick_value_list(0, 200))
        e_ztj->setText(*values);
    // With another function checked there is no redraw; the new text is picked up by the next
    // page_texts. A cancelled picker leaves the text unchanged.
    if (checked_function() == combine_function::value_count)
        draw_zbzhfx();
}

// The dialog is created at first use and then kept. edit works on a copy of the entries, so when
// it returns false neither the list nor the file has changed.
void zbzhfx_page::b_zbzhfx_setClick() {
    if (!f_regularzbzhset)
        f_regularzbzhset = new Tf_regularzbzhset;
    QStringList lines;
    for (int i = 0; i < lb_zbzhfx_style->count(); ++i)
        lines << lb_zbzhfx_style->item(i)->text();
    if (!f_regularzbzhset->edit(lines))
        return;
    {
        const QSignalBlocker quiet(lb_zbzhfx_style);
        lb_zbzhfx_style->clear();
        lb_zbzhfx_style->addItems(lines);
    }
    // Saving reads the list widget, so it has to follow the refill. The slots and the chart stay
    // as they were.
    save_zbzhfx_styles();
}

// The formula comes from the controls as they stand now, which need not be what the chart last
// drew. It also serves as its own caption.
void zbzhfx_page::Button10Click() {
    const std::string formula = build_combine_formula();
    form.services->analyse_in_indicator_management(formula, qs(formula));
}

void zbzhfx_page::Button11Click() {
    const std::string formula = build_combine_formula();
    form.services->addforselfzb(formula, formula);
}

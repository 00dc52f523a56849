/*
 * Builds the two dialogs in which the user ticks the members of a number group or tail group
 * together with its hit counts. The shared base creates the lists and buttons and converts between
 * ticks and a tzh_group_cond row, while the derived dialogs lay the widgets out, supply kind and
 * caption, and decide on OK whether the input is complete. The lists have to be filled before
 * check_row can tick anything, and checked_row reads the ticks back. Rows of numbers_list and
 * entries of shown_numbers correspond by position, so fill_numbers replaces both together.
 */
#include "combination/ui/group_dialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "combination/group_conditions.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/number_text.h"
#include "formula/globals.h"
#include "formula/tree/tree_routines.h"
#include "widgets/choice_dialogs.h"
#include "widgets/form_builder.h"
#include "widgets/module_services.h"

module_variable<Tf_selfcond> f_selfcond;
module_variable<Tf_wsset> f_wsset;

namespace {

constexpr int value_column = 23;

bool is_checked(const QListWidgetItem* item) {
    return item->checkState() == Qt::Checked;
}

// Passing the list to the item's constructor appends the item and makes the list its owner. The
// explicit check state is needed as well as the flag, because Qt draws no check box for an item
// without one.
void add_check_item(QListWidget* list, const QString& text) {
    auto* item = new QListWidgetItem(text, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
}

} // namespace

// Creates the widgets but no layout, and leaves both lists empty; each derived constructor
// arranges the widgets and connects b_ok to its own check.
group_dialog::group_dialog(const QString& name, const QString& caption, int number_columns)
    : shared_dialog(name, caption) {
    numbers_list = new column_check_list(number_columns, this);
    clb_gs = named(new column_check_list(8, this), "clb_gs");
    b_selall = named_button(this, "b_selall", QStringLiteral("全选"));
    b_allnot = named_button(this, "b_allnot", QStringLiteral("全清"));
    b_reverse = named_button(this, "b_reverse", QStringLiteral("反选"));
    b_filterzs = named_button(this, "b_filterzs", QStringLiteral("过滤助手"));
    b_ok = make_ok_button();
    Button1 = make_cancel_button(QStringLiteral("Button1"));
    // The dialog decides itself when OK may close it.
    disconnect(b_ok, nullptr, this, nullptr);
    connect(b_selall, &QPushButton::clicked, this, [this] { set_all(0); });
    connect(b_allnot, &QPushButton::clicked, this, [this] { set_all(1); });
    connect(b_reverse, &QPushButton::clicked, this, [this] { set_all(2); });
    connect(b_filterzs, &QPushButton::clicked, this, &group_dialog::b_filterzsClick);
}

// Rebuilding the list also drops all ticks. Both bounds are included: 0 to 9 gives ten rows, and
// shown_numbers[p] is the number behind row p.
void group_dialog::fill_numbers(int32_t from, int32_t to, bool two_digits) {
    numbers_list->clear();
    shown_numbers.clear();
    for (int32_t v = from; v <= to; ++v) {
        add_check_item(numbers_list,
                       QString::fromStdString(two_digits ? format_two_digits(v) : std::to_string(v)));
        shown_numbers.push_back(v);
    }
}

void group_dialog::fill_counts() {
    clb_gs->clear();
    for (int32_t k = 0; k <= main_count; ++k)
        add_check_item(clb_gs, QString::number(k));
}

// Ticks are added to those already present, so refill the lists first when the row should replace
// an earlier one. Numbers in the row start at index 1 and end at row.n; a number that has no item
// is ignored.
void group_dialog::check_row(const tzh_group_cond& row) {
    for (int i = 1; i <= row.n; ++i)
        for (size_t p = 0; p < shown_numbers.size(); ++p)
            if (shown_numbers[p] == row.numbers[static_cast<size_t>(i)])
                numbers_list->item(static_cast<int>(p))->setCheckState(Qt::Checked);
    // A hit count is also its row position in clb_gs, which starts at 0. The bounds test skips
    // values the list does not hold, for which item() would return null.
    for (int32_t v : row.values)
        if (v >= 0 && v < clb_gs->count())
            clb_gs->item(v)->setCheckState(Qt::Checked);
}

// Members are stored from index 1 in list order: with 3 and 7 ticked, row.n becomes 2, numbers[1]
// is 3 and numbers[2] is 7. The scan ends once row.n reaches group_numbers_capacity. Hit counts
// are taken from the row positions of clb_gs.
tzh_group_cond group_dialog::checked_row() const {
    tzh_group_cond row;
    for (int p = 0; p < numbers_list->count() && row.n < group_numbers_capacity; ++p)
        if (is_checked(numbers_list->item(p)))
            row.numbers[++row.n] = static_cast<uint8_t>(shown_numbers[static_cast<size_t>(p)]);
    for (int k = 0; k < clb_gs->count(); ++k)
        if (is_checked(clb_gs->item(k)))
            row.values.push_back(k);
    return row;
}

bool group_dialog::anything_checked(column_check_list* list) const {
    for (int i = 0; i < list->count(); ++i)
        if (is_checked(list->item(i)))
            return true;
    return false;
}

QString group_dialog::checked_texts() const {
    QString out;
    for (int i = 0; i < numbers_list->count(); ++i)
        if (is_checked(numbers_list->item(i)))
            out += numbers_list->item(i)->text() + QStringLiteral(",");
    return out;
}

// Acts on the number list alone; the ticks in clb_gs stay as they are. In mode 2 a ticked item
// gives on = false and is cleared, an unticked one is set.
void group_dialog::set_all(int mode) {
    for (int i = 0; i < numbers_list->count(); ++i) {
        QListWidgetItem* item = numbers_list->item(i);
        const bool on = mode == 0 || (mode == 2 && !is_checked(item));
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

// Evaluates the group as currently ticked, without closing the dialog or requiring a complete
// input. The value column is filled first, then the viewer opens with the range 0 to main_count,
// the possible hit counts.
void group_dialog::b_filterzsClick() {
    tzh_group_cond row = checked_row();
    row.option = count_once();
    const group_kind kind = tail() ? group_kind::tail : group_kind::number;
    // The callback holds row by reference, so it may run only while this function is active. It
    // reads the current record of work_dm at each call.
    fill_value_column(value_column, [&row, kind] {
        uint8_t drawn[22]{};
        // Slot 0 of drawn stays unused because fields and slots both count from 1; the cap of 21
        // keeps the last index inside the 22 elements.
        const int32_t n = std::min<int32_t>(main_count, 21);
        for (int32_t i = 1; i <= n; ++i)
            drawn[i] = static_cast<uint8_t>(work_dm->field(i));
        return group_hits(row, kind, drawn, n);
    });
    cur_zb_gs.clear();
    cur_zb_tgs_gs.clear();
    services().show_standalone_viewer(value_range{0, main_count}, assistant_caption(), std::nullopt);
}

// Leaves the number and hit count lists empty, since their ranges depend on main_min, main_max and
// main_count; b_resetClick fills them from the values valid at that moment.
Tf_selfcond::Tf_selfcond() : group_dialog(QStringLiteral("f_selfcond"), QStringLiteral("出号设置"), 6) {
    numbers_list->setObjectName(QStringLiteral("clb_selfcond"));
    cb_selfcondrc = named(new QCheckBox(QStringLiteral("容错"), this), "cb_selfcondrc");
    label_choosegs = named(new QLabel(QStringLiteral("2、命中个数"), this), "label_choosegs");
    b_reset = named_button(this, "b_reset", QStringLiteral("重置"));

    auto* picks = new QHBoxLayout;
    for (QPushButton* b : {b_selall, b_allnot, b_reverse, b_filterzs, b_reset})
        picks->addWidget(b);
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("1、选择号码"), this));
    l->addWidget(numbers_list, 3);
    l->addLayout(picks);
    l->addWidget(label_choosegs);
    l->addWidget(clb_gs, 1);
    l->addWidget(cb_selfcondrc);
    l->addLayout(button_row(b_ok, Button1));
    resize(420, 480);

    connect(b_reset, &QPushButton::clicked, this, &Tf_selfcond::b_resetClick);
    connect(b_ok, &QPushButton::clicked, this, &Tf_selfcond::b_okClick);
}

void Tf_selfcond::b_resetClick() {
    fill_numbers(main_min, main_max, true);
    fill_counts();
    cb_selfcondrc->setChecked(false);
}

// checked_texts ends with a comma, so with 3 and 7 ticked the caption begins "号码组：03,07, 的出现".
QString Tf_selfcond::assistant_caption() const {
    return QStringLiteral("号码组：") + checked_texts() + QStringLiteral(" 的出现奖号个数走势图（过滤助手）");
}

// Closes the dialog only when at least one number and one hit count are ticked; otherwise it stays
// open with the ticks kept. The number list is tested first, so one message appears even if both
// are empty.
void Tf_selfcond::b_okClick() {
    if (!anything_checked(numbers_list))
        show_message("未选择号码");
    else if (!anything_checked(clb_gs))
        show_message("未设置命中个数!");
    else
        accept();
}

// The digits are fixed and can be filled here, but clb_gs stays empty until fill_counts is called,
// because its length follows main_count.
Tf_wsset::Tf_wsset() : group_dialog(QStringLiteral("f_wsset"), QStringLiteral("尾号设置"), 2) {
    numbers_list->setObjectName(QStringLiteral("cb1"));
    cb_selfcond_ws_rc = named(new QCheckBox(QStringLiteral("容错"), this), "cb_selfcond_ws_rc");
    cb_onlyone = named(new QCheckBox(QStringLiteral("重复号码不累加"), this), "cb_onlyone");

    auto* picks = new QHBoxLayout;
    for (QPushButton* b : {b_selall, b_allnot, b_reverse, b_filterzs})
        picks->addWidget(b);
    auto* l = new QVBoxLayout(this);
    l->addWidget(numbers_list, 2);
    l->addLayout(picks);
    l->addWidget(new QLabel(QStringLiteral("命中个数"), this));
    l->addWidget(clb_gs, 1);
    l->addWidget(cb_selfcond_ws_rc);
    l->addWidget(cb_onlyone);
    l->addLayout(button_row(b_ok, Button1));
    resize(360, 420);

    fill_numbers(0, 9, false);
    connect(b_ok, &QPushButton::clicked, this, &Tf_wsset::b_okClick);
}

// Refilling the list is what clears the ticks; clb_gs is not touched.
void Tf_wsset::uncheck_digits() {
    fill_numbers(0, 9, false);
}

uint8_t Tf_wsset::count_once() const {
    return cb_onlyone->isChecked() ? 1 : 0;
}

// The suffix shows that the chart was computed with count_once returning 1.
QString Tf_wsset::assistant_caption() const {
    QString c =
        QStringLiteral("号码组：") + checked_texts() + QStringLiteral(" 的出现个数走势图（过滤助手）");
    if (cb_onlyone->isChecked())
        c += QStringLiteral("(相同号仅计算一次)");
    return c;
}

void Tf_wsset::b_okClick() {
    if (!anything_checked(numbers_list))
        show_message("未选择号码!");
    else if (!anything_checked(clb_gs))
        show_message("未设置命中个数!");
    else
        accept();
}

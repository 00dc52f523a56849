/*
 * Runs two list dialogs: one gathers selected conditions with a name and a relation, the other
 * lets the user tick numbers. pick_number_group drives the second: it refills the list, ticks the
 * numbers found in the group handed in, runs the dialog modally and reads the ticks back as text.
 * Those ticks live only in the check states of the list items, which the buttons, the OK check and
 * the result all work on. The list's grid follows its width and font.
 */
#include "widgets/choice_dialogs.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/messages.h"
#include "core/text/number_text.h"

module_variable<Tf_tjfh> f_tjfh;
module_variable<Tf_selectwh> f_selectwh;

Tf_tjfh::Tf_tjfh() : shared_dialog(QStringLiteral("f_tjfh"), QStringLiteral("条件复合")) {
    lb_alarm_set = new QListWidget(this);
    lb_alarm_set->setObjectName(QStringLiteral("lb_alarm_set"));
    lb_alarm_set->setSelectionMode(QAbstractItemView::ExtendedSelection);
    e_caption = new QLineEdit(this);
    e_caption->setObjectName(QStringLiteral("e_caption"));
    auto make_radio = [this](const char* name, const QString& caption) {
        auto* radio = new QRadioButton(caption, this);
        radio->setObjectName(QString::fromLatin1(name));
        return radio;
    };
    rb_and = make_radio("rb_and", QStringLiteral("与关系"));
    rb_or = make_radio("rb_or", QStringLiteral("或关系"));
    rb_xor = make_radio("rb_xor", QStringLiteral("异或关系"));
    // The three radio buttons share this dialog as parent, so Qt keeps them exclusive; checking
    // one here means a relation is chosen from the start.
    rb_and->setChecked(true);
    b_ok = make_ok_button();
    b_cancel = make_cancel_button();

    auto* caption_row = new QHBoxLayout;
    caption_row->addWidget(new QLabel(QStringLiteral("复合后条件名称"), this));
    caption_row->addWidget(e_caption, 1);
    auto* relation_row = new QHBoxLayout;
    relation_row->addWidget(rb_and);
    relation_row->addWidget(rb_or);
    relation_row->addWidget(rb_xor);
    relation_row->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lb_alarm_set, 1);
    layout->addLayout(caption_row);
    layout->addLayout(relation_row);
    layout->addLayout(button_row(b_ok, b_cancel));
    resize(420, 360);
}

// Returns the texts in list order, not in the order they were clicked, and an empty list when
// nothing is selected.
QStringList Tf_tjfh::selected_items() const {
    QStringList items;
    for (int i = 0; i < lb_alarm_set->count(); ++i)
        if (lb_alarm_set->item(i)->isSelected())
            items << lb_alarm_set->item(i)->text();
    return items;
}

// columns must be at least 1, since fit_grid divides by it. Wrapping a top-to-bottom flow starts a
// new column once the height is used up.
column_check_list::column_check_list(int columns, QWidget* parent) : QListWidget(parent), columns(columns) {
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
}

void column_check_list::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    fit_grid();
}

void column_check_list::set_columns(int count) {
    columns = count;
    fit_grid();
}

// The row height comes from the font metrics, so a new font needs a new grid just as a new width
// does.
void column_check_list::changeEvent(QEvent* event) {
    QListWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fit_grid();
}

void column_check_list::fit_grid() {
    int row_height = fontMetrics().height() + 4;
    // Integer division rounds down, so the columns never add up to more than the viewport: 428
    // pixels in 5 columns give 85 each, 425 in all.
    setGridSize(QSize(viewport()->width() / columns, row_height));
}

Tf_selectwh::Tf_selectwh() : shared_dialog(QStringLiteral("f_selectwh"), QStringLiteral("号码选择")) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(166, 202, 240)); // sky blue
    setPalette(pal);
    setAutoFillBackground(true);

    cb1 = new column_check_list(5, this);
    cb1->setObjectName(QStringLiteral("cb1"));
    // The numbers 0 to 9 stand in the list until a caller fills in its own range.
    fill_numbers(0, 9, false);
    auto make_button = [this](const char* name, const QString& caption) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        return button;
    };
    b_selall = make_button("b_selall", QStringLiteral("全选"));
    b_reset = make_button("b_reset", QStringLiteral("复位"));
    Button2 = make_button("Button2", QStringLiteral("反选"));
    // Its click goes to b_okClick rather than straight to accept(), so that an empty choice can be
    // refused.
    b_ok = make_button("b_ok", QStringLiteral("确定"));
    b_ok->setDefault(true);
    Button1 = make_cancel_button(QStringLiteral("Button1"));
    connect(b_selall, &QPushButton::clicked, this, &Tf_selectwh::b_selallClick);
    connect(b_reset, &QPushButton::clicked, this, &Tf_selectwh::b_resetClick);
    connect(Button2, &QPushButton::clicked, this, &Tf_selectwh::Button2Click);
    connect(b_ok, &QPushButton::clicked, this, &Tf_selectwh::b_okClick);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {b_selall, b_reset, Button2, b_ok, Button1})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cb1, 1);
    layout->addLayout(buttons);
    // Tall enough for 80 numbers in 16 rows.
    resize(430, 390);
}

void Tf_selectwh::fill_numbers(int32_t from, int32_t to, bool two_digit) {
    cb1->clear();
    for (int32_t n = from; n <= to; ++n) {
        QString text = two_digit ? QString::fromStdString(format_two_digits(n)) : QString::number(n);
        // Passing cb1 appends the item and makes the list its owner; clear() deletes it on the
        // next fill, so item pointers must not be kept across fills.
        auto* item = new QListWidgetItem(text, cb1);
        // Without Qt::ItemIsSelectable a row cannot be highlighted, which leaves the tick as its
        // only mark.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

QStringList Tf_selectwh::checked_items() const {
    QStringList items;
    for (int i = 0; i < cb1->count(); ++i)
        if (cb1->item(i)->checkState() == Qt::Checked)
            items << cb1->item(i)->text();
    return items;
}

void Tf_selectwh::b_selallClick() {
    for (int i = 0; i < cb1->count(); ++i)
        cb1->item(i)->setCheckState(Qt::Checked);
}

void Tf_selectwh::b_resetClick() {
    for (int i = 0; i < cb1->count(); ++i)
        cb1->item(i)->setCheckState(Qt::Unchecked);
}

// With 3 of 10 numbers ticked, 7 are ticked afterwards. Inverting a fully ticked list leaves none,
// which b_okClick refuses.
void Tf_selectwh::Button2Click() {
    for (int i = 0; i < cb1->count(); ++i) {
        QListWidgetItem* item = cb1->item(i);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

std::optional<QString> pick_number_group(int32_t from, int32_t to, bool two_digit, const QString& group) {
    // Built on first use and kept for later calls, so the range and the ticks have to be set anew
    // each time.
    if (!f_selectwh)
        f_selectwh = new Tf_selectwh;
    f_selectwh->fill_numbers(from, to, two_digit);
    f_selectwh->b_resetClick();
    // Ticks by substring, after the refill because that replaces the items: with two-digit texts
    // the group "01,12" ticks 01 and 12.
    for (int i = 0; i < f_selectwh->cb1->count(); ++i)
        if (group.contains(f_selectwh->cb1->item(i)->text()))
            f_selectwh->cb1->item(i)->setCheckState(Qt::Checked);
    if (f_selectwh->exec() != QDialog::Accepted)
        return std::nullopt;
    // The order is that of the list, whatever the user ticked first: 12 and then 03 still gives
    // "03,12".
    return f_selectwh->checked_items().join(QLatin1Char(','));
}

void Tf_selectwh::b_okClick() {
    // Returning without accept() keeps the dialog open, with exec() in pick_number_group still
    // waiting.
    if (checked_items().isEmpty()) {
        show_message("请选择号码！");
        return;
    }
    accept();
}

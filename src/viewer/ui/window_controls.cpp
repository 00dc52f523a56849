/*
 * Holds the controls for choosing a range of periods, either the latest so many or from one period
 * to another, and turns the choice into a draw_window. make_period_range_controls builds and
 * connects them, refill_period_range loads the periods from work_dm whenever the data change, and
 * chosen_window reads the result. The count box and the scroll bar show the same number; each
 * updates the other with signals blocked, so one action leads to one call of run.
 */
#include "viewer/ui/window_controls.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "core/convert.h"
#include "core/globals.h"
#include "core/messages.h"
#include "viewer/viewer_lists.h"
#include "widgets/form_builder.h"

namespace {
const QString all_text = QStringLiteral("所有");

// Reads the text and not the index, because a period may be typed in; anything but a number gives
// no value.
std::optional<int32_t> period_in(const QComboBox* box) {
    return try_str_to_int(box->currentText().trimmed().toStdString());
}
} // namespace

QStringList near_count_items() {
    return {"5",  "10", "15", "20",  "25",  "30",  "40",  "50",  "60",
            "70", "80", "90", "100", "150", "200", "250", "300", all_text};
}

// Has to be called before other handlers are connected to the box, since slots run in the order of
// connection and the later ones rely on the corrected text.
void make_typed_box(QComboBox* box) {
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // The index changes before the edit shows the item; the handlers connected later read the text.
    QObject::connect(box, &QComboBox::currentIndexChanged, box, [box](int index) {
        if (index >= 0 && box->currentText() != box->itemText(index)) {
            const QSignalBlocker block(box);
            box->setEditText(box->itemText(index));
        }
    });
}

// Gives the number of latest draws wanted, with the word for all standing for the whole record
// count. Text that is no number is reported here, so the caller must not report it again.
std::optional<int64_t> near_count(const QComboBox* box) {
    const QString text = box->currentText().trimmed();
    if (text == all_text)
        return work_dm->record_count();
    const std::optional<int32_t> n = try_str_to_int(text.toStdString());
    if (!n)
        show_message(NOT_A_NUMBER_MESSAGE);
    return n;
}

// Each way to fail shows exactly one message before the empty result, so callers can simply
// return.
std::optional<draw_window> chosen_window(const period_range_controls& c) {
    if (c.near->isChecked()) {
        const std::optional<int64_t> n = near_count(c.near_box);
        if (!n)
            return std::nullopt;
        return latest_draws_window(*work_dm, *n);
    }
    const std::optional<int32_t> a = period_in(c.from), b = period_in(c.to);
    if (!a || !b) {
        show_message(NOT_A_NUMBER_MESSAGE);
        return std::nullopt;
    }
    std::optional<draw_window> w = period_range_window(*work_dm, *a, *b);
    if (!w)
        show_message(PERIOD_NOT_FOUND_MESSAGE);
    return w;
}

// Does the same lookup as the custom branch of chosen_window but without messages. It just serves
// the label, which keeps its text when there is no result.
std::optional<QString> range_label(const QComboBox* from, const QComboBox* to) {
    const std::optional<int32_t> a = period_in(from), b = period_in(to);
    if (!a || !b)
        return std::nullopt;
    const std::optional<draw_window> w = period_range_window(*work_dm, *a, *b);
    if (!w)
        return std::nullopt;
    return QString::fromStdString(range_length_text(w->length));
}

void fill_period_boxes(QComboBox* from, QComboBox* to) {
    // Clearing and filling change the current index, and each change would otherwise start a run
    // on half-filled boxes.
    const QSignalBlocker a(from), b(to);
    from->clear();
    to->clear();
    for (int32_t period : column_values(*work_dm, 0)) {
        from->addItem(QString::number(period));
        to->addItem(QString::number(period));
    }
    from->setCurrentIndex(last_100_from_index(from->count()));
    // With no periods this is -1, which leaves the box without a selection.
    to->setCurrentIndex(to->count() - 1);
}

void scroll_bar_follows(QScrollBar* bar, QComboBox* near_box) {
    const QSignalBlocker a(bar), b(near_box);
    // At least 1, to match the bar's minimum when there are no records. It is set before the
    // value, because setValue clamps: a count of 300 with 120 records puts the bar at 120 while
    // the box still says 300.
    bar->setMaximum(std::max(work_dm->record_count(), 1));
    const QString text = near_box->currentText().trimmed();
    if (text == all_text)
        bar->setValue(bar->maximum());
    else if (const std::optional<int32_t> n = try_str_to_int(text.toStdString()))
        bar->setValue(*n);
}

void near_box_chosen(QComboBox* near_box, QScrollBar* bar) {
    const bool all = near_box->currentText().trimmed() == all_text;
    scroll_bar_follows(bar, near_box);
    // Replaces the word for all by the number the bar has reached: with 2500 records the box then
    // reads 2500 and stays at that count when draws are added later.
    if (all)
        near_box_follows(near_box, bar);
}

void near_box_follows(QComboBox* near_box, const QScrollBar* bar) {
    const QSignalBlocker b(near_box);
    near_box->setEditText(QString::number(bar->value()));
}

period_range_controls make_period_range_controls(QWidget* parent, const period_range_names& names,
                                                 const QString& default_count,
                                                 const std::function<void()>& run) {
    period_range_controls c;
    c.near = named<QRadioButton>(parent, names.near, QStringLiteral("近"));
    c.near_box = named<QComboBox>(parent, names.near_box);
    make_typed_box(c.near_box);
    c.near_box->addItems(near_count_items());
    // The default must be one of the listed counts, as findText gives -1 for others and no item
    // would be selected; "100" is found at index 12.
    c.near_box->setCurrentIndex(c.near_box->findText(default_count));
    c.bar = named<QScrollBar>(parent, names.bar, Qt::Horizontal);
    c.bar->setMinimum(1);
    c.bar->setPageStep(10);
    c.custom = named<QRadioButton>(parent, names.custom, QStringLiteral("自定义"));
    c.from = named<QComboBox>(parent, names.from);
    c.to = named<QComboBox>(parent, names.to);
    for (QComboBox* box : {c.from, c.to}) {
        make_typed_box(box);
        // Disabled because the choice of the latest draws is the one checked at the start; the two
        // radio handlers below switch the halves over.
        box->setEnabled(false);
    }
    c.length = named<QLabel>(parent, names.length);
    // A group of their own, so that other radio buttons of the parent never uncheck them.
    auto* group = new QButtonGroup(parent);
    group->addButton(c.near);
    group->addButton(c.custom);
    c.near->setChecked(true);

    // The handlers copy c, which holds just pointers to the widgets, so they stay valid after this
    // function returns.
    auto show_length = [c] {
        if (const std::optional<QString> label = range_label(c.from, c.to))
            c.length->setText(*label);
    };
    QObject::connect(c.near, &QRadioButton::clicked, parent, [c, run] {
        c.length->clear();
        c.from->setEnabled(false);
        c.to->setEnabled(false);
        c.near_box->setEnabled(true);
        c.bar->setEnabled(true);
        run();
    });
    QObject::connect(c.custom, &QRadioButton::clicked, parent, [c, run, show_length] {
        c.from->setEnabled(true);
        c.to->setEnabled(true);
        c.near_box->setEnabled(false);
        c.bar->setEnabled(false);
        show_length();
        run();
    });
    auto near_chosen = [c, run] {
        near_box_chosen(c.near_box, c.bar);
        run();
    };
    QObject::connect(c.near_box, &QComboBox::currentIndexChanged, parent, near_chosen);
    // A typed number that is not in the list changes no index, so the end of editing has to be
    // handled too.
    QObject::connect(c.near_box->lineEdit(), &QLineEdit::editingFinished, parent, near_chosen);
    // Reached when the bar itself is moved; changes that come from the count box are blocked in
    // scroll_bar_follows and do not run twice.
    QObject::connect(c.bar, &QScrollBar::valueChanged, parent, [c, run] {
        near_box_follows(c.near_box, c.bar);
        run();
    });
    for (QComboBox* box : {c.from, c.to}) {
        auto changed = [run, show_length] {
            // The label is brought up to date first, then run reads the same two boxes.
            show_length();
            run();
        };
        QObject::connect(box, &QComboBox::currentIndexChanged, parent, changed);
        QObject::connect(box->lineEdit(), &QLineEdit::editingFinished, parent, changed);
    }
    return c;
}

// Does not call run, as both steps block signals; the caller redraws afterwards if it needs to.
// The period boxes stay empty until the first call.
void refill_period_range(const period_range_controls& c) {
    fill_period_boxes(c.from, c.to);
    scroll_bar_follows(c.bar, c.near_box);
}

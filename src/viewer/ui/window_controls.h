// The "近" N / "自定义" controls the statistics views share: a combo of recent-period counts with
// its scroll bar, and two combos of periods.
#pragma once

#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

#include "viewer/period_window.h"

class QComboBox;
class QLabel;
class QRadioButton;
class QScrollBar;
class QWidget;

// "近" N with its scroll bar, or "自定义" from one period to another with the range's length.
struct period_range_controls {
    QRadioButton* near = nullptr;
    QComboBox* near_box = nullptr;
    QScrollBar* bar = nullptr;
    QRadioButton* custom = nullptr;
    QComboBox* from = nullptr;
    QComboBox* to = nullptr;
    QLabel* length = nullptr;
};
struct period_range_names {
    const char* near;
    const char* near_box;
    const char* bar;
    const char* custom;
    const char* from;
    const char* to;
    const char* length;
};
// Makes the controls in parent, "近" chosen with default_count and the period combos disabled, and
// wires them as both views want them: every change runs `run`; choosing "近" empties the length
// label, choosing "自定义" or a period shows it; the combo and the scroll bar follow each other.
period_range_controls make_period_range_controls(QWidget* parent, const period_range_names& names,
                                                 const QString& default_count,
                                                 const std::function<void()>& run);
// A data change: the period combos refilled, the scroll bar set from the combo. No signal is sent.
void refill_period_range(const period_range_controls& c);

// The items of the "近" combos.
QStringList near_count_items();
// Makes box editable, for combos whose handlers react to a chosen item (currentIndexChanged,
// connected after this) and to a typed text once it is confirmed (editingFinished).
void make_typed_box(QComboBox* box);
// The number in a "近" combo: the record count of work_dm for "所有"; a message and nothing when
// the text is not a whole number.
std::optional<int64_t> near_count(const QComboBox* box);
// The window the controls choose over work_dm; a message and nothing when a text is not a whole
// number or a period is not in the table.
std::optional<draw_window> chosen_window(const period_range_controls& c);
// "共" + the length of the from..to range, or nothing (no message) when a period is not usable.
std::optional<QString> range_label(const QComboBox* from, const QComboBox* to);
// Refills both period combos with every period of work_dm; "from" selects the 100th from the end
// (the first when fewer), "to" the last. No signal is sent.
void fill_period_boxes(QComboBox* from, QComboBox* to);
// The scroll bar follows the "近" combo: its maximum the record count, its position the combo's
// number (the maximum for "所有"). No signal is sent.
void scroll_bar_follows(QScrollBar* bar, QComboBox* near_box);
// A count chosen in the "近" combo: the scroll bar follows, and "所有" becomes the record count
// in the combo. No signal is sent.
void near_box_chosen(QComboBox* near_box, QScrollBar* bar);
// The combo shows the scroll bar's position. No signal is sent.
void near_box_follows(QComboBox* near_box, const QScrollBar* bar);

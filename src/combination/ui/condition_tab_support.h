// What the workbench's condition tabs share: the pool and fixed-number picker of either area, the
// value picker of a standard second-area row, the add/modify/delete of a custom-condition list
// over its table, the line hints of such a list, and the fault-range combos and condition-file
// dialogs of the second-area tabs.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "combination/globals.h"

class QComboBox;
class QListWidget;
class QListWidgetItem;
class QWidget;

// The number picker over the pool (fixed: the fixed numbers) of the main or the second area,
// started on zh_zq's marks. On OK the choice goes back into them, show_marks shows them, and a
// choice that was not taken whole is said. The working table's cursor is back on its draw after.
void pick_marks(bool second_area, bool fixed, const std::function<void()>& show_marks);

// The value picker of a standard second-area row over its formula's range (the cursor on the last
// record meanwhile); true when the values changed.
bool pick_area_values(const std::string& formula, const std::string& name, std::vector<int32_t>& values);

// The custom-condition buttons, one operation over a table and its list box. second_area: the
// chooser offers the second area's indicators and the lines have no packed-group rule.
void custom_list_add(tselfzb& table, QListWidget* list, bool second_area);
// open_group, when given, opens a packed group on its entry (counted from 1) and says whether the
// entry was one; a plain entry is modified in place.
void custom_list_modify(tselfzb& table, QListWidget* list, bool second_area,
                        const std::function<bool(int32_t)>& open_group = {});
void custom_list_delete(tselfzb& table, QListWidget* list, bool second_area);

// The hint of the line under the pointer of a list; an empty hint hides it.
class custom_list_hints : public QObject {
public:
    using hint_text = std::function<QString(const QListWidget& list, int row, const QListWidgetItem& item)>;
    custom_list_hints(QListWidget* list, hint_text hint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* list;
    hint_text hint;
};

// A fault-range combo of the second-area tabs: items "0".."15", disabled until its box is on.
QComboBox* fault_range_combo(const char* name, const char* text);
// The open or save dialog of a second-area condition file (ext ".lzh" or ".fzh"), starting in the
// save folder; empty when cancelled.
QString ask_area_cond_file(QWidget* parent, bool save, const char* ext);

// "清除预测区" of the second-area tabs: the standalone viewer closed, the prediction row removed and
// the charts told.
void clear_prediction_row_from_tab();

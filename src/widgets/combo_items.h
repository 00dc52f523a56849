// Filling a drop-down list by program.
#pragma once

#include <QComboBox>
#include <QSignalBlocker>
#include <string>
#include <vector>

// Refills a list and selects item index (-1: none). Not a user's choice, so its change handler
// does not run.
inline void fill_combo_quietly(QComboBox* box, const std::vector<std::string>& items, int index) {
    const QSignalBlocker quiet(box);
    box->clear();
    for (const std::string& item : items)
        box->addItem(QString::fromStdString(item));
    box->setCurrentIndex(index < box->count() ? index : -1);
}

// The items "1" .. n of a count or number list.
inline std::vector<std::string> number_items(int n) {
    std::vector<std::string> items;
    for (int i = 1; i <= n; ++i)
        items.push_back(std::to_string(i));
    return items;
}

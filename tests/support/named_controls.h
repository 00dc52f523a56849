// What form tests use to drive a control found by its object name as a user does: clicked with the
// mouse or toggled with the keyboard, never through the form's own members.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QObject>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include "named_child.h"

// A push button clicked with the mouse; a check box or radio button toggled with the space key
// (a click in the middle of a stretched check box may miss its text).
inline void press(QAbstractButton* button) {
    if (button->isCheckable())
        QTest::keyClick(button, Qt::Key_Space);
    else
        QTest::mouseClick(button, Qt::LeftButton);
}

inline void press(const QObject* parent, const char* name) {
    press(named_child<QAbstractButton>(parent, name));
}

// The tab of the page of that name chosen with the mouse on the tab bar.
inline void choose_tab(QTabWidget* tabs, const char* page) {
    const int index = tabs->indexOf(named_child<QWidget>(tabs, page));
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
}

// A cell of a grid chosen with the mouse (the grid shown).
inline void click_cell(QTableView* grid, int row, int column) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row, column)).center());
}

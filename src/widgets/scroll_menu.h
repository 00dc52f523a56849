// The auto-scroll items the viewer's popup menus share: groups of items that check one another
// out, and 开始滚动 / 停止滚动 / the speeds acting on the timer of the active tab.
#pragma once

#include <QAction>
#include <QMenu>
#include <QTimer>
#include <functional>
#include <initializer_list>
#include <vector>

// Checkable items in one exclusive group; item `checked` is checked at start.
std::vector<QAction*> add_exclusive_items(QMenu* menu, std::initializer_list<const char*> captions,
                                          int checked);

// 开始滚动 and 停止滚动 start and stop the timer `active` gives, each speed item sets its interval;
// on a tab without a timer (nullptr) only the check marks change.
void wire_scroll_items(QAction* start, QAction* stop, const std::vector<QAction*>& speeds,
                       const std::vector<int>& intervals, const std::function<QTimer*()>& active);

// Work that may wait until a widget is on the screen: a page whose filling takes a while shows
// first and fills right after, so the window never looks frozen on the way to it.
#pragma once

#include <functional>

class QWidget;

// Runs act once, from the event loop, just after widget's next paint (at once when act can never
// come: no widget). Dropped with the widget.
void after_next_paint(QWidget* widget, std::function<void()> act);

// The chart system shipped for the keno layout (data/save/vergrid_p200.vg), so that 纵向走势
// shows working charts on a first start: one class of charts over the draw numbers, the sum, odd
// and even, and the list of odd numbers. tools/write_starter_charts writes it; a test keeps the
// shipped file equal to it.
#pragma once

#include <string>

#include "trend/chart_system.h"

tgrid_admin starter_chart_system();
// The file's name under save/ (the keno layout: twenty numbers, no second area).
std::string starter_chart_file_name();

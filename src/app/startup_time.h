// The "--startup-time" option: prints how long the program took from main() to the main window's
// first painted frame, with the number of draws loaded, and then ends the run without the close
// question and without saving anything.
#pragma once

#include <chrono>

class QWidget;

void report_startup_time(QWidget* window, std::chrono::steady_clock::time_point started);

// The start-period list of a back-test page: every period of the working table, the newest 100
// periods selected by default.
#pragma once

class QComboBox;

// Refills box with the period of every record of work_dm, first to last, and selects the item
// 100 from the end (the first when there are fewer); the cursor is left where it was.
void fill_start_periods(QComboBox& box);

// Grids sent to a spreadsheet: a one-sheet workbook the user names, opened with the desktop's
// program for it.
#pragma once

#include <QString>
#include <string>
#include <vector>

class QWidget;

// Asks for the workbook's name (save dialog "导出数据至excel"), writes rows into its one sheet and
// opens it. Tells the user when it cannot be written, or when nothing opens it (naming the file).
// False when the user cancelled or nothing was written.
bool export_to_sheet(QWidget* parent, const std::string& sheet_name,
                     const std::vector<std::vector<std::string>>& rows);

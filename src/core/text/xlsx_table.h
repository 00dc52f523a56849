// A table of texts written as a one-sheet spreadsheet workbook (.xlsx).
#pragma once

#include <string>
#include <vector>

// Writes rows (row 0 first) into the sheet sheet_name of a new workbook at path: cells holding a
// whole number as numbers, the others as text, each column as wide as its longest text. The
// workbook is written beside path and renamed over it, so a failed write leaves no partial file.
// False when it could not be written.
bool write_xlsx_table(const std::string& path, const std::string& sheet_name,
                      const std::vector<std::vector<std::string>>& rows);

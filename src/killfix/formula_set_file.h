// Formula-set files: formula texts one per line, GBK with CRLF, as 保存公式组 writes them and
// 导入公式文件 reads them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The first max_lines lines of the file, unchanged (empty lines included). file_error when it
// cannot be read.
std::vector<std::string> read_formula_set(const std::string& path, int32_t max_lines);
// Writes texts, one per line.
void write_formula_set(const std::string& path, const std::vector<std::string>& texts);

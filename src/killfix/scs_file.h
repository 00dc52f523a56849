// The custom kill file (.scs) of the 自定义杀 tab: the indicator formula, its name, the lower and
// upper end of its value range (decimal), then formulas 1..100 of schemes 1..10, one per line,
// 1004 lines, GBK with CRLF. Lines after a group start a new group read the same way, and the last
// group wins (its missing lines read as empty texts); blank lines at the end of the file are no
// group.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t SCS_FORMULAS = 1000; // 10 schemes x 100
constexpr int32_t SCS_LINES = 4 + SCS_FORMULAS;

struct scs_content {
    std::string indicator;
    std::string name;
    std::string from_text; // the range's ends as written
    std::string to_text;
    int32_t from = 0;
    int32_t to = 0;
    std::vector<std::string> formulas; // SCS_FORMULAS, scheme by scheme
};

// The whole file read aside: file_error when it cannot be read, engine_error naming the line
// when a line 3 or 4 of a group is no integer. Nothing is assigned by the caller before it returns.
scs_content read_scs_file(const std::string& path);
// The file rewritten atomically from content's texts.
void write_scs_file(const std::string& path, const scs_content& content);

// A new file's content before its random formulas: every slot "ref(z_hz,1)%" + (|to - from| + 1)
// + "+" + from_text. from_text and to_text are the range's ends as the user gave them; a text that
// is no integer raises convert_error.
scs_content scs_placeholder(const std::string& indicator, const std::string& name,
                            const std::string& from_text, const std::string& to_text);

// The smallest and largest value of a custom kill indicator over the whole working table; false
// when the code does not compile or cannot be evaluated.
bool scs_indicator_range(const std::string& code, int32_t& min, int32_t& max);

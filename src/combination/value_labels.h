// How the value picker labels its values: plain, padded, two-digit or as a pattern text, chosen
// by the condition's name, with the font size and column count of the list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct value_list_look {
    std::vector<std::string> labels; // one per value from..to
    int font_size = 12;
    int columns = 5;
};

// The labels of the values from..to for a condition named name in a game of main_count
// positions (two positions use the two-position pattern tables, any other count three).
value_list_look value_list_labels(int32_t from, int32_t to, const std::string& name, int32_t main_count);

// The pattern text of value v for the pattern named pattern ("单选大中小", "组选012路", ...), or
// empty when v lies outside the pattern's table or the name is no pattern.
std::string pattern_text(const std::string& pattern, int32_t v, int32_t positions);

// The list's font size by the width to - from of the range.
int value_list_font_size(int32_t from, int32_t to);

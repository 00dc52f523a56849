/*
 * Checks that the function keyword table holds 103 different keywords and that an unknown name
 * finds no entry.
 */
#include <gtest/gtest.h>
#include <set>
#include <string>

#include "formula/functions/functions.h"

TEST(functions, keyword_table_holds_103_distinct_keywords) {
    std::set<std::string> seen(std::begin(function_keywords), std::end(function_keywords));
    EXPECT_EQ(seen.size(), 103u);
    EXPECT_EQ(find_function("no_such_function"), nullptr);
}

// 常规数据表: the two tables of texts over every record of the working table, row 0 the captions,
// row r the record r (the prediction row "预测区").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using text_rows = std::vector<std::vector<std::string>>;

// 冷温热数据表, 6 columns; main_caption heads columns 1..5. Each row's columns 1..4 read the
// cold/warm/hot classification at the previous record (the first record: at itself), column 5 the
// one at the row's own record. Reads work_dm and leaves its cursor where it was; the shared
// cold/warm/hot lists keep the last classification made.
text_rows cgsjb3_rows(const std::string& main_caption);

// 分区及余数比表, main_count + sub_count + 8 columns: the numbers, then 小大比, 三区比, 五区比,
// 七区比 over the zone tables and the remainders of division by 3, 4 and 5 of the main numbers.
// One second-area number is captioned sub_caption, several sub_caption + 1, 2, ...
text_rows cgsjb2_rows(const std::string& sub_caption);

// The zone (1..k) of v by the bounds of k zones: the first i < k whose bound is not below v, else k.
int32_t zone_of(int32_t v, int32_t k);

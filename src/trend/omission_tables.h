// The omission tables 遗漏图表 (one column per main number) and 尾号遗漏图表 (one column per
// tail digit): per period of a window of the working table, each value's cell holds the value
// when it was drawn in that period, else the periods since it was last drawn inside the window;
// below them the 选号区 row and five statistic rows. Also the picks of the 选号区 rows and the
// prediction row the picks turn into.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class t_s_dm;

enum class yltb_kind : uint8_t { numbers, tails };

// The controls of one table.
struct yltb_settings {
    yltb_kind kind = yltb_kind::numbers;
    int32_t filter = 0; // item index of 按类型显示 (0 显示全部 .. 7 显示2路号)
    int32_t sort_mode = 0; // item index of 按类型排序 (0 常规顺序, 1 按质合, 2 按奇偶, 3.. 按除k余数)
    std::string zones; // text of the zone count combo
    std::string from;  // texts of the window's first and last period
    std::string to;
};

// Statistic rows of one value column.
struct yltb_stats {
    int32_t appear_count = 0;  // 出现次数
    int32_t max_omission = 0;  // 最大遗漏
    int32_t average = 0;       // 平均遗漏
    int32_t last_omission = 0; // 上次遗漏
    int32_t current = 0;       // 本次遗漏
    bool operator==(const yltb_stats&) const = default;
};

// Captions of the rows below the periods, 选号区 first.
extern const std::array<const char*, 6> YLTB_FOOTERS;

// One filled table. Everything the view shows is copied in at fill time.
struct yltb_table {
    yltb_kind kind = yltb_kind::numbers;
    int32_t filter = 0;
    int32_t sort_mode = 0;
    int32_t zones = 0;
    std::vector<int32_t> values; // column order
    std::vector<int32_t> bands;  // 0-based zone (常规顺序) or group of each column
    std::vector<int32_t> periods;
    // The row's numbers ("03 17 22 ") or tails ("3 7 2 ") as the last column shows them.
    std::vector<std::string> row_texts;
    std::vector<int32_t> cells; // row-major: the value when drawn, else its omission
    std::vector<uint8_t> hits;  // row-major: numbers of the row with that value (tail) or 1/0
    std::vector<yltb_stats> stats;

    int rows() const { return static_cast<int>(periods.size()); }
    int columns() const { return static_cast<int>(values.size()); }
    int32_t cell(int row, int column) const { return cells[index(row, column)]; }
    int hit(int row, int column) const { return hits[index(row, column)]; }
    // Whether column shows its texts and pictures under the type filter.
    bool shows(int column) const;
    // Cell text of a period row: two digits for a drawn number, one for a drawn tail, else the
    // omission.
    std::string cell_text(int row, int column) const;
    // Header and 选号区 texts of a column value.
    std::string header_text(int column) const;

private:
    size_t index(int row, int column) const { return size_t(row) * values.size() + size_t(column); }
};

// Messages of a fill whose settings cannot be used.
extern const char* const YLTB_ZONES_MESSAGE;

// Fills table from the working table dm over the window from..to with the current kind's
// main_min..main_max and main_count. Returns "" on success; otherwise the message to show, and
// table is left as it was. A start after the end gives no period rows and zero statistics. The
// cursor of dm does not move.
std::string fill_yltb(const t_s_dm& dm, const yltb_settings& settings, yltb_table& table);

// Picks of 遗漏图表's 选号区 row, by number over one range.
class number_picks {
public:
    // Covers lo..hi; when the range differs from the one covered, every pick is dropped.
    void cover(int32_t lo, int32_t hi);
    void clear();
    bool picked(int32_t v) const;
    // Picks or unpicks v; nothing outside the range.
    void toggle(int32_t v);
    // The picks in ascending order, stopping at limit + 1 of them.
    std::vector<int32_t> collect(int32_t limit) const;

private:
    int32_t lo = 0;
    int32_t hi = -1;
    std::vector<uint8_t> flags;
};

// Mark of a tail digit in 尾号遗漏图表's 选号区 row: 0 none, 1..3 the colour variant.
using tail_marks = std::array<uint8_t, 10>;
void cycle_tail_mark(tail_marks& marks, int32_t digit);

// "将选号导入到预测区": exactly main_count picks become the prediction row of dm (numbers
// ascending; the second area as put_prediction_row keeps it). Returns "" when written, else the
// message naming the count; the table is then unchanged. The cursor comes back to its record.
// what: "主号" for 遗漏图表, "号码" for the distribution map.
std::string picks_to_prediction_row(t_s_dm& dm, const std::vector<int32_t>& picks, int32_t main_count,
                                    int32_t sub_count, const std::string& what);
// "清除预测区": removes the prediction row; the cursor stays on its record (the last one when it
// stood on the removed row). False when there was none.
bool clear_prediction_row(t_s_dm& dm);

// The end combos' items after the prediction row was written: its period added once, at the end.
// Returns the item to select (the last).
int add_prediction_item(std::vector<std::string>& items);
// After the prediction row was removed: the item holding its period removed, if any. Returns the
// item to select (the last, -1 when none).
int remove_prediction_item(std::vector<std::string>& items);

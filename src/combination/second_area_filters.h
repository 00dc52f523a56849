// The two second-area filters. The second-zone filter enumerates every pair of second numbers
// from the fixed numbers and the pool and tests each on a virtual row (period VIRTUAL_QH, the pair
// in the second-area fields, every other field 0); the blue-number filter tries every number
// 1..sub_max on a prediction row (period PREDICT_QH). Both fill zh_fq_result. They run on the
// window thread: at most C(80, 2) = 3160 pairs or 80 numbers.
//
// Fault tolerance here is not the main kernel's: a tolerated miss counts one fault, and without the
// total range a single fault rejects. A plain miss of a standard condition ends a number's test at
// once; so does a plain miss of a second-zone custom condition, while the blue filter still
// evaluates its remaining custom conditions (their formula errors are raised).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "combination/second_area_state.h"
#include "formula/tree/tree.h"

// What a second-area operation asks of the interface around it. Every hook may be empty.
struct second_area_hooks {
    std::function<void()> prediction_row_changed; // tell the charts the working table changed
};

// Compile and free the custom formulas of a filter; a failure shows
// "第" + N + "条自定义指标有误,请修正好" and returns false (every tree is freed again).
bool compile_fq_selfzb();
void free_fq_selfzb();
bool compile_blue_selfzb();
void free_blue_selfzb();

// The enumeration and test of the second zone, as one run uses them. The custom formulas must be
// compiled (compile_fq_selfzb) for the object's life.
class fq_filter {
public:
    fq_filter(const fq_conds& st, const zq_state& marks, int32_t rc_from, int32_t rc_to);

    // Include-first depth-first walk over zh_fq_pool_list from item depth + 1 on: every pair the
    // stack completes is tested and, when it passes, appended to zh_fq_result. Stops once a pair
    // passes with the table full (capped).
    void enum_fq_combos(int32_t depth, int32_t limit);
    // Tests fq_pair on a virtual row appended for the call and always removed again.
    bool fq_passes();

    std::array<uint8_t, 3> fq_stack{}; // position 0 the count, then the numbers, fixed first
    std::array<uint8_t, 2> fq_pair{};  // smaller number first
    bool capped = false;

private:
    const fq_conds& st;
    const zq_state& marks;
    int32_t rc_from, rc_to;
    std::array<tbtree_handle, FQ_ROW_COUNT + 1> standard; // trees of the checked rows with values
};

struct fq_run_report {
    bool ran = false;    // false: stopped before anything changed
    bool capped = false; // more pairs passed than the table holds; the first ones were kept
    std::string caption; // the workbench's caption after the run
};
// b_fqgl_start: the whole run. Messages are shown through show_message.
fq_run_report run_fq_filter(const fq_conds& st, const zq_state& marks, const second_area_hooks& hooks = {});

// A blue number's mean over the last `periods` records of the second-area field (fewer at the
// start of the table, still divided by periods), in whole tenths rounded half to even. The cursor
// must stand on the last record; it is put back.
int32_t blue_mean_tenths(int32_t periods);

struct blue_run_report {
    bool ran = false;
    std::string result_line; // "过滤结果：共" + count + "个"
};
// b_bluefilter: the whole run. Every edit the run reads is checked before the prediction row is
// appended; the row is removed and the cursor put back on every way out.
blue_run_report run_blue_filter(const blue_conds& st, const second_area_hooks& hooks = {});

// 加到预测区 of the second-zone results: row r (row 1 when r is not a row) into the second-area
// fields of the prediction row; a new row gets 1..main_count in the first area. Without results
// it says so and returns false.
bool fq_result_to_prediction_row(int32_t r);
// 加到预测区 of the blue list: fields 1..main_count := 1..main_count, the next := number.
void blue_to_prediction_row(int32_t number);
// The message of a menu item that needs a chosen row.
constexpr const char* AREA_NO_ROW_MESSAGE = "请先在上边的列表中选择一组号码";

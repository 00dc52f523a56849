// "变换荐杀": for every period of a range, looks at the draws under every transform parameter and
// transform, and recommends killing the numbers whose transformed value has repeated (or moved
// along a diagonal) for T draws in a row; T + 1 draws make an absolute kill. Each (parameter,
// transform) is worked on its own copy of the span and the results are merged in that order, so
// the report does not depend on how the pairs are scheduled.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/draw/draw_table.h"
#include "formula/walks/worker_runner.h"
#include "predict/data_transform.h"

// The draws a search needs: the last span records of the working table, span = the records from
// the first period to predict (index first_index among the periods, record_count for
// "未开奖期") to the end plus 100, at most the record count.
int32_t search_span(int32_t record_count, int32_t first_index);
// The last span records of work with fields 0 .. field_count, every other field 0.
t_s_dm span_table(const t_s_dm& work, int32_t span, int32_t field_count);

// Why the settings cannot run ("" when they can): the last period before the first, or a first
// period without an earlier draw.
std::string search_range_error(int32_t first_index, int32_t last_index);

struct transform_search_settings {
    bool repeat = true;
    bool left = false;
    bool right = false;
    int32_t limit = 5; // T
    int32_t p_from = 1;
    int32_t p_to = 20;
    int32_t first_index = 0; // among the periods of the working table; record_count = "未开奖期"
    int32_t last_index = 0;
};

constexpr int32_t KILL_LOG_CAPACITY = 1000;

// Run length of the pattern from draw c backwards: draw j steps back (draw c is the first) must
// hold v + step * j, step 0 repeat, -1 left diagonal, +1 right diagonal. Stops at limit + 1.
int32_t pattern_run(const t_s_dm& table, int32_t c, int32_t v, int32_t step, int32_t main_count,
                    int32_t limit);

// The report's lines up to and including the parameter range; the caller adds the time line.
// progress(t, n_pred, p index, p count) before each parameter's mapping is built; returns false
// to stop. The pairs run on threads workers of the ordered runner (control and wait as there);
// the report is the same on any thread count. A stop or cancel gives nothing. A parameter formula
// that does not compile keeps the draws as loaded (no transform).
std::optional<std::vector<std::string>>
transform_kill_report(const t_s_dm& span, int32_t record_count, const transform_shape& shape,
                      const transform_search_settings& settings, const parameter_source& parameter,
                      const std::function<bool(int32_t, int32_t, int32_t, int32_t)>& progress = {},
                      int threads = 1, walk_control* control = nullptr, const walk_wait_hook& wait = nullptr);

constexpr int32_t DAN_FORMULAS_PER_SCHEME = 80;

struct dan_kill_result {
    std::optional<std::vector<std::string>> lines; // nothing after a stop or a formula error
    std::string error;                             // the formula error, shown before the run ends
};

// "胆变荐杀": the same blocks, where a kill is a dan formula (formulas[x * 80 + y], scheme x + 1,
// formula y + 1) whose value has been among the transformed draw's values for T draws back; the
// number killed is its value for the predicted period. Only the repeat setting counts. A text
// that starts with "[q]" is the interpreter's; an empty text is no formula; a text that does not
// compile ends the run before it starts.
dan_kill_result dan_kill_report(const t_s_dm& span, int32_t record_count, const transform_shape& shape,
                                const transform_search_settings& settings, const parameter_source& parameter,
                                const std::vector<std::string>& formulas,
                                const std::function<bool(int32_t, int32_t, int32_t, int32_t)>& progress = {},
                                int threads = 1, walk_control* control = nullptr,
                                const walk_wait_hook& wait = nullptr);

// "共耗时：" + hours + "时" + minutes + "分" + seconds + "秒".
std::string elapsed_line(int64_t seconds);

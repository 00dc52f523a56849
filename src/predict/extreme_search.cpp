/*
 * Runs one task per indicator line and merges what the tasks found into a single list. A task
 * compiles its line, wraps it in each enabled feature, evaluates that feature over the window plus
 * the lead-in the sequence test needs, and turns each exclusion into a condition. Tasks write only
 * to their own outcome slot; the merge afterwards walks the slots in line order and applies the
 * failure and capacity rules there, so thread timing cannot change the order of the list.
 */
#include "predict/extreme_search.h"

#include <algorithm>
#include <exception>

#include "core/errors.h"
#include "core/globals.h"
#include "core/text/text_list.h"
#include "formula/compile/compiler.h"
#include "formula/tree/tree.h"
#include "formula/tree/tree_routines.h"
#include "predict/derived_indicators.h"

namespace {

// The private result slot of one line. A failed line may hold conditions found before the error,
// but the merge drops them.
struct line_outcome {
    std::vector<extreme_condition> conditions;
    bool failed = false;
    std::string message;
};

struct search_window {
    int32_t start_rec;
    int32_t end_rec;
    int32_t base_rec; // the first record a feature is evaluated on
};

// The feature's values on records base_rec..end_rec; the cursor is left where it was.
std::vector<int32_t> feature_values(tbtreenode& g, const search_window& w) {
    t_s_dm& dm = *work_dm;
    const t_s_dm::cursor_mark mark = dm.mark_cursor();
    std::vector<int32_t> values;
    values.reserve(static_cast<size_t>(w.end_rec - w.base_rec + 1));
    try {
        for (int32_t r = w.base_rec; r <= w.end_rec; ++r) {
            dm.set_rec_no(r);
            values.push_back(walk_value(g));
        }
    } catch (...) {
        // The cursor goes back on the error path too, so a formula that throws halfway does not
        // leave it on an inner record.
        dm.restore_cursor(mark);
        throw;
    }
    dm.restore_cursor(mark);
    return values;
}

// Throws when the line or one of its wrapped features does not compile; line_number is 1-based and
// appears in the message. For one feature the repeat condition comes before the sequence
// condition.
void search_line(const std::string& text, int32_t line_number, const extreme_search_options& options,
                 const search_window& w, line_outcome& out) {
    const indicator_line line = split_indicator_line(text);
    tbtree_handle root = compile_or_empty(line.formula);
    if (!root)
        throw engine_error("第" + std::to_string(line_number) + "条指标有误,或无权限使用该指标");
    // Taken over the whole history, not just the window, so the indicator's own allowed values can
    // include ones the window never showed. Wrapped features bring their own range.
    const formula_range range = formula_min_max(*root, 1, work_dm->record_count());
    for (int32_t f = 0; f < EXTREME_FEATURE_COUNT; ++f) {
        if (!options.features[static_cast<size_t>(f)])
            continue;
        const extreme_feature feature =
            wrap_extreme_feature(f, line.caption, line.formula, range.min, range.max, options.divisor);
        // With both theories off the feature is not compiled, so its formula cannot fail the line.
        if (!options.repeat_limit && !options.sequence)
            continue;
        tbtree_handle g = compile_or_empty(feature.formula);
        if (!g)
            throw engine_error("无权限使用该指标，或指标有误");
        const std::vector<int32_t> values = feature_values(*g, w);
        if (options.repeat_limit) {
            // Drops the lead-in that only the sequence test may look at: with start_rec 200 and
            // base_rec 110 the first 90 values are skipped.
            const std::vector<int32_t> window(values.begin() + (w.start_rec - w.base_rec), values.end());
            if (const auto excluded = repeat_limit_exclusion(window))
                out.conditions.push_back({feature.caption, feature.formula,
                                          feature.allowed_without(*excluded),
                                          repeat_limit_line(feature, *excluded)});
        }
        if (options.sequence) {
            if (const auto match = sequence_exclusion(values, w.base_rec, w.start_rec, w.end_rec,
                                                      options.shortest, options.longest)) {
                const int32_t period = work_dm->record(match->reference).fields[0];
                out.conditions.push_back({feature.caption, feature.formula,
                                          feature.allowed_without(match->excluded),
                                          sequence_line(feature, *match, period)});
            }
        }
    }
}

} // namespace

// Trimming only decides whether a line is kept; the line itself passes on unchanged.
std::vector<std::string> extreme_search_lines(const std::vector<std::string>& list) {
    std::vector<std::string> out;
    for (const std::string& line : list)
        if (!trim_text(line).empty())
            out.push_back(line);
    return out;
}

extreme_search_result search_extreme_conditions(const std::vector<std::string>& lines,
                                                const extreme_search_options& options, walk_control* control,
                                                const walk_wait_hook& wait) {
    const std::optional<int32_t> start = record_of_period(*work_dm, options.start_period);
    const std::optional<int32_t> end = record_of_period(*work_dm, options.end_period);
    if (!start || !end || *start > *end)
        throw range_error();
    search_window w{*start, *end, *start};
    // The sequence test needs values before the window, both for patterns ending near its start
    // and for the recent values. Start 200, end 210 and longest 15 give min(200, 186, 110) = 110;
    // the outer max stops at record 1.
    if (options.sequence)
        w.base_rec =
            std::max(1, std::min({*start, *start - options.longest + 1, *end - EXTREME_RECENT_CAP + 1}));

    // Sized before the workers start, so the slots stay put while the tasks write to them.
    std::vector<line_outcome> outcomes(lines.size());
    extreme_search_result result;
    const int32_t count = static_cast<int32_t>(lines.size());
    bool complete = true;
    try {
        // No more workers than lines are asked for, and still one when the list is empty.
        complete = run_ordered_tasks(
            std::max(1, std::min(options.threads, count)), count,
            [&](int32_t task, int) {
                line_outcome& out = outcomes[static_cast<size_t>(task)];
                try {
                    search_line(lines[static_cast<size_t>(task)], task + 1, options, w, out);
                } catch (const std::exception& e) {
                    // The message is stored before the rethrow, because the outer handler discards
                    // the exception and the merge reads only the slots.
                    out.failed = true;
                    out.message = e.what();
                    throw;
                }
            },
            control, wait);
    } catch (const std::exception&) {
        // The failing lines recorded their messages; the first of them is the one to report.
    }
    // A failing line throws past the assignment and leaves complete true, so only a cancelled run
    // returns here; a failed one goes on to the merge.
    if (!complete) {
        result.cancelled = true;
        return result;
    }
    for (int32_t i = 0; i < count; ++i) {
        line_outcome& out = outcomes[static_cast<size_t>(i)];
        if (out.failed) {
            result.failed_line = i;
            result.message = out.message;
            break;
        }
        for (extreme_condition& c : out.conditions) {
            // Tested before adding, so exactly 2000 conditions are not reported as capped; the
            // 2001st sets the flag. The merge then ends, and a failure on a later line goes
            // unreported.
            if (static_cast<int32_t>(result.conditions.size()) == EXTREME_CONDITION_CAPACITY) {
                result.capped = true;
                break;
            }
            result.conditions.push_back(std::move(c));
        }
        if (result.capped)
            break;
    }
    return result;
}

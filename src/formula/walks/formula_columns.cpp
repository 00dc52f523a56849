/*
 * Turns formula texts into columns holding one value per consecutive record. The multi-text entry
 * makes one task of each distinct text, hands the tasks to run_ordered_tasks, then copies the
 * finished columns back into the order of the input. Each task walks the cursor of its own
 * thread's work_dm in fill_column. Interpreters are picked by worker number and columns by task
 * number, so tasks need no lock between them.
 */
#include "formula/walks/formula_columns.h"

#include <exception>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "core/globals.h"
#include "formula/compile/compiler.h"
#include "formula/interpreter/interpreter.h"
#include "formula/tree/tree.h"

bool is_interpreted_text(const std::string& text) {
    return text.starts_with(INTERPRETED_MARK);
}

namespace {

// One text's column on the thread's work_dm.
void fill_column(const std::string& text, int32_t first_rec, int32_t rows, tgs& interp, formula_column& out) {
    t_s_dm& dm = *work_dm;
    // A run on a single thread walks the caller's own table, so both ways out of this function
    // must put the cursor back.
    const t_s_dm::cursor_mark mark = dm.mark_cursor();
    // Prefilled with 1, so a row the interpreter rejects, or a whole text that does not compile,
    // needs no write of its own.
    out.values.assign(static_cast<size_t>(rows), 1);
    const bool interpreted = is_interpreted_text(text);
    // The 3 is the length of INTERPRETED_MARK and must change with it.
    const std::string_view body = interpreted ? std::string_view(text).substr(3) : std::string_view(text);
    tbtree_handle root;
    if (!interpreted) {
        dm.set_rec_no(first_rec);
        root = compile_or_empty(body);
        if (!root) {
            out.first_failed_row = 0;
            out.last_failed_row = rows - 1;
            dm.restore_cursor(mark);
            return;
        }
    }
    for (int32_t r = 0; r < rows; ++r) {
        dm.set_rec_no(first_rec + r);
        try {
            if (interpreted) {
                int32_t v = 1;
                if (interp.evaluate(body, v)) {
                    out.values[static_cast<size_t>(r)] = v;
                } else {
                    // Failures on rows 2, 5 and 7 leave first 2, last 7 and the message of row 7.
                    if (out.first_failed_row < 0)
                        out.first_failed_row = r;
                    out.last_failed_row = r;
                    out.last_message = interp.message;
                }
            } else {
                out.values[static_cast<size_t>(r)] = walk_value(*root);
            }
        } catch (const std::exception& e) {
            // A value that cannot be computed (division by zero, range, overflow) counts as a
            // failure of the text on this row, like one that does not compile.
            out.values[static_cast<size_t>(r)] = 1;
            if (out.first_failed_row < 0)
                out.first_failed_row = r;
            out.last_failed_row = r;
            out.last_message = interpreted ? e.what() : "";
        }
    }
    dm.restore_cursor(mark);
}

} // namespace

formula_column evaluate_formula_column(const std::string& text, int32_t first_rec, int32_t rows,
                                       tgs& interp) {
    formula_column out;
    fill_column(text, first_rec, rows, interp, out);
    return out;
}

std::vector<formula_column> evaluate_formula_columns(const std::vector<std::string>& texts, int32_t first_rec,
                                                     int32_t rows, int threads, walk_control* control,
                                                     const walk_wait_hook& wait) {
    // One task per distinct text, in the order the texts first appear.
    std::unordered_map<std::string_view, int32_t> task_of;
    std::vector<int32_t> text_task(texts.size());
    std::vector<const std::string*> task_text;
    // Texts A, B, A give tasks 0 and 1 and text_task 0, 1, 0. The map keys and task_text point
    // into texts.
    for (size_t i = 0; i < texts.size(); ++i) {
        const auto [it, added] = task_of.try_emplace(texts[i], static_cast<int32_t>(task_text.size()));
        if (added)
            task_text.push_back(&texts[i]);
        text_task[i] = it->second;
    }
    const int32_t tasks = static_cast<int32_t>(task_text.size());
    // The runner applies the same bound, so a worker number always has an interpreter: 8 threads
    // for 3 tasks become 3.
    threads = std::max(1, std::min(threads, std::max(tasks, 1)));
    // Sized before the run, so no column moves while workers write to it.
    std::vector<formula_column> columns(task_text.size());
    std::vector<std::unique_ptr<tgs>> interpreters;
    for (int w = 0; w < threads; ++w)
        interpreters.push_back(std::make_unique<tgs>());
    const bool complete = run_ordered_tasks(
        threads, tasks,
        [&](int32_t t, int worker) {
            fill_column(*task_text[static_cast<size_t>(t)], first_rec, rows,
                        *interpreters[static_cast<size_t>(worker)], columns[static_cast<size_t>(t)]);
        },
        control, wait);
    // A cancel that arrives after the last task was taken still counts as complete.
    if (!complete)
        return {};
    std::vector<formula_column> out;
    out.reserve(texts.size());
    // Copied, not moved, since several texts may share one column.
    for (size_t i = 0; i < texts.size(); ++i)
        out.push_back(columns[static_cast<size_t>(text_task[i])]);
    return out;
}

// Formula texts evaluated column by column over consecutive records of work_dm, as back-tests
// read them: a text is evaluated by the interpreter when it starts with "[q]" (on the text after
// the marker), otherwise compiled once into a tree. Equal texts are evaluated once. Columns run in
// parallel over the worker runner, each worker with its own table copy, trees and interpreter,
// and give exactly what evaluating row by row on the window thread gives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formula/walks/worker_runner.h"

// A text that starts with this marker is the interpreter's.
constexpr const char* INTERPRETED_MARK = "[q]";
bool is_interpreted_text(const std::string& text);

struct formula_column {
    // The value on each row; 1 where the text failed (does not compile, the interpreter rejects
    // it, or the evaluation raised).
    std::vector<int32_t> values;
    int32_t first_failed_row = -1; // -1: it never failed
    int32_t last_failed_row = -1;
    // An interpreted text's reason for its failure on last_failed_row (the interpreter's message,
    // or the raised error's); empty for a tree text.
    std::string last_message;
};

class tgs;
// One text's column on records first_rec .. first_rec + rows - 1 of the thread's work_dm, with
// interp for an interpreted text; for callers that hand out columns of their own over the runner.
formula_column evaluate_formula_column(const std::string& text, int32_t first_rec, int32_t rows, tgs& interp);

// The columns of texts on records first_rec .. first_rec + rows - 1 (row 0 the first). Trees are
// compiled with the cursor on first_rec. The cursor of work_dm is left where it was. Empty when
// the run was cancelled through control.
std::vector<formula_column> evaluate_formula_columns(const std::vector<std::string>& texts, int32_t first_rec,
                                                     int32_t rows, int threads,
                                                     walk_control* control = nullptr,
                                                     const walk_wait_hook& wait = nullptr);

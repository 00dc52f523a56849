// The character-level formula interpreter. It reads a formula text once, left to right, and
// computes its value at the current record of work_dm directly: no tree, no operator precedence
// (1+2*3 is 9). Formula texts stored with the marker "[q]" are evaluated with it.
//
// Its language is its own and only shares names with the formula compiler: integers, the eleven
// operators + - * / % ! & # > < =, parentheses, period offsets "[n]" before a name, indicator
// codes (through eval_indicator_by_name) and the functions max, min, mid, abs, if, ref, getzb,
// getylz, getzf, getylzzf and getzfylz.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "formula/support/containers.h"

class tgs {
public:
    // True when the text was read without error. value receives the result in every case but an
    // empty text; after a failure it is the partial value and message holds the reason.
    bool evaluate(std::string_view formula, int32_t& value);

    // The reason of the last failure; a later success does not clear it.
    std::string message;

private:
    enum class state { number, oper, open, close, offset, name, call, stop };

    char at(int32_t p) const;
    bool at_end() const;
    std::string_view piece(int32_t from, int32_t to) const;
    void run();
    state fail(const char* text);
    state fail(const std::string& text);
    void apply();
    int32_t indicator_value(std::string_view name);
    void restore_position();
    state call_function(std::string_view name);

    std::string_view text; // the caller's formula, read in place for the length of evaluate
    int32_t mark = 1;      // 1-based start of the current number, name or offset
    int32_t pos = 1;       // 1-based position of the character being read
    int32_t saved_period = 0;
    int32_t saved_rec = 0;        // where to go back when the key search finds no record of saved_period
    std::string_view number_text; // views text
    char pending_op = '\0';       // the operator waiting for its right operand; '\0' for none
    int32_t acc = 0;
    int32_t operand = 0;
    bool offset_used = false;
    bool ok = true;
    tmystack stack;
};

// Omission of a formula text: periods since its value last equalled its current value (0 when
// the previous period had it, the number of earlier records when none had it).
int32_t gs_text_ylz(uint8_t source, std::string_view text);
// Change of that omission against the previous period.
int32_t gs_text_ylz_zf(uint8_t source, std::string_view text);
// Omission of the formula's amplitude.
int32_t gs_text_zf_ylz(uint8_t source, std::string_view text);
// Amplitude: |value now - value at the previous record|, the previous value 0 at record 1.
int32_t gs_text_zf(uint8_t source, std::string_view text);

// The check a custom-indicator formula passes before it is saved; shows the reason and returns
// false when it fails.
bool check_custom_formula_text(std::string_view text);
// The text without its space characters.
std::string strip_spaces(std::string_view text);

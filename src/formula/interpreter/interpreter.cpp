/*
 * Evaluates a formula straight from its characters at the current record, without building a tree.
 * tgs::evaluate resets the instance, and run drives a state machine in which each state moves pos
 * on and picks the next one. Operators have no precedence: operands are folded into acc from left
 * to right, and a parenthesised group parks acc and its operator on a stack. Function arguments
 * are read by a second tgs, and the history functions repeat a reading at earlier records. These
 * readings share the cursor of work_dm, tgs_use_candidate and the nesting state.
 */
#include "formula/interpreter/interpreter.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/convert.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/ascii.h"
#include "formula/compile/compile_steps.h"
#include "formula/globals.h"
#include "formula/interpreter/eval_by_code.h"
#include "formula/tree/cursor.h"
#include "formula/tree/walk_cache.h"

namespace {

constexpr const char* MSG_NO_FORMULA = "你还未输入公式";
constexpr const char* MSG_NUMBER = "数值型数据不能是字符，或者指标名开头不能是数字";
constexpr const char* MSG_AFTER_OPERATOR = "运算符号后只能接指标或数据或括号";
constexpr const char* MSG_AFTER_OPEN = "\"(\"后应接数据或指标";
constexpr const char* MSG_UNBALANCED = "括号不匹配或位置不当";
constexpr const char* MSG_OFFSET = "＂[＂没有＂]＂匹配";
constexpr const char* MSG_NO_FUNCTION = "函数不存在";
constexpr const char* MSG_FUNCTION_BODY = "函数体不正确,括号不匹配";
constexpr const char* MSG_AFTER_FUNCTION = "函数体后只能接运算符或括号";

// The code of one of the eleven operators, pushed for an open group; 0 for none.
int32_t op_code(char c) {
    switch (c) {
    case '+':
        return 1;
    case '-':
        return 2;
    case '*':
        return 3;
    case '/':
        return 4;
    case '%':
        return 5;
    case '!':
        return 6;
    case '&':
        return 7;
    case '#':
        return 8;
    case '>':
        return 9;
    case '<':
        return 10;
    case '=':
        return 11;
    default:
        return 0;
    }
}

bool is_operator(char c) {
    return op_code(c) != 0;
}

// a ! b: subtract b while a exceeds it, which maps a >= 1 into 1..b. A b of 0 or less would
// never bring a down, so a is then left as it is.
int32_t reduce_into(int32_t a, int32_t b) {
    if (b <= 0 || a <= b)
        return a;
    // Gives the result of the repeated subtraction in one step: 14 ! 5 is 13 % 5 + 1 = 4, and 15 !
    // 5 is 5, where a plain remainder would be 0.
    return (a - 1) % b + 1;
}

int32_t combine(int32_t code, int32_t a, int32_t b) {
    switch (code) {
    case 1:
        return checked_add(a, b);
    case 2:
        return checked_sub(a, b);
    case 3:
        return checked_mul(a, b);
    case 4:
        return checked_div(a, b);
    case 5:
        return checked_mod(a, b);
    case 6:
        return reduce_into(a, b);
    case 7:
        // Both sides are computed before this point, so an error in the right one is raised even
        // when the left one is 0.
        return a != 0 && b != 0 ? 1 : 0;
    case 8:
        return a != 0 || b != 0 ? 1 : 0;
    case 9:
        return a > b ? 1 : 0;
    case 10:
        return a < b ? 1 : 0;
    case 11:
        return a == b ? 1 : 0;
    default:
        return b;
    }
}

// Function calls nested inside each other on this thread, and whether a reading went deeper than
// the compilers go: the stack would run out long before the text does, so the whole reading
// fails, as a text it cannot read does.
thread_local int call_nesting = 0;
// Set by call_function and cleared by the next outermost evaluate, so it stays visible while the
// nested calls return.
thread_local bool too_deep = false;

// Counting in the constructor and destructor keeps the count right when an exception leaves a
// call.
struct nesting_guard {
    nesting_guard() { ++call_nesting; }
    ~nesting_guard() { --call_nesting; }
    nesting_guard(const nesting_guard&) = delete;
    nesting_guard& operator=(const nesting_guard&) = delete;
};

// The value of a formula text with the given instance; failures give the partial value, an
// empty text 0.
int32_t value_of(tgs& interp, std::string_view formula) {
    // evaluate leaves v untouched for an empty text, so it needs a value of its own.
    int32_t v = 0;
    interp.evaluate(formula, v);
    return v;
}

// value_of inside a walk over the history: a value an enclosing walk already computed for the same
// text and record is taken from the store (walk_cache.h), so getylz(getylz(...)) does not walk
// again at every level.
// text_id: walk_text_id of the formula, taken once per walk so the loops do not hash the text at
// every record.
int32_t walked_value_of(tgs& interp, std::string_view formula, uint64_t text_id) {
    walk_store_probe probe(text_id);
    if (probe.stored())
        return *probe.stored();
    const int32_t v = value_of(interp, formula);
    // Once too_deep is set, v comes from an aborted reading; stored, it would be taken as the
    // answer by a later walk.
    return too_deep ? v : probe.keep(v);
}

enum class function_kind { max, min, mid, abs, getylz, getzf, getylzzf, getzb, getzfylz, if_, ref, none };

// Names are compared whole and case-sensitively, so "Max" is not found.
function_kind find_kind(std::string_view name) {
    static const std::pair<const char*, function_kind> names[] = {{"max", function_kind::max},
                                                                  {"min", function_kind::min},
                                                                  {"mid", function_kind::mid},
                                                                  {"abs", function_kind::abs},
                                                                  {"getylz", function_kind::getylz},
                                                                  {"getzf", function_kind::getzf},
                                                                  {"getylzzf", function_kind::getylzzf},
                                                                  {"getzb", function_kind::getzb},
                                                                  {"getzfylz", function_kind::getzfylz},
                                                                  {"if", function_kind::if_},
                                                                  {"ref", function_kind::ref}};
    for (const auto& [n, k] : names)
        if (name == n)
            return k;
    return function_kind::none;
}

constexpr int MID_MAX_VALUES = 30;

} // namespace

// Positions count from 1. Outside the text a null character comes back, which is no digit, letter
// or operator, so the states can look ahead freely; at_end tells the end apart.
char tgs::at(int32_t p) const {
    if (p < 1 || p > static_cast<int32_t>(text.size()))
        return '\0';
    return text[p - 1];
}

bool tgs::at_end() const {
    return pos > static_cast<int32_t>(text.size());
}

// Both ends are 1-based, inclusive and clamped to the text: for "max(3,4)" piece(1, 3) is "max".
// The result is a view, not a copy.
std::string_view tgs::piece(int32_t from, int32_t to) const {
    int32_t len = static_cast<int32_t>(text.size());
    if (from < 1)
        from = 1;
    if (to > len)
        to = len;
    if (from > to)
        return {};
    return std::string_view(text).substr(from - 1, to - from + 1);
}

// Returning stop lets a state record the failure and end the loop in one statement. acc is not
// touched, so the partial value survives.
tgs::state tgs::fail(const char* reason) {
    ok = false;
    message = reason;
    return state::stop;
}

tgs::state tgs::fail(const std::string& reason) {
    ok = false;
    message = reason;
    return state::stop;
}

bool tgs::evaluate(std::string_view formula, int32_t& value) {
    stack.clear();
    text = formula;
    // Only an outermost reading clears the flag. A nested one that finds it set gives up with 0,
    // so the failure reaches the outermost text.
    if (call_nesting == 0)
        too_deep = false;
    else if (too_deep) {
        ok = false;
        value = 0;
        return false;
    }
    if (text.empty()) {
        ok = false;
        message = MSG_NO_FORMULA;
        return false;
    }
    pos = 1;
    mark = 1;
    acc = 0;
    operand = 0;
    number_text = {};
    pending_op = '\0';
    offset_used = false;
    ok = true;
    // Taken before any offset moves the cursor, so that restore_position can come back here
    // between operands.
    saved_period = current_period();
    // Offsets and ref move the cursor; it is back on its record however the reading ends.
    cursor_guard guard(*work_dm);
    saved_rec = guard.rec();
    run();
    if (too_deep)
        ok = false;
    value = acc;
    return ok;
}

// Without a pending operator the operand becomes acc. For 2+3*4 acc goes 2, 5, 20, since each
// operator is applied as soon as its right side is known.
void tgs::apply() {
    acc = pending_op == '\0' ? operand : combine(op_code(pending_op), acc, operand);
    number_text = {};
    mark = pos + 1;
}

void tgs::restore_position() {
    return_to_period(saved_period, saved_rec);
}

// An offset holds for one operand: in [-1]z_hz-z_hz the second z_hz is read at the starting record
// again. An unknown name is no failure here; it enters the arithmetic as ZB_CODE_UNKNOWN.
int32_t tgs::indicator_value(std::string_view name) {
    int32_t v = eval_indicator_by_name(tgs_use_candidate, name);
    if (offset_used)
        restore_position();
    return v;
}

// The first character selects the starting state. States are entered with pos still on the
// character that led to them, which is why they step forward before looking further.
void tgs::run() {
    state s;
    char c = at(1);
    if (is_digit(c)) {
        mark = 1;
        s = state::number;
    } else if (c == '(') {
        s = state::open;
    } else if (c == '[') {
        mark = 2;
        s = state::offset;
    } else if (is_letter(c)) {
        mark = 1;
        s = state::name;
    } else {
        // Kept without a message of its own: callers show their general "公式有误".
        ok = false;
        return;
    }

    std::string_view function_name;
    while (s != state::stop) {
        // A nested reading can set the flag and still leave an ordinary next state, so it is
        // tested before each step.
        if (too_deep) {
            ok = false;
            return;
        }
        switch (s) {
        case state::number: {
            ++pos;
            c = at(pos);
            if (is_digit(c))
                break;
            if (at_end() || c == ' ' || is_operator(c) || c == ')') {
                // In "12+3" pos stops at the plus sign, and piece(1, 2) is "12". A sign is not
                // part of a number, so a minus directly after an operator or an opening
                // parenthesis fails.
                number_text = piece(mark, pos - 1);
                operand = str_to_int(number_text);
                apply();
                // A space ends the reading with the value reached so far; the text behind it is
                // ignored.
                s = at_end() || c == ' ' ? state::stop : c == ')' ? state::close : state::oper;
                break;
            }
            s = fail(MSG_NUMBER);
            break;
        }
        case state::oper: {
            pending_op = at(pos);
            // Belongs to the operand just finished; cleared so that only an operand with its own
            // offset causes a restore.
            offset_used = false;
            ++pos;
            c = at(pos);
            if (at_end())
                s = fail(MSG_AFTER_OPERATOR);
            else if (is_digit(c)) {
                mark = pos;
                s = state::number;
            } else if (c == '(') {
                s = state::open;
            } else if (is_letter(c)) {
                mark = pos;
                s = state::name;
            } else if (c == '[') {
                mark = pos + 1;
                s = state::offset;
            } else {
                s = fail(MSG_AFTER_OPERATOR);
            }
            break;
        }
        case state::open: {
            // The group starts with a fresh acc and no operator. The value goes on the stack
            // before the operator code, so the closing state must pop them in the opposite order.
            stack.push(acc);
            stack.push(op_code(pending_op));
            acc = 0;
            operand = 0;
            pending_op = '\0';
            ++pos;
            c = at(pos);
            if (at_end())
                s = fail(MSG_AFTER_OPEN);
            else if (is_digit(c)) {
                mark = pos;
                s = state::number;
            } else if (c == '[') {
                mark = pos + 1;
                s = state::offset;
            } else if (is_letter(c)) {
                mark = pos;
                s = state::name;
            } else if (c == '(') {
                s = state::open;
            } else {
                s = fail(MSG_AFTER_OPEN);
            }
            break;
        }
        case state::close: {
            ++pos;
            // Tested before the two pops, because a closing parenthesis without an open group has
            // nothing on the stack.
            if (stack.count() == 0) {
                s = fail(MSG_UNBALANCED);
                break;
            }
            operand = acc;
            // For 2*(3+4) the stack holds 2 and code 3, acc is 7 inside the group, and combine(3,
            // 2, 7) gives 14. Code 0 means that no operator stood before the group, so its value
            // is taken as it is.
            int32_t code = stack.pop();
            int32_t saved = stack.pop();
            acc = code == 0 ? operand : combine(code, saved, operand);
            c = at(pos);
            // Any other character after a group ends the reading as the end of the text does, so
            // formulas saved with such a tail keep the value they always had.
            if (at_end())
                s = state::stop;
            else if (is_operator(c))
                s = state::oper;
            else if (c == ')')
                s = state::close;
            else
                s = state::stop;
            break;
        }
        case state::offset: {
            ++pos;
            c = at(pos);
            if (c == ']') {
                offset_used = true;
                // For "[-1]z_hz" mark is 2 and the bracket closes at 4, so piece(2, 3) is "-1" and
                // the cursor moves one record back before the name is read.
                int32_t n = str_to_int(piece(mark, pos - 1));
                work_dm->move_by(n);
                ++pos;
                number_text = {};
                mark = pos;
                s = state::name;
            } else if (is_digit(c) || c == '-' || c == '+') {
                // stay
            } else {
                s = fail(MSG_OFFSET);
            }
            break;
        }
        case state::name: {
            ++pos;
            c = at(pos);
            // Any other character joins the name unchecked, which lets a code such as
            // c_2zbzh_X|Y:0 through in one piece.
            if (at_end() || c == ' ' || is_operator(c) || c == ')') {
                number_text = piece(mark, pos - 1);
                operand = indicator_value(number_text);
                apply();
                s = at_end() || c == ' ' ? state::stop : c == ')' ? state::close : state::oper;
            } else if (c == '(') {
                function_name = piece(mark, pos - 1);
                s = state::call;
            }
            break;
        }
        case state::call:
            s = call_function(function_name);
            break;
        case state::stop:
            break;
        }
    }
}

// Cuts out the text between the parentheses, evaluates it as the function requires and leaves the
// result as an operand, as a plain name does. On entry pos is on the opening parenthesis; after
// the arguments it is on the character behind the closing one, which selects the next state.
tgs::state tgs::call_function(std::string_view name) {
    function_kind kind = find_kind(name);
    if (kind == function_kind::none)
        return fail(std::string(name) + MSG_NO_FUNCTION);
    nesting_guard nesting;
    // The guard has already counted this call, so calls nested exactly MAX_NESTING deep still run.
    if (call_nesting > compile_steps::MAX_NESTING) {
        too_deep = true;
        ok = false;
        return state::stop;
    }

    ++pos;
    // A separate instance is needed because evaluate resets the position, stack and acc that this
    // reading still uses.
    tgs args;
    std::string_view rest = piece(pos, static_cast<int32_t>(text.size()));

    // The closing parenthesis: the first place where the closings outnumber the openings.
    int32_t close_at = 0; // 1-based in rest
    // The function's own opening parenthesis is already passed, so an inner pair goes to -1 and
    // back to 0, and only the function's closing one reaches 1. For max((1),2) rest is "(1),2)"
    // and close_at is 6.
    int32_t depth = 0;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '(')
            --depth;
        else if (rest[i] == ')')
            ++depth;
        if (depth == 1) {
            close_at = static_cast<int32_t>(i) + 1;
            break;
        }
    }
    if (close_at == 0)
        return fail(MSG_FUNCTION_BODY);

    int32_t result = 0;
    bool have_value = false; // max and min start from their first argument
    bool condition = false;
    int32_t arg_index = 0;
    std::string_view ref_text;
    std::vector<int32_t> mid_values;
    int32_t mid_sum = 0;

    auto take = [&](int32_t v) {
        switch (kind) {
        case function_kind::max:
            result = !have_value || v > result ? v : result;
            have_value = true;
            break;
        case function_kind::min:
            result = !have_value || v < result ? v : result;
            have_value = true;
            break;
        case function_kind::mid:
            if (static_cast<int>(mid_values.size()) >= MID_MAX_VALUES)
                throw range_error();
            mid_sum = checked_add(mid_sum, v);
            mid_values.push_back(v);
            break;
        default:
            break;
        }
    };

    // Arguments before the last, split at the commas outside nested parentheses.
    for (;;) {
        // Positions count from 1 in what remains, so pos, rest and close_at all shift by comma.
        // For "3,z_hz)" comma is 2, the argument is "3" and close_at drops from 7 to 5.
        int32_t comma = 0;
        int32_t nest = 0;
        for (int32_t i = 1; i < close_at; ++i) {
            char ch = rest[i - 1];
            if (ch == '(')
                ++nest;
            else if (ch == ')')
                --nest;
            else if (ch == ',' && nest == 0) {
                comma = i;
                break;
            }
        }
        if (comma == 0)
            break;
        pos += comma;
        std::string_view arg = rest.substr(0, comma - 1);
        ++arg_index;
        if (kind == function_kind::ref) {
            // Kept as text, because it must be evaluated after the last argument has said how far
            // to move the cursor.
            ref_text = arg;
        } else {
            int32_t v = value_of(args, arg);
            take(v);
            // Both branches are evaluated whatever the condition, so an error in the unused one is
            // still raised. For if(3>2,10,20) result becomes 10 here, and the final 20 is dropped.
            if (kind == function_kind::if_) {
                if (arg_index == 1)
                    condition = v != 0;
                else if (arg_index == 2)
                    result = v;
            }
        }
        rest.remove_prefix(comma);
        close_at -= comma;
    }
    pos += close_at;
    std::string_view last = rest.substr(0, close_at - 1);

    switch (kind) {
    case function_kind::ref: {
        t_s_dm& dm = *work_dm;
        // The distance is read at the current record, before the move. A positive one leads to
        // earlier records: ref(z_hz,1) is z_hz one record back.
        int32_t back = value_of(args, last);
        cursor_guard guard(dm);
        dm.move_by(checked_sub(0, back));
        result = value_of(args, ref_text);
        break;
    }
    case function_kind::max:
    case function_kind::min:
        take(value_of(args, last));
        break;
    case function_kind::if_: {
        int32_t v = value_of(args, last);
        if (!condition)
            result = v;
        break;
    }
    case function_kind::abs:
        result = checked_abs(value_of(args, last));
        break;
    case function_kind::mid: {
        take(value_of(args, last));
        // The result is the argument nearest to the mean rounded to one decimal. For mid(1,4,9)
        // the mean 4.67 becomes 4.7, the distances are 3.7, 0.7 and 4.3, and 4 is returned; on a
        // tie the strict comparison keeps the earlier argument.
        float mean = static_cast<float>(mid_sum) / static_cast<float>(mid_values.size());
        mean = static_cast<float>(std::nearbyint(mean * 10.0f) / 10.0);
        float best = 9999999.0f;
        for (int32_t v : mid_values) {
            float d = std::fabs(static_cast<float>(v) - mean);
            if (d < best) {
                best = d;
                result = v;
            }
        }
        break;
    }
    case function_kind::getylz:
        // The history functions get the argument as text, not as a value, because it is read again
        // at other records.
        result = gs_text_ylz(tgs_use_candidate, last);
        break;
    case function_kind::getzf:
        result = gs_text_zf(tgs_use_candidate, last);
        break;
    case function_kind::getylzzf:
        result = gs_text_ylz_zf(tgs_use_candidate, last);
        break;
    case function_kind::getzfylz:
        result = gs_text_zf_ylz(tgs_use_candidate, last);
        break;
    case function_kind::getzb:
        // Looked up whole, so the code may contain characters that would end a plain name, such as
        // an operator.
        result = eval_indicator_by_name(tgs_use_candidate, last);
        break;
    case function_kind::none:
        break;
    }

    operand = result;
    // An offset in front of the function holds for all its arguments, so it is undone only after
    // the last one.
    if (offset_used)
        restore_position();

    char c = at(pos);
    if (at_end() || c == ' ') {
        apply();
        return state::stop;
    }
    if (is_operator(c)) {
        apply();
        return state::oper;
    }
    if (c == ')') {
        apply();
        return state::close;
    }
    return fail(MSG_AFTER_FUNCTION);
}

int32_t gs_text_ylz(uint8_t source, std::string_view text) {
    tgs interp;
    // indicator_value takes its source from this global, so it must be set before the first
    // reading; it keeps this value after the return.
    tgs_use_candidate = source;
    t_s_dm& dm = *work_dm;
    cursor_guard guard(dm);
    const uint64_t id = walk_text_id(text);
    const int32_t current = walked_value_of(interp, text, id);
    if (too_deep)
        return 0;
    // The callback moves the cursor to the record asked for and reads the text there; walk_step
    // also reports whether that reading was aborted.
    return records_before_value(id, guard.rec() - 1, 1, current, [&](int32_t r) {
        dm.set_rec_no(r);
        const int32_t v = walked_value_of(interp, text, id);
        return walk_step{v, too_deep};
    });
}

int32_t gs_text_ylz_zf(uint8_t source, std::string_view text) {
    t_s_dm& dm = *work_dm;
    cursor_guard guard(dm);
    int32_t previous = 0;
    // A result other than -1 means the cursor could not go back one record; previous then stays 0
    // and the current value alone makes up the result.
    if (dm.move_by(-1) == -1) {
        previous = gs_text_ylz(source, text);
        dm.move_by(1);
    }
    return checked_abs(checked_sub(gs_text_ylz(source, text), previous));
}

int32_t gs_text_zf_ylz(uint8_t source, std::string_view text) {
    // With the text wrapped, z_hz becomes getzf(z_hz), and the walk of gs_text_ylz compares
    // amplitudes instead of plain values.
    std::string amplitude = "getzf(";
    amplitude.append(text);
    amplitude += ')';
    return gs_text_ylz(source, amplitude);
}

// The absolute change of the formula's value from the previous record to this one: 12 followed by
// 15 gives 3. The earlier value is read first, and the cursor must step forward again before the
// current one is read.
int32_t gs_text_zf(uint8_t source, std::string_view text) {
    tgs interp;
    tgs_use_candidate = source;
    t_s_dm& dm = *work_dm;
    cursor_guard guard(dm);
    const uint64_t id = walk_text_id(text);
    int32_t previous = 0;
    if (dm.move_by(-1) == -1) {
        previous = walked_value_of(interp, text, id);
        dm.move_by(1);
    }
    int32_t current = walked_value_of(interp, text, id);
    return checked_abs(checked_sub(current, previous));
}

// Compares the numbers of brackets, not their order, so ")(" passes. A later test replaces an
// earlier reason, so only the last problem found is shown.
bool check_custom_formula_text(std::string_view text) {
    std::string reason;
    if (text.empty()) {
        reason = "自定义公式不能为空";
    } else {
        auto count = [&](char c) {
            int32_t n = 0;
            for (char t : text)
                n += t == c;
            return n;
        };
        if (text.find(' ') != std::string_view::npos)
            reason = "不能有空格";
        if (count('(') != count(')'))
            reason = "\"(\"与\")\"不匹配";
        if (count('[') != count(']'))
            reason = "\"[\"与\"]\"不匹配";
    }
    if (reason.empty())
        return true;
    show_message(reason);
    return false;
}

// Removes the space character only; tabs and line breaks stay in the text.
std::string strip_spaces(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ')
            out += c;
    return out;
}

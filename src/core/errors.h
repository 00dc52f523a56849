// Typed errors raised by the engine. Nothing in the engine catches them; the application's
// top-level handler shows the message and the operation in progress is abandoned.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

class engine_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An index outside a fixed capacity or a table's bounds.
class range_error : public engine_error {
public:
    range_error() : engine_error("数值超出范围") {}
    explicit range_error(const std::string& what) : engine_error(what) {}
};

// A 32-bit result that does not fit.
class int_overflow_error : public engine_error {
public:
    int_overflow_error() : engine_error("整数溢出") {}
};

class zero_divide_error : public engine_error {
public:
    zero_divide_error() : engine_error("除数为零") {}
};

// A floating-point division by zero (the float formulas' "/"); integer division raises
// zero_divide_error instead.
class float_divide_error : public engine_error {
public:
    float_divide_error() : engine_error("浮点数除数为零") {}
};

// A text that is not a valid number.
class convert_error : public engine_error {
public:
    explicit convert_error(const std::string& text) : engine_error("“" + text + "”不是有效的整数") {}
    convert_error(const std::string& text, const char* kind)
        : engine_error("“" + text + "”不是有效的" + kind) {}
};

// A file that cannot be read or written.
class file_error : public engine_error {
public:
    using engine_error::engine_error;
};

// Checked 32-bit arithmetic.
inline int32_t checked_add(int32_t a, int32_t b) {
    int32_t r;
    if (__builtin_add_overflow(a, b, &r)) [[unlikely]]
        throw int_overflow_error();
    return r;
}
inline int32_t checked_sub(int32_t a, int32_t b) {
    int32_t r;
    if (__builtin_sub_overflow(a, b, &r)) [[unlikely]]
        throw int_overflow_error();
    return r;
}
inline int32_t checked_mul(int32_t a, int32_t b) {
    int32_t r;
    if (__builtin_mul_overflow(a, b, &r)) [[unlikely]]
        throw int_overflow_error();
    return r;
}
// Quotient truncated toward zero; the one overflowing case (min / -1) raises.
inline int32_t checked_div(int32_t a, int32_t b) {
    if (b == 0) [[unlikely]]
        throw zero_divide_error();
    if (a == INT32_MIN && b == -1) [[unlikely]]
        throw int_overflow_error();
    return a / b;
}
// Remainder with the sign of the dividend.
inline int32_t checked_mod(int32_t a, int32_t b) {
    if (b == 0) [[unlikely]]
        throw zero_divide_error();
    if (b == -1)
        return 0;
    return a % b;
}
inline int32_t checked_abs(int32_t v) {
    if (v == INT32_MIN) [[unlikely]]
        throw int_overflow_error();
    return v < 0 ? -v : v;
}
// |a - b|, raising when the difference does not fit.
inline int32_t checked_distance(int32_t a, int32_t b) {
    return checked_abs(checked_sub(a, b));
}
// A 64-bit intermediate brought back to 32 bits.
inline int32_t checked_narrow(int64_t v) {
    if (v < INT32_MIN || v > INT32_MAX) [[unlikely]]
        throw int_overflow_error();
    return static_cast<int32_t>(v);
}

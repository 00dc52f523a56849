/*
 * Converts between text and numbers and rounds reals and quotients to whole numbers. The try_
 * parsers do the work and return an empty result on failure; the other parsers turn that into an
 * exception or a default. Ties go to the even neighbour both in floating point and in the integer
 * division behind the accuracy figures, which avoids binary fractions altogether.
 */
#include "core/convert.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/errors.h"
#include "core/text/ascii.h"

std::optional<int32_t> try_str_to_int(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        neg = s[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Catches empty or blank text and a sign or prefix with no digits after it, such as "-" or
    // "$".
    if (i >= s.size())
        return std::nullopt;
    int64_t v = 0;
    for (; i < s.size(); ++i) {
        char c = s[i];
        int d;
        if (is_digit(c))
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return std::nullopt;
        v = v * base + d;
        // Stopping just past 32 bits keeps the next multiplication within int64_t however long the
        // text is. The exact range is tested after the sign is applied, because 2147483648 is
        // valid only when negative.
        if (v > 0x100000000LL)
            return std::nullopt;
    }
    if (neg)
        v = -v;
    // "$FFFFFFFF" gives -1, while the decimal 4294967295 is rejected by the test below, as is
    // "-$FFFFFFFF".
    if (base == 16 && !neg && v > INT32_MAX && v <= UINT32_MAX)
        v = static_cast<int32_t>(static_cast<uint32_t>(v)); // hexadecimal wraps like a 32-bit pattern
    if (v < INT32_MIN || v > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(v);
}

int32_t str_to_int(std::string_view text) {
    auto v = try_str_to_int(text);
    if (!v)
        throw convert_error(std::string(text));
    return *v;
}

int32_t str_to_int_def(std::string_view text, int32_t def) {
    return try_str_to_int(text).value_or(def);
}

std::optional<double> try_str_to_float(std::string_view text) {
    std::string s(text);
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return std::nullopt;
    size_t e = s.find_last_not_of(" \t");
    s = s.substr(b, e - b + 1);
    // strtod would also take "inf", "nan" and hexadecimal reals; this character check keeps them
    // out.
    for (char c : s)
        if (!(is_digit(c) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return std::nullopt;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    // Stopping early means malformed text such as "1.5-2" or a lone "."; ERANGE means a value such
    // as 1e999 that a double cannot hold. errno is zeroed beforehand because strtod does not reset
    // it.
    if (end != s.c_str() + s.size() || errno == ERANGE)
        return std::nullopt;
    return v;
}

double str_to_float(std::string_view text) {
    auto v = try_str_to_float(text);
    if (!v)
        throw convert_error(std::string(text), "浮点数");
    return *v;
}

int32_t round_half_even(double v) {
    double r = std::nearbyint(v); // default rounding mode: to nearest, ties to even
    // Written as a negated range test so that NaN, which fails every comparison, also raises the
    // error.
    if (!(r >= INT32_MIN && r <= INT32_MAX))
        throw int_overflow_error();
    return static_cast<int32_t>(r);
}

int64_t div_round_half_even(int64_t num, int64_t den) {
    const int64_t q = num / den;
    const int64_t r = num % den; // the sign of num
    const int64_t twice = 2 * (r < 0 ? -r : r);
    // For -7 / 2, q is -3 and twice is 2, a tie with q odd, so the result is -4; 5 / 2 ties with q
    // even and stays 2. The direction comes from num because q may be 0, as in -3 / 4, which gives
    // -1.
    if (twice > den || (twice == den && q % 2 != 0))
        return num < 0 ? q - 1 : q + 1;
    return q;
}

int32_t trunc_to_int(double v) {
    double r = std::trunc(v);
    if (!(r >= INT32_MIN && r <= INT32_MAX))
        throw int_overflow_error();
    return static_cast<int32_t>(r);
}

std::string int_to_str(int64_t v) {
    return std::to_string(v);
}

std::string float_to_str(double v) {
    if (std::isnan(v))
        return "NAN";
    if (std::isinf(v))
        return v > 0 ? "INF" : "-INF";
    // Negative zero also compares equal to 0, so it never prints a sign.
    if (v == 0)
        return "0";
    // The 15 significant digits and the exponent after rounding, then laid out by hand: the C
    // library's %G turns to an exponent below 1E-4, the general format only below 1E-5.
    // to_chars rounds exactly as printf's "%.14E" does, without the locale and at a fraction of
    // the cost (plans write thousands of term values per formula).
    char buf[40];
    // One byte is held back because to_chars writes no terminator and atoi below needs one.
    const std::to_chars_result r =
        std::to_chars(buf, buf + sizeof buf - 1, std::fabs(v), std::chars_format::scientific, 14);
    *r.ptr = '\0';
    std::string digits;
    const char* p = buf;
    for (; *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits += *p;
    const int exp = std::atoi(p + 1);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string s = v < 0 ? "-" : "";
    if (exp >= 15 || exp < -5) {
        s += digits[0];
        if (digits.size() > 1)
            s += "." + digits.substr(1);
        s += "E" + std::string(exp < 0 ? "-" : "") + std::to_string(exp < 0 ? -exp : exp);
    } else if (exp >= 0) {
        // exp + 1 digits stand before the point: 1234.5 has digits "12345" and exp 3, giving
        // "1234" and "5"; 1200 has digits "12" and is padded with two zeros.
        const size_t whole = static_cast<size_t>(exp) + 1;
        if (digits.size() <= whole)
            s += digits + std::string(whole - digits.size(), '0');
        else
            s += digits.substr(0, whole) + "." + digits.substr(whole);
    } else {
        // 0.00005 has digit "5" and exp -5, so four zeros follow the point.
        s += "0." + std::string(static_cast<size_t>(-exp - 1), '0') + digits;
    }
    return s;
}

int64_t accuracy_tenths(int64_t right, int64_t total) {
    // 37 of 54 is 37000 / 54 = 685.19, so 685 tenths, shown as 68.5.
    return div_round_half_even(right * 1000, total);
}

std::string accuracy_text(int64_t right, int64_t total) {
    const int64_t tenths = accuracy_tenths(right, total);
    std::string s = std::to_string(tenths / 10);
    if (tenths % 10 != 0)
        s += "." + std::to_string(tenths % 10 < 0 ? -(tenths % 10) : tenths % 10);
    return s;
}

uint8_t checked_byte(int32_t v) {
    if (v < 0 || v > 255)
        throw range_error("数值 " + std::to_string(v) + " 超出 0 到 255 的范围");
    return static_cast<uint8_t>(v);
}

// Helpers shared by the functions that combine the values of several arguments: value-indexed
// counters and flags, argument lists.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/errors.h"
#include "formula/support/number_class.h"
#include "formula/tree/tree.h"

// Counters and flags indexed by a value hold the values 0..2000; any other value used as an index
// raises range_error.
constexpr int32_t VALUE_SLOTS = 2001;
inline int32_t value_slot(int32_t v) {
    if (v < 0 || v >= VALUE_SLOTS) [[unlikely]]
        throw range_error();
    return v;
}

using value_flags = std::array<uint8_t, VALUE_SLOTS>;
using value_counters = std::array<int32_t, VALUE_SLOTS>;

// Cold (0), warm (1) or hot (2) class of an occurrence count against the two thresholds.
inline int32_t lwr_class_of(int32_t c, int32_t cold, int32_t hot) {
    if (c <= cold)
        return 0;
    return c < hot ? 1 : 2;
}

// Values of a function's arguments, in order: held inline up to a draw's worth of numbers and on
// the heap beyond, so the common calls allocate nothing.
class arg_values {
public:
    static constexpr size_t inline_capacity = 24;

    arg_values() = default;
    explicit arg_values(size_t count, int32_t v = 0) { resize(count, v); }
    arg_values(std::initializer_list<int32_t> init) : arg_values(init.begin(), init.end()) {}
    arg_values(const int32_t* first, const int32_t* last) {
        for (; first != last; ++first)
            push_back(*first);
    }
    arg_values(const arg_values& o) : arg_values(o.begin(), o.end()) {}
    arg_values& operator=(const arg_values& o) {
        if (this != &o) {
            clear();
            for (int32_t v : o)
                push_back(v);
        }
        return *this;
    }

    void push_back(int32_t v) {
        if (n == cap)
            grow();
        p[n++] = v;
    }
    void pop_back() { --n; }
    void clear() { n = 0; }
    void resize(size_t count, int32_t v = 0) {
        while (n > count)
            --n;
        while (n < count)
            push_back(v);
    }

    size_t size() const { return n; }
    bool empty() const { return n == 0; }
    int32_t& operator[](size_t i) { return p[i]; }
    int32_t operator[](size_t i) const { return p[i]; }
    int32_t* begin() { return p; }
    int32_t* end() { return p + n; }
    const int32_t* begin() const { return p; }
    const int32_t* end() const { return p + n; }

private:
    void grow() {
        if (p == local.data()) {
            heap.assign(local.begin(), local.end());
        }
        heap.resize(cap * 2);
        p = heap.data();
        cap = heap.size();
    }

    std::array<int32_t, inline_capacity> local;
    std::vector<int32_t> heap;
    int32_t* p = local.data();
    size_t n = 0;
    size_t cap = inline_capacity;
};

// Sum of values; leaving the 32-bit range raises int_overflow_error.
template <class Values> int32_t checked_sum(const Values& v) {
    int32_t s = 0;
    for (int32_t x : v)
        s = checked_add(s, x);
    return s;
}

// Values of arguments first..last (1-based, inclusive) at the current record, in order, into an
// arg_values or a std::vector<int32_t>.
template <class Values> void eval_args(const tbtreenode& node, int first, int last, Values& out) {
    out.clear();
    for (int i = first; i <= last; ++i)
        out.push_back(node.arg(i));
}

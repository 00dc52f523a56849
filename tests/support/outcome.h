// What a computation is expected to give: a value, or one of the engine's typed errors. Case
// tables write either a value or a fault where the outcome goes.
#pragma once

#include <gtest/gtest.h>

#include "core/errors.h"

enum class fault {
    none,
    no_tree, // the compiler gives no tree (a result of compiling, not an exception)
    range,
    overflow,
    zero_divide,
    float_divide,
    convert,
};

template <class T> struct outcome {
    T value{};
    fault error = fault::none;

    outcome(T v) : value(v) {}
    outcome(fault f) : error(f) {}
};

// Runs compute and checks that it returns the expected value or raises the expected error.
template <class T, class Compute> void expect_outcome(const outcome<T>& want, Compute&& compute) {
    switch (want.error) {
    case fault::none:
        EXPECT_EQ(compute(), want.value);
        break;
    case fault::no_tree:
        ADD_FAILURE() << "no tree is a result of compiling, check it there";
        break;
    case fault::range:
        EXPECT_THROW(compute(), range_error);
        break;
    case fault::overflow:
        EXPECT_THROW(compute(), int_overflow_error);
        break;
    case fault::zero_divide:
        EXPECT_THROW(compute(), zero_divide_error);
        break;
    case fault::float_divide:
        EXPECT_THROW(compute(), float_divide_error);
        break;
    case fault::convert:
        EXPECT_THROW(compute(), convert_error);
        break;
    }
}

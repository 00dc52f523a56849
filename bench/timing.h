// Milliseconds per call of a step, for the benchmarks that time whole operations.
#pragma once

#include <chrono>

// One call to warm up, then calls in fives for about half a second.
template <class Step> double ms_per_call(Step step) {
    using clock_type = std::chrono::steady_clock;
    step();
    int calls = 0;
    const auto start = clock_type::now();
    auto now = start;
    do {
        for (int i = 0; i < 5; ++i)
            step();
        calls += 5;
        now = clock_type::now();
    } while (now - start < std::chrono::milliseconds(500));
    return std::chrono::duration<double, std::milli>(now - start).count() / calls;
}

/*
 * Draws random numbers from one shared splitmix64 state behind a mutex. The public functions take
 * the lock and the internal helpers expect it held, since std::mutex can't be locked twice by one
 * thread.
 */
#include "core/random_source.h"

#include <chrono>
#include <mutex>

namespace {

struct source_state {
    std::mutex lock;
    uint64_t state = 0;
    bool seeded = false;
};

source_state& source() {
    static source_state s;
    return s;
}

uint64_t splitmix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

} // namespace

void seed_random_source(uint64_t seed) {
    source_state& s = source();
    const std::lock_guard guard(s.lock);
    s.state = seed;
    s.seeded = true;
}

namespace {

uint64_t next_bits(source_state& s) {
    if (!s.seeded) {
        s.state = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
        s.seeded = true;
    }
    return splitmix64(s.state);
}

int32_t next_between(source_state& s, int32_t low, int32_t high) {
    if (high <= low)
        return low;
    // Widened first, because the full int32 range has 2^32 values, too many for 32 bits.
    const uint64_t span = static_cast<uint64_t>(int64_t(high) - low) + 1;
    // Draws from the top of the 64-bit range that would favour small values are thrown back.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do
        r = next_bits(s);
    while (r >= limit);
    return static_cast<int32_t>(int64_t(low) + static_cast<int64_t>(r % span));
}

} // namespace

uint64_t random_bits() {
    source_state& s = source();
    const std::lock_guard guard(s.lock);
    return next_bits(s);
}

int32_t random_between(int32_t low, int32_t high) {
    source_state& s = source();
    const std::lock_guard guard(s.lock);
    return next_between(s, low, high);
}

void random_fill(int32_t low, int32_t high, int32_t* out, size_t count) {
    source_state& s = source();
    // Held for the whole run, so other threads can't take numbers out of its middle.
    const std::lock_guard guard(s.lock);
    for (size_t i = 0; i < count; ++i)
        out[i] = next_between(s, low, high);
}

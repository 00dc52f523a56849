/*
 * Keeps each draw as a sorted, zero-padded byte key in a hash set and looks a candidate up by the
 * key built the same way, so order drops out while repeated numbers still count.
 */
#include "combination/past_draws.h"

#include <algorithm>

size_t past_draw_set::key_hash::operator()(const key& k) const {
    // FNV-1a over the sorted numbers and the length.
    uint64_t h = 1469598103934665603ull ^ k.len;
    // Bytes past len are not hashed. They stay zero from the key's initializer, which the
    // defaulted equality needs because it compares the whole array.
    for (uint8_t i = 0; i < k.len; ++i) {
        h ^= k.n[i];
        h *= 1099511628211ull;
    }
    return static_cast<size_t>(h);
}

past_draw_set::key past_draw_set::make_key(std::span<const uint8_t> numbers) {
    key k;
    k.len = static_cast<uint8_t>(std::min(numbers.size(), max_numbers));
    std::copy_n(numbers.begin(), k.len, k.n.begin());
    std::sort(k.n.begin(), k.n.begin() + k.len);
    return k;
}

void past_draw_set::add(std::span<const int32_t> numbers) {
    std::array<uint8_t, max_numbers> bytes{};
    const size_t len = std::min(numbers.size(), max_numbers);
    for (size_t i = 0; i < len; ++i) {
        if (numbers[i] < 0 || numbers[i] > 255)
            return;
        bytes[i] = static_cast<uint8_t>(numbers[i]);
    }
    draws.insert(make_key(std::span<const uint8_t>(bytes.data(), len)));
}

bool past_draw_set::contains(std::span<const uint8_t> numbers) const {
    if (draws.empty())
        return false;
    return draws.contains(make_key(numbers));
}

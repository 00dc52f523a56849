// The set of past draws a candidate must not repeat. Exact and order-independent: a draw and a
// candidate match when they hold the same numbers the same number of times, in any order.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <unordered_set>

class past_draw_set {
public:
    void clear() { draws.clear(); }
    // Adds one draw. A draw with a number outside 0..255 can never equal a candidate (candidates
    // are bytes) and is left out.
    void add(std::span<const int32_t> numbers);
    bool contains(std::span<const uint8_t> numbers) const;
    size_t size() const { return draws.size(); }

    // At most this many numbers per draw; longer draws are compared by their first ones.
    static constexpr size_t max_numbers = 21;

private:
    struct key {
        std::array<uint8_t, max_numbers> n{};
        uint8_t len = 0;
        bool operator==(const key&) const = default;
    };
    struct key_hash {
        size_t operator()(const key& k) const;
    };
    static key make_key(std::span<const uint8_t> numbers);

    std::unordered_set<key, key_hash> draws;
};

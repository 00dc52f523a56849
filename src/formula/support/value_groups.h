// Values ordered by how often they occur, and a value range grouped into classes that callers
// read one position after another (group 1 first, then group 2, ...).
#pragma once

#include <array>
#include <cstdint>
#include <span>

// Rewrites values[1..count] with its distinct values (each 0..999) ordered by how often they
// occurred: order 1 rarest first, order 2 most frequent first; equal counts keep ascending value
// order. count becomes the number of distinct values.
void sort_by_frequency(std::span<int32_t> values, int32_t& count, int32_t order);

struct tvalue_group {
    int32_t count = 0;
    std::array<int32_t, 2001> values{}; // 1..count, in the order added
};

struct tvalue_groups {
    uint8_t k = 0; // groups in use
    std::array<tvalue_group, 21> groups{};
    std::array<int32_t, 21> totals{}; // totals[i]: values in groups 1..i
};
extern tvalue_groups value_groups;

// Groups from..to: mode 0 one group; 1 the primes (1 counts as prime) and the others; 2..20 by
// remainder, group r + 1 holding the values v with v mod mode = r; from 21 on no groups.
void build_value_groups(int32_t mode, int32_t from, int32_t to);
// The value at 1-based position pos when the groups are read one after another; 1 without
// groups.
int32_t value_group_item_at(int32_t pos);

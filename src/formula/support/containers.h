// Small containers of fixed capacity used by the formula engine and the modules. None grows:
// overfilling one, or reading below index 1, raises range_error (core/errors.h). Storage lives
// inside the object, so no operation allocates.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One dictionary entry.
struct tdicnode {
    std::string key;
    int32_t value = 0;
};

// Up to 51 (key, value) entries in insertion order; duplicates may be added, lookups find the
// first.
class tdictionary {
public:
    static constexpr int32_t capacity = 51;

    void add(std::string_view key, int32_t value);
    bool contains(std::string_view key) const;
    // Value of the first entry with this key, -1 when there is none.
    int32_t value_of(std::string_view key) const;
    int32_t count() const { return count_; }
    void clear() { count_ = 0; }

private:
    int32_t find(std::string_view key) const;

    std::array<tdicnode, capacity> entries{};
    int32_t count_ = 0;
};

// Value stack of up to 11 integers.
class tmystack {
public:
    static constexpr int32_t capacity = 11;

    void clear() { top = -1; }
    void push(int32_t v);
    int32_t pop();
    int32_t count() const { return top + 1; }

private:
    std::array<int32_t, capacity> values{};
    int32_t top = -1;
};

// Up to 2001 integers numbered from 1.
class tseqlist {
public:
    static constexpr int32_t capacity = 2001;

    // Only the count is reset; items beyond it are never read.
    void clear() { count_ = 0; }
    void add(int32_t v);
    // Item i for 1 <= i <= count, -1 past the count.
    int32_t get(int32_t i) const;
    int32_t count() const { return count_; }

private:
    std::array<int32_t, capacity> items{};
    int32_t count_ = 0;
};

struct tsortseqlist_item {
    int32_t id = -1; // position at which the entry was added, so callers find its origin after sort
    float key = -1.0f;
    int32_t value = 0;
};

// Up to 2000 keyed entries numbered from 1, sortable by key with equal keys kept in order.
class tsortseqlist {
public:
    static constexpr int32_t capacity = 2000;

    void clear() { count_ = 0; }
    void add(float key, int32_t value);
    // For callers that read only id and key; the value is left 0.
    void add_key(float key);
    // Stable bubble sort on key.
    void sort(bool descending);
    // Entry i for 1 <= i <= count; past the count the item (id -1, key -1.0, value 0).
    tsortseqlist_item get(int32_t i) const;
    int32_t count() const { return count_; }

private:
    std::array<tsortseqlist_item, capacity> items{};
    int32_t count_ = 0;
};

// A set of int32 keys in 2^20 slots with linear probing; the caller supplies the hash and only
// its low 20 bits are used. -1 marks a never-used slot, so -1 cannot be stored. A removed key
// keeps its slot until clear, so it cannot be added again before then.
class thash {
public:
    static constexpr int32_t slot_count = 1 << 20;

    thash();
    // A million slots: copies would be expensive and are never wanted.
    thash(const thash&) = delete;
    thash& operator=(const thash&) = delete;

    void clear();
    // 1 present and used, 2 present but deleted, 0 absent (slot names the empty slot where it
    // would go), -1 when every slot was probed without an answer.
    int32_t find_slot(int32_t hash, int32_t key, int32_t& slot) const;
    // 1 when inserted; 0 when already there (used or deleted), the table is full or key is -1.
    int32_t add(int32_t hash, int32_t key);
    // 1 when a used key was marked deleted; 0 otherwise.
    int32_t remove(int32_t hash, int32_t key);

private:
    std::vector<int32_t> keys;
    std::vector<uint8_t> states; // 0 empty, 1 used, 2 deleted
};

/*
 * Implements the fixed-capacity containers: linear arrays with a fill count, and a hash set with
 * open addressing. The array types check the capacity before they write, so a refused add leaves
 * the contents as they were. In the hash set add and remove both go through find_slot, whose
 * result tells them whether the slot it found may be changed. Callers must pass the same hash for
 * a key each time, since the probe starts from it.
 */
#include "formula/support/containers.h"

#include <algorithm>
#include <utility>

#include "core/errors.h"

void tdictionary::add(std::string_view key, int32_t value) {
    if (count_ >= capacity)
        throw range_error();
    entries[count_].key.assign(key);
    entries[count_].value = value;
    ++count_;
}

int32_t tdictionary::find(std::string_view key) const {
    // The scan runs from the oldest entry, so the first of several equal keys wins.
    for (int32_t i = 0; i < count_; ++i)
        if (entries[i].key == key)
            return i;
    return -1;
}

bool tdictionary::contains(std::string_view key) const {
    return find(key) >= 0;
}

int32_t tdictionary::value_of(std::string_view key) const {
    const int32_t i = find(key);
    return i < 0 ? -1 : entries[i].value;
}

void tmystack::push(int32_t v) {
    if (top + 1 >= capacity)
        throw range_error();
    values[++top] = v;
}

int32_t tmystack::pop() {
    if (top < 0)
        throw range_error();
    return values[top--];
}

void tseqlist::add(int32_t v) {
    if (count_ >= capacity)
        throw range_error();
    items[count_++] = v;
}

int32_t tseqlist::get(int32_t i) const {
    if (i < 1)
        throw range_error();
    return i > count_ ? -1 : items[i - 1];
}

void tsortseqlist::add(float key, int32_t value) {
    if (count_ >= capacity)
        throw range_error();
    // The id is the 1-based insertion position and travels with the entry through sort.
    items[count_] = {count_ + 1, key, value};
    ++count_;
}

void tsortseqlist::add_key(float key) {
    add(key, 0);
}

void tsortseqlist::sort(bool descending) {
    // 0-based form of: for pass i, compare entries j+1 and j for j from count-1 down to i.
    for (int32_t i = 1; i < count_; ++i) {
        bool swapped = false;
        for (int32_t j = count_ - 1; j >= i; --j) {
            tsortseqlist_item& upper = items[j];     // entry j+1
            tsortseqlist_item& lower = items[j - 1]; // entry j
            // The strict comparison never swaps equal keys, which keeps the sort stable. Ascending
            // 3, 1, 2 becomes 1, 3, 2 after the first pass and 1, 2, 3 after the second.
            if (descending ? upper.key > lower.key : upper.key < lower.key) {
                std::swap(upper, lower);
                swapped = true;
            }
        }
        // A pass without a swap means the entries are already in order.
        if (!swapped)
            break;
    }
}

tsortseqlist_item tsortseqlist::get(int32_t i) const {
    if (i < 1)
        throw range_error();
    return i > count_ ? tsortseqlist_item{} : items[i - 1];
}

thash::thash() : keys(slot_count, -1), states(slot_count, 0) {}

void thash::clear() {
    std::fill(keys.begin(), keys.end(), -1);
    std::fill(states.begin(), states.end(), uint8_t{0});
}

int32_t thash::find_slot(int32_t hash, int32_t key, int32_t& slot) const {
    constexpr uint32_t mask = slot_count - 1;
    // The unsigned cast lets a negative hash select a valid slot: -1 starts at 1048575, and the
    // next probe wraps to 0.
    const uint32_t start = static_cast<uint32_t>(hash) & mask;
    for (uint32_t i = 0; i < static_cast<uint32_t>(slot_count); ++i) {
        const uint32_t s = (start + i) & mask;
        // A never-used slot holds -1 with state 0; only a used or deleted slot can match.
        if (keys[s] == key && states[s] != 0) {
            slot = static_cast<int32_t>(s);
            return states[s];
        }
        // A deleted slot keeps its key, so probing continues past it and still reaches keys stored
        // behind it.
        if (keys[s] == -1) {
            slot = static_cast<int32_t>(s);
            return 0;
        }
    }
    return -1;
}

int32_t thash::add(int32_t hash, int32_t key) {
    // -1 would turn its slot back into an empty one and let later adds overwrite it.
    if (key == -1)
        return 0;
    int32_t slot = 0;
    // Anything but 0 refuses the insert: 1 and 2 mean the key still holds a slot, -1 that no free
    // slot was found, in which case slot was not set.
    if (find_slot(hash, key, slot) != 0)
        return 0;
    keys[slot] = key;
    states[slot] = 1;
    return 1;
}

int32_t thash::remove(int32_t hash, int32_t key) {
    int32_t slot = 0;
    if (find_slot(hash, key, slot) != 1)
        return 0;
    // The key stays in place, since writing -1 here would cut the probe chain for later keys.
    states[slot] = 2;
    return 1;
}

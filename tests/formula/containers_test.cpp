/*
 * Exercises the fixed-capacity containers at their edges: the empty state, the last free place,
 * one item too many, and reuse after a clear. Both lists are read from position 1, and a read past
 * the count gives a marker entry, while position 0 raises. The hash set differs from the rest in
 * that it reports refusal through return codes, not exceptions. Its tests share one instance,
 * which is emptied before each of them, so they do not depend on their order.
 */
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "core/errors.h"
#include "formula/support/containers.h"

TEST(containers, dictionary_finds_first_of_duplicates_and_refuses_52nd) {
    tdictionary d;
    EXPECT_EQ(d.value_of("+"), -1);
    EXPECT_FALSE(d.contains("+"));
    d.add("+", 3);
    d.add("+", 5);
    d.add("and", 7);
    EXPECT_EQ(d.value_of("+"), 3);
    EXPECT_TRUE(d.contains("and"));
    // Whole-string and case-sensitive.
    EXPECT_FALSE(d.contains("AND"));
    EXPECT_FALSE(d.contains("an"));
    EXPECT_EQ(d.value_of(""), -1);
    // Three entries exist already, so the first "k" is stored with value 3 and later ones with 4,
    // 5 and so on; the lookup at the end must still give 3.
    while (d.count() < tdictionary::capacity)
        d.add("k", d.count());
    EXPECT_EQ(d.count(), 51);
    EXPECT_THROW(d.add("x", 1), range_error);
    EXPECT_EQ(d.value_of("k"), 3);
}

TEST(containers, stack_holds_eleven_and_refuses_misuse) {
    tmystack s;
    EXPECT_EQ(s.count(), 0);
    EXPECT_THROW(s.pop(), range_error);
    for (int i = 1; i <= 11; ++i)
        s.push(i * 10);
    EXPECT_EQ(s.count(), 11);
    EXPECT_THROW(s.push(0), range_error);
    // The refused twelfth push must leave the stack as it was, so the top is still the eleventh
    // value, 11 * 10 = 110.
    EXPECT_EQ(s.pop(), 110);
    EXPECT_EQ(s.pop(), 100);
    EXPECT_EQ(s.count(), 9);
    s.clear();
    EXPECT_EQ(s.count(), 0);
    EXPECT_THROW(s.pop(), range_error);
}

TEST(containers, seqlist_reads_past_count_as_minus_one_and_below_one_raises) {
    tseqlist l;
    EXPECT_EQ(l.get(1), -1);
    EXPECT_THROW(l.get(0), range_error);
    EXPECT_THROW(l.get(-5), range_error);
    l.add(7);
    l.add(-3);
    EXPECT_EQ(l.get(1), 7);
    // Negative items are stored as they are, so a reader has to use the count, not the sign, to
    // tell an item from the end.
    EXPECT_EQ(l.get(2), -3);
    EXPECT_EQ(l.get(3), -1);
    l.clear();
    // Stale items beyond the count are never visible.
    EXPECT_EQ(l.count(), 0);
    EXPECT_EQ(l.get(1), -1);
    for (int i = 0; i < tseqlist::capacity; ++i)
        l.add(i);
    EXPECT_EQ(l.get(2001), 2000);
    EXPECT_THROW(l.add(1), range_error);
    EXPECT_EQ(l.count(), 2001);
}

namespace {
// Ids are given out in order of insertion from 1, so after a sort this list shows where each
// original entry went.
std::vector<int> ids_of(const tsortseqlist& l) {
    std::vector<int> ids;
    for (int i = 1; i <= l.count(); ++i)
        ids.push_back(l.get(i).id);
    return ids;
}
} // namespace

TEST(containers, sortseqlist_sort_is_stable_both_ways) {
    // For keys 3, 1, 3, 2 in descending order the two 3s keep their order as ids 1 and 3, then
    // come id 4 (key 2) and id 2 (key 1).
    struct sort_case {
        std::vector<float> keys;
        bool descending;
        std::vector<int> ids;
    };
    const std::vector<sort_case> cases = {
        {{3, 1, 3, 2}, true, {1, 3, 4, 2}},
        {{3, 1, 3, 2}, false, {2, 4, 1, 3}},
        {{}, true, {}},
        {{5}, false, {1}},
        {{1, 2, 3}, false, {1, 2, 3}},
        {{1, 2, 3}, true, {3, 2, 1}},
        {{2, 2, 2}, true, {1, 2, 3}},
        {{0.5f, -1.5f, 0.25f}, false, {2, 3, 1}},
    };
    for (const auto& c : cases) {
        tsortseqlist l;
        // Entry i gets id i + 1 and value 100 + i, which makes value = 99 + id hold for as long as
        // an entry moves as a whole.
        for (size_t i = 0; i < c.keys.size(); ++i)
            l.add(c.keys[i], static_cast<int32_t>(100 + i));
        l.sort(c.descending);
        EXPECT_EQ(ids_of(l), c.ids);
        // Whole entries move: value still matches id.
        for (int i = 1; i <= l.count(); ++i)
            EXPECT_EQ(l.get(i).value, 99 + l.get(i).id);
    }
}

TEST(containers, sortseqlist_bounds) {
    tsortseqlist l;
    l.add_key(2.5f);
    const tsortseqlist_item first = l.get(1);
    EXPECT_EQ(first.id, 1);
    EXPECT_EQ(first.key, 2.5f);
    const tsortseqlist_item past = l.get(2);
    EXPECT_EQ(past.id, -1);
    EXPECT_EQ(past.key, -1.0f);
    EXPECT_EQ(past.value, 0);
    EXPECT_THROW(l.get(0), range_error);
    l.clear();
    EXPECT_EQ(l.get(1).id, -1);
    // Keys repeat from 0 to 6, so the full list is sorted with many ties.
    for (int i = 0; i < tsortseqlist::capacity; ++i)
        l.add(static_cast<float>(i % 7), i);
    EXPECT_THROW(l.add(1.0f, 1), range_error);
    EXPECT_THROW(l.add_key(1.0f), range_error);
    l.sort(false);
    for (int i = 2; i <= l.count(); ++i)
        EXPECT_LE(l.get(i - 1).key, l.get(i).key);
}

class hash_test : public ::testing::Test {
protected:
    // One set shared by the tests of this suite; each test starts from a cleared set.
    static void SetUpTestSuite() { h = std::make_unique<thash>(); }
    static void TearDownTestSuite() { h.reset(); }
    void SetUp() override { h->clear(); }
    static std::unique_ptr<thash> h;
};
std::unique_ptr<thash> hash_test::h;

TEST_F(hash_test, removed_key_stays_until_clear) {
    // Starts at a number that is no slot, so the 42 below can only have been written by find_slot.
    int32_t slot = -9;
    EXPECT_EQ(h->find_slot(42, 1234, slot), 0);
    EXPECT_EQ(slot, 42);
    EXPECT_EQ(h->add(42, 1234), 1);
    EXPECT_EQ(h->add(42, 1234), 0);
    EXPECT_EQ(h->find_slot(42, 1234, slot), 1);
    EXPECT_EQ(h->remove(42, 1234), 1);
    EXPECT_EQ(h->remove(42, 1234), 0);
    // The result 2 marks a key that was removed: it is neither present (1) nor absent (0), and
    // adding it again is refused until the set is cleared.
    EXPECT_EQ(h->find_slot(42, 1234, slot), 2);
    EXPECT_EQ(h->add(42, 1234), 0);
    h->clear();
    EXPECT_EQ(h->find_slot(42, 1234, slot), 0);
    EXPECT_EQ(h->add(42, 1234), 1);
    EXPECT_EQ(h->remove(7, 999), 0);
}

TEST_F(hash_test, collisions_probe_to_neighbours_and_high_bits_are_ignored) {
    int32_t slot = 0;
    EXPECT_EQ(h->add(5, 100), 1);
    EXPECT_EQ(h->add(5, 200), 1);
    EXPECT_EQ(h->find_slot(5, 200, slot), 1);
    EXPECT_EQ(slot, 6);
    // A deleted slot never ends a probe chain.
    EXPECT_EQ(h->remove(5, 100), 1);
    EXPECT_EQ(h->find_slot(5, 200, slot), 1);
    EXPECT_EQ(slot, 6);
    // Hashes equal in the low 20 bits start at the same slot.
    EXPECT_EQ(h->find_slot(5 + (1 << 20), 200, slot), 1);
    // Slot 5 is deleted and slot 6 is taken, so the search for an unknown key ends at slot 7; the
    // deleted slot is not offered for reuse.
    EXPECT_EQ(h->find_slot(5 | (1 << 25), 300, slot), 0);
    EXPECT_EQ(slot, 7);
    // Negative hashes use their low bits too; the last slot wraps round to 0.
    EXPECT_EQ(h->add(-1, 11), 1);
    EXPECT_EQ(h->add(0xFFFFF, 12), 1);
    EXPECT_EQ(h->find_slot(-1, 12, slot), 1);
    EXPECT_EQ(slot, 0);
}

TEST_F(hash_test, minus_one_is_never_stored_and_a_full_set_refuses) {
    int32_t slot = 0;
    EXPECT_EQ(h->add(3, -1), 0);
    EXPECT_EQ(h->add(3, 50), 1);
    EXPECT_EQ(h->find_slot(3, 50, slot), 1);
    h->clear();
    // Each key starts at its own slot, so the set fills without a collision. A search for an
    // unknown key then has no free slot to stop at and must end by itself with -1.
    for (int32_t k = 0; k < thash::slot_count; ++k)
        ASSERT_EQ(h->add(k, k), 1);
    EXPECT_EQ(h->find_slot(17, thash::slot_count, slot), -1);
    EXPECT_EQ(h->add(17, thash::slot_count), 0);
    EXPECT_EQ(h->find_slot(17, 17, slot), 1);
}

/*
 * Exercises the draw table as a cursor over fixed 248-byte records numbered from 1: movement and
 * its bof and eof flags, the states that decide what set_field does, deletion, resizing, copying
 * and the trip to disk and back. Tests that use fill_table get a period and a column 1 that both
 * follow from the record number, so a misplaced or torn record shows in its values. Reading a
 * whole column moves the cursor, so cursor checks come before it or reposition first.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "test_env.h"

TEST(draw_table, keno_history_round_trips_byte_for_byte) {
    temp_folder dir;
    std::string rec = dir.file("basedata0.rec");
    ASSERT_EQ(write_draw_file_from_csv(test_data_path("kl8/kuaile8.csv"), rec), 1705);
    std::string before = read_file_bytes(rec);
    // The file is nothing but records, with no header or trailer: 1705 * 248 = 422,840 bytes.
    ASSERT_EQ(before.size(), 1705u * 248u);

    t_s_dm dm;
    dm.set_file_name(rec);
    ASSERT_TRUE(dm.load_from_file());
    EXPECT_EQ(dm.record_count(), 1705);
    EXPECT_EQ(dm.rec_no(), 1705);

    // set_key turns set_field into the entry of a search value, so 2021100 picks a record instead
    // of overwriting the current one. The state outlives goto_key, which is why the second search
    // needs no further set_key.
    dm.set_key();
    dm.set_field(0, 2021100);
    ASSERT_TRUE(dm.goto_key());
    EXPECT_EQ(dm.field(0), 2021100);
    dm.set_field(0, 1999001);
    EXPECT_FALSE(dm.goto_key());

    // Saving sorts by period, so identical bytes mean that the history was already in order and
    // that the two searches wrote nothing into a record.
    dm.save_to_file();
    EXPECT_EQ(read_file_bytes(rec), before);
}

namespace {

// n records with periods 2020001.., column 1 = 10 * record number, text "t" + record number.
void fill_table(t_s_dm& dm, int n) {
    // Starting from reset lets a test refill the same table with another count, as the record
    // count test does with 3, 5 and 2500.
    dm.reset();
    for (int i = 1; i <= n; ++i) {
        // append makes the new record current and writable, so no edit call is needed, and the
        // cursor ends on record n.
        dm.append();
        dm.set_field(0, 2020000 + i);
        dm.set_field(1, 10 * i);
        dm.set_text("t" + std::to_string(i));
    }
}

// Walks the cursor through the whole table and leaves it at the end with eof set. An empty table
// gives an empty vector, because first already sets eof there.
std::vector<int> column(t_s_dm& dm, int i) {
    std::vector<int> values;
    for (dm.first(); !dm.eof(); dm.next())
        values.push_back(dm.field(i));
    return values;
}

// Collects what the table shows the user while in scope.

} // namespace

TEST(draw_table, empty_table_sets_both_flags_and_refuses_record_access) {
    t_s_dm dm;
    EXPECT_TRUE(dm.is_empty());
    EXPECT_TRUE(dm.bof());
    EXPECT_TRUE(dm.eof());
    dm.first();
    EXPECT_TRUE(dm.bof() && dm.eof());
    dm.last();
    EXPECT_TRUE(dm.bof() && dm.eof());
    EXPECT_EQ(dm.rec_no(), 0);
    EXPECT_TRUE(column(dm, 0).empty());
    // first and last set both flags on an empty table, but next and prior each set their own and
    // clear the other.
    dm.next();
    EXPECT_TRUE(dm.eof());
    EXPECT_FALSE(dm.bof());
    dm.prior();
    EXPECT_TRUE(dm.bof());
    EXPECT_FALSE(dm.eof());
    // No current record: reads, writes and deletes raise instead of touching a stale slot.
    EXPECT_THROW(dm.field(0), range_error);
    // In edit state set_field would write, so the throw below comes from the missing record and
    // not from the state.
    dm.edit();
    EXPECT_THROW(dm.set_field(0, 1), range_error);
    EXPECT_THROW(dm.get_text(), range_error);
    EXPECT_THROW(dm.delete_record(false), range_error);
    fill_table(dm, 2);
    // Field indexes run from 0 to 50; these calls sit just outside either end.
    EXPECT_THROW(dm.field(51), range_error);
    EXPECT_THROW(dm.field(-1), range_error);
    EXPECT_THROW(dm.set_field(51, 1), range_error);
}

TEST(draw_table, delete_keeps_records_whole_and_cursor_sensible) {
    struct delete_case {
        int count;
        int current;
        std::vector<int> periods_left;
        int rec_no_after;
        const char* text_after; // text of the current record afterwards, nullptr when none
    };
    // The cursor keeps its number and the following record slides into it: deleting 2 of 4 leaves
    // record 2 with text t3. Deleting the last record steps back to the new last one, and deleting
    // the only one leaves rec_no 0.
    const std::vector<delete_case> cases = {
        {1, 1, {}, 0, nullptr},
        {3, 3, {2020001, 2020002}, 2, "t2"},
        {4, 2, {2020001, 2020003, 2020004}, 2, "t3"},
        {4, 1, {2020002, 2020003, 2020004}, 1, "t2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count) + ", current " + std::to_string(c.current));
        t_s_dm dm;
        fill_table(dm, c.count);
        dm.set_rec_no(c.current);
        dm.delete_record(false);
        EXPECT_EQ(dm.record_count(), static_cast<int>(c.periods_left.size()));
        EXPECT_EQ(dm.rec_no(), c.rec_no_after);
        if (c.text_after) {
            EXPECT_EQ(dm.get_text(), c.text_after);
            // Column 1 moved with its record.
            EXPECT_EQ(dm.field(1), (dm.field(0) - 2020000) * 10);
        } else {
            EXPECT_TRUE(dm.bof() && dm.eof());
        }
        EXPECT_EQ(column(dm, 0), c.periods_left);
    }
}

TEST(draw_table, move_by_clamps_at_both_ends) {
    struct move_case {
        int from;
        int by;
        int moved;
        int to;
        bool bof;
        bool eof;
    };
    // moved is the signed distance really travelled, and a flag is set only when the request
    // overshoots. From record 5, -4 lands on record 1 with bof clear, while -9 also lands there,
    // reports -4 and sets bof.
    const std::vector<move_case> cases = {
        {5, -9, -4, 1, true, false}, {5, -4, -4, 1, false, false}, {5, 3, 3, 8, false, false},
        {5, 5, 5, 10, false, false}, {5, 7, 5, 10, false, true},   {5, 0, 0, 5, false, false},
        {1, -1, 0, 1, true, false},  {10, 1, 0, 10, false, true},
    };
    t_s_dm dm;
    fill_table(dm, 10);
    for (const auto& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.from) + " by " + std::to_string(c.by));
        dm.set_rec_no(c.from);
        EXPECT_EQ(dm.move_by(c.by), c.moved);
        EXPECT_EQ(dm.rec_no(), c.to);
        EXPECT_EQ(dm.bof(), c.bof);
        EXPECT_EQ(dm.eof(), c.eof);
    }
}

TEST(draw_table, move_by_on_an_empty_table_makes_no_record_current) {
    t_s_dm dm;
    EXPECT_EQ(dm.move_by(-3), 0);
    EXPECT_EQ(dm.rec_no(), 0);
    EXPECT_TRUE(dm.bof() && dm.eof());
    EXPECT_THROW(dm.field(0), range_error);
}

// set_field stores a search value in set-key state, writes the record in edit state, and in browse
// state writes nothing and shows a message, which log collects.
TEST(draw_table, set_field_follows_the_state) {
    message_log log;
    t_s_dm dm;
    fill_table(dm, 5);
    dm.set_key();
    dm.set_field(0, 2020004);
    ASSERT_TRUE(dm.goto_key());
    EXPECT_EQ(dm.rec_no(), 4);
    // Still in set-key state: this records a new key and writes nothing.
    dm.set_field(1, 777);
    EXPECT_EQ(dm.field(1), 40);
    EXPECT_TRUE(log.texts.empty());
    dm.set_field(0, 2020002);
    ASSERT_TRUE(dm.goto_key());
    EXPECT_EQ(dm.rec_no(), 2);
    // A failed search leaves the cursor on the record it was on, here 2.
    dm.set_field(0, 2020009);
    EXPECT_FALSE(dm.goto_key());
    EXPECT_EQ(dm.rec_no(), 2);
    dm.edit();
    EXPECT_FALSE(dm.goto_key());
    // The same call that changed nothing in set-key state now writes, because edit has replaced
    // that state.
    dm.set_field(1, 777);
    EXPECT_EQ(dm.field(1), 777);

    temp_folder dir;
    dm.set_file_name(dir.file("d.rec"));
    // Saving puts the table back in browse state, so the next set_field is refused: the value
    // stays 777 and one message appears.
    dm.save_to_file();
    dm.set_field(1, 5);
    EXPECT_EQ(dm.field(1), 777);
    ASSERT_EQ(log.texts.size(), 1u);
    EXPECT_EQ(log.texts[0], "现在不是修改状态，不能修改字段值");
}

TEST(draw_table, save_sorts_by_period_keeping_equal_periods_in_order) {
    temp_folder dir;
    t_s_dm dm;
    dm.set_file_name(dir.file("basedata1.rec"));
    // Column 1 holds the insertion order and tells equal periods apart: the 2020002 rows must come
    // out as 2, 5 and the 2020005 rows as 1, 3. Period -7 shows that the comparison is signed.
    const std::vector<std::pair<int, int>> rows = {{2020005, 1}, {2020002, 2}, {2020005, 3},
                                                   {2020001, 4}, {2020002, 5}, {-7, 6}};
    for (auto [period, tag] : rows) {
        dm.append();
        dm.set_field(0, period);
        dm.set_field(1, tag);
    }
    dm.save_to_file();
    EXPECT_EQ(dm.get_state(), t_s_dm::st_browse);
    const std::vector<int> periods = {-7, 2020001, 2020002, 2020002, 2020005, 2020005};
    const std::vector<int> tags = {6, 4, 2, 5, 1, 3};
    EXPECT_EQ(column(dm, 0), periods);
    EXPECT_EQ(column(dm, 1), tags);
    EXPECT_EQ(read_file_bytes(dm.get_file_name()).size(), 6u * 248u);

    t_s_dm back;
    back.set_file_name(dm.get_file_name());
    ASSERT_TRUE(back.load_from_file());
    EXPECT_EQ(column(back, 0), periods);
    EXPECT_EQ(column(back, 1), tags);
}

TEST(draw_table, a_reversed_history_of_50000_draws_sorts_in_n_log_n_comparisons) {
    const int32_t n = 50000;
    std::vector<tdm_rec> recs(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        recs[size_t(i)] = {};
        // (n - 1 - i) / 2 is 24999 for i = 0 and 1, 24998 for 2 and 3, and so on down to 0. Column
        // 1 keeps the starting index, so the loop at the end can see whether a pair was swapped.
        recs[size_t(i)].fields[0] = 2000000 + (n - 1 - i) / 2; // pairs of equal periods, descending
        recs[size_t(i)].fields[1] = i;
    }
    // The sort returns its own comparison count, which makes the check independent of machine
    // speed. The limit works out to 2 * 50000 * 17 = 1,700,000.
    const int64_t comparisons = sort_by_period(recs.data(), recs.data() + n);
    // A bubble sort makes about n * n / 2 = 1.25e9 here; n log2 n is about 780,000.
    EXPECT_LT(comparisons, int64_t{2} * n * 17);
    for (int32_t i = 1; i < n; ++i) {
        const tdm_rec& a = recs[size_t(i - 1)];
        const tdm_rec& b = recs[size_t(i)];
        ASSERT_LE(a.fields[0], b.fields[0]) << i;
        if (a.fields[0] == b.fields[0]) {
            ASSERT_LT(a.fields[1], b.fields[1]) << i; // equal periods keep their order
        }
    }
}

TEST(draw_table, load_reads_whole_records_and_creates_missing_files) {
    t_s_dm dm;
    dm.set_file_name(test_data_path("broken_partial_record.rec"));
    ASSERT_TRUE(dm.load_from_file());
    EXPECT_EQ(dm.record_count(), 2);
    EXPECT_EQ(dm.rec_no(), 2);
    EXPECT_EQ(column(dm, 0), (std::vector<int>{2020001, 2020002}));
    dm.last();
    EXPECT_EQ(dm.field(20), 40);
    EXPECT_EQ(dm.get_text(), "2020-01-02");

    temp_folder dir;
    t_s_dm fresh;
    fresh.set_file_name(dir.file("basedata7.rec"));
    ASSERT_TRUE(fresh.load_from_file());
    EXPECT_TRUE(fresh.is_empty());
    EXPECT_TRUE(file_exists(dir.file("basedata7.rec")));
    // A missing file is created, but a missing folder is not, so this load fails.
    fresh.set_file_name(dir.file("no_such_folder/basedata7.rec"));
    EXPECT_FALSE(fresh.load_from_file());
}

TEST(draw_table, set_record_count_zero_keeps_rec_no_until_next_append) {
    t_s_dm dm;
    fill_table(dm, 3);
    EXPECT_EQ(dm.rec_no(), 3);
    // A count of 0 empties the table without touching rec_no, so 3 no longer names a record.
    // append numbers from the count, 0 + 1 = 1, and so puts it right.
    dm.set_record_count(0);
    EXPECT_TRUE(dm.is_empty());
    EXPECT_EQ(dm.rec_no(), 3);
    dm.append();
    EXPECT_EQ(dm.rec_no(), 1);
    EXPECT_EQ(dm.record_count(), 1);
    // Lowering the count below the cursor moves the cursor to the new last record.
    fill_table(dm, 5);
    dm.set_record_count(2);
    EXPECT_EQ(dm.rec_no(), 2);
    // Growing past a thousand records keeps every record.
    fill_table(dm, 2500);
    dm.set_rec_no(2500);
    EXPECT_EQ(dm.field(0), 2022500);
    EXPECT_EQ(dm.field(1), 25000);
}

TEST(draw_table, text_is_cut_to_forty_bytes) {
    struct text_case {
        std::string text;
        std::string stored;
    };
    // Twenty characters of two stored bytes fill the 40 bytes exactly, though each takes three
    // bytes in this UTF-8 literal. With "a" in front, 1 + 19 * 2 = 39 bytes fit and the twentieth
    // character is dropped whole, hence the expected cut at 19 * 3.
    const std::string chinese20 = "一二三四五六七八九十一二三四五六七八九十";
    const std::vector<text_case> cases = {
        {"", ""},
        {"2020-01-01 21:30", "2020-01-01 21:30"},
        {std::string(40, 'x'), std::string(40, 'x')},
        {std::string(50, 'x'), std::string(40, 'x')},
        {chinese20 + "多余", chinese20},
        // A double-byte character is never cut in two.
        {"a" + chinese20, "a" + chinese20.substr(0, 19 * 3)},
    };
    t_s_dm dm;
    fill_table(dm, 1);
    for (const auto& c : cases) {
        dm.set_text(c.text);
        EXPECT_EQ(dm.get_text(), c.stored);
        const std::string raw = dm.get_text_short();
        // The raw form is a length byte plus the full 40 text bytes, so its size is 41 however
        // short the text is.
        ASSERT_EQ(raw.size(), 41u);
        EXPECT_LE(static_cast<unsigned char>(raw[0]), 40u);
    }
    // The short-string form carries the bytes unchanged to another record.
    dm.set_text(chinese20);
    const std::string raw = dm.get_text_short();
    dm.append();
    dm.set_text_short(raw);
    EXPECT_EQ(dm.get_text(), chinese20);
}

TEST(draw_table, copy_to_copies_every_record_by_value) {
    t_s_dm source;
    fill_table(source, 4);
    source.set_rec_no(2);
    t_s_dm target;
    // The target starts with more records than the source, so any left over from its nine would
    // show in the count.
    fill_table(target, 9);
    source.copy_to(target);
    EXPECT_EQ(source.rec_no(), 2);
    EXPECT_EQ(target.record_count(), 4);
    EXPECT_EQ(column(target, 1), (std::vector<int>{10, 20, 30, 40}));
    target.set_rec_no(3);
    EXPECT_EQ(target.get_text(), "t3");
    // Changing the target must not reach the source, whose column 1 in record 3 stays 30.
    target.edit();
    target.set_field(1, -1);
    source.set_rec_no(3);
    EXPECT_EQ(source.field(1), 30);

    // The source cursor comes back on its record with both flags cleared, whatever a scan or a
    // clamped move had left in them.
    source.set_rec_no(4);
    source.next();
    ASSERT_TRUE(source.eof());
    source.copy_to(target);
    EXPECT_EQ(source.rec_no(), 4);
    EXPECT_FALSE(source.eof() || source.bof());
    t_s_dm empty;
    empty.copy_to(target);
    EXPECT_TRUE(target.is_empty());
    EXPECT_TRUE(empty.bof() && empty.eof());
}

TEST(draw_table, set_record_count_far_ahead_still_has_room_for_every_record) {
    t_s_dm dm;
    dm.set_record_count(5000);
    EXPECT_EQ(dm.record_count(), 5000);
    dm.last();
    dm.edit();
    // Field 50 of record 5000 is the last field of the last record, so this write needs storage
    // for the full count although nothing was appended.
    dm.set_field(50, 7);
    EXPECT_EQ(dm.field(50), 7);
    dm.append();
    EXPECT_EQ(dm.rec_no(), 5001);
}

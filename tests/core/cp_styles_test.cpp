/*
 * Checks the table of lottery kinds: its fixed-size file, the defaults, and how the current kind
 * is put into the globals the program works with. The file holds 21 records of 162 bytes, and
 * encode_cp_styles and decode_cp_styles convert between those bytes and the table. load_cp_styles
 * reads the file, puts defaults in place of what is missing or unusable, reports that once, and
 * selects the kind given by cp_datainfo.b_cur_cpindex. A file that exists but is short or damaged
 * is left as it was.
 */
#include <gtest/gtest.h>

#include "core/draw/cp_styles.h"
#include "core/draw/working_table.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "kind_state.h"
#include "test_env.h"

class cp_styles_test : public kind_test {};

TEST_F(cp_styles_test, missing_kind_file_is_created_with_the_default_kinds) {
    temp_data_folder data;
    load_cp_styles();

    std::string bytes = read_file_bytes(cp_styles_path());
    // 21 records of 162 bytes make 3402.
    ASSERT_EQ(bytes.size(), 3402u);
    for (int k = 0; k < CP_KIND_COUNT; ++k) {
        SCOPED_TRACE(k);
        std::string name = utf8_to_gbk("自定义彩种" + std::to_string(k));
        // Each expected record is built by hand: byte 0 is the start kind, here 0, byte 1 the
        // length of the name, and the name follows from byte 2. Bytes not set below must be zero.
        std::string expected(162, '\0');
        // The length counts GBK bytes, not characters: five Chinese characters and one digit make
        // 11, or 12 from kind 10 on.
        expected[1] = static_cast<char>(name.size());
        expected.replace(2, name.size(), name);
        const unsigned char numbers[] = {6, 1, 33, 1, 1, 16, 1, 1};
        // The name has room for 50 bytes after its length, so the numbers start at 52 however
        // short the name is.
        expected.replace(52, 8, reinterpret_cast<const char*>(numbers), 8);
        EXPECT_EQ(bytes.substr(k * 162, 162), expected);
    }
    // Kind 0 of the defaults is current: a lotto type without a known name.
    EXPECT_EQ(cur_cp_index, 0);
    EXPECT_EQ(cp_main_count, 6);
    EXPECT_EQ(cp_sub_count, 1);
    EXPECT_EQ(main_max, 33);
    EXPECT_EQ(sub_max, 16);
    EXPECT_TRUE(cp_has_sub);
    EXPECT_EQ(cp_styles[0].main_caption, "奖号");
}

TEST_F(cp_styles_test, shipped_kind_file_holds_the_shipped_table) {
    cp_style_table shipped;
    shipped_cp_styles(shipped);
    std::string bytes = read_file_bytes(source_data_path("database/cps.typ"));
    // The file in the source tree and the table in the code must agree byte for byte, so a change
    // to one needs the same change in the other.
    EXPECT_EQ(bytes, encode_cp_styles(shipped, 0));

    cp_style_table read;
    ASSERT_EQ(decode_cp_styles(bytes, read), CP_KIND_COUNT);
    struct row {
        const char* name;
        int main_count, main_min, main_max, sub_count, sub_min, sub_max, has_sub, lotto_type;
    };
    // Four kinds have their own numbers. The last two rows take kinds 4 and 20 as samples of the
    // entries that keep the default numbers.
    const row rows[] = {
        {"北京快乐8", 20, 1, 80, 0, 0, 0, 0, 1},   {"双色球", 6, 1, 33, 1, 1, 16, 1, 1},
        {"超级大乐透", 5, 1, 35, 2, 1, 12, 1, 1},  {"福彩3D", 3, 0, 9, 0, 0, 0, 0, 0},
        {"自定义彩种4", 6, 1, 33, 1, 1, 16, 1, 1}, {"自定义彩种20", 6, 1, 33, 1, 1, 16, 1, 1},
    };
    const int index[] = {0, 1, 2, 3, 4, 20};
    for (int i = 0; i < 6; ++i) {
        const tcpstyle& s = read[index[i]];
        const row& r = rows[i];
        SCOPED_TRACE(r.name);
        EXPECT_EQ(s.name, r.name);
        EXPECT_EQ((std::vector<int>{s.main_count, s.main_min, s.main_max, s.sub_count, s.sub_min, s.sub_max,
                                    s.has_sub, s.lotto_type}),
                  (std::vector<int>{r.main_count, r.main_min, r.main_max, r.sub_count, r.sub_min, r.sub_max,
                                    r.has_sub, r.lotto_type}));
    }
}

TEST_F(cp_styles_test, area_captions_follow_name_then_type) {
    struct row {
        const char* name;
        uint8_t lotto_type;
        const char* main_caption;
        const char* sub_caption;
    };
    const row rows[] = {
        {"双色球", 0, "红号", "蓝号"},     {"超级大乐透", 1, "主号", "副号"},
        {"香港六合彩", 0, "主号", "特码"}, {"北京快乐8", 1, "奖号", "飞盘"},
        {"福彩3D", 0, "位", "特别号"},     {"双色球 ", 1, "奖号", "飞盘"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        cp_styles[5].name = r.name;
        cp_styles[5].lotto_type = r.lotto_type;
        // The captions already in the table are overwritten when the kind is applied, so these
        // markers must disappear.
        cp_styles[5].main_caption = "stored";
        cp_styles[5].sub_caption = "stored";
        cur_cp_index = 5;
        apply_cur_cp();
        EXPECT_EQ(cp_styles[5].main_caption, r.main_caption);
        EXPECT_EQ(cp_styles[5].sub_caption, r.sub_caption);
    }
}

TEST_F(cp_styles_test, texts_are_cut_to_fifty_bytes_between_characters) {
    cp_style_table table;
    default_cp_styles(table);
    table[0].name = std::string(49, 'a') + "彩"; // 49 + 2 GBK bytes: the character does not fit
    table[1].name = std::string(60, 'b');
    table[2].main_caption = "主号";
    std::string bytes = encode_cp_styles(table, 3);
    ASSERT_EQ(bytes.size(), CPS_FILE_SIZE);
    EXPECT_EQ(bytes[0], 3); // the start-kind byte goes into every record
    EXPECT_EQ(bytes[162 * 20], 3);
    cp_style_table read;
    decode_cp_styles(bytes, read);
    // The character needs bytes 50 and 51, so it is dropped whole. Cutting at byte 50 would leave
    // half a character that no longer decodes.
    EXPECT_EQ(read[0].name, std::string(49, 'a'));
    EXPECT_EQ(read[1].name, std::string(50, 'b'));
    EXPECT_EQ(read[2].main_caption, "主号");
}

TEST_F(cp_styles_test, short_kind_file_is_reported_and_left_unchanged) {
    temp_data_folder data;
    cp_style_table shipped;
    shipped_cp_styles(shipped);
    // Three whole records and 100 bytes of the fourth.
    std::string short_file = encode_cp_styles(shipped, 0).substr(0, 162 * 3 + 100);
    write_file_atomic(cp_styles_path(), short_file);
    // Kind 2 is the last one read in full, so the stored choice can still be honoured.
    cp_datainfo.b_cur_cpindex = 2;

    message_log log;
    load_cp_styles();
    ASSERT_EQ(log.texts.size(), 1u);
    EXPECT_NE(log.texts[0].find("cps.typ"), std::string::npos);
    // The rest of the short file must not be overwritten with defaults, which exist only in
    // memory.
    EXPECT_EQ(read_file_bytes(cp_styles_path()), short_file);
    EXPECT_EQ(cp_styles[2].name, "超级大乐透");
    EXPECT_EQ(cp_styles[3].name, "自定义彩种3"); // the partial record is not read
    EXPECT_EQ(cur_cp_index, 2);
    EXPECT_EQ(cp_main_count, 5);
    EXPECT_EQ(cp_sub_count, 2);
}

TEST_F(cp_styles_test, kind_whose_numbers_overflow_a_draw_record_is_reported_and_replaced) {
    temp_data_folder data;
    cp_style_table shipped;
    shipped_cp_styles(shipped);
    // Seven kinds are spoiled in different ways: counts that are too large in 0, 4 and 5, a
    // smallest number above the largest in 6 and 8, a largest number of 200 in 7 and no main
    // numbers in 9.
    shipped[0].main_count = 45;
    shipped[0].sub_count = 10;
    shipped[4].main_count = 255;
    // Values that fit the bytes but make no sense.
    shipped[5].main_count = 50;
    shipped[6].main_min = 255;
    shipped[6].main_max = 0;
    shipped[7].main_max = 200;
    shipped[8].sub_count = 2;
    shipped[8].sub_min = 9;
    shipped[8].sub_max = 1;
    shipped[9].main_count = 0;
    const std::string damaged = encode_cp_styles(shipped, 0);
    write_file_atomic(cp_styles_path(), damaged);
    cp_datainfo.b_cur_cpindex = 0;

    message_log log;
    load_cp_styles();
    // All the bad kinds are named in one message, not in one message each.
    ASSERT_EQ(log.texts.size(), 1u);
    EXPECT_NE(log.texts[0].find("第 0、4、5、6、7、8、9 号"), std::string::npos) << log.texts[0];
    EXPECT_EQ(read_file_bytes(cp_styles_path()), damaged);
    EXPECT_EQ(cp_styles[0].name, "自定义彩种0");
    // The current kind is one of those replaced, so the globals must come from the default with 6
    // numbers and not from the stored 45.
    EXPECT_EQ(cp_main_count, 6);
    EXPECT_EQ(cp_styles[1].name, "双色球"); // sound kinds are kept
    EXPECT_EQ(cp_styles[6].name, "自定义彩种6");
    for (int k = 0; k < CP_KIND_COUNT; ++k)
        EXPECT_TRUE(cp_style_sound(cp_styles[k])) << k;
    // The program can go on: the working table is built from the empty history.
    load_raw_history();
    prepare_working_data();
    EXPECT_EQ(work_dm->record_count(), 1);
}

TEST_F(cp_styles_test, stored_kind_above_twenty_starts_on_kind_zero) {
    temp_data_folder data;
    write_file_atomic(cp_styles_path(), read_file_bytes(source_data_path("database/cps.typ")));
    // The last kind is 20, so 21 is the first index past the table. Used unchecked, it would read
    // beyond the array.
    cp_datainfo.b_cur_cpindex = 21;
    message_log log;
    load_cp_styles();
    ASSERT_EQ(log.texts.size(), 1u);
    EXPECT_NE(log.texts[0].find("21"), std::string::npos);
    EXPECT_EQ(cur_cp_index, 0);
    // The globals must match the kind that was fallen back to: 20 numbers up to 80 and no second
    // area.
    EXPECT_EQ(cp_main_count, 20);
    EXPECT_EQ(main_max, 80);
    EXPECT_FALSE(cp_has_sub);
}

TEST_F(cp_styles_test, saved_table_reads_back) {
    temp_data_folder data;
    cp_styles[7].name = "七乐彩";
    cp_styles[7].main_count = 7;
    cp_styles[7].main_max = 30;
    save_cp_styles();
    cp_style_table read;
    ASSERT_EQ(decode_cp_styles(read_file_bytes(cp_styles_path()), read), CP_KIND_COUNT);
    EXPECT_EQ(read[7].name, "七乐彩");
    EXPECT_EQ(read[7].main_count, 7);
    EXPECT_EQ(read[7].main_max, 30);
    // Saving writes the whole table, so a kind that was not edited has to come back as well.
    EXPECT_EQ(read[0].name, "北京快乐8");
}

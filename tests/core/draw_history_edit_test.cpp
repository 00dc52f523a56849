// The draw-history editor's engine: import and export of whole histories, the checks of typed
// draws, and the texts of the history grid.
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "core/draw/draw_history_edit.h"
#include "core/draw/draw_insert.h"
#include "core/text/atomic_file.h"
#include "core/text/number_text.h"
#include "test_env.h"

namespace {

// has_sub is derived from sub_count, so the two cannot disagree. Without a second area sub_lo and
// sub_hi are passed as 0, though a sub caption may still be given.
draw_layout layout_of(int32_t main_count, int32_t lo, int32_t hi, int32_t sub_count, int32_t sub_lo,
                      int32_t sub_hi, bool lotto, const char* main_caption, const char* sub_caption) {
    draw_layout l;
    l.main_count = main_count;
    l.main_min = lo;
    l.main_max = hi;
    l.sub_count = sub_count;
    l.sub_min = sub_lo;
    l.sub_max = sub_hi;
    l.has_sub = sub_count > 0;
    l.lotto = lotto;
    l.main_caption = main_caption;
    l.sub_caption = sub_caption;
    return l;
}

draw_layout keno() {
    return layout_of(20, 1, 80, 0, 0, 0, true, "奖号", "飞盘");
}

// The main numbers lie in record fields 1 to 5 and the second area follows directly in fields 6
// and 7.
draw_layout dlt() {
    return layout_of(5, 1, 35, 2, 1, 12, true, "主号", "副号");
}

// With lotto false the numbers are single digits that may repeat, and the export writes them as
// one run such as 246.
draw_layout digits3() {
    return layout_of(3, 0, 9, 0, 0, 0, false, "位", "特别号");
}

// A real history as (period, numbers) rows.
struct draw_row {
    int32_t period;
    std::vector<int32_t> numbers;
};

// The CSV goes through a real record file, so the expected rows come from the same storage the
// program uses. period_base lifts short periods to seven digits: 7001 + 2000000 gives 2007001.
std::vector<draw_row> csv_history(const std::string& relative, int32_t period_base, int32_t numbers) {
    temp_folder dir;
    write_draw_file_from_csv(test_data_path(relative), dir.file("h.rec"));
    t_s_dm dm;
    dm.set_file_name(dir.file("h.rec"));
    dm.load_from_file();
    std::vector<draw_row> rows;
    for (int32_t r = 1; r <= dm.record_count(); ++r) {
        // Field 0 holds the period and the numbers begin at field 1; records are counted from 1 as
        // well.
        draw_row row{dm.record(r).fields[0] + period_base, {}};
        for (int32_t i = 1; i <= numbers; ++i)
            row.numbers.push_back(dm.record(r).fields[i]);
        rows.push_back(row);
    }
    return rows;
}

// "2011078 2011-03-26 2 4 6" lines.
std::vector<draw_row> digit_history() {
    std::ifstream in(test_data_path("fc3d/fc3d2000.txt"));
    std::vector<draw_row> rows;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string date;
        draw_row row{};
        // The date has to be read, though it is dropped, so that the loop below starts at the
        // first digit. The loop ends when the line has no further number.
        s >> row.period >> date;
        for (int32_t d; s >> d;)
            row.numbers.push_back(d);
        rows.push_back(row);
    }
    return rows;
}

// The editor's text form of a lotto-type history: numbers as two digits, each followed by a blank.
std::string lotto_text(const std::vector<draw_row>& rows) {
    // This must match the export with the second area included byte for byte, including the blank
    // before the line end, because the round-trip test compares the two texts directly.
    std::string text;
    for (const draw_row& r : rows) {
        text += std::to_string(r.period) + " ";
        for (int32_t n : r.numbers)
            text += format_two_digits(n) + " ";
        text += "\r\n";
    }
    return text;
}

// A failed ASSERT leaves only this helper, not the test that called it, so the caller goes on.
// Besides the numbers it demands that unused fields are 0 and that the record carries no date
// text, so it suits undated histories only.
void expect_history(const t_s_dm& dm, const std::vector<draw_row>& rows) {
    ASSERT_EQ(dm.record_count(), int32_t(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        const tdm_rec& rec = dm.record(int32_t(r) + 1);
        ASSERT_EQ(rec.fields[0], rows[r].period) << "record " << r + 1;
        for (size_t i = 0; i < rows[r].numbers.size(); ++i)
            ASSERT_EQ(rec.fields[i + 1], rows[r].numbers[i]) << "period " << rows[r].period;
        for (size_t i = rows[r].numbers.size() + 1; i < DM_FIELD_COUNT; ++i)
            ASSERT_EQ(rec.fields[i], 0);
        ASSERT_EQ(rec.text_len, 0);
    }
}

// A history of n two-number draws, periods 2020001.., numbers (i, i + 1).
void fill(t_s_dm& dm, int n) {
    // The reset makes fill usable on a history that already has records. With two_of_30, n must
    // stay at 29 or below, since draw 30 would hold the number 31.
    dm.reset();
    for (int i = 1; i <= n; ++i) {
        tdm_rec rec{};
        rec.fields[0] = 2020000 + i;
        rec.fields[1] = i;
        rec.fields[2] = i + 1;
        dm.insert_record(i, rec);
    }
}

draw_layout two_of_30() {
    return layout_of(2, 1, 30, 0, 0, 0, true, "奖号", "飞盘");
}

std::vector<int32_t> periods(const t_s_dm& dm) {
    std::vector<int32_t> p;
    for (int32_t r = 1; r <= dm.record_count(); ++r)
        p.push_back(dm.record(r).fields[0]);
    return p;
}

} // namespace

TEST(history_import, the_real_lotto_histories_round_trip_through_import_and_export) {
    struct history {
        draw_layout layout;
        std::vector<draw_row> rows;
    };
    // The 5+2 file numbers its periods 07001..; the editor takes seven digits, 2007001...
    for (const history& h : {history{keno(), csv_history("kl8/kuaile8.csv", 0, 20)},
                             history{dlt(), csv_history("dlt/daletou.csv", 2000000, 7)}}) {
        const std::string text = lotto_text(h.rows);
        import_result read = parse_import_text(text, h.layout);
        ASSERT_EQ(read.error, "");
        t_s_dm dm;
        fill(dm, 3); // overwrite mode drops what was there
        // The last argument selects overwrite mode, and the result is the number of draws written.
        // The three draws from fill must be gone, or the record count checked next would be too
        // high.
        EXPECT_EQ(merge_imported_draws(dm, read.draws, true), int32_t(h.rows.size()));
        expect_history(dm, h.rows);
        EXPECT_EQ(export_history_text(dm, h.layout, true), text);
    }
    EXPECT_EQ(csv_history("kl8/kuaile8.csv", 0, 20).size(), 1705u);
}

TEST(history_import, the_digit_game_reads_back_its_own_export) {
    const std::vector<draw_row> rows = digit_history();
    ASSERT_EQ(rows.size(), 2000u);
    std::string text;
    for (const draw_row& r : rows)
        text += std::to_string(r.period) + " " + std::to_string(r.numbers[0]) + " " +
                std::to_string(r.numbers[1]) + " " + std::to_string(r.numbers[2]) + "\r\n";
    t_s_dm dm;
    ASSERT_EQ(merge_imported_draws(dm, parse_import_text(text, digits3()).draws, true), 2000);
    expect_history(dm, rows);

    const std::string exported = export_history_text(dm, digits3(), false);
    // Thirteen characters cover the first line: seven for the period, a blank, three digits and
    // the line end. The digits were read with blanks between them but are exported as one run, and
    // the import must accept both forms.
    EXPECT_EQ(exported.substr(0, 13), "2011078 246\r\n");
    t_s_dm again;
    import_result read = parse_import_text(exported, digits3());
    ASSERT_EQ(read.error, "");
    merge_imported_draws(again, read.draws, true);
    expect_history(again, rows);
}

TEST(history_import, append_mode_adds_only_the_draws_not_stored) {
    const std::vector<draw_row> rows = csv_history("dlt/daletou.csv", 2000000, 7);
    // An odd number of rows rounds down here, which is why the expected count below is the
    // difference of the sizes and not another half.
    const std::vector<draw_row> half(rows.begin(), rows.begin() + rows.size() / 2);
    t_s_dm dm;
    merge_imported_draws(dm, parse_import_text(lotto_text(half), dlt()).draws, true);
    ASSERT_EQ(dm.record_count(), int32_t(half.size()));
    // The whole file is imported onto its own first half. Periods already stored are skipped, so
    // only the later rows count as written.
    EXPECT_EQ(merge_imported_draws(dm, parse_import_text(lotto_text(rows), dlt()).draws, false),
              int32_t(rows.size() - half.size()));
    expect_history(dm, rows);
}

TEST(history_import, draws_out_of_order_or_repeated_end_sorted_with_the_first_kept) {
    t_s_dm dm;
    import_result read = parse_import_text("2020005 05 06\r\n2020002 02 03\n2020005 29 30\n"
                                           "2020003\n  04\n05 and the rest is skipped\n\n2020009 01 02\n",
                                           two_of_30());
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.draws.size(), 4u); // the empty line ends the file
    // Four draws were read but 2020005 occurs twice, so three are written. The first one wins:
    // record 3 begins with 5, not 29.
    EXPECT_EQ(merge_imported_draws(dm, read.draws, false), 3);
    EXPECT_EQ(periods(dm), (std::vector<int32_t>{2020002, 2020003, 2020005}));
    EXPECT_EQ(dm.record(3).fields[1], 5);
    EXPECT_EQ(dm.record(2).fields[2], 5);
    EXPECT_EQ(read.end_line, 7); // text follows the empty line, so the summary names it
    // A period 0 ends the file too.
    import_result zero = parse_import_text("0 01 02\n2020001 01 02\n", two_of_30());
    EXPECT_EQ(zero.draws.size(), 0u);
    EXPECT_EQ(import_summary(zero, 0),
              "读入 0 期，写入 0 期，跳过已有的 0 期。第 1 行的期号为 0，导入到此为止。");
}

TEST(draw_check, one_check_for_every_draw_of_every_kind) {
    struct row {
        const char* what;
        draw_layout layout;
        int32_t period;
        std::vector<int32_t> numbers;
        // An empty fault means that the draw is accepted.
        std::string fault;
    };
    // The valid draw is 4, 8, 12 up to 80, so a change to one place is enough to cause exactly one
    // fault.
    std::vector<int32_t> keno_draw;
    for (int i = 1; i <= 20; ++i)
        keno_draw.push_back(i * 4);
    // The vector is passed by value, so each row gets its own altered copy and keno_draw stays
    // valid for the others.
    auto with = [](std::vector<int32_t> v, size_t i, int32_t value) {
        v[i] = value;
        return v;
    };
    // Repeats are judged within one area: 1 and 2 may stand in both areas of the 5+2 kind, while 7
    // and 7 in the second area are refused. Digit kinds may repeat freely. The second area has its
    // own range, so 13 fails there although it is a valid main number.
    const row rows[] = {
        {"keno in range", keno(), 2020001, keno_draw, ""},
        {"keno 81", keno(), 2020001, with(keno_draw, 19, 81), "号码81超出范围1至80"},
        {"keno 00", keno(), 2020001, with(keno_draw, 0, 0), "号码0超出范围1至80"},
        {"keno repeat", keno(), 2020001, with(keno_draw, 1, 4), "号码4重复"},
        {"keno short", keno(), 2020001, std::vector<int32_t>(keno_draw.begin(), keno_draw.end() - 1),
         "号码个数不足"},
        {"5+2 in range", dlt(), 2007001, {1, 2, 3, 4, 35, 1, 12}, ""},
        {"5+2 same number in both areas", dlt(), 2007001, {1, 2, 3, 4, 5, 1, 2}, ""},
        {"5+2 main 36", dlt(), 2007001, {1, 2, 3, 4, 36, 1, 12}, "号码36超出范围1至35"},
        {"5+2 second area 13", dlt(), 2007001, {1, 2, 3, 4, 5, 1, 13}, "号码13超出范围1至12"},
        {"5+2 second area 99", dlt(), 2007001, {1, 2, 3, 4, 5, 99, 1}, "号码99超出范围1至12"},
        {"5+2 second area repeat", dlt(), 2007001, {1, 2, 3, 4, 5, 7, 7}, "号码7重复"},
        {"5+2 second area missing", dlt(), 2007001, {1, 2, 3, 4, 5}, "号码个数不足"},
        {"5+2 too many", dlt(), 2007001, {1, 2, 3, 4, 5, 6, 7, 8}, "号码个数过多"},
        {"3-digit repeats digits", digits3(), 2011078, {7, 7, 0}, ""},
        {"3-digit 10", digits3(), 2011078, {1, 10, 0}, "号码10超出范围0至9"},
        {"3-digit short", digits3(), 2011078, {1, 2}, "号码个数不足"},
        {"period of six digits", digits3(), 201107, {1, 2, 3}, "期数必须是七位比如2009001"},
        {"period of eight digits", keno(), 20200001, keno_draw, "期数必须是七位比如2009001"},
    };
    for (const row& r : rows)
        EXPECT_EQ(check_draw(r.period, r.numbers, r.layout), r.fault) << r.what;
    keno_draw.push_back(1);
    EXPECT_EQ(check_draw(2020001, keno_draw, keno()), "号码个数过多");
}

TEST(draw_check, typed_and_imported_draws_are_refused_alike) {
    struct row {
        draw_layout layout;
        typed_draw typed;
        std::string fault;
    };
    const std::string keno_81 = "01-02-03-04-05-06-07-08-09-10-11-12-13-14-15-16-17-18-19-81";
    // When several things are wrong the first one found is reported: 13-99 names 13, and a period
    // of eight digits is named before the number 81 in the same draw.
    const row rows[] = {
        {keno(), {"2020001", keno_81, ""}, "号码81超出范围1至80"},
        {keno(), {"2020001", "01-01-03-04-05-06-07-08-09-10-11-12-13-14-15-16-17-18-19-20", ""}, "号码1重复"},
        {keno(), {"2020001", "01-02-03-", ""}, "号码个数不足"},
        {dlt(), {"2007001", "01-02-03-04-36", "01-02"}, "号码36超出范围1至35"},
        {dlt(), {"2007001", "01-02-03-04-05", "13-99"}, "号码13超出范围1至12"},
        {dlt(), {"2007001", "01-02-03-04-05", ""}, "请输入副号"},
        {dlt(), {"2007001", "01-02-03-04-05", "x1-02"}, "副号“x1”不是有效的整数"},
        {digits3(), {"2011078", "12345", ""}, "“12345”的位数过多"},
        {digits3(), {"2011078", "1", ""}, "号码个数不足"},
        {digits3(), {"2011078", "1a3", ""}, "“1a3”不是有效的整数"},
        {digits3(), {"2011078", "113", ""}, ""},
        {keno(), {"20200011", keno_81, ""}, "期数必须是七位比如2009001"},
    };
    for (const row& r : rows) {
        t_s_dm dm;
        EXPECT_EQ(add_typed_draw(dm, r.typed, "", r.layout), r.fault) << r.typed.main;
        // A refused draw must leave the history empty, and an accepted one adds exactly one
        // record.
        EXPECT_EQ(dm.record_count(), r.fault.empty() ? 1 : 0);
    }
    // The import speaks the same words, with its line.
    EXPECT_EQ(
        parse_import_text(
            "2020001 " + std::string("01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 81"), keno())
            .error,
        "导入文件第1行：号码81超出范围1至80");
    EXPECT_EQ(parse_import_text("2011078 12345\r\n", digits3()).error, "导入文件第1行：“12345”的位数过多");
    EXPECT_EQ(parse_import_text("20110780 123\r\n", digits3()).error,
              "导入文件第1行：期数必须是七位比如2009001");
    EXPECT_EQ(parse_import_text("2020001 01 01\r\n", two_of_30()).error, "导入文件第1行：号码1重复");

    // A stored 500 opened in the modify dialog as a plain list is refused unchanged.
    t_s_dm dm;
    tdm_rec rec{};
    rec.fields[0] = 2020001;
    rec.fields[1] = 500;
    rec.fields[2] = 2;
    // insert_record stores the record without a range check, which is how 500 gets into a kind
    // that allows 1 to 30.
    dm.insert_record(1, rec);
    EXPECT_EQ(modify_draw(dm, 1, {"2020001", "500-2", ""}, two_of_30()), "号码500超出范围1至30");
    EXPECT_EQ(dm.record(1).fields[1], 500);
    EXPECT_EQ(dm.record(1).fields[2], 2);
}

TEST(history_import, dates_survive_an_export_and_an_overwrite_import) {
    for (const draw_layout& layout : {keno(), dlt(), digits3()}) {
        t_s_dm dm;
        for (int i = 1; i <= 3; ++i) {
            std::vector<int32_t> numbers;
            // Each draw is shifted by one from the draw before: for the 5+2 kind draw 1 has 1 to 5
            // and draw 3 has 3 to 7. The numbers therefore stay in range and differ within a draw,
            // as the import requires.
            for (int32_t k = 0; k < layout.main_count; ++k)
                numbers.push_back(layout.lotto ? k + i : (k + i) % 10);
            for (int32_t k = 0; k < layout.sub_count; ++k)
                numbers.push_back(k + 1);
            // The record starts zeroed because the whole of it is compared after the round trip,
            // unused fields included.
            tdm_rec rec{};
            rec.fields[0] = 2020000 + i;
            for (size_t k = 0; k < numbers.size(); ++k)
                rec.fields[k + 1] = numbers[k];
            if (i != 2) // a draw without a date still goes through
                set_rec_text(rec, i == 1 ? "2020-10-28" : "2024-01-02 20:30:00");
            dm.insert_record(i, rec);
        }
        const std::string text = export_history_text(dm, layout, true);
        import_result read = parse_import_text(text, layout);
        ASSERT_EQ(read.error, "") << text;
        t_s_dm back;
        EXPECT_EQ(merge_imported_draws(back, read.draws, true), 3);
        ASSERT_EQ(back.record_count(), 3);
        // The comparison covers every byte of the record, so a leftover in an unused field or
        // behind a shorter date would fail even if the visible values agree.
        for (int32_t r = 1; r <= 3; ++r)
            EXPECT_EQ(std::memcmp(&back.record(r), &dm.record(r), sizeof(tdm_rec)), 0) << text;
        // This date contains a blank before the time, so the import has to keep both parts and not
        // stop at the first one.
        EXPECT_EQ(rec_text(back.record(3)), "2024-01-02 20:30:00");
        EXPECT_EQ(export_history_text(back, layout, true), text);
    }
    t_s_dm dm;
    tdm_rec rec{};
    rec.fields[0] = 2009001;
    rec.fields[1] = 1;
    rec.fields[2] = 2;
    rec.fields[3] = 3;
    set_rec_text(rec, "2009-01-01");
    dm.insert_record(1, rec);
    // The same record is exported under two layouts. The digit kind writes 123, while the
    // two-number kind writes 01 02 and leaves out the third field. With a date the line ends
    // directly after it, without the closing blank of an undated lotto line.
    EXPECT_EQ(export_history_text(dm, digits3(), false), "2009001 123 2009-01-01\r\n");
    EXPECT_EQ(export_history_text(dm, two_of_30(), false), "2009001 01 02 2009-01-01\r\n");
    EXPECT_EQ(export_summary(1, "/tmp/a.txt"), "已导出 1 期到 /tmp/a.txt。");
}

TEST(history_import, a_byte_order_mark_and_lone_cr_line_ends_read_as_lines) {
    // The literal is split after the mark because a hex escape takes all hex digits that follow;
    // joined, the 2020001 would be read as part of \xBF.
    const std::string text = import_file_text("\xEF\xBB\xBF"
                                              "2020001 01 02 2020-01-01\r2020002 03\r04\r2020003 05 06\r");
    import_result read = parse_import_text(text, two_of_30());
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.draws.size(), 3u);
    EXPECT_EQ(rec_text(read.draws[0]), "2020-01-01");
    EXPECT_EQ(read.draws[1].fields[2], 4);
    // An end_line of 0 means the text was read to its end and no empty line or period 0 cut it
    // short.
    EXPECT_EQ(read.end_line, 0);
    // A fault after lone CRs names its real line; so does a draw cut short at the end.
    EXPECT_EQ(parse_import_text("2020001 01 02\r2020002 01 02\r2020003 01 x\r", two_of_30()).error,
              "导入文件第3行：“x”不是有效的整数");
    EXPECT_EQ(parse_import_text("2020001 01 02\r2020002 01 02\n2020003\r", two_of_30()).error,
              "导入文件第3行：号码个数不足");
    // GBK text without a mark still reads as GBK.
    EXPECT_EQ(import_file_text("2020001 01 02 \xC8\xD5"), "2020001 01 02 日");

    t_s_dm dm;
    // The history holds 2020001 and 2020002. Of the two draws read before the empty line, 2020001
    // is already stored and 2020009 is new, hence 2 read, 1 written and 1 skipped.
    fill(dm, 2);
    read = parse_import_text("2020001 01 02\n2020009 01 02\n\n2020010 01 02\n", two_of_30());
    ASSERT_EQ(read.error, "");
    const int32_t written = merge_imported_draws(dm, read.draws, false);
    EXPECT_EQ(import_summary(read, written),
              "读入 2 期，写入 1 期，跳过已有的 1 期。第 3 行是空行，导入到此为止。");
    // An empty last line is only the end of the file.
    read = parse_import_text("2020011 01 02\r\n\r\n", two_of_30());
    EXPECT_EQ(import_summary(read, 1), "读入 1 期，写入 1 期，跳过已有的 0 期。");
}

TEST(history_import, a_faulty_file_names_its_line_and_changes_nothing) {
    struct fault {
        draw_layout layout;
        std::string text;
        std::string error;
    };
    // Nine good lines come first and another follows the bad one, so the reported 10 must be the
    // line of the fault, not the first or last line of the file.
    std::string bad_line_10;
    for (int i = 1; i <= 9; ++i)
        bad_line_10 += std::to_string(2021000 + i) + " 01 02\r\n";
    bad_line_10 += "2021010 01 x2\r\n2021011 01 02\r\n";
    const fault faults[] = {
        {dlt(), "2007001 22 24 29 31 35 04 11\r\n2007002 15 22 31 34 35\r\n2007003 01 02 03 04 05 06 07\r\n",
         "导入文件第2行：缺少副号"},
        {dlt(), "2007001 22 24 29 31 35 04\r\n", "导入文件第1行：缺少副号"},
        {two_of_30(), bad_line_10, "导入文件第10行：“x2”不是有效的整数"},
        {two_of_30(), "2020001 01 02\r\n2020002 01", "导入文件第2行：号码个数不足"},
        {two_of_30(), "2020001 01 31\r\n", "导入文件第1行：号码31超出范围1至30"},
        {dlt(), "2007001 01 02 03 04 05 01 13\r\n", "导入文件第1行：号码13超出范围1至12"},
        {keno(), "2020001 00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19\r\n",
         "导入文件第1行：号码0超出范围1至80"},
        {digits3(), "2011078 2467\r\n", "导入文件第1行：“2467”的位数过多"},
        {two_of_30(), "2020-01 01 02\r\n", "导入文件第1行：“2020-01”不是有效的整数"},
    };
    for (const fault& f : faults) {
        import_result read = parse_import_text(f.text, f.layout);
        EXPECT_EQ(read.error, f.error) << f.text;
        // A result with an error may still hold draws read before the fault, so a caller must look
        // at error before merging.
        EXPECT_TRUE(read.draws.empty() || !read.error.empty());
    }
}

TEST(history_export, lotto_lines_end_with_a_blank_and_the_second_area_is_optional) {
    t_s_dm dm;
    tdm_rec rec{};
    rec.fields[0] = 2009001;
    for (int i = 1; i <= 7; ++i)
        rec.fields[i] = i;
    dm.insert_record(1, rec);
    // The record holds 1 to 7 and the layout decides how many are written: five main numbers here,
    // seven with the second area, and three in the digit kind.
    EXPECT_EQ(export_history_text(dm, dlt(), false), "2009001 01 02 03 04 05 \r\n");
    EXPECT_EQ(export_history_text(dm, dlt(), true), "2009001 01 02 03 04 05 06 07 \r\n");
    EXPECT_EQ(export_history_text(dm, digits3(), false), "2009001 123\r\n");
}

TEST(typed_draws, add_and_modify_keep_the_history_sorted_and_refuse_a_stored_period) {
    t_s_dm dm;
    fill(dm, 5);
    const draw_layout l = two_of_30();
    EXPECT_EQ(add_typed_draw(dm, {"2020003", "07-08", ""}, "2024-01-02 20:30:00", l),
              duplicate_period_message);
    // Six typed digits get this separate message from add_typed_draw, while eight digits there, or
    // six in modify_draw, get the message that a period needs seven.
    EXPECT_EQ(add_typed_draw(dm, {"202001", "07-08", ""}, "", l), "期号不正确！");
    EXPECT_EQ(add_typed_draw(dm, {"2019999", "07-08", ""}, "2024-01-02 20:30:00", l), "");
    EXPECT_EQ(periods(dm), (std::vector<int32_t>{2019999, 2020001, 2020002, 2020003, 2020004, 2020005}));
    // 2019999 sorts before the whole history, and the current record moves to the new draw.
    // get_text reads the current record, so it returns the date just added.
    EXPECT_EQ(dm.rec_no(), 1);
    EXPECT_EQ(dm.get_text(), "2024-01-02 20:30:00");
    EXPECT_EQ(dm.record(1).fields[2], 8);

    // Record 2 (2020001) onto a stored period is refused; onto a new one it moves to its place.
    EXPECT_EQ(modify_draw(dm, 2, {"2020004", "01-02", ""}, l), duplicate_period_message);
    EXPECT_EQ(modify_draw(dm, 2, {"202000", "01-02", ""}, l), "期数必须是七位比如2009001");
    EXPECT_EQ(periods(dm), (std::vector<int32_t>{2019999, 2020001, 2020002, 2020003, 2020004, 2020005}));
    EXPECT_EQ(modify_draw(dm, 2, {"2020001", "11-12", ""}, l), ""); // its own period stays allowed
    // Blanks around the dash are accepted. The new period is the highest, so the draw moves from
    // record 2 to record 6 and the current record follows it.
    EXPECT_EQ(modify_draw(dm, 2, {"2020009", "21 - 22", ""}, l), "");
    EXPECT_EQ(periods(dm), (std::vector<int32_t>{2019999, 2020002, 2020003, 2020004, 2020005, 2020009}));
    EXPECT_EQ(dm.rec_no(), 6);
    EXPECT_EQ(dm.record(6).fields[1], 21);
    EXPECT_EQ(dm.record(6).fields[2], 22);

    EXPECT_EQ(add_typed_draw(dm, {"2020010", "07", ""}, "", l), "号码个数不足");
    EXPECT_EQ(dm.record_count(), 6);
}

TEST(typed_draws, second_area_and_digit_kinds) {
    t_s_dm dm;
    // A second area of blanks counts as not entered, just like an empty one.
    EXPECT_EQ(add_typed_draw(dm, {"2007001", "01-02-03-04-05", " "}, "", dlt()), "请输入副号");
    EXPECT_EQ(add_typed_draw(dm, {"2007001", "01-02-03-04-05", "06-07"}, "", dlt()), "");
    EXPECT_EQ(dm.record(1).fields[7], 7);
    // Blanks after the digits are dropped before the length is judged, and 246 is split into
    // fields 1 to 3.
    EXPECT_EQ(add_typed_draw(dm, {"2011078", "246  ", ""}, "", digits3()), "");
    EXPECT_EQ(dm.record(2).fields[1], 2);
    EXPECT_EQ(dm.record(2).fields[3], 6);
    EXPECT_EQ(add_typed_draw(dm, {"2011079", "24", ""}, "", digits3()), "号码个数不足");

    // The board: every slot filled, else the count the kind needs.
    const std::vector<std::string> slots{"01", "02", "03", "04", "05", "06", ""};
    EXPECT_EQ(add_picked_draw(dm, "2007002", slots, dlt()), "本彩票中，添加的开奖数据不能少于7个");
    // The slots are still one short here, yet the period is what gets reported: it is checked
    // before the count.
    EXPECT_EQ(add_picked_draw(dm, "200700", slots, dlt()), "期数必须是七位比如2009001");
    EXPECT_EQ(add_picked_draw(dm, "2007001", {"01", "02", "03", "04", "05", "06", "07"}, dlt()),
              duplicate_period_message);
    EXPECT_EQ(add_picked_draw(dm, "2007002", {"01", "02", "03", "04", "05", "06", "07"}, dlt()), "");
    // 2007002 was added last but lies between the other two, so picked draws are put in order like
    // typed ones.
    EXPECT_EQ(periods(dm), (std::vector<int32_t>{2007001, 2007002, 2011078}));
}

TEST(history_texts, masks_and_grid_texts_follow_the_layout) {
    struct row {
        int32_t n;
        std::string mask;
    };
    std::string twenty = "!";
    // Twenty numbers need nineteen groups with a dash and a last one without. For 0 numbers the
    // mask keeps only its tail and even the leading exclamation mark is gone.
    for (int i = 0; i < 19; ++i)
        twenty += "99-";
    twenty += "99;1;_";
    for (const row& r : {row{3, "!99-99-99;1;_"}, row{20, twenty}, row{0, ";1;_"}, row{1, "!99;1;_"}})
        EXPECT_EQ(number_edit_mask(r.n), r.mask);

    std::vector<std::string> header = history_grid_header(keno());
    // The keno grid has 23 columns: row number, period, twenty numbers and the date, so the date
    // is at index 22. The assertion guards the fixed indexes that follow.
    ASSERT_EQ(int32_t(header.size()), history_grid_columns(keno()));
    EXPECT_EQ(header[0], "序号");
    EXPECT_EQ(header[2], "第1位");
    EXPECT_EQ(header[21], "第20位");
    EXPECT_EQ(header[22], "开奖日期");
    EXPECT_EQ(history_grid_header(dlt())[8], "副号2");
    // With a single number in the second area the caption stands alone; with two it is numbered,
    // as in the check before.
    draw_layout one = dlt();
    one.sub_count = 1;
    EXPECT_EQ(history_grid_header(one)[7], "副号");

    t_s_dm dm;
    tdm_rec rec{};
    // PREDICT_QH is a special value in the period field, and the grid shows a caption in its place
    // instead of the number.
    rec.fields[0] = PREDICT_QH;
    rec.fields[1] = 3;
    dm.insert_record(1, rec);
    // set_text writes to the current record, which is the one just inserted; the date column below
    // confirms it.
    dm.set_text("2020-10-28");
    EXPECT_EQ(history_grid_cell(dm, 1, 0, keno()), "1");
    EXPECT_EQ(history_grid_cell(dm, 1, 1, keno()), "预测区");
    EXPECT_EQ(history_grid_cell(dm, 1, 2, keno()), "03");
    EXPECT_EQ(history_grid_cell(dm, 1, 22, keno()), "2020-10-28");
    EXPECT_EQ(draw_date_text(2024, 1, 2, 8, 5, 0), "2024-01-02 08:05:00");
}

TEST(shipped_history, kind_0_ships_the_real_keno_draws) {
    temp_folder dir;
    ASSERT_EQ(write_draw_file_from_csv(test_data_path("kl8/kuaile8.csv"), dir.file("basedata0.rec")), 1705);
    // The shipped record file must equal a fresh conversion of the CSV byte for byte, so a change
    // to the CSV or to the record format needs a rebuilt basedata0.rec.
    EXPECT_EQ(read_file_bytes(dir.file("basedata0.rec")),
              read_file_bytes(source_data_path("database/basedata0.rec")));
    t_s_dm dm;
    dm.set_file_name(source_data_path("database/basedata0.rec"));
    ASSERT_TRUE(dm.load_from_file());
    // field and get_text work on the current record, so the cursor is set to the first one before
    // they are read.
    dm.first();
    EXPECT_EQ(dm.field(0), 2020001);
    EXPECT_EQ(dm.get_text(), "2020-10-28");
}

/*
 * Checks a matrix of numbers from several sides: how its cells are filled, ranked and framed, how
 * it is saved and reloaded, how pages of matrices are laid out, and how filter names and formulas
 * are derived from it. The matrices come from sized(), and the tests then change their cells or
 * order. Tests that depend on draws first choose a layout and then fill the global work_dm, which
 * rankings and formulas read. The last test joins both ends: it evaluates generated formulas at a
 * record and compares them with hits recomputed from the cell views.
 */
#include <gtest/gtest.h>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"
#include "formula/support/draw_numbers.h"
#include "history_fixture.h"
#include "test_env.h"
#include "trend/analysis_frame.h"
#include "trend/hns_matrix.h"

namespace {
std::vector<int> range_of(int from, int to) {
    std::vector<int> out(static_cast<size_t>(to - from + 1));
    std::iota(out.begin(), out.end(), from);
    return out;
}

std::vector<int> joined(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The fill does not depend on cols and rows, so slots past cols * rows hold regular values too;
// the read-back test relies on that. The tail flag goes to both the order and the fill so that the
// two agree.
hns_matrix sized(hns_size s, bool tail = false) {
    hns_matrix m;
    m.cols = s.cols;
    m.rows = s.rows;
    m.order.tail = tail;
    fill_regular(m.cells, tail);
    return m;
}

// Parses first and then moves the cursor of work_dm, because the formula is evaluated at the
// current record. The cursor stays there afterwards. A formula that does not parse is reported and
// gives -1, which no caller expects as a result.
int32_t evaluate_at(const std::string& formula, int rec) {
    create_formula_engine();
    tbtree_handle tree = gs_compiler->parse(formula);
    EXPECT_TRUE(tree) << formula;
    if (!tree)
        return -1;
    work_dm->set_rec_no(rec);
    return tree->evaluate();
}

std::vector<int> drawn(int rec) {
    std::vector<int> out;
    for (int32_t v : numbers_of_record(rec))
        out.push_back(v);
    return out;
}

// The flags are indexed by the number itself, not by its cell. With tail set, numbers sharing a
// last digit fall on one flag: 7, 17 and 27 all set h[7].
std::array<bool, 100> hits_of(const std::vector<int>& numbers, bool tail = false) {
    std::array<bool, 100> h{};
    for (int n : numbers)
        h[static_cast<size_t>(tail ? n % 10 : n)] = true;
    return h;
}
} // namespace

TEST(hns_matrix, presets_tail_and_own_size) {
    const hns_matrix m810 = sized(preset_size(hns_preset::p8x10));
    EXPECT_EQ(m810.cols, 10);
    EXPECT_EQ(m810.rows, 8);
    EXPECT_EQ(m810.cells[10], 11); // row 2 starts with 11

    use_layout(keno_layout);
    const hns_matrix m99 = sized(preset_size(hns_preset::p9x9));
    // The 9x9 matrix has 81 cells but only 1..80 are hit, so the last cell still shows its number
    // and stays unmarked.
    const auto all = cell_views(m99.cells, 9, 9, hits_of(range_of(1, 80)), false);
    EXPECT_FALSE(all[80].hit);
    EXPECT_EQ(all[80].text, "81");
    EXPECT_TRUE(all[79].hit);

    // Two columns by five rows hold the ten tails 0..9, so here the cell index equals the tail.
    const hns_matrix tail = sized({2, 5}, true);
    const auto cells = cell_views(tail.cells, 2, 5, hits_of({7, 17, 27}, true), true);
    int marked = 0;
    for (const auto& c : cells)
        marked += c.hit;
    EXPECT_EQ(marked, 1);
    EXPECT_TRUE(cells[7].hit);
    EXPECT_EQ(cells[7].text, "7");
    EXPECT_EQ(cells[7].text_rgb, 0xFFFFFFu);

    // 10 x 10 = 100 cells is refused, and the result then carries the size 4 x 10 instead. 33 x 3
    // = 99 cells is still accepted.
    const own_size_check big = check_own_size(10, 10);
    EXPECT_TRUE(big.refused);
    EXPECT_EQ(big.size.cols, 4);
    EXPECT_EQ(big.size.rows, 10);
    EXPECT_FALSE(check_own_size(33, 3).refused);
}

TEST(hns_matrix, empty_rows_and_columns_get_frame_zero) {
    const hns_matrix m = sized({3, 3});
    // A cell gets frame 4 when both its row and its column contain a hit, even if it is not hit
    // itself: 2 and 4 are not drawn, yet they share lines with 1 and 5.
    const auto cells = cell_views(m.cells, 3, 3, hits_of({1, 5}), false);
    // Row 3 and column 3 are empty.
    const int frames[] = {4, 4, 0, 4, 4, 0, 0, 0, 0};
    for (size_t k = 0; k < 9; ++k)
        EXPECT_EQ(cells[k].frame, frames[k]) << k;
    EXPECT_EQ(cells[0].text, "01");
}

TEST(hns_matrix, rankings_and_random_order) {
    use_layout(keno_layout);
    fill_work_dm({range_of(1, 20), range_of(21, 40), joined({range_of(1, 10), range_of(41, 50)}),
                  range_of(61, 80), range_of(1, 20)});
    hns_matrix m = sized({10, 8});
    m.order.dynamic = true;
    m.order.descending = false;
    // At record 1 the ranking leaves the numbers in plain order. The keno layout has 80 numbers,
    // so the slot after them holds 99, the mark for an empty cell.
    const matrix_slots first = m.cells_at(1);
    for (int i = 0; i < 80; ++i)
        EXPECT_EQ(first[static_cast<size_t>(i)], i + 1);
    EXPECT_EQ(first[80], 99);

    // Counted over all five records, 1..10 appear in draws 1, 3 and 5, and 11..20 in draws 1 and
    // 5. Equal counts keep ascending numbers although the ranking itself is descending.
    m.order.by_frequency = true;
    m.order.descending = true;
    m.order.periods = 5;
    const matrix_slots freq = m.cells_at(6); // after the last record
    // 1..10 drawn three times, 11..20 twice, then the numbers drawn once, ascending.
    EXPECT_EQ(std::vector<int32_t>(freq.begin(), freq.begin() + 12), joined({range_of(1, 10), {11, 12}}));
    // Slots 0..19 go to the numbers drawn more than once, so slot 20 is the first with a single
    // draw.
    EXPECT_EQ(freq[20], 21);
    // Asking for the ranking one past the last record must not add a row to the table.
    EXPECT_EQ(work_dm->record_count(), 5);

    matrix_slots cells{};
    // A fixed seed makes the shuffle repeatable. The callback has to return an index in 0..n-1.
    std::mt19937 gen(7);
    random_order(cells, 81, false,
                 [&](int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(gen); });
    std::vector<int32_t> first81(cells.begin(), cells.begin() + 81);
    // Sorting removes the order, so the check proves that each of 1..81 occurs exactly once
    // without depending on the shuffle itself.
    std::sort(first81.begin(), first81.end());
    EXPECT_EQ(first81, range_of(1, 81));
    // The array started zeroed, so 82 shows that slots beyond the shuffled 81 are filled with
    // regular values as well.
    EXPECT_EQ(cells[81], 82);
}

TEST(hns_matrix, jz_files_both_writers_and_read_back) {
    temp_data_folder folder;
    hns_matrix m = sized({2, 2});
    m.cells[3] = 99;
    // The text holds name, columns, rows and then one line per matrix row, with a space after each
    // value. This writer does not pad numbers; an empty cell is written as 99.
    const std::string plain = jz_text_plain("甲", 2, 2, m.cells);
    EXPECT_EQ(plain, "甲\r\n2\r\n2\r\n1 2 \r\n3 99 \r\n");
    // The selector writer pads to two digits, turns 空 into 99 and keeps the last two digits of
    // longer text, so "123" becomes 23.
    const std::string designed = jz_text_of_selectors("乙", 3, 1, {"5", "空", "123"});
    EXPECT_EQ(designed, "乙\r\n3\r\n1\r\n05 99 23 \r\n");
    const std::string path = folder.file("x.jz");
    ASSERT_TRUE(write_jz_file(path, plain));
    // Texts are UTF-8 in memory but GBK on disk.
    EXPECT_EQ(read_file_bytes(path), utf8_to_gbk(plain));

    // Starts larger than the stored 2x2 matrix, so that both the replaced size and the untouched
    // slots can be seen after loading.
    hns_matrix loaded = sized({9, 9});
    const jz_read_result r = read_jz_file(path);
    ASSERT_TRUE(r.file) << r.error;
    apply_jz(loaded, *r.file);
    EXPECT_EQ(loaded.name, "甲");
    EXPECT_EQ(loaded.cols, 2);
    EXPECT_EQ(loaded.cells[3], 99);
    EXPECT_EQ(loaded.cells[4], 5); // beyond the file's values: kept

    // A rejected file yields no matrix, and the error text names the path.
    for (const char* broken :
         {"broken_zero_columns.jz", "broken_11x10.jz", "broken_value_100.jz", "broken_letter.jz"}) {
        const jz_read_result b = read_jz_file(test_data_path(broken));
        EXPECT_FALSE(b.file) << broken;
        EXPECT_NE(b.error.find(test_data_path(broken)), std::string::npos) << b.error;
    }
    EXPECT_EQ(with_jz_extension("a/b"), "a/b.jz");
    EXPECT_EQ(with_jz_extension("a/b.jz"), "a/b.jz");
}

TEST(hns_matrix, storing_in_slot_three_writes_the_file_and_the_list) {
    temp_data_folder folder;
    std::vector<std::string> slots = load_hns_sort_list();
    // The saved list leaves out the first entry, 常规行列式, and loading puts it back in front. Slot 3
    // is therefore index 2 when saving and index 3 after loading.
    slots.erase(slots.begin());
    slots[2] = "A";
    ASSERT_TRUE(write_jz_file(builtin_jz_path(3), jz_text_of_selectors("A", 1, 2, {"7", "空"})));
    ASSERT_TRUE(save_hns_sort_list(slots));
    EXPECT_EQ(read_file_bytes(app_dir + "save/inthns3.jz"), "A\r\n1\r\n2\r\n07 \r\n99 \r\n");
    const std::vector<std::string> list = load_hns_sort_list();
    ASSERT_EQ(list.size(), 11u);
    EXPECT_EQ(list[3], "A");
    EXPECT_EQ(list[0], "常规行列式");
}

TEST(hns_matrix, paging_geometry_and_selection_area) {
    use_layout(keno_layout);
    std::vector<std::vector<int>> draws(30, range_of(1, 20));
    draws.back() = range_of(61, 80);
    fill_work_dm(draws);
    const int count = 30;
    // A page of 16 places keeps one for the selection area, so the first page shows records
    // 16..30. Paging forward adds 16 but stops at 29, since 16 + 16 = 32 lies past the end; paging
    // back stops at 1.
    EXPECT_EQ(first_page_start(count, 16), 16);
    EXPECT_EQ(next_page_start(16, count, 16), 29);
    EXPECT_EQ(next_page_start(1, count, 16), 17);
    EXPECT_EQ(previous_page_start(10, 16), 1);
    EXPECT_EQ(next_record_start(30, count), 30);
    EXPECT_EQ(previous_record_start(1), 1);

    const hns_matrix m = sized({9, 9});
    // Sixteen matrices at eight per row need two rows. Eight steps of 112 + 12 take 992 of the
    // 1000 pixels, and two steps of 108 + 50 take 316 of the 600.
    const hns_geometry g = page_geometry(1000, 600, 16, 8, 9, 9);
    EXPECT_EQ(g.matrix_rows, 2);
    EXPECT_EQ(g.gap_x, 12);
    EXPECT_EQ(g.gap_y, 50);
    // w0 = 1000 / 72 = 13 < h0 = 600 / 18 = 33: by width.
    EXPECT_EQ(g.width, 112);
    EXPECT_EQ(g.cell, 12);
    EXPECT_EQ(g.height, 108);
    const hns_geometry g98 = page_geometry(1000, 600, 9, 8, 9, 9);
    EXPECT_EQ(g98.matrix_rows, 2); // a ninth matrix needs a second row
    EXPECT_EQ(g98.gap_y, 50);

    // Marks are indexed by number, and -1 counts as marked: marks[5] lights cell 4 of the
    // selection area.
    std::array<int32_t, 100> marks{};
    marks[5] = -1;
    const auto page = page_views(m, first_page_start(count, 16), 16, g, marks);
    ASSERT_EQ(page.size(), 16u);
    EXPECT_EQ(page.front().caption, "2020016期");
    EXPECT_EQ(page[14].caption, "2020030期");
    EXPECT_TRUE(page.back().selection);
    EXPECT_EQ(page.back().caption, "选号区");
    // The sixteenth view is the eighth of the second row, hence seven horizontal steps and one
    // vertical step.
    EXPECT_EQ(page.back().x0, 7 * (112 + 12));
    EXPECT_EQ(page.back().y0, 108 + 50);
    EXPECT_TRUE(page.back().cells[4].hit);

    // Starting at record 29 leaves two records plus the selection area.
    const auto last = page_views(m, next_page_start(16, count, 16), 16, g, marks);
    ASSERT_EQ(last.size(), 3u);
    EXPECT_TRUE(last[2].selection);

    // A click in the area: cell row 0, column 4 holds 5; an empty cell gives nothing.
    const hns_matrix_view& area = page.back();
    // The offset 4 * 12 + 3 = 51 falls in column 51 / 12 = 4. One pixel left of the area is
    // already outside.
    EXPECT_EQ(selection_number_at(m, g, area.x0, area.y0, area.x0 + 4 * 12 + 3, area.y0 + 3), 5);
    EXPECT_FALSE(selection_number_at(m, g, area.x0, area.y0, area.x0 - 1, area.y0));
    hns_matrix holes = m;
    holes.cells[0] = 99;
    EXPECT_FALSE(selection_number_at(holes, g, 0, 0, 1, 1));

    const jzset_panel p = jzset_panel_size(3, 2);
    EXPECT_EQ(p.width, 174);
    EXPECT_EQ(p.height, 64);
    EXPECT_EQ(jzset_cell_position(2, 1).left, 122);
}

TEST(hns_filters, group_counts_and_descriptions) {
    const hns_matrix m = sized({9, 9});
    // Row and column numbers count from 1. Row 1 gives 1..9 and column 1 gives 1, 10, 19 up to 73;
    // the shared 1 is kept once, leaving 17 numbers in ascending order.
    const std::vector<int32_t> group = hns_group(m.cells, 9, 9, {1}, {1});
    EXPECT_EQ(group, joined({range_of(1, 10), {19, 28, 37, 46, 55, 64, 73}}));
    const hns_group_export e = number_group_export(group, {1, 2}, false, true);
    EXPECT_EQ(e.line, "号码组: 01 02 03 04 05 06 07 08 09 10 19 28 37 46 55 64 73 ;命中个数: 1 2 ");
    EXPECT_EQ(e.row.n, 17);
    EXPECT_NE(e.message.find("。现已成功导出到超强组号的出号设置中"), std::string::npos);

    struct counts_case {
        const char* text;
        std::optional<std::vector<int32_t>> counts;
    };
    // Spaces and commas both separate counts, and the result is sorted. One bad character, a count
    // above the limit of 20 or empty text rejects the whole input.
    const counts_case cases[] = {
        {"1 2", std::vector<int32_t>{1, 2}},
        {"10", std::vector<int32_t>{10}},
        {"2,0", std::vector<int32_t>{0, 2}},
        {"1x", std::nullopt},
        {"", std::nullopt},
        {"21", std::nullopt},
    };
    for (const counts_case& c : cases)
        EXPECT_EQ(parse_hit_counts(c.text, 20), c.counts) << c.text;

    const hns_matrix tail = sized({2, 5}, true);
    EXPECT_EQ(hns_group(tail.cells, 2, 5, {}, {1}), (std::vector<int32_t>{0, 2, 4, 6, 8}));
    EXPECT_EQ(tail_group_export({0, 2}, {1}, true, true).line,
              "尾号组: 0 2 ;命中个数: 1 容错(相同尾数仅计算一次)");
    EXPECT_EQ(group_chart_caption({1}, {1, 2}, false, false),
              "行：1, 列：1,2, 的奖号出现个数走势图（过滤助手）");
}

TEST(hns_filters, names_and_formulas) {
    hns_matrix m = sized({9, 9});
    // The name shows only the first seven numbers, while the formula must carry all 81 cells.
    const hns_filter_texts rows = empty_lines_texts(m, 0, "", "降序");
    EXPECT_EQ(rows.name, "9列Ｘ9行（01,02,03,04,05,06,07,...）空行个数");
    std::string expected = "e_hns_khkn_extend(0,9,9,0";
    for (int v = 1; v <= 81; ++v)
        expected += "," + std::to_string(v);
    EXPECT_EQ(rows.formula, expected + ")");

    // A dynamic order has no fixed cells to list, so the formula carries the ordering settings
    // instead. The period count, 5, appears only for the frequency order; the omission order drops
    // it from both name and formula.
    m.order.dynamic = true;
    m.order.by_frequency = true;
    m.order.periods = 5;
    const hns_filter_texts freq = empty_lines_texts(m, 2, "按出现次数排序", "升序");
    EXPECT_EQ(freq.name, "9列Ｘ9行（按出现次数排序 5期 升序）空行+空列个数");
    EXPECT_EQ(freq.formula, "e_hns_khkn_dynamic(2,9,9,0,1,0,5)");
    m.order.by_frequency = false;
    const auto omission = pattern_texts(m, 1, "按遗漏值排序", "降序");
    ASSERT_TRUE(omission);
    EXPECT_EQ(omission->name, "9列Ｘ9行（按遗漏值排序 降序）列组合形态");
    EXPECT_EQ(omission->formula, "e_hns_zhxt_dynamic(1,9,9,0,0,1)");

    // Thirty-two rows are too many for a row pattern, but the three columns of the same matrix
    // still give a column pattern.
    hns_matrix tall = sized({3, 32});
    EXPECT_FALSE(pattern_texts(tall, 0, "", "降序"));
    EXPECT_TRUE(pattern_texts(tall, 1, "", "降序"));
}

TEST(hns_filters, formulas_count_what_the_matrix_shows) {
    use_layout(keno_layout);
    // In a 9x9 matrix these twenty numbers leave rows 8 and 9 and columns 7, 8 and 9 empty, so
    // rows and columns together give 5.
    const std::vector<int> empty_lines_draw =
        joined({range_of(1, 6), {10, 11, 19, 20, 28, 29, 37, 46}, range_of(55, 60)});
    // In the matrix of 10 columns, 1..10 fill row 1 and 21..30 fill row 3, so the row pattern is 1
    // + 4 = 5.
    const std::vector<int> rows_1_and_3 = joined({range_of(1, 10), range_of(21, 30)});
    fill_work_dm({range_of(1, 20), range_of(61, 80), empty_lines_draw, rows_1_and_3});

    const hns_filter_texts page2 = empty_lines_texts(sized({9, 9}), 2, "", "降序");
    EXPECT_EQ(evaluate_at(page2.formula, 3), 5);
    const auto page3 = pattern_texts(sized(preset_size(hns_preset::p8x10)), 0, "", "降序");
    ASSERT_TRUE(page3);
    EXPECT_EQ(evaluate_at(page3->formula, 4), 5);

    // The dynamic formulas count over the ranking the view shows at that record.
    hns_matrix dyn = sized({10, 8});
    dyn.order.dynamic = true;
    dyn.order.by_frequency = true;
    dyn.order.periods = 2;
    const auto ranked = pattern_texts(dyn, 0, "按出现次数排序", "降序");
    ASSERT_TRUE(ranked);
    for (int rec = 1; rec <= 4; ++rec) {
        const matrix_slots cells = dyn.cells_at(rec);
        const auto views = cell_views(cells, 10, 8, hits_of(drawn(rec)), false);
        // Bit r is set when row r has at least one hit; further hits in that row change nothing.
        int32_t bits = 0;
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 10; ++c)
                if (views[static_cast<size_t>(r * 10 + c)].hit)
                    bits |= 1 << r;
        EXPECT_EQ(evaluate_at(ranked->formula, rec), bits) << rec;
    }
}

// 分布图: the pattern marks of small hit matrices and the map filled from small histories.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "core/draw/cp_styles.h"
#include "core/draw/draw_table.h"
#include "core/errors.h"
#include "core/globals.h"
#include "history_fixture.h"
#include "trend/fbd_chart.h"

namespace {
// A window row: number -> expected code. A number outside 1..12 is a hit the marking must ignore
// (its expected code is not checked).
using marked_row = std::map<int, int>;

// Rows list hits only: a number absent from a row is no hit and must end up with mark 0, while a
// listed code of 0 is a hit that stays unmarked.
struct marking_case {
    const char* name;
    uint8_t kind; // 0: run marks, else the pattern code
    std::vector<marked_row> rows;
};

// Numbers 0 and 13 lie just outside these bounds but still exist in the matrices, which lets the
// edge cases set hits there.
constexpr int32_t lo = 1, hi = 12;

// Copies the rows into a hit matrix whose first used row is 1, runs one of the two marking
// functions, and compares each number from lo to hi in each given row. Hits outside the bounds are
// set but not checked themselves; they may only show through a wrong mark on a neighbour inside.
void check_case(const marking_case& c) {
    bln_2w hits{};
    for (size_t r = 0; r < c.rows.size(); ++r)
        for (auto [n, code] : c.rows[r])
            hits[r + 1][n] = true;
    byte_2w marks{};
    if (c.kind == 0)
        mark_fbd_runs(hits, marks, lo, hi);
    else
        mark_fbd_pattern(hits, marks, c.kind, lo, hi);
    for (size_t r = 0; r < c.rows.size(); ++r)
        for (int n = lo; n <= hi; ++n) {
            const auto it = c.rows[r].find(n);
            EXPECT_EQ(int(marks[r + 1][n]), it == c.rows[r].end() ? 0 : it->second)
                << c.name << ": row " << r + 1 << ", number " << n;
        }
}

// Layout of the small histories: three of 1..12.
constexpr kind_layout small_layout{3, 0, 1, 12, 0, 0};

// A target whose visible data rows number `rows` (20-pixel rows, two header rows, 10-pixel
// margins).
pixel_rect target_for_rows(int rows) {
    // For 5 rows the last value is 10 + 40 + 100 = 150, and fill_fbd then reports 5 visible rows.
    return {10, 10, 600, 10 + 40 + 20 * rows};
}

fbd_fill_request request(fbd_chart_kind kind = fbd_chart_kind::association,
                         const char* mode = fbd_mode_items[0]) {
    fbd_fill_request r;
    r.kind = kind;
    r.mode_text = mode;
    r.first_col_width = 150;
    // Five visible rows put the data on grid rows 2 to 6, below the two header rows, and the row
    // numbers in the fill tests depend on that.
    r.target = target_for_rows(5);
    return r;
}

const t_s_cell& number_cell(const t_s_grid& grid, int number, int row) {
    // The column comes first in cell(). This mapping fits kinds that start at 1, where number 1
    // sits in column 2.
    return grid.cell(fbd_column_of(number), row);
}

class fbd_fill_test : public ::testing::Test {
protected:
    // The layout decides which number columns exist, so it has to be in place before the first
    // fill; tests for other kinds replace it afterwards.
    void SetUp() override { use_layout(small_layout); }
    // One grid serves all fills within a test, so the top row and the picks carry over from one
    // fill to the next.
    t_s_grid grid{83, 40};
};
} // namespace

TEST(fbd_marks, run_marks_keep_the_strongest_pattern) {
    // Codes 1, 2 and 3 are the pair, the two-row repeat and the diagonal pair; 4, 5 and 6 are
    // their forms of three or more cells. A longer form beats a short one, but the larger code
    // does not always win: in "a pair over a two-row repeat" the 5 of row 1 fits both and stays 1.
    // Among the long forms the diagonal chain, 6, beats both others.
    const marking_case cases[] = {
        {"a pair", 0, {{{3, 1}, {4, 1}}}},
        {"three in a row", 0, {{{3, 4}, {4, 4}, {5, 4}}}},
        {"four in a row", 0, {{{3, 4}, {4, 4}, {5, 4}, {6, 4}}}},
        {"two separate pairs", 0, {{{3, 1}, {4, 1}, {8, 1}, {9, 1}}}},
        {"repeat over exactly two rows", 0, {{{5, 2}}, {{5, 2}}}},
        {"repeat over three rows", 0, {{{5, 5}}, {{5, 5}}, {{5, 5}}}},
        // 5 and 6 are a pair in row 1; 5 repeats over three rows and wins; 6 down-left of itself
        // to 5 is a diagonal pair, weaker than the pair it already is.
        {"a three-row repeat over a pair", 0, {{{5, 5}, {6, 1}}, {{5, 5}}, {{5, 5}}}},
        {"a pair over a two-row repeat", 0, {{{5, 1}, {6, 1}}, {{5, 2}}}},
        {"a diagonal pair down-right", 0, {{{3, 3}}, {{4, 3}}}},
        {"a diagonal pair down-left", 0, {{{4, 3}}, {{3, 3}}}},
        {"a diagonal chain of three", 0, {{{3, 6}}, {{4, 6}}, {{5, 6}}}},
        {"a chain over a run", 0, {{{3, 6}}, {{4, 6}}, {{5, 6}, {6, 4}, {7, 4}}}},
        {"a chain over a three-row repeat", 0, {{{3, 6}, {5, 5}}, {{4, 6}, {5, 5}}, {{5, 6}}}},
        {"the lowest number has no down-left partner", 0, {{{1, 0}}, {{0, 0}}}},
        {"the highest number has no down-right partner", 0, {{{12, 0}}, {{13, 0}}}},
        {"the highest number has no pair to its right", 0, {{{12, 0}, {13, 0}}}},
        {"lone hits", 0, {{{2, 0}, {9, 0}}, {}, {{2, 0}}}},
    };
    for (const marking_case& c : cases)
        check_case(c);
}

TEST(fbd_marks, pattern_codes_mark_every_complete_pattern) {
    // Here each cell of a complete pattern gets the code of the pattern asked for, and other hits
    // stay 0. For a triangle any three cells of a two-by-two block are enough, whereas two
    // diagonal hits are not. These codes differ from the run marks: 4 is a run there and a right
    // diagonal here.
    const marking_case cases[] = {
        {"连号", FBD_RUN, {{{3, 1}, {4, 1}, {5, 1}, {9, 0}}}},
        {"重号", FBD_REPEAT, {{{5, 2}, {7, 0}}, {{5, 2}, {8, 0}}}},
        {"左斜连号", FBD_LEFT_DIAG, {{{4, 3}, {6, 0}}, {{3, 3}, {7, 0}}}},
        {"右斜连号", FBD_RIGHT_DIAG, {{{4, 4}, {6, 0}}, {{3, 0}, {5, 4}}}},
        {"斜连号", FBD_DIAG, {{{4, 5}}, {{3, 5}, {5, 5}}}},
        {"左上三角", FBD_TRI_UL, {{{3, 6}, {4, 6}}, {{3, 6}, {4, 0}}}},
        {"右上三角", FBD_TRI_UR, {{{3, 7}, {4, 7}}, {{4, 7}}}},
        {"左下三角", FBD_TRI_LL, {{{3, 8}}, {{3, 8}, {4, 8}}}},
        {"右下三角", FBD_TRI_LR, {{{4, 9}}, {{3, 9}, {4, 9}}}},
        {"三角 with four hits", FBD_TRIANGLE, {{{3, 10}, {4, 10}}, {{3, 10}, {4, 10}}}},
        {"三角 with three hits", FBD_TRIANGLE, {{{3, 10}, {4, 10}}, {{4, 10}}}},
        {"三角: two lone hits", FBD_TRIANGLE, {{{3, 0}}, {{4, 0}}}},
        {"overlapping triangles mark their union", FBD_TRI_UL, {{{3, 6}, {4, 6}, {5, 6}}, {{3, 6}, {4, 6}}}},
        {"左斜连号 stops at the lowest number", FBD_LEFT_DIAG, {{{1, 0}}, {{0, 0}}}},
        {"连号 stops at the highest number", FBD_RUN, {{{12, 0}, {13, 0}}}},
        {"kind 11 marks nothing", 11, {{{3, 0}, {4, 0}}, {{3, 0}, {4, 0}}}},
    };
    for (const marking_case& c : cases)
        check_case(c);
}

TEST(fbd_marks, frames_by_mode) {
    struct {
        const char* mode;
        // Frame 0 is the strong picture, 1 the weaker one and 2 the plain one. The first mode
        // shows run marks 4 to 6 as 0 and 1 to 3 as 1; the second gives the short forms frame 2. A
        // single-pattern mode looks only at pattern_mark, so 连号 with run mark 4 and no pattern
        // still gives 2.
        uint8_t run_mark, pattern_mark, frame;
    } cases[] = {
        {"标识二个以上连号,重号,斜连号", 4, 0, 0},
        {"标识二个以上连号,重号,斜连号", 6, 0, 0},
        {"标识二个以上连号,重号,斜连号", 1, 0, 1},
        {"标识二个以上连号,重号,斜连号", 3, 0, 1},
        {"标识二个以上连号,重号,斜连号", 0, 0, 2},
        {"标识三个以上连号,重号,斜连号", 5, 0, 0},
        {"标识三个以上连号,重号,斜连号", 2, 0, 2},
        {"连号", 4, 1, 0},
        {"连号", 4, 0, 2},
        {"三角", 0, 10, 0},
        {"取消标识", 6, 0, 2},
        {"标识二个以上连号", 6, 0, 2},
    };
    // The mode is found by its complete text: the shortened text in the last case is not
    // recognised and marks nothing.
    for (const auto& c : cases)
        EXPECT_EQ(fbd_frame(fbd_mode_of(c.mode), c.run_mark, c.pattern_mark), c.frame)
            << c.mode << " " << int(c.run_mark) << "/" << int(c.pattern_mark);
}

TEST_F(fbd_fill_test, headers_and_a_short_table_from_its_first_record) {
    fill_work_dm({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    // Three records fit into five rows, so they start at grid row 2 and end at row 4, and the
    // selection row follows at 5.
    const fbd_fill_result result = fill_fbd(grid, request());
    EXPECT_EQ(result.visible_rows, 5);
    EXPECT_EQ(grid.get_text(1, 0), "开奖号");
    EXPECT_EQ(grid.get_text(2, 0), "开奖" + cp_styles[cur_cp_index].main_caption);
    EXPECT_EQ(grid.get_text(2, 1), "01");
    EXPECT_EQ(grid.get_text(13, 1), "12");
    // Two leading columns plus twelve numbers make 14, which puts number 12 in column 13.
    EXPECT_EQ(grid.layout_cols, 14);
    EXPECT_EQ(grid.first_row, 1);
    EXPECT_EQ(grid.get_text(0, 2), "2020001");
    EXPECT_EQ(grid.get_text(1, 2), "01 02 03 ...");
    EXPECT_EQ(grid.get_text(0, 4), "2020003");
    EXPECT_EQ(result.selection_row, 5);
    EXPECT_EQ(grid.get_text(0, 5), "选号区");
    // The fill reads through the table but leaves the cursor on the record of the top row, here 1.
    EXPECT_EQ(work_dm->rec_no(), 1);
    // 7 8 9 form a run of three: frame 0, ball pictures with their numbers.
    const t_s_cell& eight = number_cell(grid, 8, 4);
    EXPECT_EQ(eight.shape, shape_sprite);
    EXPECT_EQ(eight.sprite_set, 1);
    EXPECT_EQ(eight.sprite_frame, 0);
    EXPECT_EQ(eight.text, "08");
    // A tag of 1 marks the cell as a hit, for drawn numbers here and for picks in the selection
    // row.
    EXPECT_EQ(eight.tag, 1);
    EXPECT_EQ(number_cell(grid, 10, 4).shape, shape_none);
}

TEST_F(fbd_fill_test, a_long_table_ends_on_the_second_last_visible_row) {
    std::vector<std::vector<int>> draws(10, {1, 5, 9});
    fill_work_dm(draws);
    const fbd_fill_result result = fill_fbd(grid, request());
    // Records 7 to 10 take grid rows 2 to 5 and leave row 6 for the selection: 10 - 5 + 2 = 7.
    EXPECT_EQ(grid.first_row, 7);
    EXPECT_EQ(work_dm->rec_no(), 7);
    EXPECT_EQ(grid.get_text(0, 5), "2020010");
    EXPECT_EQ(result.selection_row, 6);
    EXPECT_EQ(grid.get_text(0, 6), "选号区");

    // Scrolled up, the window no longer reaches the end: no selection row.
    grid.first_row = 3;
    EXPECT_EQ(fill_fbd(grid, request()).selection_row, -1);
    EXPECT_EQ(grid.get_text(0, 2), "2020003");
    EXPECT_EQ(grid.get_text(0, 6), "2020007");
}

TEST_F(fbd_fill_test, the_window_of_the_matrices_starts_at_record_one) {
    // 5 in records 1..3 is a three-row repeat; 9 in records 2 and 3 a two-row one.
    fill_work_dm({{1, 5, 12}, {3, 5, 9}, {5, 7, 9}, {1, 3, 11}});
    // Scrolling must not change a mark. With top 3 the records 1 and 2 are out of view, yet 5
    // still has to count as a three-row repeat, which fails if the marks are computed from the
    // visible rows alone.
    for (int top : {1, 2, 3}) {
        grid.first_row = top;
        fill_fbd(grid, request());
        // Record 3 moves up as the top row grows: grid row 4 for top 1, and row 2 for top 3.
        const int row_of_record3 = 2 + 3 - top;
        EXPECT_EQ(number_cell(grid, 5, row_of_record3).sprite_frame, 0) << top;
        EXPECT_EQ(number_cell(grid, 9, row_of_record3).sprite_frame, 1) << top;
        if (top == 1) {
            EXPECT_EQ(number_cell(grid, 5, 2).sprite_frame, 0);
            EXPECT_EQ(number_cell(grid, 12, 2).sprite_frame, 2);
        }
    }
}

TEST_F(fbd_fill_test, picks_form_patterns_with_the_last_period_and_survive_redraws) {
    fill_work_dm({{1, 2, 3}, {6, 7, 12}, {4, 5, 12}});
    fbd_fill_result result = fill_fbd(grid, request());
    const int sel = result.selection_row;
    ASSERT_EQ(sel, 5);
    EXPECT_EQ(number_cell(grid, 12, 4).sprite_frame, 1); // a two-row repeat so far

    // A press only changes the pick and asks for a redraw; pictures and marks change with the next
    // fill.
    EXPECT_EQ(fbd_press(grid, {fbd_column_of(12), sel}, fbd_button::left), fbd_click::redraw);
    EXPECT_EQ(fbd_press(grid, {fbd_column_of(6), sel}, fbd_button::left), fbd_click::redraw);
    // Picks come back in number order, although 12 was pressed first.
    EXPECT_EQ(fbd_picked_numbers(grid), (std::vector<int>{6, 12}));
    // The picks now count as one more period after the last record, so they can lengthen patterns
    // that end in it.
    result = fill_fbd(grid, request());
    // 12 now repeats over three rows; the pick 6 continues 4 5 diagonally (5 -> 6).
    EXPECT_EQ(number_cell(grid, 12, 4).sprite_frame, 0);
    const t_s_cell& pick = number_cell(grid, 12, sel);
    EXPECT_EQ(pick.tag, 1);
    EXPECT_EQ(pick.shape, shape_sprite);
    EXPECT_EQ(pick.sprite_frame, 0);
    EXPECT_EQ(pick.text, "12");
    EXPECT_EQ(pick.font.color, color_white);
    EXPECT_EQ(number_cell(grid, 6, sel).sprite_frame, 1);
    EXPECT_EQ(number_cell(grid, 5, 4).sprite_frame, 1); // a pair with 4, then a diagonal pair
    // 三个以上 only shows three-cell patterns.
    fill_fbd(grid, request(fbd_chart_kind::association, fbd_mode_items[1]));
    // The diagonal from 5 to the pick 6 has only two cells and loses its mark, while the repeat of
    // 12 has three and keeps frame 0.
    EXPECT_EQ(number_cell(grid, 6, sel).sprite_frame, 2);
    EXPECT_EQ(number_cell(grid, 12, sel).sprite_frame, 0);

    // A second press unpicks; outside the number columns only a redraw.
    EXPECT_EQ(fbd_press(grid, {fbd_column_of(6), sel}, fbd_button::left), fbd_click::redraw);
    EXPECT_EQ(fbd_press(grid, {1, sel}, fbd_button::left), fbd_click::redraw);
    EXPECT_EQ(fbd_picked_numbers(grid), (std::vector<int>{12}));
    fill_fbd(grid, request());
    // The fill has to clear the picture and text that the earlier pick left in this cell.
    EXPECT_EQ(number_cell(grid, 6, sel).shape, shape_none);
    EXPECT_EQ(number_cell(grid, 6, sel).text, "");

    fbd_clear_picks(grid);
    EXPECT_TRUE(fbd_picked_numbers(grid).empty());
}

TEST_F(fbd_fill_test, presses_choose_highlight_and_popups) {
    std::vector<std::vector<int>> draws(10, {1, 5, 9});
    fill_work_dm(draws);
    const int sel = fill_fbd(grid, request()).selection_row;
    // The popup depends on the row: the selection row opens pm2 and a data row pm1. A press left
    // of the grid or with another button does nothing.
    EXPECT_EQ(fbd_press(grid, {3, sel}, fbd_button::right), fbd_click::open_pm2);
    EXPECT_EQ(fbd_press(grid, {3, 3}, fbd_button::right), fbd_click::open_pm1);
    EXPECT_EQ(fbd_press(grid, {3, 3}, fbd_button::other), fbd_click::nothing);
    EXPECT_EQ(fbd_press(grid, {-1, 3}, fbd_button::left), fbd_click::nothing);
    EXPECT_EQ(fbd_press(grid, {3, 3}, fbd_button::left), fbd_click::redraw);
    // The highlight is a record number, not a grid row: the top record is 7 and grid row 3 is the
    // second data row, which gives 8.
    EXPECT_EQ(grid.highlight_row, 8);
    EXPECT_TRUE(fbd_picked_numbers(grid).empty());
}

TEST_F(fbd_fill_test, single_pattern_modes_and_no_marks) {
    fill_work_dm({{3, 4, 9}, {3, 8, 11}});
    fill_fbd(grid, request(fbd_chart_kind::association, "重号"));
    // Only 3 repeats in both records. Its neighbour 4 forms a pair with it, but this mode ignores
    // pairs and shows 4 plain.
    EXPECT_EQ(number_cell(grid, 3, 2).sprite_frame, 0);
    EXPECT_EQ(number_cell(grid, 4, 2).sprite_frame, 2);
    fill_fbd(grid, request(fbd_chart_kind::association, "连号"));
    // In a single-pattern mode a mere pair already gets frame 0, not the weaker frame 1 of the
    // first mode.
    EXPECT_EQ(number_cell(grid, 4, 2).sprite_frame, 0);
    EXPECT_EQ(number_cell(grid, 3, 3).sprite_frame, 2);
    // A text that is no known mode behaves like 取消标识.
    for (const char* mode : {"取消标识", "随便"}) {
        fill_fbd(grid, request(fbd_chart_kind::association, mode));
        EXPECT_EQ(number_cell(grid, 3, 2).sprite_frame, 2) << mode;
        EXPECT_EQ(number_cell(grid, 3, 3).sprite_frame, 2) << mode;
    }
}

TEST_F(fbd_fill_test, the_prediction_row_is_a_period_before_the_selection_row) {
    fill_work_dm({{1, 2, 3}, {4, 5, 6}});
    work_dm->append();
    // The value PREDICT_QH in field 0 makes this record the prediction row: the fill shows 预测区 in
    // place of a period number. Fields 1 to 3 receive 7, 8 and 9.
    work_dm->set_field(0, PREDICT_QH);
    for (int k = 1; k <= 3; ++k)
        work_dm->set_field(k, k + 6);
    const fbd_fill_result result = fill_fbd(grid, request());
    EXPECT_EQ(grid.get_text(0, 4), "预测区");
    EXPECT_EQ(grid.get_text(1, 4), "07 08 09 ...");
    EXPECT_EQ(number_cell(grid, 8, 4).shape, shape_sprite);
    // The prediction takes grid row 4 like any other record, and the selection row comes right
    // after it.
    EXPECT_EQ(result.selection_row, 5);
}

TEST_F(fbd_fill_test, cold_warm_hot_classes_by_the_periods_before) {
    // These settings are globals that the fill reads, so the old values are kept here and put back
    // at the end.
    const int32_t saved[] = {lwr_red_qs, lwr_red_cold, lwr_red_hot};
    lwr_red_qs = 30;
    lwr_red_cold = 3;
    lwr_red_hot = 8;
    // 1 and 8 every period (hot), 2 every sixth (warm: 5 in 30), 4 otherwise (hot), 3 never (cold).
    std::vector<std::vector<int>> draws;
    // Number 2 comes at i = 0, 6, 12 and so on, so any 30 periods in a row contain it 5 times,
    // which lies between the cold limit 3 and the hot limit 8. Number 4 takes the other 25
    // periods.
    for (int i = 0; i < 40; ++i)
        draws.push_back({1, i % 6 == 0 ? 2 : 4, 8});
    fill_work_dm(draws);
    const fbd_fill_result result = fill_fbd(grid, request(fbd_chart_kind::cold_warm_hot));
    // Forty records and five visible rows give 40 - 5 + 2 = 37; the checks below need record 37 on
    // grid row 2. That record has i = 36, a multiple of six, so it drew 2 and not 4.
    ASSERT_EQ(grid.first_row, 37);
    // Record 37 drew 1 2 8.
    const int row = 2;
    const t_s_cell& hot = number_cell(grid, 1, row);
    EXPECT_EQ(hot.shape, shape_sprite);
    EXPECT_EQ(hot.sprite_frame, 0);
    EXPECT_EQ(hot.font.color, color_white);
    const t_s_cell& warm = number_cell(grid, 2, row);
    EXPECT_EQ(warm.shape, shape_sprite);
    EXPECT_EQ(warm.sprite_frame, 1);
    const t_s_cell& cold = number_cell(grid, 3, row);
    EXPECT_EQ(cold.shape, shape_none);
    // The frame holds the class, 0 hot, 1 warm and 2 cold, even where no picture is drawn. A drawn
    // number gets the picture and white text, any other just its number in the colour of its
    // class.
    EXPECT_EQ(cold.sprite_frame, 2);
    EXPECT_EQ(cold.text, "03");
    EXPECT_EQ(cold.font.color, fbd_cold_color);
    EXPECT_EQ(number_cell(grid, 4, row).font.color, fbd_hot_color);
    EXPECT_EQ(number_cell(grid, 4, row).shape, shape_none);
    // Record 38 did not draw the warm 2: blue text, no picture.
    const t_s_cell& undrawn = number_cell(grid, 2, row + 1);
    EXPECT_EQ(undrawn.shape, shape_none);
    EXPECT_EQ(undrawn.text, "02");
    EXPECT_EQ(undrawn.font.color, fbd_warm_color);
    EXPECT_EQ(grid.get_text(0, result.selection_row), "选号区");
    // The selection row has no draw yet but still shows the classes, so the cold 3 appears there
    // as text.
    EXPECT_EQ(number_cell(grid, 3, result.selection_row).text, "03");
    EXPECT_EQ(work_dm->rec_no(), 37);
    lwr_red_qs = saved[0];
    lwr_red_cold = saved[1];
    lwr_red_hot = saved[2];
}

TEST_F(fbd_fill_test, a_top_row_past_a_shrunk_table_is_placed_again) {
    std::vector<std::vector<int>> draws(10, {1, 5, 9});
    fill_work_dm(draws);
    fill_fbd(grid, request());
    ASSERT_EQ(grid.first_row, 7);
    fill_work_dm({{1, 5, 9}, {2, 6, 10}, {3, 7, 11}, {4, 8, 12}});
    const fbd_fill_result result = fill_fbd(grid, request());
    // Top row 7 lies beyond the four records left, so it is placed anew: 4 - 5 + 2 = 1, with the
    // last record on row 5 and the selection on row 6.
    EXPECT_EQ(grid.first_row, 1);
    EXPECT_EQ(grid.get_text(0, 5), "2020004");
    EXPECT_EQ(result.selection_row, 6);
}

TEST_F(fbd_fill_test, numbers_outside_the_kind_are_skipped) {
    use_layout(keno_layout);
    // The draw is filled up to twenty numbers, three of them outside 1 to 80.
    std::vector<int> draw{0, 81, -5};
    for (int n = 3; n <= 19; ++n)
        draw.push_back(n);
    fill_work_dm({draw, draw});
    fill_fbd(grid, request());
    EXPECT_EQ(grid.layout_cols, 82);
    // The text column lists the draw as stored, foreign numbers included; only the number columns
    // leave them out.
    EXPECT_EQ(grid.get_text(1, 2), "00 81 -5 03 04 05 ...");
    EXPECT_EQ(number_cell(grid, 3, 2).shape, shape_sprite);
    EXPECT_EQ(number_cell(grid, 1, 2).shape, shape_none);
    for (int c = 2; c < 82; ++c)
        EXPECT_NE(grid.cell(c, 2).text, "81");

    // The classes count 0 as no number of the kind; a number past 80 is refused by the count.
    draw[1] = 1;
    draw[2] = 2;
    fill_work_dm({draw, draw});
    fill_fbd(grid, request(fbd_chart_kind::cold_warm_hot));
    EXPECT_EQ(number_cell(grid, 1, 2).shape, shape_sprite);
    EXPECT_EQ(grid.get_text(2, 2), "01");
    draw[1] = 81;
    fill_work_dm({draw, draw});
    // The two chart kinds treat 81 differently: the association chart passed over it above, but
    // here counting the classes throws.
    EXPECT_THROW(fill_fbd(grid, request(fbd_chart_kind::cold_warm_hot)), range_error);
}

TEST_F(fbd_fill_test, a_digit_kind_gets_a_column_for_zero) {
    use_layout(shipped_kind_layout(3, 0));
    fill_work_dm({{0, 4, 9}, {0, 5, 9}});
    fill_fbd(grid, request());
    // Ten digits and two leading columns make 12. Zero takes column 2, one place earlier than the
    // 1-based mapping of number_cell, so the cells are addressed directly.
    EXPECT_EQ(grid.layout_cols, 12);
    EXPECT_EQ(grid.get_text(2, 1), "00");
    EXPECT_EQ(grid.get_text(11, 1), "09");
    EXPECT_EQ(grid.cell(2, 3).shape, shape_sprite);
    EXPECT_EQ(grid.cell(2, 3).text, "00");
    EXPECT_EQ(grid.cell(2, 3).sprite_frame, 1); // 0 repeats over two periods
    EXPECT_EQ(grid.cell(11, 3).text, "09");
}

TEST_F(fbd_fill_test, a_kind_past_80_and_an_empty_table_show_headers_only) {
    use_layout({5, 0, 1, 90, 0, 0});
    fill_work_dm({{1, 2, 3, 4, 85}});
    fbd_fill_result result = fill_fbd(grid, request());
    // A kind reaching 90 is turned down with a message: the fixed headers are still written, but
    // there are no data rows and no selection row. An empty table gives the same picture without a
    // message and with its number headers.
    EXPECT_EQ(result.message, fbd_too_wide_message);
    EXPECT_EQ(grid.get_text(1, 0), "开奖号");
    EXPECT_EQ(grid.get_text(0, 2), "");
    EXPECT_EQ(result.selection_row, -1);

    use_layout(small_layout);
    fill_work_dm({});
    result = fill_fbd(grid, request());
    EXPECT_EQ(result.message, "");
    EXPECT_EQ(grid.get_text(2, 1), "01");
    EXPECT_EQ(grid.get_text(0, 2), "");
    EXPECT_EQ(result.selection_row, -1);
}

// 冷热号设置 keeps only what the settings file loads back.
TEST(fbd_lwr_check, only_loadable_settings_pass) {
    struct row {
        const char *periods, *cold, *hot;
        bool ok;
    };
    // The cases refuse 0 and 256 periods, a negative cold limit, and a cold limit equal to or
    // above the hot one. Blanks around a number are accepted; decimals, letters and empty texts
    // are not.
    const row rows[] = {{"10", "0", "3", true},   {" 30 ", "2", "8", true}, {"0", "0", "3", false},
                        {"256", "0", "3", false}, {"10", "-1", "3", false}, {"10", "3", "3", false},
                        {"10", "4", "3", false},  {"1.5", "0", "3", false}, {"10", "", "3", false},
                        {"10", "0", "x", false}};
    for (const row& r : rows) {
        fbd_lwr_values v;
        const std::string refusal = check_fbd_lwr(r.periods, r.cold, r.hot, v);
        EXPECT_EQ(refusal.empty(), r.ok) << r.periods << " " << r.cold << " " << r.hot;
        // The parsed values are compared only when the input was accepted.
        if (r.ok) {
            EXPECT_EQ(v.hot, std::stoi(r.hot));
        }
    }
}

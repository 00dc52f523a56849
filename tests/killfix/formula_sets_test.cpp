/*
 * Checks how formula lists and result grids leave and enter the program as text. Grids built by
 * hand go through the text and spreadsheet exports, while lists of lines go through a GBK file or
 * into the slots of a formula table. Files land in the fixture's temporary folder, but imports
 * change shared tables, so each import case first fills its scheme with known texts.
 */
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "killfix/formula_sets.h"
#include "killfix_support.h"
#include "test_env.h"

namespace {

class formula_sets_test : public killfix_test {
protected:
    std::string path(const char* name) const { return data.path() + "/" + name; }
};

TEST_F(formula_sets_test, text_exports_align_the_prediction_row_and_cut_cells) {
    const std::vector<hand_row> rows = {{"2020001", {"03    正确", "11"}}, {"预测期", {"05", "7"}}};
    // The cell "03    正确" is cut to 03, and five blanks follow a cell whatever its length, so 7
    // ends one column short of 11. The period takes nine GBK columns: seven digits and two blanks,
    // or three two-byte characters and three blanks.
    EXPECT_EQ(text_export_lines(tdsh_tab::lmsh, hand_grid(tdsh_tab::lmsh, rows), 1, 2),
              (std::vector<std::string>{" 期 数 公式1 公式2 ", "2020001  03     11     ",
                                        "预测期   05     7     "}));
    const std::vector<hand_row> tails = {{"2020001", {"3    正确", "9"}}, {"预测期", {"4", "0"}}};
    // Cells of this tab get six blanks, so one digit fills the seven columns that two digits and
    // five blanks fill above.
    EXPECT_EQ(text_export_lines(tdsh_tab::hmsw, hand_grid(tdsh_tab::hmsw, tails), 1, 2),
              (std::vector<std::string>{" 期 数 公式1 公式2 ", "2020001  3      9      ",
                                        "预测期   4      0      "}));
}

TEST_F(formula_sets_test, text_files_are_gbk_with_crlf_lines) {
    write_text_lines(path("a.txt"), {"预测期", "", "z_hz%3"});
    // The raw bytes are compared because a wrong encoding used for both writing and reading would
    // still round-trip.
    EXPECT_EQ(read_file_bytes(path("a.txt")), utf8_to_gbk("预测期\r\n\r\nz_hz%3\r\n"));
    EXPECT_EQ(read_formula_set(path("a.txt")), (std::vector<std::string>{"预测期", "", "z_hz%3"}));
    EXPECT_EQ(read_formula_set(path("a.txt"), 2), (std::vector<std::string>{"预测期", ""}));
    EXPECT_THROW(read_formula_set(path("missing.txt")), std::exception);
}

TEST_F(formula_sets_test, an_import_fills_slots_from_the_first_and_gives_the_count) {
    struct row {
        tdsh_tab tab;
        std::vector<std::string> lines;
        std::optional<int32_t> count;
        std::vector<std::string> slots; // slots 1.. after the import
    };
    const row cases[] = {
        // Five lines on 蓝码杀号: slots 6.. keep their formulas.
        {tdsh_tab::lmsh, {"a", "b", "c", "d", "e"}, 5, {"a", "b", "c", "d", "e", "old6", "old7"}},
        // Empty lines on 不定位杀号 are skipped and the rest move up.
        {tdsh_tab::hmsh, {"A", "  ", "B"}, 2, {"A", "B", "old3"}},
        // Every other tab stores every line.
        {tdsh_tab::hmtd, {"A", "", "B"}, 3, {"A", "", "B", "old4"}},
        // A file without lines changes nothing.
        {tdsh_tab::lmsh, {}, std::nullopt, {"old1", "old2"}},
        {tdsh_tab::hmsh, {"", " "}, std::nullopt, {"old1", "old2"}},
    };
    for (const row& c : cases) {
        ttdsh_fa_table& table = *tab_info(c.tab).table;
        // Slot i holds old(i+1), so after two stored lines the third slot must still read old3.
        // Refilling also wipes what an earlier case left in the same table.
        for (int32_t i = 0; i < table.capacity(); ++i)
            table.slot(2, i) = "old" + std::to_string(i + 1);
        EXPECT_EQ(import_formula_set(c.tab, table, 2, c.lines), c.count);
        for (size_t i = 0; i < c.slots.size(); ++i)
            EXPECT_EQ(table.slot(2, static_cast<int32_t>(i)), c.slots[i]) << i;
        EXPECT_EQ(table.slot(1, 0), "");
    }
    // A file longer than the table: its first lines only.
    std::vector<std::string> many(15, "x");
    EXPECT_EQ(import_formula_set(tdsh_tab::fqtd, fqtd_fa_texts, 0, many), 10);
}

TEST_F(formula_sets_test, a_formula_group_is_the_first_formulas_of_the_scheme) {
    for (int32_t i = 0; i < 80; ++i)
        hmsh_fa_texts.slot(4, i) = i == 2 ? "" : "f" + std::to_string(i + 1);
    EXPECT_EQ(formula_group_lines(hmsh_fa_texts, 4, 5),
              (std::vector<std::string>{"f1", "f2", "", "f4", "f5"}));
    // The empty third formula still counts as a line, which keeps line k tied to formula k.
    EXPECT_EQ(formula_group_lines(hmsh_fa_texts, 4, 80).size(), 80u);
}

TEST_F(formula_sets_test, the_spreadsheet_table_is_the_grid_without_right_marks) {
    // One period row makes five grid rows: captions, 2020001, the prediction row, a second caption
    // row and the rates.
    tdsh_grid g = hand_grid(tdsh_tab::hmsh, {{"2020001", {"07    正确", "12"}}, {"预测期", {"05", "33"}}});
    g.at(0, 3) = "公式1";
    g.at(g.rows - 1, 3) = "50.0%";
    const auto table = grid_export_table(g);
    ASSERT_EQ(table.size(), static_cast<size_t>(g.rows));
    EXPECT_EQ(table[0][3], "公式1");
    EXPECT_EQ(table[1][1], "2020001");
    EXPECT_EQ(table[1][3], "07");
    EXPECT_EQ(table[1][4], "12");
    EXPECT_EQ(table[2][1], "预测期");
    EXPECT_EQ(table[static_cast<size_t>(g.rows) - 1][1], "正确率");
    EXPECT_EQ(table[static_cast<size_t>(g.rows) - 1][3], "50.0%");
}

} // namespace

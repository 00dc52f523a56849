// On the real keno history every drawn cell and statistic of the vertical trend chart equals what
// the back-walking statistics give when run for that cell alone.
#include <gtest/gtest.h>

#include "core/draw/cp_styles.h"
#include "core/globals.h"
#include "formula/compile/compiler.h"
#include "formula/walks/formula_walks.h"
#include "formula/walks/hit_walks.h"
#include "history_fixture.h"
#include "trend/chart_model.h"
#include "trend/ver_zsd_builder.h"
#include "vertical_chart_fixture.h"

namespace {

// Fixed width per byte, so the layout does not depend on an installed font.
int32_t width_of(const std::string& s) {
    return 7 * static_cast<int32_t>(s.size());
}

// Twenty columns: trends over numbers, sums and tails (with and without features), one
// distribution of the first five numbers.
tgrid_item keno_chart() {
    tgrid_item chart;
    // Rows with feature 0 give their value range in from and to. Rows with a feature leave both at
    // 0, and check_build reads the range actually used from the built column.
    const struct {
        const char* formula;
        int from, to, feature;
    } trends[] = {
        {"z_num1", 1, 12, 0},   {"z_num2", 3, 20, 0},    {"z_hz%10", 0, 9, 0},   {"z_num20", 70, 80, 0},
        {"z_num3", 0, 0, 1},    {"z_num4", 0, 0, 2},     {"z_num5", 0, 0, 3},    {"z_num6", 0, 0, 4},
        {"z_num7", 0, 0, 5},    {"z_num8", 0, 0, 6},     {"z_num9", 0, 0, 7},    {"z_num10%9", 0, 0, 8},
        {"z_num11%7", 0, 0, 9}, {"z_num12%5", 0, 0, 10}, {"z_hz%13", 2, 10, 0},  {"z_num13", 10, 30, 0},
        {"z_num14%4", 0, 3, 0}, {"z_num15", 20, 40, 0},  {"z_num16%6", 1, 5, 0},
    };
    for (const auto& t : trends) {
        titem_data_info c = chart_column(t.formula, t.formula, 1, t.from, t.to);
        c.tzstyle = static_cast<uint8_t>(t.feature);
        c.bln_showylz = c.bln_showcyli = c.bln_drawlinkline = true;
        chart.columns.push_back(c);
    }
    titem_data_info spread = chart_column("分布", "z_num1", 2, 1, 40);
    // The parts are separated by backslashes: five number formulas, then z_num1%7 as the colour
    // formula.
    spread.str_b = "z_num1\\z_num2\\z_num3\\z_num4\\z_num5\\z_num1%7";
    spread.bln_showylz = spread.bln_showcyli = true;
    chart.columns.push_back(spread);
    return chart;
}

class ver_zsd_walks : public ::testing::Test {
protected:
    // Runs once before the first test and sets records, which SetUp needs to cover the whole
    // table.
    static void SetUpTestSuite() {
        create_formula_engine();
        use_layout(keno_layout);
        records = fill_work_dm_from_csv("kl8/kuaile8.csv");
    }
    void SetUp() override {
        use_layout(keno_layout);
        cp_styles[cur_cp_index].lotto_type = 1;
        fill_work_dm_from_csv("kl8/kuaile8.csv");
        def = keno_chart();
        // The stored values over the whole table go into fields 30.. for the field walks.
        ver_zsd_chart all;
        // Prepared from the first to the last record, so values[rec - 1] exists for each record;
        // records count from 1 and the vector from 0.
        all.prepare(&def, period(1), period(records));
        for (int i = 0; i < 19; ++i)
            for (int32_t rec = 1; rec <= records; ++rec) {
                work_dm->set_rec_no(rec);
                work_dm->edit();
                // Trend column i goes to field 30 + i, so the 19 trends fill fields 30 to 48.
                // check_build uses the same offset. The distribution has no single value per
                // record and is walked through its formulas instead.
                work_dm->set_field(30 + i, all.columns()[size_t(i)].values[size_t(rec - 1)]);
            }
        for (const std::string& f : read_distribution_command(def.columns[19].str_b).value_formulas)
            spread_trees.push_back(compile_or_empty(f));
        // spread holds plain pointers into the trees owned by spread_trees, so the two must live
        // and change together.
        for (const tbtree_handle& t : spread_trees)
            spread.push_back(t.get());
    }
    static std::string period(int32_t rec) { return std::to_string(work_dm->record(rec).fields[0]); }

    // Every period row, selection row and statistics row of the last build against the walks.
    void check_build(const ver_zsd_chart& chart) {
        const t_s_grid& g = chart.grid();
        const int32_t from = chart.from_record(), to = chart.to_record();
        // Indexed by the value itself. The ranges given in keno_chart end at 80 at the latest, so
        // 100 entries leave room.
        std::vector<int32_t> last(100);
        for (size_t i = 0; i < chart.columns().size(); ++i) {
            const ver_zsd_column& c = chart.columns()[i];
            const int32_t field = 30 + static_cast<int32_t>(i);
            const bool by_field = c.kind == GRID_KIND_TREND;
            const int32_t n = by_field ? 1 : static_cast<int32_t>(spread.size());
            // The walks start at the table's current record and go back, so the cursor has to be
            // placed before each group of them.
            work_dm->set_rec_no(to);
            if (by_field)
                field_last_hit_recnos(last, to, field, c.lo, c.hi);
            else
                formula_last_hit_recnos(last, to, spread, n, c.lo, c.hi);
            int32_t row = 2;
            // Rows 0 and 1 are headings. The loop ends at the last period or at the bottom of the
            // grid, whichever comes first, and row then points just below the periods.
            for (int32_t rec = chart.first_shown(); rec <= to && row < g.layout_rows; ++rec, ++row) {
                work_dm->set_rec_no(rec);
                for (int32_t u = c.lo; u <= c.hi; ++u) {
                    const t_s_cell& cell = g.cell(c.cell_of(u), row);
                    // An omission of 0 means the value was hit in this very record. Such a cell is
                    // tagged 1, and the others show how many periods they have waited.
                    const int32_t o = by_field ? field_omission_back(u, field, from, c.lo, c.hi)
                                               : formula_omission_back(u, spread, n, from);
                    SCOPED_TRACE(testing::Message() << "column " << i << " record " << rec << " value " << u);
                    EXPECT_EQ(cell.tag, o == 0 ? 1 : 0);
                    if (o != 0) {
                        EXPECT_EQ(cell.text, std::to_string(o));
                        // The bar covers the periods after the value's last hit in the window.
                        // With a last hit at record 90, the cell of record 95 has the bar colour
                        // and that of record 85 does not.
                        EXPECT_EQ(cell.background == ver_zsd_bar_colour, last[size_t(u)] < rec);
                    }
                }
            }
            // When the periods fill the grid there is no room for the selection row or statistics,
            // as can happen when an early part of a long window is shown.
            if (row >= g.layout_rows)
                continue;
            EXPECT_EQ(g.get_text(0, row), "选号区");
            // The loop above left the cursor on the last row it checked, and the statistics must
            // look back from the end of the window.
            work_dm->set_rec_no(to);
            for (int32_t u = c.lo; u <= c.hi; ++u) {
                int32_t count, longest, mean, current, run;
                if (by_field) {
                    count = count_field_hits_back(u, field, from, c.lo, c.hi);
                    field_omission_stats_back(u, field, from, c.lo, c.hi, longest, mean);
                    current = field_omission_back(u, field, from, c.lo, c.hi);
                    run = max_field_hit_run_back(u, field, from, c.lo, c.hi);
                } else {
                    count = count_formula_hits_back(u, spread, n, from);
                    formula_omission_stats_back(u, spread, n, from, longest, mean);
                    current = formula_omission_back(u, spread, n, from);
                    run = max_formula_hit_run_back(u, spread, n, from);
                }
                // Listed in the order of the rows below the selection row. A value without a hit
                // in the window must show 0 as its longest run, whatever the walk returns.
                const int32_t expected[] = {count, longest, mean, current, count == 0 ? 0 : run};
                for (int k = 0; k < 5 && row + 1 + k < g.layout_rows; ++k)
                    EXPECT_EQ(g.get_text(c.cell_of(u), row + 1 + k), std::to_string(expected[k]))
                        << "column " << i << " value " << u << " statistic " << k;
            }
        }
    }

    static int32_t records;
    tgrid_item def;
    std::vector<tbtree_handle> spread_trees;
    std::vector<tbtreenode*> spread;
};

int32_t ver_zsd_walks::records = 0;

} // namespace

TEST_F(ver_zsd_walks, every_cell_equals_its_walk) {
    // Makes sure that the 100-period window and the full one are really different cases.
    ASSERT_GT(records, 1000);
    const ver_zsd_picture picture{3000, 20 + 40 + 20 * 78, 20, width_of};
    for (int32_t length : {100, records}) {
        ver_zsd_chart chart;
        // Both windows end at the last record. Length 100 starts at records - 99, and the full
        // length starts at record 1.
        chart.prepare(&def, period(records - length + 1), period(records));
        // The end of the window with the summary rows, its start, and a middle part.
        for (int32_t first : {0, records - length + 1, records - length / 2}) {
            // Must come before build(), which draws from this record on. With length 100 the
            // middle start is records - 50, which leaves 51 periods to show.
            chart.set_first_shown(first);
            chart.build(picture);
            ASSERT_TRUE(chart.has_grid());
            check_build(chart);
        }
    }
}

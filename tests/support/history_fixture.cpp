/*
 * Puts the engine's shared globals and the working table work_dm into a known state for a test. A
 * layout goes into the globals first, then the draws become records with the period in column 0
 * and the numbers from column 1. The draws come from literal lists, a computed pattern or history
 * files of the test data. The csv road fills the table alone, so its caller sets the layout with
 * use_layout. Copies of the cursor and the records let a test compare the table before and after
 * the code it checks.
 */
#include "history_fixture.h"

#include <cstring>
#include <fstream>

#include "core/draw/zone_tables.h"
#include "core/globals.h"
#include "test_env.h"

void use_layout(const kind_layout& l) {
    cp_main_count = l.main_count;
    cp_sub_count = l.sub_count;
    main_min = l.main_min;
    main_max = l.main_max;
    sub_min = l.sub_min;
    sub_max = l.sub_max;
    cp_has_sub = l.sub_count > 0;
    main_count = l.main_count;
    sub_count = l.sub_count;
    // Built last, because the tables derive from the counts and ranges set above.
    build_zone_tables();
}

void fill_work_dm(const std::vector<std::vector<int>>& draws, int first_period) {
    t_s_dm& dm = *work_dm;
    dm.reset();
    for (size_t i = 0; i < draws.size(); ++i) {
        dm.append();
        for (int c = 0; c < DM_FIELD_COUNT; ++c)
            dm.set_field(c, 0);
        dm.set_field(0, first_period + static_cast<int>(i));
        // Column 0 holds the period, hence the shift by one: a 5+2 draw fills columns 1..7, its
        // second area in 6 and 7.
        for (size_t k = 0; k < draws[i].size(); ++k)
            dm.set_field(static_cast<int>(k) + 1, draws[i][k]);
        dm.set_text("2020-01-01");
    }
}

void use_small_dlt_history(int first_period) {
    use_layout(dlt_layout);
    fill_work_dm({{1, 2, 3, 4, 5, 1, 2},
                  {3, 8, 12, 20, 31, 4, 5},
                  {2, 9, 14, 22, 35, 1, 12},
                  {5, 8, 11, 16, 29, 3, 3},
                  {1, 8, 13, 21, 30, 6, 7},
                  {3, 10, 11, 25, 34, 2, 9}},
                 first_period);
}

void use_four_dlt_draws() {
    use_layout(dlt_layout);
    fill_work_dm({{3, 10, 22, 30, 35, 2, 7},
                  {4, 10, 21, 30, 33, 3, 7},
                  {1, 4, 22, 25, 35, 2, 11},
                  {5, 10, 22, 28, 34, 3, 12}});
}

cursor_state cursor_now() {
    return {work_dm->rec_no(), work_dm->bof(), work_dm->eof(), work_dm->get_state()};
}

std::vector<tdm_rec> records_of(const t_s_dm& dm) {
    std::vector<tdm_rec> r;
    for (int32_t i = 1; i <= dm.record_count(); ++i)
        r.push_back(dm.record(i));
    return r;
}

bool same_records(const std::vector<tdm_rec>& a, const std::vector<tdm_rec>& b) {
    // The sizes are compared first, so memcmp never reads past the shorter list. It compares whole
    // records byte by byte, not just the numbers.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(tdm_rec)) == 0;
}

int fill_work_dm_from_csv(const std::string& relative, int n) {
    temp_folder dir;
    std::string rec = dir.file("history.rec");
    write_draw_file_from_csv(test_data_path(relative), rec);
    t_s_dm& dm = *work_dm;
    dm.set_file_name(rec);
    dm.load_from_file();
    // Cutting from the end keeps the oldest n draws; 0 empties the table and an n above the count
    // deletes nothing.
    if (n >= 0)
        while (dm.record_count() > n) {
            dm.last();
            dm.delete_record(false);
        }
    // The temporary folder is removed on return, so the table gives up its path into it here.
    dm.set_file_name("");
    dm.last();
    return dm.record_count();
}

kind_layout shipped_kind_layout(int main_count, int sub_count) {
    if (main_count == 3 && sub_count == 0)
        return {3, 0, 0, 9, 0, 0};
    if (main_count == 20)
        return keno_layout;
    return main_count == 6 ? ssq_layout : dlt_layout;
}

std::vector<std::vector<int>> spread_draws(const kind_layout& k) {
    std::vector<std::vector<int>> draws;
    for (int d = 0; d < 12; ++d) {
        std::vector<int> row;
        // The remainder keeps numbers in range but not ascending: for 5+2, d = 11 gives 21 25 29
        // 33 2.
        for (int i = 0; i < k.main_count; ++i)
            row.push_back(k.main_min == 0 ? (d * 3 + i * 7) % 10 : k.main_min + (d * 5 + i * 4) % k.main_max);
        for (int i = 0; i < k.sub_count; ++i)
            row.push_back(k.sub_min + (d + i * 5) % k.sub_max);
        draws.push_back(row);
    }
    return draws;
}

int use_fc3d_history(int n) {
    use_layout(shipped_kind_layout(3, 0));
    std::ifstream in(test_data_path("fc3d/fc3d2000.txt"));
    t_s_dm& dm = *work_dm;
    dm.reset();
    int period, a, b, c;
    std::string date;
    // The count is tested before the read, so n = 0 takes nothing; a file that cannot be read
    // leaves the table empty and returns 0.
    while (dm.record_count() < n && in >> period >> date >> a >> b >> c) {
        dm.append();
        for (int f = 0; f < DM_FIELD_COUNT; ++f)
            dm.set_field(f, 0);
        dm.set_field(0, period);
        dm.set_field(1, a);
        dm.set_field(2, b);
        dm.set_field(3, c);
        dm.set_text(date);
    }
    return dm.record_count();
}

void use_spread_history(const kind_layout& layout, int periods) {
    use_layout(layout);
    const std::vector<std::vector<int>> spread = spread_draws(layout);
    std::vector<std::vector<int>> draws;
    for (int r = 0; r < periods; ++r)
        draws.push_back(spread[static_cast<size_t>(r) % spread.size()]);
    fill_work_dm(draws);
}

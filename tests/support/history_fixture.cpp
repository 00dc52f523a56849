#include "history_fixture.h"

#include "core/globals.h"
#include "core/zone_tables.h"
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
        for (size_t k = 0; k < draws[i].size(); ++k)
            dm.set_field(static_cast<int>(k) + 1, draws[i][k]);
        dm.set_text("2020-01-01");
    }
}

int fill_work_dm_from_csv(const std::string& shared_relative, int n) {
    return fill_work_dm_from_csv_file(shared_data_path(shared_relative), n);
}

int fill_work_dm_from_csv_file(const std::string& csv_path, int n) {
    temp_folder dir;
    std::string rec = dir.file("history.rec");
    write_draw_file_from_csv(csv_path, rec);
    t_s_dm& dm = *work_dm;
    dm.set_file_name(rec);
    dm.load_from_file();
    if (n >= 0)
        while (dm.record_count() > n) {
            dm.last();
            dm.delete_record(false);
        }
    dm.set_file_name("");
    dm.last();
    return dm.record_count();
}

#include "core/draw/working_table.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/draw/datainfo.h"
#include "core/draw/draw_table.h"
#include "core/globals.h"

namespace {

// Appends to target a copy of the current record of source: period, numbers of the working
// layout and text. The free columns are zeroed so no stale value of a reused slot shows through.
void append_draw_copy(const t_s_dm& source, t_s_dm& target) {
    target.append();
    for (int c = 0; c < DM_FIELD_COUNT; ++c)
        target.set_field(c, 0);
    target.set_field(0, source.field(0));
    for (int c = 1; c <= main_count + sub_count; ++c)
        target.set_field(c, source.field(c));
    target.set_text_short(source.get_text_short());
}

// Whether the current record of dm holds a number outside the current kind's ranges; such a
// draw stays in the file but never reaches the working table, which indexes with its numbers.
bool draw_out_of_range(const t_s_dm& dm) {
    const tcpstyle& kind = cp_styles[cur_cp_index];
    auto outside = [&](int first, int count, int lo, int hi) {
        for (int c = first; c < first + count; ++c)
            if (dm.field(c) < lo || dm.field(c) > hi)
                return true;
        return false;
    };
    return outside(1, cp_main_count, kind.main_min, kind.main_max) ||
           outside(cp_main_count + 1, cp_sub_count, kind.sub_min, kind.sub_max);
}

const tcpdatainfotype& cur_play() {
    return cp_datainfo.cp[cur_cp_index];
}

} // namespace

std::string raw_history_path(int kind) {
    return data_path("database/basedata") + std::to_string(kind) + ".rec";
}

void open_draw_tables() {
    for (t_s_dm* dm : {raw_dm, gap_src_dm, &main_work_dm(), spare_dm, bh_map_dm, bh_tmp_dm})
        dm->reset();
}

void load_raw_history() {
    raw_dm->set_file_name(raw_history_path(cur_cp_index));
    raw_dm->load_from_file();
}

void prepare_working_data() {
    t_s_dm& raw = *raw_dm;
    t_s_dm& work = *work_dm;
    if (!raw.is_empty()) {
        raw.last();
        if (raw.field(0) == PREDICT_QH)
            raw.delete_record(false); // the file keeps it until the history is next saved
    }
    auto placeholder = [&] {
        work.clear(false);
        work.append();
        for (int c = 0; c < DM_FIELD_COUNT; ++c)
            work.set_field(c, 0);
        work.set_field(0, 1);
        main_count = cp_main_count;
        for (int c = 1; c <= main_count; ++c)
            work.set_field(c, c);
        work.set_text("");
    };
    if (raw.is_empty()) {
        placeholder();
        return;
    }
    copy_history_to_work();
    if (work.is_empty()) { // every draw is out of range
        placeholder();
        return;
    }
    apply_jgcl();
    sort_numbers_in_draws();
    // Callers find the cursor on the last record; the sort already left it there.
    if (cur_play().b_permstyle != 1)
        work.last();
}

void copy_history_to_work() {
    t_s_dm& raw = *raw_dm;
    t_s_dm& work = *work_dm;
    raw.first();
    work.clear(false);
    main_count = cp_main_count;
    sub_count = cp_sub_count;
    const tcpstyle& kind = cp_styles[cur_cp_index];
    main_min = kind.main_min;
    main_max = kind.main_max;
    sub_min = kind.sub_min;
    sub_max = kind.sub_max;
    while (!raw.eof()) {
        if (!draw_out_of_range(raw))
            append_draw_copy(raw, work);
        raw.next();
    }
}

std::vector<int32_t> out_of_range_periods() {
    t_s_dm& raw = *raw_dm;
    std::vector<int32_t> periods;
    const int32_t keep = raw.rec_no();
    for (raw.first(); !raw.eof(); raw.next())
        if (raw.field(0) != PREDICT_QH && draw_out_of_range(raw))
            periods.push_back(raw.field(0));
    raw.set_rec_no(keep);
    return periods;
}

std::string out_of_range_message(const std::string& path, const std::vector<int32_t>& periods) {
    std::string list;
    for (int32_t p : periods)
        list += (list.empty() ? "" : "、") + std::to_string(p);
    return "开奖数据文件 " + path + " 中第 " + list +
           " 期的号码超出本彩种的号码范围，这些期未参与分析，文件保持原样。请在开奖数据编辑中修正。";
}

void apply_jgcl() {
    t_s_dm& work = *work_dm;
    t_s_dm& src = *gap_src_dm;
    const tcpdatainfotype& play = cur_play();
    work.first();
    src.clear(false);
    auto copy_work_to_src = [&] {
        for (work.first(); !work.eof(); work.next())
            append_draw_copy(work, src);
    };
    if (play.b_jgcl_style == 1 && play.i_jgcl_qs >= 1) {
        copy_work_to_src();
        int64_t step = int64_t(play.i_jgcl_qs) + 1;
        int64_t count = src.record_count();
        int64_t start = count % step + 1 + play.i_jgcl_offset;
        // A start beyond either end begins at the first record.
        if (start > count || start < 1)
            start = 1;
        src.set_rec_no(static_cast<int32_t>(start));
        work.clear(false);
        int32_t move = static_cast<int32_t>(std::min<int64_t>(step, INT32_MAX));
        while (!src.eof()) {
            append_draw_copy(src, work);
            src.move_by(move);
        }
    } else if (play.b_jgcl_style == 2) {
        copy_work_to_src();
        work.clear(false);
        for (src.first(); !src.eof(); src.next())
            if (src.field(0) % 10 == play.b_jgcl_qwh)
                append_draw_copy(src, work);
    }
}

void sort_numbers_in_draws() {
    t_s_dm& work = *work_dm;
    if (cur_play().b_permstyle != 1)
        return;
    int32_t numbers[DM_FIELD_COUNT];
    for (work.first(); !work.eof(); work.next()) {
        for (int c = 1; c <= main_count; ++c)
            numbers[c] = work.field(c);
        std::sort(numbers + 1, numbers + 1 + main_count);
        work.edit();
        for (int c = 1; c <= main_count; ++c)
            work.set_field(c, numbers[c]);
    }
}

void after_data_edit_hook() {}

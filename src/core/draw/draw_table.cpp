/*
 * Keeps the draw history in memory as fixed-size records, filled from a headerless file and
 * written back sorted by period. Slot 0 stays unused, so a record number is also its index. One
 * cursor, with start and end flags and a state, is shared by moving, editing and key search:
 * set_field changes a record only in edit state, and goto_key searches only after set_key. Methods
 * that add or remove records go through set_record_count, which resizes the slots and pulls the
 * cursor back. Searches by period rely on ascending order, which saving restores.
 */
#include "core/draw/draw_table.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

#include "core/messages.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/unreadable_file.h"

// The length byte sits at 204, right after 51 fields of 4 bytes; the text fills 205 to 244 and the
// padding 245 to 247. All 40 text bytes are written, even those past text_len. A period of 258
// gives the bytes 2, 1, 0, 0.
void encode_dm_rec(const tdm_rec& rec, unsigned char* out) {
    for (int i = 0; i < DM_FIELD_COUNT; ++i) {
        uint32_t v = static_cast<uint32_t>(rec.fields[i]);
        out[i * 4] = v & 0xFF;
        out[i * 4 + 1] = (v >> 8) & 0xFF;
        out[i * 4 + 2] = (v >> 16) & 0xFF;
        out[i * 4 + 3] = (v >> 24) & 0xFF;
    }
    out[204] = rec.text_len;
    std::memcpy(out + 205, rec.text, DM_TEXT_MAX);
    std::memcpy(out + 245, rec.pad, 3);
}

void decode_dm_rec(const unsigned char* in, tdm_rec& rec) {
    for (int i = 0; i < DM_FIELD_COUNT; ++i) {
        // Each byte is widened to unsigned before its shift, since a byte of 128 or more shifted
        // by 24 would not fit a signed int.
        uint32_t v = uint32_t(in[i * 4]) | uint32_t(in[i * 4 + 1]) << 8 | uint32_t(in[i * 4 + 2]) << 16 |
                     uint32_t(in[i * 4 + 3]) << 24;
        rec.fields[i] = static_cast<int32_t>(v);
    }
    rec.text_len = in[204];
    std::memcpy(rec.text, in + 205, DM_TEXT_MAX);
    std::memcpy(rec.pad, in + 245, 3);
}

// recs keeps its storage and old contents; with capacity 0 the next growth sizes it anew. The file
// name and a pending backup request stay as well.
void t_s_dm::reset() {
    count = 0;
    cur = 0;
    capacity = 0;
    state = st_browse;
    bof_flag = eof_flag = 1;
}

void t_s_dm::clear(bool save) {
    reset();
    if (save)
        save_to_file();
}

bool t_s_dm::load_from_file() {
    struct stat st;
    if (::stat(file_name.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        throw file_error("开奖数据文件 " + file_name +
                         " 是一个文件夹，不是文件。请移走或改名该文件夹后重新启动。");
    // A missing file is created empty, so the load then succeeds with zero records; false means it
    // could not be created.
    if (!file_exists(file_name)) {
        std::FILE* f = std::fopen(file_name.c_str(), "wb");
        if (f)
            std::fclose(f);
    }
    if (!file_exists(file_name))
        return false;
    std::string bytes = read_file_bytes(file_name);
    size_t n = bytes.size() / DM_REC_SIZE; // a trailing partial record is never read
    set_record_count(0);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    bool in_order = true;
    for (size_t i = 0; i < n; ++i) {
        set_record_count(count + 1);
        decode_dm_rec(p + i * DM_REC_SIZE, recs[count]);
        if (count > 1 && recs[count].fields[0] < recs[count - 1].fields[0])
            in_order = false;
    }
    set_rec_no(count);
    // A save would cut the partial record or reorder the draws: keep the original first.
    if (const size_t rest = bytes.size() % DM_REC_SIZE; rest != 0) {
        // A file of 500 bytes, for example, loads as two records with 4 bytes left over.
        show_message("开奖数据文件 " + file_name + "：文件末尾有 " + std::to_string(rest) +
                     " 字节不足一条记录，已忽略。");
        mark_unreadable(file_name, " 末尾有不足一条记录的字节");
    } else if (!in_order) {
        mark_unreadable(file_name, " 中的期号不按顺序，保存时已重新排序");
    }
    return true;
}

int64_t sort_by_period(tdm_rec* first, tdm_rec* last) {
    int64_t comparisons = 0;
    // The counter is captured by reference because the library may copy the comparator while
    // sorting.
    std::stable_sort(first, last, [&comparisons](const tdm_rec& a, const tdm_rec& b) {
        ++comparisons;
        return a.fields[0] < b.fields[0];
    });
    return comparisons;
}

std::string t_s_dm::sorted_file_bytes() {
    // The sort moves records but not cur, so when they were out of order the cursor may stand on
    // another draw afterwards.
    if (count >= 2)
        sort_by_period(recs.data() + 1, recs.data() + 1 + count);
    std::string bytes(static_cast<size_t>(count) * DM_REC_SIZE, '\0');
    auto* p = reinterpret_cast<unsigned char*>(bytes.data());
    for (int32_t i = 1; i <= count; ++i)
        encode_dm_rec(recs[i], p + (i - 1) * DM_REC_SIZE);
    return bytes;
}

void t_s_dm::save_to_file() {
    const std::string bytes = sorted_file_bytes();
    // The old file has to be copied before write_file_atomic replaces it, which is why this step
    // and keep_unreadable come first.
    if (backup_next_save && file_exists(file_name)) {
        const std::string backup = file_name + ".bak";
        write_file_atomic(backup, read_file_bytes(file_name));
        show_message("清空前的开奖数据已保留为 " + backup + "。");
    }
    // Dropped only once the copy is made, so an exception above leaves the request standing.
    backup_next_save = false;
    keep_unreadable(file_name);
    write_file_atomic(file_name, bytes);
    state = st_browse;
}

void t_s_dm::set_record_count(int32_t n) {
    // Because slot 0 is unused, n records need n + 1 slots: 999 records fit in 1000 slots, and the
    // 1000th makes it 2000.
    if (n >= capacity) {
        // Grow in steps of 1000 slots, as many as it takes to hold n records.
        while (n >= capacity)
            capacity += 1000;
        recs.resize(capacity);
    } else if (n < capacity - 1000) {
        capacity -= 1000;
        recs.resize(capacity);
    }
    // Runs while count still has its old value, since set_rec_no accepts numbers from 1 to count.
    // It ignores 0, so delete_record clears cur itself.
    if (n < cur)
        set_rec_no(n);
    count = n;
}

void t_s_dm::first() {
    if (count == 0) {
        bof_flag = eof_flag = 1;
        return;
    }
    cur = 1;
    bof_flag = eof_flag = 0;
}

void t_s_dm::last() {
    if (count == 0) {
        bof_flag = eof_flag = 1;
        return;
    }
    cur = count;
    bof_flag = eof_flag = 0;
}

// Returns the steps really taken, so a caller can undo the move by passing the negated result.
// From record 5, a move of -7 stops at record 1, sets the start flag and returns -4; a move of -4
// reaches the same record with no flag set.
int32_t t_s_dm::move_by(int32_t n) {
    if (count == 0) { // nowhere to go: no record becomes current
        bof_flag = eof_flag = 1;
        return 0;
    }
    bof_flag = eof_flag = 0;
    // Added in 64 bits so that a huge n cannot overflow.
    int64_t t = int64_t(cur) + n;
    int32_t old = cur;
    if (t <= 0) {
        cur = 1;
        bof_flag = 1;
        return 1 - old;
    }
    if (t > count) {
        cur = count;
        eof_flag = 1;
        return count - old;
    }
    cur = static_cast<int32_t>(t);
    return n;
}

tdm_rec& t_s_dm::current_rec() {
    if (cur < 1 || cur > count) [[unlikely]]
        throw range_error();
    return recs[cur];
}

const tdm_rec& t_s_dm::current_rec() const {
    if (cur < 1 || cur > count) [[unlikely]]
        throw range_error();
    return recs[cur];
}

void t_s_dm::set_field(int i, int32_t v) {
    if (static_cast<unsigned>(i) >= DM_FIELD_COUNT) [[unlikely]]
        throw range_error();
    switch (state) {
    case st_browse:
        show_message("现在不是修改状态，不能修改字段值");
        return;
    // In key state the value becomes the search key for goto_key and no record changes.
    case st_set_key:
        key_field = i;
        key_value = v;
        return;
    default:
        current_rec().fields[i] = v;
    }
}

bool t_s_dm::goto_key() {
    if (state != st_set_key)
        return false;
    // Needs the records ascending in key_field. Among equal values it stops at whichever the
    // halving meets first, and a failed search leaves the cursor where it was.
    int32_t lo = 1, hi = count;
    while (lo <= hi) {
        int32_t mid = (lo + hi) / 2;
        int32_t v = recs[mid].fields[key_field];
        if (v == key_value) {
            cur = mid;
            bof_flag = eof_flag = 0;
            return true;
        }
        if (v > key_value)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return false;
}

// The new slot is not cleared here; the caller has to fill it.
void t_s_dm::append() {
    set_record_count(count + 1);
    cur = count;
    state = st_edit;
    bof_flag = eof_flag = 0;
}

void t_s_dm::insert_record(int32_t n, const tdm_rec& rec) {
    if (n < 1 || n > count + 1) [[unlikely]]
        throw range_error();
    set_record_count(count + 1);
    // Shifts from the end down, so no record is overwritten before it is copied: inserting at 2
    // among three records moves 3 to 4, then 2 to 3.
    for (int32_t i = count; i > n; --i)
        recs[i] = recs[i - 1];
    recs[n] = rec;
    cur = n;
    bof_flag = eof_flag = 0;
}

void t_s_dm::delete_record(bool save) {
    if (count == 0 || cur < 1 || cur > count) [[unlikely]]
        throw range_error();
    if (count == 1) {
        set_record_count(0);
        cur = 0;
        bof_flag = eof_flag = 1;
    } else if (cur == count) {
        // The cursor is past the new count, so set_record_count moves it to the new last record.
        set_record_count(count - 1);
    } else {
        // cur stays the same and now names the record that followed the deleted one.
        for (int32_t i = cur; i < count; ++i)
            recs[i] = recs[i + 1];
        set_record_count(count - 1);
    }
    if (save)
        save_to_file();
}

std::string t_s_dm::get_text() const {
    return rec_text(current_rec());
}

void set_rec_text(tdm_rec& r, const std::string& utf8) {
    std::string g = utf8_to_gbk(utf8);
    size_t len = gbk_prefix_length(g, DM_TEXT_MAX);
    r.text_len = static_cast<uint8_t>(len);
    std::memcpy(r.text, g.data(), len);
}

std::string rec_text(const tdm_rec& r) {
    // decode_dm_rec takes the length byte as the file has it, so it is capped here before the text
    // is read.
    const size_t len = r.text_len > DM_TEXT_MAX ? DM_TEXT_MAX : r.text_len;
    return gbk_to_utf8_lenient(std::string_view(r.text, len));
}

void t_s_dm::set_text(const std::string& s) {
    set_rec_text(current_rec(), s);
}

std::string t_s_dm::get_text_short() const {
    const tdm_rec& r = current_rec();
    std::string raw(1 + DM_TEXT_MAX, '\0');
    raw[0] = static_cast<char>(r.text_len);
    std::memcpy(raw.data() + 1, r.text, DM_TEXT_MAX);
    return raw;
}

void t_s_dm::set_text_short(const std::string& raw) {
    tdm_rec& r = current_rec();
    r.text_len = raw.empty() ? 0 : static_cast<uint8_t>(raw[0]);
    if (r.text_len > DM_TEXT_MAX)
        r.text_len = DM_TEXT_MAX;
    // Bytes that raw does not supply end up zero, while the length byte is kept as given, up to
    // 40.
    std::memset(r.text, 0, DM_TEXT_MAX);
    if (raw.size() > 1)
        std::memcpy(r.text, raw.data() + 1, std::min<size_t>(raw.size() - 1, DM_TEXT_MAX));
}

void t_s_dm::copy_to(t_s_dm& target) {
    if (&target == this)
        return;
    const int32_t saved = cur;
    copy_records_to(target);
    // The copy is a scan of this table: it ends on the last record with the end flag set (both
    // flags on an empty table), then the remembered record is made current again.
    if (count == 0) {
        bof_flag = eof_flag = 1;
    } else {
        cur = count;
        bof_flag = 0;
        eof_flag = 1;
    }
    // Ignored when saved is 0, so a table without a current record stays on its last one with the
    // end flag set.
    set_rec_no(saved);
}

void t_s_dm::copy_records_to(t_s_dm& target) const {
    if (&target == this)
        return;
    target.reset();
    if (count == 0)
        return;
    // The storage a table reused for copies already has is kept; the slots grow as appends grow them.
    target.recs.clear();
    // reset put the capacity at 0 and the slots were emptied, so this call allocates them afresh,
    // all zero.
    target.set_record_count(count);
    std::copy(recs.begin() + 1, recs.begin() + 1 + count, target.recs.begin() + 1);
    target.cur = count;
    target.state = st_edit;
    target.bof_flag = target.eof_flag = 0;
}

std::optional<int32_t> record_of_period(const t_s_dm& dm, int32_t period) {
    int32_t lo = 1, hi = dm.record_count();
    while (lo <= hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        const int32_t v = dm.record(mid).fields[0];
        if (v == period)
            return mid;
        if (v > period)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return std::nullopt;
}

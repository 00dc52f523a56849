// The draw table: an in-memory table of fixed 248-byte draw records over a headerless file of
// the same records, with a dataset-style cursor. Every analysis reads draws through it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/errors.h"

constexpr int32_t PREDICT_QH = 2111111111; // period of the prediction row, the last row of the working table
constexpr int32_t VIRTUAL_QH = 2111111110; // period of the row evaluators append temporarily
constexpr int DM_FIELD_COUNT = 51;
constexpr int DM_TEXT_MAX = 40;

// One draw record, identical in memory and on disk (little-endian): column 0 the period, then
// first-area numbers, second-area numbers and free value columns; a short string with the draw
// date as GBK bytes; three bytes of padding written as held.
struct tdm_rec {
    int32_t fields[DM_FIELD_COUNT];
    uint8_t text_len;
    char text[DM_TEXT_MAX];
    uint8_t pad[3];
};
static_assert(sizeof(tdm_rec) == 248, "draw record must be 248 bytes");
constexpr size_t DM_REC_SIZE = sizeof(tdm_rec);

// Sorts records by period, stably (draws of one period keep their order), in O(n log n): a file
// saved in reverse order must not freeze the close. Returns the comparisons made.
int64_t sort_by_period(tdm_rec* first, tdm_rec* last);

// Explicit little-endian encoding of one record.
void encode_dm_rec(const tdm_rec& rec, unsigned char* out);
// Sets the record text from UTF-8, cut to the 40 GBK bytes it holds (never inside a character).
void set_rec_text(tdm_rec& rec, const std::string& utf8);
// The record text as UTF-8.
std::string rec_text(const tdm_rec& rec);
void decode_dm_rec(const unsigned char* in, tdm_rec& rec);

class t_s_dm {
public:
    enum : uint8_t { st_edit = 0, st_set_key = 1, st_browse = 2 };

    t_s_dm() { reset(); }

    void reset();
    void clear(bool save);
    void set_file_name(const std::string& name) {
        file_name = name;
        backup_next_save = false;
    }
    const std::string& get_file_name() const { return file_name; }
    // A file with a partial last record or draws out of period order is loaded as far as it goes
    // and remembered as unreadable, so the next save keeps the original as <name>.bad first.
    bool load_from_file();
    // Sorts the records by period and writes them all (nothing when the file holds them already).
    void save_to_file();
    // After the history was cleared by hand: the next save first copies the file as it stands to
    // <name>.bak (replacing an older copy) and tells the user, so the clear can be undone.
    void keep_backup_on_next_save() { backup_next_save = true; }

    int32_t record_count() const { return count; }
    void set_record_count(int32_t n);
    bool is_empty() const { return count == 0; }

    int32_t rec_no() const { return cur; }
    void set_rec_no(int32_t n) {
        if (n >= 1 && n <= count) {
            cur = n;
            bof_flag = eof_flag = 0;
        }
    }
    void first();
    void last();
    void next() {
        if (cur < count) {
            ++cur;
            bof_flag = eof_flag = 0;
        } else {
            eof_flag = 1;
            bof_flag = 0;
        }
    }
    void prior() {
        if (cur >= 2) {
            --cur;
            bof_flag = eof_flag = 0;
        } else {
            bof_flag = 1;
            eof_flag = 0;
        }
    }
    int32_t move_by(int32_t n);
    bool bof() const { return bof_flag != 0; }
    bool eof() const { return eof_flag != 0; }

    // Column i (0..50) of the current record. A column outside 0..50, or no current record,
    // raises range_error.
    int32_t field(int i) const {
        if (static_cast<unsigned>(i) >= DM_FIELD_COUNT || cur < 1 || cur > count) [[unlikely]]
            throw range_error();
        return recs[cur].fields[i];
    }
    void set_field(int i, int32_t v);
    // The columns of the current record, written in place by code that fills a whole record it
    // has just appended (set_field checks the state on every column).
    int32_t* current_fields() { return current_rec().fields; }

    void set_key() { state = st_set_key; }
    void edit() { state = st_edit; }
    uint8_t get_state() const { return state; }
    bool goto_key();
    void append();
    // Puts rec in front of record n (1..count + 1; count + 1 appends) and makes it current.
    void insert_record(int32_t n, const tdm_rec& rec);
    void delete_record(bool save);

    // The text of the current record as UTF-8 (its bytes are GBK on disk).
    std::string get_text() const;
    // Stores s (UTF-8) as GBK cut to 40 bytes.
    void set_text(const std::string& s);
    // The 41 raw bytes (length byte and 40 text bytes) of the current record.
    std::string get_text_short() const;
    void set_text_short(const std::string& raw);

    // Makes target a copy of this table. The cursor comes back to the same record with both
    // flags cleared, as after any positioning.
    void copy_to(t_s_dm& target);
    // The same copy without moving this table's cursor, so several threads may copy one table at
    // once. The target ends on its last record in edit state, as copy_to leaves it; its slots past
    // the records are zero.
    void copy_records_to(t_s_dm& target) const;

    // The cursor with its flags and state, for code that must leave the table exactly as found.
    struct cursor_mark {
        int32_t rec;
        uint8_t bof, eof, state;
    };
    cursor_mark mark_cursor() const { return {cur, bof_flag, eof_flag, state}; }
    // Back to a mark taken on this table; a record past the count leaves the cursor unplaced.
    void restore_cursor(const cursor_mark& m) {
        cur = m.rec <= count ? m.rec : 0;
        bof_flag = m.bof;
        eof_flag = m.eof;
        state = m.state;
    }

    // Direct read access to record n (1..count) for code that scans without moving the cursor.
    const tdm_rec& record(int32_t n) const {
        if (n < 1 || n > count) [[unlikely]]
            throw range_error();
        return recs[n];
    }

private:
    tdm_rec& current_rec();
    const tdm_rec& current_rec() const;

    std::vector<tdm_rec> recs; // slot 0 never holds a record
    uint8_t state = st_browse;
    uint8_t eof_flag = 1;
    uint8_t bof_flag = 1;
    std::string file_name;
    std::string sorted_file_bytes(); // sorts the records by period
    int32_t count = 0;
    int32_t cur = 0;
    int32_t capacity = 0;
    int32_t key_field = 0;
    int32_t key_value = 0;
    bool backup_next_save = false;
};

// The record (1..count) holding period, by binary search over the ascending periods as the key
// search does, without moving the cursor; nothing when no record has it.
std::optional<int32_t> record_of_period(const t_s_dm& dm, int32_t period);

/*
 * Saves the settings of the two second-area filters as fixed-size records and loads them back. A
 * save fills the fixed records in memory, converts the custom conditions to GBK and only then lets
 * write_area_file open the target. A load runs in two phases: everything is read and checked into
 * a local staged struct inside load_guarded, and the global state is reset and filled only if that
 * succeeded. Within the first phase read_custom_entries must come first, since it proves the file
 * length that the later record reads rely on.
 */
#include "combination/second_area_files.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "combination/cond_file.h"
#include "combination/second_area_state.h"
#include "core/convert.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/text_list.h"
#include "core/text/unreadable_file.h"

namespace {

// Several of these offsets are not multiples of 4 or 8, so the numbers are moved byte by byte and
// never through a cast pointer. off_low and off_high lie inside the entries area: they are entries
// 1 and 2, at 415 + 4 and 415 + 8.
constexpr size_t off_text = 0;
constexpr size_t off_name = 201;
constexpr size_t off_continued = 402;
constexpr size_t off_count = 407;
constexpr size_t off_on = 411;
constexpr size_t off_entries = 415;
constexpr size_t off_low = 419;
constexpr size_t off_high = 423;
constexpr size_t off_values = 739;
constexpr size_t off_value_count = 8743;
constexpr size_t off_mean_from = 8747;
constexpr size_t off_mean_to = 8755;
constexpr size_t off_tolerant = 8763;
constexpr size_t text_field = 201;
constexpr size_t piece_bytes = 200;

// One record being written: every field 0 until set.
class out_record {
public:
    out_record() : bytes(AREA_FILE_RECORD, '\0') {}
    // Writes the low byte first whatever the byte order of the machine. The value goes through
    // uint32_t so that the shifts of a negative number are plain bit moves: -1 becomes four bytes
    // FF.
    void i32(size_t off, int32_t v) {
        const uint32_t u = static_cast<uint32_t>(v);
        for (size_t k = 0; k < 4; ++k)
            bytes[off + k] = static_cast<char>(u >> (8 * k) & 0xFF);
    }
    void f64(size_t off, double v) {
        const uint64_t u = std::bit_cast<uint64_t>(v);
        for (size_t k = 0; k < 8; ++k)
            bytes[off + k] = static_cast<char>(u >> (8 * k) & 0xFF);
    }
    void flag(size_t off, bool on) { i32(off, on ? -1 : 0); }
    // At most 200 bytes; the zero byte after them is already there.
    void text(size_t off, std::string_view gbk) { std::memcpy(bytes.data() + off, gbk.data(), gbk.size()); }
    // A list longer than the capacity is cut, and the count written is that of the cut list, so
    // in_record::values accepts what is written here.
    void values(const std::vector<int32_t>& list) {
        const size_t n = std::min<size_t>(list.size(), ZH_VALUE_CAPACITY);
        for (size_t k = 0; k < n; ++k)
            i32(off_values + 4 * k, list[k]);
        i32(off_value_count, static_cast<int32_t>(n));
    }
    // Open to write_area_file, which sets the single continuation byte directly and writes the
    // whole record out.
    std::string bytes;
};

// One record being read, its bytes checked where the loader reads them.
class in_record {
public:
    // The record is a view, so the file's bytes must outlive it. The substr call throws when the
    // index lies past the end of the file and would give a short record for a truncated one; the
    // length check in read_custom_entries rules out both for the records read after it.
    in_record(std::string_view file, int32_t index)
        : bytes(file.substr(static_cast<size_t>(index) * AREA_FILE_RECORD, AREA_FILE_RECORD)), index(index) {}
    int32_t i32(size_t off) const {
        uint32_t u = 0;
        // Each byte passes through uint8_t first: a plain char of 0x80 or more may be negative,
        // and its sign bits would spill over the higher bytes.
        for (size_t k = 0; k < 4; ++k)
            u |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[off + k])) << (8 * k);
        return static_cast<int32_t>(u);
    }
    double f64(size_t off) const {
        uint64_t u = 0;
        for (size_t k = 0; k < 8; ++k)
            u |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[off + k])) << (8 * k);
        const double v = std::bit_cast<double>(u);
        // Any bit pattern can turn up in a file. A NaN bound has to be refused because every
        // comparison with it is false, so the mean test would never reject a number.
        if (!std::isfinite(v))
            fail("均值范围不是有效的数");
        return v;
    }
    // Any nonzero value counts as on, although the writer uses only -1.
    bool on(size_t off) const { return i32(off) != 0; }
    bool continued() const { return bytes[off_continued] != 0; }
    std::vector<int32_t> values() const {
        // The count is tested before the loop uses it, so a negative or huge number from a file
        // neither skips the list unnoticed nor sends the reads past the value area.
        const int32_t n = i32(off_value_count);
        if (n < 0 || n > ZH_VALUE_CAPACITY)
            fail("取值个数" + std::to_string(n) + "超出范围");
        std::vector<int32_t> list;
        for (int32_t k = 0; k < n; ++k)
            list.push_back(i32(off_values + 4 * static_cast<size_t>(k)));
        return list;
    }
    // The choice shares its offset with the lower end of a range, so it is read through this check
    // only for rows whose kind is choice.
    int32_t choice() const {
        const int32_t v = i32(off_low);
        if (v != 0 && v != 1)
            fail("选项" + std::to_string(v) + "无效");
        return v;
    }
    // The GBK bytes before the zero byte that must end the field within its 201 bytes.
    std::string_view text(size_t off) const {
        const std::string_view field = bytes.substr(off, text_field);
        const size_t end = field.find('\0');
        if (end == std::string_view::npos)
            fail("文字没有结束符");
        return field.substr(0, end);
    }
    // The index counts from 0 but the message counts from 1. Because it never returns, callers
    // need no value after it.
    [[noreturn]] void fail(const std::string& why) const {
        throw file_error("第" + std::to_string(index + 1) + "条记录：" + why);
    }

private:
    std::string_view bytes;
    int32_t index;
};

// Turns a decoding failure into a file_error that names the record. For a formula in several
// pieces this is the entry's last record, as decoding waits until the pieces are joined.
std::string decoded(const in_record& rec, std::string_view gbk) {
    try {
        return gbk_to_utf8(gbk);
    } catch (const convert_error&) {
        rec.fail("文字不是有效的GBK编码");
    }
}

// ---- custom records ----------------------------------------------------------------------------

struct custom_entry {
    std::string formula_gbk, name_gbk;
    bool tolerant = false;
    std::vector<int32_t> values;
};

// Converts the whole table before anything is written, so an exception from a conversion leaves
// the target file alone.
std::vector<custom_entry> entries_of(const tselfzb& table) {
    std::vector<custom_entry> entries;
    for (int32_t i = 1; i <= table.count; ++i) {
        const tselfzbnode& node = table.node(i);
        custom_entry e;
        e.formula_gbk = utf8_to_gbk(node.formula);
        e.name_gbk = utf8_to_gbk(node.name);
        // The name has a single 200-byte field and is shortened to fit it; the formula stays whole
        // here because it can run over several records.
        e.name_gbk.resize(gbk_prefix_length(e.name_gbk, piece_bytes));
        e.tolerant = node.fault_tolerant != 0;
        e.values = node.values;
        entries.push_back(std::move(e));
    }
    return entries;
}

// Rounds up, but an empty formula still needs one record for its name, values and fault flag.
// Sizes 0 and 200 give 1, 201 gives 2 and 401 gives 3.
size_t piece_count(const custom_entry& e) {
    return e.formula_gbk.size() <= piece_bytes ? 1 : (e.formula_gbk.size() + piece_bytes - 1) / piece_bytes;
}

// Writes the fixed records, then the custom records of the entries, through one atomic writer.
void write_area_file(const std::string& path, const std::vector<out_record>& fixed,
                     const std::vector<custom_entry>& entries) {
    // The count goes into the first custom record, so it has to be known before any of them is
    // written. It counts records, not entries: one entry with a 450-byte formula adds 3.
    size_t total = 0;
    for (const custom_entry& e : entries)
        total += piece_count(e);
    keep_unreadable(path);
    atomic_file_writer out(path);
    for (const out_record& rec : fixed)
        out.write(rec.bytes);
    bool first = true;
    // Every custom record passes through here, so whichever comes first receives the total, be it
    // a formula piece, a final record or the empty one written below.
    auto emit = [&](out_record& rec) {
        if (first)
            rec.i32(off_count, static_cast<int32_t>(total));
        first = false;
        out.write(rec.bytes);
    };
    for (const custom_entry& e : entries) {
        const size_t pieces = piece_count(e);
        const std::string_view formula = e.formula_gbk;
        // Covers all pieces but the last. A 450-byte formula yields two records of 200 bytes with
        // the continuation byte set; the remaining 50 bytes go into the final record after the
        // loop.
        for (size_t p = 0; p + 1 < pieces; ++p) {
            out_record rec;
            rec.text(off_text, formula.substr(p * piece_bytes, piece_bytes));
            rec.bytes[off_continued] = 1;
            emit(rec);
        }
        out_record rec;
        rec.text(off_text, formula.substr((pieces - 1) * piece_bytes));
        rec.text(off_name, e.name_gbk);
        rec.values(e.values);
        rec.flag(off_tolerant, e.tolerant);
        emit(rec);
    }
    // Still true only when there were no entries. The reader expects at least one custom record,
    // so an all-zero one is written with the count 0.
    if (first) {
        out_record rec;
        emit(rec);
    }
    // The commit stands after the last write, so an exception on the way leaves without reaching
    // it.
    out.commit();
}

// Checks the file's length against its fixed records and the custom count, and reads the entries.
std::vector<tselfzbnode> read_custom_entries(std::string_view file, int32_t fixed) {
    // Besides whole records, at least one custom record must follow the fixed ones, because the
    // count is read from it next.
    if (file.size() % AREA_FILE_RECORD != 0 ||
        file.size() / AREA_FILE_RECORD < static_cast<size_t>(fixed) + 1)
        throw file_error("文件长度" + std::to_string(file.size()) + "字节不是完整的条件记录");
    const int32_t count = in_record(file, fixed).i32(off_count);
    // A count of 0 still stands for one record, hence the max. A .lzh file with 3 custom records
    // must hold 14 + 3 = 17 records, which is 149039 bytes. A negative count is caught before it
    // reaches the sum.
    if (count < 0 || file.size() / AREA_FILE_RECORD != static_cast<size_t>(fixed) + std::max(count, 1))
        throw file_error("自定义指标记录数" + std::to_string(count) + "与文件长度不符");
    std::vector<tselfzbnode> nodes;
    std::string pending;
    for (int32_t i = fixed; i < fixed + count; ++i) {
        const in_record rec(file, i);
        pending += rec.text(off_text);
        if (rec.continued()) {
            // A continuation mark on the last record would leave its formula in pending and drop
            // the entry without a word, so the file is refused.
            if (i == fixed + count - 1)
                rec.fail("最后一个指标的公式没有结束");
            continue;
        }
        // Counts finished entries, not records, and runs while the file is still only staged, so
        // the table never has to refuse an entry halfway through put_entries.
        if (static_cast<int32_t>(nodes.size()) >= tselfzb::capacity)
            rec.fail("自定义指标多于" + std::to_string(tselfzb::capacity) + "个");
        tselfzbnode node;
        node.formula = decoded(rec, pending);
        // Emptied for the next entry, whose first piece would otherwise be appended to this
        // formula.
        pending.clear();
        node.name = decoded(rec, rec.text(off_name));
        node.values = rec.values();
        node.fault_tolerant = rec.on(off_tolerant) ? 1 : 0;
        nodes.push_back(std::move(node));
    }
    return nodes;
}

// Appends after the table's current count, with nodes numbered from 1, and moves the staged nodes
// out. The capacity was checked for the file's entries alone, so the table must be empty on entry;
// both loaders therefore reset before calling this.
void put_entries(tselfzb& table, std::vector<tselfzbnode>& nodes) {
    for (tselfzbnode& node : nodes)
        table.node(++table.count) = std::move(node);
}

// The last fixed record of both files: the fault-count range (on, from, to).
struct fault_range {
    bool on = false;
    int32_t from = 0, to = 0;
};

// Both texts are converted even when the range is off, so a bad text stops the save in that case
// too.
void put_fault_range(out_record& rec, bool on, const std::string& from, const std::string& to) {
    rec.flag(off_on, on);
    rec.i32(off_low, str_to_int(trim_text(from)));
    rec.i32(off_high, str_to_int(trim_text(to)));
}

fault_range read_fault_range(const std::string& file, int32_t record) {
    const in_record rec(file, record);
    return {rec.on(off_on), rec.i32(off_low), rec.i32(off_high)};
}

// A range that was off leaves the controls as the reset left them.
void apply_fault_range(const fault_range& range, bool& on, std::string& from, std::string& to) {
    if (!range.on)
        return;
    on = true;
    from = std::to_string(range.from);
    to = std::to_string(range.to);
}

} // namespace

std::string lzh_file_name(const std::string& name) {
    return file_name_with(name, ".lzh");
}

std::string fzh_file_name(const std::string& name) {
    return file_name_with(name, ".fzh");
}

// ---- .lzh ----------------------------------------------------------------------------------------

void save_lzh_file(const std::string& path) {
    const blue_conds& st = zh_blue;
    std::vector<out_record> fixed(static_cast<size_t>(LZH_FIXED_RECORDS));
    for (int32_t r = 1; r <= BLUE_ROW_COUNT; ++r) {
        const size_t i = static_cast<size_t>(r);
        // Row r goes into record r - 1. An unchecked row keeps its record all zero, so its choice,
        // values or bounds are not saved.
        out_record& rec = fixed[i - 1];
        rec.flag(off_on, st.checked[i]);
        if (!st.checked[i])
            continue;
        switch (blue_rows[i].kind) {
        case blue_row_kind::choice:
            rec.i32(off_low, st.choice[i]);
            break;
        case blue_row_kind::list:
            // The list rows have their own value table numbered from 1, so the first list row uses
            // slot 1.
            rec.values(zh_blue_cond_values[i - BLUE_FIRST_LIST_ROW + 1]);
            break;
        case blue_row_kind::mean:
            rec.f64(off_mean_from, str_to_float(trim_text(st.mean_from[i])));
            rec.f64(off_mean_to, str_to_float(trim_text(st.mean_to[i])));
            break;
        }
        rec.flag(off_tolerant, st.tolerant[i]);
    }
    put_fault_range(fixed.back(), st.cb_bluercnum, st.combo_bluercnum_from, st.combo_bluercnum_to);
    // Comes last on purpose: by now every text has been converted, and entries_of finishes before
    // write_area_file starts.
    write_area_file(path, fixed, entries_of(zh_blue_selfzb));
}

bool load_lzh_file(const std::string& path) {
    // Holds the whole file until it has passed every check. Index 0 of the arrays stays unused so
    // that they share the row numbers of zh_blue.
    struct staged {
        std::array<bool, BLUE_ROW_COUNT + 1> on{}, tolerant{};
        std::array<int32_t, BLUE_ROW_COUNT + 1> choice{};
        std::array<double, BLUE_ROW_COUNT + 1> from{}, to{};
        std::array<std::vector<int32_t>, BLUE_ROW_COUNT + 1> values;
        fault_range range;
        std::vector<tselfzbnode> entries;
    } s;
    const bool read = load_guarded(path, [&] {
        const std::string file = read_file_bytes(path);
        // Has to precede the row loop, because it makes sure that all fixed records are there in
        // full.
        s.entries = read_custom_entries(file, LZH_FIXED_RECORDS);
        for (int32_t r = 1; r <= BLUE_ROW_COUNT; ++r) {
            const size_t i = static_cast<size_t>(r);
            const in_record rec(file, r - 1);
            s.on[i] = rec.on(off_on);
            // The other fields of a row that is off are not read, so odd bytes in them do not make
            // the file malformed.
            if (!s.on[i])
                continue;
            switch (blue_rows[i].kind) {
            case blue_row_kind::choice:
                s.choice[i] = rec.choice();
                break;
            case blue_row_kind::list:
                s.values[i] = rec.values();
                break;
            case blue_row_kind::mean:
                s.from[i] = rec.f64(off_mean_from);
                s.to[i] = rec.f64(off_mean_to);
                break;
            }
            s.tolerant[i] = rec.on(off_tolerant);
        }
        s.range = read_fault_range(file, LZH_FIXED_RECORDS - 1);
    });
    if (!read)
        return false;

    blue_conds& st = zh_blue;
    // From here on the old settings are gone. All checks of the file's contents lie above this
    // point.
    reset_blue_conds(st);
    clear_fq_results();
    for (int32_t r = 1; r <= BLUE_ROW_COUNT; ++r) {
        const size_t i = static_cast<size_t>(r);
        if (!s.on[i])
            continue;
        // Called before the stored choice, values, bounds and fault flag are set, so the file's
        // settings are the last ones written.
        check_blue_row(st, r, true);
        switch (blue_rows[i].kind) {
        case blue_row_kind::choice:
            st.choice[i] = s.choice[i];
            break;
        case blue_row_kind::list:
            zh_blue_cond_values[i - BLUE_FIRST_LIST_ROW + 1] = std::move(s.values[i]);
            break;
        case blue_row_kind::mean:
            st.mean_from[i] = float_to_str(s.from[i]);
            st.mean_to[i] = float_to_str(s.to[i]);
            break;
        }
        st.tolerant[i] = s.tolerant[i];
    }
    apply_fault_range(s.range, st.cb_bluercnum, st.combo_bluercnum_from, st.combo_bluercnum_to);
    put_entries(zh_blue_selfzb, s.entries);
    return true;
}

// ---- .fzh ----------------------------------------------------------------------------------------

namespace {
// The bounds of the second area are narrowed to 0..80, the range that both the 81 entries of a
// record and the staged arrays can hold. An area of 1..16 is left as it is.
int32_t area_low() {
    return std::max<int32_t>(sub_min, 0);
}
int32_t area_high() {
    return std::min<int32_t>(sub_max, 80);
}
} // namespace

void save_fzh_file(const std::string& path) {
    const fq_conds& st = zh_fq;
    std::vector<out_record> fixed(static_cast<size_t>(FZH_FIXED_RECORDS));
    for (int32_t n = area_low(); n <= area_high(); ++n) {
        const size_t at = off_entries + 4 * static_cast<size_t>(n);
        // The entry of a marked number holds the number itself: 7 is written as 7 at offset 415 +
        // 28 = 443. The pool goes into the first record and the fixed numbers into the second.
        fixed[0].i32(at, zh_zq.fq_selectable[static_cast<size_t>(n)] != 0 ? n : 0);
        fixed[1].i32(at, zh_zq.fq_fixed[static_cast<size_t>(n)] != 0 ? n : 0);
    }
    for (int32_t r = 1; r <= FQ_ROW_COUNT; ++r) {
        const size_t i = static_cast<size_t>(r);
        // Two number records come first, so row 1 is fixed[2] and row 5 is fixed[6], with the
        // fault range after it in fixed[7].
        out_record& rec = fixed[i + 1];
        rec.flag(off_on, st.checked[i]);
        if (!st.checked[i])
            continue;
        rec.values(zh_fq_cond_values[i]);
        rec.flag(off_tolerant, st.tolerant[i]);
    }
    put_fault_range(fixed.back(), st.cb_fqgl_rcnum, st.combo_fqgl_rcnum_from, st.combo_fqgl_rcnum_to);
    write_area_file(path, fixed, entries_of(zh_fq_selfzb));
}

bool load_fzh_file(const std::string& path) {
    struct staged {
        std::array<bool, 81> pool{}, fixed{};
        std::array<bool, FQ_ROW_COUNT + 1> on{}, tolerant{};
        std::array<std::vector<int32_t>, FQ_ROW_COUNT + 1> values;
        fault_range range;
        std::vector<tselfzbnode> entries;
    } s;
    const bool read = load_guarded(path, [&] {
        const std::string file = read_file_bytes(path);
        s.entries = read_custom_entries(file, FZH_FIXED_RECORDS);
        const in_record pool(file, 0), fixed(file, 1);
        int32_t fixed_count = 0;
        for (int32_t n = area_low(); n <= area_high(); ++n) {
            const size_t at = off_entries + 4 * static_cast<size_t>(n);
            s.pool[static_cast<size_t>(n)] = pool.i32(at) != 0;
            s.fixed[static_cast<size_t>(n)] = fixed.i32(at) == n;
            fixed_count += s.fixed[static_cast<size_t>(n)] ? 1 : 0;
        }
        // More fixed numbers than the second area has places could never form a group. The message
        // names record 2, where the fixed numbers are stored.
        if (fixed_count > sub_count)
            fixed.fail("胆码多于" + std::to_string(sub_count) + "个");
        for (int32_t r = 1; r <= FQ_ROW_COUNT; ++r) {
            const size_t i = static_cast<size_t>(r);
            const in_record rec(file, r + 1);
            s.on[i] = rec.on(off_on);
            if (!s.on[i])
                continue;
            s.values[i] = rec.values();
            s.tolerant[i] = rec.on(off_tolerant);
        }
        s.range = read_fault_range(file, FZH_FIXED_RECORDS - 1);
    });
    if (!read)
        return false;

    fq_conds& st = zh_fq;
    // The reset is handed zh_zq as well, so the pool and fixed marks are written only after it.
    reset_fq_conds(st, zh_zq);
    for (int32_t n = area_low(); n <= area_high(); ++n) {
        zh_zq.fq_selectable[static_cast<size_t>(n)] = s.pool[static_cast<size_t>(n)] ? -1 : 0;
        zh_zq.fq_fixed[static_cast<size_t>(n)] = s.fixed[static_cast<size_t>(n)] ? -1 : 0;
    }
    for (int32_t r = 1; r <= FQ_ROW_COUNT; ++r) {
        const size_t i = static_cast<size_t>(r);
        if (!s.on[i])
            continue;
        st.checked[i] = true;
        zh_fq_cond_values[i] = std::move(s.values[i]);
        st.tolerant[i] = s.tolerant[i];
    }
    apply_fault_range(s.range, st.cb_fqgl_rcnum, st.combo_fqgl_rcnum_from, st.combo_fqgl_rcnum_to);
    put_entries(zh_fq_selfzb, s.entries);
    return true;
}

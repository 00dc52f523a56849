/*
 * Moves the filter conditions between the workbench state, a zh_cond_set and the GBK text of a .zh
 * file, and turns them into report lines. Saving goes capture_cond_set, format_cond_file, atomic
 * write; loading goes parse_cond_file, a capacity check, then apply_cond_set, so a file that fails
 * leaves the present conditions alone. The condition tables are globals shared with the filter
 * run, and the common ones must be gathered from the indicator grid before they are read.
 * zh_cond_ring steps through five numbered files to bring back earlier conditions. The reports and
 * the batch run at the end work on the same state.
 */
#include "combination/cond_file.h"

#include <algorithm>
#include <array>

#include "combination/advanced_panel.h"
#include "combination/common_indicators.h"
#include "combination/filter_kernel.h"
#include "combination/filter_run.h"
#include "combination/workbench_state.h"
#include "core/convert.h"
#include "core/draw/cp_styles.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/number_text.h"
#include "core/text/text_list.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"

// Holds the position among the step files hfset0.zh to hfset4.zh; the conditions themselves are in
// the files.
tjlq zh_cond_ring;

namespace {

// The headings are part of the file format: the writer puts them out as they stand and the reader
// compares whole lines with them, so a changed heading makes existing files unreadable.
const char* const SECTION_PARAMS = "{常规参数}";
const char* const SECTION_COMMON = "{常用指标}";
const char* const SECTION_CUSTOM = "{自定义指标}";
const char* const SECTION_HMSET = "{出号设置}";
const char* const SECTION_WSSET = "{尾号设置}";
const char* const SECTION_ADVANCED = "{高级条件}";

std::string flag(bool on) {
    return on ? "1" : "0";
}

std::string join_values(const std::vector<int32_t>& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += ',';
        text += std::to_string(values[i]);
    }
    return text;
}

// Names and formulas stay as they are unless the reader would cut them: then they are quoted.
std::string text_field(const std::string& text) {
    const bool cut =
        !text.empty() && (text.front() == '"' || std::any_of(text.begin(), text.end(), [](char c) {
                              return static_cast<unsigned char>(c) <= 32 || c == '\\';
                          }));
    return cut ? quote_delimited_item(text, '\\') : text;
}

std::string remove_blanks(std::string text) {
    std::erase(text, ' ');
    return text;
}

// Thrown by the field readers below and caught in parse_cond_file, which puts the line number in
// front of the reason.
struct malformed {
    std::string reason;
};

int32_t to_int(const std::string& item) {
    const std::optional<int32_t> v = try_str_to_int(item);
    if (!v)
        throw malformed{"“" + item + "”不是有效的整数"};
    return *v;
}

// Reads a comma list of whole numbers, each from lo to hi inclusive. One bad item or more than
// limit items rejects the whole line; nothing is clamped or dropped.
std::vector<int32_t> int_items(const std::string& field, size_t limit, int32_t lo, int32_t hi) {
    std::vector<int32_t> out;
    for (const std::string& item : split_delimited(field, ',')) {
        const int32_t v = to_int(item);
        if (v < lo || v > hi)
            throw malformed{"数值" + std::to_string(v) + "超出范围"};
        out.push_back(v);
    }
    if (out.size() > limit)
        throw malformed{"个数超过" + std::to_string(limit)};
    return out;
}

// Condition values may be any 32-bit number, so here just their count is limited.
std::vector<int32_t> values_of(const std::string& field) {
    return int_items(field, ZH_VALUE_CAPACITY, INT32_MIN, INT32_MAX);
}

// Flags are the texts "1" and "0": "01" is not set.
uint8_t fault_of(const std::string& field) {
    return field == "1" ? 1 : 0;
}

// Unlike int_items this never rejects an item: whatever is not exactly "1" counts as 0. Too many
// items still fail, which keeps the later writes into the number arrays within bounds.
std::vector<int32_t> flag_items(const std::string& field, size_t limit) {
    std::vector<int32_t> out;
    for (const std::string& item : split_delimited(field, ','))
        out.push_back(fault_of(item));
    if (out.size() > limit)
        throw malformed{"个数超过" + std::to_string(limit)};
    return out;
}

// Checks before adding, so a table may be filled exactly to capacity and the next row fails the
// file. apply_table and apply_groups rely on this, as they do not check sizes themselves.
template <typename T> void push_row(std::vector<T>& rows, T row, size_t capacity) {
    if (rows.size() >= capacity)
        throw malformed{"条数超过" + std::to_string(capacity)};
    rows.push_back(std::move(row));
}

// Table nodes count from 1 to table.count, while the captured lines are a plain vector from 0.
void capture_table(const tselfzb& table, std::vector<zh_cond_line>& out) {
    for (int32_t i = 1; i <= table.count; ++i) {
        const tselfzbnode& n = table.node(i);
        out.push_back({n.name, n.formula, n.values, n.fault_tolerant});
    }
}

// A group keeps its numbers in slots 1 to n, and slot 0 is left out of the captured line. With n =
// 2 and slots {0, 3, 7} the line gets {3, 7}.
template <int32_t C> void capture_groups(tzh_group_table<C>& table, std::vector<zh_group_line>& out) {
    for (int32_t i = 1; i <= table.count; ++i) {
        const tzh_group_cond& g = table.row(i);
        zh_group_line line;
        for (int32_t k = 1; k <= g.n; ++k)
            line.numbers.push_back(g.numbers[static_cast<size_t>(k)]);
        line.values = g.values;
        line.option = g.option;
        line.fault_tolerant = g.fault_tolerant;
        out.push_back(std::move(line));
    }
}

// Line v goes to node v + 1. Each node is cleared first so that nothing of its former condition
// remains, and count is set last; nodes beyond it keep old content but are no longer read. The
// lines must fit the table.
void apply_table(const std::vector<zh_cond_line>& lines, tselfzb& table) {
    for (size_t v = 0; v < lines.size(); ++v) {
        tselfzbnode& n = table.node(static_cast<int32_t>(v + 1));
        n.clear();
        n.name = lines[v].name;
        n.formula = lines[v].formula;
        n.values = lines[v].values;
        n.fault_tolerant = lines[v].fault_tolerant;
    }
    table.count = static_cast<int32_t>(lines.size());
}

// The reverse of capture_groups: numbers {3, 7} go to slots 1 and 2 and n becomes 2. The casts to
// uint8_t lose nothing for a parsed file, since the reader has limited numbers to 0..80, their
// count to 80 and the option to 0..255.
template <int32_t C> void apply_groups(const std::vector<zh_group_line>& lines, tzh_group_table<C>& table) {
    for (size_t v = 0; v < lines.size(); ++v) {
        tzh_group_cond& g = table.row(static_cast<int32_t>(v + 1));
        g = tzh_group_cond{};
        for (size_t k = 0; k < lines[v].numbers.size(); ++k)
            g.numbers[k + 1] = static_cast<uint8_t>(lines[v].numbers[k]);
        g.n = static_cast<uint8_t>(lines[v].numbers.size());
        g.values = lines[v].values;
        g.option = static_cast<uint8_t>(lines[v].option);
        g.fault_tolerant = lines[v].fault_tolerant;
    }
    table.count = static_cast<int32_t>(lines.size());
}

void append_group_line(std::string& text, const zh_group_line& g) {
    text += join_values(g.numbers) + "\\" + join_values(g.values) + "\\" + std::to_string(g.option) + "\\" +
            flag(g.fault_tolerant != 0) + "\r\n";
}

} // namespace

// Takes a snapshot of st and the global tables. It also has a side effect: zh_common_zb is rebuilt
// from the ticked catalogue entries on the way.
zh_cond_set capture_cond_set(const zq_state& st) {
    zh_cond_set set;
    // Flag i stands for number main_min + i, the same offset apply_cond_set uses. Any nonzero
    // state is stored as 1.
    for (int32_t n = main_min; n <= main_max && n <= 80; ++n) {
        set.pool.push_back(st.zq_selectable[static_cast<size_t>(n)] != 0 ? 1 : 0);
        set.fixed.push_back(st.zq_fixed[static_cast<size_t>(n)] != 0 ? 1 : 0);
    }
    // The order of the options is the file format: four check flags, then the two ends of the
    // fault count range. apply_cond_set picks them out by these positions.
    set.options = {flag(st.cb_nothistory), flag(st.cb_notequaldist), flag(st.cb_specnext),
                   flag(st.cb_rcnumlimit), st.combo_rcnum_from,      st.combo_rcnum_to};
    // A 任选 play also keeps its bet size, appended so that files without it still load.
    if (zh_is_rx_play() && st.rx_bet_size >= 1 && st.rx_bet_size <= 8)
        set.options.push_back(std::to_string(st.rx_bet_size));
    // Must run before zh_common_zb is captured, otherwise the set would hold the ticks of an
    // earlier gathering.
    collect_loadzb_conds();
    capture_table(zh_common_zb, set.common);
    capture_table(zh_selfzb, set.custom);
    capture_groups(zh_hmset, set.hmset);
    capture_groups(zh_wsset, set.wsset);
    set.advanced = collect_adv_conds();
    return set;
}

// Puts a set into st, the global tables and the catalogue grid. It does not check sizes, so the
// set must have passed parse_cond_file, and its custom conditions together with the moved common
// ones must fit zh_selfzb.
void apply_cond_set(const zh_cond_set& set, zq_state& st) {
    reset_zq_conds(st);
    // A selectable number is stored as -1, a fixed one as 1; readers test for nonzero. With
    // main_min 1 the pool {1, 0, 1} sets numbers 1 and 3 to -1 and number 2 to 0.
    for (size_t i = 0; i < set.pool.size(); ++i)
        st.zq_selectable[static_cast<size_t>(main_min) + i] = set.pool[i] == 1 ? -1 : 0;
    for (size_t i = 0; i < set.fixed.size(); ++i)
        st.zq_fixed[static_cast<size_t>(main_min) + i] = set.fixed[i] == 1 ? 1 : 0;
    bool* const boxes[] = {&st.cb_nothistory, &st.cb_notequaldist, &st.cb_specnext, &st.cb_rcnumlimit};
    // Each option is taken only if the set has it, so a shorter list leaves the remaining fields
    // as they are.
    for (size_t i = 0; i < 4 && i < set.options.size(); ++i)
        *boxes[i] = set.options[i] == "1";
    if (set.options.size() > 4)
        st.combo_rcnum_from = set.options[4];
    if (set.options.size() > 5)
        st.combo_rcnum_to = set.options[5];
    // A bet size that is no number or lies outside 1..8 is ignored and does not fail the load.
    if (set.options.size() > 6)
        if (const std::optional<int32_t> size = try_str_to_int(set.options[6]);
            size && *size >= 1 && *size <= 8)
            st.rx_bet_size = *size;
    // These two calls set the table counts, and the custom count is what the moved conditions are
    // appended to further down.
    apply_table(set.common, zh_common_zb);
    apply_table(set.custom, zh_selfzb);
    // The common conditions go back into the grid; those it no longer offers follow the custom
    // ones (the load has checked that they fit).
    loadzb_apply_result common = apply_loaded_loadzb_conds(zh_loadzbinfo.entries, set.common);
    zh_loadzbinfo.entries = std::move(common.entries);
    // Appends behind the custom conditions of the file: with three of them, two moved ones become
    // nodes 4 and 5.
    for (tselfzbnode& node : common.moved)
        zh_selfzb.node(++zh_selfzb.count) = std::move(node);
    apply_groups(set.hmset, zh_hmset);
    apply_groups(set.wsset, zh_wsset);
    restore_adv_rows(set.advanced);
    // Shown last, when the tables and the grid already hold the loaded conditions.
    if (!common.message.empty())
        show_message(common.message);
}

// Writes the sections in fixed order with backslash-separated fields. The options are quoted
// twice, once per item for the comma and once as a whole for the backslash, and parse_cond_file
// undoes this in two splits. The backslash that closes the parameter line gives it the fourth,
// empty field the reader asks for.
std::string format_cond_file(const zh_cond_set& set) {
    std::string text = std::string(SECTION_PARAMS) + "\r\n";
    // Six options, and the bet size of an any-n play as a seventh when the set has one.
    std::vector<std::string> opts = set.options;
    // A shorter option list is padded with empty texts, because the reader rejects fewer than six.
    opts.resize(set.options.size() > 6 ? 7 : 6);
    // A range text holding a blank or a comma is quoted, so it reads back whole.
    text += join_values(set.pool) + "\\" + join_values(set.fixed) + "\\" +
            quote_delimited_item(join_delimited(opts, ','), '\\') + "\\\r\n";
    // Common and custom conditions share one line format; the custom names lose their blanks here,
    // so a name "a b" is stored as "ab".
    const auto conds = [&](const char* section, const std::vector<zh_cond_line>& lines, bool custom) {
        text += std::string(section) + "\r\n";
        for (const zh_cond_line& c : lines)
            text += text_field(custom ? remove_blanks(c.name) : c.name) + "\\" + text_field(c.formula) +
                    "\\" + join_values(c.values) + "\\" + flag(c.fault_tolerant != 0) + "\r\n";
    };
    conds(SECTION_COMMON, set.common, false);
    conds(SECTION_CUSTOM, set.custom, true);
    text += std::string(SECTION_HMSET) + "\r\n";
    for (const zh_group_line& g : set.hmset)
        append_group_line(text, g);
    text += std::string(SECTION_WSSET) + "\r\n";
    for (const zh_group_line& g : set.wsset)
        append_group_line(text, g);
    text += std::string(SECTION_ADVANCED) + "\r\n";
    for (const zh_adv_line& a : set.advanced)
        text += text_field(a.text) + "\\" + text_field(a.formula) + "\\" + std::to_string(a.position) + "\\" +
                flag(a.fault_tolerant != 0) + "\r\n";
    return text;
}

// Reads the text into a fresh set and returns it only when every line was accepted. At the first
// bad line error gets the line number and reason, and the rows read so far are discarded.
std::optional<zh_cond_set> parse_cond_file(const std::string& text, std::string& error) {
    zh_cond_set set;
    // Lines before any heading are read as parameters, so a file may start without the first
    // heading.
    std::string section = SECTION_PARAMS;
    size_t line_no = 0;
    try {
        for (std::string_view raw : text_lines(text)) {
            // Counted before empty lines are skipped, so the number in the error matches what a
            // text editor shows.
            ++line_no;
            const std::string line(raw);
            if (trim_text(line).empty())
                continue;
            if (line == SECTION_PARAMS || line == SECTION_COMMON || line == SECTION_CUSTOM ||
                line == SECTION_HMSET || line == SECTION_WSSET || line == SECTION_ADVANCED) {
                // A section met again starts its rows anew.
                section = line;
                // The parameter section needs no clearing, because each of its lines replaces
                // pool, fixed and options whole.
                if (line == SECTION_COMMON)
                    set.common.clear();
                else if (line == SECTION_CUSTOM)
                    set.custom.clear();
                else if (line == SECTION_HMSET)
                    set.hmset.clear();
                else if (line == SECTION_WSSET)
                    set.wsset.clear();
                else if (line == SECTION_ADVANCED)
                    set.advanced.clear();
                continue;
            }
            const std::vector<std::string> f = split_delimited(line, '\\');
            // Every kind of line needs four fields; further ones are ignored.
            if (f.size() < 4)
                throw malformed{"字段不足"};
            if (section == SECTION_PARAMS) {
                // One flag for each number from main_min to 80: 80 flags when main_min is 1, 81
                // when it is 0. This keeps apply_cond_set from writing past index 80.
                const size_t flags = static_cast<size_t>(81 - main_min);
                set.pool = flag_items(f[0], flags);
                set.fixed = flag_items(f[1], flags);
                set.options = split_delimited(f[2], ',');
                if (set.options.size() < 6)
                    throw malformed{"选项不足六项"};
                continue;
            }
            if (section == SECTION_COMMON || section == SECTION_CUSTOM) {
                zh_cond_line c{f[0], f[1], values_of(f[2]), fault_of(f[3])};
                if (section == SECTION_COMMON)
                    push_row(set.common, std::move(c), tselfzb::capacity);
                else
                    push_row(set.custom, std::move(c), tselfzb::capacity);
            } else if (section == SECTION_HMSET || section == SECTION_WSSET) {
                // Both group sections have the same fields and differ in the allowed numbers:
                // tails run from 0 to 9, the others from 0 to 80.
                const bool tails = section == SECTION_WSSET;
                zh_group_line g{int_items(f[0], 80, 0, tails ? 9 : 80), values_of(f[1]), to_int(f[2]),
                                fault_of(f[3])};
                // The option is later stored in a uint8_t, so a larger number would silently
                // change there.
                if (g.option < 0 || g.option > 255)
                    throw malformed{"数值" + std::to_string(g.option) + "超出范围"};
                if (tails)
                    push_row(set.wsset, std::move(g), static_cast<size_t>(zh_wsset.capacity));
                else
                    push_row(set.hmset, std::move(g), static_cast<size_t>(zh_hmset.capacity));
            } else {
                zh_adv_line a{f[0], f[1], to_int(f[2]), fault_of(f[3])};
                if (a.position < 0 || a.position >= 1000)
                    throw malformed{"数值" + std::to_string(a.position) + "超出范围"};
                push_row(set.advanced, std::move(a), ZH_ADV_CAPACITY);
            }
        }
    } catch (const malformed& m) {
        error = "第" + std::to_string(line_no) + "行：" + m.reason;
        return std::nullopt;
    }
    return set;
}

// Adds ext unless the name already contains it, compared case-sensitively: "a" becomes "a.zh",
// "a.zh" stays.
std::string file_name_with(const std::string& name, const std::string& ext) {
    return name.find(ext) == std::string::npos ? name + ext : name;
}

std::string zh_file_name(const std::string& name) {
    return file_name_with(name, ".zh");
}

// The set is formatted in UTF-8 and converted as a whole at the end. A failed write is left to the
// caller as an exception; save_ring_step catches engine_error for this reason.
void save_cond_file(const std::string& path, const zq_state& st) {
    write_file_atomic(zh_file_name(path), utf8_to_gbk(format_cond_file(capture_cond_set(st))));
}

// Returns an empty text on success, otherwise the message to show. All checks come before
// apply_cond_set, so after a failure st, the tables and the grid are as before.
std::string load_cond_file(const std::string& path, zq_state& st) {
    std::string text;
    try {
        // The conversion has to come before parsing: the second byte of a GBK character can equal
        // the backslash, which would split a name in the middle. In UTF-8 that cannot happen.
        text = gbk_to_utf8(read_file_bytes(path));
    } catch (const engine_error& e) {
        return "无法读取过滤条件文件" + path + "：" + e.what();
    }
    std::string error;
    const std::optional<zh_cond_set> set = parse_cond_file(text, error);
    if (!set)
        return "过滤条件文件" + path + "格式有误，" + error + "，未载入任何条件";
    // A trial matching that only counts the common conditions the catalogue no longer offers. It
    // works on a returned copy, so apply_cond_set can do the same matching again for real.
    const size_t moved = apply_loaded_loadzb_conds(zh_loadzbinfo.entries, set->common).moved.size();
    if (set->custom.size() + moved > static_cast<size_t>(tselfzb::capacity))
        return "过滤条件文件" + path + "格式有误，自定义指标与转入其中的常用指标共" +
               std::to_string(set->custom.size() + moved) + "条，超过" + std::to_string(tselfzb::capacity) +
               "条，未载入任何条件";
    apply_cond_set(*set, st);
    return {};
}

std::vector<std::string> zq_hmset_lines() {
    std::vector<std::string> lines;
    for (int32_t i = 1; i <= zh_hmset.count; ++i) {
        const tzh_group_cond& g = zh_hmset.row(i);
        std::string s = "号码组:";
        for (int32_t k = 1; k <= g.n; ++k)
            s += format_two_digits(g.numbers[static_cast<size_t>(k)]) + " ";
        s += "  命中个数";
        for (int32_t v : g.values)
            s += std::to_string(v) + " ";
        if (g.fault_tolerant)
            s += "容错";
        lines.push_back(s);
    }
    return lines;
}

// number_game changes the wording only; the groups come from zh_wsset either way. Option 1 adds
// the note that repeated digits are not counted again.
std::vector<std::string> zq_wsset_lines(bool number_game) {
    std::vector<std::string> lines;
    for (int32_t i = 1; i <= zh_wsset.count; ++i) {
        const tzh_group_cond& g = zh_wsset.row(i);
        std::string s = number_game ? "尾号组" : "号码组:";
        for (int32_t k = 1; k <= g.n; ++k)
            s += std::to_string(g.numbers[static_cast<size_t>(k)]) + " ";
        s += "  命中个数";
        for (int32_t v : g.values)
            s += std::to_string(v) + " ";
        if (g.fault_tolerant)
            s += "容错";
        if (g.option == 1)
            s += number_game ? "(重复尾数不累加)" : "(重复号码不累加)";
        lines.push_back(s);
    }
    return lines;
}

// first = -1 marks a ring without any saved step; next_slot tests for it.
void tjlq::create() {
    first = -1;
    current = -1;
    count = 0;
}

// Moves to the slot the next save overwrites. The first call gives slot 0 and leaves count at 0,
// since there is nothing earlier to go back to; count is the number of steps back, at most 4 with
// five slots. The sixth call returns to slot 0, pushes first on to 1 and leaves count at 4.
void tjlq::next_slot() {
    if (first == -1) {
        first = 0;
        current = 0;
        return;
    }
    current = (current + 1) % 5;
    if (current == first)
        first = (current + 1) % 5;
    if (count < 4)
        ++count;
}

// Goes back one slot, from 0 round to 4. It does not check count, so the caller must ask is_empty
// first, as restore_ring_step does.
void tjlq::prev_slot() {
    --count;
    current = current == 0 ? 4 : current - 1;
}

std::string zh_ring_file(int32_t slot) {
    return data_path("hfset") + std::to_string(slot) + ".zh";
}

// The slot is advanced before the save, so current names the file just written. A failed save is
// shown and not passed on, so the caller can carry on without the recovery record.
void save_ring_step(const zq_state& st) {
    zh_cond_ring.next_slot();
    try {
        save_cond_file(zh_ring_file(zh_cond_ring.current), st);
    } catch (const engine_error& e) {
        show_message(std::string("本次过滤条件未能存入恢复记录：") + e.what());
    }
}

// Loads the step before the current one, since the current slot holds the conditions saved last.
// The step back is taken before the file is looked for, so a missing or bad file uses it up and
// the next call tries the one before. Returns an empty text on success.
std::string restore_ring_step(zq_state& st) {
    if (zh_cond_ring.is_empty())
        return "没有过滤条件可供恢复";
    zh_cond_ring.prev_slot();
    const std::string path = zh_ring_file(zh_cond_ring.current);
    if (!file_exists(path))
        return "恢复上一次过滤条件的相关文件不存在";
    return load_cond_file(path, st);
}

namespace {

// none marks rows that carry no judgement: headings, blank rows, plain settings, and every row
// when there is no draw.
enum class judged { none, right, wrong };
struct report_row {
    std::string text;
    judged verdict = judged::none;
};

judged verdict(bool right) {
    return right ? judged::right : judged::wrong;
}

// The rows of the condition report; with a draw (numbers d[1..main_count], the current record of
// work_dm) each condition is judged against it.
std::vector<report_row> report_rows(const zq_state& st, const std::vector<uint8_t>* draw) {
    std::vector<report_row> rows;
    // Slot 0 of the draw is unused, so a vector of main_count + 1 items gives n = main_count.
    // Without a draw n is 0 and d is null.
    const int32_t n = draw ? static_cast<int32_t>(draw->size()) - 1 : 0;
    const uint8_t* d = draw ? draw->data() : nullptr;
    // Drops the result when there is no draw, so the rows below can be built by the same code in
    // both cases.
    const auto judge = [&](bool right) { return draw ? verdict(right) : judged::none; };
    bool all_selectable = true;
    // The test against 80 comes before the lookup and keeps a larger field value from reading past
    // the number array.
    for (int32_t i = 1; i <= n; ++i)
        all_selectable = all_selectable && d[i] <= 80 && st.zq_selectable[d[i]] != 0;
    std::string s = "可选号码：";
    for (int32_t k = 1; k <= main_max && k <= 80; ++k)
        if (st.zq_selectable[static_cast<size_t>(k)] != 0)
            s += std::to_string(k) + "，";
    rows.push_back({s, judge(all_selectable)});
    bool fixed_drawn = true;
    s = "胆码：";
    for (int32_t k = 0; k <= 80; ++k)
        if (st.zq_fixed[static_cast<size_t>(k)] != 0) {
            s += std::to_string(k) + "，";
            // Right only if every fixed number was drawn; with no fixed number it stays true. The
            // test of draw comes first because d is null without one.
            fixed_drawn = fixed_drawn && draw && std::find(d + 1, d + n + 1, k) != d + n + 1;
        }
    rows.push_back({s, judge(fixed_drawn)});
    rows.push_back({});
    if (st.cb_nothistory)
        rows.push_back({"不允许和历史数据相同"});
    if (st.cb_notequaldist)
        rows.push_back({"去除等间距组合", judge(n >= 3 && !equally_spaced(d, n))});
    if (st.cb_specnext) {
        // Taken from the first six fields of the current record and not from d, with slot 0 unused
        // as elsewhere. Without a draw it stays all zero and judge drops the result.
        std::array<uint8_t, 7> six{};
        for (int i = 1; i <= 6 && draw; ++i)
            six[static_cast<size_t>(i)] = static_cast<uint8_t>(work_dm->field(i));
        rows.push_back({"去除特殊连号", judge(!special_runs(six.data()))});
    }
    if (st.cb_rcnumlimit) {
        rows.push_back({"已设定了容错个数"});
        rows.push_back({st.combo_rcnum_from + "<=总容错<=" + st.combo_rcnum_to});
    }
    // Lists one table of formula conditions. With a draw each formula is evaluated at the current
    // record of work_dm, so the caller must have placed the cursor on the draw to be judged.
    const auto nodes = [&](const char* title, const tselfzb& table) {
        rows.push_back({});
        rows.push_back({title});
        for (int32_t i = 1; i <= table.count; ++i) {
            const tselfzbnode& node = table.node(i);
            std::string l = "<" + std::to_string(i) + ">" + node.name + "：";
            for (int32_t v : node.values)
                l += std::to_string(v) + ",";
            if (node.fault_tolerant)
                l += "（容错）";
            judged j = judged::none;
            if (draw) {
                // A node without values never rejects a bet, so it is right; a formula that
                // cannot be compiled or evaluated is wrong and says so.
                std::optional<int32_t> value;
                // A parse that yields no tree and an engine_error both leave value empty, so one
                // bad formula marks its own row and the report goes on.
                try {
                    if (tbtree_handle tree = gs_compiler->parse(node.formula))
                        value = tree->evaluate();
                } catch (const engine_error&) {
                }
                if (!value) {
                    j = judged::wrong;
                    l += "（公式有误）";
                } else {
                    j = verdict(node.values.empty() || value_set(node.values).contains(*value));
                }
            }
            rows.push_back({l, j});
        }
    };
    // Brings zh_common_zb in line with the present ticks, so the report shows what the grid shows
    // now.
    collect_loadzb_conds();
    nodes("系统指标过滤设置：", zh_common_zb);
    nodes("自定义指标过滤设置：", zh_selfzb);
    const auto groups = [&](const char* title, const char* label, auto& table, bool tails) {
        rows.push_back({});
        rows.push_back({title});
        for (int32_t i = 1; i <= table.count; ++i) {
            const tzh_group_cond& g = table.row(i);
            std::string l = "<" + std::to_string(i) + ">" + label;
            for (int32_t k = 1; k <= g.n; ++k)
                l += std::to_string(g.numbers[static_cast<size_t>(k)]) + "，";
            l += "命中个数：";
            for (int32_t v : g.values)
                l += std::to_string(v) + "，";
            if (g.fault_tolerant)
                l += "（容错）";
            if (tails && g.option == 1)
                l += "（重复号不累加）";
            // Uses the group_test of the filter kernel, so hits are counted here as they are
            // there. The test of draw ahead of hits keeps it from being called with a null d.
            const group_test test(g, tails);
            rows.push_back({l, judge(draw && test.allowed.contains(test.hits(d, n)))});
        }
    };
    groups("出号设置：", "号码组：", zh_hmset, false);
    groups("尾号设置：", "尾号组：", zh_wsset, true);
    return rows;
}

} // namespace

std::vector<std::string> cond_report_lines(const zq_state& st) {
    std::vector<std::string> lines;
    for (const report_row& r : report_rows(st, nullptr))
        lines.push_back(r.text);
    return lines;
}

// Judges the conditions against the current record of work_dm. Rows without a verdict are listed
// whatever the choice is, so headings stay even when all rows under them are left out.
std::vector<std::string> cond_judge_lines(const zq_state& st, zq_judge_choice choice) {
    std::vector<uint8_t> draw(static_cast<size_t>(main_count) + 1, 0);
    for (int32_t i = 1; i <= main_count; ++i)
        draw[static_cast<size_t>(i)] = static_cast<uint8_t>(work_dm->field(i));
    std::vector<std::string> lines;
    for (const report_row& r : report_rows(st, &draw)) {
        if (r.verdict == judged::none) {
            lines.push_back(r.text);
        } else if (r.verdict == judged::right) {
            if (choice != zq_judge_choice::wrong_only)
                lines.push_back("正确 " + r.text);
        } else if (choice != zq_judge_choice::right_only) {
            lines.push_back("错误 " + r.text);
        }
    }
    return lines;
}

// Writes the lines as GBK with CRLF endings into the database folder, replacing an older file of
// that name, and returns the full path for the caller to use.
std::string write_database_report(const std::string& file_name, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines)
        text += l + "\r\n";
    const std::string path = data_path("database/") + file_name;
    write_file_atomic(path, utf8_to_gbk(text));
    return path;
}

std::string write_cond_report(const std::vector<std::string>& lines) {
    return write_database_report("showcond.txt", lines);
}

// Loads and runs the files one after another through the given steps. A file that is missing, does
// not load or does not run is noted with its reason and the batch goes on; a cancelled run ends
// it, and the files after that one are not listed.
std::string run_cond_batch(const std::vector<std::string>& files, const zq_batch_steps& steps) {
    std::string skipped;
    bool started = false;
    bool cancelled = false;
    for (const std::string& file : files) {
        if (!file_exists(file)) {
            skipped += "\n" + file + "（文件不存在）";
            continue;
        }
        if (!steps.load(file).empty()) {
            skipped += "\n" + file + "（文件格式有误）";
            continue;
        }
        // started tells the run whether an earlier file of this batch has already been filtered.
        // If the first file is missing and the next two run, they get false and then true.
        const zq_run_report report = steps.run(started);
        // Cancelling is tested before ran, so a stopped run is reported as cancelled and not as
        // one that failed to run.
        if (report.walk.cancelled) {
            skipped += "\n" + file + "（过滤被中止）";
            cancelled = true;
            break;
        }
        if (!report.ran) {
            skipped += "\n" + file + "（未能过滤）";
            continue;
        }
        started = true;
    }
    std::string text = cancelled ? "批量过滤已中止" : "批量过滤完毕";
    if (!skipped.empty())
        text += "\n以下条件文件未参与过滤：" + skipped;
    return text;
}

/*
 * Turns clicks and typed text from the trend chart into picks, texts and number lists, and writes
 * the chart's columns out as a table. ver_zsd_select finds the clicked column with
 * ver_zsd_data_column, changes cells of the selection row and returns what the caller has to show.
 * Typed values pass through parse_picked_values before picked_allowed_values uses them as indexes.
 * Colour formulas and exports evaluate against the shared working table, and the distribution
 * functions read the shared fbd_ variables, which must be filled before a colour formula runs.
 */
#include "trend/ver_zsd_picks.h"

#include <algorithm>
#include <set>

#include "core/convert.h"
#include "core/draw/cp_styles.h"
#include "core/draw/draw_texts.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/text/number_text.h"
#include "core/text/text_list.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"
#include "formula/interpreter/shared_formula_ops.h"
#include "formula/tree/cursor.h"
#include "trend/chart_model.h"

namespace {

std::string wrapped(const std::string& formula, int32_t tzstyle) {
    std::string out;
    wrap_component_formula(formula, tzstyle, out);
    return out;
}

std::string caption_of(int32_t tzstyle) {
    std::string out;
    component_caption(tzstyle, out);
    return out;
}

// Decimal digits with an optional leading "-", nothing else.
std::optional<int32_t> whole_number(std::string_view s) {
    const size_t digits = !s.empty() && s[0] == '-' ? 1 : 0;
    // Covers both the empty text and a lone "-", where no digit follows the sign.
    if (s.size() <= digits)
        return std::nullopt;
    for (size_t i = digits; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9')
            return std::nullopt;
    return try_str_to_int(s);
}

// Pen, fill and font colours stay behind. The empty text is what makes the cell count as unpicked.
void clear_pick(t_s_cell& cell) {
    cell.tag = 0;
    cell.text.clear();
    cell.shape = shape_none;
}

// The text must not be empty: ver_zsd_select and recolour_distribution recognise a picked cell by
// its text, not by its tag.
void mark_pick(t_s_cell& cell, const std::string& text, t_color fill) {
    cell.tag = 1;
    cell.text = text;
    cell.shape = shape_ellipse;
    cell.shape_pen_style = pen_clear;
    cell.shape_color = fill;
    cell.font.color = color_white;
}

// The 分布图 column's picked cells take the colour its colour formula gives each picked value,
// with every picked value known to the distribution functions.
void recolour_distribution(t_s_grid& g, const ver_zsd_column& c, int32_t row, tbtreenode& colour,
                           int32_t rec) {
    // Works in two passes, because a colour formula may look at the whole set of picked values:
    // every flag has to be set before the first evaluation.
    const int32_t last = c.col_first + c.col_span;
    for (int32_t v = std::max(c.lo, 0); v <= std::min(c.hi, FBD_VALUE_SLOTS - 1); ++v)
        fbd_selected[v] = false;
    std::vector<int32_t> picked;
    for (int32_t x = c.col_first; x < last; ++x) {
        if (g.cell(x, row).text.empty())
            continue;
        picked.push_back(x);
        // Grid column to value: with col_first 10 and lo 3, cell 12 stands for value 5. Values
        // without a slot stay unflagged but are still coloured below.
        const int64_t v = int64_t{x} - c.col_first + c.lo;
        if (v >= 0 && v < FBD_VALUE_SLOTS)
            fbd_selected[v] = true;
    }
    fbd_cur_index = c.lo;
    fbd_range_max = c.hi;
    fbd_active = 1;
    cursor_guard back;
    for (int32_t x : picked) {
        fbd_cur_value = x - c.col_first + c.lo;
        g.cell(x, row).shape_color = ver_zsd_mark_colour(eval_on(*work_dm, colour, rec));
    }
    // Not reached when an evaluation raises; the catch in ver_zsd_select then resets the flag.
    fbd_active = 0;
}

} // namespace

// Gives the index of the first column whose cells include the position, or -1. A column with
// col_first 4 and col_span 3 owns cells 4, 5 and 6; cells owned by no column also give -1.
int ver_zsd_data_column(const std::vector<ver_zsd_column>& cols, grid_cell_pos cell) {
    if (cell.col < 0 || cell.row < 0)
        return -1;
    for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i].col_first <= cell.col && cell.col <= cols[i].col_first + cols[i].col_span - 1)
            return static_cast<int>(i);
    return -1;
}

ver_zsd_column_formula ver_zsd_formula_of(const ver_zsd_column& c, int32_t grid_col) {
    const int32_t tzstyle = c.info.tzstyle;
    if (c.kind == GRID_KIND_GROUP) {
        const group_command cmd = read_group_command(c.info.str_b);
        // Each sub-column of a group has its own formula. With col_first 5, grid column 7 gives k
        // = 2 and the caption "第3列"; a position left of the column counts as the first, one past
        // the lists gives an empty formula and name.
        const size_t k = static_cast<size_t>(std::max(0, grid_col - c.col_first));
        const std::string item = k < cmd.formulas.size() ? cmd.formulas[k] : std::string();
        const std::string name = k < cmd.names.size() ? cmd.names[k] : std::string();
        return {wrapped(item, tzstyle), "第" + std::to_string(k + 1) + "列(列名:" + name + ")"};
    }
    return {wrapped(c.info.str_zb, tzstyle), caption_of(tzstyle)};
}

bool ver_zsd_is_indicator(const ver_zsd_column& c) {
    return c.kind != GRID_KIND_DISTRIBUTION && c.kind != GRID_KIND_LIST && c.kind != GRID_KIND_EMPTY;
}

// Moves in steps of 2, so 20 becomes 22 or 18. Shrinking stops at 5 or below: 6 still goes to 4,
// while 5 and 4 stay as they are.
int32_t ver_zsd_zoom(int32_t cell_size, bool larger) {
    if (larger)
        return cell_size + 2;
    return cell_size > 5 ? cell_size - 2 : cell_size;
}

ver_zsd_pick ver_zsd_select(t_s_grid& g, const std::vector<ver_zsd_column>& cols, int32_t row, int32_t x,
                            const std::string& caption_prefix, const std::string& current_formula,
                            int32_t rec) {
    ver_zsd_pick pick;
    const int i = ver_zsd_data_column(cols, {x, row});
    if (i < 0)
        return pick;
    const ver_zsd_column& c = cols[size_t(i)];
    t_s_cell& cell = g.cell(x, row);
    const bool distribution = c.kind == GRID_KIND_DISTRIBUTION;
    tbtree_handle colour;
    // Compiled before any cell is touched, so a colour formula that does not compile leaves the
    // row as it was.
    if (distribution) {
        colour = compile_or_empty(read_distribution_command(c.info.str_b).colour_formula);
        if (!colour) {
            pick.error = "函数指标有误!";
            return pick;
        }
    }
    // A second click on a picked cell takes the pick away, whatever the column's kind; the sel_
    // fields are then left unset.
    if (!cell.text.empty()) {
        clear_pick(cell);
        pick.changed = pick.cleared = true;
    } else if (c.kind == GRID_KIND_TREND) {
        const int32_t offset = x - c.col_first;
        // A feature column places value u at offset 2 * u, so odd offsets are gaps and do nothing.
        // Offset 4 is value 2 there; in a plain trend column with lo 1 it is value 5.
        if (c.feature != FEATURE_NONE && offset % 2 == 1)
            return pick;
        const int32_t v = c.feature != FEATURE_NONE ? offset / 2 : offset + c.lo;
        const std::string text = c.feature != FEATURE_NONE ? feature_label_info(c.feature).labels[size_t(v)]
                                                           : column_value_text(c, v);
        // A trend column holds at most one pick. The loop also clears the clicked cell, so marking
        // has to come after it.
        for (int32_t k = c.col_first; k < c.col_first + c.col_span; ++k)
            clear_pick(g.cell(k, row));
        mark_pick(cell, text, ver_zsd_mark_palette[size_t(i % 2)]);
        pick.changed = pick.picked = true;
        pick.sel_formula = wrapped(c.info.str_zb, c.info.tzstyle);
        pick.new_formula = pick.sel_formula != current_formula;
        pick.sel_caption = caption_prefix + c.info.str_caption + caption_of(c.info.tzstyle);
        pick.sel_value = v;
    } else if (distribution) {
        // The text must be in place before recolour_distribution runs, since that is how it finds
        // the picks. Fill 0 is temporary and replaced there.
        mark_pick(cell, column_value_text(c, x - c.col_first + c.lo), 0);
        pick.changed = true;
    } else {
        return pick;
    }
    // Runs after a removal too, because the colours of the remaining picks may depend on which
    // values are picked.
    if (distribution) {
        try {
            recolour_distribution(g, c, row, *colour, rec);
        } catch (const engine_error&) {
            fbd_active = 0;
            pick.error = "函数指标有误!";
        }
    }
    // Reached only when a cell was changed; the returns above leave the saved row alone. A failed
    // recolouring still saves the new picks.
    g.save_row(row);
    return pick;
}

namespace {
// Column to of rows 1..n: a 列表's numbers, or the values a 分布图's formulas give (in range,
// ascending, each once), as two-digit texts joined by ",". False when a formula fails.
bool shown_texts(const ver_zsd_column& c, std::vector<std::vector<std::string>>& cells, size_t to) {
    const int32_t n = work_dm->record_count();
    if (c.kind == GRID_KIND_LIST) {
        const std::string kind = read_list_command(c.info.str_b);
        for (int32_t rec = 1; rec <= n; ++rec) {
            // class_numbers_text receives only the kind, so the record has to be made current
            // first.
            work_dm->set_rec_no(rec);
            cells[size_t(rec)][to] = class_numbers_text(kind);
        }
        return true;
    }
    // All formulas are compiled before the first record is evaluated, so one bad formula fails the
    // column at once.
    std::vector<tbtree_handle> formulas;
    for (const std::string& f : read_distribution_command(c.info.str_b).value_formulas) {
        formulas.push_back(compile_or_empty(f));
        if (!formulas.back())
            return false;
    }
    try {
        for (int32_t rec = 1; rec <= n; ++rec) {
            std::vector<int32_t> values;
            for (const tbtree_handle& f : formulas) {
                const int32_t v = eval_on(*work_dm, *f, rec);
                if (v >= c.info.i_qz_from && v <= c.info.i_qz_to)
                    values.push_back(v);
            }
            // Sorting must come first, as std::unique drops only adjacent repeats: 7, 3, 7 becomes
            // "03,07". A period with no value in range gets an empty text.
            std::sort(values.begin(), values.end());
            values.erase(std::unique(values.begin(), values.end()), values.end());
            std::string text;
            for (int32_t v : values)
                text += (text.empty() ? "" : ",") + format_two_digits(v);
            cells[size_t(rec)][to] = text;
        }
    } catch (const engine_error&) {
        return false;
    }
    return true;
}
} // namespace

// A negative only exports all columns, a valid index just that one, and an index past the end
// leaves the period column with an empty one beside it. Every record of the working table is
// written, not only the chart's window. On failure the result carries the error and no cells.
ver_zsd_export ver_zsd_export_table(const std::vector<ver_zsd_column>& cols, int only) {
    ver_zsd_export out;
    const int32_t n = work_dm->record_count();
    std::vector<int> exported;
    if (only >= 0 && only < static_cast<int>(cols.size()))
        exported.push_back(only);
    else if (only < 0)
        for (size_t i = 0; i < cols.size(); ++i)
            exported.push_back(static_cast<int>(i));
    const size_t width = 1 + (only >= 0 ? 1 : cols.size());
    // Row 0 holds the headers and row rec the record rec, hence one row more than there are
    // records.
    std::vector<std::vector<std::string>> cells(size_t(n) + 1, std::vector<std::string>(width));
    cells[0][0] = "期号";
    cursor_guard back;
    for (int32_t rec = 1; rec <= n; ++rec) {
        work_dm->set_rec_no(rec);
        cells[size_t(rec)][0] = format_two_digits(work_dm->field(0));
    }
    for (size_t k = 0; k < exported.size(); ++k) {
        const ver_zsd_column& c = cols[size_t(exported[k])];
        // In a full export column i lands at i + 1, after the periods, so a skipped spacer leaves
        // an empty column and the others keep their places.
        const size_t to = only >= 0 ? 1 : size_t(exported[k]) + 1;
        const std::string formula = wrapped(c.info.str_zb, c.info.tzstyle);
        // A spacer has nothing to export.
        if (c.kind == GRID_KIND_EMPTY)
            continue;
        const std::string failure = "第" + std::to_string(exported[k] + 1) + "列“" + c.info.str_caption +
                                    "”：无权限使用该指标，或指标有误，没有导出数据";
        // A 分布图 or a 列表 has no formula of its own: it is written as it is shown, the numbers
        // its command gives in each period.
        if (c.kind == GRID_KIND_DISTRIBUTION || c.kind == GRID_KIND_LIST) {
            cells[0][to] = c.info.str_caption;
            if (!shown_texts(c, cells, to)) {
                out.error = failure;
                return out;
            }
            continue;
        }
        tbtree_handle tree = compile_or_empty(formula);
        if (!tree) {
            out.error = failure;
            return out;
        }
        const std::string header = caption_of(c.info.tzstyle);
        cells[0][to] = header.empty() ? c.info.str_caption : header;
        const int feature = column_feature(c.info);
        const feature_labels& labels = feature_label_info(feature);
        try {
            for (int32_t rec = 1; rec <= n; ++rec) {
                const int32_t v = eval_on(*work_dm, *tree, rec);
                // A feature value from 0 to labels.top is written as its label; anything else
                // falls back to the plain number.
                cells[size_t(rec)][to] = feature != FEATURE_NONE && v >= 0 && v <= labels.top
                                             ? labels.labels[size_t(v)]
                                             : std::to_string(v);
            }
        } catch (const engine_error&) {
            out.error = failure;
            return out;
        }
    }
    out.cells = std::move(cells);
    return out;
}

// Three main and two sub numbers give "00-00-00:00-00;_"; without sub numbers the ":" part is left
// out.
std::string predict_mask(int32_t main_count, int32_t sub_count) {
    auto groups = [](int32_t count) {
        std::string s;
        for (int32_t i = 0; i < count; ++i)
            s += i == 0 ? "00" : "-00";
        return s;
    };
    std::string mask = groups(main_count);
    if (sub_count > 0)
        mask += ":" + groups(sub_count);
    return mask + ";_";
}

std::variant<std::vector<int32_t>, std::string> parse_predict_numbers(const std::string& text) {
    const std::string empty_field = "所有号码格不能为空或字符";
    std::vector<int32_t> numbers;
    size_t start = 0;
    const int32_t wanted = main_count + sub_count;
    // "<=" lets a trailing separator yield one last empty field, so "05-" is refused, as is an
    // empty text. Reading stops after 22 numbers.
    while (start <= text.size() && numbers.size() < 22) {
        // "-" and ":" split alike; the areas are told apart by position only. With two main
        // numbers and one sub number, "01-02:03" gives 1, 2 and 3. As "-" is a separator, no
        // negative number can come through.
        const size_t end = std::min(text.find_first_of("-:", start), text.size());
        const std::optional<int32_t> v =
            whole_number(trim_text(std::string_view(text).substr(start, end - start)));
        if (!v)
            return empty_field;
        numbers.push_back(*v);
        start = end + 1;
    }
    if (static_cast<int32_t>(numbers.size()) < wanted)
        return empty_field;
    // Surplus numbers had to be whole numbers too, but are dropped before the range checks.
    numbers.resize(size_t(wanted));
    const bool lotto = cp_styles[cur_cp_index].lotto_type == 1;
    for (int area = 0; area < 2; ++area) {
        const int32_t first = area == 0 ? 0 : main_count;
        const int32_t count = area == 0 ? main_count : sub_count;
        const int32_t lo = area == 0 ? main_min : sub_min;
        const int32_t hi = area == 0 ? main_max : sub_max;
        const std::string name = area == 0 ? "号码" : "副区号码";
        // Starts afresh for each area, so a lotto number may appear once in both. Other types may
        // repeat numbers.
        std::set<int32_t> seen;
        for (int32_t k = first; k < first + count; ++k) {
            const int32_t v = numbers[size_t(k)];
            // The position in the message counts through both areas: after six main numbers, the
            // first sub number is the 7th.
            if (v < lo || v > hi)
                return "第" + std::to_string(k + 1) + "个号码" + format_two_digits(v) + "不在" + name +
                       "范围" + format_two_digits(lo) + "-" + format_two_digits(hi) + "之内";
            if (lotto && !seen.insert(v).second)
                return name + format_two_digits(v) + "重复了，同一区内的号码不能相同";
        }
    }
    return numbers;
}

std::variant<std::vector<int32_t>, std::string> parse_picked_values(const std::string& text) {
    // The added space ends the last token, which is otherwise stored only when a separator
    // follows.
    const std::string s = std::string(trim_text(text)) + " ";
    std::vector<int32_t> values;
    std::string token;
    for (char ch : s) {
        // "." and "-" belong to the token so that "3.5" or "3-5" is refused as a whole instead of
        // being read as 3 and 5. Any other character separates: "1,2 3" gives 1, 2 and 3. Repeats
        // are kept.
        if ((ch >= '0' && ch <= '9') || ch == '-' || ch == '.') {
            token += ch;
            continue;
        }
        if (token.empty())
            continue;
        const std::optional<int32_t> v = whole_number(token);
        if (!v)
            return "取值“" + token + "”不是整数，请重新输入";
        if (*v < 0 || *v >= FBD_VALUE_SLOTS)
            return "取值“" + token + "”超出了0到2000的范围，请重新输入";
        values.push_back(*v);
        token.clear();
    }
    if (values.empty())
        return "你尚未为当前指标取值或取值栏为空!";
    return values;
}

std::variant<std::vector<int32_t>, std::string>
picked_allowed_values(const std::vector<int32_t>& picked, int32_t min, int32_t max, bool filter_out) {
    // Filtering out keeps all unpicked values, and those outside the slots could not be
    // represented, so such a range is refused. When keeping picks, the range is just clipped. An
    // empty range falls through to the last message.
    if (filter_out && min <= max && (min < 0 || max >= FBD_VALUE_SLOTS))
        return "该指标的取值范围" + std::to_string(min) + "-" + std::to_string(max) +
               "超出了0到2000，不能滤除所选取值";
    std::vector<bool> marked(FBD_VALUE_SLOTS, false);
    // Indexes without a check: picked must lie in 0 to FBD_VALUE_SLOTS - 1, as parse_picked_values
    // ensures.
    for (int32_t v : picked)
        marked[size_t(v)] = true;
    std::vector<int32_t> allowed;
    // For picks 2 and 4 in the range 1-5, keeping gives 2, 4 and filtering out gives 1, 3, 5. The
    // result is ascending and free of repeats, whatever order the picks came in.
    for (int32_t v = std::max(min, 0); v <= std::min(max, FBD_VALUE_SLOTS - 1); ++v)
        if (marked[size_t(v)] != filter_out)
            allowed.push_back(v);
    if (allowed.empty())
        return std::string("该指标没有可取的值，请重新选择取值");
    return allowed;
}

// Values 1 and 3 with fault tolerance give the caption followed by "  容错  取值: 1  3  ", including
// the two trailing spaces.
std::string picked_condition_line(const std::string& caption, bool fault_tolerant,
                                  const std::vector<int32_t>& values) {
    std::string line = caption;
    if (fault_tolerant)
        line += "  容错";
    line += "  取值: ";
    for (int32_t v : values)
        line += std::to_string(v) + "  ";
    return line;
}

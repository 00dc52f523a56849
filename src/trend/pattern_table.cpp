/*
 * Builds the text grid of the pattern table and colours the letters of its labels. fill_zbxt_table
 * compiles the indicator formulas and one pattern formula per rule, then walks work_dm record by
 * record and evaluates them at the cursor. Since the formulas and zbxt_draw_text read the current
 * record, the cursor is shared state: it is put back after each evaluation and again at the end.
 */
#include "trend/pattern_table.h"

#include <cstdlib>
#include <string_view>

#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "core/text/number_text.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"
#include "trend/combine_formula.h"
#include "trend/pattern_kinds.h"

namespace {

bool letter_in(std::string_view letters, const std::string& letter) {
    for (size_t i = 0; i < letters.size();) {
        // The letter lists hold only ASCII digits and three-byte Chinese characters, so two
        // lengths suffice here. Stepping by whole characters keeps a match from starting in the
        // middle of one.
        const size_t len = (static_cast<unsigned char>(letters[i]) < 0x80) ? 1 : 3;
        if (letters.substr(i, len) == letter)
            return true;
        i += len;
    }
    return false;
}

size_t utf8_length(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    return 2;
}

// One header per rule in the order of the even codes in zbxt_kinds; column fixed + r shows code 2
// * r, so both must change together.
const char* const table_headers[] = {"奇偶",   "质合", "尾的大小", "尾的大中小", "012路", "复隔中",
                                     "邻孤传", "阴阳", "升降",     "升平降",     "上下平"};

} // namespace

t_color zbxt_letter_color(const std::string& letter) {
    if (letter_in("邻复小温2偶升上阳", letter))
        return rgb(0, 128, 0);
    if (letter_in("传中冷0奇合平阴", letter))
        return rgb(255, 0, 0);
    return rgb(0, 0, 255);
}

std::vector<zbxt_piece> zbxt_label_pieces(const std::string& label) {
    std::vector<zbxt_piece> pieces;
    for (size_t i = 0; i < label.size();) {
        // The length is cut to the bytes left, so a label ending in a broken character still ends
        // the loop.
        const size_t len = std::min(utf8_length(static_cast<unsigned char>(label[i])), label.size() - i);
        std::string letter = label.substr(i, len);
        pieces.push_back({letter, zbxt_letter_color(letter)});
        i += len;
    }
    return pieces;
}

// Reads the record under the cursor. Main numbers 3 and 17 with second number 5 give "03 17 -05 ".
std::string zbxt_draw_text() {
    std::string text;
    for (int i = 1; i <= main_count; ++i)
        text += format_two_digits(work_dm->field(i)) + " ";
    if (sub_count > 0) {
        text += "-";
        for (int i = main_count + 1; i <= main_count + sub_count; ++i)
            text += format_two_digits(work_dm->field(i)) + " ";
    }
    return text;
}

zbxt_table fill_zbxt_table(const zbxt_table_input& in) {
    zbxt_table t;
    const int32_t n = in.three ? 3 : 2;
    t.fixed = n + 2;
    t.headers = {"期数", "开奖号码", "指标一", "指标二"};
    if (in.three)
        t.headers.push_back("指标三");
    for (const char* h : table_headers)
        t.headers.push_back(h);
    const int32_t rows = std::abs(in.to - in.from + 1);
    t.rows.assign(static_cast<size_t>(rows), std::vector<std::string>(static_cast<size_t>(t.column_count())));

    create_formula_engine();
    std::string prefix = in.three ? "e_3zbxt(" : "e_2zbxt(";
    std::vector<tbtree_handle> indicators;
    static const char* const errors[] = {"第一个公式有误", "第二个公式有误", "第三个公式有误"};
    for (int32_t i = 0; i < n; ++i) {
        const std::string code = combine_slot_code(in.fields[static_cast<size_t>(i)]);
        // Grows with each indicator, so after the loop it is a formula such as "e_3zbxt(c1,c2,c3,"
        // that lacks only the pattern code and the bracket.
        prefix += code + ",";
        indicators.push_back(gs_compiler->parse(code));
        // On a bad indicator the caller gets the headers and blank rows along with the message;
        // the cursor has not been moved yet.
        if (!indicators.back()) {
            t.error = errors[i];
            return t;
        }
    }
    std::vector<tbtree_handle> patterns;
    // Only the even codes, the 单选 kinds, get a column. A pattern that fails to parse is no error:
    // its handle is empty and its column stays blank.
    for (int32_t r = 0; r < ZBXT_KIND_COUNT / 2; ++r)
        patterns.push_back(gs_compiler->parse(prefix + std::to_string(2 * r) + ")"));

    if (work_dm->record_count() == 0 || rows == 0)
        return t;
    const int32_t kept = work_dm->rec_no();
    char* end = nullptr;
    const long start = std::strtol(in.start_text.c_str(), &end, 10);
    // When end equals the start, no digits were read. In that case, or when the period is not
    // found, the walk starts at the record the cursor is already on.
    if (end != in.start_text.c_str())
        if (const std::optional<int32_t> rec = record_of_period(*work_dm, static_cast<int32_t>(start)))
            work_dm->set_rec_no(*rec);
    for (int32_t row = 0; row < rows; ++row) {
        std::vector<std::string>& cells = t.rows[static_cast<size_t>(row)];
        const int32_t rec = work_dm->rec_no();
        const int32_t period = work_dm->field(0);
        cells[0] = period == PREDICT_QH ? "预测区" : format_two_digits(period);
        cells[1] = zbxt_draw_text();
        for (int32_t i = 0; i < n; ++i) {
            cells[static_cast<size_t>(2 + i)] =
                std::to_string(indicators[static_cast<size_t>(i)]->evaluate());
            // Brings the cursor back to this row's record, so the next formula starts there
            // whatever the last one did to it.
            work_dm->set_rec_no(rec);
        }
        for (int32_t r = 0; r < ZBXT_KIND_COUNT / 2; ++r) {
            const tbtree_handle& f = patterns[static_cast<size_t>(r)];
            if (f)
                cells[static_cast<size_t>(t.fixed + r)] = zbxt_label(2 * r, f->evaluate(), n);
            work_dm->set_rec_no(rec);
        }
        // Rows left over when the table ends stay blank, as they were sized beforehand.
        if (rec >= work_dm->record_count())
            break;
        work_dm->set_rec_no(rec + 1);
    }
    work_dm->set_rec_no(kept);
    t.current_row = rows;
    return t;
}

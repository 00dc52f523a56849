/*
 * Turns the text of an indicator code into a number for the record under the cursor of work_dm.
 * The whole text is first looked up in a table of exact codes, whose entries pair a rule with a
 * getter or with field numbers. When that misses, the text is searched for one of the
 * parameterised names in a fixed order, and what follows the name is split into numbers or
 * sub-codes and handed to the matching eval_c_ function. The table is built at the first lookup
 * and only read afterwards.
 */
#include "formula/interpreter/eval_by_code.h"

#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/convert.h"
#include "core/errors.h"
#include "core/globals.h"
#include "formula/indicators/indicators.h"
#include "formula/indicators/zb_getters.h"
#include "formula/interpreter/param_indicators.h"

namespace {

// How an exact code computes its value.
enum class code_rule : uint8_t {
    getter,
    omission,
    omission_amplitude,
    amplitude,
    field_sum,
    field_diff,
    // The last decimal digit of field a.
    tail,
    field
};

// The first four rules use the getter alone; the sum and difference use a and b, and tail and
// field use a only.
struct code_entry {
    code_rule rule;
    zb_getter getter = nullptr;
    int a = 0; // field numbers of the field rules
    int b = 0;
};

// Looked up by string_view without building a string on every evaluation.
struct code_hash {
    using is_transparent = void;
    // Stored strings and searched views are both hashed as string_view, so equal text gives an
    // equal hash, which find needs for a lookup by view.
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using code_map = std::unordered_map<std::string, code_entry, code_hash, std::equal_to<>>;

code_map build_exact_codes() {
    code_map m;
    auto getter = [&](const std::string& name) {
        // The getter is found once here, so an evaluation calls it through the entry without
        // another search by name.
        m.emplace(name, code_entry{code_rule::getter, find_code_getter(name)});
    };

    // Codes that are the value of the getter of the same name.
    for (int k = 1; k <= 20; ++k)
        getter("z_num" + std::to_string(k));
    // Each text is both the table key and the name given to find_code_getter, so a new entry needs
    // a getter that can be found under exactly the same text.
    static constexpr const char* plain[] = {
        // sums
        "z_hz",
        "z_hw",
        "z_wh",
        "z_jshe",
        "z_oshe",
        "z_zshe",
        "z_hshe",
        "z_dxqdshe",
        "z_dxqxshe",
        "z_dzxqdshe",
        "z_dzxqzshe",
        "z_dzxqxshe",
        "z_c3yshe",
        "z_c4yshe",
        "z_c5yshe",
        "z_0lhe",
        "z_1lhe",
        "z_2lhe",
        "z_gwhe",
        "z_xjhe",
        "z_djhe",
        "z_xohe",
        "z_dohe",
        "z_xzhe",
        "z_dzhe",
        "z_xhhe",
        "z_dhhe",
        // shape and counts
        "z_pd",
        "z_sd",
        "z_aver",
        "z_dsgs",
        "z_jsgs",
        "z_zsgs",
        "z_cmgs",
        "z_lmzs",
        "z_nmzs",
        "z_wzgs",
        "z_ac",
        "z_zdjj",
        "z_zxjj",
        "z_jjgs",
        "z_gwgs",
        "z_jhlx",
        "z_ohlx",
        "z_zhlx",
        "z_hhlx",
        "z_maxlh",
        "z_c3y0",
        "z_c3y1",
        "z_c3y2",
        "z_c4y0",
        "z_c4y1",
        "z_c4y2",
        "z_c4y3",
        "z_c5y0",
        "z_c5y1",
        "z_c5y2",
        "z_c5y3",
        "z_c5y4",
        "z_lwr_lmgs",
        "z_lwr_wmgs",
        "z_lwr_rmgs",
        "z_whlwr_lmgs_0",
        "z_whlwr_wmgs_0",
        "z_whlwr_rmgs_0",
        "z_whlwr_lmgs_1",
        "z_whlwr_wmgs_1",
        "z_whlwr_rmgs_1",
        "z_3fq_1qgs",
        "z_3fq_2qgs",
        "z_3fq_3qgs",
        // omission sum and whole-history omissions
        "z_ylhz",
        "z_num1yl_toall",
        "z_num2yl_toall",
        "z_num3yl_toall",
        "z_num4yl_toall",
        "z_num5yl_toall",
        "z_num6yl_toall",
        "z_num7yl_toall",
        // second area
        "f_num1",
        "f_num2",
        "f_aver",
        "f_pd",
        "f_hz",
        "f_cz",
    };
    for (const char* name : plain)
        getter(name);

    // The history codes: stem + "yl", "ylzf" and "zf".
    static constexpr const char* stems[] = {"z_num1", "z_num2", "z_num3", "z_num4", "z_num5",
                                            "z_num6", "z_num7", "z_pd",   "z_sd",   "z_aver",
                                            "z_hz",   "z_wh",   "z_hw",   "f_num1", "f_num2"};
    // One getter serves three keys that differ in the rule applied to it: z_num1 gives z_num1yl,
    // z_num1ylzf and z_num1zf. The bare stems are already in the table.
    for (const char* stem : stems) {
        const zb_getter g = find_code_getter(stem);
        m.emplace(std::string(stem) + "yl", code_entry{code_rule::omission, g});
        m.emplace(std::string(stem) + "ylzf", code_entry{code_rule::omission_amplitude, g});
        m.emplace(std::string(stem) + "zf", code_entry{code_rule::amplitude, g});
    }
    m.emplace("z_ylhzzf", code_entry{code_rule::amplitude, find_code_getter("z_ylhz")});

    m.emplace("test", code_entry{code_rule::field, nullptr, 23});
    // The higher field comes first, which gives 21 pairs. For i = 5 and j = 2 the keys are xh52,
    // field 5 plus field 2, and xc52, field 5 minus field 2; xh25 is no key.
    for (int i = 2; i <= 7; ++i)
        for (int j = 1; j < i; ++j) {
            std::string pair = std::to_string(i) + std::to_string(j);
            m.emplace("xh" + pair, code_entry{code_rule::field_sum, nullptr, i, j});
            m.emplace("xc" + pair, code_entry{code_rule::field_diff, nullptr, i, j});
        }
    for (int k = 1; k <= 7; ++k)
        m.emplace("z_num" + std::to_string(k) + "_w", code_entry{code_rule::tail, nullptr, k});
    return m;
}

const code_map& exact_codes() {
    // A local static is initialised at the first call, and the language makes other threads wait
    // for it, so no find_code_getter call happens during program start.
    static const code_map m = build_exact_codes();
    return m;
}

// The getter and history rules pass source on; the field rules ignore it and read the current
// record directly.
int32_t eval_exact(uint8_t source, const code_entry& e) {
    const t_s_dm& dm = *work_dm;
    switch (e.rule) {
    case code_rule::getter:
        return e.getter(source);
    case code_rule::omission:
        return zb_ylz(source, e.getter);
    case code_rule::omission_amplitude:
        return zb_ylz_zf(source, e.getter);
    case code_rule::amplitude:
        return zb_zf(source, e.getter);
    case code_rule::field_sum:
        return checked_add(dm.field(e.a), dm.field(e.b));
    case code_rule::field_diff:
        return checked_sub(dm.field(e.a), dm.field(e.b));
    case code_rule::tail:
        // In C++ the remainder takes the sign of the left operand: 27 gives 7, and a negative
        // field would give 0 or less.
        return dm.field(e.a) % 10;
    case code_rule::field:
        return dm.field(e.a);
    }
    // Each rule of the enumeration returns above, so only a value outside it gets here.
    return ZB_CODE_UNKNOWN;
}

// The parameterised names in the order they are searched for.
enum class param_name : uint8_t {
    cz,
    hz,
    xw_cz,
    xw_hz,
    ylz,
    gqch,
    twyc,
    fq,
    ys,
    lwr,
    same,
    zbzh2,
    zbzh3,
    zhfx
};

// Order decides when a text contains several of these names: the earlier entry wins, even if its
// name stands later in the text.
constexpr std::array<std::pair<std::string_view, param_name>, 14> param_names{{
    {"c_cz", param_name::cz},
    {"c_hz", param_name::hz},
    {"c_xw_cz", param_name::xw_cz},
    {"c_xw_hz", param_name::xw_hz},
    {"c_ylz", param_name::ylz},
    {"c_gqch", param_name::gqch},
    {"c_twyc", param_name::twyc},
    {"c_fq", param_name::fq},
    {"c_ys", param_name::ys},
    {"c_lwr", param_name::lwr},
    {"c_same", param_name::same},
    {"c_2zbzh", param_name::zbzh2},
    {"c_3zbzh", param_name::zbzh3},
    {"c_zhfx", param_name::zhfx},
}};

// A parameter limited to a byte.
uint8_t byte_param(int32_t v) {
    // Tested before the cast, which would silently wrap 256 to 0.
    if (v < 0 || v > 255)
        throw range_error();
    return static_cast<uint8_t>(v);
}

// The text before the first separator and the text after it; with no separator the first part
// is empty and the whole text remains.
std::pair<std::string, std::string> cut_at(const std::string& text, char separator) {
    size_t p = text.find(separator);
    if (p == std::string::npos)
        return {std::string(), text};
    return {text.substr(0, p), text.substr(p + 1)};
}

// The three numbers of "a_b_c"; a missing, empty or extra piece fails to convert.
std::array<int32_t, 3> three_numbers(const std::string& params) {
    // "3_1_0" is cut into "3" and "1_0", then "1" and "0". With only "3_1" the second piece is
    // empty, and with four pieces the third still holds an underscore.
    auto [first, rest] = cut_at(params, '_');
    auto [second, third] = cut_at(rest, '_');
    return {str_to_int(first), str_to_int(second), str_to_int(third)};
}

// The first switch returns for names that take one number or a list of codes; the names left over
// share the form of three numbers and are handled by the second.
int32_t eval_param(uint8_t source, param_name name, const std::string& params) {
    switch (name) {
    case param_name::cz:
        return eval_c_cz(source, byte_param(str_to_int(params)));
    case param_name::hz:
        return eval_c_hz(source, byte_param(str_to_int(params)));
    case param_name::xw_cz:
        return eval_c_xw_cz(source, byte_param(str_to_int(params)));
    case param_name::xw_hz:
        return eval_c_xw_hz(source, byte_param(str_to_int(params)));
    case param_name::zbzh2: {
        // "X|Y:0" is cut at the bar into "X" and "Y:0", then at the colon into "Y" and "0".
        auto [x, rest] = cut_at(params, '|');
        auto [y, type] = cut_at(rest, ':');
        return eval_c_2zbzh(source, x, y, byte_param(str_to_int(type)));
    }
    case param_name::zbzh3: {
        auto [x, rest] = cut_at(params, '|');
        auto [y, rest2] = cut_at(rest, '|');
        auto [z, type] = cut_at(rest2, ':');
        return eval_c_3zbzh(source, x, y, z, byte_param(str_to_int(type)));
    }
    case param_name::zhfx: {
        constexpr size_t MAX_FORMULAS = 20;
        std::vector<std::string> formulas;
        std::string rest = params;
        for (size_t p = rest.find('|'); p != std::string::npos; p = rest.find('|')) {
            // The limit includes the formula after the final bar, so it is tested again behind the
            // loop: 19 bars make 20 formulas and pass, while 20 bars raise range_error.
            if (formulas.size() == MAX_FORMULAS)
                throw range_error();
            formulas.push_back(rest.substr(0, p));
            rest.erase(0, p + 1);
        }
        if (formulas.size() == MAX_FORMULAS)
            throw range_error();
        // Only the last piece is searched for the colon. "A|B|C:2" arrives here as "C:2", giving
        // formulas A, B and C with type 2.
        auto [last, type] = cut_at(rest, ':');
        formulas.push_back(last);
        return eval_c_zhfx(source, formulas, byte_param(str_to_int(type)));
    }
    default:
        break;
    }

    // Converted only now, because the parameter texts handled above are not three numbers and
    // would fail.
    auto [p1, p2, p3] = three_numbers(params);
    switch (name) {
    case param_name::ylz:
        return eval_c_ylz(source, byte_param(p1), byte_param(p2), byte_param(p3));
    case param_name::gqch:
        // Only the first number is limited to a byte here; the other two go on as full 32-bit
        // values, negative ones included.
        return eval_c_gqch(source, byte_param(p1), p2, p3);
    case param_name::twyc:
        return eval_c_twyc(source, byte_param(p1), byte_param(p2), p3);
    case param_name::fq:
        return eval_c_fq(source, byte_param(p1), byte_param(p2), byte_param(p3));
    case param_name::ys:
        return eval_c_ys(source, byte_param(p1), byte_param(p2), byte_param(p3));
    case param_name::lwr:
        return eval_c_lwr(source, p1, p2, p3);
    case param_name::same:
        return eval_c_same(source, byte_param(p1), p2, byte_param(p3));
    default:
        return ZB_CODE_UNKNOWN;
    }
}

} // namespace

int32_t eval_indicator_by_name(uint8_t source, std::string_view code) {
    const code_map& exact = exact_codes();
    // Tried first, so an exact code never reaches the substring search.
    if (auto it = exact.find(code); it != exact.end())
        return eval_exact(source, it->second);

    for (const auto& [text, name] : param_names) {
        size_t at = code.find(text);
        if (at == std::string_view::npos)
            continue;
        // The character after the name (written "_") is skipped unread.
        size_t start = at + text.size() + 1;
        // For "c_cz_3" the name starts at 0 and has 4 characters, so start is 5 and params is "3".
        // For "c_cz" alone start would lie past the end, where substr throws out_of_range, so an
        // empty text is passed on instead.
        std::string params = start < code.size() ? std::string(code.substr(start)) : std::string();
        return eval_param(source, name, params);
    }
    return ZB_CODE_UNKNOWN;
}

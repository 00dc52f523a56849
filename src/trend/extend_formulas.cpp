/*
 * Builds the formula call for the checked option of either extension page and makes the zone texts
 * used by the zone option. The builders pick the boxes of one option, trim most of them and pass
 * them on without checking numbers. Zone texts separate zones by a backslash, while the formula
 * separates them by the argument jgf. The two zone generators share one check, made before
 * anything is allocated, that the resulting call keeps within MAX_CALL_ARGUMENTS.
 */
#include "trend/extend_formulas.h"

#include <charconv>

#include "core/draw/zone_tables.h"
#include "core/text/text_list.h"

namespace {

std::string trimmed(const std::string& s) {
    return std::string(trim_text(s));
}

// Compares the exact combo text, so a changed caption in the combo would silently select style 1.
std::string style_of(const std::string& combo_text) {
    return combo_text == "求奖号个数" ? "0" : "1";
}

std::string call(const char* name, const std::vector<std::string>& args) {
    std::string s = std::string(name) + "(";
    for (size_t i = 0; i < args.size(); ++i)
        s += (i ? "," : "") + args[i];
    return s + ")";
}

// Each piece is written with ",jgf" behind it and the last separator is cut off again. Code
// z_num1, style 0 and zones "0,1\2,3" give e_zbfq(z_num1,0,0,1,jgf,2,3).
std::string zbfq_formula(const extend2_params& p) {
    std::string s = "e_zbfq(" + zbfq_code(p.zbfq_zb) + "," + (p.zbfq_style == 0 ? "0" : "1");
    const std::string zones = trimmed(p.zbfq_fq);
    if (zones.empty())
        return s + ")";
    // An empty piece adds the separator alone, so an empty zone keeps its place among the others.
    for (const std::string& piece : zone_pieces(zones))
        s += piece.empty() ? ",jgf" : "," + piece + ",jgf";
    // Drops the four characters of the last ",jgf"; blank zone text has returned above, so there
    // is one to drop.
    s.resize(s.size() - 4);
    return s + ")";
}

std::optional<int32_t> zone_count(const std::string& text) {
    const std::string t = trimmed(text);
    int32_t k = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), k);
    // Requiring the parse to end at the end of the text refuses input such as "3a"; a number too
    // large for int32_t is refused through ec.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size() || k < 1 || k > 100)
        return std::nullopt;
    return k;
}

const char* const zone_count_message = "分区数应为1到100之间的整数";
const char* const too_many_values_message = "取值范围太大，分区写不进一个公式";

// Callers may dereference k only after this has returned no message, since a missing count is
// refused here.
std::optional<std::string> refusal(int32_t min, int32_t max, const std::optional<int32_t>& k) {
    if (!k)
        return zone_count_message;
    // Adds the values, k - 1 separators, and the code and style. With k = 4, 2000 values make 2000
    // + 3 + 2 = 2005 arguments and pass, while 2001 are refused. The 64-bit sum keeps a wide range
    // from overflowing.
    if (int64_t(max) - min + 1 + (*k - 1) + 2 > MAX_CALL_ARGUMENTS)
        return too_many_values_message;
    return std::nullopt;
}

std::string join_zones(const std::vector<std::vector<int32_t>>& zones) {
    std::string s;
    for (size_t z = 0; z < zones.size(); ++z) {
        if (z)
            s += "\\";
        for (size_t i = 0; i < zones[z].size(); ++i)
            s += (i ? "," : "") + std::to_string(zones[z][i]);
    }
    return s;
}

} // namespace

std::string build_extend_formula(const extend1_params& p) {
    const auto t = trimmed;
    switch (p.checked) {
    case extend1_option::lwr:
        return call("e_cs", {t(p.lwr_1), t(p.lwr_2), t(p.lwr_3)});
    case extend1_option::same:
        return call("e_same", {t(p.same_1), t(p.same_2)});
    case extend1_option::ylz:
        return call("e_ylz", {style_of(p.ylz_style), t(p.ylz_1), t(p.ylz_2)});
    case extend1_option::gqch:
        return call("e_gqch", {style_of(p.gqch_style), t(p.gqch_1), t(p.gqch_2)});
    case extend1_option::fq:
        return call("e_fq", {style_of(p.fq_style), t(p.fq_1), t(p.fq_2)});
    case extend1_option::ys:
        return call("e_ys", {style_of(p.ys_style), t(p.ys_1), t(p.ys_2)});
    case extend1_option::cz:
        return call("e_cz", {t(p.cz)});
    case extend1_option::hz:
        return call("e_hz", {t(p.hz)});
    case extend1_option::xw_cz:
        return call("e_xw_cz", {t(p.xw_cz)});
    case extend1_option::xw_hz:
        return call("e_xw_hz", {t(p.xw_hz)});
    }
    return {};
}

// The option names cross over: hmzh calls e_whzh and hmzh2 calls e_hmzh.
std::string build_extend2_formula(const extend2_params& p) {
    const auto t = trimmed;
    switch (p.checked) {
    case extend2_option::twyc:
        return call("e_twyc", {std::to_string(p.twyc_style), std::to_string(p.twyc_kind), t(p.twyc_gap)});
    case extend2_option::selffq:
        // The two limits go into the call untrimmed, unlike the other text boxes.
        return call("e_selffq", {std::to_string(p.selffq_style), p.selffq_from, p.selffq_to});
    case extend2_option::hmzh:
        return call("e_whzh", {std::to_string(p.tail_style), p.tail_once ? "1" : "0", t(p.tail_group)});
    case extend2_option::hmzh2:
        return call("e_hmzh", {std::to_string(p.number_style), t(p.number_group)});
    case extend2_option::zbfq:
        return zbfq_formula(p);
    }
    return {};
}

// Cuts at the first blank and trims the rest, so any number of padding blanks between name and
// code is accepted.
std::string zbfq_code(const std::string& zb_text) {
    const size_t blank = zb_text.find(' ');
    return blank == std::string::npos ? zb_text : trimmed(zb_text.substr(blank));
}

std::vector<std::string> zone_pieces(const std::string& zone_text) {
    return split_delimited(zone_text, '\\');
}

const std::vector<extend2_controls>& extend2_option_controls() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<extend2_controls> table{
        {extend2_option::twyc, {"cb_c_twyc_3", "cb_c_twyc_2", "cb_c_twyc_1", "ud_twyc"}},
        {extend2_option::selffq, {"combo_selffq", "ud_selffq_from", "ud_selffq_to"}},
        {extend2_option::hmzh, {"combo_hmzh", "e_hmzh", "cb_hmzh_onlyone"}},
        {extend2_option::hmzh2, {"combo_hmzh2", "e_hmzh2"}},
        {extend2_option::zbfq,
         {"e_zbfq_zb", "b_zbfq_choose", "combo_zbfq_style", "combo_zbfq_fqgs", "b_zbfq_rand", "e_zbfq_fq"}},
    };
    return table;
}

zone_text_result equal_zone_text(int32_t min, int32_t max, const std::string& count_text) {
    const std::optional<int32_t> k = zone_count(count_text);
    if (const std::optional<std::string> why = refusal(min, max, k))
        return {{}, *why};
    // Zone z takes the values from bounds[z - 1] + 1 up to bounds[z], hence one bound more than
    // zones. Bounds -1, 4 and 9 would give 0..4 and 5..9.
    std::vector<int32_t> bounds(size_t(*k) + 1);
    split_range_into_zones(*k, min, max, bounds);
    std::vector<std::vector<int32_t>> zones(static_cast<size_t>(*k));
    for (int32_t z = 1; z <= *k; ++z)
        for (int32_t v = bounds[size_t(z - 1)] + 1; v <= bounds[size_t(z)]; ++v)
            zones[size_t(z - 1)].push_back(v);
    return {join_zones(zones), {}};
}

zone_text_result random_zone_text(int32_t min, int32_t max, const std::string& count_text,
                                  std::mt19937& random) {
    const std::optional<int32_t> k = zone_count(count_text);
    if (const std::optional<std::string> why = refusal(min, max, k))
        return {{}, *why};
    std::vector<std::vector<int32_t>> zones(static_cast<size_t>(*k));
    std::uniform_int_distribution<int32_t> pick(0, *k - 1);
    // Walking the values upwards keeps each zone ascending. Each value draws its zone
    // independently, so a zone can stay empty and then becomes an empty piece.
    for (int32_t v = min; v <= max; ++v)
        zones[size_t(pick(random))].push_back(v);
    return {join_zones(zones), {}};
}

/*
 * Resolves a keyword of the formula language to the definition that describes its function. A
 * fixed list of keywords decides which names exist, and the six function families supply the
 * definitions. The two are joined once, on the first lookup, into a hash map that later lookups
 * only read. The map holds views and pointers rather than copies, so the keyword strings and the
 * family tables have to stay in place as long as lookups can happen.
 */
#include "formula/functions/functions.h"

#include <string>
#include <unordered_map>

// A function can be found only if its keyword stands here and one of the families defines it, so
// adding one takes an entry in both places. The array size has to match the number of entries:
// more strings than FUNCTION_KEYWORD_COUNT do not compile, while fewer leave null pointers at the
// end, which build_map would turn into string views, and that is undefined. The lookup in this
// file does not depend on the order of the entries.
const char* const function_keywords[FUNCTION_KEYWORD_COUNT] = {"abs",
                                                               "aver",
                                                               "count",
                                                               "combine_filter",
                                                               "combine_cond",
                                                               "combine",
                                                               "combine_hmzh",
                                                               "combine_ycz",
                                                               "combine_ycz_hz",
                                                               "combine_yl_toall",
                                                               "combine_cs",
                                                               "combine_lwr",
                                                               "combine_count",
                                                               "combine_count_v",
                                                               "combine_wdxt",
                                                               "combine_num_ylz",
                                                               "combine_num_ylz_last",
                                                               "combine_num_cs",
                                                               "combine_num_cs_hz",
                                                               "combine_relation",
                                                               "combine_relation_hz",
                                                               "combine_relation_count",
                                                               "dzx",
                                                               "dx",
                                                               "e_fq",
                                                               "e_selffq",
                                                               "e_hmzh",
                                                               "e_whzh",
                                                               "e_zbfq",
                                                               "e_zx2m",
                                                               "e_zbfq_auto",
                                                               "e_zbfq_custom",
                                                               "e_ys",
                                                               "e_hz",
                                                               "e_cz",
                                                               "e_xw_hz",
                                                               "e_xw_cz",
                                                               "e_ylz",
                                                               "e_same",
                                                               "e_cs",
                                                               "e_zblwr",
                                                               "e_zbcs",
                                                               "e_gqch",
                                                               "e_twyc",
                                                               "e_hns_khkn_extend",
                                                               "e_hns_khkn",
                                                               "e_hns_khkn_dynamic",
                                                               "e_hns_zhxt",
                                                               "e_hns_zhxt_dynamic",
                                                               "e_hns_zhxt_extend",
                                                               "e_2zbxt",
                                                               "e_3zbxt",
                                                               "e_dx",
                                                               "e_jo",
                                                               "e_zh",
                                                               "e_sj",
                                                               "e_yy",
                                                               "e_spj",
                                                               "e_dzx",
                                                               "e_012l",
                                                               "e_sxp",
                                                               "e_lgc",
                                                               "e_fgz",
                                                               "e_lwr",
                                                               "e_3zbtz",
                                                               "fgz",
                                                               "fbd_lgc",
                                                               "fbd_fgz",
                                                               "fbd_lwr",
                                                               "fbd_sxp",
                                                               "fbd_dzx",
                                                               "fbd_012l",
                                                               "fbd_regular",
                                                               "fbd_dx",
                                                               "fbd_jo",
                                                               "fbd_zh",
                                                               "fbd_yy",
                                                               "fw_ljfs",
                                                               "if",
                                                               "in",
                                                               "index",
                                                               "jo",
                                                               "lgc",
                                                               "lwr",
                                                               "max",
                                                               "min",
                                                               "mid",
                                                               "ma",
                                                               "ref",
                                                               "rc",
                                                               "range",
                                                               "round",
                                                               "sum",
                                                               "sj",
                                                               "spj",
                                                               "sx",
                                                               "wh",
                                                               "ylz",
                                                               "ylz_limit",
                                                               "yl_toall",
                                                               "yy",
                                                               "zf",
                                                               "zh"};

namespace {

using function_map = std::unordered_map<std::string_view, const function_def*>;

// Works in two passes: first each listed keyword is entered with no definition, then the families
// fill in the pointers. For example, "lwr" starts as null and ends up pointing at the row of the
// scalar table that takes at least the values given there, while a keyword that no family defines
// keeps its null.
function_map build_map() {
    // The keys are string views onto the literals of function_keywords, which live for the whole
    // program, so no key text is copied. Keys made from temporary strings would dangle once this
    // function returns.
    function_map keywords;
    // This pass has to come first, because the second one only updates entries that already exist.
    // A keyword listed twice would do no harm, since emplace leaves an existing entry alone.
    for (const char* k : function_keywords)
        keywords.emplace(k, nullptr);
    // The braced list needs one common element type, so each family function has to return the
    // same span type. If two families defined the same keyword, the later one in this list would
    // win, as its pointer overwrites the earlier one.
    for (auto family : {scalar_functions(), partition_functions(), matrix_functions(), combine_functions(),
                        combine_history_functions(), pattern_functions()}) {
        // The loop variable has to stay a reference: its address is stored in the map, and the
        // address of a loop copy would be invalid after the iteration. Copying the span itself is
        // fine, as it still refers to the family's own rows.
        for (const function_def& d : family) {
            auto it = keywords.find(d.keyword);
            // A definition whose keyword is not in function_keywords is passed over without an
            // error, so a misspelling in either place shows up only as a function that cannot be
            // found.
            if (it != keywords.end())
                it->second = &d;
        }
    }
    return keywords;
}

} // namespace

// Matches the whole keyword, case included, so "lwr" never finds "combine_lwr". The caller keeps
// ownership of its text, which is only compared during the call, and receives a pointer into a
// family table that it must not free.
const function_def* find_function(std::string_view keyword) {
    // Built by the first call; C++ runs this initialization once even if several threads arrive
    // together. Nothing reached from build_map may call find_function, because re-entering the
    // initialization of a local static is undefined.
    static const function_map map = build_map();
    auto it = map.find(keyword);
    // Null has two causes that the caller cannot tell apart: the keyword is not listed, or it is
    // listed but no family defines it. Check the result before using it.
    return it == map.end() ? nullptr : it->second;
}

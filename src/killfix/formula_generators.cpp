/*
 * Builds random formula texts and fills a tab's scheme table with them. The range kind of the tab
 * gives the bounds, which enter each formula as modulus and offset; a tab without a range ends the
 * fill before any slot changes.
 */
#include "killfix/formula_generators.h"

#include "core/globals.h"
#include "core/random_source.h"
#include "killfix/scheme_files.h"

std::string make_random_gs(int32_t from, int32_t to) {
    std::string text = "(";
    for (int i = 1; i <= 6; ++i)
        text += "(" + std::to_string(random_between(0, 99)) + "*ref(z_hw," + std::to_string(i) + "))+";
    // The width is computed in 64 bits so that extreme bounds do not overflow. The range 1..33
    // ends the text with "%33+1", moving a remainder of 0..32 to 1..33.
    text += std::to_string(random_between(0, 99)) + ")%" + std::to_string(int64_t(to) - from + 1) + "+" +
            std::to_string(from);
    return text;
}

bool random_range(tdsh_tab tab, int32_t ddtj_style_index, int32_t custom_from, int32_t custom_to,
                  int32_t& from, int32_t& to) {
    switch (tab_info(tab).range) {
    case tdsh_range::main_area:
        from = main_min, to = main_max;
        return true;
    case tdsh_range::sub_area:
        from = sub_min, to = sub_max;
        return true;
    case tdsh_range::tails:
        from = 0, to = 9;
        return true;
    case tdsh_range::ddtj:
        from = ddtj_style(ddtj_style_index).from, to = ddtj_style(ddtj_style_index).to;
        return true;
    case tdsh_range::custom:
        from = custom_from, to = custom_to;
        return true;
    case tdsh_range::target:
        break;
    }
    return false;
}

bool randomize_all_fa(tdsh_tab tab, bool quick, int32_t ddtj_style_index, int32_t custom_from,
                      int32_t custom_to) {
    int32_t from = 0, to = 0;
    if (!random_range(tab, ddtj_style_index, custom_from, custom_to, from, to))
        return false;
    const tdsh_tab_info& t = tab_info(tab);
    // On 大底推荐 the slots past the style's line number keep their formulas.
    const int32_t slots = tab == tdsh_tab::ddtj ? ddtj_style(ddtj_style_index).lines : t.capacity;
    for (int32_t s = 0; s < TDSH_SCHEMES; ++s)
        for (int32_t i = 0; i < slots; ++i)
            t.table->slot(s, i) = (quick ? "[q]" : "") + make_random_gs(from, to);
    return true;
}

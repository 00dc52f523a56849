// The workbench's shared variables, defined in one place (declared in globals.h).
#include "killfix/globals.h"

#include "core/errors.h"

std::string& ttdsh_fa_table::slot(int32_t scheme, int32_t i) {
    // i is checked against cap by itself, since i == cap would otherwise reach slot 0 of the next
    // scheme.
    if (scheme < 0 || scheme >= TDSH_SCHEMES || i < 0 || i >= cap) [[unlikely]]
        throw range_error();
    // Schemes lie one after another: with cap 80, scheme 2 and i 5 give element 165.
    return texts[size_t(scheme) * cap + i];
}

const std::string& ttdsh_fa_table::slot(int32_t scheme, int32_t i) const {
    return const_cast<ttdsh_fa_table*>(this)->slot(scheme, i);
}

void ttdsh_fa_table::clear() {
    // The strings are emptied but the vector keeps its size, so slot still finds an element for
    // each index it accepts.
    for (std::string& t : texts)
        t.clear();
}

ttdsh_fa_table hmsh_fa_texts(80);
ttdsh_fa_table lmsh_fa_texts(60);
ttdsh_fa_table hmtd_fa_texts(80);
ttdsh_fa_table fqtd_fa_texts(10);
ttdsh_fa_table hmsw_fa_texts(30);
ttdsh_fa_table ddtj_fa_texts(1000);
ttdsh_fa_table xtjs_fa_texts(100);
ttdsh_fa_table selfsh_fa_texts(100);

void reset_killfix_state() {
    for (ttdsh_fa_table* t : {&hmsh_fa_texts, &lmsh_fa_texts, &hmtd_fa_texts, &fqtd_fa_texts, &hmsw_fa_texts,
                              &ddtj_fa_texts, &xtjs_fa_texts, &selfsh_fa_texts})
        t->clear();
}

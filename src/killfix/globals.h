// Shared state of the fix-number and kill-number workbench: the schemes of its eight tabs. The
// settings of the tabs live in their forms; save/control.ini keeps them (tdsh_control.h). The
// forms' pointers:
//   killfix/ui/killfix_form.h           f_tdsh
//   killfix/ui/fazh_dialogs.h           f_fazh, f_fazh_set
//   killfix/ui/result_dialogs.h         f_tdsh_tj, f_collectgs, f_resultjq
//   killfix/ui/scfa_dialog.h            f_scfa
//   killfix/ui/searchgs_dialog.h        f_searchgs
//   killfix/ui/sh_pltj_dialog.h         f_sh_pltj
//   killfix/ui/tdsh_dctj_dialog.h       f_tdsh_dctj
//   killfix/ui/zbcollect_dialog.h       f_zbcollect
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t TDSH_SCHEMES = 10;

// One tab's schemes: 10 schemes of `capacity` formula texts each; slot [s][i] holds formula i + 1
// of scheme s. A text is a formula of the tree language or "[q]" and one of the interpreter's.
class ttdsh_fa_table {
public:
    explicit ttdsh_fa_table(int32_t capacity) : cap(capacity), texts(size_t(TDSH_SCHEMES) * capacity) {}

    int32_t capacity() const { return cap; }
    // range_error outside 0..9 and 0..capacity-1.
    std::string& slot(int32_t scheme, int32_t i);
    const std::string& slot(int32_t scheme, int32_t i) const;
    // Every slot empty.
    void clear();

private:
    int32_t cap;
    std::vector<std::string> texts;
};

extern ttdsh_fa_table hmsh_fa_texts;   // 10 x 80
extern ttdsh_fa_table lmsh_fa_texts;   // 10 x 60
extern ttdsh_fa_table hmtd_fa_texts;   // 10 x 80
extern ttdsh_fa_table fqtd_fa_texts;   // 10 x 10
extern ttdsh_fa_table hmsw_fa_texts;   // 10 x 30
extern ttdsh_fa_table ddtj_fa_texts;   // 10 x 1000
extern ttdsh_fa_table xtjs_fa_texts;   // 10 x 100
extern ttdsh_fa_table selfsh_fa_texts; // 10 x 100

// Empties every scheme table (tests).
void reset_killfix_state();

// Formula ordering on every tab of the workbench: the popups pm (every grid but 常用指标荐杀's) and
// pm1 (常用指标荐杀) with their two sort items, and the 更多操作 button of each page that opens its
// popup below itself.
#pragma once

#include "killfix/tdsh_tabs.h"

class QMenu;
class Tf_tdsh;
class tdsh_page;

// The 更多操作 button of a tab (b_hmsh_more, b_lmsh_sort_1, ...).
const char* more_button_name(tdsh_tab tab);

// Creates pm and pm1 on the form (or takes those there), adds the sort items, and gives each page
// its 更多操作 button and its grid the popup.
void install_formula_sorts(Tf_tdsh& form);

// The two sorts of a page's current scheme (Tf_tdsh.sort_hmsh_gs_by_accuracy and its siblings).
void sort_gs_by_accuracy(tdsh_page& p);
void sort_gs_by_frequency(tdsh_page& p);

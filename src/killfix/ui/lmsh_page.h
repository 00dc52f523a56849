// The 蓝码杀号 tab of the fix/kill workbench: kills second-area numbers.
#pragma once

#include "killfix/ui/tdsh_page.h"

class lmsh_page : public tdsh_page {
    Q_OBJECT
public:
    static constexpr tdsh_tab tab = tdsh_tab::lmsh;
    explicit lmsh_page(QWidget* parent);
};

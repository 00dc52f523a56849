// The 红码杀尾 tab of the fix/kill workbench: kills tail digits of the first area.
#pragma once

#include "killfix/ui/tdsh_page.h"

class hmsw_page : public tdsh_page {
    Q_OBJECT
public:
    static constexpr tdsh_tab tab = tdsh_tab::hmsw;
    explicit hmsw_page(QWidget* parent);
};

// The 副区定胆 tab of the fix/kill workbench: keeps second-area numbers.
#pragma once

#include "killfix/ui/tdsh_page.h"

class fqtd_page : public tdsh_page {
    Q_OBJECT
public:
    static constexpr tdsh_tab tab = tdsh_tab::fqtd;
    explicit fqtd_page(QWidget* parent);
};

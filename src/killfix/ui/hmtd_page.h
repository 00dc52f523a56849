// The 不定位定胆 tab of the fix/kill workbench: keeps first-area numbers; 单个公式搜索 and 优化当前方案 open
// no dialog.
#pragma once

#include "killfix/ui/tdsh_page.h"

class hmtd_page : public tdsh_page {
    Q_OBJECT
public:
    static constexpr tdsh_tab tab = tdsh_tab::hmtd;
    explicit hmtd_page(QWidget* parent);
};

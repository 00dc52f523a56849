// The 不定位杀号 tab of the fix/kill workbench: kills first-area numbers; 单个公式搜索 and 优化当前方案 open
// no dialog.
#pragma once

#include "killfix/ui/tdsh_page.h"

class hmsh_page : public tdsh_page {
    Q_OBJECT
public:
    static constexpr tdsh_tab tab = tdsh_tab::hmsh;
    explicit hmsh_page(QWidget* parent);
    QPushButton* b_hmsh_tj;   // 多期统计
    QPushButton* b_hmsh_dctj; // 随机统计演绎
};

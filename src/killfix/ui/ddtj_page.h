// The 大底推荐 tab of the fix/kill workbench: each formula recommends a three-digit code of the
// chosen 大底类型; a clicked row's codes can become bets or a condition.
#pragma once

#include "killfix/ui/tdsh_page.h"

class ddtj_page : public tdsh_page {
    Q_OBJECT
public:
    static constexpr tdsh_tab tab = tdsh_tab::ddtj;
    explicit ddtj_page(QWidget* parent);

    QComboBox* cb_ddtj_style;
    QPushButton* b_ddtj_zztz; // 转至投注

protected:
    // Its back-test is the tab's own.
    bool has_engine() const override { return false; }
    // The file of the current 大底类型, with its capacity per scheme.
    bool store_formula(int32_t s, int32_t n, const std::string& text) override;
    void row_listed() override;
};

// The 大底推荐 tab of the fix/kill workbench: each formula recommends a three-digit code of the
// chosen 大底类型; a clicked row's codes can become bets or a condition. Its formula sets keep
// the style's capacity.
#pragma once

#include "killfix/ui/tdsh_page.h"

class ddtj_page : public tdsh_page {
    Q_OBJECT
public:
    static constexpr tdsh_tab tab = tdsh_tab::ddtj;
    explicit ddtj_page(QWidget* parent);

    QComboBox* cb_ddtj_style;
    QPushButton* b_ddtj_zztz; // 转至投注
    // The 大底类型 chosen, 0 when none is.
    int32_t style() const;

protected:
    tdsh_grid analyse(const tdsh_run& run) const override;
    // The file of the current 大底类型, with its capacity per scheme.
    bool store_formula(int32_t s, int32_t n, const std::string& text) override;
    void row_listed() override;
    // Column 2 of the last row selected.
    void after_run() override;

private:
    // The new style's schemes, its counts, then the back-test.
    void style_changed();
    // 保存公式组: the whole style's capacity or the formulas in use.
    void save_formula_group();
    // 导入公式文件: as many formulas as the style keeps, then 确认修改.
    void import_formula_file();
    // 转至投注: the memo's codes become the combination workbench's bets.
    void hand_over_codes();
};

// The 常用指标荐杀 tab of the fix/kill workbench: kills values of an indicator chosen from the list
// in save/tdsh/xtjs_zb.txt. Its formula searches and the operations on results sit in its own
// grid menu pm1 rather than in buttons.
#pragma once

#include "killfix/ui/tdsh_page.h"
#include "killfix/xtjs_target.h"

class QAction;

class xtjs_page : public tdsh_page {
    Q_OBJECT
public:
    static constexpr tdsh_tab tab = tdsh_tab::xtjs;
    explicit xtjs_page(QWidget* parent);

    QComboBox* combo_xtjs_zb;
    QPushButton* b_xtjs_zbchoose; // 编辑
    QMenu* pm1;
    // What the tab kills: the indicator chosen in the list (or a hidden mode's choice).
    xtjs_choice choice() const;

    QAction *n_gsss, *n_yhfa, *N14, *N16, *N17, *n_dcsj, *n_collectgs, *n_savegsz, *n_drgs, *n_randfa1, *N10,
        *n_yctogl, *n_glcond;

protected:
    tdsh_grid analyse(const tdsh_run& run) const override;
    // The file of the chosen indicator; none (and no run) when it does not compile.
    bool store_formula(int32_t s, int32_t n, const std::string& text) override;
    // Column 2 of the last row selected.
    void after_run() override;
    std::vector<std::string> value_names() const override;

private:
    // The lists follow their radio buttons, then the choice's schemes and back-test.
    void choice_changed();
    // 编辑: the list editor over the choice list; on 确定 the list and its file take the edit, the
    // choice stays where it can, and the tab reloads and runs.
    void edit_indicator_list();
    // The pattern and two-digit modes, built but never shown: only the indicator list is offered.
    void add_hidden_modes();
};

// The 自定义杀 tab of the fix/kill workbench: kills values of an indicator the user picks. Its
// schemes, the indicator, its name and its value range live in a custom kill file (.scs) the user
// generates or loads; until then the tab has nothing to analyse.
#pragma once

#include <string>

#include "killfix/ui/tdsh_page.h"

class selfsh_page : public tdsh_page {
    Q_OBJECT
public:
    static constexpr tdsh_tab tab = tdsh_tab::selfsh;
    explicit selfsh_page(QWidget* parent);

    QLineEdit* e_selfsh_zb;
    QLineEdit* e_selfsh_zb_caption;
    QLineEdit* e_qzfrom;
    QLineEdit* e_qzto;
    QPushButton* b_selfgs_gene;
    QPushButton* b_selfsh_load;
    QPushButton* b_selfsh_tj; // 多方案统计
    std::string selfsh_zb;
    int32_t selfsh_qzfrom = 0;
    int32_t selfsh_qzto = 0;
    std::string selfsh_fa_file; // the .scs in use; empty until one is generated or loaded

    void page_shown() override;

protected:
    bool has_engine() const override { return !selfsh_fa_file.empty(); }
    std::string run_indicator() const override { return selfsh_zb; }
    bool store_formula(int32_t s, int32_t n, const std::string& text) override;

private:
    void selfsh_load_clicked();
    void selfgs_gene_clicked();
    // The buttons that need an indicator.
    void enable_tab();
    // The schemes from a file's formulas, then formula 1 in the edit box.
    void take_formulas(const std::vector<std::string>& formulas);
};

// One tab of the fix/kill workbench, built from its row of the tab table: the result grid, and
// below it the choosers, the edit box of one formula, the buttons, the row memo and the progress
// bar. A back-test runs on the worker runner while the window keeps painting; its 开始分析 button
// reads 停止分析 meanwhile.
#pragma once

#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

#include "killfix/tdsh_tabs.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class tdsh_grid_view;
struct walk_control;

class tdsh_page : public QWidget {
    Q_OBJECT
public:
    tdsh_page(const tdsh_tab_info& info, QWidget* parent);

    const tdsh_tab_info& info;
    tdsh_grid_view* sg;
    QGroupBox* gb;
    QComboBox* cb_qsq;
    QComboBox* cb_fa;
    QComboBox* cb_gsgs;
    QComboBox* cb_lbxs = nullptr;  // none on 大底推荐
    QComboBox* cb_number;          // cb_hmsh_shgs, cb_hmtd_tdgs, ...
    QComboBox* cb_style = nullptr; // 大底推荐: cb_ddtj_style
    QComboBox* combo_zb = nullptr; // 常用指标荐杀: combo_xtjs_zb
    QLineEdit* e_edit;
    QPushButton* b_fzsr;
    QPushButton* b_save;
    QPushButton* b_start;
    QPushButton* b_gsss;
    QPushButton* b_rebuildfa;
    QPushButton* b_filter;
    QPlainTextEdit* m_hm;
    // 自定义杀 only: the indicator's fields and the file buttons.
    QLineEdit* e_selfsh_zb = nullptr;
    QLineEdit* e_selfsh_zb_caption = nullptr;
    QLineEdit* e_qzfrom = nullptr;
    QLineEdit* e_qzto = nullptr;
    QPushButton* b_selfgs_gene = nullptr;
    QPushButton* b_selfsh_load = nullptr;
    std::string selfsh_zb;
    int32_t selfsh_qzfrom = 0;
    int32_t selfsh_qzto = 0;
    std::string selfsh_fa_file; // the .scs in use; empty until one is generated or loaded
    QProgressBar* pb;

    // The count chooser's items "1" .. capacity and text n; the number chooser "1" .. n, text "1".
    void fill_counts(int32_t capacity, int32_t n);
    // The edit box takes slot [s][n-1] of the current scheme.
    void show_formula();
    // Runs the back-test when the tab has one (the show handler and 开始分析).
    void run_engine();
    bool running() const { return active != nullptr; }
    // Stops a run; the grid keeps its last content.
    void stop();
    // The handlers of the count and number choosers and of 确认修改.
    void gsgs_changed();
    void number_changed();
    void save_clicked();

private:
    void scheme_changed();
    void start_clicked();
    void fzsr_clicked();
    void selfsh_load_clicked();
    void selfgs_gene_clicked();
    void selfsh_enable();
    void selfsh_save();
    void row_pressed(int row);
    void set_running(bool on);
    bool has_engine() const;
    int32_t count_value() const;

    walk_control* active = nullptr;
    std::vector<QPointer<QWidget>> disabled_by_run;
};

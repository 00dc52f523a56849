// "优化方案" / "单个公式搜索": lag formulas for one scheme of the fix/kill workbench, made at
// random or searched against the history with a target accuracy and streak limits. The opener
// sets the fields, shows the dialog and, after 应用, takes handed_over().
#pragma once

#include <QPointer>
#include <string>
#include <vector>

#include "killfix/tdsh_tabs.h"
#include "killfix/ui/search_run.h"
#include "widgets/module_form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

class Tf_scfa : public search_dialog {
    Q_OBJECT
public:
    explicit Tf_scfa(QWidget* parent = nullptr);
    ~Tf_scfa() override;

    // Set by the opener.
    bool yhfa_mode = false; // true: 优化方案
    ::tdsh_tab tdsh_tab = ::tdsh_tab::lmsh;
    int32_t ddtj_style = 0;
    std::string self_gs;
    int32_t gs_target = 1;
    int32_t gs_default = 1;
    // Kept between runs and showings; items 1..1000.
    std::vector<std::string> gs_result;
    int32_t gs_done = 0;

    // Items 1..gs_done of the last run, each behind "[q]" once when 精简算法 is on.
    std::vector<std::string> handed_over() const;

    QRadioButton* rb_randsc;
    QRadioButton* rb_sssc;
    QLineEdit* e_mbzqlfrom;
    QLineEdit* e_mbzqlto;
    QLabel* l_yhcount;
    QComboBox* combo_yhcount;
    QLabel* l_yhcount_gs;
    QLineEdit* cb_gszb;
    QPushButton* b_gszb_select;
    QCheckBox* cb_quick;
    QLineEdit* e_hsqs;
    QLineEdit* e_qzfrom;
    QLineEdit* e_qzto;
    QComboBox* cb_ssfw_from;
    QComboBox* cb_ssfw_to;
    QCheckBox* cb_fags_lastlc;
    QComboBox* combo_fags_lastlc;
    QLabel* l_fags_lastlc_gsgs;
    QComboBox* combo_fags_lastlc_gsgs;
    QLabel* l_fags_lastlc_gsgs_gs;
    QCheckBox* cb_contwrong;
    QComboBox* combo_contwrong;
    QCheckBox* cb_fa_contwrong;
    QComboBox* combo_fa_contwrong;
    QLabel* l_fa_contwrong;
    QComboBox* cb_gsgs;
    QLabel* l_fa_contwrong_gs;
    QCheckBox* cb_wronggs_per_qs;
    QComboBox* combo_wronggs_per_qs;
    QLabel* l_wronggs_per_qs;
    QComboBox* combo_wronggs_gsgs;
    QLabel* l_wronggs_per_qs_gs;
    QPushButton* b_beginsc;
    QPushButton* b_apply;
    QPushButton* b_cancel;
    QProgressBar* pb1;

    // The check boxes' handlers: their lists follow them.
    void follow_checks();
    void stop_generation();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void b_beginscClick();
    void b_gszb_selectClick();
    void start_run();
    void set_running(bool on);

    std::vector<QPointer<QWidget>> disabled_by_run;
};

extern module_variable<Tf_scfa> f_scfa;

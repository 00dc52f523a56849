// 多方案频率统计: how strongly the 自定义杀 tab's schemes a..b agree on the values they kill, as
// text per period or as a chart of the kill errors in the indicator viewer. The schemes are
// back-tested by the engine (killfix/multi_scheme_stats.h); the tab itself is not driven.
#pragma once

#include <QDialog>
#include <QPointer>
#include <optional>
#include <string>

#include "killfix/multi_scheme_stats.h"
#include "widgets/module_form.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class Tf_sh_pltj : public QDialog {
    Q_OBJECT
public:
    explicit Tf_sh_pltj(QWidget* parent = nullptr);

    // Set by the opener: the custom indicator and its value range.
    int32_t pltj_qzfrom = 0;
    int32_t pltj_qzto = 0;
    std::string pltj_indicator;

    QComboBox* combo_fa_from;
    QComboBox* combo_fa_to;
    QComboBox* cb_gsgs;
    QLineEdit* e_tjq;
    QRadioButton* rb_tjcs;
    QRadioButton* rb_onlyhighest;
    QSpinBox* e_tjcs_from;
    QSpinBox* e_tjcs_to;
    QPushButton* b_starttj;
    QPushButton* b_hitory;
    QPushButton* b_save;
    QPlainTextEdit* m_tj;

    void b_starttjClick();
    void b_hitoryClick();

private:
    // Nothing when the run was cancelled.
    std::optional<pltj_result> gather();
};

extern module_variable<Tf_sh_pltj> f_sh_pltj;

// 多方案统计 of the 自定义杀 tab: the dialog gets the tab's indicator and value range and is shown
// modally; the tab is not driven, so there is nothing to restore afterwards.
void show_sh_pltj(const std::string& indicator, int32_t value_from, int32_t value_to);

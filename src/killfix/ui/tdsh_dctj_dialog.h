// 随机统计演绎: how stable the kill lists of random 不定位杀号 schemes are. Every randomisation is
// back-tested on a copy of the scheme by the engine (killfix/random_deduction.h), on the worker
// runner; the tab, its schemes and its scheme file are left as they are.
#pragma once

#include <QDialog>
#include <QPointer>

#include "widgets/module_form.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
struct walk_control;

class Tf_tdsh_dctj : public QDialog {
    Q_OBJECT
public:
    explicit Tf_tdsh_dctj(QWidget* parent = nullptr);

    // Set by the opener: the periods the 不定位杀号 tab back-tests (R).
    int32_t tab_periods = 0;

    QComboBox* combo_fa_from;
    QComboBox* combo_fa_to;
    QSpinBox* e_cs;
    QComboBox* cb_gsgs;
    QSpinBox* e_tjqs;
    QLineEdit *e_1_csfrom, *e_1_csto, *e_2_csfrom, *e_2_csto, *e_3_csfrom, *e_3_csto;
    QComboBox* cb_gszb;
    QPushButton* b_starttj;
    QPushButton* b_stop;
    QPushButton* b_save;
    QPlainTextEdit* m_tj;
    QProgressBar* pb_tj;

    void b_starttjClick();
    void b_stopClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    walk_control* active = nullptr;
};

extern module_variable<Tf_tdsh_dctj> f_tdsh_dctj;

// 随机统计演绎 of the 不定位杀号 tab, shown modally; tab_periods is what the tab back-tests.
void show_tdsh_dctj(int32_t tab_periods);

// "极限条件搜索": the list of indicators to search, the features and theories, the search window,
// and the found conditions with their check, tidy, replay, analysis and export. The search runs
// on the worker threads while the wait box offers 取消 and holds every other command back.
#pragma once

#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "predict/extreme_conditions.h"
#include "predict/extreme_search.h"
#include "widgets/module_form.h"
#include "widgets/shared_dialog.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QRadioButton;
class QSpinBox;

class Tf_searchcond : public shared_dialog {
    Q_OBJECT
public:
    Tf_searchcond();

    // The found conditions, one per line of m_fitcond.
    const std::vector<extreme_condition>& found() const { return search_fit_zb; }

    QPlainTextEdit* m_searchcond;
    QPushButton* b_syszb;
    QPushButton* b_zbps;
    QPushButton* b_load;
    QPushButton* b_save;
    QPushButton* b_clear;

    std::array<QCheckBox*, EXTREME_FEATURE_COUNT> feature_boxes; // cb_tx_zb .. cb_tx_ys
    QComboBox* combo_tx_ys;
    QPushButton* Button1; // 全选
    QPushButton* Button2; // 默认
    QCheckBox* cb_ll_yclimit;
    QCheckBox* cb_ll_xl;
    QComboBox* combo_ll_xl_from;
    QComboBox* combo_ll_xl_to;

    QRadioButton* rb_allqs;
    QRadioButton* rb_nearqs;
    QSpinBox* e_nearqs;
    QRadioButton* rb_selfqs;
    QComboBox* cb_startfrom;
    QComboBox* cb_to;
    QCheckBox* cb_rc;
    QProgressBar* pb1;
    QPushButton* b_search;

    QListWidget* m_fitcond;
    QPushButton* b_check;
    QPushButton* b_fitcond_clear;
    QPushButton* b_fitcond_zbpx;
    QPushButton* b_yhzl;
    QPushButton* b_hitory;
    QPushButton* b_gencond;
    QPushButton* b_return;

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void b_zbpsClick();
    void b_searchClick();
    void b_checkClick();
    void b_fitcond_clearClick();
    void b_fitcond_zbpxClick();
    void b_yhzlClick();
    void b_hitoryClick();
    void b_gencondClick();

private:
    // The lines to search, the memo rewritten without empty lines; the message when none is left.
    std::vector<std::string> search_lines();
    extreme_search_options read_options() const;
    void apply_window();
    void remember_custom_window();
    void show_found();
    void show_window(int32_t start_period, int32_t end_period);
    // Waits for the workers with the wait box showing text(lines done) and pb1 the lines done.
    walk_wait_hook wait_hook(const std::function<QString(int64_t done)>& text, int32_t lines);

    std::vector<extreme_condition> search_fit_zb;
    QString custom_start, custom_end;
};

extern module_variable<Tf_searchcond> f_searchcond;
// The dialog, made when first needed.
Tf_searchcond& searchcond_dialog();

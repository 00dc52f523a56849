// The combination workbench: candidates, conditions, filtering and results.
#pragma once

#include <QPointer>
#include <functional>
#include <string>

#include "widgets/module_form.h"

class QCheckBox;
class group_conditions_tabs;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
struct zq_run_hooks;
struct zq_run_report;

class Tf_zh : public module_form {
    Q_OBJECT
public:
    explicit Tf_zh(QWidget* parent = nullptr);

    // Clears the main zone: pool, fixed numbers, options and condition lists.
    void reset_zq_conds();
    // Rebuilds lb_selfzb from zh_selfzb.
    void refill_selfzb_list();

    QTabWidget* PageControl1;
    QWidget* ts_zqgl;
    QWidget* ts_lhgl;
    QWidget* ts_fqgl;
    QWidget* ts_sqzh;

    QPushButton* b_zqkxhm;
    QPlainTextEdit* m_zqkxhm;
    QPushButton* b_zqdm;
    QPlainTextEdit* m_zqdm;
    QComboBox* cb_glqh;
    QRadioButton* rb_cgzh;
    QRadioButton* rb_jxzh;
    QLineEdit* me_jxzh;
    QPushButton* b_filter;
    QPushButton* b_xzsgl;
    QPushButton* b_contfilter;
    QCheckBox* cb_nothistory;
    QCheckBox* cb_notequaldist;
    QCheckBox* cb_specnext;
    QCheckBox* cb_rcnumlimit;
    QComboBox* combo_rcnum_from;
    QComboBox* combo_rcnum_to;
    QGroupBox* gb_rx;
    QRadioButton* rb_rx[9]; // rb_rx1..rb_rx8 at 1..8
    QTabWidget* PageControl2;
    QListWidget* lb_selfcond;
    QListWidget* lb_wsset;
    QListWidget* lb_selfzb;
    QLabel* l_zhgl_tzresult;
    group_conditions_tabs* group_tabs;

public slots:
    void b_filterClick();
    void b_xzsglClick();
    void b_contfilterClick();
    void b_zqkxhmClick();
    void b_zqdmClick();
    void cb_rcnumlimitClick();
    void rb_zhstyleClick();

protected:
    void showEvent(QShowEvent* event) override;
    void wm_data_changed() override;
    void wm_kind_changed() override;
    void wm_syszb_changed() override;

private:
    void FormShow();
    void build_zqgl_tab();
    // The controls into the state the run reads, and the state back into the memos.
    void read_controls();
    void show_marks();
    zq_run_hooks run_hooks();
    // Reads the controls, runs, and shows the result line, the continue button and the lists.
    void run_and_show(const std::function<zq_run_report(const zq_run_hooks&)>& run);
    void run_finished(const std::string& result_line);
};

extern QPointer<Tf_zh> f_zh;

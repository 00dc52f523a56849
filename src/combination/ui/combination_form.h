// The combination workbench: candidates, conditions, filtering and results.
#pragma once

#include <QPointer>
#include <QStringList>
#include <functional>
#include <string>

#include "widgets/module_form.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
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
    // The main-zone conditions to and from a ".zh" file (combination_form_conditions.cpp). The
    // save raises file_error when the file cannot be written; a load that fails says why and
    // changes nothing.
    void save_cond_file(const std::string& name);
    bool load_cond_file(const std::string& name);
    // The batch filter over the files in order; the closing message.
    std::string run_batch(const QStringList& files);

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
    QPushButton* b_gl;
    QMenu* pm_gl;

public slots:
    void b_filterClick();
    void b_xzsglClick();
    void b_contfilterClick();
    void b_zqkxhmClick();
    void b_zqdmClick();
    void cb_rcnumlimitClick();
    void rb_zhstyleClick();
    void b_glClick();
    void N3Click();
    void N13Click();

protected:
    void showEvent(QShowEvent* event) override;
    void wm_data_changed() override;
    void wm_kind_changed() override;
    void wm_syszb_changed() override;

private:
    void FormShow();
    void build_zqgl_tab();
    void build_condition_menu();
    // The conditions of zh_zq and the tables back into the controls and lists.
    void show_conds();
    // The controls into the state the run reads, and the state back into the memos.
    void read_controls();
    void show_marks();
    zq_run_hooks run_hooks();
    // Reads the controls, runs, and shows the result line, the continue button and the lists.
    zq_run_report run_and_show(const std::function<zq_run_report(const zq_run_hooks&)>& run);
    void run_finished(const std::string& result_line);
};

extern QPointer<Tf_zh> f_zh;

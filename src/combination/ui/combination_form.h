// The combination workbench: candidates, conditions, filtering and results.
#pragma once

#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "combination/cond_groups.h"
#include "combination/globals.h"
#include "widgets/module_form.h"
#include "widgets/module_pages.h"

class QCheckBox;
class adv_link_tab;
class adv_panel_tab;
class group_conditions_tabs;
class fqgl_tab;
class lhgl_tab;
class loadzb_tab;
class sqzh_tab;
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
class QTableView;
class QWidget;
class zq_result_pane;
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
    // Rebuilds the custom list of the second area from its table: lb_lhgl_selfzb from
    // zh_blue_selfzb (one second number) or lb_fqgl_selfzb from zh_fq_selfzb (two or more).
    void refill_fq_selfzb_list();

    // The import operations through which other modules turn what they show into a condition
    // (combination_form_custom.cpp). Each opens its dialog freshly reset, appends one condition
    // to its table and list on OK and confirms with a message; none starts a run. A full table
    // refuses with a message; a cancelled dialog appends nothing.
    // A number group (Tf_selfcond) into zh_hmset and lb_selfcond.
    void addforselfcond();
    // A tail group (Tf_wsset) into zh_wsset and lb_wsset.
    void addforselfcond_ws();
    // An indicator condition of the main area (the value picker over the formula's range on the
    // working table) into zh_selfzb and lb_selfzb. A blank formula does nothing; the working
    // table's cursor is back on its record on every way out.
    void addforselfzb(const std::string& formula, const std::string& name);
    // The same for the second area: zh_blue_selfzb / lb_lhgl_selfzb with one second number,
    // zh_fq_selfzb / lb_fqgl_selfzb with two or more; refused when the kind has no second area.
    void addforfqselfzb(const std::string& formula, const std::string& name);
    // Condition groups (combination_form_groups.cpp). Packs the group dialog's members and
    // settings into entry k of zh_selfzb (counted from 1; the caller made it part of the table and
    // gave lb_selfzb a line for it), shows its name on that line and brings the custom tab to the
    // front.
    void store_tjfz_cond(int32_t k);
    // Opens the group dialog on entry k when it is a packed group and on OK stores it back; false
    // when the entry is not a group (it is then modified as a plain condition).
    bool unpack_tjfz_cond(int32_t k);
    // What other modules do to add a group of their own: the dialog emptied and filled with the
    // members, shown, and on OK stored in a new entry. A full table is refused before the dialog
    // opens. True when a group was added.
    bool add_tjfz_group(const std::vector<cond_group_member>& members);
    // "添加分组".
    void b_addfzClick();
    // The packing items: the selected (or all) custom conditions, number groups or tail groups.
    void pack_selfzb(bool all);
    void pack_group_conds(bool tail, bool all);
    // The main-zone conditions to and from a ".zh" file (combination_form_conditions.cpp). The
    // save raises file_error when the file cannot be written; a load that fails says why and
    // changes nothing.
    void save_cond_file(const std::string& name);
    bool load_cond_file(const std::string& name);
    // The batch filter over the files in order; the closing message.
    std::string run_batch(const QStringList& files);

    // Builds the grid for page zh_view.result_page of zh_result (callers set the page first).
    void show_result_page();
    // The entry of other modules that wrote zh_result and zh_result_count themselves: page 1, no
    // prize column, the count label, the page, and the continue filter allowed.
    void show_handed_over_results(int32_t numbers);

    // The tabs in tab order.
    page_host* PageControl1;
    module_page* ts_zqgl; // the main area's filter, built by the form itself
    lhgl_tab* ts_lhgl;
    fqgl_tab* ts_fqgl;
    sqzh_tab* ts_sqzh; // 双区匹配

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
    QPushButton* b_gl;
    QMenu* pm_gl;
    group_conditions_tabs* group_tabs;
    // The custom-indicator tab and the custom lists of the second area.
    QPushButton* b_addselfzb;
    QPushButton* b_deleteselfzb;
    QPushButton* b_selfzb_modify;
    QPushButton* b_addfz;
    QPushButton* b_selfzb_moreoper;
    QMenu* pm_selfzb;
    loadzb_tab* ts_loadzb;     // 常用指标
    adv_panel_tab* ts_advance; // 高级条件
    adv_link_tab* ts_extend;   // 扩展条件

public slots:
    void b_filterClick();
    void b_xzsglClick();
    void b_contfilterClick();
    void b_zqkxhmClick();
    void b_zqdmClick();
    void cb_rcnumlimitClick();
    void rb_zhstyleClick();
    void b_glClick();
    void N3Click();  // 批量过滤
    void N13Click(); // 条件对错
    void b_addselfzbClick();
    void b_selfzb_modifyClick();
    void b_deleteselfzbClick();
    void N27Click(); // 按滤除注数排序
    void N30Click(); // 清除
    void n_lcxdClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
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
    static void close_standalone_viewer();
    void build_custom_conditions();
    void set_selfzb_fault_flags(bool selected_only, bool on);
    // An import's new entry for table: nothing for a blank formula, a full table (said) or a cancel.
    std::optional<tselfzbnode> import_condition(const std::string& formula_text, const std::string& name,
                                                const tselfzb& table);
    // The hooks of the removal report and sort: the run's, with their own wait text.
    zq_run_hooks counting_hooks(const char* wait_text);

    zq_result_pane* p_zqresult;
};

extern module_variable<Tf_zh> f_zh;

// The 搜索计划 tab of the plan form: the plan items of the current kind, the selected item's
// parameters and formula, the plan text of its back-test, the recent draws and the operations on
// the plan (formulas, library, editor, text output, copy, configuration files, conditions).
#pragma once

#include <QWidget>
#include <optional>

#include "predict/plan_run.h"

class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

class ssjh_page : public QWidget {
    Q_OBJECT
public:
    explicit ssjh_page(QWidget* parent = nullptr);

    // The kind changed: empties the fixed start, refills the item list from zhgl_ssjh and selects
    // item 0; no run.
    void refill_items();
    // ts_ssjhShow: recent draws, the selected item, a run.
    void show_tab();
    void show_recent_draws();
    void show_ssjh_item();
    void run_ssjh();
    // The kind changed: the combination pane shows when it applies to the kind, 按类型分开显示 is
    // enabled for three numbers.
    void kind_changed();

    QListWidget* lb_ssjh_item_style;
    QPlainTextEdit* m_ssjh;
    QComboBox* combo_ssjh_style;
    QComboBox* combo_ssjh_fa;
    QSpinBox* e_ssjh_hmgs; // the number edit with its up-down
    QSpinBox* e_ssjh_zq;
    QLineEdit* e_ssjh_gs;
    QRadioButton* rb_ssjh_onlytoday;
    QRadioButton* rb_ssjh_qs;
    QSpinBox* e_ssjh_qs;
    QCheckBox* cb_ssjh_fix_qsq;
    QLineEdit* e_ssjh_fix_qsq;
    QCheckBox* cb_ssjh_sort;
    QCheckBox* cb_ssjh_nolong;
    QCheckBox* cb_ssjh_getzh;
    QTableWidget* sg_ssjh_kjh;
    QPushButton* b_ssjh_editor;
    QPushButton* b_ssjh_savegs;
    QPushButton* b_ssjh_loadgs;
    QPushButton* b_ssjh_search;
    QPushButton* b_ssjh_rand;
    QPushButton* b_ssjh_scwz;
    QPushButton* b_deliver;
    QPushButton* b_refresh_vedio;
    QPushButton* b_ssjh_apply;
    QPushButton* Button1; // 复制公式
    QPushButton* b_ssjh_more;
    QMenu* pm;
    // The combination pane: the plan's combinations, their count and their menu.
    QWidget* p_zh_result;
    QLabel* l_zh_count;
    QPushButton* BitBtn1;
    QPlainTextEdit* m_zh_result;
    QMenu* pm_result;
    QAction* n_ssjh_seperate;
    QPushButton* b_yctozh; // hidden: every successful run ends with it
    // The right-hand panel with the recent draws, and the button that hides and shows it.
    QWidget* p_kj_info;
    QPushButton* p_ifshow;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int selected_item() const;
    tzhgl_ssjh_item_data* item();
    void set_window_start();
    void b_ssjh_applyClick();
    void combo_ssjh_faChange();
    void b_ssjh_randClick();
    void b_ssjh_editorClick();
    void b_ssjh_loadgsClick();
    void b_ssjh_savegsClick();
    void b_ssjh_scwzClick();
    void deliver_plan();
    void b_condClick();
    void e_ssjh_fix_qsqClick();
    void radio_click();
    void n_ssjh_save_setClick();
    void n_ssjh_load_setClick();
    void b_ssjh_searchClick();
    void b_refresh_vedioClick();
    void p_ifshowClick();
    bool lotto_kind() const;
    bool pane_applies() const;
    void b_yctozhClick();
    void show_zh_list(const std::vector<std::string>& combinations);
    std::vector<std::string> parse_zh_list() const;
    std::vector<std::string> pane_lines() const;
    void n_dtozClick();
    void n_ztodClick();
    void n_copyzhClick();
    void n_savezhClick();
    void n_loadzhClick();
    void n_printzhClick();
    void n_zhgsClick();
    void n_removezhClick();
    void n_jqysClick();
    std::vector<std::string> plan_lines() const;

    std::optional<ssjh_run_result> last_run;
    bool showing = false; // guards the handlers while show_ssjh_item writes the controls
};

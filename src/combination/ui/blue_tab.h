// The workbench tab of the one second number (caption: the second area's name + "过滤"): thirteen
// standard conditions, custom conditions, the fault range, the run, the condition files, and the
// result list with its hand edits and menu.
#pragma once

#include <string>

#include "widgets/module_pages.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;

class lhgl_tab : public module_page {
    Q_OBJECT
public:
    explicit lhgl_tab(QWidget* parent = nullptr);

    // The conditions back to their defaults; the results go too.
    void kind_changed() override;

    // The standard rows, the fault range and the custom list back to their defaults.
    void reset_blue_conds();
    // Fills lb_bluefilter from zh_fq_result (two digits after a run).
    void show_blue_results(bool two_digits);
    // A custom condition another module appended to zh_blue_selfzb: its line.
    void add_custom_line(const std::string& line);
    // Rebuilds lb_lhgl_selfzb from zh_blue_selfzb.
    void refill_custom_list();
    // The numbers of the hand-add box, 1..sub_max of the current kind.
    void fill_spec_numbers();

private slots:
    void b_bluefilterClick();
    void b_lhgl_resetClick();
    void b_lhgl_savecondClick();
    void b_lhgl_loadcondClick();
    void b_lhgl_selfzb_addClick();
    void b_lhgl_selfzb_deleteClick();
    void b_lhgl_selfzb_modifyClick();
    void cb_bluercnumClick();
    void b_spec_addClick();
    void b_spec_deleteClick();
    void n_lhgl_1Click(); // 加到预测区
    void n_lhgl_2Click(); // 清除预测区

private:
    // The controls from and into zh_blue.
    void read_blue_controls();
    void show_blue_conds();
    // A check box of a standard row: the row's defaults as the state says.
    void blue_row_clicked(int row);
    // The conditions of the ".lzh" file to and from the file.
    void save_lzh_file(const std::string& path);
    bool load_lzh_file(const std::string& path);

    // Rows 1..13 of the standard conditions in the arrays.
    QTabWidget* pc_lhgl;
    QWidget* ts_lhgl_cgtj;
    QWidget* ts_lhgl_selfzb;
    QCheckBox* cb_blue[14];    // cb_bluejo ... cb_bluetenjz
    QCheckBox* cb_bluerc[14];  // cb_bluejorc ...
    QComboBox* combo_blue[4];  // rows 1..3: combo_bluejo, combo_bluezh, combo_bluedxq
    QLineEdit* e_blue[14];     // rows 4..8: e_bluec3ys ... e_blueyl
    QPushButton* b_blue[14];   // rows 4..8: b_bluec3ys ...
    QLineEdit* e_bluefrom[14]; // rows 9..13: e_bluetwojzfrom ... me_bluetenjzfrom
    QLineEdit* e_blueto[14];
    QListWidget* lb_lhgl_selfzb;
    QPushButton* b_lhgl_selfzb_add;
    QPushButton* b_lhgl_selfzb_delete;
    QPushButton* b_lhgl_selfzb_modify;
    QCheckBox* cb_bluercnum;
    QComboBox* combo_bluercnum_from;
    QComboBox* combo_bluercnum_to;
    QListWidget* lb_bluefilter;
    QMenu* pm_lhgl_result;
    QLabel* l_lhgl_tzresult;
    QPushButton* b_lhgl_reset;
    QPushButton* b_bluefilter;
    QPushButton* b_spec_add;
    QComboBox* cb_spec_add;
    QPushButton* b_spec_delete;
    QPushButton* b_lhgl_savecond;
    QPushButton* b_lhgl_loadcond;
};

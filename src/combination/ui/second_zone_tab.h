// The workbench tab "副区过滤" of two or more second numbers: pool and fixed numbers of the second
// area, five standard conditions on the pair, custom conditions, the fault range, the run, the
// condition files and the result grid with its menu.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "widgets/module_pages.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class area_result_model;

class fqgl_tab : public module_page {
    Q_OBJECT
public:
    explicit fqgl_tab(QWidget* parent = nullptr);

    // The conditions back to their defaults; the results of the old kind go.
    void kind_changed() override;

    // The pool, fixed numbers, standard rows, fault range and custom list back to their defaults.
    void reset_fq_conds();
    // The pool and fixed-number memos from zh_zq.
    void show_marks();
    // Another module set the pool (fixed: the fixed numbers) of zh_zq: the memo's text it chose.
    void show_numbers_text(bool fixed, const QString& text);
    // A custom condition another module appended to zh_fq_selfzb: its line.
    void add_custom_line(const std::string& line);
    // Rebuilds lb_fqgl_selfzb from zh_fq_selfzb.
    void refill_custom_list();

signals:
    // A run names its result in the form's title.
    void title_requested(const QString& title);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void b_fqkxhmClick();
    void b_fqdmClick();
    void b_fqgl_startClick();
    void b_fqgl_resetClick();
    void b_savefqClick();
    void b_loadfqClick(); // Button4: 载入条件
    void b_fqgl_selfzb_addClick();
    void b_fqgl_selfzb_deleteClick();
    void b_fqgl_selfzb_modifyClick();
    void cb_fqgl_rcnumClick();
    void n_fqgl_addycqClick();   // 加到预测区
    void n_fqgl_clearycqClick(); // 清除预测区
    void n_fqgl_savezhClick();   // 保存组号
    void n_fqgl_loadzhClick();   // 载入组号
    void n_fqgl_addzhClick();    // 添加组号
    void n_fqgl_deletzhClick();  // 删除组号
    void n_fqgl_modifyzhClick(); // 修改组号

private:
    void build_result_menu();
    // The controls from and into zh_fq.
    void read_fq_controls();
    void show_fq_conds();
    // A check box of a standard row: enables the row's controls as the state says.
    void fq_row_clicked(int row);
    // Fills sg_fqresult and its label from zh_fq_result.
    void show_fq_results();
    // The grid row of sg_fqresult the user chose (1-based), or 0.
    int32_t selected_fq_row() const;
    // The second-area row editor; false on cancel. A text that is not numbers raises the
    // conversion error before anything changes.
    bool ask_second_area_row(const QString& caption, const std::string& text, std::vector<int32_t>& numbers);
    // The conditions of the ".fzh" file to and from the file.
    void save_fzh_file(const std::string& path);
    bool load_fzh_file(const std::string& path);

    QPushButton* b_fqkxhm;
    QPlainTextEdit* m_fqkxhm;
    QPushButton* b_fqdm;
    QPlainTextEdit* m_fqdm;
    // Rows 1..5 of the standard conditions in the arrays.
    QTabWidget* pc_fqgl;
    QWidget* ts_fqgl_cg;
    QWidget* ts_fqgl_selfzb;
    QCheckBox* cb_f[6];   // cb_f_num1, cb_f_num2, cb_f_aver, cb_f_hz, cb_f_cz
    QLineEdit* e_f[6];    // e_f_num1 ...
    QPushButton* b_f[6];  // b_f_num1 ...
    QCheckBox* cb_frc[6]; // cb_f_num1rc ...
    QListWidget* lb_fqgl_selfzb;
    QPushButton* b_fqgl_selfzb_add;
    QPushButton* b_fqgl_selfzb_delete;
    QPushButton* b_fqgl_selfzb_modify;
    QCheckBox* cb_fqgl_rcnum;
    QComboBox* combo_fqgl_rcnum_from;
    QComboBox* combo_fqgl_rcnum_to;
    QLabel* l_fqgl_tzresult;
    QTableView* sg_fqresult;
    QMenu* pm_fqgl_result;
    QPushButton* b_fqgl_reset;
    QPushButton* b_fqgl_start;
    QPushButton* b_savefq;
    QPushButton* Button4;
    area_result_model* fq_model = nullptr;
};

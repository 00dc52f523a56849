// The workbench tab "双区匹配": complete bets of both areas built from the first-area and the
// second-area results or drawn at random, their prize check, the printed list and the row menu.
#pragma once

#include <cstdint>

#include "widgets/module_pages.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class sq_row_model;

class sqzh_tab : public module_page {
    Q_OBJECT
public:
    explicit sqzh_tab(QWidget* parent = nullptr);

    // Fills the grid and the count label from the rows.
    void show_sqzh_results();
    // After a change of kind or play: rows of another layout are emptied.
    void kind_changed() override;

    QLabel* l_sqzh_zs;
    QComboBox* cb_sqzh_style;
    QPushButton* b_kszh;
    QPushButton* Button14;
    QPushButton* b_zh_print;
    QPushButton* b_zh_jxhm;
    QLineEdit* me_zh_jxzh;
    QPushButton* b_sq_more;
    QTableView* sg_sqzh;
    QPlainTextEdit* m_reward;
    QMenu* pm_sqgl;

public slots:
    void b_kszhClick();
    void b_zh_jxhmClick();
    void Button14Click(); // 对奖
    void b_zh_printClick();
    void b_sq_moreClick();
    void MenuItem1Click(); // 加到预测区
    void MenuItem2Click(); // 清除预测区
    void MenuItem4Click(); // 保存组号
    void MenuItem5Click(); // 载入组号
    void MenuItem7Click(); // 添加组号
    void MenuItem8Click(); // 删除组号
    void MenuItem9Click(); // 修改组号

private:
    void build_menu();
    void fit_columns();
    // The row of the grid's current cell, or 0 when none is chosen.
    int32_t selected_row() const;

    sq_row_model* model = nullptr;
};

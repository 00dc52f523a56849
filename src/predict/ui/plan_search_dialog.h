// 智能搜索公式: random plan formulas for the selected plan item, kept when their back-test meets the
// targets; the rows sort by a header click, count their current values, go to the formula
// library, and one of them goes back to the plan tab.
#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <string>
#include <vector>

#include "predict/plan_search.h"
#include "widgets/shared_dialog.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

// The result grid's texts, header row apart.
class plan_search_model : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void set_rows(std::vector<std::vector<std::string>> rows);
    void append_rows(const std::vector<std::vector<std::string>>& more);
    const std::vector<std::vector<std::string>>& rows() const { return cells; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<std::vector<std::string>> cells;
};

class Tf_zhgl_searchgs : public shared_dialog {
    Q_OBJECT
public:
    Tf_zhgl_searchgs();

    // Set by the opener: the item as the tab holds it, the tab's options, its style text and the
    // fixed start period's text.
    std::string item_type;
    tzhgl_ssjh_item_data item;
    bool sort = true;
    bool from001 = false;
    std::string style_text;
    std::string start_text;
    // The formula handed back on OK.
    std::string result_gs;

    QLineEdit* e_gs_count;
    QLineEdit* e_zql_from;
    QLineEdit* e_zql_to;
    QCheckBox* cb_maxwrong;
    QLineEdit* e_maxwrong;
    QCheckBox* cb_curwrong;
    QLineEdit* e_curwrong_from;
    QLineEdit* e_curwrong_to;
    QCheckBox* cb_curright;
    QLineEdit* e_curright_from;
    QLineEdit* e_curright_to;
    QCheckBox* cb_left;
    QLineEdit* e_left_from;
    QLineEdit* e_left_to;
    QPlainTextEdit* m_state;
    QPlainTextEdit* m_zb; // the generator's indicators, hidden
    QTableView* sg_result;
    plan_search_model* model;
    QPushButton* b_ok;
    QPushButton* b_stop;
    QPushButton* b_apply;
    QPushButton* b_cancel;
    QPushButton* b_tj;
    QPushButton* b_saveall;

    // A random formula for the item's range (what 随机生成公式 on the tab puts in).
    static std::string make_random_gs(int64_t value_count, int32_t section_count);

private:
    void b_okClick();
    void search_gs();
    void b_applyClick();
    void sg_resultDblClick(const QModelIndex& index);
    void header_clicked(int col);
    void b_tjClick();
    void b_saveallClick();
    void set_progress(int32_t found, int32_t wanted);
    void set_searching(bool on);
    void update_apply();
    plan_search_targets targets() const;

    int32_t sort_col = -1;
    bool close_held = false;        // a close asked for while searching, made again afterwards
    walk_control* active = nullptr; // the running search's control
};

extern QPointer<Tf_zhgl_searchgs> f_zhgl_searchgs;

// The result side of the main area's tab: the count line, the paged grid of zh_result, the page
// buttons and the menu "结果处理" with the result files, the prediction row, typed rows, the
// conversions, the prize check, the removal list and the set operations.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QMenu;
class QPushButton;
class QTableView;
class zh_result_model;

class zq_result_pane : public QWidget {
    Q_OBJECT
public:
    // run_record: the record of the period the form filters for ("过滤期号"), which
    // 恢复到原始投注结果 maps the table back through.
    explicit zq_result_pane(std::function<int32_t()> run_record, QWidget* parent = nullptr);

    // Builds the grid for page zh_view.result_page of zh_result (callers set the page first).
    void show_result_page();
    // Empties the result table and leaves only the header, named after the kind's first area.
    void init_result_grid();
    // The common ending of an operation that changed the table: count label, page, chime.
    void results_changed(bool chime);
    // The line a run ends with.
    void show_result_line(const std::string& line);
    // "清空组号".
    void clear_results();

signals:
    // The table was loaded anew (a result file, a set operation): the continue filter may have
    // changed.
    void results_loaded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void b_zh_firstpageClick();
    void b_zh_priorpageClick();
    void b_zh_nextpageClick();
    void b_zh_lastpageClick();
    void b_resultMouseDown();
    void n_dtozClick();         // 直转组
    void n_ztodClick();         // 组转直
    void n_copyzhClick();       // 复制组号
    void n_savezhClick();       // 保存组号
    void n_loadzhClick();       // 载入组号
    void n_printzhClick();      // 打印组号
    void N5Click();             // 加到预测区
    void n_clearpredictClick(); // 清除预测区
    void N6Click();             // 添加组号
    void N7Click();             // 删除组号
    void n_xgzhClick();         // 修改组号
    void n_zq_lczhClick();      // 滤除组号
    void n_zq_clearzhClick();   // 清空组号
    void n_jqysClick();         // 交集运算
    void n_returntoysjgClick(); // 恢复到原始投注结果
    void n_zqrewardClick();     // 对奖

private:
    void build_result_menu();
    void fit_result_columns();
    // The table row of the grid's current row, or 0 when none is chosen.
    int32_t selected_result_row() const;
    // The edit dialog for a typed row of the table's length; false on cancel.
    bool ask_typed_row(const QString& caption, const std::string& text, std::vector<int32_t>& numbers);

    std::function<int32_t()> run_record;
    QLabel* l_zhgl_tzresult;
    QPushButton* b_result;
    QTableView* sg_zqresult;
    QLabel* l_zh_pageinfo;
    QPushButton* b_zh_firstpage;
    QPushButton* b_zh_priorpage;
    QPushButton* b_zh_nextpage;
    QPushButton* b_zh_lastpage;
    QMenu* pm_result;
    zh_result_model* result_model = nullptr;
};

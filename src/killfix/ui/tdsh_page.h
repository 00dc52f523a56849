// What the eight tabs of the fix/kill workbench have in common, built from a row of the tab table:
// the result grid, and below it the choosers, the edit box of one formula, the buttons, the row
// memo and the progress bar. A back-test runs on the worker runner while the window keeps
// painting; its 开始分析 button reads 停止分析 meanwhile. Each tab's own class (one file per tab)
// adds its own buttons and says what its show handler, its 确认修改 and its engine do.
//
// A button or menu item whose operation is not built stays disabled: the code that connects an
// operation enables its control, or lists it with enable_after_run when a back-test enables it.
#pragma once

#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "killfix/backtest.h"
#include "killfix/tdsh_tabs.h"
#include "widgets/module_pages.h"

class QAction;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class tdsh_grid_view;
struct walk_control;

// An item of a grid menu, disabled until its operation is connected.
QAction* add_menu_item(QMenu* menu, const char* name, const char* caption);
// Connects a grid menu's item to its operation and enables it.
void connect_menu_item(QAction* item, QObject* context, std::function<void()> operation);

class tdsh_page : public module_page {
    Q_OBJECT
public:
    tdsh_page(tdsh_tab tab, QWidget* parent);

    const tdsh_tab_info& info;
    tdsh_grid_view* sg;
    QGroupBox* gb;
    QComboBox* cb_qsq;
    QComboBox* cb_fa;
    QComboBox* cb_gsgs;
    QComboBox* cb_lbxs = nullptr; // none on 大底推荐
    QComboBox* cb_number;         // cb_hmsh_shgs, cb_hmtd_tdgs, ...
    QLineEdit* e_edit;
    QPushButton* b_fzsr;
    QPushButton* b_save;
    QPushButton* b_start;
    QPushButton* b_gsss = nullptr; // in 常用指标荐杀's menu instead
    QPushButton* b_rebuildfa = nullptr;
    QPlainTextEdit* m_hm;
    QProgressBar* pb;
    // The operations of results and formula sets; null where the tab offers one in its menu or not
    // at all.
    QPushButton* b_dcsj = nullptr;       // 导出杀号数据, 导出定胆数据, ...
    QPushButton* b_collect = nullptr;    // 收集当前公式
    QPushButton* b_dr = nullptr;         // 导入公式文件
    QPushButton* b_savegsz = nullptr;    // 保存公式组
    QPushButton* b_more = nullptr;       // 更多操作: pops the grid's menu up
    QPushButton* b_jq = nullptr;         // 频率统计 or 交集统计
    QPushButton* b_convtocond = nullptr; // 预测转至过滤 or 形成条件
    QPushButton* b_filter = nullptr;     // 过滤条件 (never shown)
    // The grid's popup menu, also opened by 更多操作.
    QMenu* grid_menu = nullptr;

    // The count chooser's items "1" .. capacity and text n; the number chooser "1" .. n, text "1".
    void fill_counts(int32_t capacity, int32_t n);
    // The edit box takes slot [s][n-1] of the current scheme.
    void show_formula();
    // The number chooser back to "1" and the edit box to formula 1.
    void show_first_formula();
    // Runs the back-test when the tab has one (the show handler and 开始分析).
    void run_engine();
    bool running() const { return active != nullptr; }
    // Stops a run; the grid keeps its last content.
    void stop();
    // The tab's sheet came to the front.
    void page_shown() override { run_engine(); }
    // The start-period chooser holds every period, the last 50 chosen.
    void data_changed() override;
    // 确认修改: slot [s][n-1] := the edit box, the scheme file rewritten, the engine run.
    void save_clicked();
    // The grid's menu on a press of b, its top left at the button's bottom left.
    void pop_menu_under(QPushButton* b);
    // N, the formula count.
    int32_t count_value() const;
    // A button a back-test enables once it has a result (an operation that needs a result).
    void enable_after_run(QPushButton* b);
    // The memo's hint: a click on a row lists the row's values.
    void set_memo_hint(const char* word);
    // 公式按准确率排序 and 公式按频率排序 of the current scheme's used formulas: asked for the
    // direction, the back-test run afresh, the new order stored with 确认修改.
    void sort_by_accuracy();
    void sort_by_frequency();

protected:
    // Whether the engine can run now.
    virtual bool has_engine() const { return true; }
    // The indicator the kills are judged against (自定义杀).
    virtual std::string run_indicator() const { return {}; }
    // 确认修改's store: slot [s][n-1] := text and the tab's scheme file rewritten. False when no
    // file could be named (an indicator that does not compile), so the engine does not run.
    virtual bool store_formula(int32_t s, int32_t n, const std::string& text);
    // What a click on a grid row does beyond the memo line.
    virtual void row_listed() {}
    // The tab's back-test.
    virtual tdsh_grid analyse(const tdsh_run& run) const;
    // What a back-test with a result does beyond enabling the buttons listed for it.
    virtual void after_run() {}
    // The names the frequency sort counts values by; none: the values themselves.
    virtual std::vector<std::string> value_names() const { return {}; }
    // The count and number choosers' handlers.
    void gsgs_changed();
    void number_changed();

    // A chooser with its label in the next column of the choosers' row.
    QComboBox* add_chooser(const QString& name, const QString& label, bool editable);
    QPushButton* add_button(const char* name, const char* caption);
    // A second row of buttons below the common ones.
    QPushButton* add_extra_button(const char* name, const char* caption);
    // Enables what enable_after_run listed.
    void enable_connected();
    // 单个公式搜索 and 优化当前方案 without a dialog: both store a formula and run 确认修改; the
    // search keeps the typed text, the optimisation puts the stored one back first.
    void search_without_dialog();
    // The buttons of results and formula sets below the common ones, in this order; a null name:
    // the tab has none. Captions keep their trailing blanks.
    struct result_buttons {
        const char* convtocond = nullptr;
        const char* convtocond_caption = "预测转至过滤";
        bool convtocond_shown = false;
        const char* dcsj = nullptr;
        const char* dcsj_caption = nullptr;
        const char* collect = nullptr;
        const char* dr = nullptr;
        const char* savegsz = nullptr;
        const char* more = nullptr; // 更多操作, opening the grid's menu
        bool more_by_run = false;   // disabled until a back-test (or a custom kill file) has a result
        const char* jq = nullptr;
        const char* jq_caption = nullptr;
        bool jq_shown = false;
        const char* filter = nullptr; // 过滤条件, never shown
    };
    void add_result_buttons(const result_buttons& names);
    // The hidden 过滤条件 button hands the tab's kind of condition to the combination workbench.
    void connect_filter(std::function<void()> hand_over);

    QGridLayout* grid;
    QHBoxLayout* extra_row;
    int next_column = 0;

private:
    void scheme_changed();
    void start_clicked();
    void fzsr_clicked();
    void row_pressed(int row);
    void set_running(bool on);
    bool eventFilter(QObject* target, QEvent* event) override;

    walk_control* active = nullptr;
    bool stop_asked = false;
    std::vector<QPointer<QWidget>> disabled_by_run;
    std::vector<QPointer<QPushButton>> run_enables;
};

// The indicator chart viewer: shows the values a caller wrote into a value column of the working
// table, in eleven tabs of charts and grids. One instance stands alone (shown modally); a second
// one is docked inside comprehensive analysis. The viewer handles no change messages. Callers
// show it through show_indicator_viewer (show_indicator.h).
#pragma once

#include <QDialog>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "viewer/chart_paging.h"
#include "viewer/components.h"
#include "viewer/count_charts.h"
#include "viewer/field_rows.h"
#include "viewer/signal_runs.h"
#include "viewer/signal_series.h"
#include "viewer/value_statistics.h"
#include "viewer/value_trends.h"
#include "widgets/module_form.h"

class QAction;
class QButtonGroup;
class QCategoryAxis;
class QChart;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QImage;
class QLabel;
class QLineEdit;
class QLineSeries;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QStatusBar;
class QTimer;
class QTabWidget;
class QTableView;
class QValueAxis;
class count_chart_pair;
class ftc_chart_view;
class image_chart;
class signal_grid_model;
class txd_grid_model;
class ylfbd_grid_model;
class ylfbd_grid_view;

class Tf_zbpxz : public QDialog {
    Q_OBJECT
public:
    // Without a host the viewer is a window of its own; with one it is a borderless page that
    // fills the host.
    explicit Tf_zbpxz(const QString& name, QWidget* host = nullptr);

    // Working-table field that holds the values shown: 23 standalone, 22 docked.
    uint8_t value_column = 0;
    // The value range the views lay out (value_min <= value_max).
    int32_t value_min = 0;
    int32_t value_max = 0;
    // Display name of the indicator, part of status texts and view titles.
    QString zb_name;

    // Resets every view for the values just written into the value column; the caller sets the
    // range, the names and the caption first.
    void refresh_viewer();

    void set_status_text(const QString& text);

    // The signal chart: rebuilds the plotted series (also into field 24), then the signal grid.
    void draw_ftc();
    void fill_ftc_signal();

    // Viewer state that every reset clears.
    std::array<bool, 500> txd_selected{};        // characteristic grid's last-row flags
    std::optional<int32_t> ylfbd_selected_value; // omission grid's picked value
    int32_t crosshair_x = -1;                    // image charts' last crosshair, -1 = none drawn
    int32_t crosshair_y = -1;

    QTabWidget* pc_zbpxz;
    QWidget *ts_ftc, *ts_tjt, *ts_fxtj, *ts_txd, *ts_jzzs, *ts_ylfbd, *ts_mlsjfbd, *ts_mlsjtyzsd, *ts_sjzfdzs,
        *ts_dgqzylzs, *ts_yszsd;
    QStatusBar* StatusBar1;
    QLabel* status_panel0;

    // Signal chart tab.
    QChart* Chart_ftc;
    ftc_chart_view* chart_ftc_view;
    QLineSeries* ftc_series_line;
    QCategoryAxis* ftc_axis_x = nullptr;
    QValueAxis* ftc_axis_y;
    QMenu* pm_chart_set;
    QScrollBar* sb_ftc_h;
    QRadioButton *rb_ftc_cgd, *rb_ftc_zfd, *rb_ftc_yld, *rb_ftc_ylzfd, *rb_ftc_wsd, *rb_ftc_ysd;
    QComboBox* cb_ftc_ysd;
    QRadioButton *rb_ftc_sjd, *rb_ftc_jod, *rb_ftc_zhd, *rb_ftc_dxd;
    QComboBox* cb_ftc_dxd;
    QComboBox* cb_ftc_showstyle;
    QCheckBox* cb_ftc_limit_y;
    QComboBox* cb_ftc_y_max;
    QPushButton *bb_ftc_larger, *bb_ftc_smaller, *b_zbcode;
    QTableView* sg_ftc_signal;
    QPlainTextEdit* m_ftc_note;
    int32_t ftc_points_per_page = 70;

    // Controls of the other tabs that creation and reset touch.
    QComboBox *me_from, *me_to, *cb_fxtj_from, *cb_fxtj_to, *cb_txd_startfrom, *cb_txd_to,
        *cb_ylfbd_startfrom, *cb_ylfbd_to;
    QComboBox *combo_fq, *combo_ys, *cb_dgqzylzs;

    // 出现次数统计图: pie chart_appcs_pie, bar chart chart_appcs_bar with sb_appcs_bar.
    QRadioButton *rb_tjt_nearqs, *rb_tjt_self, *rb_appcs_regular, *rb_appcs_sx, *rb_appcs_jx, *rb_appcs_xscs,
        *rb_appcs_xsbfb;
    QComboBox* combo_tjt_nearqs;
    QScrollBar* sb_tjt;
    QLabel* l_tjt;
    QCheckBox *cb_appcs_3d, *cb_appcs_showall;
    count_chart_pair* tjt_charts;
    std::vector<tjt_entry> tjt_counts;
    // Counts over the chosen window; false when a box holds nothing usable (reported).
    bool count_tjt();
    void draw_tjt();

    // 分项统计: pie Chart_fxtj_pie, bar chart chart_fxtj_bar with sb_fxtj_bar.
    QRadioButton *rb_fxtj_nearqs, *rb_fxtj_self, *rb_jo, *rb_zh, *rb_fq, *rb_ys, *rb_fxtj_xscs,
        *rb_fxtj_xsbfb;
    QComboBox* combo_fxtj_nearqs;
    QScrollBar* sb_fxtj;
    QLabel* l_fxtj;
    QCheckBox* cb_fxtj_3d;
    QPushButton* b_fxtj_fqfw;
    count_chart_pair* fxtj_charts;
    void draw_fxtj();

    // 单个取值遗漏走势.
    image_chart* i_dgqzylzs;
    QScrollBar* sb_dgqzylzzs_h;
    dgq_list dgq;
    // The occurrence list of the value in cb_dgqzylzs, the scroll bar, the charts.
    void prepare_dgqzylzs();
    void draw_dgqzylzs(QImage& image);

    // The image trends. Each draws the window starting at the working table's cursor.
    image_chart *i_zhzs, *i_sjzfdzs, *i_yszsd, *i_mlsjfbd, *i_mlsjtyzsd;
    QScrollBar *sb_zhzs_h, *sb_sjzfdzs_h, *sb_yszsd_h, *sb_mlsjfbd_h, *sb_mlsjtyzsd_h;
    // 均值走势图.
    QCheckBox *cb_cgx, *cb_twojz, *cb_threejz, *cb_fourjz, *cb_fivejz, *cb_tenjz;
    QComboBox* cb_jzzsshowqs;
    QPushButton* b_dczbz;
    void draw_jzzs(QImage& image);
    // "导出指标值".
    void b_dczbzClick();
    // 按期数分段走势.
    QComboBox *cb_qdcd, *cb_wztj, *cb_xslr;
    std::vector<segment> seg_list; // newest first
    int32_t seg_first = 1;         // 1-based segment in the first slot
    // Segments of the three boxes; false (reported) when the length or shift is not usable.
    bool calc_sjzfdzs();
    void draw_sjzfdzs(QImage& image);
    // 余数走势图.
    QComboBox *cb_yszsd, *cb_ysstyle;
    void draw_yszsd(QImage& image);
    // 数据分布图.
    QComboBox *cb_sysjfbdqs, *cb_fbd_style;
    QLineEdit *e_fbd_min, *e_fbd_max;
    QPushButton* b_fbd_gx;
    mlsjfbd_order mlsjfbd;
    int32_t mlsjfbd_lo = 0, mlsjfbd_hi = 35; // range of the order last built
    void b_fbd_gxClick();
    void draw_mlsjfbd(QImage& image);
    // 田野走势图.
    QComboBox *cb_mlsjtyzsd, *cb_sysjtyzsdqs, *cb_tyd_zhs;
    QPushButton* b_tyd_modify;
    field_charts tyd_rows;
    int32_t tyd_row_count = 0; // 0 until rows are loaded
    void cb_tyd_zhsChange();
    void b_tyd_modifyClick();
    void draw_tyzsd(QImage& image);
    // Popup menu of the mean, distribution and field images with their auto-scroll timers.
    QMenu* pm_zsd;
    QAction *n_zsd_start, *n_zsd_stop, *n_zsd_right;
    QTimer *t_jzzs_scroll, *t_sjfbd_scroll, *t_tyzsd_scroll;

    // Popup menu of both grids, their display mode and automatic scrolling.
    QMenu* pm1;
    int32_t grid_show_mode = 0; // 0 球+数字, 1 球, 2 方块+数字, 3 方块
    QAction *n_start_scroll, *n_stop_scroll, *n_scroll_down, *n_scroll_up;
    QTimer *t_ylfbd_scroll, *t_txd_scroll;
    // Refills the grid of the active tab after a display-mode change.
    void set_ylfbd_display();

    // 遗漏分布图表.
    QComboBox *cb_specshow, *cb_sortaccofq, *cb_fq, *cb_ylfbd_cell_width;
    QCheckBox* cb_showzx;
    QPushButton* b_ylfbd;
    ylfbd_grid_view* sg_ylfbd;
    ylfbd_grid_model* ylfbd_model;
    ylfbd_stats_table ylfbd_stats;
    // Statistics of the range in the period combos, then the grid; false when a period is not
    // usable (reported).
    bool prepare_ylfbd();
    void fill_ylfbd();

    // 特性图表.
    QComboBox* cb_txd_cell_width;
    QPushButton *b_txd, *b_txd_set, *b_txd_fqfw;
    ylfbd_grid_view* sg_txd;
    txd_grid_model* txd_model;
    void fill_txd();

protected:
    // Closing makes the viewer a window of its own again, also when it was docked.
    void closeEvent(QCloseEvent* event) override;

private:
    void build_tabs();
    void build_ftc_tab();
    void build_ylfbd_tab();
    void build_txd_tab();
    // The "近" / "自定义" window of a count tab (boxes named after key), wired so that every
    // change ends with redraw.
    struct count_window_boxes {
        QRadioButton *near = nullptr, *self = nullptr;
        QComboBox *near_box = nullptr, *from = nullptr, *to = nullptr;
        QScrollBar* bar = nullptr;
        QLabel* label = nullptr;
    };
    void build_window_controls(QWidget* tab, const char* key, const char* from_name, const char* to_name,
                               QHBoxLayout* bar, const std::function<void()>& redraw, count_window_boxes& w);
    void build_tjt_tab();
    void build_fxtj_tab();
    void build_dgqzylzs_tab();
    void build_trend_tabs();
    void build_pm_zsd();
    // The segment scroll bar over the segments, on the first shown one.
    void reset_sjzfdzs_bar();
    // An image trend tab: the image over its scroll bar over the bar of controls.
    image_chart* add_image(QWidget* tab, const char* name, const char* bar_name, QScrollBar*& bar,
                           QHBoxLayout*& controls, void (Tf_zbpxz::*painter)(QImage&));
    // The image model: the cursor 36 records before the last, the scroll bar on it.
    void start_image_tab(QScrollBar* bar, image_chart* image);
    // Window of the caption in a window box (36 .. 66 periods).
    int32_t window_of(QComboBox* box) const;
    void build_pm1();
    void scroll_tick(QTimer* timer, QWidget* tab, QTableView* grid);
    // The range dialog; the new range holds for every tab.
    void edit_value_range();
    // The chosen window of a count tab; nothing (reported) when a box holds nothing usable.
    std::optional<period_window> count_window(QRadioButton* near, QComboBox* near_box, QComboBox* from,
                                              QComboBox* to);
    // "共" n "期" of a custom window into the label; false when a period is not usable.
    bool show_window_length(QComboBox* from, QComboBox* to, QLabel* label);
    // The near box's number into the scroll bar (the record count for "所有").
    void near_to_scroll(QComboBox* near_box, QScrollBar* bar);
    void sg_txdMouseDown(int row, int column, Qt::MouseButton button, QPoint global);
    void sg_ylfbdMouseDown(int row, int column, Qt::MouseButton button, QPoint global);
    // The 0-based record of the period in a period combo; nothing (reported) when its text is
    // not a period of the table.
    std::optional<size_t> period_record(QComboBox* box, const viewer_history& h);
    void connect_ftc_handlers();
    void pc_zbpxzChange(int index);
    // What showing a tab does.
    void show_tab(QWidget* tab);

    kline_type checked_kline() const;
    signal_type checked_signal() const;
    // The number in a number box; a text that is not a whole number (or 0 where nonzero is
    // asked) is reported and gives nothing.
    std::optional<int32_t> read_whole_number(QComboBox* box, bool nonzero = false);
    // The divisor of "除" k (0 for the other K-line types); nothing when its box holds no usable
    // number.
    std::optional<int32_t> ftc_divisor();
    // Writes the big-number threshold the checked K-line type sets; false when the divisor box
    // holds no usable number.
    bool set_ftc_threshold();
    void kline_chosen(bool draw);
    void signal_chosen(bool fill);
    // The scroll bar and the bottom axis as they stand; nothing before the first drawing.
    std::optional<ftc_window> current_ftc_window() const;
    void sb_ftc_hChange(int position);
    void zoom_ftc(int32_t step);

    signal_grid_model* ftc_grid_model;
    QButtonGroup* ftc_kline_group;
    QButtonGroup* ftc_signal_group;
};

extern module_variable<Tf_zbpxz> f_zbpxz;     // standalone, created at program start
extern module_variable<Tf_zbpxz> f_zbpxz_fxd; // docked in comprehensive analysis

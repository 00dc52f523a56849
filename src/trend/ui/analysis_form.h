// Comprehensive analysis: fourteen views on the pages of pc_redfxd, the frame that decides when
// each view recomputes, the docked indicator viewer of 指标剖析 and the form's mouse wheel.
//
// pc_redfxd is the shared page host (module_pages.h): it holds one fxd_page per tab in tab order,
// and 行列式 and 常规数据表 hold their inner pages in hosts of their own (pc_hns, pc_sjb). The page
// classes build their controls into these pages; the form binds each page's hooks where it builds
// the view (analysis_pages.cpp), for example
//     ts_fbd->show = [this] { p_fbd_page->ts_fbdShow(); };
// - show: recomputes and redraws the view. It runs when the page becomes visible (its tab is
//   chosen, an inner page is chosen while its tab is in front, or the docked form is shown with
//   the page in front; a page shows the current page of its inner host with it) and when a change
//   message re-runs the active view. Empty: the page computes nothing.
// - scroll: one wheel step, -1 back (wheel turned up) or +1 forward. The form counts every wheel
//   event inside it (shell_state.h) and gives every fifth notch to the active page. Empty: the
//   wheel does nothing there.
// After a data change 指标走势 re-runs through its 刷新 (which refills its tree first), and 常规数据表
// through the show of pc_sjb's current page; ts_cgd's own show runs only when its tab is chosen.
//
// A view reaches other modules only through `services` (module_services.h).
#pragma once

#include <QPoint>
#include <QPointF>
#include <functional>
#include <memory>

#include "trend/analysis_frame.h"
#include "widgets/module_form.h"
#include "widgets/module_pages.h"

class QPushButton;
class QTreeWidget;
class ver_zsd_page;
class zbzhfx_page;
class zbzhxt_page;
class zhxtdb_page;
class extend_page;
class extend2_page;
class module_services;
class hns_view;
class fbd_page;
class zbzs_page;
class omission_views;
class dgqzylzs_page;

// A tab of the form or of an inner host, with the hooks the form binds (see the top of this file).
class fxd_page : public module_page {
    Q_OBJECT
public:
    using module_page::module_page;

    std::function<void()> show;
    std::function<void(int step)> scroll;
    // The host of the page's inner pages, whose current page shows with this one.
    page_host* inner = nullptr;

    void page_shown() override;
};

class Tf_fxd : public module_form {
    Q_OBJECT
public:
    explicit Tf_fxd(QWidget* parent = nullptr);
    ~Tf_fxd() override;

    // Runs the page's show handler (not its inner page's).
    void show_page(const fxd_page* tab);

    // Views call other modules through this; tests put a recording stand-in here.
    module_services* services;

    // Form state several views share.
    tz_label_tables tz_labels;
    int32_t cur_chart_index = 0;
    std::unique_ptr<t_s_grid> fbd_grid;
    fxd_selection_marks marks;
    uint8_t hns_size_rows = 6;
    uint8_t hns_size_cols = 6;
    // Pointer positions of the number omission charts and of the workbench charts' crosshair.
    int32_t dgqzylzs_pointer = -1;
    int32_t chart_crosshair_x = -1;
    int32_t chart_crosshair_y = -1;

    page_host* pc_redfxd;
    fxd_page *ts_zbzs, *ts_ver_zsd, *ts_zbpxz, *ts_hns, *ts_cgd, *ts_fbd, *ts_zhyltb, *ts_ws_zqyltb,
        *ts_extend, *ts_extend2, *ts_zbzhfx, *ts_zbzhxt, *ts_zhxtdb, *ts_dgqzylzs;
    page_host* pc_hns;
    fxd_page *ts_hns_oper, *ts_hns_filter1, *ts_hns_filter2, *ts_hns_filter3;
    page_host* pc_sjb;
    fxd_page *ts_sjb3, *ts_sjb2;

    // The pages own their controls; tests find a control by its object name.
    zbzs_page* p_zbzs_page;
    ver_zsd_page* p_ver_zsd_page;
    // 指标剖析: the tree, its filter button and the panel that hosts the docked viewer.
    QTreeWidget* tv_zbpxz;
    QPushButton* b_zbpxz_filter;
    QWidget* p_zbpxz;
    hns_view* p_hns_view;
    fbd_page* p_fbd_page;
    extend_page* p_extend_page;
    zbzhfx_page* p_zbzhfx_page;
    extend2_page* p_extend2_page;
    // 形态走势 and 形态图表: each indicator field of one page mirrors the field of the same number
    // on the other.
    zbzhxt_page* p_zbzhxt_page;
    zhxtdb_page* p_zhxtdb_page;
    // 遗漏图表, 尾号遗漏图表 and the popups they share with 分布图.
    omission_views* p_yltb = nullptr;
    dgqzylzs_page* p_dgqzylzs_page;

    // Rebuild the chart-system tree and the 指标剖析 tree.
    void fill_tv_grid();
    void fill_tv_zbpxz();

    // Runs each time the main window docks the form.
    void FormShow();

    // 指标剖析
    void ts_zbpxzShow();
    void tv_zbpxzClick();
    // Makes the first indicator current when no node is; false when the tree has none.
    bool choose_first_zbpxz_node();
    void b_zbpxz_filterClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void redocked() override;
    void wm_data_changed() override;
    void wm_kind_changed() override;
    void wm_syszb_changed() override;
    void wm_selfzb_changed() override;

private:
    void FormCreate();
    void build_zbzs_page();
    void build_ver_zsd_page();
    void build_zbpxz_page();
    void build_hns_page();
    void build_cgd_page();
    void build_fbd_page();
    void build_pattern_pages();
    void build_extend_page();
    void build_dgqzylzs_page();
    void build_extend2_page();
    // A new page, the last of host.
    fxd_page* new_page(page_host* host, const char* name, const char* caption);
    void bind_page_hooks();
    // The page a re-run addresses: the active tab, or for 常规数据表 its active inner page.
    fxd_page* active_view() const;
    void FormMouseWheel(int angle_delta);
    void tv_zbpxz_selection_changed();

    // The last wheel event counted, so that one event handed on to parents counts once.
    struct wheel_key {
        quint64 timestamp = 0;
        QPointF position;
        QPoint delta;
        bool operator==(const wheel_key&) const = default;
    };
    wheel_key last_wheel;
};

extern module_variable<Tf_fxd> f_fxd;

// More charts: three views over the working table. 综合形态 shows a pattern digit per number of
// every draw, 关联分析 lists the draws matching chosen numbers and indicator values beside the
// draws that followed them, 相生相克 counts the pairs of numbers drawn together.
#pragma once

#include <QPointer>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "viewer/association.h"
#include "viewer/pair_counts.h"
#include "viewer/ui/window_controls.h"
#include "widgets/module_form.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;
class QTableView;
class text_grid_model;

class Tf_moredb : public module_form {
    Q_OBJECT
public:
    explicit Tf_moredb(QWidget* parent = nullptr);

    void fill_zhxt();
    void calc_glfx();
    void calc_xsxk();

    // Allowed values and taking part of the three indicator conditions of 关联分析.
    std::array<std::vector<int32_t>, 3> glfx_values;
    std::array<uint8_t, 3> glfx_zb_active{};

    QTabWidget* pc_moredb;
    QWidget* ts_zhxt;
    QWidget* ts_glfx;
    QWidget* ts_xsxk;

    // 综合形态
    QTableView* sg_zhxt;
    QGroupBox* gb_zhxt;
    QRadioButton *rb_zhxt_dx, *rb_zhxt_dzx, *rb_zhxt_jo, *rb_zhxt_zh, *rb_zhxt_c3ys, *rb_zhxt_c4ys,
        *rb_zhxt_c5ys, *rb_zhxt_cnys;
    QComboBox* cb_zhxt_cnys;
    QCheckBox* cb_zhxt_whfx;
    QLabel* Label14;

    // 关联分析
    QTableView* sg_glfx;
    std::array<QComboBox*, 8> cb_glfx{}; // cb_glfx_1 .. cb_glfx_7 at 1..7
    QCheckBox* cb_glfx_bdw;
    QComboBox* cb_glfx_qhw;
    QPushButton* b_glfx_tj;
    std::array<QCheckBox*, 3> cb_glfx_zb{};
    std::array<QLineEdit*, 3> e_glfx_zb_choice{};
    std::array<QPushButton*, 3> b_glfx_zb_choice{};
    std::array<QLineEdit*, 3> e_glfx_zb_qz{};
    std::array<QPushButton*, 3> b_glfx_zb_qz{};
    QPushButton* b_glfx_ok;
    QPushButton* b_glfx_next_dc;
    QLabel* l_glfx;

    // 相生相克
    QTableView* sg_xsxk;
    QRadioButton* rb_xsxk_nearqs;
    QComboBox* combo_xsxk_nearqs;
    QLabel* Label26;
    QScrollBar* sb_xsxk;
    QRadioButton* rb_xsxk_self;
    QComboBox* cb_xsxk_from;
    QComboBox* cb_xsxk_to;
    QLabel* l_xsxk;
    QComboBox* cb_xsxk_xs;
    QComboBox* cb_xsxk_xk;
    QListWidget* lb_xsxk_xs;
    QListWidget* lb_xsxk_xk;
    QLabel* l_xsxk_xs;
    QLabel* l_xsxk_xk;
    QPushButton* b_moredb_xsxk;

public slots:
    void sg_glfxDblClick();
    void b_glfx_next_dcClick();
    void b_glfx_tjClick();
    void b_glfx_okClick();
    void b_moredb_xsxkClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wm_data_changed() override;
    // Nothing here depends on the kind alone: a data change follows every kind change.
    void wm_kind_changed() override;

private:
    QWidget* build_zhxt_page();
    QWidget* build_glfx_page();
    QWidget* build_xsxk_page();
    void write_tyzsd_style_file();
    void page_shown(int index);
    void choose_indicator(int k);
    void choose_values(int k);

    period_range_controls xsxk_range;
    text_grid_model* zhxt_model;
    text_grid_model* glfx_model;
    text_grid_model* xsxk_model;
    glfx_table glfx;
    pair_table pairs;
    // Thresholds of the last computation, which the matrix is painted with.
    int32_t painted_x = 4;
    int32_t painted_y = 1;
};

extern module_variable<Tf_moredb> f_moredb;

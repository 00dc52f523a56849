// 行列式: the page of small number matrices in i_hns, its operation page and the three filter
// pages under it. The matrix itself and everything computed from it live in trend/hns_matrix.h.
#pragma once

#include <QObject>
#include <QRect>
#include <QWidget>
#include <array>
#include <functional>
#include <set>

#include "trend/hns_matrix.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMouseEvent;
class QPainter;
class QPushButton;
class QRadioButton;
class QSpinBox;
class Tf_fxd;

// The picture the page is drawn into; it asks its owner to paint and to take clicks.
class hns_picture : public QWidget {
    Q_OBJECT
public:
    explicit hns_picture(QWidget* parent);
    std::function<void(QPainter&)> paint;
    std::function<void(QMouseEvent*)> press;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

class hns_view : public QObject {
    Q_OBJECT
public:
    explicit hns_view(Tf_fxd& form);

    hns_matrix matrix;
    // First record of the page.
    int32_t start = 1;
    // The selection area as last drawn; empty before.
    QRect hns_sel_rect;
    hns_geometry geometry{};

    hns_picture* i_hns;
    // 行列式操作
    QRadioButton *rb_99, *rb_810, *rb_108, *rb_selfsize, *rb_hns_static, *rb_hns_dynamic;
    QComboBox* cb_sort; // the static orders: 常规行列式, the built-in ones and the saved ones
    QComboBox *cb_selfsize_col, *cb_selfsize_row, *combo_hns_dynamic, *combo_hns_sort_sx, *cb_hns_showqs,
        *cb_hns_x_count;
    QSpinBox* e_hns_dynamic_qs;
    QCheckBox* cb_hns_wh;
    QLineEdit *e_hnsqs, *e_hns_qm, *e_hns_c, *e_hns_r;
    QPushButton *Button3, *Button4, *Button5, *Button13, *Button14;
    QPushButton *b_genrandsx, *b_saverandsx, *b_loadrandsx, *b_modrandsx;
    // 行列式出号个数过滤设置
    std::array<QCheckBox*, 11> cb_r, cb_c;
    QLineEdit* e_chgs;
    QCheckBox *cb_hns_rc, *cb_onlyone;
    QPushButton *b_hns_glzs, *b_dcfilter, *b_reset;
    // 空行空列过滤设置, 行列形态过滤设置
    QRadioButton *rb_khgs, *rb_kngs, *rb_khkngs, *rb_hzhxt, *rb_nzhxt;
    QLineEdit *e_hns_filter2_n, *e_hns_filter2_h, *e_hns_filter3_n, *e_hns_filter3_h;
    QPushButton *b_hns_filter2_history, *b_hns_filter2_dc, *b_hns_filter3_glzs, *b_hns_filter3_tofilter;

    void ts_hnsShow();
    void cb_sortChange();
    void draw_hns();
    void b_genrandsxClick(const std::function<int32_t(int32_t)>& pick);
    void b_saverandsxClick();
    void b_loadrandsxClick();
    void b_modrandsxClick();
    void ts_hns_filter2Show();
    void ts_hns_filter3Show();
    void b_dcfilterClick();
    void b_hns_glzsClick();

private:
    Tf_fxd& form;
    bool custom = false;

    void build_oper_page();
    void build_filter_pages();
    void connect_controls();
    void paint(QPainter& painter);
    void press(QMouseEvent* event);
    // The size of the checked preset or of the 自定义 combos, checked.
    hns_size checked_size();
    void set_size(hns_size s);
    void show_name_and_size();
    void order_changed();
    void self_size_changed();
    void tail_clicked();
    void preset_clicked();
    void page_to(int32_t first);
    void jump();
    // Puts the matrix into the custom state and paints.
    void become_custom();
    hns_order read_order() const;
    std::set<int32_t> chosen(const std::array<QCheckBox*, 11>& boxes, int32_t limit) const;
    // The chart of a page 2 or 3 formula.
    void analyse(const hns_filter_texts& texts);
    std::optional<hns_filter_texts> filter_texts(bool pattern_page);
};

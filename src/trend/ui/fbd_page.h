// The page 分布图 of the analysis workbench: the map painted into the picture i_fbd, its two scroll
// bars and the box of controls under it (chart kind, marking mode, 冷热设置, 更新). What the map
// shows is computed by trend/fbd_chart.h into the form's fbd_grid; this page measures, paints,
// takes the clicks and opens the shared popups pm1 and pm2 of the omission tables.
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

#include "trend/ui/fbd_pick_target.h"

class QAction;
class QComboBox;
class QGroupBox;
class QMouseEvent;
class QPushButton;
class QRadioButton;
class QScrollBar;
class Tf_fxd;
class t_s_grid;

// The picture: the last drawn image, and presses handed to the page.
class fbd_image : public QWidget {
    Q_OBJECT
public:
    explicit fbd_image(QWidget* parent);
    QImage picture;
    std::function<void(QMouseEvent*)> press;
    std::function<void()> resized;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

class fbd_page : public QWidget, public fbd_pick_target {
    Q_OBJECT
public:
    explicit fbd_page(Tf_fxd& form, QWidget* parent);

    fbd_image* i_fbd;
    QScrollBar* sb_fbd_v;
    QScrollBar* sb_fbd_h;
    QGroupBox* gb_fbd;
    QRadioButton* rb_fbd_gl;
    QRadioButton* rb_fbd_lwr;
    QComboBox* cb_fbd;
    QPushButton* b_fbd_lwr;
    QPushButton* b_fbd_refresh;

    void ts_fbdShow();
    // Redraws the map into i_fbd (the action of 更新).
    void draw_fbd();
    void cb_fbdChange();
    void rb_fbd_glClick();
    void rb_fbd_lwrClick();
    void b_fbd_lwrClick();
    void sb_fbd_vChange();
    void sb_fbd_hChange();
    void i_fbdMouseDown(QMouseEvent* event);

    // fbd_pick_target
    std::vector<int> picked_numbers() const override;
    void clear_picks() override;
    void refresh() override;
    void scroll_step(int step) override;
    void add_filter_condition() override;

private:
    Tf_fxd& form;
    // Display-mode items of pm1, in the order of yltb_show_mode; found on first use.
    std::array<QPointer<QAction>, 4> mode_items;
    // The top row was placed by the map, not chosen with the scroll bar.
    bool auto_placed = false;

    t_s_grid& grid() const;
    int32_t show_mode();
    // The vertical bar over the periods, its position on the top row.
    void place_v_bar();
    void open_popup(const char* name, const QPoint& at);
};

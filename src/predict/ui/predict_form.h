// 预测集锦: back-tests of number predictions period by period, one page per family, in tab order
// 魔力胆组, 魔力定杀组合, 魔力断组.
#pragma once

#include <QColor>
#include <QPointer>
#include <QProgressBar>

#include "predict/ui/magic_grid.h"
#include "widgets/module_form.h"

class page_host;
class mldz_page;
class mlszh_page;
class dz_page;

class Tf_predict : public module_form {
    Q_OBJECT
public:
    explicit Tf_predict(QWidget* parent = nullptr);

    page_host* pc_predict;
    mldz_page* ts_mldz;
    mlszh_page* ts_mlszh;
    dz_page* ts_dz;
    QProgressBar* pb_predict;
    predict_frame frame;

protected:
    void showEvent(QShowEvent* event) override;
    void wm_data_changed() override;
    void wm_kind_changed() override;

private:
    // The 魔力断组 tab shows for a 3-number digit game only.
    void show_tabs();
};

extern module_variable<Tf_predict> f_predict;

// The five colours of the prediction grids, filled by the main window at start.
extern QColor predict_grid_colors[5];
// Fills predict_grid_colors.
void fill_predict_grid_colors();

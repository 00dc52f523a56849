// 魔力胆组: per period and scheme the d numbers that most often followed draws holding the first
// number of the draw before, with their hits, and the next period's groups as conditions.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>

#include "predict/magic.h"
#include "predict/ui/magic_grid.h"
#include "widgets/module_pages.h"

class mldz_page : public module_page {
    Q_OBJECT
public:
    mldz_page(predict_frame& frame, QWidget* parent = nullptr);

    void page_shown() override { b_mldz_startClick(); }
    void data_changed() override;
    void kind_changed() override;

    QComboBox* cb_mldz_qsq;
    QComboBox* cb_mldz_dzgs;
    QComboBox* cb_mldz_faz_from;
    QComboBox* cb_mldz_faz_to;
    QCheckBox* cb_mldz_onlyone;
    QPushButton* b_mldz_start;
    QPushButton* b_mldz_tjz;
    QPushButton* b_mldz_dtj;
    QPushButton* b_mldz_history_rc;
    magic_grid* sg_mldz;
    QMenu* pm_mldz;
    QAction* n_mldz_sjfx;
    QAction* n_mldz_tj;

    void b_mldz_startClick();
    void b_mldz_tjzClick();
    void n_mldz_tjClick();
    void n_mldz_sjfxClick();
    void b_mldz_history_rcClick();

private:
    predict_frame& frame;
    magic_run last;
    bool last_only_once = false;
    int32_t last_d = 0;
    // The block (0-based) under popup_col, a press left of the first block counting as the first.
    int popup_block() const;
    void enable_exports(bool on);
};

// 魔力断组 (3-number digit games): per period and scheme the ten digits split into three break
// groups by what followed draws with the same first digit, judged by the break formula, and the
// next period's groups as conditions.
#pragma once

#include <QComboBox>
#include <QMenu>
#include <QPushButton>

#include "predict/magic.h"
#include "predict/ui/magic_grid.h"
#include "widgets/module_pages.h"

class dz_page : public module_page {
    Q_OBJECT
public:
    dz_page(predict_frame& frame, QWidget* parent = nullptr);

    void page_shown() override { b_dz_startClick(); }
    void data_changed() override;

    QComboBox* cb_dz_qsq;
    QComboBox* cb_faz_from;
    QComboBox* cb_faz_to;
    QPushButton* b_dz_start;
    QPushButton* b_dz_history_rc;
    QPushButton* b_dz_tjz;
    QPushButton* b_dz_dtj;
    magic_grid* sg_dz;
    QMenu* pm_dz;
    QAction* n_dz_tj;

    void b_dz_startClick();
    void b_dz_tjzClick();
    void n_dz_tjClick();
    void b_dz_history_rcClick();

private:
    predict_frame& frame;
    magic_run last;
    void enable_exports(bool on);
    // The three group texts of scheme block b in the prediction row.
    std::array<std::string, 3> prediction_groups(size_t b) const;
};

// 魔力定杀组合: the magic fix/kill schemes of the current kind, the items of the current one, its
// back-test period by period with the next period's prediction, its conditions for the
// combination workbench and the optimiser of its formulas.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>

#include "predict/mlszh.h"
#include "predict/ui/magic_grid.h"
#include "widgets/module_pages.h"

class Tf_mlszh_set;
class Tf_predict_scfa;

class mlszh_page : public module_page {
    Q_OBJECT
public:
    mlszh_page(predict_frame& frame, QWidget* parent = nullptr);

    void page_shown() override { b_mlszh_startClick(); }
    void data_changed() override;
    void kind_changed() override;

    QSplitter* Splitter1;
    QGroupBox* gb_fa;
    QListWidget* lb_mlszh;
    QPushButton* b_mlszh_addfa;
    QPushButton* b_mlszh_modifyfa;
    QPushButton* b_mlszh_delete;
    QPushButton* b_mlszh_up;
    QPushButton* b_mlszh_down;
    QPushButton* b_gl;
    QMenu* pm_mlszh_fa;
    QAction* n_mlszh_clear;
    QAction* N_mlszh_addaclone;
    QAction* n_mlszh_clone;
    QListWidget* clb_mlszh;
    QComboBox* cb_mlszh_qsq;
    QCheckBox* cb_mlszh_showzbz;
    QPushButton* b_mlszh_start;
    QPushButton* b_mlszh_yhfa;
    QPushButton* b_mlsz_yhfa_gss;
    QPushButton* b_mlszh_tjz;
    QPushButton* b_mlszh_history;
    QPushButton* b_mlszh_dtj;
    magic_grid* sg_mlszh;
    QMenu* pm_mlszh;
    QAction* n_mlszh_tj;
    // The current scheme of mlszh_fa_list; -1 when there is none.
    int cur_fa_index = -1;
    // The dialogs, made at the first use and kept.
    Tf_mlszh_set* f_mlszh_set = nullptr;
    Tf_predict_scfa* f_predict_scfa = nullptr;

    // Refills clb_mlszh from the scheme at cur_fa_index.
    void refill_items();
    void lb_mlszhClick();
    void b_mlszh_startClick();
    void b_mlszh_addfaClick();
    void b_mlszh_modifyfaClick();
    void b_mlszh_deleteClick();
    void move_current(int delta);
    void n_mlszh_clearClick();
    void N_mlszh_addacloneClick();
    void n_mlszh_cloneClick();
    void n_mlszh_tjClick();
    void b_mlszh_tjzClick();
    void b_mlszh_historyClick();
    void b_mlszh_yhfaClick();
    void b_mlsz_yhfa_gssClick();
    // The last run, for the exports.
    const mlszh_run& last_run() const { return last; }

private:
    predict_frame& frame;
    mlszh_run last;
    // Copies the checks of clb_mlszh into the current scheme's items.
    void take_checks();
    void refill_schemes();
    void select_scheme(int index);
    void enable_exports(bool on);
    Tf_mlszh_set& editor();
    Tf_predict_scfa& optimiser();
    // The enabled items of the current scheme with the given method, and their indexes.
    std::vector<int32_t> enabled_items(uint8_t method) const;
};

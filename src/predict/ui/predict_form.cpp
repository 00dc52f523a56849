/*
 * Builds three prediction pages in one page host above a progress bar that they share through
 * frame, and passes data and kind changes on to the host. Which tabs show depends on the current
 * game, so show_tabs runs at construction, on each show and on a kind change while visible; a
 * hidden form catches up when next shown.
 */
#include "predict/ui/predict_form.h"

#include <QVBoxLayout>

#include "core/draw/cp_styles.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/messages.h"
#include "predict/magic.h"
#include "predict/ui/dz_page.h"
#include "predict/ui/mldz_page.h"
#include "predict/ui/mlszh_page.h"
#include "widgets/module_pages.h"

module_variable<Tf_predict> f_predict;
QColor predict_grid_colors[5];

void fill_predict_grid_colors() {
    predict_grid_colors[0] = QColor(251, 183, 166);
    predict_grid_colors[1] = QColor(197, 252, 241);
    predict_grid_colors[2] = QColor(157, 165, 255);
    predict_grid_colors[3] = QColor(254, 248, 126);
    predict_grid_colors[4] = QColor(254, 121, 255);
}

Tf_predict::Tf_predict(QWidget* parent)
    : module_form(QStringLiteral("f_predict"), QStringLiteral("预测集锦"), parent) {
    set_handled_messages({WM_DATA_CHANGED, WM_KIND_CHANGED});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pc_predict = new page_host(QStringLiteral("pc_predict"), this);
    pb_predict = new QProgressBar(this);
    pb_predict->setObjectName(QStringLiteral("pb_predict"));
    // Set before the pages are built, because each takes frame in its constructor.
    frame.pb_predict = pb_predict;
    ts_mldz = new mldz_page(frame, pc_predict);
    ts_mlszh = new mlszh_page(frame, pc_predict);
    ts_dz = new dz_page(frame, pc_predict);
    pc_predict->add_page(ts_mldz);
    pc_predict->add_page(ts_mlszh);
    pc_predict->add_page(ts_dz);
    layout->addWidget(pc_predict, 1);
    layout->addWidget(pb_predict);
    try {
        load_magic_gs(magic_gs_path());
    } catch (const engine_error& e) {
        // A failed load is only reported; the form still opens with its pages.
        show_message(e.what());
    }
    show_tabs();
}

void Tf_predict::show_tabs() {
    // With no game chosen the index is negative and must not reach cp_styles; main_count alone
    // then decides.
    const bool lotto = cur_cp_index >= 0 && cp_styles[size_t(cur_cp_index)].lotto_type == 1;
    pc_predict->set_page_visible(ts_dz, !lotto && main_count == 3);
}

void Tf_predict::showEvent(QShowEvent* event) {
    module_form::showEvent(event);
    show_tabs();
    pc_predict->show_current();
}

void Tf_predict::wm_data_changed() {
    // The host hears of new data even while hidden; only showing the page waits.
    pc_predict->data_changed();
    if (isVisible())
        pc_predict->show_current();
}

void Tf_predict::wm_kind_changed() {
    if (isVisible())
        show_tabs();
    pc_predict->kind_changed();
}

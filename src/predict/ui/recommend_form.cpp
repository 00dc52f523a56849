/*
 * Keeps one recommendation dialog and drives it as a modal session: run() checks the play, shows
 * the dialog and, once it has closed, hands over and saves. Each showing refills the state given
 * to both pages, and a page ends the session through close_with. The export flag carries the
 * user's decision past the end of exec(), so hand_over() and save_fa_files() belong after a
 * showing and rely on the layout and schemes that showEvent put into the state.
 */
#include "predict/ui/recommend_form.h"

#include <QVBoxLayout>

#include "core/globals.h"
#include "core/messages.h"
#include "predict/recommend_hand_over.h"
#include "predict/ui/dztj_page.h"
#include "predict/ui/fstj_page.h"
#include "predict/ui/recommend_dialogs.h"
#include "widgets/module_pages.h"
#include "widgets/module_services.h"

module_variable<Tf_zntj> f_zntj;

Tf_zntj::Tf_zntj() : shared_dialog(QStringLiteral("f_zntj"), QStringLiteral("智能推荐")) {
    PageControl1 = new page_host(QStringLiteral("PageControl1"), this);
    ts_dztj = new dztj_page(state, PageControl1);
    ts_fstj = new fstj_page(state, PageControl1);
    PageControl1->add_page(ts_dztj);
    PageControl1->add_page(ts_fstj);
    PageControl1->setCurrentWidget(ts_dztj);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    resize(1180, 740);
    connect(ts_dztj, &dztj_page::close_asked, this, &Tf_zntj::close_with);
    connect(ts_fstj, &fstj_page::close_asked, this, &Tf_zntj::close_with);
}

void Tf_zntj::run() {
    const recommend_layout layout = current_recommend_layout();
    if (const std::string refusal = recommend_play_refusal(layout); !refusal.empty()) {
        show_message(refusal);
        return;
    }
    // The result of exec() is not needed: showEvent clears the export flag and only close_with
    // sets it, so closing with Esc exports nothing, while the schemes are still saved.
    exec();
    hand_over();
    save_fa_files();
}

void Tf_zntj::showEvent(QShowEvent* event) {
    shared_dialog::showEvent(event);
    state.export_flag = 0;
    // The layout comes first because the draws and the row count for the scheme files are taken
    // from it; the pages refresh last, from the filled state.
    state.layout = current_recommend_layout();
    state.draws =
        work_dm ? recommend_draws_of(*work_dm, state.layout, cp_main_count) : std::vector<recommend_draw>{};
    load_fa_files();
    PageControl1->data_changed();
    PageControl1->show_current();
}

void Tf_zntj::load_fa_files() {
    // A scheme file that cannot be written is told; the dialog still works on the schemes it has.
    try {
        load_scheme_files(app_dir, cur_cp_index, main_rows(state.layout), state.single, state.compound);
    } catch (const std::exception& e) {
        show_message(e.what());
    }
}

void Tf_zntj::save_fa_files() {
    try {
        save_scheme_files(app_dir, cur_cp_index, state.single, state.compound);
    } catch (const std::exception& e) {
        show_message(e.what());
    }
}

void Tf_zntj::close_with(bool export_flag) {
    state.export_flag = export_flag ? 1 : 0;
    if (export_flag)
        accept();
    else
        reject();
}

void Tf_zntj::hand_over() {
    if (!state.export_flag)
        return;
    if (PageControl1->current_page() == ts_dztj) {
        put_bets_in_zh_result(state.bets);
        services().show_handed_over_bets(state.layout.main_count);
        show_message(ZNTJ_BETS_HANDED_OVER);
    } else {
        compound_group g = compound_number_group(state.fstj_numbers, state.layout.main_count);
        // The condition list is opened only when the service reports the group as added.
        if (services().add_number_group(std::move(g.row), g.line, ZNTJ_GROUP_HANDED_OVER))
            services().show_condition_list(condition_list::number_groups);
    }
}

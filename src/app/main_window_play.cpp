// What the user chooses to analyse: the play type, the number order, the gap processing and the
// lottery kind, and the draw-history editor. Each change saves the files of the outgoing layout,
// stores the new settings, rebuilds the working table, reloads the layout's files and tells every
// module.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <exception>

#include "app/main_window.h"
#include "combination/ui/blue_tab.h"
#include "combination/ui/combination_form.h"
#include "combination/ui/second_zone_tab.h"
#include "core/draw/cp_styles.h"
#include "core/draw/datainfo.h"
#include "core/draw/draw_history_edit.h"
#include "core/draw/play_modes.h"
#include "core/draw/prediction_row.h"
#include "core/draw/working_table.h"
#include "core/draw/zone_tables.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/atomic_file.h"
#include "core/ui/history_editor.h"
#include "core/ui/kind_dialog.h"
#include "core/ui/play_dialogs.h"
#include "core/zb_collect.h"
#include "killfix/ui/killfix_form.h"
#include "predict/data_transform.h"
#include "predict/predict_schemes.h"
#include "predict/ui/interval_view.h"
#include "predict/ui/transform_view.h"
#include "viewer/ui/indicator_viewer_form.h"
#include "widgets/row_edit_dialog.h"
#include "widgets/sound.h"
#include "widgets/wait_box.h"

namespace {
const char* const click_sound = "sound/mousedown.wav";
const QString configuring = QStringLiteral("请稍候，正在配置中...");

tcpdatainfotype& cur_play() {
    return cp_datainfo.cp[cur_cp_index];
}

// The transform and interval views cover the module panel.
void place_over(QWidget* view, QWidget* panel) {
    view->setGeometry(QRect(panel->mapToGlobal(QPoint(0, 0)), panel->size()));
}

void close_standalone_viewer() {
    if (f_zbpxz && f_zbpxz->isVisible())
        f_zbpxz->close();
}
} // namespace

void Tf_main::connect_data_menu() {
    connect(n_playsel, &QAction::triggered, this, &Tf_main::n_playselClick);
    connect(n_playway, &QAction::triggered, this, &Tf_main::n_playwayClick);
    connect(n_perm_style, &QAction::triggered, this, &Tf_main::n_perm_styleClick);
    connect(n_gqcl, &QAction::triggered, this, &Tf_main::n_gqclClick);
    connect(n_sjbh, &QAction::triggered, this, &Tf_main::n_sjbhClick);
    connect(n_cpstyle, &QAction::triggered, this, &Tf_main::n_cpstyleClick);
    connect(n_gxsjq, &QAction::triggered, this, &Tf_main::n_gxsjqClick);
    // The kind popup of the status line runs the same handlers.
    for (auto [item, target] :
         {std::pair{n_cpdatainfo_cpstyle, n_cpstyle}, std::pair{n_cpdatainfo_playway, n_playsel},
          std::pair{n_cpdatainfo_gqcl, n_gqcl}, std::pair{n_cpdatainfo_perm, n_perm_style},
          std::pair{n_cpdatainfo_sjbh, n_sjbh}})
        connect(item, &QAction::triggered, target, &QAction::trigger);
    for (QAction* a : {n_playsel, n_playway, n_perm_style, n_gqcl, n_cpstyle, n_gxsjq, n_cpdatainfo_cpstyle,
                       n_cpdatainfo_playway, n_cpdatainfo_gqcl, n_cpdatainfo_perm, n_sjbh, n_cpdatainfo_sjbh})
        a->setEnabled(true);
}

void Tf_main::save_before_play_change(const std::function<void()>& then) {
    wait_box_scope wait(QStringLiteral("正保存配置..."));
    play_change_only = 1;
    save_vergrid();
    save_alarm_set(std::string());
    play_sound(click_sound);
    save_zhgl_xml();
    save_predict_xml(predict_xml_path());
    if (then)
        then();
}

void Tf_main::reload_after_play_change(const std::function<void()>& store_settings) {
    wait_box_scope wait(configuring);
    bh_style = 0;
    store_settings();
    prepare_working_data();
    load_alarm_set(std::string());
    load_sys_zb_collect();
    load_vergrid();
    broadcast_message(WM_KIND_CHANGED);
    broadcast_message(WM_DATA_CHANGED);
    broadcast_message(WM_SYSZB_CHANGED);
    if (f_zh) {
        f_zh->reset_zq_conds();
        f_zh->ts_lhgl->reset_blue_conds();
        f_zh->ts_fqgl->reset_fq_conds();
    }
    show_kind_status();
}

void Tf_main::n_playselClick() {
    save_before_play_change();
    Tf_playsel* d = &f_playsel.made();
    d->playsel = cur_play().b_playsel;
    if (d->exec() != QDialog::Accepted)
        return;
    reload_after_play_change([d] { apply_play_type(cur_play(), d->playsel); });
}

void Tf_main::n_playwayClick() {
    Tf_playway* d = &f_playway.made();
    save_before_play_change([d] {
        std::vector<std::string> lines;
        for (int i = 0; i < d->ListBox1->count(); ++i)
            lines.push_back(d->ListBox1->item(i)->text().toStdString());
        const int found = find_playway_site(lines, cur_play().str_playway_site);
        if (found >= 0) {
            d->ListBox1->setCurrentRow(found);
            d->ListBox1Click();
        } else if (!lines.empty()) {
            d->ListBox1->setCurrentRow(-1);
            d->e_site->setText(QString::fromStdString(cur_play().str_playway_site));
        }
    });
    if (d->exec() != QDialog::Accepted)
        return;
    reload_after_play_change([d] {
        cur_play().str_playway_name = d->e_name->text().toStdString();
        cur_play().str_playway_site = d->e_site->text().trimmed().toStdString();
    });
}

void Tf_main::n_perm_styleClick() {
    Tf_perm_style* d = &f_perm_style.made();
    (cur_play().b_permstyle != 0 ? d->rb_zx : d->rb_dx)->setChecked(true);
    if (d->exec() != QDialog::Accepted)
        return;
    wait_box_scope wait(configuring);
    cur_play().b_permstyle = d->rb_dx->isChecked() ? 0 : 1;
    prepare_working_data();
    show_kind_status();
    broadcast_message(WM_KIND_CHANGED);
    broadcast_message(WM_DATA_CHANGED);
}

void Tf_main::n_gqclClick() {
    // The transform view's choice, while the draws are still transformed (a reload of the draw
    // data puts them back without the view).
    if (f_bh.existing() && f_bh.existing()->cb_bhstyle->currentIndex() > 0 && bh_style != 0) {
        show_message(
            "由于现在是变换过的开奖数据，不能使用间隔处理。请在数据变换荐杀窗口中将开奖数据恢复到原始数据，"
            "再使用此功能。");
        return;
    }
    close_standalone_viewer();
    play_sound(click_sound);
    Tf_jgcl* d = &f_jgcl.made();
    d->preset();
    place_over(d, Panel1);
    d->exec();
    wait_box_scope wait(configuring);
    broadcast_message(WM_DATA_CHANGED);
    show_kind_status();
}

void Tf_main::n_sjbhClick() {
    // Kinds beyond 1..50 cannot be transformed: refused before the gap settings change.
    if (!transform_serves(current_transform_shape())) {
        show_message(TRANSFORM_KIND_REFUSAL);
        return;
    }
    tcpdatainfotype& play = cur_play();
    store_gap_settings(play, 0, 0, 0, play.b_jgcl_qwh);
    prepare_working_data();
    play_sound(click_sound);
    Tf_bh* d = &f_bh.made();
    place_over(d, Panel1);
    d->exec();
    wait_box_scope wait(configuring);
    broadcast_message(WM_DATA_CHANGED);
    show_kind_status();
}

void Tf_main::n_cpstyleClick() {
    {
        wait_box_scope wait(QStringLiteral("正保存配置..."));
        play_change_only = 0;
        save_vergrid();
        save_alarm_set(std::string());
        // A kind is never left with an empty draw file.
        if (raw_dm->is_empty())
            append_placeholder_row(*raw_dm, cp_main_count);
        raw_dm->save_to_file();
        save_predict_xml(predict_xml_path()); // of the outgoing layout
        save_zhgl_xml();
        play_sound(click_sound);
    }
    const int32_t remembered = cur_cp_index;
    // The editor always closes with OK; clicking a kind there makes it current at once.
    if (f_cpstyle.made().exec() == QDialog::Accepted)
        reload_current_kind();
    else
        cur_cp_index = remembered;
    apply_kind_captions();
}

void Tf_main::reload_current_kind() {
    wait_box_scope wait(configuring);
    bh_style = 0;
    n_gxsjq->setEnabled(true);
    apply_cur_cp();
    sub_count = cp_styles[cur_cp_index].has_sub == 1 ? cp_styles[cur_cp_index].sub_count : 0;
    try {
        load_raw_history();
    } catch (const std::exception& e) {
        // The kind is still switched, on an empty history; the message names the file.
        raw_dm->reset();
        show_message(e.what());
    }
    prepare_working_data();
    load_sys_zb_collect();
    load_vergrid();
    if (f_tdsh)
        f_tdsh->load_all_fa_files();
    load_alarm_set(std::string());
    build_zone_tables();
    broadcast_message(WM_KIND_CHANGED);
    broadcast_message(WM_DATA_CHANGED);
    broadcast_message(WM_SYSZB_CHANGED);
    work_dm->last();
    work_dm->move_by(-9);
}

void Tf_main::apply_kind_captions() {
    set_area_captions();
    const tcpstyle& kind = cp_styles[cur_cp_index];
    Tf_xgzh* d = row_edit_dialog();
    set_edit_mask(d->e_zh, number_edit_mask(main_count));
    set_edit_mask(d->e_spec, number_edit_mask(sub_count));
    d->l_zh->setText(QString::fromStdString(kind.main_caption));
    d->l_spec->setText(QString::fromStdString(kind.sub_caption));
    show_kind_status();
}

void Tf_main::n_gxsjqClick() {
    play_sound(click_sound);
    close_standalone_viewer();
    const std::string set_before = sys_zb_collect_path();
    f_gxsjq.made().exec(); // closing it rebuilds the working table
    bh_style = 0;
    wait_box_scope wait(configuring);
    broadcast_message(WM_DATA_CHANGED);
    // The first draws of a kind can change the analysed layout, and with it the indicator set.
    if (sys_zb_collect_path() != set_before ||
        (zb_collect.sys_groups.empty() && file_exists(sys_zb_collect_path()))) {
        load_sys_zb_collect();
        broadcast_message(WM_SYSZB_CHANGED);
    }
}

// Saving and loading the user configuration: the whole save folder packed into one .sst archive
// and restored from one. A load either restores and reloads everything or changes nothing.

#include <QString>

#include "app/main_window.h"
#include "core/draw/cp_styles.h"
#include "core/draw/datainfo.h"
#include "core/draw/lwr_settings.h"
#include "core/draw/prediction_row.h"
#include "core/draw/working_table.h"
#include "core/draw/zone_tables.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/plan_formula_library.h"
#include "core/shell/config_archive.h"
#include "core/zb_collect.h"
#include "killfix/ui/killfix_form.h"
#include "predict/predict_schemes.h"
#include "widgets/file_dialogs.h"
#include "widgets/wait_box.h"

namespace {

const QString SST_FILTER = QStringLiteral("用户配置文件|*.sst");

std::string save_folder() {
    return app_dir + "save";
}

// Makes the restored current kind the running one: the running kind's draws are kept in its own
// file first (never left empty), then the restored kind's draws are loaded. The working table is
// rebuilt by the caller.
void switch_to_restored_kind(int32_t kind) {
    if (raw_dm->is_empty())
        append_placeholder_row(*raw_dm, cp_main_count);
    raw_dm->save_to_file();
    cur_cp_index = kind;
    apply_cur_cp();
    load_raw_history();
}

} // namespace

void Tf_main::n_savesetClick() {
    // The plan library and the fix/kill choices are written too, so the archive holds what the
    // user sees now and not what the last exit left.
    save_datainfo();
    save_zhgl_xml();
    save_predict_xml(predict_xml_path());
    save_alarm_set(std::string());
    save_alarm_calc_xml();
    save_self_zb_collect();
    save_vergrid();
    save_ssjh_gs_library();
    save_tdsh_control();

    const QString name = save_file_dialog(this, QStringLiteral("保存用户配置"), SST_FILTER);
    if (name.isEmpty())
        return;
    show_wait_box(QStringLiteral("正在保存中，请稍候..."));
    try {
        pack_folder_to_archive(save_folder(), name.toStdString());
    } catch (...) {
        show_wait_box(QString());
        throw;
    }
    show_wait_box(QString());
}

void Tf_main::n_loadsetClick() {
    const QString name = open_file_dialog(this, QStringLiteral("载入用户配置"), SST_FILTER);
    if (name.isEmpty())
        return;
    show_wait_box(QStringLiteral("正在载入中，请稍候..."));
    std::string reason;
    int32_t restored = unpack_archive_to_folder(save_folder(), name.toStdString(), &reason);
    show_wait_box(QString());
    if (restored <= 0) {
        show_message("载入用户配置失败：" + reason + "。原有的配置没有改变。");
        return;
    }

    const int32_t running_kind = cur_cp_index;
    load_datainfo();
    int32_t kind = cp_datainfo.b_cur_cpindex;
    if (kind >= CP_KIND_COUNT) {
        show_message("设置文件中的当前彩种序号 " + std::to_string(kind) + " 超出范围 0..20，仍用当前彩种。");
        kind = running_kind;
        cp_datainfo.b_cur_cpindex = static_cast<uint8_t>(running_kind);
    }
    // LATER(kind-switch): fold into the loading half of the kind switch.
    if (kind != running_kind)
        switch_to_restored_kind(kind);
    // The restored play and gap settings take effect before anything is reloaded for the layout.
    prepare_working_data();
    build_zone_tables();
    load_sys_zb_collect();
    load_self_zb_collect();
    load_vergrid();
    if (f_tdsh)
        f_tdsh->load_all_fa_files();
    load_lwrset();
    load_predict_xml(predict_xml_path());
    load_zhgl_xml();
    load_alarm_set(std::string());
    load_alarm_calc_xml();
    load_ssjh_gs_library();
    load_tdsh_control();
    apply_kind_captions();
    broadcast_message(WM_KIND_CHANGED);
    broadcast_message(WM_DATA_CHANGED);
    broadcast_message(WM_SYSZB_CHANGED);
    broadcast_message(WM_SELFZB_CHANGED);
}

#include "killfix/ui/killfix_form.h"

#include <QComboBox>

QPointer<Tf_tdsh> f_tdsh;

namespace {

// The tabs place the choosers; until then they exist unplaced and hidden.
QComboBox* make_chooser(QWidget* parent, const char* name, const QStringList& items, bool editable) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(items);
    box->setEditable(editable);
    box->hide();
    return box;
}

} // namespace

Tf_tdsh::Tf_tdsh(QWidget* parent)
    : module_form(QStringLiteral("f_tdsh"), QStringLiteral("提胆与杀号"), parent) {
    set_handled_messages({WM_DATA_CHANGED, WM_KIND_CHANGED});
    const QStringList schemes = {"方案一", "方案二", "方案三", "方案四", "方案五",
                                 "方案六", "方案七", "方案八", "方案九", "方案十"};
    const QStringList orders = {"常规显示", "按频率从低到高", "按频率从高到低"};
    // The count choosers hold their count as edit text; their lists come with their tabs.
    const QStringList counts;
    cb_hmsh_fa = make_chooser(this, "cb_hmsh_fa", schemes, false);
    cb_hmtd_fa = make_chooser(this, "cb_hmtd_fa", schemes, false);
    cb_lmsh_fa = make_chooser(this, "cb_lmsh_fa", schemes, false);
    cb_fqtd_fa = make_chooser(this, "cb_fqtd_fa", schemes, false);
    cb_hmsw_fa = make_chooser(this, "cb_hmsw_fa", schemes, false);
    cb_xtjs_fa = make_chooser(this, "cb_xtjs_fa", schemes, false);
    cb_ddtj_fa = make_chooser(this, "cb_ddtj_fa", schemes, false);
    cb_selfsh_fa = make_chooser(this, "cb_selfsh_fa", schemes, false);
    cb_hmsh_gsgs = make_chooser(this, "cb_hmsh_gsgs", counts, true);
    cb_hmtd_gsgs = make_chooser(this, "cb_hmtd_gsgs", counts, true);
    cb_lmsh_gsgs = make_chooser(this, "cb_lmsh_gsgs", counts, true);
    cb_fqtd_gsgs = make_chooser(this, "cb_fqtd_gsgs", counts, true);
    cb_hmsw_gsgs = make_chooser(this, "cb_hmsw_gsgs", counts, true);
    cb_xtjs_gsgs = make_chooser(this, "cb_xtjs_gsgs", counts, true);
    cb_ddtj_gsgs = make_chooser(this, "cb_ddtj_gsgs", counts, true);
    cb_selfsh_gsgs = make_chooser(this, "cb_selfsh_gsgs", counts, true);
    cb_hmsh_lbxs = make_chooser(this, "cb_hmsh_lbxs", orders, false);
    cb_hmtd_lbxs = make_chooser(this, "cb_hmtd_lbxs", orders, false);
    cb_lmsh_lbxs = make_chooser(this, "cb_lmsh_lbxs", orders, false);
    cb_fqtd_lbxs = make_chooser(this, "cb_fqtd_lbxs", orders, false);
    cb_hmsw_lbxs = make_chooser(this, "cb_hmsw_lbxs", orders, false);
    cb_xtjs_lbxs = make_chooser(this, "cb_xtjs_lbxs", orders, false);
    cb_selfsh_lbxs = make_chooser(this, "cb_selfsh_lbxs", orders, false);
}

void Tf_tdsh::wm_data_changed() {}

void Tf_tdsh::wm_kind_changed() {}

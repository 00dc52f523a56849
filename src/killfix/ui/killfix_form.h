// The fix-number and kill-number workbench.
#pragma once

#include <QPointer>

#include "widgets/module_form.h"

class QComboBox;

class Tf_tdsh : public module_form {
    Q_OBJECT
public:
    explicit Tf_tdsh(QWidget* parent = nullptr);

    // The choosers of the eight tabs: scheme (方案一 .. 方案十), formula count (counts as text)
    // and list order; 大底推荐 has no list-order chooser.
    QComboBox *cb_hmsh_fa, *cb_hmtd_fa, *cb_lmsh_fa, *cb_fqtd_fa, *cb_hmsw_fa, *cb_xtjs_fa, *cb_ddtj_fa,
        *cb_selfsh_fa;
    QComboBox *cb_hmsh_gsgs, *cb_hmtd_gsgs, *cb_lmsh_gsgs, *cb_fqtd_gsgs, *cb_hmsw_gsgs, *cb_xtjs_gsgs,
        *cb_ddtj_gsgs, *cb_selfsh_gsgs;
    QComboBox *cb_hmsh_lbxs, *cb_hmtd_lbxs, *cb_lmsh_lbxs, *cb_fqtd_lbxs, *cb_hmsw_lbxs, *cb_xtjs_lbxs,
        *cb_selfsh_lbxs;

protected:
    // Change messages this page handles; what each does is built with the page's content.
    void wm_data_changed() override;
    void wm_kind_changed() override;
};

extern QPointer<Tf_tdsh> f_tdsh;

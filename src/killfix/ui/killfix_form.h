// The fix-number and kill-number workbench: a host of eight pages, one per row of the tab table,
// that follows data and kind changes and reloads every tab's schemes on request.
#pragma once

#include <QPointer>
#include <array>

#include "killfix/tdsh_tabs.h"
#include "widgets/module_form.h"

class QAction;
class QComboBox;
class QMenu;
class QTabWidget;
class tdsh_page;

class Tf_tdsh : public module_form {
    Q_OBJECT
public:
    explicit Tf_tdsh(QWidget* parent = nullptr);

    QTabWidget* pc_tdsh;
    // The pages in tab order.
    std::array<tdsh_page*, TDSH_TAB_COUNT> pages{};
    tdsh_page* page(tdsh_tab tab) const { return pages[static_cast<size_t>(tab)]; }

    // Every tab's schemes of the current kind: the scheme files, then each number tab's number
    // chooser "1" and its edit box formula 1 of the current scheme.
    void load_all_fa_files();
    void FormShow();

    // The grids' popup menu.
    QMenu* pm;
    QAction* n_fazh;
    void n_fazhClick();

    // The 23 choosers save/control.ini keeps, as the pages hold them.
    QComboBox *cb_hmsh_fa, *cb_hmtd_fa, *cb_lmsh_fa, *cb_fqtd_fa, *cb_hmsw_fa, *cb_xtjs_fa, *cb_ddtj_fa,
        *cb_selfsh_fa;
    QComboBox *cb_hmsh_gsgs, *cb_hmtd_gsgs, *cb_lmsh_gsgs, *cb_fqtd_gsgs, *cb_hmsw_gsgs, *cb_xtjs_gsgs,
        *cb_ddtj_gsgs, *cb_selfsh_gsgs;
    QComboBox *cb_hmsh_lbxs, *cb_hmtd_lbxs, *cb_lmsh_lbxs, *cb_fqtd_lbxs, *cb_hmsw_lbxs, *cb_xtjs_lbxs,
        *cb_selfsh_lbxs;

protected:
    void showEvent(QShowEvent* event) override;
    void redocked() override;
    void wm_data_changed() override;
    void wm_kind_changed() override;

private:
    void page_shown(int index);
    void fill_start_periods();
};

extern QPointer<Tf_tdsh> f_tdsh;

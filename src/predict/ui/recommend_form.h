// 智能推荐: single and compound bets from the draw history alone, one page per tab. The dialog
// works on a copy of the draws and on its own scheme tables; the combination workbench changes
// only when the user exports (导至超强组号), after the dialog has closed.
#pragma once

#include "predict/ui/recommend_state.h"
#include "widgets/module_form.h"
#include "widgets/shared_dialog.h"

class page_host;
class dztj_page;
class fstj_page;

class Tf_zntj : public shared_dialog {
    Q_OBJECT
public:
    Tf_zntj();

    // The menu command: refuses a play whose combinations do not fit the 32-bit offsets; shows
    // the dialog modally, hands over what the user exported and saves the kind's scheme files.
    void run();
    // After the dialog closed: the single bets into the workbench's result table, or the compound
    // numbers as one number group, as the page in front asks; nothing without the export flag.
    void hand_over();
    // Both scheme files of the current kind.
    void load_fa_files();
    void save_fa_files();

    page_host* PageControl1;
    dztj_page* ts_dztj;
    fstj_page* ts_fstj;
    zntj_state state;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void close_with(bool export_flag);
};

extern module_variable<Tf_zntj> f_zntj;

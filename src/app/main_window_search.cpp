// The extreme condition search, offered in 功能组件.
#include <QAction>

#include "app/main_window.h"
#include "combination/ui/combination_form.h"
#include "predict/ui/searchcond_form.h"

void Tf_main::connect_condition_search() {
    n_jzcondsearch->setVisible(true);
    n_jzcondsearch->setEnabled(true);
    connect(n_jzcondsearch, &QAction::triggered, this, &Tf_main::n_jzcondsearchClick);
}

void Tf_main::n_jzcondsearchClick() {
    searchcond_dialog().exec();
    // Its exports went straight into the tables; the workbench shows them once it exists.
    if (Tf_zh* zh = f_zh.existing()) {
        zh->refill_selfzb_list();
        zh->refill_fq_selfzb_list();
    }
}

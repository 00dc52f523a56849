// 魔力定杀组合: the magic fix/kill schemes of the current kind and the items of the current one.
#pragma once

#include <QListWidget>

#include "widgets/module_pages.h"

class mlszh_page : public module_page {
    Q_OBJECT
public:
    explicit mlszh_page(QWidget* parent = nullptr);

    void kind_changed() override;

    QListWidget* lb_mlszh;
    QListWidget* clb_mlszh;
    // The current scheme of mlszh_fa_list; -1 when there is none.
    int cur_fa_index = -1;

    // Refills clb_mlszh from the scheme at cur_fa_index.
    void refill_items();
};

// Indicator management: the system and custom indicator sets.
#pragma once

#include <QPointer>

#include "widgets/module_form.h"

class Tf_zbpx : public module_form {
    Q_OBJECT
public:
    explicit Tf_zbpx(QWidget* parent = nullptr);

protected:
    // Change messages this page handles; what each does is built with the page's content.
    void wm_kind_changed() override;
    void wm_syszb_changed() override;
    void wm_selfzb_changed() override;
};

extern QPointer<Tf_zbpx> f_zbpx;

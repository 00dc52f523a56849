// The combination workbench: candidates, conditions, filtering and results.
#pragma once

#include <QPointer>

#include "widgets/module_form.h"

class Tf_zh : public module_form {
    Q_OBJECT
public:
    explicit Tf_zh(QWidget* parent = nullptr);

protected:
    // Change messages this page handles; what each does is built with the page's content.
    void wm_data_changed() override;
    void wm_kind_changed() override;
    void wm_syszb_changed() override;
};

extern QPointer<Tf_zh> f_zh;

// Number-chasing plans.
#pragma once

#include <QPointer>

#include "widgets/module_form.h"

class Tf_zhgl : public module_form {
    Q_OBJECT
public:
    explicit Tf_zhgl(QWidget* parent = nullptr);

protected:
    // Change messages this page handles; what each does is built with the page's content.
    void wm_data_changed() override;
    void wm_kind_changed() override;
};

extern QPointer<Tf_zhgl> f_zhgl;

// The settings page: zones, shape values, cold/warm/hot and property editors, alarm settings.
#pragma once

#include <QPointer>

#include "widgets/module_form.h"

class Tf_set : public module_form {
    Q_OBJECT
public:
    explicit Tf_set(QWidget* parent = nullptr);

protected:
    // Change messages this page handles; what each does is built with the page's content.
    void wm_kind_changed() override;
};

extern QPointer<Tf_set> f_set;

// The statistics area: counts over a range of periods.
#pragma once

#include <QPointer>

#include "widgets/module_form.h"

class Tf_tjq : public module_form {
    Q_OBJECT
public:
    explicit Tf_tjq(QWidget* parent = nullptr);

protected:
    // Change messages this page handles; what each does is built with the page's content.
    void wm_data_changed() override;
    void wm_kind_changed() override;
};

extern QPointer<Tf_tjq> f_tjq;

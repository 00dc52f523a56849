// More charts: further statistics charts over the working table.
#pragma once

#include <QPointer>

#include "widgets/module_form.h"

class Tf_moredb : public module_form {
    Q_OBJECT
public:
    explicit Tf_moredb(QWidget* parent = nullptr);

protected:
    // Change messages this page handles; what each does is built with the page's content.
    void wm_data_changed() override;
    void wm_kind_changed() override;
};

extern QPointer<Tf_moredb> f_moredb;

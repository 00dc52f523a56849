// The draw-video page.
#pragma once

#include <QPointer>

#include "widgets/module_form.h"

class Tf_vedio : public module_form {
    Q_OBJECT
public:
    explicit Tf_vedio(QWidget* parent = nullptr);

protected:
    // Change messages this page handles; what each does is built with the page's content.
    void wm_kind_changed() override;
};

extern QPointer<Tf_vedio> f_vedio;

// The settings page: zones, shape values, cold/warm/hot and property editors, alarm settings.
#pragma once

#include <QPointer>

#include "widgets/module_form.h"

class QTabWidget;

// A tab sheet of the settings page with an OnShow handler, which a kind change runs again.
class settings_sheet : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void sheet_show() = 0;

protected:
    void showEvent(QShowEvent* event) override;
};

class Tf_set : public module_form {
    Q_OBJECT
public:
    explicit Tf_set(QWidget* parent = nullptr);

    QTabWidget* pc_set;

protected:
    // Change messages this page handles; what each does is built with the page's content.
    void wm_kind_changed() override;
};

extern QPointer<Tf_set> f_set;

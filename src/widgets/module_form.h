// Base of the module forms that the main window docks into its client panel. A module form
// is an ordinary page: it lives for the whole run and receives the change messages it declares.
#pragma once

#include <QWidget>

#include "widgets/change_messages.h"

class module_form : public QWidget, public change_receiver {
    Q_OBJECT
public:
    // name is the form variable ("f_zh"), caption the form's caption (may be empty).
    module_form(const QString& name, const QString& caption, QWidget* parent = nullptr);

    std::string receiver_name() const override;

    // Runs when the main window docks the form again while it still shows behind another module:
    // such a form gets no new show event.
    virtual void redocked() {}
};

#include "widgets/module_form.h"

module_form::module_form(const QString& name, const QString& caption, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setWindowTitle(caption);
    // Docked modules lie on top of each other; the one in front must hide the others.
    setAutoFillBackground(true);
}

std::string module_form::receiver_name() const {
    return objectName().toStdString();
}

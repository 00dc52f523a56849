// Controls carry their component names (b_ok, e_zbcode, ...), so that code, tests and the forms
// speak of the same control.
#pragma once

#include <QPushButton>
#include <QString>

template <class W> W* named(W* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

template <class W> W* named(W* w, const char* name) {
    return named(w, QString::fromLatin1(name));
}

inline QPushButton* named_button(QWidget* parent, const char* name, const QString& caption) {
    return named(new QPushButton(caption, parent), name);
}

// Controls created with their component names, so tests and other forms find them by name.
#pragma once

#include <QComboBox>
#include <QString>
#include <QWidget>
#include <utility>

// new W(args..., parent) named name.
template <class W, class... Args> W* named(QWidget* parent, const char* name, Args&&... args) {
    auto* w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A list of the numbers first..last to choose from; it always holds one of them.
inline QComboBox* number_box(QWidget* parent, const char* name, int first, int last) {
    auto* box = named<QComboBox>(parent, name);
    for (int i = first; i <= last; ++i)
        box->addItem(QString::number(i));
    return box;
}

// The vocabulary the forms are built with: text conversions between the engine's UTF-8 strings
// and Qt, and controls created with their component names (b_ok, e_zbcode, ...), so that code,
// tests and style sheets speak of the same control.
#pragma once

#include <QComboBox>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <string>
#include <utility>

inline QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

inline std::string ss(const QString& s) {
    return s.toStdString();
}

// Names a control made elsewhere: named(new QLabel(text, parent), "Label1"). The leading pack
// keeps an explicit named<W>(parent, name) from ever choosing these: that one makes a new control.
template <int&..., class W> W* named(W* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

template <int&..., class W> W* named(W* w, const char* name) {
    return named(w, QString::fromLatin1(name));
}

// new W(args..., parent) named name.
template <class W, class... Args> W* named(QWidget* parent, const char* name, Args&&... args) {
    return named(new W(std::forward<Args>(args)..., parent), name);
}

template <class W, class... Args> W* named(QWidget* parent, const QString& name, Args&&... args) {
    return named(new W(std::forward<Args>(args)..., parent), name);
}

// new W(args...) named name, without a parent yet (a layout or a tab takes it).
template <class W, class... Args> W* named(const char* name, Args&&... args) {
    return named(new W(std::forward<Args>(args)...), name);
}

inline QPushButton* named_button(QWidget* parent, const char* name, const QString& caption) {
    return named(new QPushButton(caption, parent), name);
}

// A list of the numbers first..last to choose from; it always holds one of them.
inline QComboBox* number_box(QWidget* parent, const char* name, int first, int last) {
    auto* box = named<QComboBox>(parent, name);
    for (int i = first; i <= last; ++i)
        box->addItem(QString::number(i));
    return box;
}

// Small helpers the workbench's form files share.
#pragma once

#include <QString>
#include <string>
#include <utility>

inline QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// A new widget with its object name, so tests and style sheets find it by the form's names.
template <class W, class... Args> W* named(const char* name, Args&&... args) {
    auto* w = new W(std::forward<Args>(args)...);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A control made with its object name, so tests and style sheets find it by the form's names.
#pragma once

#include <QString>
#include <QWidget>
#include <utility>

template <class W, class... Args> W* named_control(QWidget* parent, const QString& name, Args&&... args) {
    auto* w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(name);
    return w;
}

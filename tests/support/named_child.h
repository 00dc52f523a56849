// Finding a form's control as the form names it: by its object name, never through a field.
#pragma once

#include <QObject>
#include <QString>
#include <stdexcept>
#include <string>

// The child of parent with that object name and type; a missing one fails the test loudly.
template <class W> W* named_child(const QObject* parent, const char* name) {
    W* child = parent->findChild<W*>(QString::fromLatin1(name));
    if (!child)
        throw std::logic_error(std::string("no control named ") + name);
    return child;
}

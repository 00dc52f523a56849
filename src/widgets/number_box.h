// Wiring of the viewer's editable number boxes.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QTimer>
#include <memory>

// An editable box of numbers; a typed text is not added to its items.
inline QComboBox* make_number_box(QWidget* parent, const char* name, const QStringList& items = {}) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    return box;
}

// A number box acts when a value is picked from its list or typed and confirmed, not on every
// keystroke of a number being typed. One confirmation raises several of these signals; they are
// folded into one call.
template <class F> void on_number_chosen(QComboBox* box, QObject* context, F handler) {
    auto pending = std::make_shared<bool>(false);
    auto once = [pending, context, handler] {
        if (*pending)
            return;
        *pending = true;
        QTimer::singleShot(0, context, [pending, handler] {
            *pending = false;
            handler();
        });
    };
    QObject::connect(box, &QComboBox::activated, context, once);
    QObject::connect(box->lineEdit(), &QLineEdit::editingFinished, context, once);
}

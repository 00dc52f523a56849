// Wiring of the viewer's editable number boxes.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <memory>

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

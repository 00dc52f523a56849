/*
 * Gives the shared dialogs their window frame, their position and their standard buttons. A
 * derived constructor makes the buttons, which are already connected to accept and reject, and
 * lays them out with button_row(); each show then positions the dialog again.
 */
#include "widgets/shared_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>

// There is no parent widget, so no other window deletes the dialog when it closes.
shared_dialog::shared_dialog(const QString& name, const QString& caption, bool centre_on_screen)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      centre_on_screen(centre_on_screen) {
    setObjectName(name);
    setWindowTitle(caption);
}

void shared_dialog::showEvent(QShowEvent* event) {
    // The base class may place the dialog itself, so the move has to come after it.
    QDialog::showEvent(event);
    QRect area;
    QWidget* owner = QApplication::activeWindow();
    // The dialog may already be the active window; centring it over itself would be pointless, so
    // the screen is used.
    if (!centre_on_screen && owner && owner != this)
        area = owner->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
}

QPushButton* shared_dialog::make_ok_button() {
    auto* button = new QPushButton(QStringLiteral("确定"), this);
    button->setObjectName(QStringLiteral("b_ok"));
    button->setDefault(true);
    connect(button, &QPushButton::clicked, this, &QDialog::accept);
    return button;
}

QPushButton* shared_dialog::make_cancel_button(const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    connect(button, &QPushButton::clicked, this, &QDialog::reject);
    return button;
}

// The row has no parent yet; the layout it is added to takes ownership.
QHBoxLayout* shared_dialog::button_row(QPushButton* ok, QPushButton* cancel) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    row->addStretch();
    return row;
}

// Base of the small dialogs that are created once at start and reused by many modules: a dialog
// border with system menu and minimise button, centred over the window that opens it (or on the
// screen) each time it is shown.
#pragma once

#include <QDialog>

class QHBoxLayout;
class QPushButton;

class shared_dialog : public QDialog {
    Q_OBJECT
public:
    shared_dialog(const QString& name, const QString& caption, bool centre_on_screen = false);

protected:
    void showEvent(QShowEvent* event) override;
    // An OK button named b_ok (accepts) and a cancel button (rejects) with the given name.
    QPushButton* make_ok_button();
    QPushButton* make_cancel_button(const QString& name = QStringLiteral("b_cancel"),
                                    const QString& caption = QStringLiteral("取消"));
    // The OK and cancel buttons side by side, centred under the dialog's controls.
    static QHBoxLayout* button_row(QPushButton* ok, QPushButton* cancel);

private:
    bool centre_on_screen;
};

/*
 * Combines a line edit and two arrow buttons in one widget and lets a page check the number before
 * using it. Arrow clicks and arrow keys go through step(), which writes the new number and emits
 * stepped(). usable() judges the typed text and puts back last_good when a number is out of range.
 * Both update position, where the arrows go on from, and last_good, so the two fields follow the
 * last number stepped to or accepted.
 */
#include "widgets/up_down_edit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/messages.h"

namespace {
QToolButton* arrow(QWidget* parent, Qt::ArrowType type) {
    auto* b = new QToolButton(parent);
    b->setArrowType(type);
    b->setAutoRepeat(true);
    // Clicking an arrow leaves the keyboard focus where it is, normally in the edit.
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(16, 11);
    return b;
}
} // namespace

up_down_edit::up_down_edit(QWidget* parent, const char* edit_name, const char* arrows_name, int minimum,
                           int maximum, const QString& text)
    : QWidget(parent), minimum(minimum), maximum(maximum), position(minimum) {
    edit = new QLineEdit(text, this);
    edit->setObjectName(QString::fromLatin1(edit_name));
    edit->setFixedWidth(44);
    edit->installEventFilter(this);
    arrows = new QWidget(this);
    arrows->setObjectName(QString::fromLatin1(arrows_name));
    up = arrow(arrows, Qt::UpArrow);
    down = arrow(arrows, Qt::DownArrow);
    auto* stack = new QVBoxLayout(arrows);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(up);
    stack->addWidget(down);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(edit);
    row->addWidget(arrows);
    // A step of 0 only takes the starting number into position: "4" sets it to 4, while a text
    // that is no number leaves the minimum. The edit is not rewritten and nothing is emitted.
    step(0);
    // usable() falls back to this text until a step or an accepted number replaces it, so it
    // should be a number in range.
    last_good = text;
    connect(up, &QToolButton::clicked, this, [this] { step(1); });
    connect(down, &QToolButton::clicked, this, [this] { step(-1); });
}

QString up_down_edit::text() const {
    return edit->text();
}

// Leaves position and last_good alone; the next step() or usable() picks up the new text.
void up_down_edit::set_text(const QString& text) {
    edit->setText(text);
}

void up_down_edit::step(int delta) {
    bool ok = false;
    const int typed = edit->text().trimmed().toInt(&ok);
    if (ok)
        position = std::clamp(typed, minimum, maximum);
    position = std::clamp(position + delta, minimum, maximum);
    if (delta == 0)
        return;
    edit->setText(QString::number(position));
    last_good = edit->text();
    emit stepped();
}

// Has side effects: it may change the edit and open a message box. With 1..100 and a last good
// "4", typing "250" puts "4" back, shows the message and returns false; only the next call accepts
// the "4".
bool up_down_edit::usable() {
    const QString typed = edit->text().trimmed();
    if (typed.isEmpty() || typed == QLatin1String("-") || typed == QLatin1String("+"))
        return false;
    bool ok = false;
    const int value = typed.toInt(&ok);
    // A text that is no number is the page's to judge (its formula names the fault).
    if (!ok)
        return true;
    if (value >= minimum && value <= maximum) {
        last_good = edit->text();
        position = value;
        return true;
    }
    // The message box takes the focus; the key that dismisses it comes back here as a release
    // and finds the good number again, so the message is shown once.
    if (complaining)
        return false;
    complaining = true;
    // Restored before the message opens, so that calls made while it is open already find the good
    // number.
    edit->setText(last_good);
    const QString field =
        field_name.isEmpty() ? QStringLiteral("该数值") : QStringLiteral("“%1”").arg(field_name);
    show_message((field + QStringLiteral("应为%1到%2之间的整数").arg(minimum).arg(maximum)).toStdString());
    complaining = false;
    return false;
}

bool up_down_edit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool arrow_key = key == Qt::Key_Up || key == Qt::Key_Down;
        // Only the press steps and is consumed; the release of an arrow key still emits
        // key_released().
        if (event->type() == QEvent::KeyPress && arrow_key && arrows->isEnabled()) {
            step(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
        if (event->type() == QEvent::KeyRelease)
            emit key_released();
    }
    return QWidget::eventFilter(watched, event);
}

/*
 * Steps the number in a line edit that this widget does not contain, by arrow buttons or by the Up
 * and Down keys. Clicks and keys both end in step(), which reads the edit, keeps the result in
 * range, writes it back and emits clicked(). The keys arrive through an event filter on the edit.
 * The text is parsed only when a step is made, so position holds the last stepped number, not what
 * was typed since.
 */
#include "widgets/up_down.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

up_down::up_down(QLineEdit* buddy, int minimum, int maximum, QWidget* parent)
    : QWidget(parent), buddy(buddy), minimum(minimum), maximum(maximum), position(minimum) {
    auto arrow = [this](Qt::ArrowType type, const char* name) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setArrowType(type);
        // Holding an arrow down repeats clicked and so keeps stepping.
        b->setAutoRepeat(true);
        b->setFixedSize(16, 11);
        return b;
    };
    up = arrow(Qt::UpArrow, "up");
    down = arrow(Qt::DownArrow, "down");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up);
    layout->addWidget(down);
    connect(up, &QToolButton::clicked, this, [this] { step(1); });
    connect(down, &QToolButton::clicked, this, [this] { step(-1); });
    buddy->installEventFilter(this);
}

void up_down::step(int by) {
    bool ok = false;
    const int typed = buddy->text().trimmed().toInt(&ok);
    // The typed number is brought into range before the step is added. With 1..100, "250" gives
    // 100 on up and 99 on down; "abc" goes on from position.
    position = std::clamp((ok ? std::clamp(typed, minimum, maximum) : position) + by, minimum, maximum);
    buddy->setText(QString::number(position));
    emit clicked();
}

bool up_down::eventFilter(QObject* watched, QEvent* event) {
    // With the arrows disabled the key is not taken here and goes on to the edit.
    if (watched == buddy && isEnabled()) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                step(key == Qt::Key_Up ? 1 : -1);
                // Consumes the key press so that the edit does not handle it too.
                return true;
            }
        }
    }
    if (watched == buddy && event->type() == QEvent::KeyRelease)
        emit buddy_key_released();
    return QWidget::eventFilter(watched, event);
}

up_down* add_number_box(QWidget* parent, QHBoxLayout* row, const char* edit_name, const char* up_down_name,
                        const QString& text, int minimum) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(edit_name));
    edit->setFixedWidth(44);
    // The arrows are a sibling of the edit, not its parent, so disabling them leaves the edit
    // enabled.
    auto* arrows = new up_down(edit, minimum, 100, parent);
    arrows->setObjectName(QString::fromLatin1(up_down_name));
    auto* pair = new QHBoxLayout;
    pair->setSpacing(0);
    pair->addWidget(edit);
    pair->addWidget(arrows);
    row->addLayout(pair);
    return arrows;
}

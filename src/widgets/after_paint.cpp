#include "widgets/after_paint.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace {
// Watches one widget for its paint, hands act to the event loop and goes.
class paint_watch : public QObject {
public:
    paint_watch(QWidget* widget, std::function<void()> act) : QObject(widget), act(std::move(act)) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // After the paint has reached the screen, not inside it.
            QTimer::singleShot(0, parent(), std::move(act));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> act;
};
} // namespace

void after_next_paint(QWidget* widget, std::function<void()> act) {
    if (!widget) {
        act();
        return;
    }
    new paint_watch(widget, std::move(act));
    widget->update();
}

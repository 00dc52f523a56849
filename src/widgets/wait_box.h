// The wait box: a small borderless box with a message that a long operation shows on the window
// thread before it starts and hides when it is done. It runs no event loop of its own.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;

// The little turning wheel left of the message.
class wait_animation : public QWidget {
    Q_OBJECT
public:
    explicit wait_animation(QWidget* parent = nullptr);
    void start();
    void stop();
    bool is_active() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer* ticker;
    int frame;
};

class Tf_formwait : public QWidget {
    Q_OBJECT
public:
    explicit Tf_formwait(QWidget* parent = nullptr);

    // Shows the box with text, or hides it when text is empty.
    void set_text(const QString& text);

    QLabel* Label1;
    wait_animation* Animate1;
    QTimer* Timer1;
    QLabel* Image1;
    QPushButton* b_cancel; // shown only while wait_in_event_loop offers to cancel

private slots:
    void Timer1Timer();

private:
    void place_over_owner();
};

extern QPointer<Tf_formwait> f_formwait;

// Shows the wait box with text (created on first use), or hides it when text is empty.
void show_wait_box(const QString& text);

// Shows the wait box for the work in its scope and hides it when the work ends, by an error too.
struct wait_box_scope {
    explicit wait_box_scope(const QString& text) { show_wait_box(text); }
    ~wait_box_scope() { show_wait_box(QString()); }
    wait_box_scope(const wait_box_scope&) = delete;
    wait_box_scope& operator=(const wait_box_scope&) = delete;
};

// While it lives, holds back mouse, key, wheel, shortcut and close input meant for any widget but
// open and its children, so work waiting in an event loop is not disturbed by another start. Input
// sent to a platform window passes: the window hands it on to the widget under the pointer or with
// the focus, which is judged then (a real press reaches the QWindow before the button). When cancel
// is given, Escape anywhere calls it, and so does a window's close request, which is held (held_close)
// so the waiting code can make it again once the work has ended.
class input_gate : public QObject {
public:
    explicit input_gate(QWidget* open, std::function<void()> cancel = {});
    ~input_gate() override;
    input_gate(const input_gate&) = delete;
    input_gate& operator=(const input_gate&) = delete;

    QPointer<QWidget> held_close;

protected:
    bool eventFilter(QObject* target, QEvent* event) override;

private:
    bool is_open(QObject* target) const;

    QPointer<QWidget> open;
    std::function<void()> cancel;
};

// Keeps the window thread's event loop running, so windows paint and timers fire, until done() is
// true (looked at every few milliseconds), without the wait box: for work whose own window offers
// its stop, with an input_gate around it.
void wait_until(const std::function<bool()>& done);

// Keeps the window thread's event loop running, so windows paint and timers fire, until done()
// is true, while work goes on elsewhere. The wait box shows text() (refreshed a few times a
// second) and a "取消" button that calls on_cancel once, as Escape does; every other mouse and key
// input is held back meanwhile, so nothing else starts. A window's close request calls on_cancel
// too and is made again, to be asked as usual, once the work has ended and no modal box is open.
void wait_in_event_loop(const std::function<bool()>& done, const std::function<QString()>& text,
                        const std::function<void()>& on_cancel);

// The wait box: a small borderless box with a message that a long operation shows on the window
// thread before it starts and hides when it is done. It runs no event loop of its own.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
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

private slots:
    void Timer1Timer();

private:
    void place_over_owner();
};

extern QPointer<Tf_formwait> f_formwait;

// Shows the wait box with text (created on first use), or hides it when text is empty.
void show_wait_box(const QString& text);

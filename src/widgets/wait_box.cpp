/*
 * Shows one shared message box during long work and offers two ways to wait in a nested event
 * loop. Code that is about to block the window thread calls show_wait_box, which sizes the box to
 * its text and passes on to set_text, where an empty text hides it. wait_in_event_loop keeps the
 * box refreshed from a poll timer and puts an input_gate on the application, so input outside the
 * box is swallowed and Escape or a close request becomes a cancel. wait_until is the bare loop,
 * with neither box nor gate.
 */
#include "widgets/wait_box.h"

#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

// Becomes null by itself when the box is deleted, so its users test it first and create a new box
// when needed.
QPointer<Tf_formwait> f_formwait;

namespace {
constexpr int wheel_frames = 12;
// Dot 0 sits at the top and the dots are 30 degrees apart, so frame 6 leaves the darkest dot at
// the bottom while the wheel rests.
constexpr int wheel_stop_frame = 6;
} // namespace

wait_animation::wait_animation(QWidget* parent)
    : QWidget(parent), ticker(new QTimer(this)), frame(wheel_stop_frame) {
    setObjectName(QStringLiteral("Animate1"));
    setFixedSize(16, 16);
    // One full turn takes 12 x 80 = 960 ms.
    ticker->setInterval(80);
    connect(ticker, &QTimer::timeout, this, [this] {
        frame = (frame + 1) % wheel_frames;
        update();
    });
}

void wait_animation::start() {
    ticker->start();
}

void wait_animation::stop() {
    ticker->stop();
    frame = wheel_stop_frame;
    update();
}

bool wait_animation::is_active() const {
    return ticker->isActive();
}

void wait_animation::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(8, 8);
    for (int i = 0; i < wheel_frames; ++i) {
        // The spoke of the current frame is darkest; the ones behind it fade.
        int age = (frame - i + wheel_frames) % wheel_frames;
        // For frame 2, dot 2 has age 0 (alpha 255), dot 11 has age (2 - 11 + 12) % 12 = 3 (alpha
        // 201) and dot 3 has age 11 (alpha 57), so even the oldest dot stays visible.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 96, 0, 255 - age * 18));
        p.drawEllipse(QPointF(0, -5.5), 1.6, 1.6);
        p.rotate(360.0 / wheel_frames);
    }
}

Tf_formwait::Tf_formwait(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("f_formwait"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 220, 192)); // money green
    setPalette(pal);
    setAutoFillBackground(true);
    setFixedSize(390, 27);

    Label1 = new QLabel(QStringLiteral("正在配置中"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(32, 5, Label1->sizeHint().width(), 18);
    Animate1 = new wait_animation(this);
    Animate1->move(8, 4);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->hide();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Tf_formwait::Timer1Timer);
    Timer1->start();
    b_cancel = new QPushButton(QStringLiteral("取消"), this);
    b_cancel->setObjectName(QStringLiteral("b_cancel"));
    b_cancel->setFixedSize(48, 21);
    b_cancel->hide();
}

void Tf_formwait::Timer1Timer() {
    if (!isVisible())
        return;
    update();
    for (QWidget* child : findChildren<QWidget*>())
        child->update();
}

// Centres the box on the active window's frame, or on the primary screen when no other window is
// active. Without a valid area the box keeps its position.
void Tf_formwait::place_over_owner() {
    QRect area;
    if (QWidget* owner = QApplication::activeWindow(); owner && owner != this)
        area = owner->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        move(area.center() - QPoint(width() / 2, height() / 2));
}

void Tf_formwait::set_text(const QString& text) {
    Label1->setText(text);
    if (text.isEmpty()) {
        Animate1->stop();
        Timer1->stop();
        hide();
        return;
    }
    // The box is placed only when it goes from hidden to shown, so a later text does not move it.
    bool newly_shown = !isVisible();
    if (newly_shown) {
        place_over_owner();
        show();
        raise();
    }
    if (!Animate1->is_active())
        Animate1->start();
    repaint();
    // The caller's work blocks the window thread next, so the box must reach the screen now;
    // a window that was just mapped is only painted once the window system has exposed it.
    if (newly_shown)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The width is settled before set_text, because that centres the box by its width. A text 100
// pixels wide gives a label of 130 and a box of 32 + 130 + 10 = 172; a visible button adds 48 + 8.
void show_wait_box(const QString& text) {
    if (!f_formwait)
        f_formwait = new Tf_formwait;
    Tf_formwait* box = f_formwait;
    int label_width = QFontMetrics(box->Label1->font()).horizontalAdvance(text) + 30;
    box->Label1->resize(label_width, box->Label1->height());
    const int button_width = box->b_cancel->isVisible() ? box->b_cancel->width() + 8 : 0;
    box->setFixedWidth(box->Label1->x() + label_width + 10 + button_width);
    box->b_cancel->move(box->width() - box->b_cancel->width() - 4, 3);
    box->set_text(text);
}

input_gate::input_gate(QWidget* open, std::function<void()> cancel) : open(open), cancel(std::move(cancel)) {
    qApp->installEventFilter(this);
}

input_gate::~input_gate() {
    qApp->removeEventFilter(this);
}

// A target that is not a widget counts as not open, and so does everything once the open widget
// has been deleted.
bool input_gate::is_open(QObject* target) const {
    auto* w = qobject_cast<QWidget*>(target);
    return w && open && (w == open || open->isAncestorOf(w));
}

bool input_gate::eventFilter(QObject* target, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        // Tested before the target is looked at, so Escape cancels even inside the open widget.
        // Without a cancel function it is judged like any other key.
        if (cancel && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            cancel();
            return true;
        }
        [[fallthrough]];
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
        if (target->isWindowType())
            return false;
        return !is_open(target);
    case QEvent::Close:
        // The platform's request reaches the QWindow first and becomes the widget's own.
        if (target->isWindowType() || is_open(target))
            return false;
        if (auto* w = qobject_cast<QWidget*>(target); w && w->isWindow() && cancel) {
            held_close = w;
            cancel();
        }
        // Returning true only stops delivery. The event starts out accepted, and QWidget::close
        // would go on to hide the window if it were not ignored here.
        event->ignore();
        return true;
    default:
        return false;
    }
}

namespace {

// Closes the window once no modal box (the run's own closing message) is open any more.
void close_when_free(const QPointer<QWidget>& window) {
    // Each round carries its own QPointer copy, so deleting the window ends the chain, while an
    // open modal box starts another 50 ms round.
    QTimer::singleShot(50, [window] {
        if (!window)
            return;
        if (QApplication::activeModalWidget())
            close_when_free(window);
        else
            window->close();
    });
}

} // namespace

void wait_until(const std::function<bool()>& done) {
    if (done())
        return;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done())
            loop.quit();
    });
    poll.start(5);
    loop.exec();
}

void wait_in_event_loop(const std::function<bool()>& done, const std::function<QString()>& text,
                        const std::function<void()>& on_cancel) {
    if (!f_formwait)
        f_formwait = new Tf_formwait;
    Tf_formwait* box = f_formwait;
    box->b_cancel->show();
    show_wait_box(text());
    // Shared by the button, Escape and close requests. The disabled button is the flag that lets
    // on_cancel run once, and it is set before the call so that a re-entry returns at once.
    const auto cancel = [box, &on_cancel] {
        if (!box->b_cancel->isEnabled())
            return;
        box->b_cancel->setEnabled(false);
        on_cancel();
    };
    input_gate gate(box, cancel);
    QEventLoop loop;
    const QMetaObject::Connection clicked = QObject::connect(box->b_cancel, &QPushButton::clicked, cancel);
    // Looks often enough that a short run ends without a visible delay; the text changes less often.
    QTimer poll;
    int ticks = 0;
    // The end is looked for every 20 ms, the text refreshed at every tenth tick, about every 200
    // ms.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done())
            loop.quit();
        else if (++ticks % 10 == 0)
            show_wait_box(text());
    });
    poll.start(20);
    // Asked again because showing the box can process events, and the work may have finished by
    // now.
    if (!done())
        loop.exec();
    poll.stop();
    // The box outlives this call, but the connected function refers to on_cancel, which may not.
    QObject::disconnect(clicked);
    box->b_cancel->setEnabled(true);
    box->b_cancel->hide();
    // The gate is still filtering here. The close is made from a timer, after this function has
    // returned and the gate is gone, so it is not held a second time.
    if (gate.held_close)
        close_when_free(gate.held_close);
}

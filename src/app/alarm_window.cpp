/*
 * Builds the popup that lists fired alarm conditions and slides it up from the lower edge of the
 * work area. alarm_window() hands out one shared instance, initData() runs the slide, and
 * show_slot() fills the list and title from one record of alarm_calc. The paging buttons work out
 * a slot and pass it to show_slot(), which remembers it in b_view_slot as the base for the next
 * step. The slide animates the geometry property, and painting and dragging both ask sliding()
 * whether it is still running.
 */
#include "app/alarm_window.h"

#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include "core/shell/alarm_files.h"
#include "formula/alarms/alarms.h"

QPointer<tf_alarm> f_alarm;

// The QPointer turns null when the window is destroyed, so the next call builds a new one instead
// of returning a dangling pointer. The window gets no parent here, so no other widget deletes it.
tf_alarm* alarm_window() {
    if (!f_alarm)
        f_alarm = new tf_alarm;
    return f_alarm;
}

namespace {

constexpr int slide_step = 3;
constexpr int window_width = 320;
constexpr int slide_ms = 1000;

} // namespace

// Height 0 with the top on the lower edge of the work area. For a work area of 1920x1040 at 0,0
// and width 320 this gives x 1599, y 1040.
QRect alarm_slide_start(const QRect& work_area, int width) {
    return QRect(work_area.x() + work_area.width() - width - 1, work_area.y() + work_area.height(), width, 0);
}

QRect alarm_slide_end(const QRect& work_area, int width, int full_height) {
    // Rounds up to a multiple of slide_step: 185 becomes 187 / 3 * 3 = 186. With a 1040-pixel work
    // area the window then ends at y 854, so its bottom edge is the same at the start and at the
    // end of the slide.
    const int height = (full_height + slide_step - 1) / slide_step * slide_step;
    return QRect(work_area.x() + work_area.width() - width - 1, work_area.y() + work_area.height() - height,
                 width, height);
}

tf_alarm::tf_alarm(QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
    // Tf_main::timer_dirupTimer compares the active window's object name with this string to let
    // draw checks go on while the alarm window is active, so the two must stay the same.
    setObjectName(QStringLiteral("f_alarm"));
    // Together with WindowDoesNotAcceptFocus this lets an alarm appear without taking the keyboard
    // from the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("警报信息"));
    title = new QLabel(this);
    title->setObjectName(QStringLiteral("title"));
    QFont bold(QStringLiteral("宋体"));
    bold.setPixelSize(12);
    bold.setBold(true);
    title->setFont(bold);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("×"));
    SpeedButton1->setAutoRaise(true);
    clb_alarm = new QListWidget(this);
    clb_alarm->setObjectName(QStringLiteral("clb_alarm"));
    auto button = [this](const char* name, const QString& caption, const QString& hint) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        // A click on a button must not pull the keyboard focus into a popup that is meant never to
        // have it.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    b_top = button("b_top", QStringLiteral("<<"), QStringLiteral("最早记录"));
    b_prior = button("b_prior", QStringLiteral("<"), QStringLiteral("上一次记录"));
    b_next = button("b_next", QStringLiteral(">"), QStringLiteral("下一次记录"));
    b_bottom = button("b_bottom", QStringLiteral(">>"), QStringLiteral("最后记录"));
    b_cond = button("b_cond", QStringLiteral("形成条件组消除警报    "), QString());
    b_gl = button("b_gl", QStringLiteral("暂不用"), QString());
    // Turning the alarms into a condition group of the combination workbench waits for the
    // workbench's condition groups; nothing shows these two buttons.
    b_cond->hide();
    b_gl->hide();
    pm_gl = new QMenu(this);
    pm_gl->setObjectName(QStringLiteral("pm_gl"));
    n_all = pm_gl->addAction(QStringLiteral("全选"));
    n_all->setObjectName(QStringLiteral("n_all"));
    n_allnot = pm_gl->addAction(QStringLiteral("全不选"));
    n_allnot->setObjectName(QStringLiteral("n_allnot"));
    // Opens on pressed rather than clicked, so the menu drops down under the button as soon as the
    // mouse goes down.
    connect(b_gl, &QPushButton::pressed, this,
            [this] { pm_gl->popup(b_gl->mapToGlobal(b_gl->rect().bottomLeft())); });

    auto* head = new QHBoxLayout;
    head->addWidget(title, 1);
    head->addWidget(SpeedButton1);
    auto* nav = new QHBoxLayout;
    for (QPushButton* b : {b_top, b_prior, b_next, b_bottom})
        nav->addWidget(b);
    nav->addStretch();
    nav->addWidget(b_cond);
    nav->addWidget(b_gl);
    auto* layout = new QVBoxLayout(this);
    // The slide starts at height 0, below any minimum the layout would ask for.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->setSpacing(2);
    layout->addLayout(head);
    layout->addWidget(clb_alarm, 1);
    layout->addLayout(nav);

    connect(SpeedButton1, &QToolButton::clicked, this, &tf_alarm::SpeedButton1Click);
    connect(b_top, &QPushButton::clicked, this, &tf_alarm::b_topClick);
    connect(b_prior, &QPushButton::clicked, this, &tf_alarm::b_priorClick);
    connect(b_next, &QPushButton::clicked, this, &tf_alarm::b_nextClick);
    connect(b_bottom, &QPushButton::clicked, this, &tf_alarm::b_bottomClick);
    connect(n_all, &QAction::triggered, this, &tf_alarm::n_allClick);
    connect(n_allnot, &QAction::triggered, this, &tf_alarm::n_allnotClick);

    // The original 1-ms steps of 3 pixels; a timer that fine really ticks every ~15 ms, so the slide
    // is one animation of about a second that ends where the steps end.
    slide = new QPropertyAnimation(this, "geometry", this);
    slide->setDuration(slide_ms);
    // The bottom border is left out while the slide runs, so one more repaint is needed at its end
    // to draw it.
    connect(slide, &QPropertyAnimation::finished, this, [this] { update(); });
    // Where a finished slide leaves the window, so 历史信息 shows it there before any slide ran.
    setGeometry(alarm_slide_end(work_area(), window_width, full_height));
}

QRect tf_alarm::work_area() const {
    // Falls back from the window's own screen to the primary one, and then to a fixed rectangle,
    // so the geometry sums work even with no screen at all.
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

bool tf_alarm::sliding() const {
    return slide->state() == QAbstractAnimation::Running;
}

// Can be called again in the middle of a slide, which then starts over from the bottom. It does
// not show the window; that is left to the caller. full_height is read here, so a changed value
// counts from the next slide on.
void tf_alarm::initData() {
    // A running animation would keep writing its own geometry over the start position set below.
    slide->stop();
    const QRect start = alarm_slide_start(work_area(), window_width);
    setGeometry(start);
    raise();
    slide->setStartValue(start);
    slide->setEndValue(alarm_slide_end(work_area(), window_width, full_height));
    slide->start();
}

// The slot indexes the history ring and the labels directly, so it must be a valid ring index.
// Ticks live only in the list items: paging away and back shows every condition ticked again.
void tf_alarm::show_slot(uint8_t slot) {
    b_view_slot = slot;
    clb_alarm->clear();
    for (const talarminfodata& c : alarm_calc.history[slot]) {
        // Passing the list as parent appends the item and gives the list ownership, so clear()
        // above deletes the items of the previous record.
        auto* item = new QListWidgetItem(QString::fromStdString(c.str_caption), clb_alarm);
        // Without ItemIsSelectable a row can be ticked but not selected.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    title->setText(QString::fromStdString(alarm_window_title(alarm_calc.str_qs[slot])));
}

void tf_alarm::SpeedButton1Click() {
    hide();
}

void tf_alarm::b_topClick() {
    show_slot(alarm_oldest_slot(alarm_calc));
}

void tf_alarm::b_priorClick() {
    show_slot(alarm_prior_slot(b_view_slot));
}

void tf_alarm::b_nextClick() {
    // b_cur is the newest record; stepping past it would wrap round the ring to the oldest ones.
    if (b_view_slot != alarm_calc.b_cur)
        show_slot(alarm_next_slot(alarm_calc, b_view_slot));
}

void tf_alarm::b_bottomClick() {
    show_slot(alarm_calc.b_cur);
}

void tf_alarm::n_allClick() {
    for (int i = 0; i < clb_alarm->count(); ++i)
        clb_alarm->item(i)->setCheckState(Qt::Checked);
}

void tf_alarm::n_allnotClick() {
    for (int i = 0; i < clb_alarm->count(); ++i)
        clb_alarm->item(i)->setCheckState(Qt::Unchecked);
}

void tf_alarm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(Qt::black);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topRight(), r.bottomRight());
    // While the window grows out of the screen edge its lower side stays open, as if the rest were
    // still below.
    if (!sliding())
        p.drawLine(r.bottomLeft(), r.bottomRight());
}

void tf_alarm::resizeEvent(QResizeEvent* event) {
    // The border follows the window's size, so each step of the slide needs the whole window
    // painted again, not just the newly exposed strip.
    QWidget::resizeEvent(event);
    update();
}

void tf_alarm::mousePressEvent(QMouseEvent* event) {
    // The window has no title bar, so a press on its free area starts a move by the window system.
    // This is barred during the slide, whose next step would put the window back, and needs a
    // native window handle, which exists only once the window has been created.
    if (event->button() == Qt::LeftButton && !sliding() && windowHandle())
        windowHandle()->startSystemMove();
    QWidget::mousePressEvent(event);
}

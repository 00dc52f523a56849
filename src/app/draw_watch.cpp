/*
 * Checks for new draws in the background and announces them. A tick of timer_dirup copies the
 * current state into a request, and new_draw_watcher::start() runs run_check() on a detached
 * thread, which calls the plug-in and sends each result back through on_window_thread(). Those
 * steps store the draw, show or hide the tf_inform popup, or deliver WM_NEW_DRAW. The worker and
 * the watcher share a link whose mutex guards cancellation, so the watcher can be destroyed while
 * a check is still running. Only one check runs at a time.
 */
#include "app/draw_watch.h"

#include <QApplication>
#include <QBitmap>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <atomic>
#include <condition_variable>
#include <dlfcn.h>
#include <mutex>
#include <thread>
#include <vector>

#include "app/main_window.h"
#include "app/web_requests.h"
#include "core/draw/cp_styles.h"
#include "core/draw/datainfo.h"
#include "core/draw/draw_insert.h"
#include "core/draw/new_draw_result.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "widgets/shell_state.h"
#include "widgets/sound.h"

// What the worker shares with the window thread; it outlives the watcher when a check is still
// running at close.
struct new_draw_watcher::link {
    // Guards cancelled and the done flag of each step. idle is atomic, because the window thread
    // reads it without the lock.
    std::mutex m;
    std::condition_variable cv;
    bool cancelled = false;
    std::atomic<bool> idle{true};
    QObject* context = nullptr; // the watcher, valid while not cancelled
};

namespace {
using link_ptr = std::shared_ptr<new_draw_watcher::link>;

// Runs step on the window thread and waits until it has run. False, without running it, once
// the watcher is gone.
bool on_window_thread(const link_ptr& l, std::function<void()> step) {
    // Held from the test of cancelled until the wait below lets go of it. The watcher's destructor
    // needs the same mutex, so context cannot vanish between the test and the posting of the call.
    std::unique_lock lock(l->m);
    if (l->cancelled)
        return false;
    // Shared with the queued call, which may outlive this function when the watcher is cancelled
    // while the call is still in the queue.
    auto done = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(
        l->context,
        [l, step = std::move(step), done] {
            {
                // The lock covers the test only. Holding it during the step would block the
                // destructor and any other user of the link until the step ended.
                std::lock_guard g(l->m);
                if (l->cancelled)
                    return;
            }
            // The worker is released even when the step fails.
            struct release {
                link_ptr l;
                std::shared_ptr<bool> done;
                // Also runs while an exception unwinds. done then means that the step has ended,
                // not that it succeeded, and the worker does not wait forever.
                ~release() {
                    std::lock_guard g(l->m);
                    *done = true;
                    l->cv.notify_all();
                }
            } r{l, done};
            step();
        },
        Qt::QueuedConnection);
    // Wakes on either outcome: the step has ended, or the watcher is being destroyed and the step
    // may never run.
    l->cv.wait(lock, [&] { return *done || l->cancelled; });
    return *done;
}

void run_check(link_ptr l, std::string path, new_draw_request request, new_draw_steps steps) {
    // Becomes true only when the reported step accepts the draw. If that step throws, the
    // assignment is never reached and no quick update follows. It is shared because the queued
    // step may outlive this function after a cancel.
    auto taken = std::make_shared<std::atomic<bool>>(false);
    // Loaded by path on every check and kept loaded for the rest of the run.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    // With the library or the entry point absent, create stays null: no step runs, the popup is
    // left as it is, and the check simply ends.
    auto create = library ? reinterpret_cast<create_dll_form_fn>(dlsym(library, "CreateDLLForm")) : nullptr;
    if (create) {
        // Zero-filled, so the buffer reads as empty text where the plug-in writes nothing.
        std::vector<char> buffer(NEW_DRAW_BUFFER_SIZE, '\0');
        bool found = create(nullptr, nullptr, buffer.data(), request.kind_name.c_str(), request.last_period,
                            request.check_site) != 0;
        if (found) {
            std::string text = new_draw_buffer_text(buffer.data(), buffer.size());
            on_window_thread(
                l, [taken, text, request, reported = steps.reported] { *taken = reported(text, request); });
        } else {
            on_window_thread(l, steps.none);
        }
    }
    // A second trip to the window thread, made only after the draw has been stored. With
    // auto_update 0 the reported step has already announced the draw through the popup instead.
    if (*taken && request.auto_update == 1)
        on_window_thread(l, steps.new_draw);
    // idle is set before check_finished is queued, so a receiver of the signal can start the next
    // check at once. The lock keeps the watcher alive between the test of cancelled and the
    // posting.
    std::lock_guard g(l->m);
    l->idle = true;
    if (!l->cancelled)
        QMetaObject::invokeMethod(l->context, "check_finished", Qt::QueuedConnection);
}
} // namespace

new_draw_watcher::new_draw_watcher(QString plugin_path, new_draw_steps steps, QObject* parent)
    : QObject(parent), plugin_path(std::move(plugin_path)), shared(std::make_shared<link>()),
      steps(std::move(steps)) {
    shared->context = this;
}

// Waits for the mutex at most, not for the worker. A worker blocked in on_window_thread() wakes up
// and gets false, and later steps are refused; the link itself lives on through the worker's own
// shared pointer.
new_draw_watcher::~new_draw_watcher() {
    std::lock_guard g(shared->m);
    shared->cancelled = true;
    shared->cv.notify_all();
}

QString new_draw_watcher::default_plugin_path() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("database/dirup.so"));
}

bool new_draw_watcher::idle() const {
    return shared->idle;
}

// The test and the setting of idle are two separate operations, so calls must come from one
// thread, the window thread.
bool new_draw_watcher::start(const new_draw_request& request) {
    if (!shared->idle)
        return false;
    shared->idle = false;
    // The thread gets copies of the path, the request and the steps, so it reads no member of the
    // watcher once it is running.
    std::thread(run_check, shared, plugin_path.toStdString(), request, steps).detach();
    return true;
}

tf_inform::tf_inform(std::function<void()> quick_update, QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      quick_update(std::move(quick_update)) {
    setObjectName(QStringLiteral("f_inform"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(248, 84);
    Label1 = new QLabel(QStringLiteral("最新开奖信息："), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(10, 8, 200, 18);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("×"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setGeometry(224, 4, 20, 20);
    // Closing only hides the popup, as it is not set to delete itself on close; the same object
    // serves the next draw.
    connect(SpeedButton1, &QToolButton::clicked, this, &QWidget::close);
    l_info = new QLabel(this);
    l_info->setObjectName(QStringLiteral("l_info"));
    l_info->setGeometry(10, 26, 230, 32);
    l_info->setWordWrap(true);
    l_status_info1 = new QLabel(QStringLiteral("快速更新"), this);
    l_status_info1->setObjectName(QStringLiteral("l_status_info1"));
    l_status_info1->setGeometry(10, 60, 80, 18);
    QFont font = l_status_info1->font();
    font.setUnderline(true);
    l_status_info1->setFont(font);
    l_status_info1->setStyleSheet(QStringLiteral("color: blue"));
    // A QLabel has no clicked signal; eventFilter() makes this one act like a link.
    l_status_info1->installEventFilter(this);
    FormCreate();
}

void tf_inform::FormCreate() {
    QImage picture(QString::fromStdString(app_dir + "pic/inform_form.bmp"));
    if (picture.isNull())
        return;
    // Scaled with Qt's default fast transformation, which copies pixels without blending, so the
    // blue areas keep their exact colour for the mask. RGB32 gives the pixels the same full alpha
    // as qRgb, which the exact comparison needs.
    QImage stretched = picture.scaled(size(), Qt::IgnoreAspectRatio).convertToFormat(QImage::Format_RGB32);
    form_bitmap = QPixmap::fromImage(stretched);
    setFixedSize(form_bitmap.size());
    // Pure blue is the transparent colour of the picture.
    setMask(QBitmap::fromImage(stretched.createMaskFromColor(qRgb(0, 0, 255), Qt::MaskInColor)));
}

void tf_inform::show_in_corner() {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->availableGeometry();
        // Leaves one pixel free at the right and at the bottom: in a 1920x1040 work area at 0,0
        // the 248x84 popup goes to 1671, 955.
        move(area.left() + area.width() - width() - 1, area.top() + area.height() - height() - 1);
    }
    show();
    raise();
}

void tf_inform::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!form_bitmap.isNull())
        p.drawPixmap(0, 0, form_bitmap);
}

bool tf_inform::eventFilter(QObject* watched, QEvent* event) {
    if (watched == l_status_info1) {
        switch (event->type()) {
        case QEvent::Enter:
            l_status_info1->setStyleSheet(QStringLiteral("color: red"));
            l_status_info1->setCursor(Qt::PointingHandCursor);
            break;
        case QEvent::Leave:
            l_status_info1->setStyleSheet(QStringLiteral("color: blue"));
            l_status_info1->setCursor(Qt::ArrowCursor);
            break;
        case QEvent::MouseButtonPress:
            // Hidden first, so the popup does not stay on top while the quick update runs.
            // Returning true ends the handling of the press here.
            hide();
            quick_update();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Tf_main::create_draw_watcher() {
    f_inform = new tf_inform([this] { quick_update(); }, this);
    new_draw_steps steps;
    // Runs on the window thread, so it may touch the table and the popup. auto_update comes from
    // the request, so the setting at the start of the check decides, even if the user has changed
    // it since.
    steps.reported = [this](const std::string& text, const new_draw_request& request) {
        if (!take_reported_draw(text, request.kind_index)) {
            f_inform->hide();
            return false;
        }
        if (request.auto_update == 0) {
            f_inform->l_info->setText(QString::fromStdString(new_draw_popup_text(text)));
            play_sound("sound/dingdong.wav");
            f_inform->show_in_corner();
        }
        return true;
    };
    steps.none = [this] { f_inform->hide(); };
    steps.new_draw = [this] { deliver(WM_NEW_DRAW); };
    watcher = new new_draw_watcher(new_draw_watcher::default_plugin_path(), std::move(steps), this);
    timer_dirup = new QTimer(this);
    timer_dirup->setObjectName(QStringLiteral("timer_dirup"));
    connect(timer_dirup, &QTimer::timeout, this, &Tf_main::timer_dirupTimer);
    // Lets other code apply changed settings. The timer is stopped first because
    // start_draw_watcher() returns without touching it when checks are not allowed; a running
    // timer would otherwise go on.
    restart_new_draw_watch = [this] {
        timer_dirup->stop();
        start_draw_watcher();
    };
    fetch_online_notice_now = [](int timeout_ms) { fetch_online_notice(timeout_ms); };
}

void Tf_main::start_draw_watcher() {
    if (cp_datainfo.b_allow != 1)
        return;
    // QTimer takes the interval in milliseconds.
    timer_dirup->setInterval(cp_datainfo.i_interval);
    timer_dirup->start();
}

void Tf_main::timer_dirupTimer() {
    // Only while the user is at the main window (or the alarm popup): never behind a dialog.
    // The draw popup is never meant to take the focus; where the platform gives it anyway, it
    // counts as the main window.
    QWidget* active = QApplication::activeWindow();
    if (QApplication::activeModalWidget() || !active ||
        (active != this && active != f_inform && active->objectName() != QLatin1String("f_alarm")))
        return;
    // A tick that falls into a running check is dropped, not queued; the next tick tries again.
    // Testing here also avoids moving the table's cursor for nothing.
    if (!watcher->idle())
        return;
    new_draw_request request;
    request.kind_name = cp_styles[cur_cp_index].name;
    request.kind_index = cur_cp_index;
    // Moves the cursor to the last record, whose first field is the period the plug-in compares
    // against.
    raw_dm->last();
    request.last_period = raw_dm->is_empty() ? 0 : raw_dm->field(0);
    request.check_site = cp_datainfo.b_check_site;
    request.auto_update = cp_datainfo.b_auto_gxsjq;
    watcher->start(request);
}

// Stores a reported draw at once, so that it is neither lost nor written over at exit. A draw
// of another kind than the current one (the kind changed during the check), one that does not
// fit the kind or one already stored is not taken.
bool Tf_main::take_reported_draw(const std::string& text, int32_t kind_index) {
    // Must come first: the ranges below are those of the current kind and would be wrong for a
    // draw of another one.
    if (kind_index != cur_cp_index)
        return false;
    draw_areas areas{cp_main_count, main_min, main_max, cp_sub_count, sub_min, sub_max};
    std::optional<reported_draw> draw = parse_new_draw(text, areas);
    // draw is tested before it is dereferenced, and the file is saved only after an insert that
    // really changed the table.
    if (!draw || !insert_draw_sorted(*raw_dm, reported_draw_record(*draw)))
        return false;
    raw_dm->save_to_file();
    return true;
}

/*
 * Measures the start by watching the window's events: report_startup_time installs a filter, the
 * first paint event queues a zero-delay timer, and that timer prints the elapsed time and leaves
 * the event loop.
 */
#include "app/startup_time.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "core/globals.h"

namespace {
class first_paint_watch : public QObject {
public:
    // The window is the parent, so Qt frees the watch together with it.
    first_paint_watch(QWidget* window, std::chrono::steady_clock::time_point started)
        : QObject(window), started(started) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen) {
            // More paint events can arrive before the queued timer runs; the flag keeps them from
            // printing a second report.
            seen = true;
            // Queued, so the frame is painted and flushed before the clock stops.
            QTimer::singleShot(0, this, [this] {
                const double seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                std::printf("startup: %.3f s from main() to the first painted frame, %d draws\n", seconds,
                            raw_dm ? raw_dm->record_count() : 0);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::chrono::steady_clock::time_point started;
    bool seen = false;
};
} // namespace

void report_startup_time(QWidget* window, std::chrono::steady_clock::time_point started) {
    window->installEventFilter(new first_paint_watch(window, started));
}

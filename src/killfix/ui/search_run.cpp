#include "killfix/ui/search_run.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include "widgets/wait_box.h"

dialog_search_run::dialog_search_run(QWidget* stop_button, std::function<void(int32_t)> progress) {
    gate = std::make_unique<input_gate>(stop_button, [this] { stop(); });
    run_hooks.threads = default_worker_threads();
    run_hooks.control = &control;
    run_hooks.wait = [](walk_control& c) {
        QEventLoop loop;
        QTimer tick;
        tick.setInterval(5);
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            if (c.finished)
                loop.quit();
        });
        tick.start();
        loop.exec();
    };
    run_hooks.progress = [this, progress = std::move(progress)](int32_t done) {
        progress(done);
        // One thread runs its batches without waiting in the event loop: paint and take the stop here.
        QCoreApplication::processEvents();
        return !control.cancel.load();
    };
    clock.start();
}

dialog_search_run::~dialog_search_run() = default;

bool dialog_search_run::close_requested() const {
    return gate && gate->held_close;
}

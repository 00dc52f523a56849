/*
 * Runs a dialog's long search while its window stays responsive, and handles requests to close it
 * meanwhile. run_search creates a dialog_search_run, which bundles the input gate, the worker
 * hooks and the clock, and publishes it through run while the work goes on. closeEvent and reject
 * see that pointer, note the close in pending_close and stop the run; run_search closes the dialog
 * once the run object is gone.
 */
#include "killfix/ui/search_run.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "core/convert.h"
#include "core/draw/prediction_row.h"
#include "core/globals.h"
#include "killfix/tdsh_tabs.h"
#include "widgets/combo_items.h"
#include "widgets/wait_box.h"

dialog_search_run::dialog_search_run(QWidget* stop_button, std::function<void(int32_t)> progress) {
    gate = std::make_unique<input_gate>(stop_button, [this] { stop(); });
    run_hooks.threads = default_worker_threads();
    run_hooks.control = &control;
    // Keeps an event loop going while the workers are busy and looks at finished every 5 ms, so
    // painting and the stop button still work.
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
    // The hook holds this, so it must not be used after the run object is gone. Returning false
    // reports that a stop was asked for.
    run_hooks.progress = [this, progress = std::move(progress)](int32_t done) {
        progress(done);
        // A batch on one thread does not wait in the event loop: paint and take the stop here.
        QCoreApplication::processEvents();
        return !control.cancel.load();
    };
    clock.start();
}

dialog_search_run::~dialog_search_run() = default;

bool dialog_search_run::close_requested() const {
    return gate && gate->held_close;
}

qint64 search_dialog::run_search(QWidget* stop_button, std::function<void(int32_t)> progress,
                                 const std::function<void(const dialog_search_run&)>& work) {
    bool close = false;
    qint64 ms = 0;
    {
        // The run's input gate ends before the dialog may close.
        dialog_search_run current(stop_button, std::move(progress));
        run = &current;
        try {
            work(current);
        } catch (...) {
            // run must not point to the dying object, and an old close request must not end the
            // next run.
            run = nullptr;
            pending_close = false;
            throw;
        }
        close = current.close_requested() || pending_close;
        ms = current.elapsed();
        run = nullptr;
        pending_close = false;
    }
    // Called on the base class by name, as the request has already been noted and needs no second
    // check.
    if (close)
        QDialog::reject();
    return ms;
}

void search_dialog::closeEvent(QCloseEvent* event) {
    if (run) {
        pending_close = true;
        run->stop();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void search_dialog::reject() {
    if (run) {
        pending_close = true;
        run->stop();
        return;
    }
    QDialog::reject();
}

void search_dialog::fill_search_range(QComboBox* from, QComboBox* to) {
    // The prediction row is known by its own period.
    remove_prediction_row(*work_dm);
    const std::vector<std::string> periods = start_period_items(*work_dm);
    const int count = static_cast<int>(periods.size());
    // Preselects the last 50 periods: with 120 of them, indexes 70 to 119. With 30 the start is
    // held at 0, and with none the second index is -1, meaning no choice.
    fill_combo_quietly(from, periods, std::max(count - 50, 0));
    fill_combo_quietly(to, periods, count - 1);
}

int32_t search_dialog::read_int(const QLineEdit* e) {
    return str_to_int(e->text().trimmed().toStdString());
}

int32_t search_dialog::read_int(const QComboBox* c) {
    return str_to_int(c->currentText().trimmed().toStdString());
}

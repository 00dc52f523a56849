// A formula search run from a dialog: the search's batches go to the worker runner while the
// window keeps painting; only the dialog's stop button takes input meanwhile, and a request to
// close the dialog stops the run and is made again once it has ended.
#pragma once

#include <QElapsedTimer>
#include <functional>
#include <memory>

#include "formula/walks/worker_runner.h"
#include "killfix/formula_search.h"

class QWidget;
class input_gate;

class dialog_search_run {
public:
    // progress(done) after every batch.
    dialog_search_run(QWidget* stop_button, std::function<void(int32_t)> progress);
    ~dialog_search_run();
    dialog_search_run(const dialog_search_run&) = delete;
    dialog_search_run& operator=(const dialog_search_run&) = delete;

    const search_hooks& hooks() const { return run_hooks; }
    void stop() { control.cancel = true; }
    // Milliseconds since the run began.
    qint64 elapsed() const { return clock.elapsed(); }
    // The dialog's close request held during the run; closing it again is the caller's.
    bool close_requested() const;

private:
    walk_control control;
    search_hooks run_hooks;
    std::unique_ptr<input_gate> gate;
    QElapsedTimer clock;
};

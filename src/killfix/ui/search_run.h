// What the two formula search dialogs share: a run on the worker runner while the window keeps
// painting, with only the dialog's stop button taking input meanwhile; closing the dialog during
// a run stops it and closes the dialog once it has ended; the search range lists.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <functional>
#include <memory>

#include "formula/walks/worker_runner.h"
#include "killfix/formula_search.h"

class QComboBox;
class QLineEdit;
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
    // The dialog's close request held during the run.
    bool close_requested() const;

private:
    walk_control control;
    search_hooks run_hooks;
    std::unique_ptr<input_gate> gate;
    QElapsedTimer clock;
};

class search_dialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;
    bool running() const { return run != nullptr; }
    // The stop button's answer while a run goes on.
    void stop_run() {
        if (run)
            run->stop();
    }
    // While a run goes on, stops it; the dialog closes when it has ended.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Runs work(run) with stop_button as the only control taking input; then closes the dialog when
    // that was asked meanwhile. Returns the run's milliseconds.
    qint64 run_search(QWidget* stop_button, std::function<void(int32_t)> progress,
                      const std::function<void(const dialog_search_run&)>& work);
    // The prediction row leaves the working table; both lists hold every period, the range the last
    // 50 of them.
    static void fill_search_range(QComboBox* from, QComboBox* to);
    static int32_t read_int(const QLineEdit* e);
    static int32_t read_int(const QComboBox* c);

private:
    dialog_search_run* run = nullptr;
    bool pending_close = false;
};

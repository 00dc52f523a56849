// The new-draw watcher: a timer of the main window hands the current kind and the latest stored
// period to the plug-in database/dirup.so of the install folder on one worker thread; a newer
// draw it reports is stored and announced by the popup tf_inform, or taken in at once by the
// quick update. The worker never touches a window or a table: what it needs is copied into the
// request on the window thread, and the steps on the window thread are blocking calls that a
// closing window cancels, so closing never waits for the plug-in.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QLabel;
class QToolButton;

// The plug-in's entry point.
using create_dll_form_fn = int (*)(void* app_window, void* screen, char* buffer, const char* kind_name,
                                   int32_t last_period, uint8_t check_site);

struct new_draw_request {
    std::string kind_name; // UTF-8
    int32_t kind_index = 0;
    int32_t last_period = 0; // 0 for an empty history
    uint8_t check_site = 0;
    uint8_t auto_update = 0;
};

// What the watcher asks of the window thread.
struct new_draw_steps {
    // A draw was reported (the buffer's text): store it and, with automatic updating off,
    // announce it. False when it is not taken (then it counts as no newer draw).
    std::function<bool(const std::string& text, const new_draw_request& request)> reported;
    std::function<void()> none;     // no newer draw: hide the popup
    std::function<void()> new_draw; // WM_NEW_DRAW: the quick update and its sound
};

class new_draw_watcher : public QObject {
    Q_OBJECT
public:
    new_draw_watcher(QString plugin_path, new_draw_steps steps, QObject* parent = nullptr);
    // Cancels the window-thread steps of a running check; the plug-in call runs out on its own.
    ~new_draw_watcher() override;

    // The plug-in of the install folder.
    static QString default_plugin_path();
    QString plugin_path;

    // watcher_idle: no check runs.
    bool idle() const;
    // Starts one check on a worker thread; false when one is running.
    bool start(const new_draw_request& request);

    // What a check shares with the window thread.
    struct link;

signals:
    // A check has ended (window thread).
    void check_finished();

private:
    std::shared_ptr<link> shared;
    new_draw_steps steps;
};

// The latest-draw popup: borderless, on top, never activated, in the lower right corner of the
// work area. pic/inform_form.bmp, when present, is its picture and shape (pure blue cut out).
class tf_inform : public QWidget {
    Q_OBJECT
public:
    explicit tf_inform(std::function<void()> quick_update, QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* l_info;
    QToolButton* SpeedButton1;
    QLabel* l_status_info1;
    QPixmap form_bitmap;

    // FormShow: to the corner, then shown without taking the focus.
    void show_in_corner();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    std::function<void()> quick_update;
};

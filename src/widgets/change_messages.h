// The change messages that keep the modules in step. The main window sends them synchronously,
// in one fixed order, by calling each receiver's handler on the window thread; whoever changes
// shared state asks the main window to broadcast instead of talking to other modules.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

// Private message numbers above the platform's user base; every module uses these five.
enum change_message : int {
    WM_DATA_CHANGED = 1034,
    WM_KIND_CHANGED = 1035,
    WM_SYSZB_CHANGED = 1036,
    WM_SELFZB_CHANGED = 1037,
    WM_NEW_DRAW = 1038,
};

// A form that reacts to change messages. A form declares the messages it has a handler for;
// a message without a handler is ignored, an empty handler still counts as handled.
class change_receiver {
public:
    virtual ~change_receiver() = default;

    // Runs the handler of msg, if the form has one; returns when the handler has finished.
    void deliver(int msg);
    bool handles(int msg) const;
    // Name shown in error reports and traces (the form variable, such as "f_zh").
    virtual std::string receiver_name() const = 0;

protected:
    void set_handled_messages(std::initializer_list<int> messages);

    virtual void wm_data_changed() {}
    virtual void wm_kind_changed() {}
    virtual void wm_syszb_changed() {}
    virtual void wm_selfzb_changed() {}
    virtual void wm_new_draw() {}

private:
    unsigned handled = 0;
};

// Called with the receiver's name and the message each time a handler is entered; tests record
// the order of delivery with it. An empty function switches tracing off.
void set_change_trace(std::function<void(const std::string& receiver, int msg)> trace);

// The main window registers itself here so that modules can ask it to broadcast without
// depending on it.
class change_broadcaster {
public:
    virtual ~change_broadcaster() = default;
    virtual void broadcast_message(int msg) = 0;
    virtual void broadcast_to_charts(int msg) = 0;
};

void set_change_broadcaster(change_broadcaster* broadcaster);
// Forward to the registered main window; without one nothing happens.
void broadcast_message(int msg);
void broadcast_to_charts(int msg);

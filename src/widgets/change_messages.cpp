/*
 * Routes change messages to form handlers and passes broadcast requests to one registered
 * broadcaster. A receiver keeps its handled messages as a bit set, which deliver consults before
 * it traces and dispatches.
 */
#include "widgets/change_messages.h"

namespace {
std::function<void(const std::string&, int)> change_trace;
change_broadcaster* current_broadcaster = nullptr;

unsigned message_bit(int msg) {
    // The range check keeps the shift within 0..4, so WM_NEW_DRAW gives bit 16. Any other number
    // gives 0, which is neither stored nor ever reported as handled.
    if (msg < WM_DATA_CHANGED || msg > WM_NEW_DRAW)
        return 0;
    return 1u << (msg - WM_DATA_CHANGED);
}
} // namespace

void change_receiver::set_handled_messages(std::initializer_list<int> messages) {
    // Each call replaces the earlier set instead of adding to it.
    handled = 0;
    for (int msg : messages)
        handled |= message_bit(msg);
}

bool change_receiver::handles(int msg) const {
    return (handled & message_bit(msg)) != 0;
}

void change_receiver::deliver(int msg) {
    if (!handles(msg))
        return;
    if (change_trace)
        change_trace(receiver_name(), msg);
    switch (msg) {
    case WM_DATA_CHANGED:
        wm_data_changed();
        break;
    case WM_KIND_CHANGED:
        wm_kind_changed();
        break;
    case WM_SYSZB_CHANGED:
        wm_syszb_changed();
        break;
    case WM_SELFZB_CHANGED:
        wm_selfzb_changed();
        break;
    case WM_NEW_DRAW:
        wm_new_draw();
        break;
    }
}

void set_change_trace(std::function<void(const std::string&, int)> trace) {
    change_trace = std::move(trace);
}

void set_change_broadcaster(change_broadcaster* broadcaster) {
    // The pointer is not owned; it must stay valid until it is replaced or set to null.
    current_broadcaster = broadcaster;
}

void broadcast_message(int msg) {
    if (current_broadcaster)
        current_broadcaster->broadcast_message(msg);
}

void broadcast_to_charts(int msg) {
    if (current_broadcaster)
        current_broadcaster->broadcast_to_charts(msg);
}

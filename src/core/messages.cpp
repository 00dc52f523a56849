/*
 * Keeps one handler for the whole program and passes messages to it, or to standard error without
 * one.
 */
#include "core/messages.h"

#include <cstdio>

namespace {
message_handler current_handler;
}

void set_message_handler(message_handler handler) {
    current_handler = std::move(handler);
}

void show_message(const std::string& text) {
    if (current_handler)
        current_handler(text);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}

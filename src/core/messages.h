// Messages the engine shows to the user. The engine never links a widget: the interface installs
// a handler that shows a message box; without one the text goes to standard error.
#pragma once

#include <functional>
#include <string>

using message_handler = std::function<void(const std::string&)>;

void set_message_handler(message_handler handler);
// Shows a message to the user and returns when it has been acknowledged.
void show_message(const std::string& text);

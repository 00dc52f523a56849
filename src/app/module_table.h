// The modules the main window hosts, listed once: what the window needs of each to create, open,
// enable and free it, in the order of the tab row, and the order in which the modules hear the
// change broadcasts. A new module adds its entry and its place in the broadcast order here.
#pragma once

#include <functional>
#include <span>

class QAction;
class QWidget;
class Tf_main;
class module_form;

// A module's form variable: empty before the window is first shown and once the forms are freed;
// in between the form is made on first use.
struct module_form_slot {
    module_form* (*create)(QWidget* panel); // a new form into the variable
    module_form* (*get)();                  // the form, made when it may be and does not exist
    module_form* (*existing)();             // the form when it exists, never making one
    void (*set_maker)(std::function<void()> make);
};

struct module_entry {
    const char* tab_name;    // the tab sheet, kept as the tab's data
    const char* caption;     // the tab's caption; opening the module selects this tab
    QAction* Tf_main::*item; // the menu item that opens the module
    const module_form_slot* form;
    bool tab_hidden = false;             // the tab exists but the user never sees it
    bool closes_history_dialog = false;  // opening closes the draw-history dialog when it shows
    bool removes_prediction_row = false; // opening drops the prediction row from the working table
    bool chart = false;                  // also hears the broadcasts meant for the chart modules
    // Made at start rather than when first used: its handlers load state that the exit saves.
    bool made_at_start = false;
};

// In the order of the tab row.
std::span<const module_entry> module_table();

// The order in which the modules hear a broadcast, after the main window itself; every module
// has exactly one place in it.
std::span<const module_entry* const> broadcast_order();

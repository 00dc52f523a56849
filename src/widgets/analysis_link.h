// The one way for forms below the shell to bring the comprehensive-analysis module up on a page:
// the shell registers the action at start (tests register their own).
#pragma once

#include <QString>
#include <functional>

// page: the object name of a page of pc_redfxd, such as "ts_zbzhxt".
void set_analysis_page_action(std::function<void(const QString& page)> action);
// Runs the registered action; nothing happens while none is registered.
void open_analysis_page(const QString& page);

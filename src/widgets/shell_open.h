// Opening documents, pages and desktop tools (calculator, text editor) with the desktop's defaults.
#pragma once

#include <QString>

// Opens a local file (absolute path) or a URL with the desktop's default program. False when
// nothing could open it.
bool open_document(const QString& path_or_url);
// Starts the desktop's calculator or an empty text editor, whichever of the usual ones is
// installed. False when none is.
bool open_calculator();
bool open_notepad();
// Opens an http or https address in the desktop's browser. Addresses from outside the program
// (notices, feed pages) go through here: any other scheme is refused and gives false.
bool open_web_page(const QString& url);
// True for an absolute http or https address with a host.
bool is_web_url(const QString& url);

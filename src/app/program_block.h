// The program's forms: the main window first (its creation loads the program's state), then the
// shared dialogs, each once, in a fixed order. They live until the program ends.
#pragma once

// Creates every form in order; f_main and the dialog variables point at them afterwards.
void create_program_forms();
// Frees the dialogs and the main window.
void free_program_forms();

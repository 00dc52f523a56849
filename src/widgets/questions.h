// Yes/No questions to the user. Tests answer them through a hook instead of a message box.
#pragma once

#include <QString>
#include <functional>

class QWidget;

// A Yes/No box with the given caption and text; the default button is Yes or No as asked.
// True when the answer is Yes.
bool ask_yes_no(QWidget* parent, const QString& caption, const QString& text, bool default_yes);

// While set, ask_yes_no shows no box and returns what the hook answers for the text.
void set_question_hook(std::function<bool(const QString& text)> hook);

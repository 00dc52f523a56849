// Yes/No questions to the user. Tests answer them through a hook instead of a message box.
#pragma once

#include <QString>
#include <functional>

class QWidget;

// A Yes/No box with the given caption and text; the default button is Yes or No as asked.
// True when the answer is Yes.
bool ask_yes_no(QWidget* parent, const QString& caption, const QString& text, bool default_yes);

// A Yes/No/Cancel box with the given caption and text, Yes the default button.
enum class question_answer { yes, no, cancel };
question_answer ask_yes_no_cancel(QWidget* parent, const QString& caption, const QString& text);

// While set, the questions show no box and take what the hook answers for the text. The first
// form answers Yes (true) or No; the second (the same hook) may also answer Cancel.
void set_question_hook(std::function<bool(const QString& text)> hook);
void set_question_answer_hook(std::function<question_answer(const QString& text)> hook);

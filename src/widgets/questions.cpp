/*
 * Puts Yes/No and Yes/No/Cancel questions to the user in a message box, or to a hook when one is
 * set. Both setters fill the same hook, so the last one set answers both kinds of question.
 */
#include "widgets/questions.h"

#include <QMessageBox>

namespace {
std::function<question_answer(const QString&)> question_hook;
}

void set_question_hook(std::function<bool(const QString&)> hook) {
    // An empty function is stored as empty. Wrapped in the lambda below it would count as set, and
    // the next question would throw instead of showing its box.
    if (!hook) {
        question_hook = nullptr;
        return;
    }
    question_hook = [hook = std::move(hook)](const QString& text) {
        return hook(text) ? question_answer::yes : question_answer::no;
    };
}

void set_question_answer_hook(std::function<question_answer(const QString&)> hook) {
    question_hook = std::move(hook);
}

bool ask_yes_no(QWidget* parent, const QString& caption, const QString& text, bool default_yes) {
    // A hook's Cancel counts as No here.
    if (question_hook)
        return question_hook(text) == question_answer::yes;
    auto answer = QMessageBox::question(parent, caption, text, QMessageBox::Yes | QMessageBox::No,
                                        default_yes ? QMessageBox::Yes : QMessageBox::No);
    return answer == QMessageBox::Yes;
}

question_answer ask_yes_no_cancel(QWidget* parent, const QString& caption, const QString& text) {
    if (question_hook)
        return question_hook(text);
    switch (QMessageBox::question(
        parent, caption, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes:
        return question_answer::yes;
    case QMessageBox::No:
        return question_answer::no;
    // Closing the box without a choice also ends up here.
    default:
        return question_answer::cancel;
    }
}

#include "widgets/questions.h"

#include <QMessageBox>

namespace {
std::function<bool(const QString&)> question_hook;
}

void set_question_hook(std::function<bool(const QString&)> hook) {
    question_hook = std::move(hook);
}

bool ask_yes_no(QWidget* parent, const QString& caption, const QString& text, bool default_yes) {
    if (question_hook)
        return question_hook(text);
    auto answer = QMessageBox::question(parent, caption, text, QMessageBox::Yes | QMessageBox::No,
                                        default_yes ? QMessageBox::Yes : QMessageBox::No);
    return answer == QMessageBox::Yes;
}

// Shared dialogs that show or take text: the hint window, the list editor, the one-line edit
// and the text dialog. Callers fill the controls, show the dialog modally and read them back.
#pragma once

#include <QPointer>
#include <QStringList>

#include "widgets/module_form.h"
#include "widgets/shared_dialog.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "提示": a read-only hint text.
class Tf_hint : public shared_dialog {
    Q_OBJECT
public:
    Tf_hint();
    QPlainTextEdit* m_hint;

protected:
    void showEvent(QShowEvent* event) override;
};

// "编辑": a list of lines, one item per line.
class Tf_memo : public shared_dialog {
    Q_OBJECT
public:
    Tf_memo();
    QStringList lines() const;
    void set_lines(const QStringList& lines);

    QLabel* l_hint;
    QPlainTextEdit* m_content;
    QPushButton* b_ok;
    QPushButton* b_cancel;
};

// "修改": one line with the caller's prompt.
class Tf_edit : public shared_dialog {
    Q_OBJECT
public:
    Tf_edit();
    QLabel* label1;
    QLineEdit* edit1;
    QPushButton* b_ok;
    QPushButton* b_cancel;
};

// One line of text; the caller sets the caption.
class Tf_text : public shared_dialog {
    Q_OBJECT
public:
    Tf_text();
    QLabel* l_text;
    QLineEdit* e_text;
    QPushButton* b_ok;
    QPushButton* b_cancel;

protected:
    void showEvent(QShowEvent* event) override;
};

extern module_variable<Tf_hint> f_hint;
extern module_variable<Tf_memo> f_memo;
extern module_variable<Tf_edit> f_edit;
extern module_variable<Tf_text> f_text;

/*
 * Builds four small dialogs on shared_dialog: one that only shows text and three that take it.
 * Each constructor creates its controls once as children of the dialog, and the controls stay
 * public so that callers fill and read them directly. The list editor is the exception in that it
 * also converts between its text and a list of items, with set_lines() and lines() as exact
 * counterparts for items without line breaks. Nothing here checks what the user typed.
 */
#include "widgets/text_dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

module_variable<Tf_hint> f_hint;
module_variable<Tf_memo> f_memo;
module_variable<Tf_edit> f_edit;
module_variable<Tf_text> f_text;

Tf_hint::Tf_hint() : shared_dialog(QStringLiteral("f_hint"), QStringLiteral("提示")) {
    m_hint = new QPlainTextEdit(this);
    m_hint->setObjectName(QStringLiteral("m_hint"));
    m_hint->setReadOnly(true);
    m_hint->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_hint);
    resize(460, 204);
}

// The caret goes back to the start on every show, so a long text is seen from its first line
// wherever the caret was before.
void Tf_hint::showEvent(QShowEvent* event) {
    shared_dialog::showEvent(event);
    m_hint->setFocus();
    QTextCursor cursor = m_hint->textCursor();
    cursor.movePosition(QTextCursor::Start);
    m_hint->setTextCursor(cursor);
}

Tf_memo::Tf_memo() : shared_dialog(QStringLiteral("f_memo"), QStringLiteral("编辑")) {
    l_hint = new QLabel(
        QStringLiteral("提示：增加项目请另起一行，删除项目则将其所在行去除，修改项目在其所在行修改。"), this);
    l_hint->setObjectName(QStringLiteral("l_hint"));
    l_hint->setWordWrap(true);
    m_content = new QPlainTextEdit(this);
    m_content->setObjectName(QStringLiteral("m_content"));
    // Without wrapping, one row on screen is exactly one item.
    m_content->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_content->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_content->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    b_ok = make_ok_button();
    b_cancel = make_cancel_button();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(l_hint);
    layout->addWidget(m_content, 1);
    layout->addLayout(button_row(b_ok, b_cancel));
    resize(480, 360);
}

// Every line ends with a line break; the empty line after the last break, where the caret
// stands after Enter, is no item.
QStringList Tf_memo::lines() const {
    // split() returns at least one element even for an empty text, so last() is valid. "a\nb\n"
    // splits into "a", "b" and "", which gives two items; an empty text gives none. Only one empty
    // element is dropped, so "a\n\n" still yields "a" and an empty item.
    QStringList items = m_content->toPlainText().split(QLatin1Char('\n'));
    if (items.last().isEmpty())
        items.removeLast();
    return items;
}

// Each item gets its own line break, the last one too, so lines() returns the same list, including
// an empty last item. An item that itself contains a line break would come back as two.
void Tf_memo::set_lines(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1Char('\n');
    m_content->setPlainText(text);
}

Tf_edit::Tf_edit() : shared_dialog(QStringLiteral("f_edit"), QStringLiteral("修改")) {
    label1 = new QLabel(this);
    label1->setObjectName(QStringLiteral("label1"));
    edit1 = new QLineEdit(this);
    edit1->setObjectName(QStringLiteral("edit1"));
    b_ok = make_ok_button();
    b_cancel = make_cancel_button();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label1);
    layout->addWidget(edit1);
    layout->addLayout(button_row(b_ok, b_cancel));
    // The width is fixed, while the height follows the layout and so must be taken after all rows
    // are added.
    resize(360, layout->sizeHint().height());
}

Tf_text::Tf_text() : shared_dialog(QStringLiteral("f_text"), QString()) {
    l_text = new QLabel(QStringLiteral("文本内容"), this);
    l_text->setObjectName(QStringLiteral("l_text"));
    e_text = new QLineEdit(this);
    e_text->setObjectName(QStringLiteral("e_text"));
    b_ok = make_ok_button();
    b_cancel = make_cancel_button();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(l_text);
    layout->addWidget(e_text);
    layout->addLayout(button_row(b_ok, b_cancel));
    resize(420, layout->sizeHint().height());
}

void Tf_text::showEvent(QShowEvent* event) {
    shared_dialog::showEvent(event);
    e_text->setFocus();
}

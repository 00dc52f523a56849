/*
 * Edits the number groups of zh_hmset as plain text, one group per line, and replaces them as a
 * whole. Opening copies the groups into the memo; the editing buttons then read the memo into
 * lines, change the lines with the group helpers and put them back. Only b_okClick writes to
 * zh_hmset, after the text has been parsed and checked, and it then calls groups_written so the
 * owner can refresh. Cancelling leaves the groups as they were.
 */
#include "combination/ui/chset_editor.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "combination/group_conditions.h"
#include "core/errors.h"
#include "core/messages.h"
#include "widgets/file_dialogs.h"
#include "widgets/form_builder.h"
#include "widgets/memo_lines.h"
#include "widgets/text_dialogs.h"

QPointer<Tf_chset_jsb> f_chset_jsb;

namespace {

const QString memo_filter = QStringLiteral("记事本格式|*.txt|本软件专用格式|*.chs");

} // namespace

Tf_chset_jsb::Tf_chset_jsb(QWidget* owner) : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("f_chset_jsb"));
    setWindowTitle(QStringLiteral("出号设置(记事版)"));
    setModal(false);
    m_chset = named(new QPlainTextEdit(this), "m_chset");
    m_chset->setLineWrapMode(QPlainTextEdit::NoWrap);
    b_ok = named_button(this, "b_ok", QStringLiteral("写回"));
    b_ok->setToolTip(QStringLiteral("将左边列表的内容替换超强组号中的出号设置列表中的内容"));
    b_cancel = named_button(this, "b_cancel", QStringLiteral("取消"));
    Button1 = named_button(this, "Button1", QStringLiteral("保存记事本  "));
    Button2 = named_button(this, "Button2", QStringLiteral("载入记事本  "));
    Button3 = named_button(this, "Button3", QStringLiteral("前后倒置"));
    Button3->setToolTip(QStringLiteral("将号码与出现个数前后换位"));
    Button4 = named_button(this, "Button4", QStringLiteral("全部不容错  "));
    Button5 = named_button(this, "Button5", QStringLiteral("全部容错"));
    Button6 = named_button(this, "Button6", QStringLiteral("统一出号个数"));

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {b_ok, b_cancel, Button1, Button2, Button3, Button4, Button5, Button6})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* l = new QHBoxLayout(this);
    l->addWidget(m_chset, 1);
    l->addLayout(buttons);
    resize(520, 420);

    connect(b_ok, &QPushButton::clicked, this, &Tf_chset_jsb::b_okClick);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(Button1, &QPushButton::clicked, this, &Tf_chset_jsb::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tf_chset_jsb::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &Tf_chset_jsb::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &Tf_chset_jsb::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &Tf_chset_jsb::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &Tf_chset_jsb::Button6Click);
}

void Tf_chset_jsb::open_with_groups() {
    // Each opening rewrites the memo from zh_hmset, so text that was neither written back nor
    // saved is lost.
    set_memo_lines(written_group_lines(zh_hmset, group_kind::number));
    // rect().center() is half the dialog's size, so the difference is its top left corner: at 520
    // x 420 with the owner's centre at (800, 600), it moves to (541, 391).
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    show();
    raise();
}

std::vector<std::string> Tf_chset_jsb::memo_lines() const {
    // The :: reaches the free helper, which the member of the same name would otherwise hide.
    return ::memo_lines(m_chset);
}

void Tf_chset_jsb::set_memo_lines(const std::vector<std::string>& lines) {
    ::set_memo_lines(m_chset, lines);
}

// Puts the compacted lines back before returning them, so the caller works on exactly the lines
// the user then sees.
std::vector<std::string> Tf_chset_jsb::compact_memo() {
    std::vector<std::string> lines = drop_blank_lines(memo_lines());
    set_memo_lines(lines);
    return lines;
}

// Parsing, the playability check and storing run in that order, and the first one to return a
// message ends the write-back. The dialog then stays open with the text in place for correction.
void Tf_chset_jsb::b_okClick() {
    const group_lines_read read = read_group_lines(compact_memo(), group_kind::number);
    if (!read.error.empty()) {
        show_message(read.error);
        return;
    }
    if (const std::string fault = unplayable_group_message(read.rows); !fault.empty()) {
        show_message(fault);
        return;
    }
    if (const std::string full = store_group_rows(zh_hmset, read.rows, false, group_kind::number);
        !full.empty()) {
        show_message(full);
        return;
    }
    // The callback is optional, and calling an empty std::function would throw.
    if (groups_written)
        groups_written();
    close();
}

void Tf_chset_jsb::Button1Click() {
    // Compacting comes before the file dialog, so blank lines are gone from the memo even if the
    // user cancels.
    const std::vector<std::string> lines = compact_memo();
    const QString name = save_file_dialog(this, QStringLiteral("保存出号设置"), memo_filter);
    if (name.isEmpty())
        return;
    try {
        write_group_file(name.toStdString(), lines);
    } catch (const engine_error& e) {
        show_message(e.what());
    }
}

void Tf_chset_jsb::Button2Click() {
    const QString name = open_file_dialog(this, QStringLiteral("载入出号设置"), memo_filter);
    if (name.isEmpty())
        return;
    // If reading throws, set_memo_lines is never reached and the memo keeps its old text.
    try {
        set_memo_lines(read_group_file(name.toStdString()));
    } catch (const engine_error& e) {
        show_message(e.what());
    }
}

void Tf_chset_jsb::Button3Click() {
    std::vector<std::string> lines = compact_memo();
    const int32_t bad = swap_group_sides(lines);
    // The lines go back into the memo even when a bad one was found; the message follows
    // afterwards.
    set_memo_lines(lines);
    if (bad > 0)
        show_message(group_separator_message(bad));
}

void Tf_chset_jsb::Button4Click() {
    // Uses memo_lines, not compact_memo, so this button and the next do not drop blank lines
    // beforehand.
    std::vector<std::string> lines = memo_lines();
    unmark_all_tolerant(lines);
    set_memo_lines(lines);
}

void Tf_chset_jsb::Button5Click() {
    std::vector<std::string> lines = memo_lines();
    mark_all_tolerant(lines);
    set_memo_lines(lines);
}

void Tf_chset_jsb::Button6Click() {
    std::vector<std::string> lines = compact_memo();
    // f_text is created on first use and then reused, so the title, label and input are set again
    // on each call.
    if (!f_text)
        f_text = new Tf_text;
    f_text->setWindowTitle(QStringLiteral("统一设置出号个数"));
    f_text->l_text->setText(QStringLiteral("出号个数"));
    f_text->e_text->clear();
    if (f_text->exec() != QDialog::Accepted)
        return;
    unify_hit_counts(lines, f_text->e_text->text().trimmed().toStdString());
    set_memo_lines(lines);
}

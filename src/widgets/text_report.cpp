/*
 * Opens a report with the desktop's program first and falls back to a read-only window. For the
 * fallback the file is read once into bytes; the window shows a UTF-8 conversion of them but keeps
 * the originals for saving. The window is not modal and deletes itself when closed, so no caller
 * has to keep or free it.
 */
#include "widgets/text_report.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/errors.h"
#include "core/messages.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "widgets/file_dialogs.h"
#include "widgets/form_builder.h"
#include "widgets/shell_open.h"

Tf_textreport::Tf_textreport(const QString& path, const std::string& bytes, QWidget* parent)
    : QDialog(parent), bytes(bytes) {
    setObjectName(QStringLiteral("f_textreport"));
    setWindowTitle(QFileInfo(path).fileName());
    setAttribute(Qt::WA_DeleteOnClose);
    resize(640, 480);
    m_report = named(new QPlainTextEdit(this), "m_report");
    m_report->setReadOnly(true);
    m_report->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The conversion is for display only and may not be reversible, which is why saving does not
    // start from this text.
    m_report->setPlainText(QString::fromStdString(gbk_to_utf8_lenient(bytes)));
    b_copy = named_button(this, "b_copy", QStringLiteral("复制"));
    b_saveas = named_button(this, "b_saveas", QStringLiteral("另存为"));
    b_close = named_button(this, "b_close", QStringLiteral("关闭"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(b_copy);
    buttons->addWidget(b_saveas);
    buttons->addStretch();
    buttons->addWidget(b_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_report);
    layout->addLayout(buttons);
    connect(b_copy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(m_report->toPlainText()); });
    connect(b_saveas, &QPushButton::clicked, this, &Tf_textreport::b_saveasClick);
    connect(b_close, &QPushButton::clicked, this, &QDialog::close);
}

// Writes the stored bytes, not the shown text, so the copy has the same encoding and content as
// the report. A cancelled dialog gives an empty path and writes nothing; a failed write is
// reported and leaves the window open for another try.
void Tf_textreport::b_saveasClick() {
    const QString path = save_file_dialog(this, QStringLiteral("另存为"), QStringLiteral("文本文件|*.txt"));
    if (path.isEmpty())
        return;
    try {
        write_file_atomic(path.toStdString(), bytes);
    } catch (const std::exception& e) {
        show_message(e.what());
    }
}

void open_text_report(const QString& path) {
    if (open_document(path))
        return;
    std::string bytes;
    try {
        // Only file_error is turned into the message; any other exception passes on to the caller.
        bytes = read_file_bytes(path.toStdString());
    } catch (const file_error&) {
        show_message("无法打开文件 " + path.toStdString());
        return;
    }
    // The parent is null when no window of the program is active, and the report is then a window
    // of its own. With a parent it is destroyed along with it.
    auto* window = new Tf_textreport(path, bytes, QApplication::activeWindow());
    window->show();
    window->raise();
    window->activateWindow();
}

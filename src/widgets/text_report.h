// Text reports the program writes (condition lists, removal counts, bet lists) are shown with the
// desktop's program for text files, or in a read-only window of the program when the desktop has
// none, so a report can always be read.
#pragma once

#include <QDialog>
#include <QString>
#include <string>

class QPlainTextEdit;
class QPushButton;

// A report file shown read-only, with "复制" (the whole text to the clipboard) and "另存为" (the
// file's own bytes to a chosen file).
class Tf_textreport : public QDialog {
    Q_OBJECT
public:
    // bytes: the file as written (GBK); shown as text.
    Tf_textreport(const QString& path, const std::string& bytes, QWidget* parent = nullptr);

    QPlainTextEdit* m_report;
    QPushButton* b_copy;
    QPushButton* b_saveas;
    QPushButton* b_close;

private:
    void b_saveasClick();

    std::string bytes;
};

// Opens the report file (absolute path) with the desktop's program, else in a Tf_textreport; the
// message "无法打开文件 " + path when neither can.
void open_text_report(const QString& path);

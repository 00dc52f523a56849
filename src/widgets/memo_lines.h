// A memo's text as lines and back, for forms that keep lists in a plain-text memo.
#pragma once

#include <QPlainTextEdit>
#include <QStringList>
#include <string>
#include <vector>

// The memo's lines (none when it is empty).
inline std::vector<std::string> memo_lines(const QPlainTextEdit* memo) {
    std::vector<std::string> lines;
    const QString text = memo->toPlainText();
    if (text.isEmpty())
        return lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines.push_back(line.toStdString());
    return lines;
}

inline QString joined_lines(const std::vector<std::string>& lines) {
    QStringList text;
    for (const std::string& line : lines)
        text << QString::fromStdString(line);
    return text.join(QLatin1Char('\n'));
}

// Replaces the memo's text by the lines, the cursor at the start.
inline void set_memo_lines(QPlainTextEdit* memo, const std::vector<std::string>& lines) {
    memo->setPlainText(joined_lines(lines));
    memo->moveCursor(QTextCursor::Start);
}

// The lines added below the memo's text.
inline void append_memo_lines(QPlainTextEdit* memo, const std::vector<std::string>& lines) {
    if (lines.empty())
        return;
    if (memo->toPlainText().isEmpty())
        memo->setPlainText(joined_lines(lines));
    else
        memo->appendPlainText(joined_lines(lines));
}

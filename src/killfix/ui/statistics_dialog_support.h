// What the whole-scheme dialogs of the fix/kill workbench share: saving the memo, and waiting for
// a run on the worker runner, in the wait box or with one control left open.
#pragma once

#include <QString>
#include <functional>

#include "formula/walks/worker_runner.h"

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QWidget;

// 保存结果: the save dialog (its last folder), then every memo line as GBK with CRLF, written
// through a temporary file; a failed write is told to the user.
void save_memo_lines(QWidget* parent, const QPlainTextEdit* memo);

// Keeps painting until the run is finished; only open (and its children) takes input meanwhile,
// and progress is told the tasks done a few times a second.
void wait_with_open_control(QWidget* open, walk_control& control,
                            const std::function<void(int64_t)>& progress);

// Waits in the wait box showing text, its 取消 stopping the run. The caller shows and hides the
// box around the whole run (wait_box_scope), so a run on one thread shows it too.
walk_wait_hook wait_box_hook(const QString& text);

// A dialog's controls laid out on one grid, each named as the form names it.
class control_grid {
public:
    explicit control_grid(QWidget* owner);

    void label(const char* text, int row, int col);
    // Items from..to in decimal.
    QComboBox* numbers(const char* name, int from, int to, int row, int col);
    QSpinBox* spin(const char* name, int minimum, int value, int row, int col);
    QLineEdit* edit(const char* name, const char* text, int row, int col);
    QPushButton* button(const char* name, const char* caption, int row, int col);
    // The output memo "m_tj" across span columns, both scroll bars, lines unwrapped.
    QPlainTextEdit* memo(int row, int span);

    QGridLayout* grid;

private:
    QWidget* owner;
};

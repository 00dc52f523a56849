// What the two statistics dialogs of the fix/kill workbench share: saving the memo, and waiting
// for a run on the worker runner with one control left open.
#pragma once

#include <QString>
#include <functional>

class QPlainTextEdit;
class QWidget;
struct walk_control;

// 保存结果: the save dialog (its last folder), then every memo line as GBK with CRLF, written
// through a temporary file; a failed write is told to the user.
void save_memo_lines(QWidget* parent, const QPlainTextEdit* memo);

// Keeps painting until the run is finished; only open (and its children) takes input meanwhile,
// and progress is told the tasks done a few times a second.
void wait_with_open_control(QWidget* open, walk_control& control,
                            const std::function<void(int64_t)>& progress);

#include "killfix/ui/statistics_dialog_support.h"

#include <QEventLoop>
#include <QPlainTextEdit>
#include <QTimer>
#include <exception>

#include "core/atomic_file.h"
#include "core/gbk.h"
#include "core/messages.h"
#include "formula/walks/worker_runner.h"
#include "widgets/file_dialogs.h"
#include "widgets/wait_box.h"

void save_memo_lines(QWidget* parent, const QPlainTextEdit* memo) {
    const QString path =
        save_file_dialog(parent, QStringLiteral("保存结果"), QStringLiteral("结果文件(*.txt)|*.txt"));
    if (path.isEmpty())
        return;
    std::string text;
    const QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
    for (const QString& line : lines)
        text += line.toStdString() + "\r\n";
    try {
        write_file_atomic(path.toStdString(), utf8_to_gbk(text));
    } catch (const std::exception& e) {
        show_message(e.what());
    }
}

void wait_with_open_control(QWidget* open, walk_control& control,
                            const std::function<void(int64_t)>& progress) {
    const input_gate gate(open);
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(20);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        progress(control.done.load());
        if (control.finished)
            loop.quit();
    });
    tick.start();
    loop.exec();
}

walk_wait_hook wait_box_hook(const QString& text) {
    return [text](walk_control& c) {
        wait_in_event_loop([&c] { return c.finished.load(); }, [&text] { return text; },
                           [&c] { c.cancel = true; });
    };
}

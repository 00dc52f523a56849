/*
 * Saves a memo as a text file, keeps the window responsive while workers run, and builds named
 * controls on a grid. Both ways of waiting end only when the control's finished flag is set;
 * setting cancel merely asks the workers to stop, and the wait goes on until they have.
 */
#include "killfix/ui/statistics_dialog_support.h"

#include <QComboBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <exception>

#include "core/messages.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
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
    // Each line gets a line end, the last one too: "a\nb" becomes "a\r\nb\r\n". An empty memo
    // splits into one empty line and gives a single "\r\n".
    for (const QString& line : lines)
        text += line.toStdString() + "\r\n";
    // The GBK conversion is inside the try as well, so its exceptions are shown just like those of
    // the write.
    try {
        write_file_atomic(path.toStdString(), utf8_to_gbk(text));
    } catch (const std::exception& e) {
        show_message(e.what());
    }
}

void wait_with_open_control(QWidget* open, walk_control& control,
                            const std::function<void(int64_t)>& progress) {
    // A local, so input stays restricted for the whole loop and is released on every way out.
    const input_gate gate(open);
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(20);
    // Every 20 ms the count is reported first and finished tested second. A run that ended before
    // the loop started is therefore still noticed at the first tick, after one report.
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        progress(control.done.load());
        if (control.finished)
            loop.quit();
    });
    tick.start();
    loop.exec();
}

// The hook is called after this function has returned, so it keeps its own copy of text.
walk_wait_hook wait_box_hook(const QString& text) {
    return [text](walk_control& c) {
        wait_in_event_loop([&c] { return c.finished.load(); }, [&text] { return text; },
                           [&c] { c.cancel = true; });
    };
}

// The grid becomes the owner's layout, so the owner must not have one yet. The widgets belong to
// the owner, which lets a control_grid be a local in a constructor.
control_grid::control_grid(QWidget* owner) : grid(new QGridLayout(owner)), owner(owner) {}

void control_grid::label(const char* text, int row, int col) {
    grid->addWidget(new QLabel(QString::fromUtf8(text), owner), row, col);
}

QComboBox* control_grid::numbers(const char* name, int from, int to, int row, int col) {
    auto* box = new QComboBox(owner);
    box->setObjectName(QString::fromLatin1(name));
    for (int i = from; i <= to; ++i)
        box->addItem(QString::number(i));
    grid->addWidget(box, row, col);
    return box;
}

QSpinBox* control_grid::spin(const char* name, int minimum, int value, int row, int col) {
    auto* box = new QSpinBox(owner);
    box->setObjectName(QString::fromLatin1(name));
    // The upper end is the same for every spin box; a starting value outside the range would be
    // clamped to it.
    box->setRange(minimum, 100000);
    box->setValue(value);
    grid->addWidget(box, row, col);
    return box;
}

QLineEdit* control_grid::edit(const char* name, const char* text, int row, int col) {
    auto* e = new QLineEdit(QString::fromUtf8(text), owner);
    e->setObjectName(QString::fromLatin1(name));
    grid->addWidget(e, row, col);
    return e;
}

QPushButton* control_grid::button(const char* name, const char* caption, int row, int col) {
    auto* b = new QPushButton(QString::fromUtf8(caption), owner);
    b->setObjectName(QString::fromLatin1(name));
    grid->addWidget(b, row, col);
    return b;
}

QPlainTextEdit* control_grid::memo(int row, int span) {
    auto* m = new QPlainTextEdit(owner);
    m->setObjectName(QStringLiteral("m_tj"));
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    grid->addWidget(m, row, 0, 1, span);
    return m;
}

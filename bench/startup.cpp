// Where users wait on the window: (a) the start of the program to its first painted frame, on the
// shipped keno history and on a history of 20,000 draws, beside a Qt main window doing nothing
// started the same way; (b) a skin change (改变皮肤) with its repaint, just after the start and
// with every module opened, beside a repaint of the window alone. Each start is a fresh process in
// a temporary data folder; the best of a few runs is shown.
//
// Usage: startup [runs]

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "app/main_window.h"
#include "app/module_table.h"
#include "app/program_block.h"
#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "data_folder.h"

namespace {

using clock_type = std::chrono::steady_clock;

// The floor: an empty main window, from main() to its first painted frame.
class empty_window : public QMainWindow {
public:
    explicit empty_window(clock_type::time_point started) : started(started) { resize(1600, 1000); }

protected:
    void paintEvent(QPaintEvent* event) override {
        QMainWindow::paintEvent(event);
        if (seen)
            return;
        seen = true;
        QTimer::singleShot(0, this, [this] {
            std::printf("startup: %.3f s\n",
                        std::chrono::duration<double>(clock_type::now() - started).count());
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    }

private:
    clock_type::time_point started;
    bool seen = false;
};

// A keno history of count draws: 20 different numbers of 1..80 a draw, 300 draws a year.
void write_history(const QString& path, int count) {
    t_s_dm dm;
    dm.set_file_name(path.toStdString());
    uint32_t seed = 20240601;
    for (int i = 0; i < count; ++i) {
        dm.append();
        int32_t* f = dm.current_fields();
        std::fill(f, f + DM_FIELD_COUNT, 0);
        f[0] = (1950 + i / 300) * 1000 + i % 300 + 1;
        bool taken[81] = {};
        for (int k = 1; k <= 20;) {
            seed = seed * 1103515245u + 12345u;
            const int n = int((seed >> 16) % 80) + 1;
            if (!taken[n]) {
                taken[n] = true;
                ++k;
            }
        }
        for (int n = 1, k = 1; n <= 80; ++n)
            if (taken[n])
                f[k++] = n;
    }
    dm.save_to_file();
}

// The best "startup: <s> s" figure of runs starts of program with arguments, in data folder home.
double best_start(const QString& program, const QStringList& arguments, const QString& home, int runs) {
    double best = -1;
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("RUDE8ZOZU_HOME"), home);
        p.setProcessEnvironment(env);
        p.start(program, arguments);
        if (!p.waitForFinished(120000))
            return -1;
        const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
        const int at = out.indexOf(QStringLiteral("startup: "));
        if (at < 0)
            return -1;
        const double s = out.mid(at + 9).section(' ', 0, 0).toDouble();
        best = best < 0 ? s : std::min(best, s);
    }
    return best;
}

// Milliseconds for step and the synchronous repaint of the main window, the best of count.
template <class Step> double best_ms(Step step, int count) {
    double best = 1e9;
    for (int i = 0; i < count; ++i) {
        QElapsedTimer t;
        t.start();
        step();
        f_main->repaint();
        QCoreApplication::processEvents();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    const auto started = clock_type::now();
    if (argc > 1 && std::string(argv[1]) == "--empty-window") {
        QApplication app(argc, argv);
        empty_window w(started);
        w.show();
        return app.exec();
    }
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    QTemporaryDir shipped_home, large_home, skin_home;
    copy_tree(QStringLiteral(RUDE8ZOZU_DATA_DIR), large_home.path());
    write_history(large_home.path() + "/database/basedata0.rec", 20000);

    const double floor = best_start(QCoreApplication::applicationFilePath(),
                                    {QStringLiteral("--empty-window")}, shipped_home.path(), runs);
    const QStringList timed{QStringLiteral("--startup-time")};
    // The first start in a folder copies the shipped files: one start first, then the timed ones.
    best_start(QStringLiteral(RUDE8ZOZU_APP), timed, shipped_home.path(), 1);
    const double shipped = best_start(QStringLiteral(RUDE8ZOZU_APP), timed, shipped_home.path(), runs);
    best_start(QStringLiteral(RUDE8ZOZU_APP), timed, large_home.path(), 1);
    const double large = best_start(QStringLiteral(RUDE8ZOZU_APP), timed, large_home.path(), runs);
    std::printf("start to the first painted frame: %.3f s with 1,705 draws, %.3f s with 20,000 draws; "
                "an empty Qt window %.3f s (best of %d)\n",
                shipped, large, floor, runs);

    copy_tree(QStringLiteral(RUDE8ZOZU_DATA_DIR), skin_home.path());
    qputenv("RUDE8ZOZU_HOME", skin_home.path().toLocal8Bit());
    create_program_forms();
    f_main->show();
    QCoreApplication::processEvents();
    const double repaint_alone = best_ms([] {}, 5);
    const double change_at_start = best_ms([] { f_main->n_changeskin->trigger(); }, 9);
    for (const module_entry& module : module_table())
        (f_main->*module.item)->trigger();
    const double repaint_all = best_ms([] {}, 5);
    const double change_all = best_ms([] { f_main->n_changeskin->trigger(); }, 9);
    std::printf("skin change with its repaint: %.1f ms after the start, %.1f ms with every module opened; "
                "a repaint alone %.1f ms and %.1f ms\n",
                change_at_start, change_all, repaint_alone, repaint_all);
    free_program_forms();
    return 0;
}

// The first visit to 指标剖析 in comprehensive analysis on the shipped keno history: the time from
// choosing the tab to the page's first painted frame (goal: under 0.2 s) and to the docked
// viewer filled with the first indicator, beside the floor of choosing a page already visited.
//
// Usage: analysis_first_visit

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>

#include "app/main_window.h"
#include "app/program_block.h"
#include "data_folder.h"
#include "trend/ui/analysis_form.h"
#include "viewer/ui/indicator_viewer_form.h"

namespace {
// Notes when a widget is first painted.
class paint_seen : public QObject {
public:
    explicit paint_seen(QWidget* widget) { widget->installEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            seen = true;
        return false;
    }
};

// Milliseconds from choosing page on the analysis tabs to the first paint of shown, and (when
// filled is given) on to filled() holding.
template <class Filled> std::pair<double, double> visit(QWidget* page, QWidget* shown, Filled filled) {
    paint_seen watch(shown);
    QElapsedTimer t;
    t.start();
    f_fxd->pc_redfxd->setCurrentWidget(page);
    while (!watch.seen && t.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double first = t.nsecsElapsed() / 1e6;
    while (!filled() && t.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return {first, t.nsecsElapsed() / 1e6};
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir home;
    copy_tree(QStringLiteral(RUDE8ZOZU_DATA_DIR), home.path());
    qputenv("RUDE8ZOZU_HOME", home.path().toLocal8Bit());
    create_program_forms();
    f_main->resize(1600, 1000);
    f_main->show();
    QCoreApplication::processEvents();
    f_main->n_fxd->trigger();
    QCoreApplication::processEvents();

    // The floor: back to the page shown when the module opened, already visited.
    QWidget* first_page = f_fxd->pc_redfxd->currentWidget();
    f_fxd->pc_redfxd->setCurrentWidget(f_fxd->ts_hns);
    QCoreApplication::processEvents();
    const double floor = visit(first_page, first_page, [] { return true; }).first;
    const auto [frame, filled] = visit(f_fxd->ts_zbpxz, f_fxd->tv_zbpxz->viewport(),
                                       [] { return !f_zbpxz_fxd->windowTitle().isEmpty(); });
    std::printf("first visit to 指标剖析: its first frame %.1f ms, the viewer filled %.1f ms; "
                "a visited page's first frame %.1f ms (goal: the first frame under 200 ms)\n",
                frame, filled, floor);
    free_program_forms();
    return 0;
}

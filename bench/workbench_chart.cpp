// Cost of the workbench line chart on the keno history, offscreen: one fill of z_hz with a paint
// of the chart, one scroll step with a paint, and one zoom step with a paint, beside the floor of
// a paint alone. Goals: a fill under 20 ms, a scroll or zoom step under 16 ms.
//
// Usage: workbench_chart [history.csv]

#include "trend/ui/workbench_chart.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <cstdio>
#include <string>

#include "core/draw/cp_styles.h"
#include "core/globals.h"
#include "formula/globals.h"
#include "keno_history.h"
#include "timing.h"
#include "widgets/ftc_chart_view.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int records = use_keno_history(argc, argv);
    if (records < 1)
        return 1;

    workbench_chart chart(zbzhfx_chart_names, nullptr);
    chart.resize(1280, 600);
    chart.show();
    QImage frame(chart.size(), QImage::Format_RGB32);
    auto paint = [&] {
        // The chart lays itself out again from the event loop before it is painted on screen; the
        // paint of the window itself is left out, as the render below is that paint.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QPainter painter(&frame);
        chart.view->render(&painter);
    };
    std::printf("keno history: %d draws\n", records);
    // The floor: the same paint with nothing changed.
    chart.fill("z_hz", QStringLiteral("z_hz的走势图"));
    const double floor = ms_per_call(paint);
    std::printf("floor, a paint of the filled chart: %.2f ms\n", floor);
    const double fill = ms_per_call([&] {
        chart.fill("z_hz", QStringLiteral("z_hz的走势图"));
        paint();
    });
    std::printf("fill of z_hz with a paint: %.2f ms\n", fill);
    chart.show_bars->click();
    const double both = ms_per_call([&] {
        chart.fill("z_hz", QStringLiteral("z_hz的走势图"));
        paint();
    });
    std::printf("the same with the amplitude bars: %.2f ms\n", both);
    int step = 0;
    const double scroll = ms_per_call([&] {
        chart.scroll_bar->setValue(chart.scroll_bar->maximum() / 2 + (step++ % 2 ? 1 : -1));
        paint();
    });
    std::printf("scroll step with a paint: %.2f ms\n", scroll);
    const double zoom = ms_per_call([&] {
        (step++ % 2 ? chart.smaller : chart.larger)->click();
        paint();
    });
    std::printf("zoom step with a paint: %.2f ms\n", zoom);
    return 0;
}

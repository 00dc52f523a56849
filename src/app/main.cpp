/*
 * Starts the program: a splash covers the making of the forms, then the event loop runs, and the
 * forms are freed on the failing path as well as the normal one.
 */
#include <chrono>
#include <exception>

#include "app/application.h"
#include "app/main_window.h"
#include "app/program_block.h"
#include "app/startup_time.h"
#include "widgets/splash.h"

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    rude8zozu_application app(argc, argv);
    f_runpic = new Tf_runpic;
    f_runpic->show_now();
    try {
        create_program_forms();
    } catch (const std::exception& e) {
        // The splash goes first so that it does not cover the error box.
        delete f_runpic;
        show_error_box(QString::fromStdString(e.what()));
        free_program_forms();
        return 1;
    }
    delete f_runpic;
    if (app.arguments().contains(QStringLiteral("--startup-time")))
        report_startup_time(f_main, started);
    f_main->show();
    int result = app.exec();
    free_program_forms();
    return result;
}

#include "app/application.h"
#include "app/main_window.h"

#include <exception>

int main(int argc, char** argv) {
    rude8zozu_application app(argc, argv);
    try {
        init_data_folder();
    } catch (const std::exception& e) {
        show_error_box(QString::fromStdString(e.what()));
        return 1;
    }
    Tf_main f_main;
    f_main.show();
    return app.exec();
}

#include "app/main_window.h"

Tf_main::Tf_main(QWidget* parent) : QMainWindow(parent) {
    setObjectName("f_main");
    setWindowTitle(QStringLiteral("北京快乐8分析工作台"));
    resize(1024, 700);
}

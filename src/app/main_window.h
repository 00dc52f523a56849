// The main window: hosts the module forms, the menus and the status lines.
#pragma once

#include <QMainWindow>

class Tf_main : public QMainWindow {
    Q_OBJECT
public:
    explicit Tf_main(QWidget* parent = nullptr);
};

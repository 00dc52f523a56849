// The application object: the one place where engine errors reach the user.
#pragma once

#include <QApplication>
#include <QTranslator>
#include <functional>

class rude8zozu_application : public QApplication {
    Q_OBJECT
public:
    rude8zozu_application(int& argc, char** argv);
    // Every event goes through here; an engine error abandons the operation and is shown.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    QTranslator qt_translator;
};

// Shows an error message box with the program's title.
void show_error_box(const QString& text);
// While set, show_error_box hands the text to the hook instead of showing a box (tests).
void set_error_box_hook(std::function<void(const QString&)> hook);

// Chooses and prepares the data folder (app_dir) next to the shipped data of the executable.
void init_data_folder();

// The main window's part in the program's look: the chart look applied to the registered charts
// and the skin menu items.

#include <QFileDialog>

#include "app/main_window.h"
#include "core/globals.h"
#include "widgets/chart_look.h"
#include "widgets/skins.h"
#include "widgets/sound.h"

void Tf_main::apply_chart_set() {
    apply_chart_look();
}

void Tf_main::n_changeskinClick() {
    play_sound("sound/mousedown.wav");
    change_skin();
}

void Tf_main::n_forbiddenskinClick() {
    play_sound("sound/mousedown.wav");
    forbid_skin();
}

void Tf_main::N16Click() {
    play_sound("sound/mousedown.wav");
    QString file = QFileDialog::getOpenFileName(this, QStringLiteral("载入"), QString::fromStdString(app_dir),
                                                QStringLiteral("皮肤文件(*.skn)"));
    if (!file.isEmpty())
        load_skin_file(file.toStdString());
}

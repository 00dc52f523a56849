#include "widgets/sound.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <map>

#include "core/globals.h"
#include "core/text/atomic_file.h"

void play_sound(const std::string& relative) {
    std::string path = app_dir + relative;
    if (!file_exists(path) || QMediaDevices::defaultAudioOutput().isNull())
        return;
    // One effect per file, kept for the run: loading a .wav again on every click would lag.
    static std::map<std::string, QSoundEffect*> effects;
    QSoundEffect*& effect = effects[path];
    if (!effect) {
        effect = new QSoundEffect(QCoreApplication::instance());
        effect->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    }
    effect->play();
}

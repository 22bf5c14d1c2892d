#include "qt_sound.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QString>
#include <QUrl>

namespace tavorel {

QtSound::QtSound() = default;
QtSound::~QtSound() = default;

QSoundEffect& QtSound::EffectFor(const std::string& path, const QAudioDevice& output) {
    auto found = effects_.find(path);
    if (found == effects_.end()) {
        auto effect = std::make_unique<QSoundEffect>(output);
        effect->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
        found = effects_.emplace(path, std::move(effect)).first;
    }
    QSoundEffect& effect = *found->second;
    if (effect.audioDevice() != output) effect.setAudioDevice(output);
    return effect;
}

void QtSound::Play(const std::string& path) {
    if (path.empty() || !QFileInfo(QString::fromStdString(path)).isFile()) return;
    // Without an output Qt warns for every effect made and every play, so none is made; asked
    // each time, since a device may come later.
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull()) return;
    // One sound at a time, the newest winning, as the system's own feedback sounds behave.
    for (const auto& [other, effect] : effects_) {
        if (effect->isPlaying()) effect->stop();
    }
    EffectFor(path, output).play();
}

}  // namespace tavorel

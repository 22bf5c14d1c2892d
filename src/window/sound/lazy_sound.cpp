#include "lazy_sound.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

#include "sound_module.h"

namespace tavorel {

LazySound::LazySound()
    : LazySound({QCoreApplication::applicationDirPath() +
                     QStringLiteral("/" TAVOREL_SOUND_MODULE_FROM_PROGRAM),
                 QStringLiteral(TAVOREL_SOUND_MODULE_BUILT)}) {}

LazySound::LazySound(std::vector<QString> modulePaths) : modulePaths_(std::move(modulePaths)) {}

// The module stays loaded (QLibrary never unloads on destruction), so the player's code is
// still there while the player is destroyed.
LazySound::~LazySound() = default;

void LazySound::Play(const std::string& path) {
    if (path.empty() || !QFileInfo(QString::fromStdString(path)).isFile()) return;
    if (!tried_) LoadPlayer();
    if (player_) player_->Play(path);
}

void LazySound::LoadPlayer() {
    tried_ = true;
    for (const QString& modulePath : modulePaths_) {
        if (!QFileInfo(modulePath).isFile()) continue;
        QLibrary module(modulePath);
        const auto make = reinterpret_cast<MakeSoundPlayer>(module.resolve(kMakeSoundPlayerSymbol));
        if (!make) continue;
        make(&player_);
        if (player_) return;
    }
}

}  // namespace tavorel

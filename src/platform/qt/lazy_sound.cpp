/*
 * Passes sounds to a player that LazyModule makes on demand. Play checks the file before it asks
 * for the player, so a path with nothing to play never triggers the load.
 */
#include "lazy_sound.h"

#include <QFileInfo>

#include "core/services/sound_module.h"

namespace tavorel {

LazySound::LazySound()
    : LazySound(ModulePlaces(TAVOREL_SOUND_MODULE_FROM_PROGRAM, TAVOREL_SOUND_MODULE_BUILT)) {}

LazySound::LazySound(std::vector<QString> modulePaths)
    : player_(std::move(modulePaths), kMakeSoundPlayerSymbol) {}

LazySound::~LazySound() = default;

void LazySound::Play(const std::string& path) {
    if (path.empty() || !QFileInfo(QString::fromStdString(path)).isFile()) return;
    if (Sound* player = player_.Get()) player->Play(path);
}

QString LazySound::LoadPlayer() { return player_.Load(); }

}  // namespace tavorel

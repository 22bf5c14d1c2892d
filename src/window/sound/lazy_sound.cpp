/*
 * Finds the sound module on disk, loads it at the first sound that has a file, and passes sounds
 * on to the player it makes. Play checks the file, then lets LoadPlayer do its single search, then
 * uses player_ if there is one. The tried_ flag makes later calls reuse the first outcome, success
 * or failure.
 */
#include "lazy_sound.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include "sound_module.h"

namespace tavorel {

namespace {

std::vector<QString> ModulePlaces() {
    std::vector<QString> places{
        QDir::cleanPath(QCoreApplication::applicationDirPath() +
                        QStringLiteral("/" TAVOREL_SOUND_MODULE_FROM_PROGRAM))};
#ifdef TAVOREL_SOUND_MODULE_BUILT
    // Added last, so that the module found relative to the program is preferred.
    places.push_back(QStringLiteral(TAVOREL_SOUND_MODULE_BUILT));
#endif
    return places;
}

}  // namespace

LazySound::LazySound() : LazySound(ModulePlaces()) {}

LazySound::LazySound(std::vector<QString> modulePaths) : modulePaths_(std::move(modulePaths)) {}

// The module stays loaded (QLibrary never unloads on destruction), so the player's code is
// still there while the player is destroyed.
LazySound::~LazySound() = default;

void LazySound::Play(const std::string& path) {
    if (path.empty() || !QFileInfo(QString::fromStdString(path)).isFile()) return;
    (void)LoadPlayer();
    if (player_) player_->Play(path);
}

QString LazySound::LoadPlayer() {
    if (tried_) return playerModule_;
    // Set before the search, so that a search that finds nothing is not repeated at each sound.
    tried_ = true;
    for (const QString& modulePath : modulePaths_) {
        if (!QFileInfo(modulePath).isFile()) continue;
        QLibrary module(modulePath);
        // resolve loads the library if needed and gives null when the library or the symbol is not
        // to be had; the next path is then tried.
        const auto make = reinterpret_cast<MakeSoundPlayer>(module.resolve(kMakeSoundPlayerSymbol));
        if (!make) continue;
        make(&player_);
        // The path is recorded only once a player exists, so a non-empty playerModule_ means that
        // sounds can play.
        if (player_) {
            playerModule_ = modulePath;
            break;
        }
    }
    return playerModule_;
}

}  // namespace tavorel

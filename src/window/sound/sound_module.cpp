// The module that the program loads at its first sound (see LazySound): Qt Multimedia, with
// PulseAudio under it, then comes into the process only when a sound is played.

#include "core/services/sound_module.h"

#include <QtGlobal>
#include <memory>
#include <type_traits>

#include "qt_sound.h"

extern "C" Q_DECL_EXPORT void tavorel_make_sound_player(std::unique_ptr<tavorel::Sound>* player) {
    *player = std::make_unique<tavorel::QtSound>();
}

// Checked here, so that a change of the function's type cannot leave the loader calling it
// with other arguments.
static_assert(std::is_same_v<decltype(&tavorel_make_sound_player), tavorel::MakeSoundPlayer>);

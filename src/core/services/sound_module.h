#pragma once

// What the sound player module offers the program that loads it: one function, looked up by
// name, that makes the player. The program and the module are built together, by the same
// compiler, so a C++ object may cross between them.

#include <memory>

#include "core/services/window_services.h"

namespace tavorel {

// Puts a new player in `player`.
using MakeSoundPlayer = void (*)(std::unique_ptr<Sound>* player);

inline constexpr char kMakeSoundPlayerSymbol[] = "tavorel_make_sound_player";

}  // namespace tavorel

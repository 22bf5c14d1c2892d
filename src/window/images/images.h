#pragma once

#include <QIcon>

// The program's icon and the pictures of the window's graphical buttons. Each icon holds
// every size drawn for it, at 1x and 2x, so that Qt picks a hand-drawn size where one exists
// instead of scaling another.
namespace tavorel::images {

// The program's icon: 16, 32 and 48 pixels.
[[nodiscard]] QIcon WindowIcon();
// "Sons" while up, sounds on: 29 x 30 pixels.
[[nodiscard]] QIcon SoundsOn();
// "Sons" while down, sounds off: 16 and 32 pixels.
[[nodiscard]] QIcon SoundsOff();
// "&Vérifier", the Properties sheet: 32 pixels.
[[nodiscard]] QIcon Properties();
// "Modifier Attributs": 32 pixels.
[[nodiscard]] QIcon Attributes();
// "&Modifier Date/Heure": 16 and 32 pixels.
[[nodiscard]] QIcon DateTime();
// "&Quitter": 32 and 42 x 41 pixels.
[[nodiscard]] QIcon Quit();
// Reset to today's date: 16 pixels.
[[nodiscard]] QIcon Today();

}  // namespace tavorel::images

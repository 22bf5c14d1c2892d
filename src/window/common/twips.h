#pragma once

// The window's places and sizes are in twips: 15 twips make a pixel at 96 dots per inch. Qt
// works in device-independent pixels and scales them to the screen, so a twip is a fifteenth
// of a logical pixel here.

#include <QRect>
#include <QWidget>

namespace tavorel {

[[nodiscard]] constexpr int TwipsToPixels(int twips) { return (twips + 7) / 15; }

inline void PlaceInTwips(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                              TwipsToPixels(height)));
}

}  // namespace tavorel

#pragma once

#include <QProxyStyle>

namespace tavorel {

// The window's picture buttons as the desktop style draws them, with two differences: the
// letter after « & » in a caption is always underlined, not only while Alt is held (Windows
// hides it until then unless the user asked otherwise), and a caption under its picture sits
// low enough in the button for that underline to fit: the common layout leaves the caption of
// a 49-pixel button no room below its baseline and cuts the line off.
class AccessKeyStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

}  // namespace tavorel

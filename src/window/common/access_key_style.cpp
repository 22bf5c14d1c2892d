/*
 * Draws the label of tool buttons whose caption stands under their picture, and leaves other
 * controls to the underlying style. styleHint switches the underline of access keys on, and
 * drawControl lays out such a button itself so that the line has room, with IconMode choosing the
 * picture's variant.
 */
#include "common/access_key_style.h"

#include <QPainter>
#include <QStyleOptionToolButton>

namespace tavorel {
namespace {

// Disabled is tested first, so a greyed button does not light up under the mouse; hovering counts
// only on auto-raise buttons.
QIcon::Mode IconMode(const QStyleOptionToolButton& button) {
    if (!(button.state & QStyle::State_Enabled)) return QIcon::Disabled;
    if ((button.state & QStyle::State_MouseOver) && (button.state & QStyle::State_AutoRaise)) {
        return QIcon::Active;
    }
    return QIcon::Normal;
}

}  // namespace

int AccessKeyStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                              QStyleHintReturn* returnData) const {
    if (hint == SH_UnderlineShortcut) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void AccessKeyStyle::drawControl(ControlElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
    // The cast gives null for an option of another type, so button is tested before its fields are
    // read.
    if (element != CE_ToolButtonLabel || button == nullptr ||
        button->toolButtonStyle != Qt::ToolButtonTextUnderIcon || button->text.isEmpty() ||
        button->icon.isNull() || (button->features & QStyleOptionToolButton::Arrow)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    QRect rect = button->rect;
    // Shifted before the two rectangles are cut from it, so picture and caption move together.
    if (button->state & (State_Sunken | State_On)) {
        rect.translate(proxy()->pixelMetric(PM_ButtonShiftHorizontal, button, widget),
                       proxy()->pixelMetric(PM_ButtonShiftVertical, button, widget));
    }
    painter->save();
    painter->setFont(button->font);
    // The caption's whole line, its descent (where the underline lies) included, at the bottom;
    // the picture centred in what is left above it.
    const int lineHeight = QFontMetrics(button->font).height();
    // QRect::bottom() is top + height - 1, hence the + 1: in a 49-pixel button from 0 with a
    // 15-pixel line, the caption takes 34 to 48 and the picture 0 to 33.
    const QRect captionRect(rect.left(), rect.bottom() - lineHeight + 1, rect.width(), lineHeight);
    const QRect pictureRect(rect.left(), rect.top(), rect.width(), captionRect.top() - rect.top());
    const QIcon::State state = (button->state & State_On) ? QIcon::On : QIcon::Off;
    const QPixmap picture = button->icon.pixmap(
        button->iconSize, painter->device()->devicePixelRatio(), IconMode(*button), state);
    proxy()->drawItemPixmap(painter, pictureRect, Qt::AlignCenter, picture);
    proxy()->drawItemText(painter, captionRect, Qt::AlignCenter | Qt::TextShowMnemonic,
                          button->palette, (button->state & State_Enabled) != 0, button->text,
                          QPalette::ButtonText);
    painter->restore();
}

}  // namespace tavorel

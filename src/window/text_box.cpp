#include "text_box.h"

#include <QFontMetrics>
#include <algorithm>

namespace tavorel {

void TextBox::SetTypingLimit(int limit) {
    typingLimit_ = limit;
    setMaxLength(std::max(limit, static_cast<int>(QLineEdit::text().size())));
}

void TextBox::SetShrinkToFit(bool shrink) {
    shrinkToFit_ = shrink;
    fullPointSize_ = font().pointSizeF();
}

void TextBox::setText(const QString& text) {
    if (QLineEdit::text() == text) return;
    if (shrinkToFit_) {
        // The room the box leaves its text: its width less its frame and the text's margins.
        const int room = width() - 8;
        QFont fitted = font();
        fitted.setPointSizeF(fullPointSize_);
        constexpr double kSmallest = 5.5;
        while (QFontMetrics(fitted).horizontalAdvance(text) > room &&
               fitted.pointSizeF() > kSmallest) {
            fitted.setPointSizeF(fitted.pointSizeF() - 0.5);
        }
        setFont(fitted);
    }
    // QLineEdit cuts a text to its limit; raised first, lowered after, it cuts nothing.
    const int limit = std::max(typingLimit_, static_cast<int>(text.size()));
    if (limit > maxLength()) setMaxLength(limit);
    QLineEdit::setText(text);
    if (limit < maxLength()) setMaxLength(limit);
}

}  // namespace tavorel

#include "text_box.h"

#include <QFontMetrics>
#include <algorithm>
#include <utility>

namespace tavorel {

void TextBox::setText(const QString& text) {
    if (deferred_) {
        source_.reset();
        pendingText_ = text;
        pending_ = true;
        return;
    }
    Show(text);
}

void TextBox::setTextFrom(std::shared_ptr<const TextSource> source, int part) {
    if (!deferred_) return Show(source->Text(part));
    source_ = std::move(source);
    sourcePart_ = part;
    pending_ = true;
}

QString TextBox::text() const {
    if (!pending_) return QLineEdit::text();
    if (source_) {
        pendingText_ = source_->Text(sourcePart_);
        source_.reset();
    }
    return pendingText_;
}

void TextBox::SetTypingLimit(int limit) {
    typingLimit_ = limit;
    setMaxLength(std::max(limit, static_cast<int>(QLineEdit::text().size())));
}

void TextBox::SetShrinkToFit(bool shrink) {
    shrinkToFit_ = shrink;
    fullPointSize_ = font().pointSizeF();
}

void TextBox::Show(const QString& text) {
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

void TextBox::SetDeferred(bool deferred) {
    if (!deferred) Flush();
    deferred_ = deferred;
}

void TextBox::Flush() {
    if (!pending_) return;
    const QString latest = text();
    pending_ = false;
    Show(latest);
}

}  // namespace tavorel

#include "text_box.h"

namespace tavorel {

void TextBox::setText(const QString& text) {
    if (deferred_) {
        pendingText_ = text;
        pending_ = true;
        return;
    }
    if (QLineEdit::text() != text) QLineEdit::setText(text);
}

void TextBox::SetDeferred(bool deferred) {
    if (!deferred) Flush();
    deferred_ = deferred;
}

void TextBox::Flush() {
    if (!pending_) return;
    pending_ = false;
    if (QLineEdit::text() != pendingText_) QLineEdit::setText(pendingText_);
}

}  // namespace tavorel

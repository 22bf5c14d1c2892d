#include "common/text_box.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QTimer>
#include <QValidator>
#include <algorithm>

namespace tavorel {

// Every change of the text passes here, whatever brought it (a key, the clipboard, a drop, an
// accessibility client); one the box refuses is undone by QLineEdit itself. QLineEdit's own
// maximum length would cut the text instead, so the box leaves it at its largest.
class LengthCheck : public QValidator {
  public:
    explicit LengthCheck(TextBox* box) : QValidator(box), box_(box) {}
    State validate(QString& input, int& /*position*/) const override {
        return box_->Takes(input) ? Acceptable : Invalid;
    }

  private:
    TextBox* box_;
};

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) { setValidator(new LengthCheck(this)); }

void TextBox::SetTypingLimit(int limit) {
    typingLimit_ = limit;
    allowed_ = std::max(limit, static_cast<int>(QLineEdit::text().size()));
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
    allowed_ = std::max(typingLimit_, static_cast<int>(text.size()));
    settingByCode_ = true;
    QLineEdit::setText(text);
    settingByCode_ = false;
}

// A key that adds a character past the limit is not taken, as a full box takes none; a paste
// by the keyboard is a paste.
void TextBox::keyPressEvent(QKeyEvent* event) {
    typing_ = !event->matches(QKeySequence::Paste);
    QLineEdit::keyPressEvent(event);
    typing_ = false;
}

void TextBox::inputMethodEvent(QInputMethodEvent* event) {
    typing_ = true;
    QLineEdit::inputMethodEvent(event);
    typing_ = false;
}

bool TextBox::Takes(const QString& text) {
    if (settingByCode_ || text.size() <= allowed_) return true;
    if (!typing_ && onRefused_ && !refusalPending_) {
        refusalPending_ = true;
        QTimer::singleShot(0, this, [this] {
            refusalPending_ = false;
            onRefused_();
        });
    }
    return false;
}

}  // namespace tavorel

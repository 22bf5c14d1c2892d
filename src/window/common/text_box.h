#pragma once

#include <QLineEdit>
#include <functional>

namespace tavorel {

// The window's text boxes. A text that is already there is not laid out again.
//
// setText and clear hide QLineEdit's: Form1 calls them through TextBox.
class TextBox : public QLineEdit {
  public:
    explicit TextBox(QWidget* parent = nullptr);

    void setText(const QString& text);
    void clear() { setText(QString()); }

    // The most characters the user may give the box. A text set by the program is never cut to
    // it: the box holds whatever the program puts there, and the user's limit is then the
    // longer of the two. Typing stops at the limit; a longer text pasted, dropped or set by a
    // screen reader is refused whole, never cut (a date cut short can read as another date),
    // and the box keeps what it had.
    void SetTypingLimit(int limit);
    // Runs once the event that brought a refused text has ended, so that a message shown then
    // does not interrupt the box's own editing.
    void SetOnRefused(std::function<void()> onRefused) { onRefused_ = std::move(onRefused); }

    // A narrow box whose text may outgrow it (the file count of a large folder) takes a smaller
    // font rather than hide the text's first digits.
    void SetShrinkToFit(bool shrink);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

  private:
    friend class LengthCheck;
    // Whether the box takes `text` as its new text, told by its check of every change.
    [[nodiscard]] bool Takes(const QString& text);

    int typingLimit_ = 32767;
    int allowed_ = 32767;
    bool settingByCode_ = false;
    bool typing_ = false;
    bool refusalPending_ = false;
    std::function<void()> onRefused_;
    bool shrinkToFit_ = false;
    double fullPointSize_ = 0;
};

}  // namespace tavorel

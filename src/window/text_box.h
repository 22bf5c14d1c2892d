#pragma once

#include <QLineEdit>

namespace tavorel {

// The window's text boxes. A text that is already there is not laid out again.
//
// setText and clear hide QLineEdit's: Form1 calls them through TextBox.
class TextBox : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;

    void setText(const QString& text);
    void clear() { setText(QString()); }

    // The most characters the user may type. A text set by code is never cut to it: the box
    // holds whatever the program puts there, and typing stops at the longer of the two.
    void SetTypingLimit(int limit);

    // A narrow box whose text may outgrow it (the file count of a large folder) takes a smaller
    // font rather than hide the text's first digits.
    void SetShrinkToFit(bool shrink);

  private:
    int typingLimit_ = 32767;
    bool shrinkToFit_ = false;
    double fullPointSize_ = 0;
};

}  // namespace tavorel

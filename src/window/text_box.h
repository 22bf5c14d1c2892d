#pragma once

#include <QLineEdit>

#include "controls/deferred_display.h"

namespace tavorel {

// The window's text boxes. Laying a text out is the costliest part of showing a file, and a
// folder-wide pass shows thousands of files between two paints: while a pass runs, a box keeps
// its latest text and lays it out only when the window is about to paint (Flush). Code reads
// the latest text either way; a text that is already there is not laid out again.
//
// setText, text and clear hide QLineEdit's: Form1 calls them through TextBox.
class TextBox : public QLineEdit, public DeferredDisplay {
  public:
    using QLineEdit::QLineEdit;

    void setText(const QString& text);
    [[nodiscard]] QString text() const { return pending_ ? pendingText_ : QLineEdit::text(); }
    void clear() { setText(QString()); }

    void SetDeferred(bool deferred) override;
    void Flush() override;

    // The most characters the user may type. A text set by code is never cut to it: the box
    // holds whatever the program puts there, and typing stops at the longer of the two.
    void SetTypingLimit(int limit);

    // A narrow box whose text may outgrow it (the file count of a large folder) takes a smaller
    // font rather than hide the text's first digits.
    void SetShrinkToFit(bool shrink);

  private:
    void Show(const QString& text);

    int typingLimit_ = 32767;
    bool deferred_ = false;
    bool shrinkToFit_ = false;
    double fullPointSize_ = 0;
    bool pending_ = false;
    QString pendingText_;
};

}  // namespace tavorel

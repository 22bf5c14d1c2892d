#pragma once

#include <QLineEdit>
#include <memory>

#include "controls/deferred_display.h"

namespace tavorel {

// Texts made only when someone looks at them. A pass shows thousands of files between two
// paints; the texts of a file that no paint and no code looks at need never be made.
class TextSource {
  public:
    virtual ~TextSource() = default;
    // Part `part` of what the source shows, the same text whenever it is asked.
    [[nodiscard]] virtual QString Text(int part) const = 0;
};

// The window's text boxes. Laying a text out is the costliest part of showing a file, and a
// folder-wide pass shows thousands of files between two paints: while a pass runs, a box keeps
// its latest text and lays it out only when the window is about to paint (Flush), and a text
// given by a TextSource is not even made until then or until code reads it. Code reads the
// latest text either way; a text that is already there is not laid out again.
//
// setText, text and clear hide QLineEdit's: Form1 calls them through TextBox.
class TextBox : public QLineEdit, public DeferredDisplay {
  public:
    using QLineEdit::QLineEdit;

    void setText(const QString& text);
    // The text `part` of `source`: at once, or while deferred when it is first read or shown.
    void setTextFrom(std::shared_ptr<const TextSource> source, int part);
    [[nodiscard]] QString text() const;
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
    // The latest text while deferred, made from source_ when first asked for.
    mutable QString pendingText_;
    mutable std::shared_ptr<const TextSource> source_;
    int sourcePart_ = 0;
};

}  // namespace tavorel

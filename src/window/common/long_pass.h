#pragma once

// A folder-wide pass runs inside one click handler. Over many files it must stay visible
// without being entered again: LongPass shows its progress, lets the window paint, and drops
// the user's input until it ends (what comes another way, a screen reader's press, the window
// refuses while its command runs). End it before asking or telling the user anything.
//
// Nothing may cut a pass between two files or destroy a widget it uses: while it runs, the
// close of any window (its close box, Alt+F4, the program's end, which closes the main window)
// is held back and Esc is taken as « Arrêter »; either asks the pass to stop after the file in
// hand (StopAsked, which the pass's progress callback returns), as the pass's own « Arrêter »
// does (LetStop: the one control that still takes the user's clicks). Once the pass has ended and
// its batch is written, the handler takes the close of its own window if it wants to close it
// itself (TakeClose); the closes left are made again when the LongPass goes, from the event
// loop, so the handler should show nothing after that.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

class QProgressBar;

namespace tavorel {

class LongPass : public QObject {
  public:
    LongPass(QProgressBar* progress, int total);
    ~LongPass() override;
    LongPass(const LongPass&) = delete;
    LongPass& operator=(const LongPass&) = delete;

    // Shows the progress and lets events in; false once the pass was asked to stop.
    [[nodiscard]] bool Step(int done);
    [[nodiscard]] bool StopAsked() const { return stopAsked_; }
    void Stop() { stopAsked_ = true; }
    // `button` (its click calling Stop) is shown with the progress and takes the mouse and its
    // keys while the rest of the input is dropped.
    void LetStop(QWidget* button) { stopButton_ = button; }
    // Whether the close of `window` was held back; the caller then closes it itself, and the
    // LongPass will not.
    [[nodiscard]] bool TakeClose(const QWidget* window);
    // Whether the close of `window` was held back, left to be made again.
    [[nodiscard]] bool Closing(const QWidget* window) const;
    // Hides the progress and gives the user's input back (before a report or a question).
    void End();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Hold(QWidget* window);
    [[nodiscard]] bool ForStopButton(QObject* watched, QEvent* event) const;

    QProgressBar* progress_;
    int total_;
    QElapsedTimer sinceStart_;
    QElapsedTimer sinceRepaint_;
    bool filtering_ = false;
    bool stopAsked_ = false;
    std::vector<QPointer<QWidget>> heldCloses_;
    QPointer<QWidget> stopButton_;
};

}  // namespace tavorel

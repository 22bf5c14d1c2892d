#include "common/long_pass.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "controls/answering_wait.h"

namespace tavorel {
namespace {

// Short passes show nothing: a bar that flashes for a tenth of a second only distracts.
constexpr qint64 kShowAfterMs = 250;
constexpr qint64 kRepaintEveryMs = 50;

bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}

}  // namespace

LongPass::LongPass(QProgressBar* progress, int total) : progress_(progress), total_(total) {
    sinceStart_.start();
    sinceRepaint_.start();
}

LongPass::~LongPass() {
    End();
    // From the event loop, once the handler that ran the pass has returned.
    for (const QPointer<QWidget>& window : heldCloses_) {
        if (window) QTimer::singleShot(0, window, [window] { (void)window->close(); });
    }
}

void LongPass::End() {
    if (!filtering_) return;
    filtering_ = false;
    QCoreApplication::instance()->removeEventFilter(this);
    progress_->hide();
    if (stopButton_) stopButton_->hide();
}

bool LongPass::Step(int done) {
    if (stopAsked_) return false;
    if (sinceRepaint_.elapsed() < kRepaintEveryMs) return true;
    sinceRepaint_.restart();
    // The window answers from the first twentieth of a second on (its paints, its timers, the
    // closes it holds back); the bar shows only once the pass lasts.
    if (!filtering_) {
        filtering_ = true;
        QCoreApplication::instance()->installEventFilter(this);
    }
    if (!progress_->isVisible() && sinceStart_.elapsed() >= kShowAfterMs) {
        progress_->setRange(0, total_);
        progress_->raise();
        progress_->show();
        if (stopButton_) stopButton_->show();
    }
    if (progress_->isVisible()) progress_->setValue(done);
    QCoreApplication::processEvents();
    answering_wait::LoopJustRan();
    return !stopAsked_;
}

bool LongPass::TakeClose(const QWidget* window) {
    const auto it = std::find(heldCloses_.begin(), heldCloses_.end(), window);
    if (it == heldCloses_.end()) return false;
    heldCloses_.erase(it);
    return true;
}

bool LongPass::Closing(const QWidget* window) const {
    return std::find(heldCloses_.begin(), heldCloses_.end(), window) != heldCloses_.end();
}

void LongPass::Hold(QWidget* window) {
    stopAsked_ = true;
    if (!Closing(window)) heldCloses_.emplace_back(window);
}

// Input reaches a widget through its window first: a click is let through where it falls on
// the button, a key where the button has the focus.
bool LongPass::ForStopButton(QObject* watched, QEvent* event) const {
    if (stopButton_ == nullptr || !stopButton_->isVisible()) return false;
    if (watched == stopButton_) return true;
    if (qobject_cast<QWindow*>(watched) == nullptr) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: {
            const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            return QApplication::widgetAt(at) == stopButton_;
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            return QApplication::focusWidget() == stopButton_ &&
                   static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape;
        default:
            return false;
    }
}

bool LongPass::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow()) {
            event->ignore();
            Hold(widget);
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && watched->isWidgetType()) {
        // As on a dialog that does not write: Esc closes it, once the pass has stopped.
        QWidget* window = static_cast<QWidget*>(watched)->window();
        if (qobject_cast<QDialog*>(window) != nullptr) Hold(window);
        return true;
    }
    if (IsUserInput(event->type()) && !ForStopButton(watched, event)) return true;
    return QObject::eventFilter(watched, event);
}

}  // namespace tavorel

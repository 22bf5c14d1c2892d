#include "long_pass.h"

#include <QCoreApplication>
#include <QEvent>
#include <QProgressBar>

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
    if (answering_) QCoreApplication::instance()->removeEventFilter(this);
    if (progress_->isVisible()) progress_->hide();
}

void LongPass::Step(int done) {
    if (sinceRepaint_.elapsed() < kRepaintEveryMs) return;
    sinceRepaint_.restart();
    // The window answers from the first twentieth of a second (its paints, its timers), and
    // shows the bar only once the pass lasts.
    if (!answering_) {
        QCoreApplication::instance()->installEventFilter(this);
        answering_ = true;
    }
    if (!progress_->isVisible() && sinceStart_.elapsed() >= kShowAfterMs) {
        progress_->setRange(0, total_);
        progress_->raise();
        progress_->show();
    }
    if (progress_->isVisible()) progress_->setValue(done);
    QCoreApplication::processEvents();
}

bool LongPass::eventFilter(QObject* watched, QEvent* event) {
    if (IsUserInput(event->type())) return true;
    return QObject::eventFilter(watched, event);
}

}  // namespace tavorel

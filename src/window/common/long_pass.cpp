#include "common/long_pass.h"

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
    if (progress_->isVisible()) {
        QCoreApplication::instance()->removeEventFilter(this);
        progress_->hide();
    }
}

void LongPass::Step(int done) {
    if (sinceRepaint_.elapsed() < kRepaintEveryMs) return;
    sinceRepaint_.restart();
    if (!progress_->isVisible()) {
        if (sinceStart_.elapsed() < kShowAfterMs) return;
        QCoreApplication::instance()->installEventFilter(this);
        progress_->setRange(0, total_);
        progress_->raise();
        progress_->show();
    }
    progress_->setValue(done);
    QCoreApplication::processEvents();
}

bool LongPass::eventFilter(QObject* watched, QEvent* event) {
    if (IsUserInput(event->type())) return true;
    return QObject::eventFilter(watched, event);
}

}  // namespace tavorel

#pragma once

// Where one thread's work reaches another through Qt (a finished thread waited for, a call
// queued to an object of the window's thread), these tell ThreadSanitizer so: it cannot see
// Qt's own mutexes, which are futexes of a library built without it, and would report every
// such handover as a race. Nothing at all in any other build.
//
//   HandOver(token)   on the thread whose work is done, before Qt carries it over;
//   TakeOver(token)   on the thread that receives it, before it touches the work;
//   QueueHandedOver(object, call)   both around a call queued to `object`'s thread.

#include <QMetaObject>
#include <QObject>
#include <utility>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace tavorel {

inline void HandOver([[maybe_unused]] const void* token) {
#if defined(__SANITIZE_THREAD__)
    __tsan_release(const_cast<void*>(token));
#endif
}

inline void TakeOver([[maybe_unused]] const void* token) {
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(const_cast<void*>(token));
#endif
}

template <typename Call>
void QueueHandedOver(QObject* object, Call call) {
    HandOver(object);
    QMetaObject::invokeMethod(
        object,
        [object, call = std::move(call)]() mutable {
            TakeOver(object);
            call();
        },
        Qt::QueuedConnection);
}

}  // namespace tavorel

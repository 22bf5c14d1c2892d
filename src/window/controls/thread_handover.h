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

namespace handover {

// One token for every queued call: the call's copy in Qt's queue is written by the sending
// thread after any release made before Qt is asked to queue it, so the release comes from the
// copy itself, once made, and the receiving thread acquires before it reads any of it.
inline const char kQueued = 0;

class Release {
  public:
    Release() { HandOver(&kQueued); }
    Release(const Release& /*other*/) { HandOver(&kQueued); }
    Release(Release&& /*other*/) noexcept { HandOver(&kQueued); }
    Release& operator=(const Release&) = delete;
    Release& operator=(Release&&) = delete;
    ~Release() = default;
};

template <typename Call>
class QueuedCall {
  public:
    explicit QueuedCall(Call call) : call_(std::move(call)) {}
    void operator()() {
        TakeOver(&kQueued);
        call_();
    }

  private:
    Call call_;
    Release release_;  // last, so that its copy is the last write of the call's copy
};

}  // namespace handover

template <typename Call>
void QueueHandedOver(QObject* object, Call call) {
    HandOver(object);  // for a thread that waits for this one to end, then takes over `object`
    QMetaObject::invokeMethod(object, handover::QueuedCall<Call>(std::move(call)),
                              Qt::QueuedConnection);
}

}  // namespace tavorel

#pragma once

namespace tavorel {

// What a control shows that may wait for the window's next paint while a folder-wide pass runs
// through thousands of files between two paints. Code sees the control's state at once either
// way; only the drawing work waits.
class DeferredDisplay {
  public:
    virtual ~DeferredDisplay() = default;
    virtual void SetDeferred(bool deferred) = 0;
    // Brings what is shown up to date; the window is about to paint.
    virtual void Flush() = 0;
};

}  // namespace tavorel

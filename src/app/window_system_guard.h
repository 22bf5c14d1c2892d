#pragma once

#include <QtGlobal>

namespace tavorel {

// Held while the application object is built. Where Qt can reach no window system (no display,
// a display that refuses the connection, a platform plugin that cannot load) it ends the
// program with an English message and abort(); under the guard the user reads why in French on
// the error output, Qt's own lines after it, and the program ends with status 1. Qt's other
// messages of that time are held back and passed on by Release().
class WindowSystemGuard {
  public:
    WindowSystemGuard();
    ~WindowSystemGuard() { Release(); }
    WindowSystemGuard(const WindowSystemGuard&) = delete;
    WindowSystemGuard& operator=(const WindowSystemGuard&) = delete;

    // Once the application is built: Qt's messages go where they went before.
    void Release();

  private:
    QtMessageHandler previous_;
    bool released_ = false;
};

}  // namespace tavorel

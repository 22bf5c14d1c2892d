#pragma once

#include <functional>
#include <string>

#include "core/services/window_services.h"

namespace tavorel {

// The shell's Properties sheet of a file, owned by the given window (an HWND; null for none).
// Where the shell has none to show (Wine has no such sheet), noSheet is called with the path
// instead; the shell's own failure box is not shown, since it would hold the window until
// closed. Made and used on the window's thread.
class Win32PropertiesSheet final : public PropertiesSheet {
  public:
    using NoSheet = std::function<void(const std::string& path)>;
    Win32PropertiesSheet(void* window, NoSheet noSheet);
    ~Win32PropertiesSheet() override;
    Win32PropertiesSheet(const Win32PropertiesSheet&) = delete;
    Win32PropertiesSheet& operator=(const Win32PropertiesSheet&) = delete;

    void Open(const std::string& path) override;

  private:
    void* window_;
    NoSheet noSheet_;
    bool startedCom_;
};

}  // namespace tavorel

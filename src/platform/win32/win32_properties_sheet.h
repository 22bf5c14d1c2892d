#pragma once

#include "core/window_services.h"

namespace tavorel {

// The shell's Properties sheet of a file, owned by the given window (an HWND; null for none).
// Made and used on the window's thread.
class Win32PropertiesSheet final : public PropertiesSheet {
  public:
    explicit Win32PropertiesSheet(void* window);
    ~Win32PropertiesSheet() override;
    Win32PropertiesSheet(const Win32PropertiesSheet&) = delete;
    Win32PropertiesSheet& operator=(const Win32PropertiesSheet&) = delete;

    void Open(const std::string& path) override;

  private:
    void* window_;
    bool startedCom_;
};

}  // namespace tavorel

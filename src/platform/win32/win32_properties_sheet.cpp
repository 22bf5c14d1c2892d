#include "win32_properties_sheet.h"

// After our headers: windows.h's macros (MessageBox, DrawText, ...) must not rename names of ours.
#include <windows.h>
// Build on the types of windows.h.
#include <objbase.h>
#include <shellapi.h>

#include <utility>

#include "system_text.h"

namespace tavorel {

// The sheet comes from shell extensions, which need COM on the calling thread. The window's thread
// normally has it already (Qt starts OLE there), in which case this only counts one more user. It
// is kept for the object's life, not per call: the sheet outlives Open.
Win32PropertiesSheet::Win32PropertiesSheet(void* window, NoSheet noSheet)
    : window_(window),
      noSheet_(std::move(noSheet)),
      startedCom_(
          SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {
}

Win32PropertiesSheet::~Win32PropertiesSheet() {
    if (startedCom_) ::CoUninitialize();
}

void Win32PropertiesSheet::Open(const std::string& path) {
    const auto file = win32::WideFromUtf8(path);
    if (!file) {
        if (noSheet_) noSheet_(path);
        return;
    }

    ::SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_INVOKEIDLIST | SEE_MASK_FLAG_NO_UI;
    info.hwnd = static_cast<HWND>(window_);
    info.lpVerb = L"properties";
    info.lpFile = file->c_str();
    info.nShow = SW_SHOWNORMAL;
    if (!::ShellExecuteExW(&info) && noSheet_) noSheet_(path);
}

}  // namespace tavorel

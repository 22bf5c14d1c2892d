#include <windows.h>

#include "media_file.h"
#include "system_text.h"

namespace tavorel::media {
namespace {

class Win32MediaFile final : public MediaFile {
  public:
    Win32MediaFile(HANDLE handle, std::uint64_t size) : handle_(handle), size_(size) {}
    ~Win32MediaFile() override { CloseHandle(handle_); }
    Win32MediaFile(const Win32MediaFile&) = delete;
    Win32MediaFile& operator=(const Win32MediaFile&) = delete;

    std::optional<std::size_t> ReadAt(std::uint64_t offset, void* into,
                                      std::size_t count) override {
        if (offset >= size_) return 0;
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        const DWORD wanted = count > 0x10000000u ? 0x10000000u : static_cast<DWORD>(count);
        DWORD got = 0;
        if (!ReadFile(handle_, into, wanted, &got, &at)) {
            return GetLastError() == ERROR_HANDLE_EOF ? std::optional<std::size_t>(0)
                                                      : std::nullopt;
        }
        return static_cast<std::size_t>(got);
    }
    std::uint64_t Size() const override { return size_; }

  private:
    HANDLE handle_;
    std::uint64_t size_;
};

}  // namespace

std::unique_ptr<MediaFile> OpenMediaFile(const std::string& utf8Path) {
    const auto wide = win32::WideFromUtf8(utf8Path);
    if (!wide) return nullptr;
    // Others may go on reading, writing and renaming it while the date is read. The right to
    // change its attributes, where the user has it, is only for telling the system to leave
    // its last-access time alone (a time of all ones); the contents are never opened for
    // writing.
    constexpr DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    HANDLE handle = CreateFileW(wide->c_str(), GENERIC_READ | FILE_WRITE_ATTRIBUTES, kShare,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        const ::FILETIME keep{0xFFFFFFFFu, 0xFFFFFFFFu};
        (void)SetFileTime(handle, nullptr, &keep, nullptr);
    } else {
        // Any failure of the first open leads here, not only a refused right, so the second open
        // decides whether the file can be read.
        handle = CreateFileW(wide->c_str(), GENERIC_READ, kShare, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    LARGE_INTEGER size{};
    // Turns away pipes and consoles, which have no size to go by.
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileSizeEx(handle, &size) ||
        size.QuadPart < 0) {
        CloseHandle(handle);
        return nullptr;
    }
    return std::make_unique<Win32MediaFile>(handle, static_cast<std::uint64_t>(size.QuadPart));
}

}  // namespace tavorel::media

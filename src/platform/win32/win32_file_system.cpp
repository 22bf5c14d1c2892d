#include "win32_file_system.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "system_text.h"
#include "system_time.h"

namespace tavorel {
namespace {

FileFailure FailureOf(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return FileFailure::NotFound;
        case ERROR_ACCESS_DENIED:
            return FileFailure::AccessDenied;
        case ERROR_WRITE_PROTECT:
            return FileFailure::ReadOnlyMedium;
        default:
            return FileFailure::Other;
    }
}

FileFailure LastFailure() { return FailureOf(::GetLastError()); }

// A path that is not valid UTF-8 names no file that Windows could hold.
std::optional<std::wstring> SystemPath(const std::string& path) {
    if (path.empty()) return std::nullopt;
    return win32::WideFromUtf8(path);
}

// Drives with removable media would otherwise ask the user, in a box of the system's, to insert a
// disk; the drive list only needs to know that there is none.
class NoCriticalErrorBoxes {
  public:
    NoCriticalErrorBoxes() {
        if (!::SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previous_)) {
            restore_ = false;
        }
    }
    ~NoCriticalErrorBoxes() {
        if (restore_) ::SetThreadErrorMode(previous_, nullptr);
    }
    NoCriticalErrorBoxes(const NoCriticalErrorBoxes&) = delete;
    NoCriticalErrorBoxes& operator=(const NoCriticalErrorBoxes&) = delete;

  private:
    DWORD previous_ = 0;
    bool restore_ = true;
};

class FindHandle {
  public:
    explicit FindHandle(HANDLE handle) : handle_(handle) {}
    ~FindHandle() {
        if (handle_ != INVALID_HANDLE_VALUE) ::FindClose(handle_);
    }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;
    [[nodiscard]] HANDLE get() const { return handle_; }

  private:
    HANDLE handle_;
};

bool EndsWithSeparator(std::wstring_view path) {
    return !path.empty() && (path.back() == L'\\' || path.back() == L'/');
}

// Whole seconds are what the window writes; FAT keeps creation times to 10 ms and its last-write
// times to 2 s, so a difference within that is the medium's rounding, not a refusal.
bool SameWithinTwoSeconds(FILETIME a, FILETIME b) {
    const std::uint64_t x = Ticks(a);
    const std::uint64_t y = Ticks(b);
    return (x > y ? x - y : y - x) <= 2 * static_cast<std::uint64_t>(kTicksPerSecond);
}

}  // namespace

TimesReading Win32FileSystem::ReadTimes(const std::string& path) const {
    const auto wide = SystemPath(path);
    if (!wide) return {FileFailure::NotFound, {}};
    ::WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(wide->c_str(), GetFileExInfoStandard, &data)) {
        return {LastFailure(), {}};
    }
    return {FileFailure::None, FileTimes{win32::FromSystem(data.ftCreationTime),
                                         win32::FromSystem(data.ftLastAccessTime),
                                         win32::FromSystem(data.ftLastWriteTime)}};
}

// FILE_WRITE_ATTRIBUTES is all that SetFileTime needs: the contents are never opened for writing,
// and a read-only file gets its times like any other.
TimesWriting Win32FileSystem::WriteTimes(const std::string& path, const FileTimes& times) {
    const auto fail = [](FileFailure failure) { return TimesWriting{failure, failure}; };
    const auto wide = SystemPath(path);
    if (!wide) return fail(FileFailure::NotFound);

    const HANDLE file =
        ::CreateFileW(wide->c_str(), FILE_WRITE_ATTRIBUTES | FILE_READ_ATTRIBUTES,
                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return fail(LastFailure());

    const ::FILETIME creation = win32::ToSystem(times.creation);
    const ::FILETIME lastAccess = win32::ToSystem(times.lastAccess);
    const ::FILETIME lastWrite = win32::ToSystem(times.lastWrite);
    TimesWriting result;
    if (!::SetFileTime(file, &creation, &lastAccess, &lastWrite)) {
        result = fail(LastFailure());
    } else {
        // Some file systems take the call and drop the creation time without a word (Wine keeps
        // none on Linux disks); the user must not be told it was set.
        ::FILETIME kept{};
        if (::GetFileTime(file, &kept, nullptr, nullptr) &&
            !SameWithinTwoSeconds(win32::FromSystem(kept), times.creation)) {
            result.creation = FileFailure::NotSupported;
        }
    }
    // Closing a handle opened for attributes alone cannot lose data, but a failure there still
    // means the times may not have reached the disk.
    if (!::CloseHandle(file) && result.ok()) result = fail(LastFailure());
    return result;
}

AttributesReading Win32FileSystem::ReadAttributes(const std::string& path) const {
    const auto wide = SystemPath(path);
    if (!wide) return {FileFailure::NotFound, 0};
    const DWORD attributes = ::GetFileAttributesW(wide->c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return {LastFailure(), 0};
    // NORMAL is how the system says "no attribute at all"; it never comes with another bit.
    if (attributes == FILE_ATTRIBUTE_NORMAL) return {FileFailure::None, 0};
    return {FileFailure::None, static_cast<int>(attributes)};
}

FileFailure Win32FileSystem::WriteAttributes(const std::string& path, int value) {
    const auto wide = SystemPath(path);
    if (!wide) return FileFailure::NotFound;
    const DWORD attributes = value == 0 ? FILE_ATTRIBUTE_NORMAL : static_cast<DWORD>(value);
    if (!::SetFileAttributesW(wide->c_str(), attributes)) return LastFailure();
    return FileFailure::None;
}

bool Win32FileSystem::ListFolder(const std::string& path, FolderContents& out) const {
    out = {};
    auto pattern = SystemPath(path);
    if (!pattern) return false;
    if (!EndsWithSeparator(*pattern)) pattern->push_back(L'\\');
    pattern->push_back(L'*');

    ::WIN32_FIND_DATAW entry{};
    const FindHandle find(::FindFirstFileExW(pattern->c_str(), FindExInfoBasic, &entry,
                                             FindExSearchNameMatch, nullptr,
                                             FIND_FIRST_EX_LARGE_FETCH));
    if (find.get() == INVALID_HANDLE_VALUE) {
        // A drive's root holds no "." or "..": an empty one matches nothing at all.
        return ::GetLastError() == ERROR_FILE_NOT_FOUND;
    }
    do {
        const std::wstring_view name = entry.cFileName;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (name != L"." && name != L"..") out.folders.push_back(win32::Utf8FromWide(name));
        } else if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_SYSTEM)) {
            out.files.push_back(win32::Utf8FromWide(name));
        }
    } while (::FindNextFileW(find.get(), &entry));
    if (::GetLastError() != ERROR_NO_MORE_FILES) {
        out = {};
        return false;
    }
    return true;
}

bool Win32FileSystem::IsFolder(const std::string& path) const {
    const auto wide = SystemPath(path);
    if (!wide) return false;
    const DWORD attributes = ::GetFileAttributesW(wide->c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32FileSystem::IsFile(const std::string& path) const {
    const auto wide = SystemPath(path);
    if (!wide) return false;
    const DWORD attributes = ::GetFileAttributesW(wide->c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

// As the classic drive list shows them: "c: [SYSTEME]", or "c:" alone for a drive without a
// label or without a medium.
std::vector<Drive> Win32FileSystem::Drives() const {
    std::wstring roots(64, L'\0');
    for (;;) {
        const DWORD needed =
            ::GetLogicalDriveStringsW(static_cast<DWORD>(roots.size()), roots.data());
        if (needed == 0) return {};
        if (needed < roots.size()) {
            roots.resize(needed);
            break;
        }
        roots.assign(needed + 1, L'\0');
    }

    const NoCriticalErrorBoxes quiet;
    std::vector<Drive> drives;
    for (std::size_t at = 0; at < roots.size();) {
        const std::size_t end = roots.find(L'\0', at);
        const std::wstring root = roots.substr(at, end == std::wstring::npos ? end : end - at);
        at = end == std::wstring::npos ? roots.size() : end + 1;
        if (root.empty()) continue;

        const wchar_t letter = root[0] >= L'A' && root[0] <= L'Z' ? root[0] - L'A' + L'a' : root[0];
        std::wstring display{letter, L':'};
        wchar_t label[MAX_PATH + 1] = {};
        if (::GetVolumeInformationW(root.c_str(), label, MAX_PATH + 1, nullptr, nullptr, nullptr,
                                    nullptr, 0) &&
            label[0] != L'\0') {
            display += L" [";
            display += label;
            display += L']';
        }
        drives.push_back(Drive{win32::Utf8FromWide(root), win32::Utf8FromWide(display)});
    }
    return drives;
}

std::string Win32FileSystem::ProgramFolder() const {
    std::wstring file(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, file.data(), static_cast<DWORD>(file.size()));
        if (length == 0) return {};
        // A full buffer means the name was cut short: try again with more room.
        if (length < file.size()) {
            file.resize(length);
            break;
        }
        file.resize(file.size() * 2);
    }
    const std::size_t separator = file.find_last_of(L"\\/");
    if (separator == std::wstring::npos) return {};
    return win32::Utf8FromWide(std::wstring_view(file).substr(0, separator));
}

DiskKeeping Win32FileSystem::DiskKeepingOf(const std::string& folder) const {
    const auto path = SystemPath(folder);
    if (!path) return {};
    std::wstring volume(MAX_PATH + 1, L'\0');
    if (!GetVolumePathNameW(path->c_str(), volume.data(), static_cast<DWORD>(volume.size()))) {
        return {};
    }
    std::wstring name(MAX_PATH + 1, L'\0');
    if (!GetVolumeInformationW(volume.c_str(), nullptr, 0, nullptr, nullptr, nullptr, name.data(),
                               static_cast<DWORD>(name.size()))) {
        return {};
    }
    name.resize(name.find(L'\0'));
    return {DiskKindFromName(win32::Utf8FromWide(name)), true};
}

}  // namespace tavorel

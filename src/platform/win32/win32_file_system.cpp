#include "win32_file_system.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/time/local_date_time.h"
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
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return FileFailure::DiskFull;
        default:
            return FileFailure::Other;
    }
}

FileFailure LastFailure() { return FailureOf(::GetLastError()); }

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// A full path in the system's long form ("\\?\C:\x", "\\?\UNC\server\share\x"), which
// the system takes letter for letter. The ordinary form loses the dots and spaces that end a
// path's last name: "photo." would be opened as "photo", another file, and "photo " not at all,
// while the folder's listing gives them whole (a disk written by another system, a file made
// through this very form). The separators, "." and ".." are resolved here as the ordinary form
// resolves them, by the letter. A relative path, or one in the long form already, is left to
// the system.
std::wstring LongForm(const std::wstring& path) {
    const bool drive =
        path.size() >= 3 && path[1] == L':' && IsSeparator(path[2]) &&
        ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'));
    const bool share =
        path.size() >= 3 && IsSeparator(path[0]) && IsSeparator(path[1]) && !IsSeparator(path[2]) &&
        !(path.size() >= 4 && IsSeparator(path[3]) && (path[2] == L'?' || path[2] == L'.'));
    if (!drive && !share) return path;
    std::vector<std::wstring_view> names;
    const std::wstring_view rest = std::wstring_view(path).substr(2);
    for (std::size_t at = 0; at < rest.size();) {
        std::size_t end = at;
        while (end < rest.size() && !IsSeparator(rest[end])) ++end;
        const std::wstring_view name = rest.substr(at, end - at);
        // A share's server and name are its root, which ".." does not leave.
        if (name == L".." && names.size() > (share ? 2u : 0u)) {
            names.pop_back();
        } else if (!name.empty() && name != L"." && name != L"..") {
            names.push_back(name);
        }
        at = end + 1;
    }
    if (share && names.size() < 2) return path;
    std::wstring out = drive ? std::wstring(L"\\\\?\\") + path.substr(0, 2) : L"\\\\?\\UNC";
    for (const std::wstring_view name : names) {
        out.push_back(L'\\');
        out += name;
    }
    // "C:\" stays the root; "notes.txt\" stays a folder that is a file.
    if (names.empty() || IsSeparator(path.back())) out.push_back(L'\\');
    return out;
}

// A path that is not WTF-8 names no file that Windows could hold.
std::optional<std::wstring> SystemPath(const std::string& path) {
    if (path.empty()) return std::nullopt;
    auto wide = win32::WideFromWtf8(path);
    if (wide) *wide = LongForm(*wide);
    return wide;
}

// A path from outside (the command line, a drop) as the system reads it: a device's name (NUL,
// COM1) opens the device in any folder.
std::optional<std::wstring> OutsidePath(const std::string& path) {
    if (path.empty()) return std::nullopt;
    return win32::WideFromWtf8(path);
}

class FileHandle {
  public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() {
        if (valid()) ::CloseHandle(handle_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    [[nodiscard]] HANDLE get() const { return handle_; }
    [[nodiscard]] bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    // Closing a handle opened for attributes alone cannot lose data, but a failure there still
    // means a change may not have reached the disk.
    [[nodiscard]] bool Close() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return ::CloseHandle(handle) != 0;
    }

  private:
    HANDLE handle_;
};

// The entry itself, never what a reparse point (a symbolic link, a junction) leads to; a folder
// opens too, so that it is told apart rather than refused. Its contents are never opened.
HANDLE OpenEntry(const std::wstring& path, DWORD access) {
    return ::CreateFileW(
        path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

struct Entry {
    FileFailure failure = FileFailure::None;
    ::BY_HANDLE_FILE_INFORMATION info{};
};

// A reparse point that stands for another file or folder (a symbolic link, a junction, a mount
// point), as opposed to one that is the file itself with its data kept elsewhere (a cloud file
// whose contents are not yet on the disk, a deduplicated file).
bool LeadsElsewhere(DWORD reparseTag) { return IsReparseTagNameSurrogate(reparseTag) != 0; }

// What the open entry is; Replaced for anything but a plain file (a link, a folder, a device).
Entry Inspect(HANDLE file) {
    Entry entry;
    if (!::GetFileInformationByHandle(file, &entry.info)) {
        entry.failure = LastFailure();
        return entry;
    }
    const DWORD attributes = entry.info.dwFileAttributes;
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
        entry.failure = FileFailure::Replaced;
    } else if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        ::FILE_ATTRIBUTE_TAG_INFO tag{};
        if (!::GetFileInformationByHandleEx(file, FileAttributeTagInfo, &tag, sizeof tag) ||
            LeadsElsewhere(tag.ReparseTag)) {
            entry.failure = FileFailure::Replaced;
        }
    }
    return entry;
}

// Why the entry did not open. Wine cannot open a link itself and says it is not there: a link
// it is, whatever took the file's name.
FileFailure OpeningFailure(const std::wstring& path) {
    const FileFailure failure = LastFailure();
    if (failure != FileFailure::NotFound) return failure;
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return FileFailure::Replaced;
    }
    return failure;
}

Entry ReadEntry(const std::string& path) {
    const auto wide = SystemPath(path);
    if (!wide) return {FileFailure::NotFound, {}};
    FileHandle file(OpenEntry(*wide, FILE_READ_ATTRIBUTES));
    if (!file.valid()) return {OpeningFailure(*wide), {}};
    return Inspect(file.get());
}

FileTimes TimesOf(const ::BY_HANDLE_FILE_INFORMATION& info) {
    return {win32::FromSystem(info.ftCreationTime), win32::FromSystem(info.ftLastAccessTime),
            win32::FromSystem(info.ftLastWriteTime)};
}

// NORMAL is how the system says "no attribute at all"; it never comes with another bit.
std::uint32_t AttributesOf(const ::BY_HANDLE_FILE_INFORMATION& info) {
    return info.dwFileAttributes == FILE_ATTRIBUTE_NORMAL ? 0 : info.dwFileAttributes;
}

// The bits a program may set; the others (compressed, sparse, encrypted...) the system keeps.
constexpr DWORD kSettableAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                      FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                      FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_OFFLINE |
                                      FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Wine's ntdll exports its version; Windows' does not.
bool RunningUnderWine() {
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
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

// FAT keeps creation times to 10 ms and its last-write
// times to 2 s, so a difference within that is the medium's rounding, not a refusal.
bool SameWithinTwoSeconds(FILETIME a, FILETIME b) {
    const std::uint64_t x = Ticks(a);
    const std::uint64_t y = Ticks(b);
    return (x > y ? x - y : y - x) <= 2 * static_cast<std::uint64_t>(kTicksPerSecond);
}

// A time past 9999, which a FILETIME holds up to the year 30828 and another system or program
// may have set, is read as unreadable, as on Linux: no box shows it and no undo could put back
// the year a box would show.
FileFailure RangeFailure(const FileTimes& times) {
    const bool inRange = InShownYears(times.creation) && InShownYears(times.lastAccess) &&
                         InShownYears(times.lastWrite);
    return inRange ? FileFailure::None : FileFailure::TimeOutOfRange;
}

}  // namespace

TimesReading Win32FileSystem::ReadTimes(const std::string& path) const {
    const Entry entry = ReadEntry(path);
    if (entry.failure != FileFailure::None) return {entry.failure, {}};
    const FileTimes times = TimesOf(entry.info);
    if (const FileFailure failure = RangeFailure(times); failure != FileFailure::None) {
        return {failure, {}};
    }
    return {FileFailure::None, times};
}

AttributesReading Win32FileSystem::ReadAttributes(const std::string& path) const {
    const Entry entry = ReadEntry(path);
    if (entry.failure != FileFailure::None) return {entry.failure, 0, 0};
    return {FileFailure::None, AttributesOf(entry.info), 0};
}

// The open entry says which file it is (its volume and index) at no cost: a change recorded with
// it can tell, at its undo, a file put in the first one's place. The listing gives none.
FileState Win32FileSystem::ReadState(const std::string& path) const {
    const Entry entry = ReadEntry(path);
    if (entry.failure != FileFailure::None) {
        return {{entry.failure, {}}, {entry.failure, 0, 0}, {}};
    }
    const FileIdentity identity{
        entry.info.dwVolumeSerialNumber,
        (std::uint64_t{entry.info.nFileIndexHigh} << 32) | entry.info.nFileIndexLow};
    const FileTimes times = TimesOf(entry.info);
    const FileFailure range = RangeFailure(times);
    return {{range, range == FileFailure::None ? times : FileTimes{}},
            {FileFailure::None, AttributesOf(entry.info), 0},
            identity,
            entry.info.nNumberOfLinks};
}

// FILE_WRITE_ATTRIBUTES is all that SetFileTime needs: the contents are never opened for writing,
// and a read-only file gets its times like any other. A time left out is passed as no value,
// which the system leaves exactly as it is.
TimesWriting Win32FileSystem::WriteTimes(const std::string& path, const TimesChange& change) {
    const auto fail = [](FileFailure failure) { return TimesWriting{failure, failure}; };
    const auto wide = SystemPath(path);
    if (!wide) return fail(FileFailure::NotFound);
    FileHandle file(OpenEntry(*wide, FILE_WRITE_ATTRIBUTES | FILE_READ_ATTRIBUTES));
    if (!file.valid()) return fail(OpeningFailure(*wide));
    const Entry entry = Inspect(file.get());
    if (entry.failure != FileFailure::None) return fail(entry.failure);

    // A creation time already as asked is not written, so that a disk that cannot keep one
    // (Wine's) does not report a change nobody needed.
    const bool writeCreation =
        change.creation && !(*change.creation == win32::FromSystem(entry.info.ftCreationTime));
    ::FILETIME creation{};
    ::FILETIME lastAccess{};
    ::FILETIME lastWrite{};
    if (writeCreation) creation = win32::ToSystem(*change.creation);
    if (change.lastAccess) lastAccess = win32::ToSystem(*change.lastAccess);
    if (change.lastWrite) lastWrite = win32::ToSystem(*change.lastWrite);
    if (!writeCreation && !change.lastAccess && !change.lastWrite) return {};

    TimesWriting result;
    if (!::SetFileTime(file.get(), writeCreation ? &creation : nullptr,
                       change.lastAccess ? &lastAccess : nullptr,
                       change.lastWrite ? &lastWrite : nullptr)) {
        result = fail(LastFailure());
    } else if (writeCreation) {
        // Some file systems take the call and drop the creation time without a word (Wine keeps
        // none on Linux disks); the user must not be told it was set.
        ::FILETIME kept{};
        if (::GetFileTime(file.get(), &kept, nullptr, nullptr) &&
            !SameWithinTwoSeconds(win32::FromSystem(kept), *change.creation)) {
            result.creation = FileFailure::NotSupported;
        }
    }
    if (!file.Close() && result.ok()) result = fail(LastFailure());
    return result;
}

// The whole value replaces the file's attributes: the command's 0 to 3 clears archive and
// system, an undo's value read before puts them back.
FileFailure Win32FileSystem::WriteAttributes(const std::string& path, std::uint32_t value) {
    const auto wide = SystemPath(path);
    if (!wide) return FileFailure::NotFound;
    FileHandle file(OpenEntry(*wide, FILE_WRITE_ATTRIBUTES | FILE_READ_ATTRIBUTES));
    if (!file.valid()) return OpeningFailure(*wide);
    if (const Entry entry = Inspect(file.get()); entry.failure != FileFailure::None) {
        return entry.failure;
    }
    ::FILE_BASIC_INFO basic{};  // times of 0: left as they are
    basic.FileAttributes = value & kSettableAttributes;
    if (basic.FileAttributes == 0) basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    if (!::SetFileInformationByHandle(file.get(), FileBasicInfo, &basic, sizeof basic)) {
        return LastFailure();
    }
    if (!file.Close()) return LastFailure();
    return FileFailure::None;
}

CreationTimeSupport Win32FileSystem::CanSetCreationTime(const std::string& folder) const {
    (void)folder;
    // Wine takes the call and keeps no creation time on the Linux disks it shows.
    return RunningUnderWine() ? CreationTimeSupport::No : CreationTimeSupport::Yes;
}

// The files' identity stays unknown: the listing does not give it, and asking each file for it
// would open every file of the folder.
std::optional<FolderContents> Win32FileSystem::ListFolder(const std::string& path) const {
    auto pattern = SystemPath(path);
    if (!pattern) return std::nullopt;
    if (!EndsWithSeparator(*pattern)) pattern->push_back(L'\\');
    pattern->push_back(L'*');

    FolderContents out;
    ::WIN32_FIND_DATAW entry{};
    const FindHandle find(::FindFirstFileExW(pattern->c_str(), FindExInfoBasic, &entry,
                                             FindExSearchNameMatch, nullptr,
                                             FIND_FIRST_EX_LARGE_FETCH));
    if (find.get() == INVALID_HANDLE_VALUE) {
        // A drive's root holds no "." or "..": an empty one matches nothing at all.
        if (::GetLastError() == ERROR_FILE_NOT_FOUND) return out;
        return std::nullopt;
    }
    do {
        const std::wstring_view name = entry.cFileName;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // Links to folders (junctions included) stay ways into them.
            if (name != L"." && name != L"..") out.folders.push_back(win32::Wtf8FromWide(name));
        } else if ((entry.dwFileAttributes & FILE_ATTRIBUTE_SYSTEM) == 0 &&
                   ((entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 ||
                    !LeadsElsewhere(entry.dwReserved0))) {
            // A link to a file would have a pass change a file that may lie anywhere. (The
            // listing gives a reparse point's tag in dwReserved0.)
            out.files.push_back({win32::Wtf8FromWide(name), {}});
        }
    } while (::FindNextFileW(find.get(), &entry));
    if (::GetLastError() != ERROR_NO_MORE_FILES) return std::nullopt;
    return out;
}

PathEntry Win32FileSystem::EntryAt(const std::string& path) const {
    const auto wide = OutsidePath(path);
    if (!wide) return {EntryKind::Missing, FileFailure::NotFound, {}};
    // "notes.txt\" names a folder that is a file; Windows would only say the name is wrong.
    std::wstring bare = *wide;
    while (bare.size() > 1 && EndsWithSeparator(bare) && bare[bare.size() - 2] != L':') {
        bare.pop_back();
    }
    if (bare.size() < wide->size() && !EndsWithSeparator(bare)) {
        const DWORD attributes = ::GetFileAttributesW(bare.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            return {EntryKind::NotAFolder, FileFailure::None, {}};
        }
    }
    // Followed through links; a device's name (NUL, COM1) opens the device in any folder.
    FileHandle entry(::CreateFileW(wide->c_str(), FILE_READ_ATTRIBUTES,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!entry.valid()) {
        const FileFailure failure = LastFailure();
        if (failure == FileFailure::NotFound) return {EntryKind::Missing, failure, {}};
        return {EntryKind::Unreachable, failure, {}};
    }
    if (::GetFileType(entry.get()) != FILE_TYPE_DISK) {
        return {EntryKind::Special, FileFailure::None, {}};
    }
    ::BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(entry.get(), &info)) {
        return {EntryKind::Unreachable, LastFailure(), {}};
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return {EntryKind::Folder, FileFailure::None, {}};
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) != 0) {
        return {EntryKind::Special, FileFailure::None, {}};
    }
    // The lists show no link: the file shown is the one the link leads to, in its own folder.
    const DWORD own = ::GetFileAttributesW(wide->c_str());
    if (own == INVALID_FILE_ATTRIBUTES || (own & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        return {EntryKind::File, FileFailure::None, {}};
    }
    std::wstring linked(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size = ::GetFinalPathNameByHandleW(
            entry.get(), linked.data(), static_cast<DWORD>(linked.size()), FILE_NAME_NORMALIZED);
        if (size == 0) return {EntryKind::Unreachable, LastFailure(), {}};
        if (size < linked.size()) {
            linked.resize(size);
            break;
        }
        linked.resize(size);
    }
    // The system's long form ("\\?\C:\x", "\\?\UNC\server\share\x") as the rest of the
    // program names paths ("C:\x", "\\server\share\x").
    const std::wstring_view local = L"\\\\?\\";
    const std::wstring_view share = L"\\\\?\\UNC\\";
    if (linked.starts_with(share)) {
        linked = L"\\\\" + linked.substr(share.size());
    } else if (linked.starts_with(local)) {
        linked.erase(0, local.size());
    }
    return {EntryKind::File, FileFailure::None, win32::Wtf8FromWide(linked)};
}

namespace {

// A folder opened for its identity alone; while the walk holds it, no one can rename it or
// delete it (no FILE_SHARE_DELETE), so it stays where the walk found it.
HANDLE OpenFolderEntry(const std::wstring& path, bool reparsePointItself) {
    return ::CreateFileW(
        path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
        OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | (reparsePointItself ? FILE_FLAG_OPEN_REPARSE_POINT : 0),
        nullptr);
}

struct FolderEntry {
    FileFailure failure = FileFailure::None;
    FileIdentity identity;
};

// The volume's serial number and the folder's file index, or Replaced where the entry is no
// plain folder any more (a link, a junction, a file).
FolderEntry InspectFolder(HANDLE folder, bool mayBeReparsePoint) {
    ::BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(folder, &info)) return {LastFailure(), {}};
    const DWORD attributes = info.dwFileAttributes;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
        (!mayBeReparsePoint && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)) {
        return {FileFailure::Replaced, {}};
    }
    return {FileFailure::None,
            {info.dwVolumeSerialNumber,
             (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow}};
}

bool ListedAsFile(const ::WIN32_FIND_DATAW& entry) {
    return (entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_SYSTEM)) == 0 &&
           ((entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 ||
            !LeadsElsewhere(entry.dwReserved0));
}

}  // namespace

namespace {

// The entries of the folder at `path`, whose identity is `identity`.
TreeFolder ListFolderAt(const std::wstring& path, const FileIdentity& identity) {
    TreeFolder out;
    out.identity = identity;
    std::wstring pattern = path;
    if (!EndsWithSeparator(pattern)) pattern.push_back(L'\\');
    pattern.push_back(L'*');
    ::WIN32_FIND_DATAW entry{};
    const FindHandle find(::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry,
                                             FindExSearchNameMatch, nullptr,
                                             FIND_FIRST_EX_LARGE_FETCH));
    if (find.get() == INVALID_HANDLE_VALUE) {
        if (::GetLastError() != ERROR_FILE_NOT_FOUND) out.failure = LastFailure();
        return out;
    }
    do {
        const std::wstring_view name = entry.cFileName;
        if (name == L"." || name == L"..") continue;
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            if (ListedAsFile(entry)) out.files.push_back({win32::Wtf8FromWide(name), {}});
            continue;
        }
        ListedFolder folder{win32::Wtf8FromWide(name), {}, SubfolderKind::Enter};
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
            LeadsElsewhere(entry.dwReserved0)) {
            // A junction, a folder's symbolic link or a volume mounted there.
            folder.kind = SubfolderKind::Link;
        } else {
            std::wstring sub = path;
            if (!EndsWithSeparator(sub)) sub.push_back(L'\\');
            sub += name;
            const FileHandle opened(OpenFolderEntry(sub, true));
            if (opened.valid()) {
                const FolderEntry inspected = InspectFolder(opened.get(), true);
                folder.identity = inspected.identity;
                if (inspected.identity.known() && inspected.identity.device != out.identity.device)
                    folder.kind = SubfolderKind::OtherDisk;
            }
        }
        out.folders.push_back(std::move(folder));
    } while (::FindNextFileW(find.get(), &entry));
    if (::GetLastError() != ERROR_NO_MORE_FILES) out.failure = LastFailure();
    return out;
}

// A level of a tree opened as the entry itself, checked to be a plain folder and, where
// `wanted` is known, the folder of that identity; its identity, or why not.
FolderEntry OpenLevel(const std::wstring& path, bool top, const FileIdentity& wanted,
                      std::unique_ptr<FileHandle>& handle) {
    handle = std::make_unique<FileHandle>(OpenFolderEntry(path, !top));
    if (!handle->valid()) return {top ? LastFailure() : OpeningFailure(path), {}};
    FolderEntry entry = InspectFolder(handle->get(), top);
    if (entry.failure == FileFailure::None && wanted.known() && !(entry.identity == wanted)) {
        entry.failure = FileFailure::Replaced;
    }
    return entry;
}

// The walk that holds every folder of its route open, as ListTreeFolder holds them while it
// lists: no one can rename or delete them meanwhile, so that the path of each folder gone into
// still goes through the very folders above it, and each level is opened once.
class HeldTreeWalk final : public TreeWalk {
  public:
    explicit HeldTreeWalk(std::string top) : top_(std::move(top)) {}

    TreeFolder ListTop() override {
        TreeFolder out;
        const auto path = SystemPath(top_);
        if (!path) {
            out.failure = FileFailure::NotFound;
            return out;
        }
        Level level{*path, nullptr};
        const FolderEntry entry = OpenLevel(level.path, true, {}, level.handle);
        if (entry.failure != FileFailure::None) {
            out.failure = entry.failure;
            return out;
        }
        out = ListFolderAt(level.path, entry.identity);
        levels_.clear();
        levels_.push_back(std::move(level));
        return out;
    }

    TreeFolder Enter(const ListedFolder& sub) override {
        TreeFolder out;
        if (levels_.empty()) {
            out.failure = FileFailure::Replaced;
            return out;
        }
        Level level{levels_.back().path, nullptr};
        if (!EndsWithSeparator(level.path)) level.path.push_back(L'\\');
        level.path += win32::WideFromWtf8(sub.name).value_or(std::wstring());
        const FolderEntry entry = OpenLevel(level.path, false, sub.identity, level.handle);
        if (entry.failure != FileFailure::None) {
            out.failure = entry.failure;
            return out;
        }
        out = ListFolderAt(level.path, entry.identity);
        if (out.ok()) levels_.push_back(std::move(level));
        return out;
    }

    void Leave() override {
        if (levels_.size() > 1) levels_.pop_back();
    }

  private:
    struct Level {
        std::wstring path;
        std::unique_ptr<FileHandle> handle;
    };
    std::string top_;
    std::vector<Level> levels_;
};

}  // namespace

// Each level of the route is opened by its path, the top as the user chose it, every level
// below as the entry itself: a level that became a junction or a link, or another folder, since
// its parent was listed ends the walk there. The levels stay open while the folder is listed.
TreeFolder Win32FileSystem::ListTreeFolder(const TreeRoute& route) const {
    TreeFolder out;
    auto path = SystemPath(route.top);
    if (!path) {
        out.failure = FileFailure::NotFound;
        return out;
    }
    std::vector<std::unique_ptr<FileHandle>> levels;
    FileIdentity identity;
    for (std::size_t level = 0; level <= route.names.size(); ++level) {
        if (level > 0) {
            if (!EndsWithSeparator(*path)) path->push_back(L'\\');
            *path += win32::WideFromWtf8(route.names[level - 1]).value_or(std::wstring());
        }
        const FileIdentity wanted =
            level < route.identities.size() ? route.identities[level] : FileIdentity{};
        levels.emplace_back();
        const FolderEntry entry = OpenLevel(*path, level == 0, wanted, levels.back());
        if (entry.failure != FileFailure::None) {
            out.failure = entry.failure;
            return out;
        }
        identity = entry.identity;
    }
    return ListFolderAt(*path, identity);
}

std::unique_ptr<TreeWalk> Win32FileSystem::WalkTree(const std::string& top) const {
    return std::make_unique<HeldTreeWalk>(top);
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
        drives.push_back(Drive{win32::Wtf8FromWide(root), win32::Utf8FromWide(display)});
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
    return win32::Wtf8FromWide(std::wstring_view(file).substr(0, separator));
}

DiskKind Win32FileSystem::DiskKindOf(const std::string& folder) const {
    const auto path = OutsidePath(folder);
    if (!path) return DiskKind::Unknown;
    std::wstring volume(MAX_PATH + 1, L'\0');
    if (!GetVolumePathNameW(path->c_str(), volume.data(), static_cast<DWORD>(volume.size()))) {
        return DiskKind::Unknown;
    }
    std::wstring name(MAX_PATH + 1, L'\0');
    if (!GetVolumeInformationW(volume.c_str(), nullptr, 0, nullptr, nullptr, nullptr, name.data(),
                               static_cast<DWORD>(name.size()))) {
        return DiskKind::Unknown;
    }
    name.resize(name.find(L'\0'));
    return DiskKindFromName(win32::Utf8FromWide(name));
}

}  // namespace tavorel

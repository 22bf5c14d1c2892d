#include "hidden_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <random>
#include <string>
#include <unordered_set>
#include <utility>

#include "descriptor.h"
#include "file_failure_from_errno.h"

namespace tavorel {
namespace {

constexpr const char* kListName = ".hidden";

// Adds a slash only where one is missing: "/" and "a" give "/a", "/home" and "a" give "/home/a".
std::string PathIn(const std::string& folder, std::string_view name) {
    std::string path = folder;
    if (path.empty() || path.back() != '/') path += '/';
    path += name;
    return path;
}

// Gives `visit` each line twice: without its line break, for comparing, and with it, for copying.
// "a\n\nb" gives "a", "" and "b", the last with no break in either form; a break at the very end
// starts no further line. The views point into `content` and last only as long as it does.
template <typename Visit>
void ForEachLine(std::string_view content, Visit visit) {
    std::size_t start = 0;
    while (start < content.size()) {
        const std::size_t end = content.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? content.size() : end + 1;
        const std::string_view line =
            content.substr(start, (end == std::string_view::npos ? content.size() : end) - start);
        visit(line, content.substr(start, next - start));
        start = next;
    }
}

// Opens the list for reading only where it is a regular file. Opening a device or a pipe acts
// on it (a watchdog starts, a tape rewinds, a writer waiting on the pipe goes on), whatever the
// flags, and anyone who may write the folder can put one, or a link to one, under the list's
// name: what the name leads to is known first from a descriptor that opens nothing, and only a
// regular file is opened, that very file (not what the name may lead to by then). `followLink`
// says whether a link to a regular file is read. A name that leads elsewhere fails with EACCES,
// an unreadable list; `info` is the status of the file opened.
Descriptor OpenRegularList(int folder, const char* name, bool followLink, struct stat& info) {
    Descriptor found(openat(folder, name, O_PATH | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW)));
    if (!found.valid()) return Descriptor(-1);
    if (fstat(found.get(), &info) != 0) return Descriptor(-1);
    if (!S_ISREG(info.st_mode)) {
        errno = EACCES;
        return Descriptor(-1);
    }
    const std::string opened = "/proc/self/fd/" + std::to_string(found.get());
    return Descriptor(open(opened.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
}

// Reads an opened list; nothing where it is not a regular file.
std::optional<std::string> ReadRegularFile(int fd) {
    // The type can be checked only once the file is open, so callers must open with O_NONBLOCK for
    // a pipe to get as far as this test.
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    std::string content;
    char buffer[8192];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (got == 0) return content;
        content.append(buffer, static_cast<std::size_t>(got));
    }
}

// write may take only part of the content, and the rest goes in the next turn. After false, errno
// is still that of the failed write, which ReplaceList reads at once.
bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t put = write(fd, content.data(), content.size());
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

// The generator is seeded once and shared by all calls. A name may still be taken; O_EXCL in
// ReplaceList finds that out.
std::string TemporaryName() {
    static std::mt19937_64 generator{std::random_device{}()};
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string name = ".hidden.tavorel-";
    for (int i = 0; i < 10; ++i) name += kDigits[generator() % 36];
    return name;
}

// The list as it stands now: whether it is there, the status of the very file read, and what
// it holds. A list that is not a plain file (a link, a pipe) is AccessDenied: renaming over it
// would not write through it, but take its place.
struct ListNow {
    bool exists = false;
    struct stat info {};
    std::string content;
};

FileFailure ReadListNow(int folder, ListNow& now) {
    struct stat entry {};
    if (fstatat(folder, kListName, &entry, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) return FileFailureFromErrno(errno);
        now = {};
        return FileFailure::None;
    }
    if (!S_ISREG(entry.st_mode)) return FileFailure::AccessDenied;
    // Checked again as it is opened: the name may have been given to a pipe meanwhile.
    Descriptor list = OpenRegularList(folder, kListName, false, now.info);
    if (!list.valid()) return FileFailureFromErrno(errno);
    now.exists = true;
    const auto read = ReadRegularFile(list.get());
    if (!read) return FileFailure::AccessDenied;
    now.content = *read;
    return FileFailure::None;
}

bool SameFileUnchanged(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// A new list beside the old one, with its owner and mode; an empty name where it could not be
// made (`failure` says why).
std::string WriteTemporary(int folder, std::string_view content, const ListNow& old,
                           FileFailure& failure) {
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = TemporaryName();
        fd = openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0666);
        if (fd < 0 && errno != EEXIST) {
            failure = FileFailureFromErrnoIn(errno, folder);
            return {};
        }
    }
    if (fd < 0) {
        failure = FileFailure::Other;
        return {};
    }
    Descriptor file(fd);
    int error = 0;
    failure = FileFailure::None;
    if (!WriteAll(file.get(), content)) error = errno;
    if (error == 0 && old.exists) {
        // Root editing a user's folder leaves the list as that user had it. A user who may write
        // the folder of another's list could only put a list of their own in its place.
        if (fchown(file.get(), old.info.st_uid, old.info.st_gid) != 0) {
            if (errno == EPERM) {
                failure = FileFailure::ListOfAnotherUser;
            } else {
                error = errno;
            }
        }
        if (error == 0 && failure == FileFailure::None &&
            fchmod(file.get(), old.info.st_mode & 07777) != 0) {
            error = errno;
        }
    }
    if (error == 0 && failure == FileFailure::None && fsync(file.get()) != 0) error = errno;
    if (close(file.release()) != 0 && error == 0) error = errno;
    if (error != 0 || failure != FileFailure::None) {
        unlinkat(folder, temporary.c_str(), 0);
        if (failure == FileFailure::None) failure = FileFailureFromErrnoIn(error, folder);
        return {};
    }
    return temporary;
}

// Merges the changes into the list as it is now and, where that changes it, writes the result
// beside it and renames it over, so that a reader sees either list whole and a failure leaves
// the old one as it was. Should another program change the list between its reading and the
// renaming, it is read and merged again rather than written over. `written` is the list as it
// then stands.
FileFailure WriteMergedList(int folder, const HiddenListChanges& changes, std::string& written) {
    constexpr int kAttempts = 8;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        ListNow now;
        if (const FileFailure failure = ReadListNow(folder, now); failure != FileFailure::None) {
            return failure;
        }
        std::string merged = HiddenListMerged(now.content, changes);
        if (merged == now.content) {
            written = std::move(merged);
            return FileFailure::None;
        }
        FileFailure failure = FileFailure::None;
        const std::string temporary = WriteTemporary(folder, merged, now, failure);
        if (temporary.empty()) return failure;
        struct stat before {};
        const bool exists = fstatat(folder, kListName, &before, AT_SYMLINK_NOFOLLOW) == 0;
        if (exists != now.exists || (exists && !SameFileUnchanged(before, now.info))) {
            unlinkat(folder, temporary.c_str(), 0);
            continue;
        }
        if (renameat(folder, temporary.c_str(), folder, kListName) != 0) {
            const int error = errno;
            unlinkat(folder, temporary.c_str(), 0);
            return FileFailureFromErrnoIn(error, folder);
        }
        written = std::move(merged);
        return FileFailure::None;
    }
    // Another program rewrites the list faster than it can be merged: it is left to it.
    return FileFailure::Other;
}

std::unordered_set<std::string> NamesOf(std::string_view content) {
    std::unordered_set<std::string> names;
    ForEachLine(content, [&](std::string_view line, std::string_view) { names.emplace(line); });
    return names;
}

}  // namespace

// Compares whole lines, so "a" is not found in "ab\nc".
bool HiddenListHas(std::string_view content, std::string_view name) {
    bool found = false;
    ForEachLine(content, [&](std::string_view line, std::string_view) {
        if (line == name) found = true;
    });
    return found;
}

std::string HiddenListMerged(std::string_view content, const HiddenListChanges& changes) {
    std::unordered_set<std::string_view> shown;
    for (const auto& [name, hidden] : changes) {
        if (!hidden) shown.insert(name);
    }
    std::string result;
    result.reserve(content.size());
    std::unordered_set<std::string_view> present;
    ForEachLine(content, [&](std::string_view line, std::string_view whole) {
        if (shown.contains(line)) return;
        result += whole;
        present.insert(line);
    });
    const bool lineFeedAtEnd = content.empty() || content.back() == '\n';
    if (!lineFeedAtEnd && !result.empty() && result.back() == '\n') result.pop_back();
    for (const auto& [name, hidden] : changes) {
        if (!hidden || !present.insert(name).second) continue;
        if (!result.empty() && result.back() != '\n') result += '\n';
        result += name;
        if (lineFeedAtEnd) result += '\n';
    }
    return result;
}

namespace {

// The folder's list as the file managers read it, a link to a regular file followed; nothing
// where none is readable.
std::optional<std::string> ReadHiddenList(const std::string& folder) {
    const std::string path = PathIn(folder, kListName);
    struct stat info {};
    Descriptor list = OpenRegularList(AT_FDCWD, path.c_str(), true, info);
    if (!list.valid()) return std::nullopt;
    return ReadRegularFile(list.get());
}

}  // namespace

bool IsListedAsHidden(const std::string& folder, std::string_view name) {
    const auto content = ReadHiddenList(folder);
    return content && HiddenListHas(*content, name);
}

// A folder with no readable list is stored as an empty set, so it too is read only once. Later
// questions about the folder are answered from the set.
bool HiddenListReadings::Listed(const std::string& folder, std::string_view name) {
    auto found = lists_.find(folder);
    if (found == lists_.end()) {
        std::unordered_set<std::string> names;
        if (const auto content = ReadHiddenList(folder)) {
            ForEachLine(*content,
                        [&](std::string_view line, std::string_view) { names.emplace(line); });
        }
        found = lists_.emplace(folder, std::move(names)).first;
    }
    return found->second.contains(std::string(name));
}

FileFailure SetListedAsHidden(const std::string& folder, std::string_view name, bool hidden) {
    // A name holding a line break cannot be written as one line of the list.
    if (name.empty() || name.find('\n') != std::string_view::npos) {
        return FileFailure::NotSupported;
    }
    // Nothing to clear where the folder keeps no list, the common case: one call answers it.
    struct stat any {};
    if (!hidden && lstat(PathIn(folder, kListName).c_str(), &any) != 0 && errno == ENOENT) {
        return FileFailure::None;
    }
    Descriptor directory(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.valid()) return FileFailureFromErrno(errno);

    struct stat old {};
    const bool exists = fstatat(directory.get(), kListName, &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT) return FileFailureFromErrno(errno);
    if (exists && !S_ISREG(old.st_mode)) {
        // A link is read as the file managers read it, but writing through it would change a
        // file elsewhere, perhaps not the user's; anything else is no list at all. Only
        // "nothing to do" succeeds.
        struct stat info {};
        Descriptor list = OpenRegularList(directory.get(), kListName, true, info);
        const auto read = list.valid() ? ReadRegularFile(list.get()) : std::nullopt;
        const bool listed = read && HiddenListHas(*read, name);
        return listed == hidden ? FileFailure::None : FileFailure::AccessDenied;
    }
    std::string written;
    return WriteMergedList(directory.get(), {{std::string(name), hidden}}, written);
}

FileFailure HiddenListEdits::Set(const std::string& folder, std::string_view name, bool hidden) {
    if (name.empty() || name.find('\n') != std::string_view::npos) {
        return FileFailure::NotSupported;
    }
    auto found = lists_.find(folder);
    if (found == lists_.end()) {
        Descriptor directory(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!directory.valid()) return FileFailureFromErrno(errno);
        struct stat old {};
        const bool exists = fstatat(directory.get(), kListName, &old, AT_SYMLINK_NOFOLLOW) == 0;
        if (!exists && errno != ENOENT) return FileFailureFromErrno(errno);
        if (exists && !S_ISREG(old.st_mode)) return SetListedAsHidden(folder, name, hidden);
        ListNow now;
        if (const FileFailure failure = ReadListNow(directory.get(), now);
            failure != FileFailure::None) {
            return failure;
        }
        PendingList list;
        list.recorded = NamesOf(now.content);
        list.listed = list.recorded;
        found = lists_.emplace(folder, std::move(list)).first;
    }
    PendingList& list = found->second;
    std::string key(name);
    if (list.listed.contains(key) == hidden) return FileFailure::None;
    if (hidden) {
        list.listed.insert(key);
    } else {
        list.listed.erase(key);
    }
    if (const auto change = list.changeOf.find(key); change != list.changeOf.end()) {
        list.changes[change->second].second = hidden;
    } else {
        list.changeOf.emplace(key, list.changes.size());
        list.changes.emplace_back(std::move(key), hidden);
    }
    return FileFailure::None;
}

HiddenListChanges HiddenListEdits::PendingList::Unrecorded() const {
    HiddenListChanges unrecorded;
    for (const auto& [name, hidden] : changes) {
        if (recorded.contains(name) != hidden) unrecorded.emplace_back(name, hidden);
    }
    return unrecorded;
}

// nullopt means that no list is held for the folder, which differs from false, a held list without
// the name.
std::optional<bool> HiddenListEdits::Listed(const std::string& folder,
                                            std::string_view name) const {
    const auto found = lists_.find(folder);
    if (found == lists_.end()) return std::nullopt;
    return found->second.listed.contains(std::string(name));
}

FileFailure HiddenListEdits::Write(const std::string& folder, PendingList& list) {
    const HiddenListChanges unrecorded = list.Unrecorded();
    if (unrecorded.empty()) return FileFailure::None;
    Descriptor directory(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.valid()) return FileFailureFromErrno(errno);
    std::string written;
    const FileFailure failure = WriteMergedList(directory.get(), unrecorded, written);
    if (failure != FileFailure::None) return failure;
    // What others wrote meanwhile is now part of what the list holds.
    list.recorded = NamesOf(written);
    list.listed = list.recorded;
    list.changes.clear();
    list.changeOf.clear();
    return FileFailure::None;
}

// A failure can be dropped here because Write keeps that folder's changes; WriteAll tries them
// again and reports.
void HiddenListEdits::WriteChanged() {
    for (auto& [folder, list] : lists_) (void)Write(folder, list);
}

BatchEnd HiddenListEdits::WriteAll() {
    BatchEnd end;
    for (auto& [folder, list] : lists_) {
        const FileFailure failure = Write(folder, list);
        if (failure == FileFailure::None) continue;
        if (end.ok()) end = {failure, PathIn(folder, kListName), {}};
        for (const auto& [name, hidden] : list.Unrecorded()) {
            end.files.push_back(PathIn(folder, name));
        }
    }
    lists_.clear();
    return end;
}

}  // namespace tavorel

/*
 * Reads and edits a folder's `.hidden` file, which names its hidden entries one to a line.
 * SetListedAsHidden changes one name at once. HiddenListEdits instead gathers changes in memory,
 * reading a folder's list at its first change and writing it at WriteChanged or WriteAll, while
 * HiddenListReadings keeps name sets for lookups alone. Both ways of editing end in ReplaceList,
 * which puts a whole new file in place, and lines that an edit does not concern keep their bytes
 * and order.
 */
#include "hidden_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <random>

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

// Closes its descriptor at the end of the scope. It may hold a failed open's -1, so callers wrap
// the result first and test valid() after.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    [[nodiscard]] int get() const { return fd_; }
    [[nodiscard]] bool valid() const { return fd_ >= 0; }
    // Passes the duty to close on to the caller, who needs it to see whether close itself fails.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

  private:
    int fd_;
};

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

// Reads a regular file without blocking on a pipe planted under the list's name.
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

// Writes the new list beside the old one and renames it over, so that a reader sees either
// list whole and a failure leaves the old one as it was. The new list takes the mode and owner
// that the old one has now, whatever they were when it was read.
FileFailure ReplaceList(int folder, std::string_view content) {
    struct stat old {};
    const bool exists = fstatat(folder, kListName, &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT) return FileFailureFromErrno(errno);
    // Renaming over a link or a pipe would not write through it, but would take its place.
    if (exists && !S_ISREG(old.st_mode)) return FileFailure::AccessDenied;

    std::string temporary;
    int fd = -1;
    // Only a name already taken is worth another try; any other error would come back with each
    // new name.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = TemporaryName();
        fd = openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0666);
        if (fd < 0 && errno != EEXIST) return FileFailureFromErrnoIn(errno, folder);
    }
    if (fd < 0) return FileFailure::Other;
    Descriptor file(fd);

    // Holds the first error. Later steps run only while it is 0, except the close, which has to
    // happen either way. It is copied from errno at once because the cleanup calls may overwrite
    // that.
    int error = 0;
    if (!WriteAll(file.get(), content)) error = errno;
    if (error == 0 && exists) {
        // Root editing a user's folder leaves the list as that user had it.
        if (fchmod(file.get(), old.st_mode & 07777) != 0) error = errno;
        // An ordinary user may not give a file away, so EPERM is accepted and the new list then
        // belongs to whoever edits it.
        if (error == 0 && fchown(file.get(), old.st_uid, old.st_gid) != 0 && errno != EPERM) {
            error = errno;
        }
    }
    // The data must be on the disk before the rename, or a crash could leave the list's name on an
    // empty or partial file.
    if (error == 0 && fsync(file.get()) != 0) error = errno;
    // close can report a write error that was held back. Releasing first keeps the destructor from
    // closing the same number again.
    if (close(file.release()) != 0 && error == 0) error = errno;
    if (error == 0 && renameat(folder, temporary.c_str(), folder, kListName) != 0) error = errno;
    if (error != 0) {
        unlinkat(folder, temporary.c_str(), 0);
        return FileFailureFromErrnoIn(error, folder);
    }
    return FileFailure::None;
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

// Completes an unfinished last line first: "a" with "b" becomes "a\nb\n". It does not look for the
// name, so callers check that it is absent.
std::string HiddenListWith(std::string_view content, std::string_view name) {
    std::string result(content);
    if (!result.empty() && result.back() != '\n') result += '\n';
    result += name;
    result += '\n';
    return result;
}

// Drops each line equal to the name, repeated ones too: "a\nb\na" without "a" is "b\n".
std::string HiddenListWithout(std::string_view content, std::string_view name) {
    std::string result;
    ForEachLine(content, [&](std::string_view line, std::string_view whole) {
        if (line != name) result += whole;
    });
    return result;
}

namespace {

// The folder's list as the file managers read it, links followed; nothing where none is readable.
std::optional<std::string> ReadHiddenList(const std::string& folder) {
    const std::string path = PathIn(folder, kListName);
    Descriptor list(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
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
    // Only ENOENT proves that there is no list; after any other error the steps below run and
    // report what they meet.
    if (!hidden && lstat(PathIn(folder, kListName).c_str(), &any) != 0 && errno == ENOENT) {
        return FileFailure::None;
    }
    // The list is read and replaced relative to this descriptor, so both happen in the same folder
    // even if its path is renamed meanwhile.
    Descriptor directory(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.valid()) return FileFailureFromErrno(errno);

    struct stat old {};
    std::string content;
    const bool exists = fstatat(directory.get(), kListName, &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT) return FileFailureFromErrno(errno);
    if (exists) {
        if (!S_ISREG(old.st_mode)) {
            // A link is read as the file managers read it, but writing through it would change
            // a file elsewhere, perhaps not the user's; anything else is no list at all. Only
            // "nothing to do" succeeds.
            Descriptor list(
                openat(directory.get(), kListName, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
            const auto read = list.valid() ? ReadRegularFile(list.get()) : std::nullopt;
            const bool listed = read && HiddenListHas(*read, name);
            // A list that cannot be read counts as not naming the entry: clearing the mark then
            // succeeds and setting it is refused.
            return listed == hidden ? FileFailure::None : FileFailure::AccessDenied;
        }
        // O_NOFOLLOW covers the gap since the status call: if a link has taken the list's place,
        // the open fails.
        Descriptor list(openat(directory.get(), kListName,
                               O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (!list.valid()) return FileFailureFromErrno(errno);
        const auto read = ReadRegularFile(list.get());
        if (!read) return FileFailure::Other;
        content = *read;
    }

    // The list already says what is wanted, so the file is not rewritten. A missing list counts as
    // empty here.
    if (HiddenListHas(content, name) == hidden) return FileFailure::None;
    const std::string updated =
        hidden ? HiddenListWith(content, name) : HiddenListWithout(content, name);
    return ReplaceList(directory.get(), updated);
}

// Changes the pending state only; the file waits for Write. The exception is a list that is not a
// regular file, which goes to SetListedAsHidden at once and is not stored, so each later call for
// that folder takes the same way.
FileFailure HiddenListEdits::Set(const std::string& folder, std::string_view name, bool hidden) {
    if (name.empty() || name.find('\n') != std::string_view::npos) {
        return FileFailure::NotSupported;
    }
    auto found = lists_.find(folder);
    if (found == lists_.end()) {
        Descriptor directory(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!directory.valid()) return FileFailureFromErrno(errno);
        PendingList list;
        struct stat old {};
        const bool exists = fstatat(directory.get(), kListName, &old, AT_SYMLINK_NOFOLLOW) == 0;
        if (!exists && errno != ENOENT) return FileFailureFromErrno(errno);
        if (exists && !S_ISREG(old.st_mode)) return SetListedAsHidden(folder, name, hidden);
        if (exists) {
            Descriptor file(openat(directory.get(), kListName,
                                   O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
            if (!file.valid()) return FileFailureFromErrno(errno);
            const auto read = ReadRegularFile(file.get());
            if (!read) return FileFailure::Other;
            list.content = *read;
        }
        // `before` holds the names in the file, `listed` those wanted now. They start equal, and
        // their difference is what remains to be written.
        ForEachLine(list.content,
                    [&](std::string_view line, std::string_view) { list.before.emplace(line); });
        list.listed = list.before;
        found = lists_.emplace(folder, std::move(list)).first;
    }
    PendingList& list = found->second;
    std::string key(name);
    if (list.listed.contains(key) == hidden) return FileFailure::None;
    if (hidden) {
        list.listed.insert(key);
        // A name in `before` still has its line in `content`, which Written copies again once the
        // name is listed, so adding it here would write it twice.
        if (!list.before.contains(key)) list.added.push_back(key);
    } else {
        list.listed.erase(key);
    }
    // `changes` keeps the order of first change, and `changed` keeps a name from entering it
    // twice. The key is moved last because the steps above need it.
    if (list.changed.insert(key).second) list.changes.push_back(std::move(key));
    return FileFailure::None;
}

// The lines as they stood, less those of names shown since, then the names hidden since: what
// editing the list name by name would have left, as a set of names.
std::string HiddenListEdits::PendingList::Written() const {
    std::string result;
    result.reserve(content.size());
    ForEachLine(content, [&](std::string_view line, std::string_view whole) {
        if (listed.contains(std::string(line))) result += whole;
    });
    std::unordered_set<std::string_view> written;
    for (const std::string& name : added) {
        // Hiding, showing and hiding a new name again puts it in `added` twice, and the set lets
        // it through once. A name hidden and then shown is no longer in `listed` and is skipped.
        if (!listed.contains(name) || !written.insert(name).second) continue;
        if (!result.empty() && result.back() != '\n') result += '\n';
        result += name;
        result += '\n';
    }
    return result;
}

// A name changed and changed back is not reported, since both sets agree on it again. Write takes
// an empty result as nothing to do, and WriteAll uses the names to tell which files failed.
std::vector<std::string> HiddenListEdits::PendingList::Unrecorded() const {
    std::vector<std::string> names;
    for (const std::string& name : changes) {
        if (listed.contains(name) != before.contains(name)) names.push_back(name);
    }
    return names;
}

// nullopt means that no list is held for the folder, which differs from false, a held list without
// the name.
std::optional<bool> HiddenListEdits::Listed(const std::string& folder,
                                            std::string_view name) const {
    const auto found = lists_.find(folder);
    if (found == lists_.end()) return std::nullopt;
    return found->second.listed.contains(std::string(name));
}

// Leaves `list` untouched on failure, so its changes stay pending and a later call tries them
// again. After success the written text becomes the new starting point.
FileFailure HiddenListEdits::Write(const std::string& folder, PendingList& list) {
    if (list.Unrecorded().empty()) return FileFailure::None;
    Descriptor directory(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.valid()) return FileFailureFromErrno(errno);
    std::string written = list.Written();
    const FileFailure failure = ReplaceList(directory.get(), written);
    if (failure != FileFailure::None) return failure;
    list.content = std::move(written);
    list.before = list.listed;
    list.added.clear();
    list.changes.clear();
    list.changed.clear();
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
        // The result carries the first failure and the path of its list, while `files` gathers the
        // unrecorded names of all folders that failed.
        if (end.ok()) end = {failure, PathIn(folder, kListName), {}};
        for (const std::string& name : list.Unrecorded()) end.files.push_back(PathIn(folder, name));
    }
    // Forgets the failed changes as well, so the next Set reads the folder's list afresh.
    lists_.clear();
    return end;
}

}  // namespace tavorel

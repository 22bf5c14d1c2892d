#include "folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

#include "descriptor.h"
#include "file_failure_from_errno.h"

namespace tavorel {
namespace {

class DirectoryStream {
  public:
    explicit DirectoryStream(const std::string& path) : stream_(opendir(path.c_str())) {}
    ~DirectoryStream() {
        if (stream_ != nullptr) closedir(stream_);
    }
    DirectoryStream(const DirectoryStream&) = delete;
    DirectoryStream& operator=(const DirectoryStream&) = delete;
    [[nodiscard]] DIR* get() const { return stream_; }

  private:
    DIR* stream_;
};

bool IsDotOrDotDot(const char* name) {
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// File systems whose directory entries carry the inode number that a status call gives, on the
// folder's own device. Elsewhere (FAT makes numbers up as it lists, FUSE and overlays may give
// other ones) the identity stays unknown rather than wrong, which would refuse every file.
bool EntriesTellIdentity(int folder) {
    struct statfs disk {};
    if (fstatfs(folder, &disk) != 0) return false;
    switch (static_cast<unsigned long>(disk.f_type) & 0xFFFFFFFFu) {
        case 0xEF53:      // ext2, ext3, ext4
        case 0x58465342:  // xfs
        case 0x9123683E:  // btrfs
        case 0x01021994:  // tmpfs
        case 0x858458F6:  // ramfs
        case 0xF2F52010:  // f2fs
            return true;
        default:
            return false;
    }
}

constexpr unsigned kFolderMask = STATX_TYPE | STATX_INO | STATX_MNT_ID;

FileIdentity IdentityOf(const struct statx& info) {
    return {makedev(info.stx_dev_major, info.stx_dev_minor), info.stx_ino};
}

bool SameMount(const struct statx& a, const struct statx& b) {
    if (IdentityOf(a).device != IdentityOf(b).device) return false;
    // A bind mount keeps its device: only the mount's own number tells it (Linux 5.8).
    if ((a.stx_mask & b.stx_mask & STATX_MNT_ID) != 0) return a.stx_mnt_id == b.stx_mnt_id;
    return true;
}

FileFailure TreeFailure(int error) {
    // A link where a folder was listed, or no folder any more under that name.
    if (error == ELOOP || error == ENOTDIR) return FileFailure::Replaced;
    return FileFailureFromErrno(error);
}

}  // namespace

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY;

// The entries of the folder open at `folder`, whose status is `self`; the descriptor stays the
// caller's.
TreeFolder ListOpenedFolder(int folder, const struct statx& self) {
    TreeFolder out;
    out.identity = IdentityOf(self);
    // A descriptor of its own for the listing: the walk goes on opening subfolders from this
    // one once the listing is closed.
    Descriptor listing(fcntl(folder, F_DUPFD_CLOEXEC, 0));
    if (!listing.valid()) {
        out.failure = FileFailureFromErrno(errno);
        return out;
    }
    DIR* const opened = fdopendir(listing.get());
    if (opened == nullptr) {
        out.failure = FileFailureFromErrno(errno);
        return out;
    }
    (void)listing.release();
    const std::unique_ptr<DIR, int (*)(DIR*)> stream(opened, closedir);
    // A duplicate shares its original's place in the folder: the listing starts at the top.
    rewinddir(opened);
    const int folderFd = dirfd(opened);
    const bool identities = EntriesTellIdentity(folderFd);
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(opened);
        if (entry == nullptr) break;
        if (IsDotOrDotDot(entry->d_name)) continue;
        unsigned char type = entry->d_type;
        FileIdentity identity;
        if (identities) identity = {out.identity.device, entry->d_ino};
        struct statx own {};
        if (type == DT_UNKNOWN || type == DT_DIR) {
            if (statx(folderFd, entry->d_name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, kFolderMask,
                      &own) != 0) {
                continue;
            }
            type = S_ISREG(own.stx_mode)   ? DT_REG
                   : S_ISDIR(own.stx_mode) ? DT_DIR
                   : S_ISLNK(own.stx_mode) ? DT_LNK
                                           : DT_UNKNOWN;
            identity = IdentityOf(own);
        }
        if (type == DT_LNK) {
            struct stat target {};
            if (fstatat(folderFd, entry->d_name, &target, 0) == 0 && S_ISDIR(target.st_mode)) {
                out.folders.push_back({entry->d_name, {}, SubfolderKind::Link});
            }
            continue;
        }
        if (type == DT_REG) {
            if (std::strcmp(entry->d_name, ".hidden") == 0) continue;
            out.files.push_back({entry->d_name, identity});
        } else if (type == DT_DIR) {
            out.folders.push_back(
                {entry->d_name, identity,
                 SameMount(own, self) ? SubfolderKind::Enter : SubfolderKind::OtherDisk});
        }
    }
    if (errno != 0) out.failure = FileFailureFromErrno(errno);
    return out;
}

// The folder `name` below the one open at `parent`, without following a link, only while it is
// the folder of identity `wanted` (any, where unknown).
FileFailure OpenBelow(int parent, const char* name, const FileIdentity& wanted, Descriptor& opened,
                      struct statx& self) {
    opened.reset(openat(parent, name, kFolderFlags | O_NOFOLLOW));
    if (!opened.valid()) return TreeFailure(errno);
    if (statx(opened.get(), "", AT_EMPTY_PATH, kFolderMask, &self) != 0) {
        const FileFailure failure = FileFailureFromErrno(errno);
        opened.reset(-1);
        return failure;
    }
    if (wanted.known() && !(IdentityOf(self) == wanted)) {
        opened.reset(-1);
        return FileFailure::Replaced;
    }
    return FileFailure::None;
}

}  // namespace

TreeFolder ListTreeFolderEntries(const TreeRoute& route) {
    TreeFolder out;
    const auto fail = [&out](FileFailure failure) {
        out.failure = failure;
        return out;
    };
    const auto expected = [&route](std::size_t level) {
        return level < route.identities.size() ? route.identities[level] : FileIdentity{};
    };
    // The top is the folder the user chose, a link to it included.
    Descriptor folder(open(route.top.c_str(), kFolderFlags));
    if (folder.get() < 0) return fail(TreeFailure(errno));
    struct statx self {};
    if (statx(folder.get(), "", AT_EMPTY_PATH, kFolderMask, &self) != 0) {
        return fail(FileFailureFromErrno(errno));
    }
    if (expected(0).known() && !(IdentityOf(self) == expected(0))) {
        return fail(FileFailure::Replaced);
    }
    for (std::size_t level = 0; level < route.names.size(); ++level) {
        Descriptor below(-1);
        const FileFailure failure =
            OpenBelow(folder.get(), route.names[level].c_str(), expected(level + 1), below, self);
        if (failure != FileFailure::None) return fail(failure);
        folder.reset(below.release());
    }
    return ListOpenedFolder(folder.get(), self);
}

DescriptorTreeWalk::DescriptorTreeWalk(std::string top) : top_(std::move(top)) {}

TreeFolder DescriptorTreeWalk::ListTop() {
    TreeFolder out;
    Level level{{}, {}, Descriptor(open(top_.c_str(), kFolderFlags))};
    if (!level.folder.valid()) {
        out.failure = TreeFailure(errno);
        return out;
    }
    struct statx self {};
    if (statx(level.folder.get(), "", AT_EMPTY_PATH, kFolderMask, &self) != 0) {
        out.failure = FileFailureFromErrno(errno);
        return out;
    }
    level.identity = IdentityOf(self);
    out = ListOpenedFolder(level.folder.get(), self);
    levels_.clear();
    levels_.push_back(std::move(level));
    return out;
}

TreeFolder DescriptorTreeWalk::Enter(const ListedFolder& sub) {
    TreeFolder out;
    if (levels_.empty() || !levels_.back().folder.valid()) {
        // The folder the walk stands in could not be opened again on the way back up.
        out.failure = FileFailure::Replaced;
        return out;
    }
    Level level{sub.name, sub.identity, Descriptor(-1)};
    struct statx self {};
    out.failure =
        OpenBelow(levels_.back().folder.get(), sub.name.c_str(), sub.identity, level.folder, self);
    if (!out.ok()) return out;
    level.identity = IdentityOf(self);
    out = ListOpenedFolder(level.folder.get(), self);
    if (!out.ok()) return out;
    levels_.push_back(std::move(level));
    // Only the levels nearest the walk stay open: a tree may be deeper than the descriptors a
    // process may hold.
    if (levels_.size() > kLevelsKeptOpen)
        levels_[levels_.size() - 1 - kLevelsKeptOpen].folder.reset(-1);
    return out;
}

void DescriptorTreeWalk::Leave() {
    if (levels_.size() < 2) return;
    const Level left = std::move(levels_.back());
    levels_.pop_back();
    Level& back = levels_.back();
    if (back.folder.valid()) return;
    // Closed on the way down: opened again as the parent of the folder left, while that is still
    // the folder that stood there, or else from the nearest level still open, name by name.
    struct statx self {};
    if (left.folder.valid() &&
        OpenBelow(left.folder.get(), "..", back.identity, back.folder, self) == FileFailure::None) {
        return;
    }
    std::size_t from = levels_.size() - 1;
    while (from > 0 && !levels_[from].folder.valid()) --from;
    Descriptor route(-1);
    if (levels_[from].folder.valid()) {
        route.reset(fcntl(levels_[from].folder.get(), F_DUPFD_CLOEXEC, 0));
    } else {
        route.reset(open(top_.c_str(), kFolderFlags));
        if (!route.valid() || statx(route.get(), "", AT_EMPTY_PATH, kFolderMask, &self) != 0 ||
            !(IdentityOf(self) == levels_[0].identity)) {
            return;
        }
    }
    for (std::size_t level = from + 1; route.valid() && level < levels_.size(); ++level) {
        Descriptor below(-1);
        // What is no longer where the walk found it is not gone through any more: the folder
        // stays closed and each of its subfolders that is left is told as replaced.
        if (OpenBelow(route.get(), levels_[level].name.c_str(), levels_[level].identity, below,
                      self) != FileFailure::None) {
            return;
        }
        route.reset(below.release());
    }
    back.folder.reset(route.release());
}

std::optional<FolderContents> ListFolderEntries(const std::string& path) {
    DirectoryStream folder(path);
    if (folder.get() == nullptr) return std::nullopt;
    const int folderFd = dirfd(folder.get());
    struct stat self {};
    if (fstat(folderFd, &self) != 0) return std::nullopt;
    const bool identities = EntriesTellIdentity(folderFd);

    FolderContents out;
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(folder.get());
        if (entry == nullptr) break;
        if (IsDotOrDotDot(entry->d_name)) continue;

        unsigned char type = entry->d_type;
        FileIdentity identity;
        if (identities) identity = {static_cast<std::uint64_t>(self.st_dev), entry->d_ino};
        if (type == DT_UNKNOWN) {
            struct stat own {};
            if (fstatat(folderFd, entry->d_name, &own, AT_SYMLINK_NOFOLLOW) != 0) continue;
            type = S_ISREG(own.st_mode)   ? DT_REG
                   : S_ISDIR(own.st_mode) ? DT_DIR
                   : S_ISLNK(own.st_mode) ? DT_LNK
                                          : DT_UNKNOWN;
            identity = {static_cast<std::uint64_t>(own.st_dev), own.st_ino};
        }
        if (type == DT_LNK) {
            // A link to a folder is a way into it; a link to a file would have a pass change a
            // file that may lie anywhere, and is left out as special files are.
            struct stat target {};
            if (fstatat(folderFd, entry->d_name, &target, 0) == 0 && S_ISDIR(target.st_mode)) {
                out.folders.emplace_back(entry->d_name);
            }
            continue;
        }
        if (type == DT_REG) {
            // The folder's own store of hidden names, not one of the user's files.
            if (std::strcmp(entry->d_name, ".hidden") == 0) continue;
            out.files.push_back({entry->d_name, identity});
        } else if (type == DT_DIR) {
            out.folders.emplace_back(entry->d_name);
        }
        // Pipes, sockets and devices count as system files, which the list does not show.
    }
    if (errno != 0) return std::nullopt;
    return out;
}

}  // namespace tavorel

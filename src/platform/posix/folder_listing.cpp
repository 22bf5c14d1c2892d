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

TreeFolder ListTreeFolderEntries(const TreeRoute& route) {
    TreeFolder out;
    const auto fail = [&out](FileFailure failure) {
        out.failure = failure;
        return out;
    };
    const auto expected = [&route](std::size_t level) {
        return level < route.identities.size() ? route.identities[level] : FileIdentity{};
    };
    constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY;
    // The top is the folder the user chose, a link to it included.
    Descriptor folder(open(route.top.c_str(), kFlags));
    if (folder.get() < 0) return fail(TreeFailure(errno));
    struct statx self {};
    for (std::size_t level = 0;; ++level) {
        if (statx(folder.get(), "", AT_EMPTY_PATH, kFolderMask, &self) != 0) {
            return fail(FileFailureFromErrno(errno));
        }
        const FileIdentity wanted = expected(level);
        if (wanted.known() && !(IdentityOf(self) == wanted)) return fail(FileFailure::Replaced);
        if (level == route.names.size()) break;
        folder.reset(openat(folder.get(), route.names[level].c_str(), kFlags | O_NOFOLLOW));
        if (folder.get() < 0) return fail(TreeFailure(errno));
    }
    out.identity = IdentityOf(self);

    DIR* const opened = fdopendir(folder.get());
    if (opened == nullptr) return fail(FileFailureFromErrno(errno));
    (void)folder.release();
    const std::unique_ptr<DIR, int (*)(DIR*)> stream(opened, closedir);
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
    if (errno != 0) return fail(FileFailureFromErrno(errno));
    return out;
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

#include "folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>

#include <cerrno>
#include <cstring>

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

}  // namespace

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

#include "folder_listing.h"

#include <dirent.h>
#include <sys/stat.h>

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

}  // namespace

bool ListFolderEntries(const std::string& path, FolderContents& out) {
    out.files.clear();
    out.folders.clear();
    DirectoryStream folder(path);
    if (folder.get() == nullptr) return false;
    const int folderFd = dirfd(folder.get());

    for (;;) {
        errno = 0;
        const dirent* entry = readdir(folder.get());
        if (entry == nullptr) break;
        if (IsDotOrDotDot(entry->d_name)) continue;

        unsigned char type = entry->d_type;
        if (type == DT_LNK || type == DT_UNKNOWN) {
            // A link counts as what it points to; a dangling one is left out.
            struct stat target {};
            if (fstatat(folderFd, entry->d_name, &target, 0) != 0) continue;
            type = S_ISREG(target.st_mode) ? DT_REG : S_ISDIR(target.st_mode) ? DT_DIR : DT_UNKNOWN;
        }
        if (type == DT_REG) {
            out.files.emplace_back(entry->d_name);
        } else if (type == DT_DIR) {
            out.folders.emplace_back(entry->d_name);
        }
        // Pipes, sockets and devices count as system files, which the list does not show.
    }
    return errno == 0;
}

}  // namespace tavorel

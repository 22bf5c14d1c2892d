#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "media_file.h"

namespace tavorel::media {
namespace {

class PosixMediaFile final : public MediaFile {
  public:
    PosixMediaFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    ~PosixMediaFile() override { ::close(fd_); }
    PosixMediaFile(const PosixMediaFile&) = delete;
    PosixMediaFile& operator=(const PosixMediaFile&) = delete;

    std::optional<std::size_t> ReadAt(std::uint64_t offset, void* into,
                                      std::size_t count) override {
        if (offset >= size_) return 0;
        ssize_t got = -1;
        do {
            got = ::pread(fd_, into, count, static_cast<off_t>(offset));
        } while (got < 0 && errno == EINTR);
        if (got < 0) return std::nullopt;
        return static_cast<std::size_t>(got);
    }
    std::uint64_t Size() const override { return size_; }

  private:
    int fd_;
    std::uint64_t size_;
};

}  // namespace

std::unique_ptr<MediaFile> OpenMediaFile(const std::string& utf8Path) {
    // Opening a device or a pipe acts on it (a watchdog starts, a tape rewinds), whatever the
    // flags: what the name leads to is known first from a descriptor that opens nothing, and
    // only a regular file is opened, that very file (not what its name may lead to by then).
    const int found = ::open(utf8Path.c_str(), O_PATH | O_CLOEXEC);
    if (found < 0) return nullptr;
    struct stat st {};
    if (::fstat(found, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(found);
        return nullptr;
    }
    // O_NOATIME is for the file's owner (and root) only: another user's file is read without it.
    const std::string opened = "/proc/self/fd/" + std::to_string(found);
    constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    int fd = ::open(opened.c_str(), kFlags | O_NOATIME);
    if (fd < 0 && errno == EPERM) fd = ::open(opened.c_str(), kFlags);
    ::close(found);
    if (fd < 0) return nullptr;
    return std::make_unique<PosixMediaFile>(fd, static_cast<std::uint64_t>(st.st_size));
}

}  // namespace tavorel::media

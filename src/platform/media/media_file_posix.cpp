#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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
    // O_NONBLOCK: a pipe or a device given a file's name must not block the open.
    const int fd = ::open(utf8Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<PosixMediaFile>(fd, static_cast<std::uint64_t>(st.st_size));
}

}  // namespace tavorel::media

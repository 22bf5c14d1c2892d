#pragma once

// A file opened for reading only, read at given offsets or whole: what both libraries read
// through. Opened so that reading it leaves its last-access time as it was (O_NOATIME on
// Linux; on Windows the handle asks the system not to change it), since that time is one of
// the three the user edits and sees. One implementation a system, chosen by the build.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavorel::media {

class MediaFile {
  public:
    virtual ~MediaFile() = default;
    // Bytes read, 0 at the end, nullopt on a failure.
    [[nodiscard]] virtual std::optional<std::size_t> ReadAt(std::uint64_t offset, void* into,
                                                            std::size_t count) = 0;
    [[nodiscard]] virtual std::uint64_t Size() const = 0;
    // The whole file read into memory (what exiv2 asks to map), kept until the file is closed.
    // Read, never mapped: a mapped file that another program cuts short kills the reading
    // process at the first page past its new end. Null for an empty file, a failed read, or a
    // file that no longer holds the bytes it had when opened.
    [[nodiscard]] const std::byte* Whole();

  private:
    std::vector<std::byte> whole_;
};

// Null for a file that cannot be opened for reading, or that is not a regular file.
[[nodiscard]] std::unique_ptr<MediaFile> OpenMediaFile(const std::string& utf8Path);

}  // namespace tavorel::media

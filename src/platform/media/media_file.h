#pragma once

// A file opened for reading only, read at given offsets: what the film reader hands to
// libavformat. One implementation a system, chosen by the build.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tavorel::media {

class MediaFile {
  public:
    virtual ~MediaFile() = default;
    // Bytes read, 0 at the end, nullopt on a failure.
    [[nodiscard]] virtual std::optional<std::size_t> ReadAt(std::uint64_t offset, void* into,
                                                            std::size_t count) = 0;
    [[nodiscard]] virtual std::uint64_t Size() const = 0;
};

// Null for a file that cannot be opened for reading, or that is not a regular file.
[[nodiscard]] std::unique_ptr<MediaFile> OpenMediaFile(const std::string& utf8Path);

}  // namespace tavorel::media

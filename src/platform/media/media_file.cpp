/*
 * Gathers the file through the derived class's ReadAt once, then serves later calls from the kept
 * bytes.
 */
#include "media_file.h"

namespace tavorel::media {

const std::byte* MediaFile::Whole() {
    if (!whole_.empty()) return whole_.data();
    const std::uint64_t size = Size();
    if (size == 0 || size > whole_.max_size()) return nullptr;
    std::vector<std::byte> bytes(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const auto got = ReadAt(done, bytes.data() + done, bytes.size() - done);
        // A read of 0 here would otherwise repeat forever.
        if (!got || *got == 0) return nullptr;
        done += *got;
    }
    // Kept only once complete, so after a failure the next call starts afresh.
    whole_ = std::move(bytes);
    return whole_.data();
}

}  // namespace tavorel::media

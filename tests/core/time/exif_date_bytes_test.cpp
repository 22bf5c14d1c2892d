// The quick reader of EXIF dates over bytes in memory: the dates of well-formed files in both
// byte orders, and nothing (the libraries' turn) for every file laid out otherwise or damaged:
// cut, looping, with huge counts, with offsets past the end.

#include "core/time/exif_date_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "capture_date_text.h"
#include "exif_cases.h"
#include "media_fixtures.h"

namespace tavorel {
namespace {

using testing::Bytes;
using testing::ExifCase;
using testing::kNothing;

std::string Read(const Bytes& bytes) {
    MemoryByteSource source(bytes);
    return testing::Describe(ReadExifDateQuickly(source), true);
}

TEST(ExifDateBytes, ReadsWellFormedFilesAndNothingElse) {
    for (const ExifCase& c : testing::ExifCases()) EXPECT_EQ(Read(c.bytes), c.expected) << c.name;
}

// Cut anywhere before its end, a TIFF structure's date or the segments up to a JPEG's picture
// are no longer whole.
TEST(ExifDateBytes, ACutFileHasNothingUntilItsDateAndSegmentsAreWhole) {
    for (const ExifCase& c : testing::ExifCases()) {
        if (c.expected == kNothing) continue;
        for (std::size_t size = 0; size + 1 < c.bytes.size(); ++size) {
            const Bytes cut(c.bytes.begin(), c.bytes.begin() + static_cast<long>(size));
            const std::string read = Read(cut);
            EXPECT_TRUE(read == kNothing || read == c.expected) << c.name << " cut to " << size;
        }
    }
}

// Counts the bytes asked for, and fails every read after the first `failAfter`.
class CountingSource final : public ByteSource {
  public:
    CountingSource(const Bytes& bytes, int failAfter = 1000)
        : memory_(bytes), failAfter_(failAfter) {}
    std::optional<std::size_t> ReadAt(std::uint64_t offset, std::span<std::byte> into) override {
        if (reads++ >= failAfter_) return std::nullopt;
        bytesRead += into.size();
        return memory_.ReadAt(offset, into);
    }
    std::uint64_t Size() const override { return memory_.Size(); }
    int reads = 0;
    std::size_t bytesRead = 0;

  private:
    MemoryByteSource memory_;
    int failAfter_;
};

// A camera's JPEG of several megabytes costs a few reads of its first kilobytes.
TEST(ExifDateBytes, ACameraJpegCostsAFewSmallReads) {
    const Bytes camera = testing::CameraJpeg("2019:07:14 11:15:00", "+02:00", 4'500'000);
    CountingSource source(camera);
    EXPECT_EQ(testing::Describe(ReadExifDateQuickly(source), true),
              testing::Instant(2019, 7, 14, 9, 15, 0));
    EXPECT_LE(source.reads, 4);
    EXPECT_LE(source.bytesRead, 64u * 1024);
    for (int failAfter = 0; failAfter < source.reads; ++failAfter) {
        CountingSource failing(camera, failAfter);
        EXPECT_FALSE(ReadExifDateQuickly(failing).has_value()) << failAfter;
    }
}

}  // namespace
}  // namespace tavorel

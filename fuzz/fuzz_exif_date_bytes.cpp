// The quick reader of EXIF dates over any bytes: it never reads outside them, never loops, and
// gives a real date or none; read through a file that fails part-way, it gives that date or
// none, never another.

#include <cstdint>
#include <optional>
#include <span>

#include "capture_date_check.h"
#include "core/time/exif_date_bytes.h"
#include "fuzz_check.h"

namespace tavorel::fuzz {
namespace {

void CheckDate(const std::optional<CaptureDate>& date) {
    CheckCaptureDate(date);
    if (date) {
        Check(SourceOf(*date) == CaptureSource::Exif, "an EXIF date said to come from elsewhere");
    }
}

// The same bytes, its reads failing from the `failAt`th on.
class FailingSource final : public ByteSource {
  public:
    FailingSource(std::span<const std::byte> bytes, unsigned failAt)
        : memory_(bytes), failAt_(failAt) {}
    std::optional<std::size_t> ReadAt(std::uint64_t offset, std::span<std::byte> into) override {
        if (reads_++ >= failAt_) return std::nullopt;
        return memory_.ReadAt(offset, into);
    }
    std::uint64_t Size() const override { return memory_.Size(); }

  private:
    MemoryByteSource memory_;
    unsigned failAt_;
    unsigned reads_ = 0;
};

}  // namespace
}  // namespace tavorel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavorel;
    const auto bytes = std::as_bytes(std::span(data, size));
    MemoryByteSource memory(bytes);
    const auto date = ReadExifDateQuickly(memory);
    fuzz::CheckDate(date);
    for (unsigned failAt = 0; failAt < 4; ++failAt) {
        fuzz::FailingSource failing(bytes, failAt);
        const auto partly = ReadExifDateQuickly(failing);
        fuzz::Check(!partly || partly == date, "a failed read gave another date");
    }
    return 0;
}

/*
 * Hands each date read to a reader object that LazyModule makes at the first call; the
 * constructors only store the paths and the symbol's name, and load nothing.
 */
#include "lazy_capture_date_reader.h"

#include "media_module.h"

namespace tavorel {

LazyCaptureDateReader::LazyCaptureDateReader()
    : LazyCaptureDateReader(
          ModulePlaces(TAVOREL_MEDIA_MODULE_FROM_PROGRAM, TAVOREL_MEDIA_MODULE_BUILT)) {}

LazyCaptureDateReader::LazyCaptureDateReader(std::vector<QString> modulePaths)
    : reader_(std::move(modulePaths), kMakeCaptureDateReaderSymbol) {}

LazyCaptureDateReader::~LazyCaptureDateReader() = default;

QString LazyCaptureDateReader::LoadReader() const { return reader_.Load(); }

std::optional<CaptureDate> LazyCaptureDateReader::ReadFile(const std::string& path) const {
    // Get() stays null once the single load attempt has failed, so later reads answer std::nullopt
    // without looking at the disk again.
    const CaptureDateReader* reader = reader_.Get();
    return reader ? reader->ReadFile(path) : std::nullopt;
}

std::optional<CaptureDate> LazyCaptureDateReader::ReadBytes(
    std::span<const std::byte> bytes) const {
    const CaptureDateReader* reader = reader_.Get();
    return reader ? reader->ReadBytes(bytes) : std::nullopt;
}

}  // namespace tavorel

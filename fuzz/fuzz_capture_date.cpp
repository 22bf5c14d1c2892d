// The photo and film date reader over any bytes: exiv2 and libavformat, through our bounded
// inputs, and the quick reader of EXIF dates before them never crash, hang or give an
// impossible date, and the quick reader gives the libraries' date wherever it gives one; and the
// EXIF date texts, whatever they hold, give a real date or none.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "capture_date_check.h"
#include "core/time/capture_date.h"
#include "core/time/exif_date_bytes.h"
#include "fuzz_check.h"
#include "media_capture_date_reader.h"

namespace tavorel::fuzz {
namespace {

// The quick reader answers only where the libraries give the same date.
void AnyFile(const std::uint8_t* bytes, std::size_t size) {
    static const MediaCaptureDateReader reader;
    static const MediaCaptureDateReader libraries({}, MediaReaders::LibrariesOnly);
    const auto file = std::as_bytes(std::span(bytes, size));
    const auto date = reader.ReadBytes(file);
    CheckCaptureDate(date);
    MemoryByteSource memory(file);
    if (ReadExifDateQuickly(memory)) {
        Check(date == libraries.ReadBytes(file), "the quick reader and the libraries disagree");
    }
}

// One file a process, removed when it ends.
struct ScratchFile {
    ScratchFile() {
        char name[] = "/tmp/tavorel-fuzz-capture-date-XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0) close(fd);
        path = name;
    }
    ~ScratchFile() { unlink(path.c_str()); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    std::string path;
};

// The same bytes as a file, read through the program's own opening of it (what exiv2 maps,
// seeks and reads there), rewritten for each input.
void AnyFileOnDisk(const std::uint8_t* bytes, std::size_t size) {
    static const MediaCaptureDateReader reader;
    static const ScratchFile scratch;
    const std::string& path = scratch.path;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return;
    const bool written = std::fwrite(bytes, 1, size, file) == size;
    std::fclose(file);
    if (written) CheckCaptureDate(reader.ReadFile(path));
}

void AnyExifTexts(FuzzedDataProvider& data) {
    const std::string dateTime = data.ConsumeRandomLengthString(24);
    const std::string offset = data.ConsumeRemainingBytesAsString();
    CheckCaptureDate(CaptureDateFromExif(dateTime, offset));
    CheckCaptureDate(CaptureDateFromUtcText(dateTime));
    if (const auto instant = InstantFromIsoText(dateTime)) {
        Check(FileTimeToSystemTime(*instant).has_value(), "an ISO instant past the calendar");
    }
}

}  // namespace
}  // namespace tavorel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    // Most inputs go to the libraries whole, the seeds' first byte included: texts and files on
    // disk start with a byte that no picture or film does.
    if (size > 0 && bytes[0] == '#') {
        FuzzedDataProvider data(bytes + 1, size - 1);
        tavorel::fuzz::AnyExifTexts(data);
    } else if (size > 0 && bytes[0] == '@') {
        tavorel::fuzz::AnyFileOnDisk(bytes + 1, size - 1);
    } else {
        tavorel::fuzz::AnyFile(bytes, size);
    }
    return 0;
}

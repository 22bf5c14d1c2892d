#include "media_capture_date_reader.h"

#include <exiv2/basicio.hpp>
#include <exiv2/bmffimage.hpp>
#include <exiv2/error.hpp>
#include <exiv2/xmp_exiv2.hpp>

extern "C" {
#include <libavutil/log.h>
}

#include <chrono>
#include <mutex>

#include "bounded_io.h"
#include "film_date.h"
#include "media_file.h"
#include "picture_date.h"
#include "picture_io.h"
#include "read_budget.h"

namespace tavorel {
namespace {

using namespace std::chrono_literals;

// A camera's RAW file is tens of megabytes and its metadata a few kilobytes near the start; a
// film's movie header, with the tables of every frame, a few megabytes of a long film. What
// takes more than this is not a camera's file.
constexpr std::uint64_t kBytesPerFile = 64ull << 20;
constexpr auto kTimePerFile = 2s;
// exiv2 maps a TIFF-structured file whole: beyond this, a file is no picture.
constexpr std::uint64_t kLargestPicture = 1ull << 30;

media::ReadBudget NewBudget() { return media::ReadBudget(kBytesPerFile, kTimePerFile); }

// At the first date read, not at start-up, which most runs of the program never reach.
void PrepareLibraries() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Both libraries' console messages are theirs to print and no user's to read.
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::LogMsg::setHandler(nullptr);
        Exiv2::enableBMFF(true);
        // Before any thread reads: the XMP toolkit's set-up is not thread-safe.
        Exiv2::XmpParser::initialize();
        av_log_set_level(AV_LOG_QUIET);
    });
}

}  // namespace

std::optional<CaptureDate> MediaCaptureDateReader::ReadFile(const std::string& path) const {
    PrepareLibraries();
    // Opened first, to refuse what is no regular file before exiv2 opens it by its name.
    const auto file = media::OpenMediaFile(path);
    if (!file) return std::nullopt;
    media::ReadBudget budget = NewBudget();
    if (file->Size() <= kLargestPicture) {
        media::PictureReading picture;
        try {
            picture = media::ReadPictureDate(media::OpenPictureIo(path, budget));
        } catch (...) {
            return std::nullopt;
        }
        if (picture.date || !picture.mayBeFilm) return picture.date;
    }
    return media::ReadFilmDate(*file, budget);
}

std::optional<CaptureDate> MediaCaptureDateReader::ReadBytes(
    std::span<const std::byte> bytes) const {
    PrepareLibraries();
    media::ReadBudget budget = NewBudget();
    media::PictureReading picture;
    try {
        picture = media::ReadPictureDate(std::make_unique<media::BoundedIo<Exiv2::MemIo>>(
            budget, reinterpret_cast<const Exiv2::byte*>(bytes.data()),
            static_cast<long>(bytes.size())));
    } catch (...) {
        return std::nullopt;
    }
    if (picture.date || !picture.mayBeFilm) return picture.date;
    return media::ReadFilmDate(bytes, budget);
}

}  // namespace tavorel

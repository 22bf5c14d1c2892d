#include "media_capture_date_reader.h"

#include <exiv2/basicio.hpp>
#include <exiv2/bmffimage.hpp>
#include <exiv2/error.hpp>
#include <exiv2/xmp_exiv2.hpp>

extern "C" {
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

#include <mutex>

#include "bounded_io.h"
#include "core/time/exif_date_bytes.h"
#include "film_date.h"
#include "media_file.h"
#include "media_file_io.h"
#include "picture_date.h"
#include "read_budget.h"

namespace tavorel {
namespace {

constexpr std::size_t kLargestFilmAllocation = 64 * 1024 * 1024;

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
        // A film's sample tables are sized by the counts its boxes declare: a few hundred
        // bytes can ask libavformat for gigabytes, on every thread of a preview at once. No
        // table of a real film, ten hours of it, comes near this.
        av_max_alloc(kLargestFilmAllocation);
    });
}

// The quick reader's view of the file opened for the libraries, or of its bytes, each read
// charged to the budget the libraries would have had.
class BudgetedBytes final : public ByteSource {
  public:
    BudgetedBytes(media::MediaFile& file, media::ReadBudget& budget)
        : file_(&file), size_(file.Size()), budget_(budget) {}
    BudgetedBytes(std::span<const std::byte> bytes, media::ReadBudget& budget)
        : bytes_(bytes), size_(bytes.size()), budget_(budget) {}

    std::optional<std::size_t> ReadAt(std::uint64_t offset, std::span<std::byte> into) override {
        if (!budget_.Spend(into.size())) return std::nullopt;
        if (file_ == nullptr) return MemoryByteSource(bytes_).ReadAt(offset, into);
        std::size_t done = 0;
        while (done < into.size()) {
            const auto got = file_->ReadAt(offset + done, into.data() + done, into.size() - done);
            if (!got) return std::nullopt;
            if (*got == 0) break;
            done += *got;
        }
        return done;
    }
    std::uint64_t Size() const override { return size_; }

  private:
    media::MediaFile* file_ = nullptr;
    std::span<const std::byte> bytes_;
    std::uint64_t size_;
    media::ReadBudget& budget_;
};

}  // namespace

std::optional<CaptureDate> MediaCaptureDateReader::ReadFile(const std::string& path) const {
    // Both readers read through this one opening, which refuses what is no regular file.
    const auto file = media::OpenMediaFile(path);
    if (!file) return std::nullopt;
    PrepareLibraries();
    if (file->Size() <= limits_.largestPicture) {
        if (readers_ == MediaReaders::QuickFirst) {
            media::ReadBudget quickBudget(limits_.bytes, limits_.time);
            BudgetedBytes bytes(*file, quickBudget);
            if (auto date = ReadExifDateQuickly(bytes)) return date;
        }
        media::ReadBudget pictureBudget(limits_.bytes, limits_.time);
        media::PictureReading picture;
        try {
            picture = media::ReadPictureDate(
                std::make_unique<media::MediaFileIo>(*file, pictureBudget, path));
        } catch (...) {
            return std::nullopt;
        }
        if (picture.date || !picture.mayBeFilm) return picture.date;
    }
    media::ReadBudget filmBudget(limits_.bytes, limits_.time);
    return media::ReadFilmDate(*file, filmBudget);
}

std::optional<CaptureDate> MediaCaptureDateReader::ReadBytes(
    std::span<const std::byte> bytes) const {
    if (readers_ == MediaReaders::QuickFirst) {
        media::ReadBudget quickBudget(limits_.bytes, limits_.time);
        BudgetedBytes source(bytes, quickBudget);
        if (auto date = ReadExifDateQuickly(source)) return date;
    }
    PrepareLibraries();
    media::ReadBudget pictureBudget(limits_.bytes, limits_.time);
    media::PictureReading picture;
    try {
        picture = media::ReadPictureDate(std::make_unique<media::BoundedIo<Exiv2::MemIo>>(
            pictureBudget, reinterpret_cast<const Exiv2::byte*>(bytes.data()),
            static_cast<long>(bytes.size())));
    } catch (...) {
        return std::nullopt;
    }
    if (picture.date || !picture.mayBeFilm) return picture.date;
    media::ReadBudget filmBudget(limits_.bytes, limits_.time);
    return media::ReadFilmDate(bytes, filmBudget);
}

}  // namespace tavorel

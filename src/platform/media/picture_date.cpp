#include "picture_date.h"

#include <exiv2/bmffimage.hpp>
#include <exiv2/crwimage.hpp>
#include <exiv2/exif.hpp>
#include <exiv2/image.hpp>
#include <exiv2/quicktimevideo.hpp>
#include <exiv2/xmp_exiv2.hpp>
#include <string>

#include "bounded_io.h"
#include "crw_date.h"

namespace tavorel::media {
namespace {

std::string TextOf(const Exiv2::ExifData& exif, const Exiv2::ExifKey& key) {
    const auto found = exif.findKey(key);
    return found == exif.end() ? std::string() : found->toString();
}

std::optional<CaptureDate> DateOf(const Exiv2::ExifData& exif) {
    static const Exiv2::ExifKey original("Exif.Photo.DateTimeOriginal");
    // TIFF/EP writers, some RAW formats among them, keep it in the first directory.
    static const Exiv2::ExifKey originalInFirstDirectory("Exif.Image.DateTimeOriginal");
    static const Exiv2::ExifKey offset("Exif.Photo.OffsetTimeOriginal");
    std::string dateTime = TextOf(exif, original);
    if (dateTime.empty()) dateTime = TextOf(exif, originalInFirstDirectory);
    if (dateTime.empty()) return std::nullopt;
    return CaptureDateFromExif(dateTime, TextOf(exif, offset));
}

// Where a picture has no EXIF date: what editors and scanners write into its XMP instead, the
// camera's own date first.
std::optional<CaptureDate> DateOf(const Exiv2::XmpData& xmp) {
    for (const char* key :
         {"Xmp.exif.DateTimeOriginal", "Xmp.photoshop.DateCreated", "Xmp.xmp.CreateDate"}) {
        const auto found = xmp.findKey(Exiv2::XmpKey(key));
        if (found == xmp.end()) continue;
        if (auto date = CaptureDateFromXmp(found->toString())) return date;
    }
    return std::nullopt;
}

}  // namespace

PictureReading ReadPictureDate(std::unique_ptr<Exiv2::BasicIo> io) {
    PictureReading reading;
    if (!io) return reading;
    try {
// exiv2 0.27 hands its images and inputs over in std::auto_ptr, which clang flags at every use.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        const Exiv2::Image::AutoPtr image =
            Exiv2::ImageFactory::open(Exiv2::BasicIo::AutoPtr(io.release()));
#pragma GCC diagnostic pop
        if (image.get() == nullptr) {
            reading.mayBeFilm = true;
            return reading;
        }
        const int type = image->imageType();
        if (type == Exiv2::ImageType::qtime) {
            // Left to the film reader: exiv2's own QuickTime reader is the least tried part of
            // the library, and reads only one of the movie header's two layouts.
            reading.mayBeFilm = true;
            return reading;
        }
        if (type == Exiv2::ImageType::crw) {
            reading.date = ReadCrwDate(image->io());
            return reading;
        }
        reading.mayBeFilm = type == Exiv2::ImageType::bmff;
        image->readMetadata();
        reading.date = DateOf(image->exifData());
        if (!reading.date) reading.date = DateOf(image->xmpData());
    } catch (const BudgetSpent&) {
        // A film's tables cost exiv2 more than they cost the film reader, which has a budget of
        // its own: a box-structured file still goes to it.
        reading.date.reset();
    } catch (...) {
        // A damaged file: exiv2 throws its own errors, std::bad_alloc for a size it believed,
        // and whatever its parsers meet.
        reading.date.reset();
    }
    return reading;
}

}  // namespace tavorel::media

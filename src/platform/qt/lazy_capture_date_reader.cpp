/*
 * Puts off loading the media module until a date is first wanted. Both read methods go through
 * LoadReader, which tries the module paths in order under a once flag and keeps the first reader
 * handed over. A pass over the paths that finds none is final as well, and later reads then return
 * no date.
 */
#include "lazy_capture_date_reader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include "media_module.h"

namespace tavorel {
namespace {

std::vector<QString> ModulePlaces() {
    std::vector<QString> places{
        QDir::cleanPath(QCoreApplication::applicationDirPath() +
                        QStringLiteral("/" TAVOREL_MEDIA_MODULE_FROM_PROGRAM))};
#ifdef TAVOREL_MEDIA_MODULE_BUILT
    places.push_back(QStringLiteral(TAVOREL_MEDIA_MODULE_BUILT));
#endif
    return places;
}

}  // namespace

LazyCaptureDateReader::LazyCaptureDateReader() : LazyCaptureDateReader(ModulePlaces()) {}

LazyCaptureDateReader::LazyCaptureDateReader(std::vector<QString> modulePaths)
    : modulePaths_(std::move(modulePaths)) {}

// The module stays loaded (QLibrary never unloads on destruction), so the reader's code is
// still there while the reader is destroyed.
LazyCaptureDateReader::~LazyCaptureDateReader() = default;

QString LazyCaptureDateReader::LoadReader() const {
    std::call_once(tried_, [this] {
        for (const QString& modulePath : modulePaths_) {
            if (!QFileInfo(modulePath).isFile()) continue;
            QLibrary module(modulePath);
            // Resolving the symbol loads the library first, so a file that cannot be loaded and
            // one without the symbol both give null here, and the next path is tried.
            const auto make = reinterpret_cast<MakeCaptureDateReader>(
                module.resolve(kMakeCaptureDateReaderSymbol));
            if (!make) continue;
            make(&reader_);
            // A module can resolve and still leave the reader empty; its path is then not
            // recorded.
            if (reader_) {
                readerModule_ = modulePath;
                break;
            }
        }
    });
    return readerModule_;
}

std::optional<CaptureDate> LazyCaptureDateReader::ReadFile(const std::string& path) const {
    (void)LoadReader();
    return reader_ ? reader_->ReadFile(path) : std::nullopt;
}

std::optional<CaptureDate> LazyCaptureDateReader::ReadBytes(
    std::span<const std::byte> bytes) const {
    (void)LoadReader();
    return reader_ ? reader_->ReadBytes(bytes) : std::nullopt;
}

}  // namespace tavorel

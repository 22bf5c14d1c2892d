#pragma once

// The photo and film date reader, loaded from its module (MediaCaptureDateReader over exiv2 and
// libavformat) at the first date read rather than at start: those libraries and the codecs'
// under them double the program's start-up, for a rule that most runs never use.

#include <QString>
#include <vector>

#include "core/services/capture_date_reader.h"
#include "lazy_module.h"

namespace tavorel {

class LazyCaptureDateReader final : public CaptureDateReader {
  public:
    // The module built with the program: where it is installed beside the program, else (in a
    // build that runs from its build tree) where the build left it.
    LazyCaptureDateReader();
    // The first of `modulePaths` that loads.
    explicit LazyCaptureDateReader(std::vector<QString> modulePaths);
    ~LazyCaptureDateReader() override;
    LazyCaptureDateReader(const LazyCaptureDateReader&) = delete;
    LazyCaptureDateReader& operator=(const LazyCaptureDateReader&) = delete;

    // Where no module loads, every file has no date. Safe from several threads at once.
    [[nodiscard]] std::optional<CaptureDate> ReadFile(const std::string& path) const override;
    [[nodiscard]] std::optional<CaptureDate> ReadBytes(
        std::span<const std::byte> bytes) const override;

    // Loads the reader now, as the first read would. The module it came from; empty where none
    // loads.
    QString LoadReader() const;

  private:
    LazyModule<CaptureDateReader> reader_;
};

}  // namespace tavorel

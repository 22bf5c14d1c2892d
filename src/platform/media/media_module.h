#pragma once

// What the date reader's module offers the program that loads it (on Linux, at the first date
// read: exiv2 and libavformat, with the codecs' libraries under it, would otherwise load at
// every start). One function, looked up by name; the program and the module are built
// together, by the same compiler, so a C++ object may cross between them.

#include <memory>

#include "core/services/capture_date_reader.h"

namespace tavorel {

// Puts a new reader in `reader`.
using MakeCaptureDateReader = void (*)(std::unique_ptr<CaptureDateReader>* reader);

inline constexpr char kMakeCaptureDateReaderSymbol[] = "tavorel_make_capture_date_reader";

}  // namespace tavorel

// The module that the program loads at its first date read (see LazyCaptureDateReader).

#include "media_module.h"

#include <type_traits>

#include "media_capture_date_reader.h"

extern "C" __attribute__((visibility("default"))) void tavorel_make_capture_date_reader(
    std::unique_ptr<tavorel::CaptureDateReader>* reader) {
    *reader = std::make_unique<tavorel::MediaCaptureDateReader>();
}

// Checked here, so that a change of the function's type cannot leave the loader calling it
// with other arguments.
static_assert(
    std::is_same_v<decltype(&tavorel_make_capture_date_reader), tavorel::MakeCaptureDateReader>);

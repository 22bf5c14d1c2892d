#pragma once

// The exiv2 input over a file named in UTF-8, bounded by a budget; one implementation a
// system, since exiv2 takes wide paths on Windows and narrow ones elsewhere.

#include <exiv2/basicio.hpp>
#include <memory>
#include <string>

#include "read_budget.h"

namespace tavorel::media {

[[nodiscard]] std::unique_ptr<Exiv2::BasicIo> OpenPictureIo(const std::string& utf8Path,
                                                            ReadBudget& budget);

}  // namespace tavorel::media

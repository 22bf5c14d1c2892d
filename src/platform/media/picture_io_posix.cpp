/*
 * Hands the UTF-8 path to exiv2's file input unconverted, wrapped with the caller's budget.
 */
#include "bounded_io.h"
#include "picture_io.h"

namespace tavorel::media {

std::unique_ptr<Exiv2::BasicIo> OpenPictureIo(const std::string& utf8Path, ReadBudget& budget) {
    return std::make_unique<BoundedIo<Exiv2::FileIo>>(budget, utf8Path);
}

}  // namespace tavorel::media

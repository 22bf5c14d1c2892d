#include "bounded_io.h"
#include "picture_io.h"
#include "system_text.h"

namespace tavorel::media {

// exiv2 is built for Windows with its wide paths (EXIV2_ENABLE_WIN_UNICODE): a narrow one would
// go through the ANSI code page, which cannot hold every file name.
std::unique_ptr<Exiv2::BasicIo> OpenPictureIo(const std::string& utf8Path, ReadBudget& budget) {
    const auto wide = win32::WideFromUtf8(utf8Path);
    if (!wide) return nullptr;
    return std::make_unique<BoundedIo<Exiv2::FileIo>>(budget, *wide);
}

}  // namespace tavorel::media

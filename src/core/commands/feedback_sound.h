#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tavorel {

// Where the program's wave files are looked for, in order: its own folder (a build tree, the
// Windows program's folder), then share/tavorel beside the folder above it (a Linux install by
// the file-system hierarchy: /usr/bin/tavorel, /usr/share/tavorel/succes.wav).
[[nodiscard]] std::vector<std::string> FeedbackSoundPlaces(std::string_view programFolder,
                                                           std::string_view fileName);

// The first of those places where `isFile` finds a file; the first place where none does, so
// that a missing sound is looked for where the program's own folder would hold it and plays
// nothing.
[[nodiscard]] std::string FindFeedbackSound(std::string_view programFolder,
                                            std::string_view fileName,
                                            const std::function<bool(const std::string&)>& isFile);

}  // namespace tavorel

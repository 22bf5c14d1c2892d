#include "core/commands/feedback_sound.h"

#include "core/text/join_path.h"

namespace tavorel {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool IsDriveRoot(std::string_view folder) {
    return folder.size() == 3 && folder[1] == ':' && IsSeparator(folder[2]);
}

// The folder above `folder`, by its text alone: the program's folder is an absolute path
// without links, so the text is the truth. A folder named "." or ".." (or a name without a
// separator) is not cut, since its text does not say what lies above it.
std::string ParentFolder(std::string_view folder) {
    while (folder.size() > 1 && IsSeparator(folder.back()) && !IsDriveRoot(folder)) {
        folder.remove_suffix(1);
    }
    const std::size_t last = folder.find_last_of("/\\");
    const std::string_view name = last == std::string_view::npos ? folder : folder.substr(last + 1);
    if (last == std::string_view::npos || name == "." || name == "..") {
        return JoinPath(folder, "..");
    }
    // The root keeps its separator ("/", "C:\"); any other folder loses it.
    const bool isRoot =
        folder.find_first_of("/\\") == last && (last == 0 || (last == 2 && folder[1] == ':'));
    return std::string(folder.substr(0, isRoot ? last + 1 : last));
}

}  // namespace

std::vector<std::string> FeedbackSoundPlaces(std::string_view programFolder,
                                             std::string_view fileName) {
    const std::string shared = JoinPath(ParentFolder(programFolder), "share/tavorel");
    return {JoinPath(programFolder, fileName), JoinPath(shared, fileName)};
}

std::string FindFeedbackSound(std::string_view programFolder, std::string_view fileName,
                              const std::function<bool(const std::string&)>& isFile) {
    const std::vector<std::string> places = FeedbackSoundPlaces(programFolder, fileName);
    for (const std::string& place : places) {
        if (isFile(place)) return place;
    }
    return places.front();
}

}  // namespace tavorel

#pragma once

// The times of each file's counterpart: the file at the same path below another folder (the
// original of a tree that a copy lost the dates of). That folder is only read, and only through
// what its own listings give: never through a link, to a folder or to a file, that could lead
// outside it, and never into another disk mounted in it.

#include <optional>
#include <string>
#include <vector>

#include "core/rules/rule_preview.h"

namespace tavorel {

class FileSystem;

struct Counterpart {
    std::optional<FileTimes> times;
    CounterpartUnread unread;  // where no times, and something there could not be read
};

// Gives each of `inputs` below `folder` the times of its counterpart below `origin`, where one
// is a regular file; none otherwise, with why where the counterpart or a folder on its way is
// there but could not be read. False where it stopped before the end.
[[nodiscard]] bool ReadCounterparts(const FileSystem& fileSystem, const std::string& folder,
                                    const std::string& origin, std::vector<PreviewInput>& inputs,
                                    const GoOn& goOn);

}  // namespace tavorel

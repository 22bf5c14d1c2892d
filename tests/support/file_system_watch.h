#pragma once

// What a test sets and reads of a watched file system (WatchedFileSystem, in
// forwarding_file_system.h, carries it out): its writes (an undo's restores included) and
// folder readings counted, a hook before each write, folders made unreadable (root, who runs the
// tests, reads every folder), the drives a test gives, the program's folder, and what it says of
// the creation time's support. Values only, so that a test that only sets or counts includes
// nothing of the file system's interface.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/services/file_system_values.h"

namespace tavorel::testing {

struct FileSystemWatch {
    std::function<void(const std::string&)> beforeWrite;
    int writes = 0;
    mutable int listings = 0;
    std::set<std::string> unreadable;
    std::vector<Drive> drives;  // the system's own when empty
    std::string programFolder = "/opt/tavorel";
    // The system's own when none.
    std::optional<CreationTimeSupport> creationSupport;
    // The system's own instances lent for other threads, as the program's file system lends
    // them (the benchmarks run the passes as the program does); their calls are not watched.
    bool lendsInstances = false;
};

}  // namespace tavorel::testing

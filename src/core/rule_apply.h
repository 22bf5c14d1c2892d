#pragma once

// Writing a preview: each file that the preview would change gets the times shown, then is
// read back, so that what the disk kept otherwise than the preview said can be told. A file
// gone, or written by another program since the preview was made, is left alone and told: the
// preview's times were worked out from what it held then.

#include <cstddef>
#include <string>
#include <vector>

#include "file_system.h"
#include "last_change.h"
#include "rule_preview.h"

namespace tavorel {

struct RuleWriteFailure {
    std::string path;
    FileFailure failure = FileFailure::None;  // reading it before writing
    bool changedSince = false;
    TimesWriting written;
};

struct RuleKeptOtherwise {
    std::string path;
    std::vector<TimeField> fields;
    FileTimes shown{};  // what the preview said
    FileTimes read{};   // what the disk holds
};

struct RuleApplyResult {
    std::size_t written = 0;
    std::vector<RuleWriteFailure> failures;
    std::vector<RuleKeptOtherwise> keptOtherwise;
    // For the undo: every file written, as it was before and after.
    LastChange change;
};

// goOn(done) is asked after each file; false stops there, what was written staying written
// and kept for the undo.
[[nodiscard]] RuleApplyResult ApplyPreview(FileSystem& fileSystem,
                                           const std::vector<PreviewRow>& rows, const GoOn& goOn);

// The rows that writing would change.
[[nodiscard]] std::size_t RowsToWrite(const std::vector<PreviewRow>& rows);

}  // namespace tavorel

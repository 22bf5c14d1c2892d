#pragma once

// Writing a preview: each file that the preview would change gets the times shown, through the
// folder pass, then is read back, so that what the disk kept otherwise than the preview said
// can be told. A file gone, replaced, or written by another program since the preview was made
// is left alone and told: the preview's times were worked out from what it held then. Only the
// times the rule sets are written; the others stay exactly as the file holds them.

#include <cstddef>
#include <string>
#include <vector>

#include "core/commands/folder_pass.h"
#include "core/commands/last_change.h"
#include "core/rules/rule_preview.h"
#include "core/services/file_system_values.h"

namespace tavorel {

class FileSystem;

struct RuleKeptOtherwise {
    std::string path;
    std::vector<TimeField> fields;
    FileTimes shown{};  // what the preview said
    FileTimes read{};   // what the disk holds
};

struct RuleApplyResult {
    // The folder pass's own result: its failures, how many files it reached, and, for the undo,
    // what the files it changed held before and hold after (as read back).
    PassResult pass;
    std::size_t total = 0;  // the files the preview would change
    std::vector<RuleKeptOtherwise> keptOtherwise;
};

// The files of the preview that writing would change, each with its own write and the state
// the preview read, which it must still hold.
[[nodiscard]] std::vector<PassFile> RuleWrites(const std::vector<PreviewRow>& rows);

// goOn(done) is asked after each file; false stops there, what was written staying written
// and kept for the undo. With a journal, each batch is recorded there before it is written.
[[nodiscard]] RuleApplyResult ApplyPreview(FileSystem& fileSystem,
                                           const std::vector<PreviewRow>& rows,
                                           const PassProgress& goOn,
                                           PassJournal* journal = nullptr);

// The rows that writing would change.
[[nodiscard]] std::size_t RowsToWrite(const std::vector<PreviewRow>& rows);

}  // namespace tavorel

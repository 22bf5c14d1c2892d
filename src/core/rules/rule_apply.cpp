#include "core/rules/rule_apply.h"

#include <algorithm>
#include <unordered_map>

#include "core/services/file_system.h"

namespace tavorel {
namespace {

// Only the times the rule sets; a time left out stays as the file holds it.
TimesChange ChangeOf(const PreviewRow& row) {
    TimesChange change;
    change.beyondTicks = row.kept.beyondTicks;
    if (row.chosen.creation) change.creation = row.kept.creation;
    if (row.chosen.lastWrite) change.lastWrite = row.kept.lastWrite;
    if (row.chosen.lastAccess) change.lastAccess = row.kept.lastAccess;
    return change;
}

FileState StateOf(const PreviewRow& row) {
    return {{FileFailure::None, row.now}, row.attributes, row.identity};
}

}  // namespace

std::size_t RowsToWrite(const std::vector<PreviewRow>& rows) {
    return static_cast<std::size_t>(std::count_if(
        rows.begin(), rows.end(), [](const PreviewRow& row) { return row.Changes(); }));
}

std::vector<PassFile> RuleWrites(const std::vector<PreviewRow>& rows) {
    std::vector<PassFile> files;
    files.reserve(RowsToWrite(rows));
    for (const PreviewRow& row : rows) {
        if (!row.Changes()) continue;
        files.push_back({row.path, row.identity, StateOf(row), PassWrite::Times(ChangeOf(row))});
    }
    return files;
}

RuleApplyResult ApplyPreview(FileSystem& fileSystem, const std::vector<PreviewRow>& rows,
                             const PassProgress& goOn, PassJournal* journal) {
    const std::vector<PassFile> files = RuleWrites(rows);
    RuleApplyResult result;
    result.total = files.size();
    const PassProgress progress = goOn ? goOn : [](std::size_t) { return true; };
    const PassWrite write = PassWrite::Times(TimesChange{});
    result.pass = journal != nullptr ? RunPass(fileSystem, files, write, progress, *journal)
                                     : RunPass(fileSystem, files, write, progress);
    // The files that the pass did not write once the journal failed are failures too.
    if (result.pass.journalFailed) {
        for (std::size_t i = result.pass.done; i < files.size(); ++i) {
            result.pass.failures.push_back(
                {files[i].path, FileFailure::Other, false, std::nullopt, {}});
            ++result.pass.notRecorded;
        }
    }

    // The pass knows what a file holds after from what it wrote; the disk may have kept
    // otherwise (FAT's two seconds), which is what the undo must expect to find there.
    std::unordered_map<std::string, const PreviewRow*> shown;
    for (const PreviewRow& row : rows) {
        if (row.Changes()) shown.emplace(row.path, &row);
    }
    for (ChangedFile& changed : result.pass.change.files) {
        const TimesReading read = fileSystem.ReadTimes(changed.path);
        if (!read.ok()) continue;
        const PreviewRow& row = *shown.at(changed.path);
        auto fields = KeptOtherwise(row, read.times);
        if (fields.empty()) continue;
        result.keptOtherwise.push_back({changed.path, std::move(fields), row.kept, read.times});
        changed.after.times = read;
    }
    std::erase_if(result.pass.change.files, [](const ChangedFile& changed) {
        return !StateDiffers(changed.before, changed.after);
    });
    return result;
}

}  // namespace tavorel

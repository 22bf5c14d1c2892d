#include "rule_apply.h"

namespace tavorel {
namespace {

// The times shown for those the rule sets; for the others, what the file holds now, so that a
// time the rule leaves alone is written back as it stands.
FileTimes TimesToWrite(const PreviewRow& row, const FileTimes& now) {
    FileTimes times = now;
    if (row.chosen.creation) times.creation = row.kept.creation;
    if (row.chosen.lastWrite) times.lastWrite = row.kept.lastWrite;
    if (row.chosen.lastAccess) times.lastAccess = row.kept.lastAccess;
    return times;
}

}  // namespace

std::size_t RowsToWrite(const std::vector<PreviewRow>& rows) {
    std::size_t count = 0;
    for (const PreviewRow& row : rows) count += row.Changes() ? 1 : 0;
    return count;
}

RuleApplyResult ApplyPreview(FileSystem& fileSystem, const std::vector<PreviewRow>& rows,
                             const GoOn& goOn) {
    RuleApplyResult result;
    ChangeRecorder recorder(fileSystem, ChangeKind::Times);
    std::size_t done = 0;
    for (const PreviewRow& row : rows) {
        if (!row.Changes()) continue;
        const FileState state = fileSystem.ReadState(row.path);
        if (!state.times.ok()) {
            result.failures.push_back({row.path, state.times.failure, false, {}});
        } else if (!(state.times.times.lastWrite == row.now.lastWrite)) {
            result.failures.push_back({row.path, FileFailure::None, true, {}});
        } else {
            recorder.Before(row.path, state);
            const TimesWriting written =
                fileSystem.WriteTimes(row.path, TimesToWrite(row, state.times.times));
            ++result.written;
            if (!written.ok())
                result.failures.push_back({row.path, FileFailure::None, false, written});
            const TimesReading read = fileSystem.ReadTimes(row.path);
            if (written.ok() && read.ok()) {
                auto fields = KeptOtherwise(row, read.times);
                if (!fields.empty()) {
                    result.keptOtherwise.push_back(
                        {row.path, std::move(fields), row.kept, read.times});
                }
            }
        }
        if (goOn && !goOn(++done)) break;
    }
    result.change = recorder.Finish();
    return result;
}

}  // namespace tavorel

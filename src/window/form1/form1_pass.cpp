// The passes of the commands and the undo: the files they go over, the core's pass run with its
// progress shown, the last change kept, and what the user is told of the files that failed.

#include <cstdint>
#include <set>
#include <utility>

#include "common/failure_report.h"
#include "common/long_pass.h"
#include "common/window_texts.h"
#include "controls/answering_wait.h"
#include "controls/file_list_box.h"
#include "controls/shown_name.h"
#include "core/commands/folder_pass.h"
#include "core/history/beginning_journal.h"
#include "core/text/join_path.h"
#include "form1/form1.h"
#include "history/history_keeper.h"
#include "history/history_texts.h"

namespace tavorel {
namespace {

const char* NotChangedText(ChangeKind kind) {
    return kind == ChangeKind::Times ? texts::kTimesNotChanged : texts::kAttributesNotChanged;
}

// The one file of a command or an undo, told with the command's own words.
QString OneFileReport(ChangeKind kind, const PassFailure& failed, const QString& changedSince) {
    const QString path = ShownName(failed.path);
    if (failed.changedSince) return FailureMessage(NotChangedText(kind), path, changedSince);
    if (kind == ChangeKind::Attributes) return AttributesWritingMessage(path, failed.failure);
    if (failed.failure != FileFailure::None) {
        return FailureMessage(texts::kTimesNotChanged, path, failed.failure);
    }
    return TimesWritingMessage(path, failed.times);
}

void AddToFolderReport(FolderFailures& failures, const PassFailure& failed,
                       const QString& changedSince) {
    const QString path = ShownName(failed.path);
    if (failed.changedSince) {
        failures.Add(path, changedSince);
    } else if (failed.failure != FileFailure::None) {
        failures.Add(path, failed.failure);
    } else {
        failures.AddTimes(path, failed.times);
    }
}

}  // namespace

std::vector<PassFile> Form1::ListedFiles(bool oncePerFile) const {
    const auto make = [&listed = File1->files(), folder = ShownFolder(), oncePerFile] {
        std::vector<PassFile> files;
        files.reserve(listed.size());
        std::set<std::pair<std::uint64_t, std::uint64_t>> seen;
        for (const ListedFile& file : listed) {
            const FileIdentity& identity = file.identity;
            if (oncePerFile && identity.known() &&
                !seen.emplace(identity.device, identity.inode).second) {
                continue;
            }
            files.push_back({JoinPath(folder, file.name), identity, std::nullopt, std::nullopt});
        }
        return files;
    };
    // A million paths take a third of a second to make: off the window's thread, which only
    // paints meanwhile and leaves the list as it is.
    if (File1->files().size() > answering_wait::kFewFiles) return AnsweringWait(make);
    return make();
}

std::vector<PassFile> Form1::FileShown() const {
    return {{currentPath_, currentState_.identity, std::nullopt, std::nullopt}};
}

std::optional<PassResult> Form1::RunCommandPass(std::vector<PassFile> files, const PassWrite& write,
                                                const std::string& label,
                                                std::optional<ChangeId> undoes,
                                                std::optional<std::string> folder) {
    AwaitStartCount();
    PassResult result;
    while (true) {
        // The change is begun while the pass reads its first files.
        BeginningJournal journal(history_->history(),
                                 {write.kind, label, folder ? *folder : ShownFolder(), undoes});
        {
            LongPass pass(passProgress, static_cast<int>(files.size()));
            result = RunPass(
                services_.fileSystem, files, write,
                [&](std::size_t done) { return pass.Step(static_cast<int>(done)) && !ending_; },
                journal);
            // The window's close waited for the pass; it is made again once the pass is kept,
            // and the program ends without a report.
            if (pass.Closing(this)) ending_ = true;
        }
        if (const auto change = journal.change()) lastBegun_ = *change;
        // Where the history cannot be opened or written, no file was written: the user is
        // asked whether to go on without it; the command is dropped where they choose not to.
        if (journal.beginFailed()) {
            if (ending_ || !history_->GoOnWithoutDisk()) return std::nullopt;
            continue;
        }
        // A disk that fills once the change has begun takes none of its first records, and no
        // file was written: the user is asked, as where the history cannot be opened, whether
        // to go on without it, rather than left with a command that can never be made.
        const bool nothingWritten = result.journalFailed && result.done == 0;
        if (!nothingWritten || ending_ || !history_->GoOnWithoutDisk()) break;
    }
    // The files that the pass did not write once the history failed are told as failures.
    if (result.journalFailed) {
        std::size_t reached = 0;
        for (const PassFile& file : files) {
            if (reached++ < result.done) continue;
            result.failures.push_back({file.path, FileFailure::Other, false, std::nullopt, {}});
            ++result.notRecorded;
        }
        result.done = files.size();
    }
    const std::size_t count = files.size();
    DropAnswering(std::move(files), count);
    return result;
}

QString Form1::ChangedSinceReason(const PassFailure& failed) const {
    if (!failed.newerChange) return QString::fromUtf8(texts::kReasonChangedSince);
    const auto [name, date] = ChangeNameAndDate(*failed.newerChange);
    return QString::fromUtf8(history_texts::kReasonNewerChange).arg(name, date);
}

// The last entry, with the times and attributes it had before the pass wrote it.
void Form1::ShowLastFile(const PassResult& result) {
    const int last = File1->count() - 1;
    if (last < 0) return;
    File1->highlight(last);
    if (!result.lastBefore) return ShowSelectedFile();
    ShowFile(SelectedFilePath(), *result.lastBefore);
}

QString Form1::PassReport(const PassResult& result, ChangeKind kind, std::size_t total,
                          bool wholeFolder) const {
    if (result.failures.empty()) return {};
    const PassFailure& first = result.failures.front();
    if (!wholeFolder) return OneFileReport(kind, first, ChangedSinceReason(first));
    FolderFailures failures;
    const std::size_t reached = result.failures.size() - result.notRecorded;
    for (std::size_t i = 0; i < result.failures.size(); ++i) {
        const PassFailure& failed = result.failures[i];
        // Not written because the history could not record it, which the system never refused.
        if (i >= reached) {
            failures.Add(ShownName(failed.path),
                         QString::fromUtf8(history_texts::kReasonNotRecorded));
            continue;
        }
        AddToFolderReport(failures, failed, ChangedSinceReason(failed));
    }
    QString report = failures.Message(static_cast<int>(total));
    if (result.journalFailed) {
        report = QString::fromUtf8(history_texts::kHistoryFailed) + QStringLiteral("\n\n") + report;
    }
    return report;
}

}  // namespace tavorel

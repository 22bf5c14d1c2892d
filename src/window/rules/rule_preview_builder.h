#pragma once

// Builds a rule's preview on a thread of its own, so that the dialog never freezes over a
// large tree. What the files hold is read once for a choice of files and kept; each edit of
// the rule makes the rows again from it. A new request stops the one in hand; results of a
// request overtaken are dropped. Its signals arrive on the dialog's thread.
//
// Thread contract. One build thread at a time (Start waits for the one before), started by
// Start and waited for by Halt, Start and the destructor. It uses only what it was given:
// the request (copied), the reading kept from the last build (shared, never changed once
// made), a file system of its own (the window's keeps caches that its const calls change;
// only a system with no second instance is shared, and the dialog then halts the build before
// it uses it itself), the photo and film date reader (safe from several threads) and the time
// zone (read only). It checks its stop flag before each file it asks the disk about or opens,
// so that « Arrêter » is heard within one file. Photo and film dates are read over as many
// threads as the process may use cores, each file's date in its own place (results in order,
// memory as for one thread), the others joining the build's thread once the reading has lasted
// (ReadCaptureDates). It tells the dialog only through queued calls: its progress every
// so many files, and its rows once, which Deliver takes on the dialog's thread if the build is
// still the one wanted.

#include <QObject>
#include <QString>
#include <QThread>
#include <atomic>
#include <memory>
#include <vector>

#include "core/rules/rule_files.h"
#include "core/rules/time_rule.h"
#include "core/services/capture_date_reader.h"
#include "core/services/file_system_values.h"

namespace tavorel {

class FileSystem;

struct PreviewRequest {
    std::string folder;
    std::string file;
    RuleScope scope = RuleScope::Folder;
    TimeRule rule;
    ChosenTimes chosen;
};

class RulePreviewBuilder : public QObject {
    Q_OBJECT
  public:
    RulePreviewBuilder(FileSystem& fileSystem, const CaptureDateReader& captureDates,
                       const TimeZone& timeZone, DateOrder order, QObject* parent);
    ~RulePreviewBuilder() override;
    RulePreviewBuilder(const RulePreviewBuilder&) = delete;
    RulePreviewBuilder& operator=(const RulePreviewBuilder&) = delete;

    void Start(const PreviewRequest& request);
    // Stops the build in hand; its rows so far still arrive, marked as stopped.
    void Stop();
    // The same, and returns once the thread has let go of the file system, which the caller
    // may then use itself.
    void Halt();
    // What the files hold is read again at the next start (after they were written).
    void Forget();
    // From the start until its rows arrive, stopped or not.
    [[nodiscard]] bool Running() const { return pending_; }

  signals:
    // Files found or read, or rows made; `reading` while the disk is read.
    void progressed(qulonglong done, bool reading);
    void finished(bool stopped);

  public:
    // The rows of the last build that finished; taken by the dialog.
    std::vector<PreviewRow> TakeRows() { return std::move(rows_); }
    // What the files hold, as read for the next edit, for the dialog to free as it closes; read
    // again at the next start.
    std::shared_ptr<const void> TakeReadings() { return std::move(inputs_); }

  private:
    struct Inputs {
        std::string folder, file;
        RuleScope scope = RuleScope::Folder;
        std::vector<PreviewInput> files;
    };
    void Deliver(unsigned generation, std::shared_ptr<Inputs> inputs,
                 std::shared_ptr<std::vector<PreviewRow>> rows, bool stopped);
    void Wait();

    std::unique_ptr<FileSystem> ownFileSystem_;
    FileSystem& fileSystem_;
    const CaptureDateReader& captureDates_;
    const TimeZone& timeZone_;
    DateOrder order_;
    std::shared_ptr<const Inputs> inputs_;
    std::vector<PreviewRow> rows_;
    QThread* thread_ = nullptr;
    std::shared_ptr<std::atomic<bool>> stop_;
    unsigned generation_ = 0;
    bool pending_ = false;
};

}  // namespace tavorel

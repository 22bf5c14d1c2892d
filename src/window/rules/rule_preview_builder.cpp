#include "rules/rule_preview_builder.h"

#include <QMetaObject>
#include <algorithm>

#include "controls/thread_handover.h"
#include "core/rules/counterpart_times.h"
#include "core/rules/rule_preview.h"
#include "core/services/file_system.h"

namespace tavorel {
namespace {

constexpr std::size_t kTellEvery = 256;

// Photos are read over every core the machine has (a NAS's latency hides behind the others);
// past sixteen the disk, not the cores, sets the pace.
unsigned ReadingThreads() {
    return static_cast<unsigned>(std::clamp(QThread::idealThreadCount(), 1, 16));
}

}  // namespace

RulePreviewBuilder::RulePreviewBuilder(FileSystem& fileSystem,
                                       const CaptureDateReader& captureDates,
                                       const TimeZone& timeZone, DateOrder order, QObject* parent)
    : QObject(parent),
      ownFileSystem_(fileSystem.Another()),
      fileSystem_(ownFileSystem_ ? *ownFileSystem_ : fileSystem),
      captureDates_(captureDates),
      timeZone_(timeZone),
      order_(order) {}

RulePreviewBuilder::~RulePreviewBuilder() {
    if (stop_) *stop_ = true;
    Wait();
}

void RulePreviewBuilder::Wait() {
    if (thread_ == nullptr) return;
    thread_->wait();
    TakeOver(this);
    delete thread_;
    thread_ = nullptr;
}

void RulePreviewBuilder::Stop() {
    if (stop_) *stop_ = true;
}

void RulePreviewBuilder::Halt() {
    Stop();
    Wait();
}

void RulePreviewBuilder::Forget() { inputs_.reset(); }

void RulePreviewBuilder::Start(const PreviewRequest& request) {
    Stop();
    Wait();
    const unsigned generation = ++generation_;
    pending_ = true;
    stop_ = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<const Inputs> known = inputs_;
    if (known && (known->folder != request.folder || known->file != request.file ||
                  known->scope != request.scope)) {
        known.reset();
    }
    thread_ = QThread::create([this, request, known, generation, stop = stop_] {
        // Asked before each file; progress is told every so many, and only while this build
        // is the one wanted.
        // Several threads may ask with the same count: it is told once.
        std::atomic<std::size_t> told = 0;
        const auto tell = [this, stop, &told](std::size_t done, bool reading, bool always = false) {
            if (*stop) return false;
            if (always || (done % kTellEvery == 0 && told.exchange(done) != done)) {
                QueueHandedOver(this, [this, done, reading] { emit progressed(done, reading); });
            }
            return true;
        };
        // Stopped while the disk was read (the files, their capture dates, their counterparts):
        // the rows of what was read arrive, marked as stopped, and what was read only in part is
        // not kept.
        const auto stoppedEarly = [&](const std::vector<PreviewInput>& read) {
            auto rows = std::make_shared<std::vector<PreviewRow>>(
                BuildPreview(read, request.rule, request.chosen, {timeZone_, order_}, {}));
            QueueHandedOver(this,
                            [this, generation, rows] { Deliver(generation, nullptr, rows, true); });
        };
        std::shared_ptr<Inputs> inputs;
        if (!known) {
            inputs = std::make_shared<Inputs>();
            inputs->folder = request.folder;
            inputs->file = request.file;
            inputs->scope = request.scope;
            RuleFiles files =
                ListRuleFiles(fileSystem_, request.folder, request.file, request.scope,
                              [&](std::size_t found) { return tell(found, true, true); });
            const std::size_t listed = files.files.size();
            inputs->files = ReadRuleInputs(
                fileSystem_, std::move(files.files),
                [&](std::size_t done) { return tell(done, true); }, ReadingThreads());
            if (files.stopped || inputs->files.size() < listed || *stop) {
                stoppedEarly(inputs->files);
                return;
            }
        }
        // The photo and video rule reads what each file records of its taking, once, and
        // keeps it with the rest for the next edit.
        const Inputs& read = inputs ? *inputs : *known;
        if (request.rule.kind == RuleKind::CaptureDate &&
            std::any_of(read.files.begin(), read.files.end(),
                        [](const PreviewInput& file) { return !file.captureRead; })) {
            if (!inputs) inputs = std::make_shared<Inputs>(*known);
            if (!ReadCaptureDates(
                    captureDates_, inputs->files,
                    [&](std::size_t done) { return tell(done, true); }, ReadingThreads())) {
                stoppedEarly(inputs->files);
                return;
            }
        }
        // The other-folder rule reads the times of each file's counterpart, once a folder
        // chosen, and keeps them with the rest.
        const Inputs& withCaptures = inputs ? *inputs : *known;
        if (request.rule.kind == RuleKind::OtherFolder &&
            std::any_of(withCaptures.files.begin(), withCaptures.files.end(),
                        [&](const PreviewInput& file) {
                            return file.counterpartOrigin != request.rule.origin;
                        })) {
            if (!inputs) inputs = std::make_shared<Inputs>(*known);
            if (!ReadCounterparts(fileSystem_, inputs->folder, request.rule.origin, inputs->files,
                                  [&](std::size_t done) { return tell(done, true); })) {
                stoppedEarly(inputs->files);
                return;
            }
        }
        const std::vector<PreviewInput>& files = inputs ? inputs->files : known->files;
        auto rows = std::make_shared<std::vector<PreviewRow>>(
            BuildPreview(files, request.rule, request.chosen, {timeZone_, order_},
                         [&](std::size_t done) { return tell(done, false); }));
        const bool stopped = rows->size() < files.size();
        QueueHandedOver(this, [this, generation, inputs, rows, stopped] {
            Deliver(generation, inputs, rows, stopped);
        });
    });
    thread_->start();
}

void RulePreviewBuilder::Deliver(unsigned generation, std::shared_ptr<Inputs> inputs,
                                 std::shared_ptr<std::vector<PreviewRow>> rows, bool stopped) {
    if (generation != generation_) return;
    Wait();
    pending_ = false;
    if (inputs) inputs_ = std::move(inputs);
    rows_ = std::move(*rows);
    emit finished(stopped);
}

}  // namespace tavorel

// The dialog's handlers: the rule edited, the preview built and shown, the preview written.

#include "rules/rule_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStringList>
#include <QTableView>
#include <algorithm>
#include <utility>

#include "common/failure_report.h"
#include "common/french_text.h"
#include "common/long_pass.h"
#include "common/window_texts.h"
#include "controls/answering_wait.h"
#include "controls/drop_behind.h"
#include "controls/shown_name.h"
#include "core/services/file_system.h"
#include "history/change_label.h"
#include "history/history_texts.h"
#include "rules/rule_dialog_texts.h"
#include "rules/rule_preview_builder.h"
#include "rules/rule_preview_model.h"

namespace tavorel {
namespace {

QString T(const char* text) { return QString::fromUtf8(text); }

const char* FieldName(TimeField field) {
    switch (field) {
        case TimeField::Creation:
            return rule_texts::kCreation;
        case TimeField::LastWrite:
            return rule_texts::kLastWrite;
        case TimeField::LastAccess:
            break;
    }
    return rule_texts::kLastAccess;
}

FILETIME FieldOf(const FileTimes& times, TimeField field) {
    switch (field) {
        case TimeField::Creation:
            return times.creation;
        case TimeField::LastWrite:
            return times.lastWrite;
        case TimeField::LastAccess:
            break;
    }
    return times.lastAccess;
}

constexpr int kNamedFiles = 5;

}  // namespace

RuleDialog::~RuleDialog() {
    // The rows and readings of a million files are freed on another thread: the window goes on
    // as the dialog closes, rather than a tenth of a second later.
    builder_->Halt();
    DropBehind(std::make_pair(model_->TakeRows(), builder_->TakeReadings()));
}

bool RuleDialog::PreviewRunning() const { return builder_->Running() || restart_.isActive(); }

TimeRule RuleDialog::Rule() const {
    TimeRule rule;
    if (nameRule->isChecked()) {
        rule.kind = RuleKind::NameDate;
    } else if (captureRule->isChecked()) {
        rule.kind = RuleKind::CaptureDate;
    } else if (ownTimeRule->isChecked()) {
        rule.kind = RuleKind::OwnTime;
        static constexpr TimeField kEntries[] = {TimeField::Creation, TimeField::LastWrite,
                                                 TimeField::LastAccess};
        rule.takenFrom = kEntries[std::clamp(takenFrom->currentIndex(), 0, 2)];
    } else if (otherFolderRule->isChecked()) {
        rule.kind = RuleKind::OtherFolder;
        // A folder chosen in the dialog keeps its system bytes; a path typed is taken only
        // whole, never against the program's own working folder.
        const QString typed = origin->text();
        if (!chosenOrigin_.empty() && typed == ShownName(chosenOrigin_)) {
            rule.origin = chosenOrigin_;
        } else if (!typed.isEmpty() && QDir::isAbsolutePath(typed)) {
            rule.origin = SystemPath(typed);
        }
    } else if (otherFileRule->isChecked()) {
        rule.kind = RuleKind::OtherFile;
        rule.reference = otherTimes_;
    } else {
        rule.kind = RuleKind::Offset;
        rule.offset = {days->value(), hours->value(), minutes->value(), seconds->value(),
                       back->isChecked()};
    }
    return rule;
}

ChosenTimes RuleDialog::Chosen() const {
    return {creation->isEnabled() && creation->isChecked(), lastWrite->isChecked(),
            lastAccess->isChecked()};
}

RuleScope RuleDialog::Scope() const {
    if (thisFile->isChecked()) return RuleScope::ThisFile;
    return withSubfolders->isChecked() ? RuleScope::Tree : RuleScope::Folder;
}

void RuleDialog::Rule_Changed() {
    if (!otherFileRule->isChecked()) lastRule_ = Rule().kind;
    previewHeading->setText(
        T(captureRule->isChecked() ? rule_texts::kCapturePreviewHeading : rule_texts::kPreview));
    written_ = false;
    applied_ = false;
    // The rows shown no longer say what the rule would write.
    apply->setEnabled(false);
    // Until a file is chosen there are no times to copy: a preview would mark every row as a
    // date the disk cannot keep.
    if (otherFileRule->isChecked() && !haveOtherTimes_) {
        restart_.stop();
        return;
    }
    restart_.start();
}

// The times of the file the user picked, a link followed to the file it leads to; anything
// else is refused with its own reason.
TimesReading RuleDialog::ReadOtherFile(const std::string& path, QString& reason) const {
    const PathEntry entry = services_.fileSystem.EntryAt(path);
    switch (entry.kind) {
        case EntryKind::File: {
            const TimesReading reading =
                services_.fileSystem.ReadTimes(entry.linked.empty() ? path : entry.linked);
            if (!reading.ok()) reason = ReasonText(reading.failure);
            return reading;
        }
        case EntryKind::Folder:
            reason = T(rule_texts::kOtherFileIsAFolder);
            break;
        case EntryKind::Special:
            reason = T(texts::kReasonSpecialFile);
            break;
        case EntryKind::Missing:
        case EntryKind::NotAFolder:
            reason = ReasonText(FileFailure::NotFound);
            break;
        case EntryKind::Unreachable:
            reason = ReasonText(entry.failure);
            break;
    }
    return {FileFailure::Other, {}};
}

void RuleDialog::otherFileRule_Clicked() {
    const std::string path = chooseOtherFile ? chooseOtherFile() : std::string();
    // The file system is not read from two threads at once.
    builder_->Halt();
    QString reason;
    const TimesReading reading =
        path.empty() ? TimesReading{FileFailure::NotFound, {}} : ReadOtherFile(path, reason);
    if (!path.empty() && !reading.ok()) {
        services_.messageBox.Show(
            FailureMessage(rule_texts::kOtherFileUnreadable, ShownName(path), reason).toStdString(),
            MessageStyle::OkExclamation, "");
    }
    if (reading.ok()) {
        otherTimes_ = reading.times;
        haveOtherTimes_ = true;
        otherFileName->setText(ShownName(path));
    } else if (!haveOtherTimes_) {
        // Nothing to take the times from: the rule stays the one before.
        QRadioButton* before = lastRule_ == RuleKind::NameDate      ? nameRule
                               : lastRule_ == RuleKind::CaptureDate ? captureRule
                               : lastRule_ == RuleKind::OwnTime     ? ownTimeRule
                               : lastRule_ == RuleKind::OtherFolder ? otherFolderRule
                                                                    : offsetRule;
        before->setChecked(true);
        return;
    }
    Rule_Changed();
}

void RuleDialog::Preview_Start() {
    if (writing_) return;
    restart_.stop();
    apply->setEnabled(false);
    count->setText(T(rule_texts::kReading).arg(Number(0)));
    stop->show();
    builder_->Start({folder_, file_, Scope(), Rule(), Chosen()});
}

void RuleDialog::Preview_Progressed(qulonglong done, bool reading) {
    count->setText(T(reading ? rule_texts::kReading : rule_texts::kBuilding)
                       .arg(Number(static_cast<std::uint64_t>(done))));
}

void RuleDialog::Preview_Finished(bool stopped) {
    stopped_ = stopped;
    const QHeaderView* header = preview->horizontalHeader();
    model_->SetRows(builder_->TakeRows(), folder_, header->sortIndicatorSection(),
                    header->sortIndicatorOrder());
    const ChosenTimes chosen = Chosen();
    const std::pair<int, bool> pairs[] = {{RulePreviewModel::CreationNow, chosen.creation},
                                          {RulePreviewModel::WriteNow, chosen.lastWrite},
                                          {RulePreviewModel::AccessNow, chosen.lastAccess}};
    for (const auto& [first, shown] : pairs) {
        preview->setColumnHidden(first, !shown);
        preview->setColumnHidden(first + 1, !shown);
    }
    const auto [sums, toWrite] = AnsweringWait(
        [&rows = model_->Rows()] { return std::pair(TotalsOf(rows), RowsToWrite(rows)); });
    QString text = TotalsText(sums);
    if (stopped) text += QStringLiteral(". ") + T(rule_texts::kStopped);
    if (applied_)
        text += QStringLiteral(". ") +
                T(FormFor(rule_texts::kWritten, lastWritten_)).arg(Number(lastWritten_));
    totals->setText(text);
    count->clear();
    stop->hide();
    apply->setEnabled(!stopped && !written_ && toWrite > 0);
    emit previewReady();
}

void RuleDialog::stop_Click() {
    if (writingPass_ != nullptr) return writingPass_->Stop();
    builder_->Stop();
}

QString RuleDialog::TotalsText(const PreviewTotals& t) const {
    QString text = T(FormFor(rule_texts::kFiles, t.files)).arg(Number(t.files));
    // The counts whose words do not change with the number are given both times.
    const std::pair<std::size_t, CountedText> parts[] = {
        {t.noDate, {rule_texts::kWithoutDate, rule_texts::kWithoutDate}},
        {t.noCaptureDate, {rule_texts::kWithoutCaptureDate, rule_texts::kWithoutCaptureDate}},
        {t.noCounterpart, {rule_texts::kWithoutCounterpart, rule_texts::kWithoutCounterpart}},
        {t.counterpartUnreadable,
         {rule_texts::kCounterpartUnreadable, rule_texts::kCounterpartUnreadable}},
        {t.ambiguous, {rule_texts::kAmbiguous, rule_texts::kAmbiguous}},
        {t.outOfRange, {rule_texts::kOutOfRange, rule_texts::kOutOfRange}},
        {t.unreadable, rule_texts::kUnreadable},
        {t.leftAlone, rule_texts::kLeftAlone}};
    for (const auto& [n, part] : parts) {
        if (n > 0) text += T(FormFor(part, n)).arg(Number(n));
    }
    return text + T(rule_texts::kToChange).arg(Number(t.changing));
}

QString RuleDialog::LocalText(FILETIME utc) const {
    return LocalTimeText(services_.regional, services_.timeZone, utc);
}

void RuleDialog::apply_Click() {
    const std::vector<PreviewRow>& rows = model_->Rows();
    const std::size_t total = RowsToWrite(rows);
    if (writing_ || total == 0 || stopped_ || PreviewRunning()) return;
    RuleApplyResult result;
    bool closeAfter = false;
    bool programEnding = false;
    {
        // From the question on: a press that comes another way (a screen reader's) while the
        // question or the writing waits starts nothing.
        writing_ = true;
        const struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } release{writing_};
        const QString question = T(FormFor(rule_texts::kConfirmApply, total)).arg(Number(total));
        if (services_.messageBox.Show(question.toStdString(), MessageStyle::OkCancelExclamation,
                                      rule_texts::kConfirmTitle) != MessageAnswer::Ok) {
            return;
        }
        const std::string label = RuleChangeLabel(Rule());
        PassJournal* journal = beginChange ? beginChange(label) : nullptr;
        if (beginChange && journal == nullptr) return;
        // A close of the dialog (or of the window, or the program's end) while it writes
        // waits for the file in hand and for the end of the batch, then is made.
        LongPass pass(progress, static_cast<int>(total));
        // « Arrêter » stops the writing as it stops the preview.
        pass.LetStop(stop);
        writingPass_ = &pass;
        while (true) {
            result = ApplyPreview(
                services_.fileSystem, rows,
                [&](std::size_t done) {
                    return pass.Step(static_cast<int>(done)) && (!keepWriting || keepWriting());
                },
                journal);
            const bool nothingWritten = result.pass.journalFailed && result.pass.done == 0;
            if (!nothingWritten || (keepWriting && !keepWriting()) || !goOnWithoutHistory ||
                !goOnWithoutHistory()) {
                break;
            }
            journal = beginChange(label);
            if (journal == nullptr) break;
        }
        writingPass_ = nullptr;
        closeAfter = pass.TakeClose(this);
        programEnding = (parentWidget() != nullptr && pass.Closing(parentWidget()->window())) ||
                        (keepWriting && !keepWriting());
    }
    if (onWritten) onWritten(result.pass.change);
    applied_ = true;
    // A pass that changed no file (each one failed, or changed by another program since the
    // preview) wrote nothing that the same rule could write twice: « Appliquer » follows the
    // new preview.
    written_ = !result.pass.change.empty();
    lastWritten_ = result.pass.done - std::min(result.pass.done, result.pass.failures.size());
    // The program ends: what was written is kept for the undo, and nothing more is shown.
    if (programEnding) return;
    if (!closeAfter) {
        // The preview shows the files as they now are.
        builder_->Forget();
        Preview_Start();
    }
    ReportApply(result);
    if (closeAfter) (void)QDialog::close();
}

void RuleDialog::ReportApply(const RuleApplyResult& result) {
    QStringList parts;
    if (result.pass.journalFailed) parts << T(history_texts::kHistoryFailed);
    if (!result.pass.failures.empty()) {
        FolderFailures failures;
        const std::size_t reached = result.pass.failures.size() - result.pass.notRecorded;
        for (std::size_t i = 0; i < result.pass.failures.size(); ++i) {
            const PassFailure& failed = result.pass.failures[i];
            const QString path = ShownName(failed.path);
            // Not written because the history could not record it, which the system never
            // refused.
            if (i >= reached) {
                failures.Add(path, T(history_texts::kReasonNotRecorded));
            } else if (failed.changedSince) {
                failures.Add(path, T(rule_texts::kChangedSincePreview));
            } else if (failed.failure != FileFailure::None) {
                failures.Add(path, failed.failure);
            } else {
                failures.AddTimes(path, failed.times);
            }
        }
        parts << failures.Message(static_cast<int>(result.total));
    }
    if (!result.keptOtherwise.empty()) {
        QStringList lines{T(FormFor(rule_texts::kKeptOtherwise, result.keptOtherwise.size()))
                              .arg(Number(result.keptOtherwise.size()))};
        int named = 0;
        for (const RuleKeptOtherwise& kept : result.keptOtherwise) {
            for (const TimeField field : kept.fields) {
                if (named++ == kNamedFiles) break;
                lines << T(rule_texts::kKeptLine)
                             .arg(ShownName(kept.path), T(FieldName(field)),
                                  LocalText(FieldOf(kept.read, field)),
                                  LocalText(FieldOf(kept.shown, field)));
            }
        }
        if (result.keptOtherwise.size() > static_cast<std::size_t>(kNamedFiles)) {
            lines << Counted(texts::kAndOthers,
                             static_cast<long long>(result.keptOtherwise.size()) - kNamedFiles);
        }
        parts << lines.join(QStringLiteral("\r\n"));
    }
    if (parts.isEmpty()) return;
    services_.messageBox.Show(parts.join(QStringLiteral("\r\n\r\n")).toStdString(),
                              MessageStyle::OkExclamation, "");
}

}  // namespace tavorel

// The undo of the last change: confirmed, carried out by the core's rules, reported as the
// commands report their own failures, then the file shown afresh.

#include <QApplication>
#include <QCheckBox>

#include "controls/file_list_box.h"
#include "core/timestamp_text.h"
#include "failure_report.h"
#include "form1.h"
#include "form1_texts.h"
#include "long_pass.h"
#include "text_box.h"
#include "undo_question.h"

namespace tavorel {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

const char* NotChangedText(ChangeKind kind) {
    return kind == ChangeKind::Times ? texts::kTimesNotChanged : texts::kAttributesNotChanged;
}

// The one file of an undo, told as the command that changed it tells its failures.
QString OneFileReport(ChangeKind kind, const UndoFailure& failed) {
    const QString path = Q(failed.path);
    if (failed.changedSince) {
        return FailureMessage(NotChangedText(kind), path,
                              QString::fromUtf8(texts::kReasonChangedSince));
    }
    if (kind == ChangeKind::Attributes) return AttributesWritingMessage(path, failed.failure);
    if (failed.failure != FileFailure::None) {
        return FailureMessage(texts::kTimesNotChanged, path, failed.failure);
    }
    return TimesWritingMessage(path, failed.times);
}

void AddToFolderReport(FolderFailures& failures, ChangeKind kind, const UndoFailure& failed) {
    const QString path = Q(failed.path);
    if (failed.changedSince) {
        failures.Add(path, QString::fromUtf8(texts::kReasonChangedSince));
    } else if (failed.failure != FileFailure::None) {
        failures.Add(path, failed.failure);
    } else if (kind == ChangeKind::Times) {
        failures.AddTimes(path, failed.times);
    }
}

}  // namespace

void Form1::KeepLastChange(LastChange change) {
    // A command that changed no file leaves the change before it to be undone.
    if (!change.empty()) lastChange_ = std::move(change);
}

void Form1::UndoShortcut_Activated() {
    // In a text box, Ctrl+Z belongs to the box's own editing.
    if (dynamic_cast<TextBox*>(QApplication::focusWidget()) != nullptr) return;
    mnuAnnuler_Click();
}

void Form1::mnuAnnuler_Click() {
    if (lastChange_.empty()) return;
    const std::size_t total = lastChange_.files.size();
    if (!ConfirmUndo()) return;
    const ChangeKind kind = lastChange_.kind;
    UndoResult result;
    {
        LongPass pass(passProgress, static_cast<int>(total));
        result = UndoLastChange(fileSystem_, lastChange_, [&](std::size_t done) {
            pass.Step(static_cast<int>(done));
            return !ending_;
        });
    }
    KeepLastChange(std::move(result.redo));
    if (ending_) return;
    ShowFileAgain();
    ReportUndo(result, total, kind);
}

bool Form1::ConfirmUndo() {
    const QString question = UndoQuestion(lastChange_, [this](FILETIME time) {
        const TimestampTexts pieces = TimestampPieces(time);
        return Q(pieces.date) + QLatin1Char(' ') + Q(pieces.time);
    });
    return services_.messageBox.Show(question.toStdString(), MessageStyle::YesNoExclamation,
                                     texts::kConfirmTitle) == MessageAnswer::Yes;
}

void Form1::ReportUndo(const UndoResult& result, std::size_t total, ChangeKind kind) {
    const char* sound = kind == ChangeKind::Times ? "succes.wav" : "Ok.wav";
    if (total == 1) {
        if (result.failures.empty()) return PlayFeedbackSound(sound);
        return ReportFailure(OneFileReport(kind, result.failures.front()));
    }
    FolderFailures failures;
    for (const UndoFailure& failed : result.failures) AddToFolderReport(failures, kind, failed);
    if (!result.batchEnd.ok()) failures.Add(Q(result.batchEnd.path), result.batchEnd.failure);
    if (failures.empty()) return PlayFeedbackSound(sound);
    ReportFailure(failures.Message(static_cast<int>(total)));
}

// The file selected is read again. In folder mode the boxes hold what the user prepares for
// the whole folder, and are left as they are.
void Form1::ShowFileAgain() {
    if (Check1->isChecked() || File1->selectedIndex() < 0) return;
    (void)File1->setSelectedIndex(File1->selectedIndex());
}

}  // namespace tavorel

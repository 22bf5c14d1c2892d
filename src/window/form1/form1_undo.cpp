// The undo of the last change: confirmed, carried out by the core's pass, reported as the
// commands report their own failures, then the file shown afresh.

#include <QApplication>
#include <QCheckBox>
#include <utility>

#include "common/text_box.h"
#include "common/window_texts.h"
#include "controls/answering_wait.h"
#include "controls/file_list_box.h"
#include "core/commands/folder_pass.h"
#include "core/regional/timestamp_text.h"
#include "core/services/window_services.h"
#include "form1/form1.h"
#include "form1/undo_question.h"

namespace tavorel {

void Form1::KeepLastChange(LastChange change) {
    // A command that changed no file leaves the change before it to be undone.
    if (!change.empty()) DropAnswering(std::exchange(lastChange_, std::move(change)));
}

void Form1::UndoShortcut_Activated() {
    // In a text box, Ctrl+Z belongs to the box's own editing.
    if (dynamic_cast<TextBox*>(QApplication::focusWidget()) != nullptr) return;
    mnuAnnuler_Click();
}

void Form1::mnuAnnuler_Click() {
    if (CommandRunning() || lastChange_.empty()) return;
    const RunningCommand running(commandRunning_);
    const std::size_t total = lastChange_.files.size();
    if (!ConfirmUndo()) return;
    const ChangeKind kind = lastChange_.kind;
    const PassResult result =
        RunCommandPass(AnsweringWait([&change = lastChange_] { return UndoFiles(change); }),
                       PassWrite::Undo(kind));
    if (ending_) return;
    ShowFileAgain();
    ReportUndo(result, total, kind);
}

bool Form1::ConfirmUndo() {
    const QString question = UndoQuestion(lastChange_, [this](FILETIME time) {
        const TimestampTexts pieces = TimestampPieces(time);
        return QString::fromStdString(pieces.date) + QLatin1Char(' ') +
               QString::fromStdString(pieces.time);
    });
    return services_.messageBox.Show(question.toStdString(), MessageStyle::YesNoExclamation,
                                     texts::kUndoTitle) == MessageAnswer::Yes;
}

void Form1::ReportUndo(const PassResult& result, std::size_t total, ChangeKind kind) {
    const QString report = PassReport(result, kind, total, total != 1);
    if (!report.isEmpty()) return ReportFailure(report);
    PlayFeedbackSound(kind == ChangeKind::Times ? "succes.wav" : "Ok.wav");
}

// The file selected is read again. In folder mode the boxes hold what the user prepares for
// the whole folder, and are left as they are.
void Form1::ShowFileAgain() {
    if (Check1->isChecked() || File1->selectedIndex() < 0) return;
    ShowSelectedFile();
}

}  // namespace tavorel

// The date and time command and the reset to today.

#include <QCheckBox>

#include "common/text_box.h"
#include "common/window_texts.h"
#include "controls/answering_wait.h"
#include "controls/file_list_box.h"
#include "core/commands/edited_times.h"
#include "core/commands/folder_pass.h"
#include "core/regional/regional.h"
#include "core/time/clock.h"
#include "core/time/time_zone.h"
#include "form1/form1.h"
#include "history/history_keeper.h"
#include "history/history_texts.h"

namespace tavorel {
namespace {

std::string S(const TextBox* box) { return box->text().toStdString(); }

// The message that names the box to correct.
const char* BadTextMessage(EditedBlame blame) {
    const bool date = blame.part == EditedPart::Date;
    switch (blame.field) {
        case EditedField::Creation:
            return date ? texts::kBadCreationDate : texts::kBadCreationTime;
        case EditedField::LastAccess:
            return date ? texts::kBadAccessDate : texts::kBadAccessTime;
        case EditedField::LastWrite:
            break;
    }
    return date ? texts::kBadWriteDate : texts::kBadWriteTime;
}

}  // namespace

void Form1::cmdModifier_Click() {
    if (CommandRunning()) return;
    const RunningCommand running(commandRunning_);
    if (File1->selectedFileName().isEmpty()) {
        ClearPathAndSummaries();
        Check1->setChecked(false);
    }
    if (Check1->isChecked()) return ModifyFolderTimes();
    ModifyOneFileTimes();
}

void Form1::ModifyOneFileTimes() {
    if (txtFichier->text().isEmpty()) return ShowMessage(texts::kNothingSelected);
    const auto change = ReadEditedBoxes(EditScope::OneFile);
    if (!change) return;
    const auto ran =
        RunCommandPass(FileShown(), PassWrite::Times(*change), history_texts::kTimesChange);
    if (!ran) return;
    const PassResult& result = *ran;
    // The summary lines show what the file now holds: the times that could not be written
    // keep the lines of the file.
    const PassFailure* failed = result.failures.empty() ? nullptr : &result.failures.front();
    if (failed == nullptr) {
        RefreshSummaryLines(Refreshed::All);
    } else if (failed->failure == FileFailure::None &&
               failed->times.accessAndWrite == FileFailure::None) {
        RefreshSummaryLines(Refreshed::AllButCreation);
    }
    const QString report = PassReport(result, ChangeKind::Times, 1, false);
    if (!report.isEmpty()) return ReportFailure(report);
    PlayFeedbackSound("succes.wav");
}

void Form1::ModifyFolderTimes() {
    if (!ConfirmWholeFolder()) {
        Check1->setChecked(false);
        return;
    }
    // Every file gets the same three times, those of the boxes when OK was pressed, so they are
    // read once, before the first file; a text that does not read stops the pass before it
    // starts, and folder mode stays on for the user to correct it.
    const auto change = ReadEditedBoxes(EditScope::WholeFolder);
    if (!change) return;
    auto ran =
        RunCommandPass(ListedFiles(true), PassWrite::Times(*change), history_texts::kTimesChange);
    if (!ran) {
        Check1->setChecked(false);
        return;
    }
    const PassResult& result = *ran;
    if (ending_) return;
    ShowLastFile(result);
    const QString report = PassReport(result, ChangeKind::Times, result.done, true);
    if (report.isEmpty()) {
        PlayFeedbackSound("succes.wav");
    } else {
        ReportFailure(report);
    }
    Check1->setChecked(false);
    const std::size_t files = ran->change.files.size() + ran->failures.size();
    DropAnswering(std::move(ran), files);
}

EditedTexts Form1::BoxTexts() const {
    return {S(txtDateCreation), S(txtHeureCreation), S(txtDateLecture),
            S(txtHeureLecture), S(txtDateEcriture),  S(txtHeureEcriture)};
}

// A text that does not read as a date-time, or lies before 1601, is never written: the user is
// told which box to correct. One file keeps exactly the times whose boxes the user left as they
// were shown; a disk that cannot set a creation time keeps it.
std::optional<TimesChange> Form1::ReadEditedBoxes(EditScope scope) {
    const EditRequest request{scope, creationSettable_,
                              scope == EditScope::OneFile ? shownTexts_ : std::nullopt};
    const EditedVerdict verdict =
        ReadEditedTimes(BoxTexts(), request, services_.regional, services_.timeZone);
    if (const auto* blame = std::get_if<EditedBlame>(&verdict)) {
        ShowMessage(BadTextMessage(*blame));
        return std::nullopt;
    }
    return std::get<TimesChange>(verdict);
}

void Form1::Command2_Click() {
    if (CommandRunning()) return;
    ResetToToday();
}

// A creation box that the disk does not let the user change keeps the file's time.
void Form1::ResetToToday() {
    const auto reset = [](TextBox* box, const QString& text) {
        if (!box->isReadOnly()) box->setText(text);
    };
    reset(txtDateCreation, TodayDateText());
    reset(txtDateLecture, TodayDateText());
    reset(txtDateEcriture, TodayDateText());
    reset(txtHeureCreation, NowTimeText());
    reset(txtHeureLecture, NowTimeText());
    reset(txtHeureEcriture, NowTimeText());
}

// Each reads the clock anew.
QString Form1::TodayDateText() const {
    return QString::fromStdString(services_.regional.BoxDate(services_.clock.Now()));
}
QString Form1::NowTimeText() const {
    return QString::fromStdString(services_.regional.BoxTime(services_.clock.Now()));
}

}  // namespace tavorel

// The date and time command and the reset to today.

#include <QCheckBox>

#include "controls/file_list_box.h"
#include "core/edited_times.h"
#include "core/last_change.h"
#include "core/number_reading.h"
#include "failure_report.h"
#include "form1.h"
#include "form1_texts.h"
#include "long_pass.h"
#include "text_box.h"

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
    if (File1->selectedFileName().isEmpty()) {
        ClearPathAndSummaries();
        Check1->setChecked(false);
    }
    if (Check1->isChecked()) return ModifyFolderTimes();
    ModifyOneFileTimes();
}

void Form1::ModifyOneFileTimes() {
    if (txtFichier->text().isEmpty()) return ShowMessage(texts::kNothingSelected);
    const auto times = ReadEditedBoxes(EditScope::OneFile);
    if (!times) return;

    const QString path = txtFichier->text();
    ChangeRecorder change(fileSystem_, ChangeKind::Times);
    change.Before(path.toStdString());
    const TimesWriting written = fileSystem_.WriteTimes(path.toStdString(), *times);
    KeepLastChange(change.Finish());
    const bool othersWritten = written.accessAndWrite == FileFailure::None;
    RefreshSummaryLines(othersWritten && written.creation == FileFailure::None, othersWritten);
    const QString report = TimesWritingMessage(path, written);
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
    const auto times = ReadEditedBoxes(EditScope::WholeFolder);
    if (!times) return;
    const long long lastIndex = ReadLeadingNumber(S(Text3)) - 1;
    const FolderFailures failures = WriteFolderTimes(*times, lastIndex);
    if (ending_) return;
    if (failures.empty()) {
        PlayFeedbackSound("succes.wav");
    } else {
        ReportFailure(failures.Message(static_cast<int>(lastIndex + 1)));
    }
    Check1->setChecked(false);
}

FolderFailures Form1::WriteFolderTimes(const FileTimes& times, long long lastIndex) {
    FolderFailures failures;
    ChangeRecorder change(fileSystem_, ChangeKind::Times);
    LongPass pass(passProgress, static_cast<int>(lastIndex + 1));
    // Each file is shown with its attributes: the batch reads what they share once.
    fileSystem_.BeginBatch();
    for (long long index = 0; index <= lastIndex && !ending_; ++index) {
        if (!File1->setSelectedIndex(static_cast<int>(index))) break;
        const QString path = SelectedFilePath();
        change.Before(path.toStdString(), StateOf(path));
        failures.AddTimes(path, fileSystem_.WriteTimes(path.toStdString(), times));
        pass.Step(static_cast<int>(index + 1));
    }
    // The times change no attribute: the batch has nothing to write.
    (void)fileSystem_.EndBatch();
    KeepLastChange(change.Finish());
    return failures;
}

// A text that does not read as a date-time, or lies before 1601, is never written: the user is
// told which box to correct.
std::optional<FileTimes> Form1::ReadEditedBoxes(EditScope scope) {
    const EditedTexts edited{S(txtDateCreation), S(txtHeureCreation), S(txtDateLecture),
                             S(txtHeureLecture), S(txtDateEcriture),  S(txtHeureEcriture)};
    const EditedVerdict verdict =
        ReadEditedTimes(edited, scope, services_.regional, services_.timeZone);
    if (const auto* blame = std::get_if<EditedBlame>(&verdict)) {
        ShowMessage(BadTextMessage(*blame));
        return std::nullopt;
    }
    return std::get<FileTimes>(verdict);
}

void Form1::Command2_Click() { ResetToToday(); }

void Form1::ResetToToday() {
    txtDateCreation->setText(TodayDateText());
    txtDateLecture->setText(TodayDateText());
    txtDateEcriture->setText(TodayDateText());
    txtHeureCreation->setText(NowTimeText());
    txtHeureLecture->setText(NowTimeText());
    txtHeureEcriture->setText(NowTimeText());
}

// Each reads the clock anew.
QString Form1::TodayDateText() const {
    return QString::fromStdString(services_.regional.ShortDate(services_.clock.Now()));
}
QString Form1::NowTimeText() const {
    return QString::fromStdString(services_.regional.LongTime(services_.clock.Now()));
}

}  // namespace tavorel

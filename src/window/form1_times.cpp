// The date and time command and the reset to today.

#include <QCheckBox>

#include "controls/file_list_box.h"
#include "core/date_time_reading.h"
#include "core/last_change.h"
#include "core/local_text_to_file_time.h"
#include "core/number_reading.h"
#include "core/time_text.h"
#include "failure_report.h"
#include "form1.h"
#include "form1_texts.h"
#include "long_pass.h"
#include "text_box.h"

namespace tavorel {
namespace {

std::string S(const TextBox* box) { return box->text().toStdString(); }

}  // namespace

// One timestamp as the user edited it, with the messages that name its field.
struct Form1::EditedTime {
    TextBox* date;
    TextBox* time;
    const char* badTime;
    const char* badDate;
};

void Form1::cmdModifier_Click() {
    if (File1->selectedFileName().isEmpty()) {
        ClearPathAndSummaries();
        Check1->setChecked(false);
    }
    if (Check1->isChecked()) return ModifyFolderTimes();
    ModifyOneFileTimes();
}

void Form1::ModifyOneFileTimes() {
    const EditedTime creationField = CreationField();
    const EditedTime accessField = AccessField();
    if (txtFichier->text().isEmpty())
        return ShowMessage(QString::fromUtf8(texts::kNothingSelected));
    if (!TimeTextIsValid(S(txtHeureCreation)))
        return ShowMessage(QString::fromUtf8(texts::kBadCreationTime));
    const auto creation = ConvertEdited(creationField);
    if (!creation) return;
    if (!TimeTextIsValid(S(txtHeureLecture)))
        return ShowMessage(QString::fromUtf8(texts::kBadAccessTime));
    const auto lastAccess = ConvertEdited(accessField);
    if (!lastAccess) return;
    const auto lastWrite = ConvertEdited(WriteField());
    if (!lastWrite) return;

    const QString path = txtFichier->text();
    ChangeRecorder change(fileSystem, ChangeKind::Times);
    change.Before(path.toStdString());
    const TimesWriting written =
        fileSystem.WriteTimes(path.toStdString(), {*creation, *lastAccess, *lastWrite});
    KeepLastChange(change.Finish());
    const bool othersWritten = written.accessAndWrite == FileFailure::None;
    RefreshSummaryLines(othersWritten && written.creation == FileFailure::None, othersWritten);
    const QString report = TimesWritingMessage(path, written);
    if (!report.isEmpty()) return ShowMessage(report);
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
    const auto creation = ConvertEdited(CreationField());
    if (!creation) return;
    const auto lastAccess = ConvertEdited(AccessField());
    if (!lastAccess) return;
    const auto lastWrite = ConvertEdited(WriteField());
    if (!lastWrite) return;
    const FileTimes times{*creation, *lastAccess, *lastWrite};
    const long long lastIndex = ReadLeadingNumber(S(Text3)) - 1;
    const FolderFailures failures = WriteFolderTimes(times, lastIndex);
    if (failures.empty()) {
        PlayFeedbackSound("succes.wav");
    } else {
        ShowMessage(failures.Message(static_cast<int>(lastIndex + 1)));
    }
    Check1->setChecked(false);
}

FolderFailures Form1::WriteFolderTimes(const FileTimes& times, long long lastIndex) {
    FolderFailures failures;
    ChangeRecorder change(fileSystem, ChangeKind::Times);
    LongPass pass(passProgress, static_cast<int>(lastIndex + 1));
    for (long long index = 0; index <= lastIndex && !ending_; ++index) {
        if (!File1->setSelectedIndex(static_cast<int>(index))) break;
        const QString path = SelectedFilePath();
        change.Before(path.toStdString(), StateOf(path));
        failures.AddTimes(path, fileSystem.WriteTimes(path.toStdString(), times));
        pass.Step(static_cast<int>(index + 1));
    }
    KeepLastChange(change.Finish());
    return failures;
}

Form1::EditedTime Form1::CreationField() const {
    return {txtDateCreation, txtHeureCreation, texts::kBadCreationTime, texts::kBadCreationDate};
}
Form1::EditedTime Form1::AccessField() const {
    return {txtDateLecture, txtHeureLecture, texts::kBadAccessTime, texts::kBadAccessDate};
}
Form1::EditedTime Form1::WriteField() const {
    return {txtDateEcriture, txtHeureEcriture, texts::kBadWriteTime, texts::kBadWriteDate};
}

// A text that does not read as a date-time, or lies before 1601, is never written: the user is
// told which field to correct, the date or the time.
std::optional<FILETIME> Form1::ConvertEdited(const EditedTime& field) {
    const std::string text = JoinDateTime(S(field.date), S(field.time));
    const auto fileTime = LocalTextToFileTime(text, services_.regional, services_.timeZone);
    if (fileTime) return fileTime;
    const bool dateReads = ReadDateText(services_.regional.Rules(), S(field.date)).has_value();
    const bool dateAlone =
        dateReads &&
        LocalTextToFileTime(S(field.date), services_.regional, services_.timeZone).has_value();
    ShowMessage(QString::fromUtf8(dateAlone ? field.badTime : field.badDate));
    return std::nullopt;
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

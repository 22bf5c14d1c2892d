// The file shown: its path, its three times, their summary lines and its attributes.

#include <QCheckBox>

#include "common/failure_report.h"
#include "common/text_box.h"
#include "common/window_texts.h"
#include "controls/dir_list_box.h"
#include "controls/file_list_box.h"
#include "controls/shown_name.h"
#include "core/commands/attribute_flags.h"
#include "core/regional/regional.h"
#include "core/regional/summary_line.h"
#include "core/regional/timestamp_text.h"
#include "core/services/file_system.h"
#include "core/time/file_time.h"
#include "core/time/local_date_time.h"
#include "core/time/time_zone.h"
#include "form1/form1.h"

namespace tavorel {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const TextBox* box) { return box->text().toStdString(); }

}  // namespace

void Form1::File1_Click() {
    if (CommandRunning()) return;
    ShowSelectedFile();
}

void Form1::ShowSelectedFile() {
    const std::string path = SelectedFilePath();
    ShowFile(path, services_.fileSystem.ReadState(path));
}

// The file-system service lives as long as the window: nothing depends on a fresh one.
void Form1::ShowFile(const std::string& path, const FileState& state) {
    currentPath_ = path;
    currentState_ = state;
    shownTexts_.reset();
    txtFichier->setText(ShownName(path));
    Text3->setText(QString::number(File1->count()));
    if (!state.times.ok()) return ShowUnreadableFile(state.times.failure);
    // A time that the user's zone takes out of the years a box shows is no more shown than one
    // outside them in UTC.
    const FileTimes& times = state.times.times;
    for (FILETIME utc : {times.creation, times.lastAccess, times.lastWrite}) {
        if (!LocalDateTimeOf(utc, services_.timeZone)) {
            return ShowUnreadableFile(FileFailure::TimeOutOfRange);
        }
    }
    ShowTimes(times);
    ShowAttributes(state.attributes);
}

// Each frame's date and time, then the summary lines from the texts that the boxes then hold.
void Form1::ShowTimes(const FileTimes& times) {
    const TimestampTexts creation = TimestampPieces(times.creation);
    const TimestampTexts lastWrite = TimestampPieces(times.lastWrite);
    const TimestampTexts lastAccess = TimestampPieces(times.lastAccess);
    txtDateCreation->setText(Q(creation.date));
    txtHeureCreation->setText(Q(creation.time));
    txtDateEcriture->setText(Q(lastWrite.date));
    txtHeureEcriture->setText(Q(lastWrite.time));
    txtDateLecture->setText(Q(lastAccess.date));
    txtHeureLecture->setText(Q(lastAccess.time));
    RefreshSummaryLines(Refreshed::All);
    shownTexts_ = BoxTexts();
}

TimestampTexts Form1::TimestampPieces(FILETIME utc) const {
    return SplitTimestampText(services_.regional,
                              LocalDateTimeOf(utc, services_.timeZone).value_or(DateTime{}));
}

void Form1::RefreshSummaryLines(Refreshed which) {
    if (which == Refreshed::All) {
        Sadate->setText(
            Q(summaryLines_.Line(kCreationLabel, S(txtDateCreation), S(txtHeureCreation))));
    }
    Text1->setText(Q(summaryLines_.Line(kLastWriteLabel, S(txtDateEcriture), S(txtHeureEcriture))));
    Text2->setText(Q(summaryLines_.Line(kLastAccessLabel, S(txtDateLecture), S(txtHeureLecture))));
}

void Form1::ShowAttributes(const AttributesReading& reading) {
    if (!reading.ok()) {
        Check2->setChecked(false);
        Check3->setChecked(false);
        return;
    }
    const auto flags = AttributeFlagsFromValue(static_cast<int>(reading.value));
    if (!flags) return;
    Check2->setChecked(flags->readOnly);
    Check3->setChecked(flags->hidden);
}

// The times of the file shown before must not stay beside this path, or the next date and
// time command would write them to this file.
void Form1::ShowUnreadableFile(FileFailure failure) {
    for (TextBox* box : {txtDateCreation, txtHeureCreation, txtDateEcriture, txtHeureEcriture,
                         txtDateLecture, txtHeureLecture, Text1, Text2}) {
        box->clear();
    }
    Sadate->setText(QString::fromUtf8(texts::kUnreadableFile) + ReasonText(failure));
    // A reason longer than the line shows its beginning, which says what happened.
    Sadate->setCursorPosition(0);
    Check2->setChecked(false);
    Check3->setChecked(false);
}

}  // namespace tavorel

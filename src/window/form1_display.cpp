// The file shown: its path, its three times, their summary lines and its attributes.

#include <QCheckBox>
#include <iterator>
#include <memory>

#include "controls/dir_list_box.h"
#include "controls/file_list_box.h"
#include "core/attribute_flags.h"
#include "core/summary_line.h"
#include "core/timestamp_text.h"
#include "failure_report.h"
#include "form1.h"
#include "form1_texts.h"
#include "shown_times.h"
#include "text_box.h"

namespace tavorel {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const TextBox* box) { return box->text().toStdString(); }

}  // namespace

void Form1::File1_Click() {
    txtFichier->setText(SelectedFilePath());
    currentPath_ = txtFichier->text();
    Text3->setText(QString::number(File1->count()));
    // The file-system service lives as long as the window: nothing depends on a fresh one. The
    // attributes are those of txtFichier's path, which is currentPath_: one reading gives both.
    const FileState state = fileSystem_.ReadState(currentPath_.toStdString());
    currentFile_ = state.times;
    if (!currentFile_.ok()) return ShowUnreadableFile(currentFile_.failure);
    ShowTimes(currentFile_.times);
    currentAttributes_ = state.attributes;
    ShowAttributes(currentAttributes_);
}

FileState Form1::StateOf(const QString& path) const {
    // What File1_Click has just read, when it showed this path: a pass shows each file just
    // before it changes it, and reading it twice would cost the pass a third of its time.
    if (path == currentPath_ && currentFile_.ok()) return {currentFile_, currentAttributes_};
    return ReadFileState(fileSystem_, path.toStdString());
}

// Each frame's date and time, then the summary lines from the texts that the boxes then hold.
// While a pass runs, a text is made only when a paint or the code looks at it.
void Form1::ShowTimes(const FileTimes& times) {
    TextBox* const boxes[] = {txtDateCreation,
                              txtHeureCreation,
                              txtDateEcriture,
                              txtHeureEcriture,
                              txtDateLecture,
                              txtHeureLecture,
                              Sadate,
                              Text1,
                              Text2};
    static_assert(std::size(boxes) == ShownTimes::kParts);
    const auto shown = std::make_shared<const ShownTimes>(services_.regional, services_.timeZone,
                                                          summaryLines_, times);
    for (int part = 0; part < ShownTimes::kParts; ++part) boxes[part]->setTextFrom(shown, part);
}

TimestampTexts Form1::TimestampPieces(FILETIME utc) const {
    return LocalTimestampTexts(services_.regional, services_.timeZone, utc);
}

void Form1::RefreshSummaryLines(bool creation, bool others) {
    if (creation) {
        Sadate->setText(
            Q(summaryLines_.Line(kCreationLabel, S(txtDateCreation), S(txtHeureCreation))));
    }
    if (others) {
        Text1->setText(
            Q(summaryLines_.Line(kLastWriteLabel, S(txtDateEcriture), S(txtHeureEcriture))));
        Text2->setText(
            Q(summaryLines_.Line(kLastAccessLabel, S(txtDateLecture), S(txtHeureLecture))));
    }
}

void Form1::ShowAttributes(const AttributesReading& reading) {
    if (!reading.ok()) {
        Check2->setChecked(false);
        Check3->setChecked(false);
        return;
    }
    const auto flags = AttributeFlagsFromValue(reading.value);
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
    Check2->setChecked(false);
    Check3->setChecked(false);
}

}  // namespace tavorel

// The date and time boxes' menu: Qt's own entries, then « Maintenant », « Valeur du fichier »,
// « Copier vers les deux autres », « Modifier selon une règle… », the undo of the last change and
// the history of changes.

#include <QMenu>
#include <algorithm>
#include <memory>

#include "common/failure_report.h"
#include "common/text_box.h"
#include "common/window_texts.h"
#include "core/regional/timestamp_text.h"
#include "core/services/file_system.h"
#include "form1/form1.h"
#include "history/history_keeper.h"
#include "history/history_texts.h"

namespace tavorel {

std::array<Form1::TimestampBoxes, 3> Form1::TimestampFrames() const {
    return {{{txtDateCreation, txtHeureCreation, &FileTimes::creation},
             {txtDateEcriture, txtHeureEcriture, &FileTimes::lastWrite},
             {txtDateLecture, txtHeureLecture, &FileTimes::lastAccess}}};
}

void Form1::ShowBoxMenu(TextBox* box, QPoint at) {
    if (CommandRunning()) return;
    const std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
    menu->addSeparator();
    // A creation box that the disk does not let the user change takes no other value.
    QAction* now = menu->addAction(QString::fromUtf8(texts::kMenuNow));
    now->setEnabled(!box->isReadOnly());
    QAction* fileValue = menu->addAction(QString::fromUtf8(texts::kMenuFileValue));
    fileValue->setEnabled(!txtFichier->text().isEmpty() && !box->isReadOnly());
    QAction* copy = menu->addAction(QString::fromUtf8(texts::kMenuCopyToOthers));
    QAction* rule = menu->addAction(QString::fromUtf8(texts::kMenuRule));
    menu->addSeparator();
    QAction* undo = menu->addAction(QString::fromUtf8(texts::kMenuUndoLastChange));
    undo->setEnabled(CanUndoNewest());
    QAction* history = menu->addAction(QString::fromUtf8(history_texts::kMenuHistory));

    // The chosen entry runs once the menu has closed, as a button's click would.
    QAction* chosen = menu->exec(box->mapToGlobal(at));
    if (chosen == now) {
        mnuMaintenant_Click(box);
    } else if (chosen == fileValue) {
        mnuValeurFichier_Click(box);
    } else if (chosen == copy) {
        mnuCopierAutres_Click(box);
    } else if (chosen == rule) {
        mnuRegle_Click();
    } else if (chosen == undo) {
        mnuAnnuler_Click();
    } else if (chosen == history) {
        mnuHistorique_Click();
    }
}

void Form1::mnuMaintenant_Click(TextBox* box) {
    if (box->isReadOnly()) return;
    for (const TimestampBoxes& frame : TimestampFrames()) {
        if (box == frame.date) box->setText(TodayDateText());
        if (box == frame.time) box->setText(NowTimeText());
    }
}

void Form1::mnuValeurFichier_Click(TextBox* box) {
    if (txtFichier->text().isEmpty()) return ShowMessage(texts::kNothingSelected);
    if (box->isReadOnly()) return;
    const TimesReading reading = services_.fileSystem.ReadTimes(currentPath_);
    if (!reading.ok()) {
        return ReportFailure(
            FailureMessage(texts::kTimesNotRead, txtFichier->text(), reading.failure));
    }
    for (const TimestampBoxes& frame : TimestampFrames()) {
        const TimestampTexts pieces = TimestampPieces(reading.times.*frame.field);
        if (box == frame.date) box->setText(QString::fromStdString(pieces.date));
        if (box == frame.time) box->setText(QString::fromStdString(pieces.time));
    }
}

void Form1::mnuCopierAutres_Click(TextBox* box) {
    const auto frames = TimestampFrames();
    const auto from = std::find_if(frames.begin(), frames.end(), [box](const TimestampBoxes& f) {
        return box == f.date || box == f.time;
    });
    if (from == frames.end()) return;
    for (const TimestampBoxes& frame : frames) {
        if (frame.date == from->date || frame.date->isReadOnly()) continue;
        frame.date->setText(from->date->text());
        frame.time->setText(from->time->text());
    }
}

}  // namespace tavorel

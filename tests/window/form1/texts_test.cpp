// Every French text of the window and of its messages, spelled out as the user reads it: the
// accents, the double spaces and the blanks at the ends belong to the texts. Each is checked
// against what the window shows, so that a constant that lost a letter fails here, whatever
// the other tests compare it with.

#include <sys/stat.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "common/failure_report.h"
#include "common/qt_message_box.h"
#include "common/text_box.h"
#include "controls/dir_list_box.h"
#include "controls/drive_list_box.h"
#include "controls/file_list_box.h"
#include "controls/shown_name.h"
#include "core/services/file_system.h"
#include "form1/undo_question.h"
#include "window_harness.h"

namespace tavorel::testing {
namespace {

// Paths in the messages read from the test's folder, written here as DOSSIER.
QString Shown(const WindowHarness& h, const QString& text) {
    // The folder's path is replaced in a copy, because QString::replace works in place. A message
    // naming b.txt by its full path comes out as DOSSIER/b.txt, so the expected texts don't depend
    // on where the test folder lies.
    return QString(text).replace(h.Path(), QStringLiteral("DOSSIER"));
}

// The files are made before the window starts, so that it finds them in its list. Rows that start
// Fresh call this with their own names, after any setting of the fake file system the window must
// see from the beginning.
void StartOver(WindowHarness& h, std::initializer_list<const char*> files = {"a.txt", "b.txt"}) {
    h.MakeFiles(files);
    h.Start();
}

QString ReportAfterRemoving(WindowHarness& h, bool attributes) {
    // Removed once the window already shows b.txt, so the button acts on a path that has just
    // stopped existing and the report has to give that reason.
    QFile::remove(h.Path("b.txt"));
    (attributes ? h.form->ModifAttrib : h.form->cmdModifier)->click();
    // The reports name the file by its full path, hence Shown().
    return Shown(h, h.LastMessage());
}

// The box is passed as a pointer to member, so a row can name it before looking into any window.
// The result is the message the command gives when that one box holds bad text.
QString MessageAfterEditing(WindowHarness& h, TextBox* Form1::*box, const char* text) {
    // Valid values go in first, so the edited box is the one the check stops at. For "24:00:00" in
    // txtHeureCreation, the message must be about the creation time and no other.
    h.SetBoxes("25/12/2007", "14:30:00");
    (h.form.get()->*box)->setText(QString::fromUtf8(text));
    h.form->cmdModifier->click();
    return h.LastMessage();
}

// What a real message box shows: its title, its text and its buttons, read while it is open.
QString RealMessageBox(MessageStyle style, const std::string& title) {
    QString seen;
    // Show() doesn't return until the box is closed, so the reading is queued beforehand and runs
    // inside the box's own event loop. With a delay of 0 it runs as soon as that loop handles
    // events.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // With no message box open, seen stays empty and the row fails on the comparison.
        if (box == nullptr) return;
        seen = box->windowTitle();
        // The icon has no text of its own, so a warning icon is recorded as "(!)". Boxes without
        // it leave no mark, which is how the "message box" row differs from the "report box" row.
        if (box->icon() == QMessageBox::Warning) seen += " | (!)";
        seen += " | " + box->text();
        // Buttons are appended in the order the box returns them, so the expected text fixes their
        // order as well as their words.
        for (QAbstractButton* button : box->buttons()) seen += " | " + button->text();
        // Closes the box, which lets Show() return. Which answer this gives doesn't matter, as the
        // caller discards it.
        box->defaultButton()->click();
    });
    QtMessageBox messageBox;
    (void)messageBox.Show("Texte", style, title);
    return seen;
}

// The entries of a date or time box's menu as Qt shows them; `choose` picked.
QStringList MenuEntries(TextBox* box, const QString& choose = QString()) {
    QStringList entries;
    // OpenBoxMenu opens the menu and picks the entry asked for, so calling this can change the
    // boxes or raise a message. Only the texts of the entries are kept.
    for (const MenuEntry& entry : OpenBoxMenu(box, choose)) entries << entry.text;
    return entries;
}

// Ctrl+Z, as the user presses it with the focus on a button.
void PressCtrlZ(WindowHarness& h, MessageAnswer answer) {
    // A shortcut reaches a window only while it is active, so the form is shown, activated and
    // waited for before the key is sent.
    h.form->show();
    h.form->activateWindow();
    (void)QTest::qWaitForWindowActive(h.form.get());
    // With the focus in a text box, Ctrl+Z could be taken as that box's own undo of typing instead
    // of the window's undo.
    h.form->cmdModifier->setFocus();
    // The answer must be in place before the key press, because the question is asked, and
    // answered, while keyClick is still running.
    h.messages.answers = {answer};
    QTest::keyClick(h.form->cmdModifier, Qt::Key_Z, Qt::ControlModifier);
}

// The undo of a change of many files of one folder, for the texts that count them.
UndoPlan ManyFiles(ChangeKind kind, int count) {
    UndoPlan plan;
    plan.change.header.kind = kind;
    for (int i = 0; i < count; ++i) {
        plan.toPutBack.push_back({"/dossier/f" + std::to_string(i), {}, FileState{}, PassWrite{}});
    }
    plan.folder = {"/dossier", false};
    return plan;
}

QString UndoQuestionOfMany(ChangeKind kind, bool older) {
    const auto noTime = [](FILETIME) { return QString(); };
    return UndoQuestion(ManyFiles(kind, 12'345), noTime,
                        older ? std::optional(std::pair(QStringLiteral("Attributs"),
                                                        QStringLiteral("14/07/2010 08:15:30")))
                              : std::nullopt);
}

// A report's first line and its last.
QString FirstAndLast(const QString& report) {
    const QStringList lines = report.split(QLatin1Char('\n'));
    return lines.first() + QLatin1Char('\n') + lines.last();
}

// The window over a.txt and b.txt, b.txt shown; or a fresh harness for the row to set up.
enum class Start { OverTwoFiles, Fresh };

// One row of the table: how the window is prepared, how the text is brought up and read, and what
// it must be. The test compares the two texts exactly, blanks included.
struct UserText {
    // Also the data row's name in the test output. A name containing "creation kept" has a further
    // effect: the test may skip that row on a disk that can set creation times.
    const char* name;
    // UTF-8, decoded with QString::fromUtf8 before the comparison, so accents, arrows and no-break
    // spaces count as single characters.
    const char* expected;  // as the user reads it
    Start start;
    // A plain function pointer, which a lambda converts to only if it captures nothing: whatever a
    // row needs must come from the harness it is given. It performs the row's actions and returns
    // the text as the user would see it.
    QString (*shown)(WindowHarness& h);
};

const UserText kTexts[] = {
    // The window's title, captions and frames.
    {"title", "Tavorel       V2.1     * Zarn * Avril  2007", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->windowTitle(); }},
    {"Label2", "Choisissez  votre dossier", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->Label2->text(); }},
    {"Check1", "Modifier les", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->Check1->text(); }},
    {"Label3", "fichiers", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->Label3->text(); }},
    {"Label1", "INFOS SUR LE FICHIER SÉLECTIONNÉ", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->Label1->text(); }},
    {"Frame5", "Attributs lus au clic", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->Frame5->title(); }},
    {"Check2", "Lecture  seule", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->Check2->text(); }},
    {"Check3", "Fichier caché", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->Check3->text(); }},
    {"Label5", "MODIFICATIONS ENVISAGÉES", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->Label5->text(); }},
    {"Frame1", "Créé le:", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->Frame1->title(); }},
    {"Frame3", "Modifié le:", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->Frame3->title(); }},
    {"Frame2", "Dernier accès le:", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->Frame2->title(); }},
    {"Frame6", "Choix pour les attributs", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->Frame6->title(); }},
    {"Check5", "Lecture seule", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->Check5->text(); }},
    {"Check6", "Fichier caché", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->Check6->text(); }},
    {"Check4", "Sons", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->Check4->text(); }},
    {"Command1", "&Vérifier", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->Command1->text(); }},
    {"ModifAttrib", "Modifier Attributs", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->ModifAttrib->text(); }},
    {"cmdModifier", "&Modifier Date/Heure", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->cmdModifier->text(); }},
    {"cmdQuitter", "&Quitter", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->cmdQuitter->text(); }},

    // Tool tips and what a screen reader says.
    {"tip Command2", " Remettre à la date du jour", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->Command2->toolTip(); }},
    {"tip Command1", " Appeler la fenêtre des Propriétés. ", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->Command1->toolTip(); }},
    {"tip ModifAttrib", "Changer les Attributs", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->ModifAttrib->toolTip(); }},
    {"tip cmdModifier", " Modifier date et heure. ", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->cmdModifier->toolTip(); }},
    {"tip cmdQuitter", " Quitter le programme", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->cmdQuitter->toolTip(); }},
    {"description Check4", "Enfoncé\u202F: les sons sont coupés", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->Check4->accessibleDescription(); }},
    {"name Drive1", "Lecteur", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->Drive1->accessibleName(); }},
    {"name Dir1", "Dossiers", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->Dir1->accessibleName(); }},
    {"name File1", "Fichiers du dossier", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->File1->accessibleName(); }},
    {"name Text3", "Nombre de fichiers", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->Text3->accessibleName(); }},
    {"name txtFichier", "Chemin du fichier", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->txtFichier->accessibleName(); }},
    {"name Sadate", "Résumé de la date de création", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->Sadate->accessibleName(); }},
    {"name Text1", "Résumé de la date de modification", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->Text1->accessibleName(); }},
    {"name Text2", "Résumé de la date de dernier accès", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->Text2->accessibleName(); }},
    {"name Command2", "Remettre à la date du jour", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->Command2->accessibleName(); }},
    {"name Command1", "Vérifier", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->Command1->accessibleName(); }},
    {"name cmdModifier", "Modifier Date/Heure", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->cmdModifier->accessibleName(); }},
    {"name txtDateCreation", "Date de création", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->txtDateCreation->accessibleName(); }},
    {"name txtHeureCreation", "Heure de création", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->txtHeureCreation->accessibleName(); }},
    {"name txtDateEcriture", "Date de modification", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->txtDateEcriture->accessibleName(); }},
    {"name txtHeureEcriture", "Heure de modification", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->txtHeureEcriture->accessibleName(); }},
    {"name txtDateLecture", "Date de dernier accès", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->txtDateLecture->accessibleName(); }},
    {"name txtHeureLecture", "Heure de dernier accès", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->txtHeureLecture->accessibleName(); }},
    {"name Frame4", "Informations sur le fichier", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->Frame4->accessibleName(); }},
    {"name Frame2", "Dernier accès le:", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->Frame2->accessibleName(); }},
    {"name Check2", "Lecture  seule", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->Check2->accessibleName(); }},
    {"name passProgress", "Avancement", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->passProgress->accessibleName(); }},

    // The summary lines of the file shown (its creation time is the disk's own).
    {"Sadate", "Créé le:             ", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->Sadate->text().left(21); }},
    {"Text1", "Dernière modif: mardi 25 décembre 2007  13:30:00", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->Text1->text(); }},
    {"Text2", "Dernier accès:  mardi 25 décembre 2007  13:30:00", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString { return h.form->Text2->text(); }},
    {"Sadate of a file gone", "Impossible de lire ce fichier\u202F: le fichier n'existe plus.",
     Start::Fresh,
     [](WindowHarness& h) -> QString {
         // A third file is needed, because c.txt must be in the window's list and be chosen only
         // after it has been removed.
         StartOver(h, {"a.txt", "b.txt", "c.txt"});
         // Removed after the window has listed it: the entry can still be selected, but reading
         // its times fails. The reason then stands in the summary line itself, so Sadate is read
         // here rather than the last message.
         QFile::remove(h.Path("c.txt"));
         (void)h.Select("c.txt");
         return h.form->Sadate->text();
     }},

    // The date and time boxes' menu: Qt's own entries, then the window's.
    {"menu",
     "Maintenant | Valeur du fichier | Copier vers les deux autres | Modifier selon une "
     "règle… | Défaire la dernière modification | Historique des modifications…",
     Start::OverTwoFiles,
     [](WindowHarness& h) {
         const QStringList entries = MenuEntries(h.form->txtHeureLecture);
         return entries.mid(entries.size() - 6).join(" | ");
     }},

    // The check messages.
    {"nothing selected", "Rien n'est sélectionné!", Start::OverTwoFiles,
     [](WindowHarness& h) -> QString {
         // b.txt is shown at first, yet with Check1 checked Command1 has to answer that nothing is
         // selected.
         h.form->Check1->setChecked(true);
         h.form->Command1->click();
         return h.LastMessage();
     }},
    {"creation time", "Veuillez saisir une heure de création  correcte!", Start::OverTwoFiles,
     [](WindowHarness& h) { return MessageAfterEditing(h, &Form1::txtHeureCreation, "24:00:00"); }},
    {"access time", "Veuillez saisir une heure de lecture correcte!", Start::OverTwoFiles,
     [](WindowHarness& h) { return MessageAfterEditing(h, &Form1::txtHeureLecture, "12:60:00"); }},
    {"write time", "Veuillez saisir une heure de modification correcte\u202F!", Start::OverTwoFiles,
     [](WindowHarness& h) { return MessageAfterEditing(h, &Form1::txtHeureEcriture, "25:00:00"); }},
    {"creation date", "Veuillez saisir une date de création correcte\u202F!", Start::OverTwoFiles,
     [](WindowHarness& h) {
         // Well formed but not in the calendar, as February 2007 has 28 days. The time rows above
         // work the same way, with an hour of 24 or 25 or a minute of 60: a check of the format
         // alone would let these texts through.
         return MessageAfterEditing(h, &Form1::txtDateCreation, "31/02/2007");
     }},
    {"access date", "Veuillez saisir une date de lecture correcte\u202F!", Start::OverTwoFiles,
     [](WindowHarness& h) { return MessageAfterEditing(h, &Form1::txtDateLecture, "01/01/1600"); }},
    {"write date", "Veuillez saisir une date de modification correcte\u202F!", Start::OverTwoFiles,
     [](WindowHarness& h) { return MessageAfterEditing(h, &Form1::txtDateEcriture, "1600"); }},
    {"undo question, one file's attributes",
     "Attention\u202F! | Remettre les attributs de ce fichier comme avant la dernière "
     "modification\u202F?\n"
     "«\u202FDOSSIER/b.txt\u202F»\nLecture seule\u202F: oui  →  non\nFichier caché\u202F: non  →  non",
     Start::OverTwoFiles,
     [](WindowHarness& h) -> QString {
         // Only the read-only choice is turned on. The question must therefore show that attribute
         // going from oui back to non, while the hidden one is listed unchanged, non to non.
         h.form->Check5->setChecked(true);
         h.form->ModifAttrib->click();
         // Answering No ends the row at the question, without undoing anything.
         PressCtrlZ(h, MessageAnswer::No);
         // Without a question, back() on the empty list would be undefined; an empty text makes
         // the comparison fail instead. This return is also why the lambda spells out its return
         // type.
         if (h.messages.shown.empty()) return {};
         const ShownMessage& asked = h.messages.shown.back();
         return Shown(h, QString::fromStdString(asked.title + " | " + asked.text));
     }},
    {"undo question, one file's times",
     "Remettre les dates de ce fichier comme avant la dernière modification\u202F?\n"
     "«\u202FDOSSIER/b.txt\u202F»\nModifié le\u202F: 14/07/2010 13:30:00  →  25/12/2007 13:30:00",
     Start::OverTwoFiles,
     [](WindowHarness& h) -> QString {
         // Only the modification date is edited. Its time stays 13:30:00, so the line reads from
         // 14/07/2010 13:30:00 back to 25/12/2007 13:30:00.
         h.form->txtDateEcriture->setText("14/07/2010");
         h.form->cmdModifier->click();
         PressCtrlZ(h, MessageAnswer::No);
         // Its creation and last access are the disk's own.
         const QStringList lines = Shown(h, h.LastMessage()).split('\n');
         return lines.size() == 5 ? QStringList(lines.mid(0, 2) << lines[3]).join('\n') : QString();
     }},
    {"undo question, the folder's times",
     "Remettre les dates de 2 fichiers comme avant la dernière modification\u202F?\n"
     "Dans le dossier «\u202FDOSSIER\u202F».",
     Start::OverTwoFiles,
     [](WindowHarness& h) -> QString {
         h.SetBoxes("14/07/2010", "08:15:30");
         h.PressForTheFolder(h.form->cmdModifier);
         PressCtrlZ(h, MessageAnswer::No);
         return Shown(h, h.LastMessage());
     }},
    {"undo question, the folder's attributes",
     "Remettre les attributs de 2 fichiers comme avant la dernière modification\u202F?\n"
     "Dans le dossier «\u202FDOSSIER\u202F».",
     Start::OverTwoFiles,
     [](WindowHarness& h) -> QString {
         h.form->Check5->setChecked(true);
         h.PressForTheFolder(h.form->ModifAttrib);
         PressCtrlZ(h, MessageAnswer::No);
         return Shown(h, h.LastMessage());
     }},
    {"confirmation",
     "Attention! | Vous allez modifier tous les fichiers du dossier.\r\n"
     "Vous êtes certain de vouloir faire tout ça?",
     Start::OverTwoFiles,
     [](WindowHarness& h) -> QString {
         // Cancel stops the command at its confirmation, so the files keep their attributes and
         // the question is the first message recorded.
         h.PressForTheFolder(h.form->ModifAttrib, MessageAnswer::Cancel);
         // at() throws if no question was asked, where an index would read past the end.
         const ShownMessage& asked = h.messages.shown.at(0);
         return QString::fromStdString(asked.title + " | " + asked.text);
     }},

    // The reports of what could not be changed.
    {"times not changed",
     "Les dates de ce fichier n'ont pas pu être modifiées\u202F:\n«\u202FDOSSIER/b.txt\u202F»\n"
     "Raison\u202F: le fichier n'existe plus.",
     Start::OverTwoFiles, [](WindowHarness& h) { return ReportAfterRemoving(h, false); }},
    {"attributes not changed",
     "Les attributs de ce fichier n'ont pas pu être modifiés\u202F:\n«\u202FDOSSIER/b.txt\u202F»\n"
     "Raison\u202F: le fichier n'existe plus.",
     Start::OverTwoFiles, [](WindowHarness& h) { return ReportAfterRemoving(h, true); }},
    {"creation kept",
     "La date de création ne peut pas être modifiée sur ce disque. Les dates de dernier accès "
     "et de modification ont été enregistrées\u202F:\n«\u202FDOSSIER/b.txt\u202F»",
     Start::OverTwoFiles,
     [](WindowHarness& h) {
         // The creation date asked for is not the one the disk gave the new file. Where the disk
         // can't store it, the other two times are still written and the message says so. Where it
         // can, the test skips this row.
         h.SetBoxes("01/01/2001", "12:00:00");
         h.form->cmdModifier->click();
         return Shown(h, h.LastMessage());
     }},
    {"still hidden", "Ce fichier reste caché, car son nom commence par un point\u202F:\n«\u202FDOSSIER/.b\u202F»",
     Start::Fresh,
     [](WindowHarness& h) {
         // On Unix a leading dot is what hides these files, and changing attributes can't remove
         // it. The command therefore has to report that .b stays hidden, even though nothing
         // failed on the disk.
         StartOver(h, {".a", ".b"});
         h.form->ModifAttrib->click();
         return Shown(h, h.LastMessage());
     }},
    {"access denied",
     "Les attributs de ce fichier n'ont pas pu être modifiés\u202F:\n«\u202FDOSSIER/b.txt\u202F»\n"
     "Raison\u202F: accès refusé.",
     Start::OverTwoFiles,
     [](WindowHarness& h) {
         (void)QFile::link(h.Path("a.txt"), h.Path(".hidden"));
         // The link made just above gives the folder a .hidden that points at a.txt. Asking to
         // hide b.txt then ends in a refusal, which the report words as "accès refusé", without
         // the test having to alter any permissions.
         h.form->Check6->setChecked(true);
         h.form->ModifAttrib->click();
         return Shown(h, h.LastMessage());
     }},
    {"folder report",
     "1 fichier sur 3 n'a pas pu être modifié\u202F:\n"
     "«\u202FDOSSIER/b.txt\u202F»\u202F: le fichier n'existe plus.",
     Start::Fresh,
     [](WindowHarness& h) {
         StartOver(h, {"a.txt", "b.txt", "c.txt"});
         h.fileSystem.beforeWrite = [&h](const std::string&) { QFile::remove(h.Path("b.txt")); };
         h.PressForTheFolder(h.form->ModifAttrib);
         return Shown(h, h.LastMessage());
     }},
    {"folder report of dot names",
     "2 fichiers sur 2 n'ont pas pu être modifiés\u202F:\n"
     "«\u202FDOSSIER/.a\u202F»\u202F: son nom commence par un point.\n"
     "«\u202FDOSSIER/.b\u202F»\u202F: son nom commence par un point.",
     Start::Fresh,
     [](WindowHarness& h) {
         StartOver(h, {".a", ".b"});
         h.PressForTheFolder(h.form->ModifAttrib);
         return Shown(h, h.LastMessage());
     }},
    {"folder report, the others counted", "… et 2 autres.", Start::Fresh,
     [](WindowHarness& h) {
         // The first file, already as chosen, needs no change; the seven others are gone.
         StartOver(h, {"1", "2", "3", "4", "5", "6", "7", "8"});
         h.fileSystem.beforeWrite = [&h](const std::string&) {
             for (const char* name : {"1", "2", "3", "4", "5", "6", "7", "8"})
                 QFile::remove(h.Path(name));
         };
         h.PressForTheFolder(h.form->ModifAttrib);
         return h.LastMessage().section(QLatin1Char('\n'), -1);
     }},
    {"folder creation kept",
     "La date de création ne peut pas être modifiée sur ce disque\u202F: 2 fichiers l'ont gardée.",
     Start::OverTwoFiles,
     [](WindowHarness& h) {
         h.SetBoxes("01/01/2001", "12:00:00");
         h.PressForTheFolder(h.form->cmdModifier);
         return h.LastMessage();
     }},
    {"not read",
     "Les dates de ce fichier n'ont pas pu être lues\u202F:\n«\u202FDOSSIER/b.txt\u202F»\n"
     "Raison\u202F: le fichier n'existe plus.",
     Start::OverTwoFiles,
     [](WindowHarness& h) {
         QFile::remove(h.Path("b.txt"));
         (void)MenuEntries(h.form->txtDateEcriture, QString::fromUtf8("Valeur du fichier"));
         return Shown(h, h.LastMessage());
     }},
    {"changed since",
     "Les attributs de ce fichier n'ont pas pu être modifiés\u202F:\n«\u202FDOSSIER/b.txt\u202F»\n"
     "Raison\u202F: un autre programme l'a modifié depuis\u202F; il est resté tel quel.",
     Start::OverTwoFiles,
     [](WindowHarness& h) {
         h.form->Check5->setChecked(true);
         h.form->ModifAttrib->click();
         // Neither what the change left nor what it found: one that is back needs no undo.
         QFile file(h.Path("b.txt"));
         (void)file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
         PressCtrlZ(h, MessageAnswer::Yes);
         return Shown(h, h.LastMessage());
     }},
    {"not on this computer",
     "Seuls les fichiers et dossiers des disques de cet ordinateur peuvent être déposés ici.",
     Start::OverTwoFiles,
     [](WindowHarness& h) {
         QMimeData data;
         data.setData(QStringLiteral("text/uri-list"), "https://exemple.fr/a.txt\r\n");
         const QPoint at(h.form->width() / 2, h.form->height() / 2);
         QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(h.form.get(), &enter);
         QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(h.form.get(), &drop);
         QCoreApplication::processEvents();
         return h.LastMessage();
     }},
    {"not there", "Ce fichier ou ce dossier n'existe pas\u202F:\n«\u202FDOSSIER/nulle part.txt\u202F»",
     Start::OverTwoFiles,
     [](WindowHarness& h) {
         h.form->OpenPaths({SystemPath(h.Path("nulle part.txt"))});
         return Shown(h, h.LastMessage());
     }},
    {"a file named as a folder",
     "Ce chemin ne peut pas être ouvert\u202F:\n«\u202FDOSSIER/a.txt/\u202F»\n"
     "Raison\u202F: un fichier y est nommé comme un dossier.",
     Start::OverTwoFiles,
     [](WindowHarness& h) {
         h.form->OpenPaths({SystemPath(h.Path("a.txt")) + "/"});
         return Shown(h, h.LastMessage());
     }},
    {"a pipe",
     "Ce chemin ne peut pas être ouvert\u202F:\n«\u202FDOSSIER/tube\u202F»\n"
     "Raison\u202F: ce n'est ni un fichier ni un dossier, mais un tube, une socket ou un "
     "périphérique.",
     Start::OverTwoFiles,
     [](WindowHarness& h) {
         if (mkfifo(SystemPath(h.Path("tube")).c_str(), 0644) != 0) return QStringLiteral("mkfifo");
         h.form->OpenPaths({SystemPath(h.Path("tube"))});
         return Shown(h, h.LastMessage());
     }},
    // Reasons that need a disk this machine may not have, as the reports append them.
    {"reason read-only medium", "le disque est en lecture seule.", Start::Fresh,
     [](WindowHarness&) { return ReasonText(FileFailure::ReadOnlyMedium); }},
    {"reason not supported", "ce disque ne le permet pas.", Start::Fresh,
     [](WindowHarness&) { return ReasonText(FileFailure::NotSupported); }},
    {"reason other", "le système a refusé l'opération.", Start::Fresh,
     [](WindowHarness&) { return ReasonText(FileFailure::Other); }},
    {"reason replaced", "un autre fichier a pris sa place.", Start::Fresh,
     [](WindowHarness&) { return ReasonText(FileFailure::Replaced); }},
    {"reason disk full", "le disque est plein.", Start::Fresh,
     [](WindowHarness&) { return ReasonText(FileFailure::DiskFull); }},
    {"reason no file slots", "plus de place pour de nouveaux fichiers sur ce disque.",
     Start::Fresh, [](WindowHarness&) { return ReasonText(FileFailure::NoFileSlots); }},
    {"reason list of another user",
     "la liste des fichiers cachés du dossier (.hidden) appartient à un autre utilisateur\u202F; elle "
     "est restée telle quelle.",
     Start::Fresh, [](WindowHarness&) { return ReasonText(FileFailure::ListOfAnotherUser); }},
    {"reason time out of range",
     "une de ses dates est avant 1601 ou après 9999.",
     Start::Fresh, [](WindowHarness&) { return ReasonText(FileFailure::TimeOutOfRange); }},
    {"reason path too long",
     "son chemin est plus long que ce que le système accepte.",
     Start::Fresh, [](WindowHarness&) { return ReasonText(FileFailure::PathTooLong); }},
    // The creation boxes where the folder's disk keeps the creation time it gave each file.
    {"tip creation kept",
     "Ce disque ne permet pas de modifier la date de création\u202F: elle reste celle du fichier.",
     Start::Fresh,
     [](WindowHarness& h) {
         h.fileSystem.creationSupport = CreationTimeSupport::No;
         StartOver(h, {"a.txt"});
         return h.form->txtHeureCreation->toolTip();
     }},
    // Large counts, their thousands apart as everywhere in the window.
    {"undo question of many files",
     "Remettre les dates de 12\u202F345 fichiers comme avant la dernière modification\u202F?\n"
     "Dans le dossier «\u202F/dossier\u202F».",
     Start::Fresh, [](WindowHarness&) { return UndoQuestionOfMany(ChangeKind::Times, false); }},
    {"undo question of many files, older change",
     "Remettre les attributs de 12\u202F345 fichiers comme avant la modification "
     "«\u202FAttributs\u202F» du 14/07/2010 08:15:30\u202F?\nDans le dossier «\u202F/dossier\u202F».",
     Start::Fresh, [](WindowHarness&) { return UndoQuestionOfMany(ChangeKind::Attributes, true); }},
    {"report of many failures",
     "1\u202F006 fichiers sur 12\u202F345 n'ont pas pu être modifiés\u202F:\n"
     "… et 1\u202F001 autres.",
     Start::Fresh,
     [](WindowHarness&) {
         FolderFailures failures;
         for (int i = 0; i < 1006; ++i) {
             failures.Add(QStringLiteral("/dossier/f%1").arg(i), FileFailure::Other);
         }
         return FirstAndLast(failures.Message(12'345));
     }},
    {"report of many creation times kept",
     "La date de création ne peut pas être modifiée sur ce disque\u202F: 1\u202F500 fichiers "
     "l'ont gardée.",
     Start::Fresh,
     [](WindowHarness&) {
         FolderFailures failures;
         for (int i = 0; i < 1500; ++i) failures.AddCreationKept();
         return failures.Message(12'345);
     }},

    // The message boxes themselves: a check message, a report, the confirmation.
    {"message box", "Tavorel | Texte | OK", Start::Fresh,
     [](WindowHarness&) { return RealMessageBox(MessageStyle::OkOnly, ""); }},
    {"report box", "Tavorel | (!) | Texte | OK", Start::Fresh,
     [](WindowHarness&) { return RealMessageBox(MessageStyle::OkExclamation, ""); }},
    {"confirmation box", "Attention! | (!) | Texte | OK | Annuler", Start::Fresh,
     [](WindowHarness&) {
         // The words on the buttons are read from the real box, so one left untranslated would
         // fail here or in the "question box" row.
         return RealMessageBox(MessageStyle::OkCancelExclamation, "Attention!");
     }},
    {"question box", "Attention! | (!) | Texte | Oui | Non", Start::Fresh,
     [](WindowHarness&) { return RealMessageBox(MessageStyle::YesNoExclamation, "Attention!"); }},
};

}  // namespace

class TextsTest : public QObject {
    Q_OBJECT

  private slots:
    void everyTextAsTheUserReadsIt_data() {
        QTest::addColumn<int>("row");
        for (std::size_t i = 0; i < std::size(kTexts); ++i) {
            QTest::newRow(kTexts[i].name) << static_cast<int>(i);
        }
    }
    void everyTextAsTheUserReadsIt() {
        QFETCH(int, row);
        const UserText& text = kTexts[row];
        WindowHarness h;
        if (text.start == Start::OverTwoFiles) StartOver(h);
        const QString shown = text.shown(h);
        const TimesReading read = h.files().ReadTimes(h.Path("b.txt").toStdString());
        if (QString(text.name).contains("creation kept") && read.ok() &&
            UnixSeconds(read.times.creation) == 978'350'400) {
            QSKIP("this disk keeps creation times");
        }
        QCOMPARE(shown, QString::fromUtf8(text.expected));
    }
};

}  // namespace tavorel::testing

QTEST_MAIN(tavorel::testing::TextsTest)
#include "texts_test.moc"

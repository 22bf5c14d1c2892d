// Every French text of the window and of its messages, spelled out as the user reads it: the
// accents, the double spaces and the blanks at the ends belong to the texts. Each is checked
// against what the window shows, so that a constant that lost a letter fails here, whatever
// the other tests compare it with.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "controls/dir_list_box.h"
#include "controls/drive_list_box.h"
#include "controls/file_list_box.h"
#include "failure_report.h"
#include "qt_message_box.h"
#include "text_box.h"
#include "window_harness.h"

namespace tavorel::testing {
namespace {

// Paths in the messages read from the test's folder, written here as DOSSIER.
QString Shown(const WindowHarness& h, const QString& text) {
    return QString(text).replace(h.Path(), QStringLiteral("DOSSIER"));
}

void StartOver(WindowHarness& h, std::initializer_list<const char*> files = {"a.txt", "b.txt"}) {
    h.MakeFiles(files);
    h.Start();
}

QString ReportAfterRemoving(WindowHarness& h, bool attributes) {
    StartOver(h);
    QFile::remove(h.Path("b.txt"));
    (attributes ? h.form->ModifAttrib : h.form->cmdModifier)->click();
    return Shown(h, h.LastMessage());
}

QString MessageAfterEditing(WindowHarness& h, TextBox* Form1::*box, const char* text) {
    StartOver(h);
    h.SetBoxes("25/12/2007", "14:30:00");
    (h.form.get()->*box)->setText(QString::fromUtf8(text));
    h.form->cmdModifier->click();
    return h.LastMessage();
}

// What a real message box shows: its title, its text and its buttons, read while it is open.
QString RealMessageBox(MessageStyle style, const std::string& title) {
    QString seen;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        seen = box->windowTitle() + " | " + box->text();
        for (QAbstractButton* button : box->buttons()) seen += " | " + button->text();
        box->button(QMessageBox::Ok)->click();
    });
    QtMessageBox messageBox;
    (void)messageBox.Show("Texte", style, title);
    return seen;
}

struct UserText {
    const char* name;
    const char* expected;  // as the user reads it
    QString (*shown)(WindowHarness& h);
};

#define SHOWN []([[maybe_unused]] WindowHarness & h) -> QString
#define STARTED(expression) \
    SHOWN {                 \
        StartOver(h);       \
        return expression;  \
    }

const UserText kTexts[] = {
    // The window's title, captions and frames.
    {"title", "Tavorel       V2.1     * Zarn * Avril  2007", STARTED(h.form->windowTitle())},
    {"Label2", "Choisissez  votre dossier", STARTED(h.form->Label2->text())},
    {"Check1", "Modifier les", STARTED(h.form->Check1->text())},
    {"Label3", "fichiers", STARTED(h.form->Label3->text())},
    {"Label1", "INFOS SUR LE FICHIER SÉLECTIONNÉ", STARTED(h.form->Label1->text())},
    {"Frame5", "Attributs lus au clic", STARTED(h.form->Frame5->title())},
    {"Check2", "Lecture  seule", STARTED(h.form->Check2->text())},
    {"Check3", "Fichier caché", STARTED(h.form->Check3->text())},
    {"Label5", "MODIFICATIONS ENVISAGÉES", STARTED(h.form->Label5->text())},
    {"Frame1", "Créé le:", STARTED(h.form->Frame1->title())},
    {"Frame3", "Modifié le:", STARTED(h.form->Frame3->title())},
    {"Frame2", "Dernier accès le:", STARTED(h.form->Frame2->title())},
    {"Frame6", "Choix pour les attributs", STARTED(h.form->Frame6->title())},
    {"Check5", "Lecture seule", STARTED(h.form->Check5->text())},
    {"Check6", "Fichier caché", STARTED(h.form->Check6->text())},
    {"Check4", "Sons", STARTED(h.form->Check4->text())},
    {"Command1", "&Vérifier", STARTED(h.form->Command1->text())},
    {"ModifAttrib", "Modifier Attributs", STARTED(h.form->ModifAttrib->text())},
    {"cmdModifier", "&Modifier Date/Heure", STARTED(h.form->cmdModifier->text())},
    {"cmdQuitter", "&Quitter", STARTED(h.form->cmdQuitter->text())},

    // Tool tips and what a screen reader says.
    {"tip Command2", " Remettre à la date du jour", STARTED(h.form->Command2->toolTip())},
    {"tip Command1", " Appeler la fenêtre des Propriétés. ", STARTED(h.form->Command1->toolTip())},
    {"tip ModifAttrib", "Changer les Attributs", STARTED(h.form->ModifAttrib->toolTip())},
    {"tip cmdModifier", " Modifier date et heure. ", STARTED(h.form->cmdModifier->toolTip())},
    {"tip cmdQuitter", " Quitter le programme", STARTED(h.form->cmdQuitter->toolTip())},
    {"description Check4", "Enfoncé : les sons sont coupés",
     STARTED(h.form->Check4->accessibleDescription())},
    {"name Drive1", "Lecteur", STARTED(h.form->Drive1->accessibleName())},
    {"name Dir1", "Dossiers", STARTED(h.form->Dir1->accessibleName())},
    {"name File1", "Fichiers du dossier", STARTED(h.form->File1->accessibleName())},
    {"name Text3", "Nombre de fichiers", STARTED(h.form->Text3->accessibleName())},
    {"name txtFichier", "Chemin du fichier", STARTED(h.form->txtFichier->accessibleName())},
    {"name Sadate", "Résumé de la date de création", STARTED(h.form->Sadate->accessibleName())},
    {"name Text1", "Résumé de la date de modification", STARTED(h.form->Text1->accessibleName())},
    {"name Text2", "Résumé de la date de dernier accès", STARTED(h.form->Text2->accessibleName())},
    {"name Command2", "Remettre à la date du jour", STARTED(h.form->Command2->accessibleName())},
    {"name Command1", "Vérifier", STARTED(h.form->Command1->accessibleName())},
    {"name cmdModifier", "Modifier Date/Heure", STARTED(h.form->cmdModifier->accessibleName())},
    {"name txtDateCreation", "Date de création",
     STARTED(h.form->txtDateCreation->accessibleName())},
    {"name txtHeureCreation", "Heure de création",
     STARTED(h.form->txtHeureCreation->accessibleName())},
    {"name txtDateEcriture", "Date de modification",
     STARTED(h.form->txtDateEcriture->accessibleName())},
    {"name txtHeureEcriture", "Heure de modification",
     STARTED(h.form->txtHeureEcriture->accessibleName())},
    {"name txtDateLecture", "Date de dernier accès",
     STARTED(h.form->txtDateLecture->accessibleName())},
    {"name txtHeureLecture", "Heure de dernier accès",
     STARTED(h.form->txtHeureLecture->accessibleName())},
    {"name Frame4", "Informations sur le fichier", STARTED(h.form->Frame4->accessibleName())},
    {"name Frame2", "Dernier accès le:", STARTED(h.form->Frame2->accessibleName())},
    {"name Check2", "Lecture  seule", STARTED(h.form->Check2->accessibleName())},
    {"name passProgress", "Avancement", STARTED(h.form->passProgress->accessibleName())},

    // The summary lines of the file shown (its creation time is the disk's own).
    {"Sadate", "Créé le:             ", STARTED(h.form->Sadate->text().left(21))},
    {"Text1", "Dernière modif: mardi 25 décembre 2007  13:30:00", STARTED(h.form->Text1->text())},
    {"Text2", "Dernier accès:  mardi 25 décembre 2007  13:30:00", STARTED(h.form->Text2->text())},
    {"Sadate of a file gone", "Impossible de lire ce fichier : le fichier n'existe plus.",
     SHOWN{StartOver(h, {"a.txt", "b.txt", "c.txt"});
QFile::remove(h.Path("c.txt"));
(void)h.Select("c.txt");
return h.form->Sadate->text();
}  // namespace
}  // namespace tavorel::testing
,

    // The check messages.
    {"nothing selected", "Rien n'est sélectionné!", SHOWN{StartOver(h);
h.form->Check1->setChecked(true);
h.form->Command1->click();
return h.LastMessage();
}
}
, {"creation time", "Veuillez saisir une heure de création  correcte!",
   SHOWN{return MessageAfterEditing(h, &Form1::txtHeureCreation, "24:00:00");
}
}
, {"access time", "Veuillez saisir une heure de lecture correcte!",
   SHOWN{return MessageAfterEditing(h, &Form1::txtHeureLecture, "12:60:00");
}
}
, {"write time", "Veuillez saisir une heure de modification correcte!",
   SHOWN{return MessageAfterEditing(h, &Form1::txtHeureEcriture, "25:00:00");
}
}
, {"creation date", "Veuillez saisir une date de création correcte!",
   SHOWN{return MessageAfterEditing(h, &Form1::txtDateCreation, "31/02/2007");
}
}
, {"access date", "Veuillez saisir une date de lecture correcte!",
   SHOWN{return MessageAfterEditing(h, &Form1::txtDateLecture, "01/01/1600");
}
}
, {"write date", "Veuillez saisir une date de modification correcte!",
   SHOWN{return MessageAfterEditing(h, &Form1::txtDateEcriture, "1600");
}
}
, {"confirmation",
   "Attention! | Vous allez modifier tous les fichiers du dossier.\r\n"
   "Vous êtes certain de vouloir faire tout ça?",
   SHOWN{StartOver(h);
h.PressForTheFolder(h.form->ModifAttrib, MessageAnswer::Cancel);
const ShownMessage& asked = h.messages.shown.at(0);
return QString::fromStdString(asked.title + " | " + asked.text);
}
}
,

    // The reports of what could not be changed.
    {"times not changed",
     "Les dates de ce fichier n'ont pas pu être modifiées :\n« DOSSIER/b.txt »\n"
     "Raison : le fichier n'existe plus.",
     SHOWN{return ReportAfterRemoving(h, false);
}
}
, {"attributes not changed",
   "Les attributs de ce fichier n'ont pas pu être modifiés :\n« DOSSIER/b.txt »\n"
   "Raison : le fichier n'existe plus.",
   SHOWN{return ReportAfterRemoving(h, true);
}
}
, {"creation kept",
   "La date de création ne peut pas être modifiée sur ce disque. Les dates de dernier accès "
   "et de modification ont été enregistrées :\n« DOSSIER/b.txt »",
   SHOWN{StartOver(h);
h.SetBoxes("01/01/2001", "12:00:00");
h.form->cmdModifier->click();
return Shown(h, h.LastMessage());
}
}
, {"still hidden", "Ce fichier reste caché, car son nom commence par un point :\n« DOSSIER/.b »",
   SHOWN{StartOver(h, {".a", ".b"});
h.form->ModifAttrib->click();
return Shown(h, h.LastMessage());
}
}
, {"access denied",
   "Les attributs de ce fichier n'ont pas pu être modifiés :\n« DOSSIER/b.txt »\n"
   "Raison : accès refusé.",
   SHOWN{StartOver(h);
(void)QFile::link(h.Path("a.txt"), h.Path(".hidden"));
h.form->Check6->setChecked(true);
h.form->ModifAttrib->click();
return Shown(h, h.LastMessage());
}
}
, {"folder report",
   "1 fichier(s) sur 3 n'ont pas pu être modifiés :\n« DOSSIER/b.txt » : le fichier n'existe "
   "plus.",
   SHOWN{StartOver(h, {"a.txt", "b.txt", "c.txt"});
h.fileSystem.beforeWrite = [&h](const std::string&) { QFile::remove(h.Path("b.txt")); };
h.PressForTheFolder(h.form->ModifAttrib);
return Shown(h, h.LastMessage());
}
}
, {"folder report of dot names",
   "2 fichier(s) sur 2 n'ont pas pu être modifiés :\n« DOSSIER/.a » : son nom commence par un "
   "point.\n« DOSSIER/.b » : son nom commence par un point.",
   SHOWN{StartOver(h, {".a", ".b"});
h.PressForTheFolder(h.form->ModifAttrib);
return Shown(h, h.LastMessage());
}
}
, {"folder report, the others counted", "… et 2 autre(s).",
   SHOWN{StartOver(h, {"1", "2", "3", "4", "5", "6", "7"});
h.fileSystem.beforeWrite = [&h](const std::string&) {
    for (const char* name : {"1", "2", "3", "4", "5", "6", "7"}) QFile::remove(h.Path(name));
};
h.PressForTheFolder(h.form->ModifAttrib);
return h.LastMessage().section(QLatin1Char('\n'), -1);
}
}
, {"folder creation kept",
   "La date de création ne peut pas être modifiée sur ce disque : 2 fichier(s) l'ont gardée.",
   SHOWN{StartOver(h);
h.SetBoxes("01/01/2001", "12:00:00");
h.PressForTheFolder(h.form->cmdModifier);
return h.LastMessage();
}
}
,
    // Reasons that need a disk this machine may not have, as the reports append them.
    {"reason read-only medium", "le disque est en lecture seule.",
     SHOWN{return ReasonText(FileFailure::ReadOnlyMedium);
}
}
, {"reason not supported", "ce disque ne le permet pas.",
   SHOWN{return ReasonText(FileFailure::NotSupported);
}
}
, {"reason other", "le système a refusé l'opération.", SHOWN{return ReasonText(FileFailure::Other);
}
}
,

    // The message boxes themselves.
    {"message box", "Tavorel | Texte | OK", SHOWN{return RealMessageBox(MessageStyle::OkOnly, "");
}
}
, {"confirmation box", "Attention! | Texte | OK | Annuler",
   SHOWN{return RealMessageBox(MessageStyle::OkCancelExclamation, "Attention!");
}
}
,
}
;

#undef STARTED
#undef SHOWN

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
        const QString shown = text.shown(h);
        const TimesReading read = h.fileSystem.ReadTimes(h.Path("b.txt").toStdString());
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

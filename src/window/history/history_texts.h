#pragma once

// Every French text of the history of changes: the dialog « Historique des modifications », the
// names the history gives each change, and what the window says of the history, spelled as
// they are shown, in the typography of core/text/french_typography.h. The captions are also the
// controls' accessible names.

#include "core/text/counted_text.h"

namespace tavorel::history_texts {

// In the boxes' menu and the file list's, and Ctrl+H outside the text boxes.
inline constexpr char kMenuHistory[] = "Historique des modifications…";
inline constexpr char kTitle[] = "Historique des modifications";

// The table of changes, newest first.
inline constexpr char kChanges[] = "Modifications";
inline constexpr char kColumnDate[] = "Date";
inline constexpr char kColumnChange[] = "Modification";
inline constexpr char kColumnFolder[] = "Dossier";
inline constexpr char kColumnFiles[] = "Fichiers";
inline constexpr char kColumnState[] = "État";
inline constexpr char kStateDone[] = "faite";
inline constexpr char kStateInterrupted[] = "interrompue";
inline constexpr char kStateUndone[] = "défaite";
// An undo of it was cut short (stopped, or the program killed): undoing it again puts back the
// rest.
inline constexpr char kStatePartlyUndone[] = "défaite en partie";
// A change that another window of the program is writing now.
inline constexpr char kStateRunning[] = "en cours";

// The files of the change selected, each value before and after.
inline constexpr char kFiles[] = "Fichiers de la modification";
inline constexpr char kColumnFile[] = "Fichier";
inline constexpr char kColumnWhat[] = "Valeur";
inline constexpr char kColumnBefore[] = "Avant";
inline constexpr char kColumnAfter[] = "Après";
inline constexpr char kCreation[] = "Création";
inline constexpr char kLastWrite[] = "Dernière modification";
inline constexpr char kLastAccess[] = "Dernier accès";
inline constexpr char kReadOnly[] = "Lecture seule";
inline constexpr char kHidden[] = "Fichier caché";
inline constexpr char kPermissions[] = "Droits";
inline constexpr char kYes[] = "oui";
inline constexpr char kNo[] = "non";
inline constexpr char kNotWritten[] = "(non écrit)";
inline constexpr char kNotKnown[] = "(inconnu)";
// Below the files when the change holds more than the dialog lists.
inline constexpr CountedText kMoreFiles{"… et %1 autre fichier", "… et %1 autres fichiers"};

// What the history keeps, below the table.
inline constexpr char kKeeps[] =
    "L'historique garde les %1 modifications les plus récentes et au plus %2 fichiers\u202F; les "
    "plus "
    "anciennes sont oubliées.";
inline constexpr char kKeepsInMemory[] =
    "L'historique ne peut pas être écrit sur le disque\u202F: il ne garde les modifications que "
    "jusqu'à la fermeture de Tavorel.";

inline constexpr char kUndo[] = "&Défaire…";
inline constexpr char kClose[] = "Fermer";

// The names of the changes.
inline constexpr char kTimesChange[] = "Dates et heures";
inline constexpr char kAttributesChange[] = "Attributs";
inline constexpr char kRuleChange[] = "Règle\u202F: %1";
inline constexpr char kOffsetRule[] = "décalage de %1";
inline constexpr char kNameRule[] = "date tirée du nom";
inline constexpr char kOtherFileRule[] = "dates d'un autre fichier";
inline constexpr char kCaptureRule[] = "date de prise de vue";
inline constexpr char kOtherFolderRule[] = "dates des fichiers de même nom dans un autre dossier";
inline constexpr char kOwnTimeRule[] = "une autre date du même fichier";
inline constexpr char kDays[] = "%1 j";
inline constexpr char kHours[] = "%1 h";
inline constexpr char kMinutes[] = "%1 min";
inline constexpr char kSeconds[] = "%1 s";
// Completed with the name of the change taken back.
inline constexpr char kUndoChange[] = "Défaire «\u202F%1\u202F»";

// The undo of a change older than the last: the same question as Ctrl+Z's, of that change.
inline constexpr char kUndoTimesOfFile[] =
    "Remettre les dates de ce fichier comme avant la modification «\u202F%1\u202F» du %2\u202F?";
inline constexpr char kUndoAttributesOfFile[] =
    "Remettre les attributs de ce fichier comme avant la modification «\u202F%1\u202F» du "
    "%2\u202F?";
inline constexpr char kUndoTimesOfFiles[] =
    "Remettre les dates de %3 fichiers comme avant la modification «\u202F%1\u202F» du %2\u202F?";
inline constexpr char kUndoAttributesOfFiles[] =
    "Remettre les attributs de %3 fichiers comme avant la modification «\u202F%1\u202F» du "
    "%2\u202F?";
// Records of the change that a damaged history could not give back.
inline constexpr CountedText kUnreadableRecords{
    "%1 fichier de cette modification n'a pas pu être lu dans l'historique des modifications, "
    "qui est endommagé\u202F: il est resté tel quel.",
    "%1 fichiers de cette modification n'ont pas pu être lus dans l'historique des "
    "modifications, qui est endommagé\u202F: ils sont restés tels quels."};
// Nothing of the change can be put back.
inline constexpr char kNothingToUndo[] =
    "Aucun fichier de cette modification n'est à remettre comme avant.";
// Below the undo's question: the files that an undo of the change cut short put back.
inline constexpr CountedText kAlreadyBack{
    "%1 autre fichier de cette modification est déjà comme avant.",
    "%1 autres fichiers de cette modification sont déjà comme avant."};
// Every file of the change is back already: it is taken back with nothing to write.
inline constexpr CountedText kAllBack{
    "%1 fichier de cette modification est déjà comme avant\u202F: il n'y a rien à remettre.",
    "Les %1 fichiers de cette modification sont déjà comme avant\u202F: il n'y a rien à "
    "remettre."};

// In the undo's question, after the files to put back: those left alone, that the undo's report
// then names.
inline constexpr CountedText kLeftAloneLine{
    "%1 autre fichier, modifié depuis, restera tel quel.",
    "%1 autres fichiers, modifiés depuis, resteront tels quels."};
// In the undo's report, apart from the files its pass could not write.
inline constexpr CountedText kLeftAlone{
    "%1 fichier, modifié depuis, est resté tel quel\u202F:",
    "%1 fichiers, modifiés depuis, sont restés tels quels\u202F:"};
// Why a file was left alone.
inline constexpr char kReasonNewerChange[] =
    "la modification «\u202F%1\u202F» du %2 l'a modifié depuis\u202F; il est resté tel quel.";

// Said once at start-up of a change cut short, completed with its name, folder and date.
// No count of the change's files: its records are kept a batch ahead of its writes, so that
// those of a change cut short are not all of the files it was to write.
inline constexpr CountedText kInterrupted{
    "La modification «\u202F%1\u202F» du %2 dans le dossier «\u202F%3\u202F» a été interrompue "
    "avant sa fin\u202F: %4 fichier avait été écrit, les autres sont restés tels quels.\n\n"
    "L'historique des modifications (Ctrl+H) peut le remettre comme avant.",
    "La modification «\u202F%1\u202F» du %2 dans le dossier «\u202F%3\u202F» a été interrompue "
    "avant sa fin\u202F: %4 fichiers avaient été écrits, les autres sont restés tels quels.\n\n"
    "L'historique des modifications (Ctrl+H) peut les remettre comme avant."};
// The same of an undo, completed with the name, date and folder of the change it was taking
// back: what it put back stays so, and undoing that change again puts back the rest.
inline constexpr CountedText kInterruptedUndo{
    "L'annulation de la modification «\u202F%1\u202F» du %2 dans le dossier «\u202F%3\u202F» a "
    "été interrompue avant sa fin\u202F: %4 fichier avait été remis comme avant, les autres sont "
    "restés tels quels.\n\n"
    "La défaire à nouveau (Ctrl+Z, ou l'historique des modifications, Ctrl+H) remet les autres "
    "comme avant.",
    "L'annulation de la modification «\u202F%1\u202F» du %2 dans le dossier «\u202F%3\u202F» a "
    "été interrompue avant sa fin\u202F: %4 fichiers avaient été remis comme avant, les autres "
    "sont restés tels quels.\n\n"
    "La défaire à nouveau (Ctrl+Z, ou l'historique des modifications, Ctrl+H) remet les autres "
    "comme avant."};
inline constexpr char kInterruptedNothingWritten[] =
    "La modification «\u202F%1\u202F» du %2 dans le dossier «\u202F%3\u202F» a été interrompue "
    "avant d'écrire le "
    "moindre fichier\u202F: aucun fichier n'a été changé.";

// Asked before a command when the history cannot be written.
inline constexpr char kGoOnWithout[] =
    "L'historique des modifications ne peut pas être écrit (disque plein, dossier personnel en "
    "lecture seule ou historique occupé par un autre programme).\n\n"
    "Modifier quand même\u202F? Cette modification ne pourra être défaite que tant que Tavorel "
    "reste "
    "ouvert.";
// A pass whose history stopped being written in its course.
// Why a file that the pass did not reach was left as it was.
inline constexpr char kReasonNotRecorded[] =
    "l'historique des modifications n'a plus pu l'enregistrer avant son écriture.";
inline constexpr char kHistoryFailed[] =
    "L'historique des modifications n'a plus pu être écrit\u202F: les fichiers suivants n'ont pas "
    "été "
    "modifiés.";

}  // namespace tavorel::history_texts

#pragma once

#include "core/text/counted_text.h"

// Every French text of the dialog « Modifier selon une règle… », spelled as it shows them, in the
// typography of core/text/french_typography.h: a narrow no-break space (\u202F) before « ; : ? ! »
// and inside « », and a count in the singular or the plural (core/text/counted_text.h). The
// captions are also the controls' accessible names.

namespace tavorel::rule_texts {

inline constexpr char kTitle[] = "Modifier selon une règle";

// The rule.
inline constexpr char kRuleGroup[] = "Règle";
inline constexpr char kOffsetRule[] = "Décaler de";
inline constexpr char kNameRule[] = "Date tirée du nom du fichier";
inline constexpr char kOtherFileRule[] = "Dates d'un autre fichier…";
inline constexpr char kCaptureRule[] = "Date de prise de vue (photo, vidéo)";
inline constexpr char kOwnTimeRule[] = "Une autre date du même fichier";
// The list of the time each ticked time takes, its entries those of « Dates à changer ».
inline constexpr char kTakenFrom[] = "Date reprise";
inline constexpr char kOtherFolderRule[] = "Dates des fichiers de même nom dans un autre dossier…";
inline constexpr char kOrigin[] = "Dossier d'origine";
inline constexpr char kChooseOrigin[] = "Parcourir…";
inline constexpr char kDays[] = "Jours";
inline constexpr char kHours[] = "Heures";
inline constexpr char kMinutes[] = "Minutes";
inline constexpr char kSeconds[] = "Secondes";
inline constexpr char kBack[] = "En arrière";
inline constexpr char kNoOtherFile[] = "(aucun fichier choisi)";
inline constexpr char kOtherFileName[] = "Fichier dont les dates sont reprises";

// The times it changes.
inline constexpr char kTimesGroup[] = "Dates à changer";
inline constexpr char kCreation[] = "Création";
inline constexpr char kLastWrite[] = "Dernière modification";
inline constexpr char kLastAccess[] = "Dernier accès";
inline constexpr char kCreationNotSettable[] =
    "Ce disque ne permet pas de modifier la date de création.";

// The files.
inline constexpr char kFilesGroup[] = "Fichiers";
inline constexpr char kThisFile[] = "Ce fichier";
inline constexpr char kWholeFolder[] = "Tous les fichiers du dossier";
inline constexpr char kWithSubfolders[] = "Avec les sous-dossiers";

// The preview.
inline constexpr char kPreview[] = "Aperçu";
// Above the preview while the photo and video rule is chosen.
inline constexpr char kCapturePreviewHeading[] =
    "Aperçu\u202F: une date de prise de vue sans décalage horaire est lue à l'heure locale de ce "
    "jour.";
inline constexpr char kTotals[] = "Totaux de l'aperçu";
inline constexpr char kCount[] = "Avancement de l'aperçu";
inline constexpr char kReading[] = "Lecture des fichiers\u202F: %1";
inline constexpr char kBuilding[] = "Calcul de l'aperçu\u202F: %1";
inline constexpr char kStopped[] = "Aperçu arrêté\u202F: il ne montre pas tous les fichiers.";
inline constexpr char kStop[] = "Arrêter";
inline constexpr CountedText kFiles{"%1 fichier", "%1 fichiers"};
inline constexpr char kToChange[] = ", %1 à modifier";
inline constexpr char kWithoutDate[] = ", %1 sans date dans le nom";
inline constexpr char kWithoutCaptureDate[] = ", %1 sans date de prise de vue";
inline constexpr char kWithoutCounterpart[] = ", %1 sans fichier de même nom dans l'autre dossier";
inline constexpr char kCounterpartUnreadable[] = ", %1 dont l'original n'a pas pu être lu";
inline constexpr char kAmbiguous[] = ", %1 au nom ambigu";
inline constexpr char kOutOfRange[] = ", %1 hors des dates que le disque garde";
inline constexpr CountedText kUnreadable{", %1 illisible", ", %1 illisibles"};
inline constexpr CountedText kLeftAlone{", %1 laissé de côté", ", %1 laissés de côté"};

// The preview's columns.
inline constexpr char kColumnFile[] = "Fichier";
inline constexpr char kColumnState[] = "État";
inline constexpr char kColumnCreationNow[] = "Création actuelle";
inline constexpr char kColumnCreationNew[] = "Nouvelle création";
inline constexpr char kColumnWriteNow[] = "Modification actuelle";
inline constexpr char kColumnWriteNew[] = "Nouvelle modification";
inline constexpr char kColumnAccessNow[] = "Accès actuel";
inline constexpr char kColumnAccessNew[] = "Nouvel accès";

// A row's state.
inline constexpr char kStateChanges[] = "À modifier";
inline constexpr char kStateUnchanged[] = "Inchangé";
inline constexpr char kStateNoDate[] = "Pas de date dans le nom";
inline constexpr char kStateNoCaptureDate[] = "Pas de date de prise de vue";
inline constexpr char kStateNoCounterpart[] =
    "Pas de fichier de même nom dans le dossier d'origine";
// The reason follows: « Fichier d'origine illisible : accès refusé. »
inline constexpr char kStateCounterpartUnreadable[] = "Fichier d'origine illisible\u202F: %1";
inline constexpr char kStateCounterpartFolderUnreadable[] = "Dossier d'origine illisible\u202F: %1";
inline constexpr char kStateAmbiguous[] = "Nom ambigu\u202F: deux dates possibles";
inline constexpr char kStateOutOfRange[] = "Date que le disque ne peut pas garder";
inline constexpr char kStateUnreadable[] = "Dates illisibles";
// What a walk over the subfolders left alone, and why.
inline constexpr char kStateLink[] = "Lien vers un dossier\u202F: non suivi";
inline constexpr char kStateOtherDisk[] = "Point de montage\u202F: non parcouru";
inline constexpr char kStateSeenBefore[] = "Dossier déjà parcouru par un autre chemin";
inline constexpr char kStateFolderUnreadable[] = "Dossier non parcouru\u202F: %1";
inline constexpr char kStateFolderReplaced[] =
    "Dossier non parcouru\u202F: un lien ou un autre dossier a pris sa place.";
inline constexpr char kStateFolderGone[] = "Dossier non parcouru\u202F: il n'existe plus.";
inline constexpr char kStateSameFile[] = "Autre nom d'un fichier déjà listé";
// After the state, where the rule read its date: « À modifier (EXIF) ».
inline constexpr char kStateWithSource[] = "%1 (%2)";
inline constexpr char kSourceName[] = "nom";
inline constexpr char kSourceExif[] = "EXIF";
inline constexpr char kSourceXmp[] = "XMP";
inline constexpr char kSourceFilmMetadata[] = "métadonnées du film";
inline constexpr char kSourceFilmHeader[] = "en-tête du film";

// Writing.
inline constexpr char kApply[] = "Appliquer";
inline constexpr char kClose[] = "Fermer";
inline constexpr char kProgress[] = "Avancement";
inline constexpr char kConfirmTitle[] = "Attention\u202F!";
inline constexpr CountedText kConfirmApply{
    "Les dates de %1 fichier vont être modifiées comme l'aperçu le montre.\r\n"
    "Vous êtes certain de vouloir le faire\u202F?",
    "Les dates de %1 fichiers vont être modifiées comme l'aperçu le montre.\r\n"
    "Vous êtes certain de vouloir le faire\u202F?"};
inline constexpr CountedText kWritten{"%1 fichier modifié.", "%1 fichiers modifiés."};
inline constexpr CountedText kNotWritten{"%1 fichier n'a pas pu être modifié\u202F:",
                                         "%1 fichiers n'ont pas pu être modifiés\u202F:"};
inline constexpr char kChangedSincePreview[] =
    "un autre programme l'a modifié depuis l'aperçu\u202F; il est resté tel quel.";
inline constexpr CountedText kKeptOtherwise{
    "Le disque a gardé d'autres dates que l'aperçu pour %1 fichier\u202F:",
    "Le disque a gardé d'autres dates que l'aperçu pour %1 fichiers\u202F:"};
inline constexpr char kKeptLine[] = "%1\u202F: %2 %3 au lieu de %4";
inline constexpr char kOtherFileUnreadable[] =
    "Les dates de ce fichier n'ont pas pu être lues\u202F:";
// The reason, when the file picked is a folder.
inline constexpr char kOtherFileIsAFolder[] = "c'est un dossier, pas un fichier.";

}  // namespace tavorel::rule_texts

#pragma once

#include "core/text/counted_text.h"

// Every French text of the main window, spelled exactly as the window shows it: blanks, double
// spaces and accents belong to the texts. The texts kept from the first version of the window
// keep their letter; the others follow the rules of core/text/french_typography.h: a narrow
// no-break space (\u202F) before « ; : ? ! » and inside « », and a count in the singular or the
// plural (core/text/counted_text.h).

namespace tavorel::texts {

inline constexpr char kCaption[] = "Tavorel       V2.1     * Zarn * Avril  2007";

// Captions.
inline constexpr char kLabel2[] = "Choisissez  votre dossier";
inline constexpr char kCheck1[] = "Modifier les";
inline constexpr char kLabel3[] = "fichiers";
inline constexpr char kLabel1[] = "INFOS SUR LE FICHIER SÉLECTIONNÉ";
inline constexpr char kFrame5[] = "Attributs lus au clic";
inline constexpr char kCheck2[] = "Lecture  seule";
inline constexpr char kCheck3[] = "Fichier caché";
inline constexpr char kLabel5[] = "MODIFICATIONS ENVISAGÉES";
inline constexpr char kFrame1[] = "Créé le:";
inline constexpr char kFrame3[] = "Modifié le:";
inline constexpr char kFrame2[] = "Dernier accès le:";
inline constexpr char kFrame6[] = "Choix pour les attributs";
inline constexpr char kCheck5[] = "Lecture seule";
inline constexpr char kCheck6[] = "Fichier caché";
inline constexpr char kCheck4[] = "Sons";
inline constexpr char kCommand1[] = "&Vérifier";
inline constexpr char kModifAttrib[] = "Modifier Attributs";
inline constexpr char kCmdModifier[] = "&Modifier Date/Heure";
inline constexpr char kCmdQuitter[] = "&Quitter";

// Tool tips, with their blanks.
inline constexpr char kTipCommand2[] = " Remettre à la date du jour";
inline constexpr char kTipCommand1[] = " Appeler la fenêtre des Propriétés. ";
inline constexpr char kTipModifAttrib[] = "Changer les Attributs";
inline constexpr char kTipCmdModifier[] = " Modifier date et heure. ";
inline constexpr char kTipCmdQuitter[] = " Quitter le programme";
// On the creation boxes of a folder whose disk keeps the creation time it gave the file.
inline constexpr char kTipCreationKept[] =
    "Ce disque ne permet pas de modifier la date de création\u202F: elle reste celle du fichier.";
inline constexpr char kDescriptionCheck4[] = "Enfoncé\u202F: les sons sont coupés";

// Messages.
inline constexpr char kNothingSelected[] = "Rien n'est sélectionné!";
inline constexpr char kBadCreationTime[] = "Veuillez saisir une heure de création  correcte!";
inline constexpr char kBadAccessTime[] = "Veuillez saisir une heure de lecture correcte!";
inline constexpr char kBadWriteTime[] = "Veuillez saisir une heure de modification correcte\u202F!";
inline constexpr char kBadCreationDate[] = "Veuillez saisir une date de création correcte\u202F!";
inline constexpr char kBadAccessDate[] = "Veuillez saisir une date de lecture correcte\u202F!";
inline constexpr char kBadWriteDate[] = "Veuillez saisir une date de modification correcte\u202F!";
inline constexpr char kConfirmTitle[] = "Attention!";
inline constexpr char kConfirmText[] =
    "Vous allez modifier tous les fichiers du dossier.\r\n"
    "Vous êtes certain de vouloir faire tout ça?";

// Failures, completed with the file's path and the reason.
inline constexpr char kTimesNotChanged[] =
    "Les dates de ce fichier n'ont pas pu être modifiées\u202F:";
inline constexpr char kAttributesNotChanged[] =
    "Les attributs de ce fichier n'ont pas pu être modifiés\u202F:";
inline constexpr char kCreationNotSettable[] =
    "La date de création ne peut pas être modifiée sur ce disque. Les dates de dernier accès et "
    "de modification ont été enregistrées\u202F:";
inline constexpr char kStillHiddenByName[] =
    "Ce fichier reste caché, car son nom commence par un point\u202F:";
inline constexpr char kUnreadableFile[] = "Impossible de lire ce fichier\u202F: ";
inline constexpr CountedText kFolderTimesFailed{
    "%1 fichier sur %2 n'a pas pu être modifié\u202F:",
    "%1 fichiers sur %2 n'ont pas pu être modifiés\u202F:"};
inline constexpr CountedText kFolderCreationKept{
    "La date de création ne peut pas être modifiée sur ce disque\u202F: %1 fichier l'a gardée.",
    "La date de création ne peut pas être modifiée sur ce disque\u202F: %1 fichiers l'ont gardée."};
inline constexpr CountedText kAndOthers{"… et %1 autre.", "… et %1 autres."};
inline constexpr char kReasonLead[] = "Raison\u202F: ";

// Reasons.
inline constexpr char kReasonNotFound[] = "le fichier n'existe plus.";
inline constexpr char kReasonAccessDenied[] = "accès refusé.";
inline constexpr char kReasonReadOnlyMedium[] = "le disque est en lecture seule.";
inline constexpr char kReasonNotSupported[] = "ce disque ne le permet pas.";
inline constexpr char kReasonNameStartsWithDot[] = "son nom commence par un point.";
inline constexpr char kReasonReplaced[] = "un autre fichier a pris sa place.";
inline constexpr char kReasonDiskFull[] = "le disque est plein.";
inline constexpr char kReasonNoFileSlots[] =
    "plus de place pour de nouveaux fichiers sur ce disque.";
inline constexpr char kReasonListOfAnotherUser[] =
    "la liste des fichiers cachés du dossier (.hidden) appartient à un autre utilisateur\u202F; "
    "elle "
    "est restée telle quelle.";
inline constexpr char kReasonTimeOutOfRange[] = "une de ses dates est avant 1601 ou après 9999.";
inline constexpr char kReasonPathTooLong[] =
    "son chemin est plus long que ce que le système accepte.";
inline constexpr char kReasonOther[] = "le système a refusé l'opération.";

// The date and time boxes' menu, under Qt's own entries; the undo of the last change; drops.
inline constexpr char kMenuNow[] = "Maintenant";
inline constexpr char kMenuFileValue[] = "Valeur du fichier";
inline constexpr char kMenuCopyToOthers[] = "Copier vers les deux autres";
// Not « Annuler… », which Qt's own entry just above it begins with.
inline constexpr char kMenuUndoLastChange[] = "Défaire la dernière modification";
// The undo's question, answered « Oui » or « Non ». For one file, completed with its path and a
// line a value: what it holds now, then what it will hold again; for several, with the folder
// that holds them.
inline constexpr char kUndoTimesOfFile[] =
    "Remettre les dates de ce fichier comme avant la dernière modification\u202F?";
inline constexpr char kUndoAttributesOfFile[] =
    "Remettre les attributs de ce fichier comme avant la dernière modification\u202F?";
inline constexpr char kUndoTimesOfFiles[] =
    "Remettre les dates de %1 fichiers comme avant la dernière modification\u202F?";
inline constexpr char kUndoAttributesOfFiles[] =
    "Remettre les attributs de %1 fichiers comme avant la dernière modification\u202F?";
// The undo's own title, in the typography of the texts added since.
inline constexpr char kUndoTitle[] = "Attention\u202F!";
inline constexpr char kUndoFolder[] = "Dans le dossier «\u202F%1\u202F».";
inline constexpr char kUndoTree[] = "Dans le dossier «\u202F%1\u202F» et ses sous-dossiers.";
// The value lines' labels.
inline constexpr char kUndoCreation[] = "Créé le\u202F:";
inline constexpr char kUndoLastWrite[] = "Modifié le\u202F:";
inline constexpr char kUndoLastAccess[] = "Dernier accès le\u202F:";
inline constexpr char kUndoReadOnly[] = "Lecture seule\u202F:";
inline constexpr char kUndoHidden[] = "Fichier caché\u202F:";
inline constexpr char kUndoYes[] = "oui";
inline constexpr char kUndoNo[] = "non";
// In the boxes' menu and the file list's, and Ctrl+R outside the text boxes.
inline constexpr char kMenuRule[] = "Modifier selon une règle…";
inline constexpr char kTimesNotRead[] = "Les dates de ce fichier n'ont pas pu être lues\u202F:";
inline constexpr char kReasonChangedSince[] =
    "un autre programme l'a modifié depuis\u202F; il est resté tel quel.";
inline constexpr char kNotLocalDrop[] =
    "Seuls les fichiers et dossiers des disques de cet ordinateur peuvent être déposés ici.";
// Completed with the path.
inline constexpr char kMissingDrop[] = "Ce fichier ou ce dossier n'existe pas\u202F:";
// Completed with the path and the reason.
inline constexpr char kRefusedDrop[] = "Ce chemin ne peut pas être ouvert\u202F:";
inline constexpr char kReasonSpecialFile[] =
    "ce n'est ni un fichier ni un dossier, mais un tube, une socket ou un périphérique.";
inline constexpr char kReasonNotAFolder[] = "un fichier y est nommé comme un dossier.";

// Accessible names of the controls that have no caption of their own.
inline constexpr char kNameDrive1[] = "Lecteur";
inline constexpr char kNameDir1[] = "Dossiers";
inline constexpr char kNameFile1[] = "Fichiers du dossier";
inline constexpr char kNameText3[] = "Nombre de fichiers";
inline constexpr char kNameTxtFichier[] = "Chemin du fichier";
inline constexpr char kNameSadate[] = "Résumé de la date de création";
inline constexpr char kNameText1[] = "Résumé de la date de modification";
inline constexpr char kNameText2[] = "Résumé de la date de dernier accès";
inline constexpr char kNameCommand2[] = "Remettre à la date du jour";
inline constexpr char kNameDateCreation[] = "Date de création";
inline constexpr char kNameHeureCreation[] = "Heure de création";
inline constexpr char kNameDateEcriture[] = "Date de modification";
inline constexpr char kNameHeureEcriture[] = "Heure de modification";
inline constexpr char kNameDateLecture[] = "Date de dernier accès";
inline constexpr char kNameHeureLecture[] = "Heure de dernier accès";
inline constexpr char kNameFrame4[] = "Informations sur le fichier";
inline constexpr char kNamePassProgress[] = "Avancement";

// The message boxes: the program's title, unless a message has its own, and the buttons.
inline constexpr char kProgramTitle[] = "Tavorel";
inline constexpr char kButtonOk[] = "OK";
inline constexpr char kButtonCancel[] = "Annuler";
inline constexpr char kButtonYes[] = "Oui";
inline constexpr char kButtonNo[] = "Non";

}  // namespace tavorel::texts

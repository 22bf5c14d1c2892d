#pragma once

// Every French text of the properties dialog, as the dialog shows it, in the typography of
// core/text/french_typography.h.

namespace tavorel::properties_texts {

inline constexpr char kTitlePrefix[] = "Propriétés de ";
inline constexpr char kName[] = "Nom\u202F:";
inline constexpr char kFolder[] = "Dossier\u202F:";
inline constexpr char kSize[] = "Taille\u202F:";
inline constexpr char kCreated[] = "Créé le\u202F:";
inline constexpr char kAccessed[] = "Dernier accès le\u202F:";
inline constexpr char kModified[] = "Modifié le\u202F:";
inline constexpr char kOwner[] = "Propriétaire\u202F:";
inline constexpr char kGroup[] = "Groupe\u202F:";
inline constexpr char kPermissions[] = "Permissions\u202F:";
inline constexpr char kReadOnly[] = "Lecture seule";
inline constexpr char kHidden[] = "Fichier caché";
inline constexpr char kAttributes[] = "Attributs";
inline constexpr char kClose[] = "Fermer";
// Shown where a time lies outside the calendar's range.
inline constexpr char kUnknownTime[] = "inconnue";

// The file's name goes between the two parts.
inline constexpr char kNotFoundBefore[] = "Le fichier «\u202F";
inline constexpr char kNotFoundAfter[] = "\u202F» est introuvable.";
inline constexpr char kDeniedBefore[] = "L'accès au fichier «\u202F";
inline constexpr char kDeniedAfter[] = "\u202F» est refusé.";
inline constexpr char kUnreadableBefore[] = "Les propriétés du fichier «\u202F";
inline constexpr char kUnreadableAfter[] = "\u202F» ne peuvent pas être lues.";

}  // namespace tavorel::properties_texts

#pragma once

// Every French text of the properties dialog, as the dialog shows it.

namespace tavorel::properties_texts {

inline constexpr char kTitlePrefix[] = "Propriétés de ";
inline constexpr char kName[] = "Nom :";
inline constexpr char kFolder[] = "Dossier :";
inline constexpr char kSize[] = "Taille :";
inline constexpr char kCreated[] = "Créé le :";
inline constexpr char kAccessed[] = "Dernier accès le :";
inline constexpr char kModified[] = "Modifié le :";
inline constexpr char kOwner[] = "Propriétaire :";
inline constexpr char kGroup[] = "Groupe :";
inline constexpr char kPermissions[] = "Permissions :";
inline constexpr char kReadOnly[] = "Lecture seule";
inline constexpr char kHidden[] = "Fichier caché";
inline constexpr char kAttributes[] = "Attributs";
inline constexpr char kClose[] = "Fermer";
// Shown where a time lies outside the calendar's range.
inline constexpr char kUnknownTime[] = "inconnue";

// The file's name goes between the two parts.
inline constexpr char kNotFoundBefore[] = "Le fichier « ";
inline constexpr char kNotFoundAfter[] = " » est introuvable.";
inline constexpr char kDeniedBefore[] = "L'accès au fichier « ";
inline constexpr char kDeniedAfter[] = " » est refusé.";
inline constexpr char kUnreadableBefore[] = "Les propriétés du fichier « ";
inline constexpr char kUnreadableAfter[] = " » ne peuvent pas être lues.";

}  // namespace tavorel::properties_texts

#pragma once

#include <QString>

namespace tavorel {

// Qt's own texts (the text boxes' menu, the message boxes' buttons) in French, whatever the
// user's locale, since the whole window is French. The catalogue is looked for beside the
// program first, in its translations folder, as a Windows program folder ships it, then where
// the system's Qt keeps its own (Debian's qt6-translations-l10n).

// The catalogue that would be installed; "" when there is none.
[[nodiscard]] QString FindQtFrenchTexts(const QString& programFolder);
// Call once the application exists; returns the file installed, "" when none was found.
QString InstallQtFrenchTexts(const QString& programFolder);

}  // namespace tavorel

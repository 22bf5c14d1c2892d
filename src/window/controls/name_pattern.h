#pragma once

#include <QString>

namespace tavorel {

// A file list's pattern: one or more masks separated by ';' ("*.txt;*.log"), '*' for any run of
// characters and '?' for one, case ignored as the desktop's file dialogs do; "*.*" and "*" match
// every name, names without a dot included.
[[nodiscard]] bool NameMatchesPattern(const QString& pattern, const QString& name);

}  // namespace tavorel

#pragma once

#include <QStringList>
#include <vector>

#include "core/services/file_system_values.h"

namespace tavorel {

// Orders names the way the desktop's file manager does: by the user's locale (QLocale's default),
// case ignored, runs of digits compared as numbers ("2" before "10"). Names that the collation
// holds equal ("a" and "A", or two names whose bytes show alike) keep a fixed order, by their
// code points or bytes, so a listing never shuffles. Each name's collation key is computed once:
// comparing keys stays fast for 100,000 names.
void SortNames(QStringList& names);
// The same by the files' shown names.
void SortFiles(std::vector<ListedFile>& files);

}  // namespace tavorel

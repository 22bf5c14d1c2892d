#pragma once

// The question asked before the last change is undone: what will be put back (the times or the
// attributes) and on how many files; for one file, its path and, line by line, what it holds now
// and what it will hold again; for several, the folder that holds them. It is answered « Oui »
// or « Non ».

#include <QString>
#include <functional>

#include "core/history/last_change.h"
#include "core/time/file_time.h"

namespace tavorel {

// `timeText` writes a file time as the boxes show it, date and time.
[[nodiscard]] QString UndoQuestion(const LastChange& change,
                                   const std::function<QString(FILETIME)>& timeText);

}  // namespace tavorel

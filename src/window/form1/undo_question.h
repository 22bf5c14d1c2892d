#pragma once

// The question asked before a change is undone: what will be put back (the times or the
// attributes) and on how many files; for one file, its path and, line by line, what it holds now
// and what it will hold again; for several, the folder that holds them. It is answered « Oui »
// or « Non ». The last change is called so; an older one of the history by its name and date.

#include <QString>
#include <functional>
#include <optional>
#include <utility>

#include "core/history/history_undo.h"
#include "core/time/file_time.h"

namespace tavorel {

// `timeText` writes a file time as the boxes show it, date and time. `older`: the name and date
// of a change older than the last.
[[nodiscard]] QString UndoQuestion(
    const UndoPlan& plan, const std::function<QString(FILETIME)>& timeText,
    const std::optional<std::pair<QString, QString>>& older = std::nullopt);

}  // namespace tavorel

#pragma once

// The names that the history gives the changes, as its table shows them.

#include <string>

#include "core/rules/time_rule.h"

namespace tavorel {

// « Règle : décalage de +1 h », « Règle : date tirée du nom », …
[[nodiscard]] std::string RuleChangeLabel(const TimeRule& rule);
// « Défaire « Dates et heures » ».
[[nodiscard]] std::string UndoChangeLabel(const std::string& undone);

}  // namespace tavorel

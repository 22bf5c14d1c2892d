#pragma once

// The readable line under each timestamp: a label, the long date of the date box, two blanks
// and the time box, exactly as the boxes hold them.

#include <string>
#include <string_view>
#include <unordered_map>

#include "core/regional/regional.h"

namespace tavorel {

// The labels end in blanks that belong to them (21, 16 and 16 characters).
inline constexpr std::string_view kCreationLabel = "Créé le:             ";
inline constexpr std::string_view kLastWriteLabel = "Dernière modif: ";
inline constexpr std::string_view kLastAccessLabel = "Dernier accès:  ";

// The user's long date of the text read as a date; a text that does not read is given back as
// it stands.
[[nodiscard]] std::string LongDateOfText(const Regional& regional, std::string_view dateText);

[[nodiscard]] std::string SummaryLine(const Regional& regional, std::string_view label,
                                      std::string_view dateText, std::string_view timeText);

// The same lines, for a window that shows one file after another. A folder-wide pass shows
// thousands of files that mostly share their days, and reading a date text back costs more than
// all the rest of showing a file: each date text is read once, and its long date kept.
class SummaryLines {
  public:
    explicit SummaryLines(const Regional& regional) : regional_(regional) {}

    [[nodiscard]] std::string Line(std::string_view label, std::string_view dateText,
                                   std::string_view timeText) const;

  private:
    const Regional& regional_;
    mutable std::unordered_map<std::string, std::string> longDates_;
};

}  // namespace tavorel

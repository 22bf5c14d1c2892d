#pragma once

// The nine texts that File1_Click shows for a file's three times: each frame's date and time
// boxes, then the three summary lines, each made from its frame's two texts as the boxes hold
// them. A text is made when a box first needs it, and each frame's texts once.

#include <QString>
#include <array>
#include <optional>

#include "core/file_system.h"
#include "core/regional.h"
#include "core/summary_line.h"
#include "core/time_zone.h"
#include "core/timestamp_text.h"
#include "text_box.h"

namespace tavorel {

// A file time as the boxes show it, in local time.
[[nodiscard]] TimestampTexts LocalTimestampTexts(const Regional& regional, const TimeZone& timeZone,
                                                 FILETIME utc);

class ShownTimes final : public TextSource {
  public:
    // The parts, in the order File1_Click fills the boxes.
    enum Part {
        kCreationDate,
        kCreationTime,
        kWriteDate,
        kWriteTime,
        kAccessDate,
        kAccessTime,
        kCreationLine,
        kWriteLine,
        kAccessLine,
        kParts
    };

    // The services outlive every box that shows these texts.
    ShownTimes(const Regional& regional, const TimeZone& timeZone, const SummaryLines& lines,
               const FileTimes& times);

    [[nodiscard]] QString Text(int part) const override;

  private:
    enum Frame { kCreation, kWrite, kAccess };
    [[nodiscard]] const TimestampTexts& Pieces(Frame frame) const;

    const Regional& regional_;
    const TimeZone& timeZone_;
    const SummaryLines& lines_;
    std::array<FILETIME, 3> times_;
    mutable std::array<std::optional<TimestampTexts>, 3> pieces_;
};

}  // namespace tavorel

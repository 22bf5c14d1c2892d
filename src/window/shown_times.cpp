/*
 * Turns a part number into the text its box shows. Text maps the number to one of three frames,
 * and Pieces supplies that frame's date and time. Both boxes of a frame and its summary line read
 * the same entry of pieces_, so they cannot disagree.
 */
#include "shown_times.h"

#include "core/file_time.h"

namespace tavorel {

TimestampTexts LocalTimestampTexts(const Regional& regional, const TimeZone& timeZone,
                                   FILETIME utc) {
    // A time that does not convert is formatted as a default DateTime, so the caller still gets
    // texts.
    const auto local = FileTimeToSystemTime(timeZone.UtcToLocal(utc));
    return SplitTimestampText(regional, local ? DateTimeFromSystemTime(*local) : DateTime{});
}

ShownTimes::ShownTimes(const Regional& regional, const TimeZone& timeZone,
                       const SummaryLines& lines, const FileTimes& times)
    : regional_(regional),
      timeZone_(timeZone),
      lines_(lines),
      times_{times.creation, times.lastWrite, times.lastAccess} {}

const TimestampTexts& ShownTimes::Pieces(Frame frame) const {
    // Filled even from const calls, hence mutable. A filled entry is not replaced, so the returned
    // reference stays good as long as this object.
    std::optional<TimestampTexts>& pieces = pieces_[frame];
    if (!pieces) pieces = LocalTimestampTexts(regional_, timeZone_, times_[frame]);
    return *pieces;
}

QString ShownTimes::Text(int part) const {
    static constexpr std::string_view kLabels[] = {kCreationLabel, kLastWriteLabel,
                                                   kLastAccessLabel};
    // Summary lines follow the six boxes: kWriteLine is 7, and 7 - 6 gives frame 1, kWrite.
    if (part >= kCreationLine) {
        const auto frame = static_cast<Frame>(part - kCreationLine);
        const TimestampTexts& pieces = Pieces(frame);
        return QString::fromStdString(lines_.Line(kLabels[frame], pieces.date, pieces.time));
    }
    // Boxes go in pairs, date first: part 3 gives frame 3 / 2 = 1 and remainder 1, the write time.
    const TimestampTexts& pieces = Pieces(static_cast<Frame>(part / 2));
    return QString::fromStdString(part % 2 == 0 ? pieces.date : pieces.time);
}

}  // namespace tavorel

#include "core/rules/time_rule.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/rules/name_date.h"
#include "core/time/local_date_time.h"

namespace tavorel {
namespace {

struct Field {
    TimeField field;
    FILETIME FileTimes::*member;
    std::uint8_t BeyondTicks::*beyond;
    bool ChosenTimes::*chosen;
};
constexpr std::array kFields{
    Field{TimeField::Creation, &FileTimes::creation, &BeyondTicks::creation,
          &ChosenTimes::creation},
    Field{TimeField::LastWrite, &FileTimes::lastWrite, &BeyondTicks::lastWrite,
          &ChosenTimes::lastWrite},
    Field{TimeField::LastAccess, &FileTimes::lastAccess, &BeyondTicks::lastAccess,
          &ChosenTimes::lastAccess},
};

// No zone is a day away from UTC (LocalDateTimeOf): a time two days inside the years a box
// shows has its local form inside them too, without the conversion that is most of a row's
// cost. Only a time near either end is converted to tell.
constexpr std::uint64_t kFarFromTheEnds = 2 * 86'400ULL * kTicksPerSecond;

bool LocalFormShown(FILETIME utc, const TimeZone& timeZone) {
    const std::uint64_t ticks = Ticks(utc);
    if (ticks >= kFarFromTheEnds && ticks <= UINT64_MAX - kFarFromTheEnds &&
        InShownYears(FileTimeFromTicks(ticks + kFarFromTheEnds))) {
        return true;
    }
    return LocalDateTimeOf(utc, timeZone).has_value();
}

bool LocalFormsShown(const FileTimes& times, const TimeZone& timeZone) {
    return std::all_of(kFields.begin(), kFields.end(), [&](const Field& field) {
        return LocalFormShown(times.*field.member, timeZone);
    });
}

std::optional<FILETIME> NameTime(const NameDate& date, const TimeZone& timeZone) {
    SYSTEMTIME record = SystemTimeFromDateTime(date.value);
    record.wMilliseconds = static_cast<std::uint16_t>(date.milliseconds);
    const auto written = SystemTimeToFileTime(record);
    if (!written) return std::nullopt;
    if (!date.eastOfUtc) return timeZone.LocalToUtc(*written);
    // The name states its zone: that exact instant, wherever the user is.
    // Names hold years from 1900 on, far from either end of the file-time range.
    const auto shift = std::int64_t{*date.eastOfUtc} * 60 * kTicksPerSecond;
    return FileTimeFromTicks(
        static_cast<std::uint64_t>(static_cast<std::int64_t>(Ticks(*written)) - shift));
}

DateSource SourceOfCapture(const CaptureDate& date) {
    switch (SourceOf(date)) {
        case CaptureSource::Exif:
            return DateSource::Exif;
        case CaptureSource::Xmp:
            return DateSource::Xmp;
        case CaptureSource::FilmMetadata:
            return DateSource::FilmMetadata;
        case CaptureSource::FilmHeader:
            return DateSource::FilmHeader;
    }
    return DateSource::None;
}

}  // namespace

bool PreviewRow::Changes() const {
    if (mark != RowMark::None) return false;
    for (const Field& f : kFields) {
        if (chosen.*f.chosen && !(kept.*f.member == now.*f.member)) return true;
    }
    return false;
}

PreviewRow PreviewFile(const PreviewInput& file, const TimeRule& rule, ChosenTimes chosen,
                       const PreviewContext& context) {
    PreviewRow row{file.path,     RowMark::None,  file.now.times, file.attributes,
                   file.identity, file.now.times, chosen};
    if (file.leftAlone != LeftAlone::No) {
        row.mark = RowMark::LeftAlone;
        row.leftAlone = file.leftAlone;
        row.failure = file.failure;
        return row;
    }
    // A time that the user's zone takes out of the years a box shows is read as unreadable, as
    // one outside them in UTC: shown cut to another year, it would be shifted from that year.
    if (!file.now.ok() || !LocalFormsShown(file.now.times, context.timeZone)) {
        row.mark = RowMark::Unreadable;
        return row;
    }
    std::optional<FILETIME> fromName;
    if (rule.kind == RuleKind::NameDate) {
        const NameDate date = ReadNameDate(NameIn(file.path), context.order);
        if (date.kind == NameDateKind::None) row.mark = RowMark::NoDate;
        if (date.kind == NameDateKind::Ambiguous) row.mark = RowMark::Ambiguous;
        if (row.mark != RowMark::None) return row;
        fromName = NameTime(date, context.timeZone);
        row.source = DateSource::Name;
    }
    std::optional<FILETIME> captured;
    if (rule.kind == RuleKind::CaptureDate) {
        if (!file.captured) {
            row.mark = RowMark::NoCaptureDate;
            return row;
        }
        // With its offset an exact instant; without, the user's local time on that date.
        captured = CaptureDateToUtc(*file.captured, context.timeZone);
        row.source = SourceOfCapture(*file.captured);
    }
    if (rule.kind == RuleKind::OtherFolder && !file.counterpart) {
        const CounterpartUnread& unread = file.counterpartUnread;
        row.mark = unread.failure == FileFailure::None ? RowMark::NoCounterpart
                   : unread.folder                     ? RowMark::CounterpartFolderUnreadable
                                                       : RowMark::CounterpartUnreadable;
        row.failure = unread.failure;
        return row;
    }
    for (const Field& f : kFields) {
        if (!(chosen.*f.chosen)) continue;
        // The nanoseconds past the last tick go with the time they belong to: a shifted time
        // keeps its own, a copied one the other file's, a name gives none.
        std::optional<FILETIME> wanted;
        std::uint8_t beyond = 0;
        switch (rule.kind) {
            case RuleKind::Offset:
                wanted = ShiftFileTime(file.now.times.*f.member, rule.offset, context.timeZone);
                beyond = file.now.times.beyondTicks.*f.beyond;
                break;
            case RuleKind::NameDate:
                wanted = fromName;
                break;
            case RuleKind::OtherFile:
                wanted = rule.reference.*f.member;
                beyond = rule.reference.beyondTicks.*f.beyond;
                break;
            case RuleKind::CaptureDate:
                wanted = captured;
                break;
            case RuleKind::OtherFolder:
                wanted = (*file.counterpart).*f.member;
                beyond = file.counterpart->beyondTicks.*f.beyond;
                break;
            case RuleKind::OwnTime:
                for (const Field& from : kFields) {
                    if (from.field != rule.takenFrom) continue;
                    wanted = file.now.times.*from.member;
                    beyond = file.now.times.beyondTicks.*from.beyond;
                }
                break;
        }
        const auto kept =
            wanted ? KeptTime(file.disk, f.field, *wanted, context.timeZone) : std::nullopt;
        if (!kept) {
            row.mark = RowMark::OutOfRange;
            row.kept = row.now;
            return row;
        }
        row.kept.*f.member = *kept;
        // A disk that cuts the time to its own step keeps none of them either.
        row.kept.beyondTicks.*f.beyond = *kept == *wanted ? beyond : 0;
    }
    return row;
}

PreviewTotals TotalsOf(const std::vector<PreviewRow>& rows) {
    PreviewTotals totals;
    totals.files = rows.size();
    for (const PreviewRow& row : rows) {
        switch (row.mark) {
            case RowMark::None:
                if (row.Changes()) ++totals.changing;
                break;
            case RowMark::NoDate:
                ++totals.noDate;
                break;
            case RowMark::NoCaptureDate:
                ++totals.noCaptureDate;
                break;
            case RowMark::NoCounterpart:
                ++totals.noCounterpart;
                break;
            case RowMark::CounterpartUnreadable:
            case RowMark::CounterpartFolderUnreadable:
                ++totals.counterpartUnreadable;
                break;
            case RowMark::Ambiguous:
                ++totals.ambiguous;
                break;
            case RowMark::OutOfRange:
                ++totals.outOfRange;
                break;
            case RowMark::Unreadable:
                ++totals.unreadable;
                break;
            case RowMark::LeftAlone:
                ++totals.leftAlone;
                if (row.leftAlone != LeftAlone::SameFileAgain) --totals.files;
                break;
        }
    }
    return totals;
}

std::vector<TimeField> KeptOtherwise(const PreviewRow& row, const FileTimes& read) {
    std::vector<TimeField> otherwise;
    for (const Field& f : kFields) {
        if (row.chosen.*f.chosen && !(read.*f.member == row.kept.*f.member)) {
            otherwise.push_back(f.field);
        }
    }
    return otherwise;
}

}  // namespace tavorel

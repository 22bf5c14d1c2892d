#pragma once

// A rule that gives each file its own new times, and what it would make of one file: the
// times now, the times the disk would keep, and why a file is left alone. Nothing here reads
// or writes a disk: the caller hands over what it read, so a preview of many files can be
// built anywhere, and shows before anything is written what writing would leave.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/regional/regional.h"
#include "core/rules/rule_files.h"
#include "core/rules/time_offset.h"
#include "core/services/file_system_values.h"
#include "core/time/capture_date.h"
#include "core/time/disk_resolution.h"
#include "core/time/time_zone.h"

namespace tavorel {

enum class RuleKind { Offset, NameDate, OtherFile, CaptureDate, OwnTime, OtherFolder };

struct TimeRule {
    RuleKind kind = RuleKind::Offset;
    TimeOffset offset;      // for Offset
    FileTimes reference{};  // for OtherFile: the times of the file chosen
    // For OwnTime: the file's own time that each chosen time takes (a copy that reset the
    // creation times takes them back from the last writes).
    TimeField takenFrom = TimeField::LastWrite;
    // For OtherFolder: the folder whose files, at the same paths, give their times.
    std::string origin{};
};

// The times the rule changes; the others stay as the file holds them.
struct ChosenTimes {
    bool creation = false;
    bool lastWrite = true;
    bool lastAccess = false;
};

// Why a file gets no new time.
enum class RowMark {
    None,           // it gets the new times shown
    NoDate,         // no date in its name
    NoCaptureDate,  // the file records no date of its taking (no photo, no film, or none kept)
    NoCounterpart,  // no file of the same name at the same place in the other folder
    // That file, or a folder on the way to it, is there but could not be read: see failure.
    CounterpartUnreadable,
    CounterpartFolderUnreadable,
    Ambiguous,   // its name could be read as two dates
    OutOfRange,  // the new time lies where the disk or the program cannot keep it
    Unreadable,  // its times could not be read
    LeftAlone,   // a folder the walk did not go into, or a file's second name: see leftAlone
};

// Why no counterpart's times were read where one may be there.
struct CounterpartUnread {
    FileFailure failure = FileFailure::None;
    bool folder = false;  // a folder on the way to it could not be listed, not the file read
};

struct PreviewInput {
    std::string path;  // its name is what follows the last separator
    TimesReading now;
    DiskKind disk = DiskKind::Unknown;  // of the file's folder
    // As read with the times; the writing leaves alone a file that holds another state by then.
    AttributesReading attributes{};
    FileIdentity identity{};
    // For CaptureDate: the date the photo or film records of itself, read once that rule is
    // first asked for (captureRead), not for the other rules, which never need it.
    std::optional<CaptureDate> captured{};
    bool captureRead = false;
    // For OtherFolder: the times of the file at the same path below `counterpartOrigin`, read
    // once that rule asks for that folder.
    std::optional<FileTimes> counterpart{};
    CounterpartUnread counterpartUnread{};
    std::string counterpartOrigin{};
    // What the walk left alone is shown, never read.
    LeftAlone leftAlone = LeftAlone::No;
    FileFailure failure = FileFailure::None;
};

struct PreviewContext {
    const TimeZone& timeZone;
    DateOrder order = DateOrder::DayMonthYear;
};

// The field a rule's date was read from, for the rules that read one from the file.
enum class DateSource { None, Name, Exif, Xmp, FilmMetadata, FilmHeader };

struct PreviewRow {
    std::string path;
    RowMark mark = RowMark::None;
    FileTimes now{};
    AttributesReading attributes{};
    FileIdentity identity{};
    // What the disk will hold once written: the times not chosen as they are now.
    FileTimes kept{};
    ChosenTimes chosen;
    // LeftAlone: why, and the system's reason where a folder could not be listed; the reason
    // too where a counterpart could not be read.
    LeftAlone leftAlone = LeftAlone::No;
    FileFailure failure = FileFailure::None;
    // Where the rule found the date it gives, so that a surprising one can be understood.
    DateSource source = DateSource::None;
    // Whether any chosen time would really move.
    [[nodiscard]] bool Changes() const;
};

// Times set by a rule are written exactly, to the nanosecond where the source of the time has
// them, as far as the disk keeps them.
[[nodiscard]] PreviewRow PreviewFile(const PreviewInput& file, const TimeRule& rule,
                                     ChosenTimes chosen, const PreviewContext& context);

struct PreviewTotals {
    std::size_t files = 0;
    std::size_t changing = 0;
    std::size_t noDate = 0;
    std::size_t noCaptureDate = 0;
    std::size_t noCounterpart = 0;
    std::size_t counterpartUnreadable = 0;  // the file or a folder on its way
    std::size_t ambiguous = 0;
    std::size_t outOfRange = 0;
    std::size_t unreadable = 0;
    std::size_t leftAlone = 0;  // folders, and second names of a file, left alone
};
[[nodiscard]] PreviewTotals TotalsOf(const std::vector<PreviewRow>& rows);

// The chosen times of `row` that `read` does not hold as the preview said.
[[nodiscard]] std::vector<TimeField> KeptOtherwise(const PreviewRow& row, const FileTimes& read);

}  // namespace tavorel

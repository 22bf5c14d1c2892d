/*
 * Checks how the six texts of the date and time boxes become three UTC times, or else the one box
 * to correct. A table of edits made to a valid set of texts goes through ReadEditedTimes with a
 * zone fixed at one hour, for one file or a whole folder, and fixes both the results and the order
 * of the checks. Separate tests cover the frames left out of the change, and a zone that changes
 * its clocks once checks that a wall time the clocks skip is refused.
 */
#include "core/commands/edited_times.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "core/regional/french_regional.h"
#include "core/time/fixed_offset_time_zone.h"

namespace tavorel {
namespace {

// Three valid fields, each its own day, so that a time read into the wrong field shows.
EditedTexts ValidTexts() {
    // In order: creation date and time, last access date and time, last write date and time.
    return {"01/01/2001", "12:00:00", "14/07/2010", "08:15:30", "25/12/2007", "14:30:00"};
}
// The instants written, in UTC: the test's zone is one hour east of it.
struct Utc {
    std::int64_t creation;
    std::int64_t lastAccess;
    std::int64_t lastWrite;
};
// Noon on 01/01/2001 is 11:00 UTC: 978'307'200 for that day's midnight plus 39'600 gives
// 978'346'800.
constexpr Utc kValidUtc{978'346'800, 1'279'091'730, 1'198'589'400};

// A pointer to member names the box, so a row says which of the six texts to replace and the
// others stay valid.
struct Change {
    std::string EditedTexts::*box;
    const char* text;
};

struct VerdictCase {
    const char* name;
    EditScope scope;
    std::vector<Change> changes;
    std::optional<EditedBlame> blame;  // none: the three times are read, as below
    // Compared only when no blame is expected. A row whose edit still reads must give its own
    // three instants.
    Utc utc = kValidUtc;
};
void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.name; }

constexpr EditedBlame Blame(EditedField field, EditedPart part) { return {field, part}; }
constexpr auto kOne = EditScope::OneFile;
constexpr auto kFolder = EditScope::WholeFolder;
constexpr auto kCreation = EditedField::Creation;
constexpr auto kAccess = EditedField::LastAccess;
constexpr auto kWrite = EditedField::LastWrite;
constexpr auto kDate = EditedPart::Date;
constexpr auto kTime = EditedPart::Time;

// For one file, the form of the creation and last access times is checked before the field is
// read; the last write time is only read, and a folder pass checks no form. So 9:30:00 is blamed
// for one file but read in a folder pass as 08:30 UTC, 978'307'200 + 30'600 = 978'337'800. An
// empty time there is midnight, 23:00 UTC the day before. Fields go in the order creation, last
// access, last write, and the first failure is the one reported, so rows with two faults pin that
// order.
const VerdictCase kCases[] = {
    {"all_valid", kOne, {}, std::nullopt},
    {"all_valid_in_a_folder_pass", kFolder, {}, std::nullopt},
    // The form of the time: one file only.
    {"creation_24_00_00",
     kOne,
     {{&EditedTexts::creationTime, "24:00:00"}},
     Blame(kCreation, kTime)},
    {"creation_hour_of_one_digit",
     kOne,
     {{&EditedTexts::creationTime, "9:30:00"}},
     Blame(kCreation, kTime)},
    {"creation_hour_of_one_digit_read_in_a_folder_pass",
     kFolder,
     {{&EditedTexts::creationTime, "9:30:00"}},
     std::nullopt,
     {978'337'800, 1'279'091'730, 1'198'589'400}},
    {"creation_time_empty", kOne, {{&EditedTexts::creationTime, ""}}, Blame(kCreation, kTime)},
    // A time without a date is no day of the calendar, in either scope.
    {"creation_date_empty", kOne, {{&EditedTexts::creationDate, ""}}, Blame(kCreation, kDate)},
    {"access_date_blank", kOne, {{&EditedTexts::lastAccessDate, "  "}}, Blame(kAccess, kDate)},
    {"write_date_empty_in_a_folder_pass",
     kFolder,
     {{&EditedTexts::lastWriteDate, ""}},
     Blame(kWrite, kDate)},
    {"creation_time_empty_read_as_midnight_in_a_folder_pass",
     kFolder,
     {{&EditedTexts::creationTime, ""}},
     std::nullopt,
     {978'303'600, 1'279'091'730, 1'198'589'400}},
    {"access_12_60_00", kOne, {{&EditedTexts::lastAccessTime, "12:60:00"}}, Blame(kAccess, kTime)},
    {"access_without_seconds_read_in_a_folder_pass",
     kFolder,
     {{&EditedTexts::lastAccessTime, "12:30"}},
     std::nullopt,
     {978'346'800, 1'279'107'000, 1'198'589'400}},
    // A text that does not read blames its time when the date reads alone, else its date.
    {"access_minus_one_passes_the_form_but_does_not_read",
     kOne,
     {{&EditedTexts::lastAccessTime, "-1:00:00"}},
     Blame(kAccess, kTime)},
    {"write_time_never_checked_but_read",
     kOne,
     {{&EditedTexts::lastWriteTime, "25:00:00"}},
     Blame(kWrite, kTime)},
    {"write_time_in_a_folder_pass",
     kFolder,
     {{&EditedTexts::lastWriteTime, "12:00:60"}},
     Blame(kWrite, kTime)},
    {"creation_date_31_02",
     kOne,
     {{&EditedTexts::creationDate, "31/02/2007"}},
     Blame(kCreation, kDate)},
    {"access_date_before_1601",
     kFolder,
     {{&EditedTexts::lastAccessDate, "01/01/1600"}},
     Blame(kAccess, kDate)},
    {"write_date_a_bare_year", kOne, {{&EditedTexts::lastWriteDate, "1600"}}, Blame(kWrite, kDate)},
    {"write_date_with_a_stray_character",
     kFolder,
     {{&EditedTexts::lastWriteDate, "25/12/2007x"}},
     Blame(kWrite, kDate)},
    // The order of the checks: the first field that fails is the one named.
    {"creation_before_access",
     kOne,
     {{&EditedTexts::lastAccessTime, "24:00:00"}, {&EditedTexts::creationDate, "31/02/2007"}},
     Blame(kCreation, kDate)},
    {"the_form_of_the_creation_time_before_its_date",
     kOne,
     {{&EditedTexts::creationDate, "31/02/2007"}, {&EditedTexts::creationTime, "9:30:00"}},
     Blame(kCreation, kTime)},
    {"the_creation_date_read_before_the_form_of_the_access_time",
     kOne,
     {{&EditedTexts::creationDate, "31/02/2007"}, {&EditedTexts::lastAccessTime, "9:30:00"}},
     Blame(kCreation, kDate)},
    {"the_form_of_the_access_time_before_the_write_date",
     kOne,
     {{&EditedTexts::lastWriteDate, "1600"}, {&EditedTexts::lastAccessTime, "12:00:60"}},
     Blame(kAccess, kTime)},
    {"in_a_folder_pass_the_creation_date_before_the_access_time",
     kFolder,
     {{&EditedTexts::lastAccessTime, "12:00:60"}, {&EditedTexts::creationDate, "1600"}},
     Blame(kCreation, kDate)},
};

class EditedTimesVerdict : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(EditedTimesVerdict, GivesTheThreeTimesOrTheBoxToCorrect) {
    const VerdictCase& c = GetParam();
    EditedTexts texts = ValidTexts();
    // change.box binds before .*, so this assigns to the text the pointer names.
    for (const Change& change : c.changes) texts.*change.box = change.text;
    const FrenchRegional regional;
    // The offset holds all year: 08:15:30 in July is 07:15:30 UTC, with no summer time.
    const FixedOffsetTimeZone zone(60);
    const EditedVerdict verdict = ReadEditedTimes(texts, {c.scope}, regional, zone);
    if (c.blame) {
        const auto* blame = std::get_if<EditedBlame>(&verdict);
        // ASSERT rather than EXPECT: the pointer is null when the verdict holds the times, and the
        // lines below read through it.
        ASSERT_NE(blame, nullptr) << "the texts were read";
        EXPECT_EQ(static_cast<int>(blame->field), static_cast<int>(c.blame->field)) << "field";
        EXPECT_EQ(static_cast<int>(blame->part), static_cast<int>(c.blame->part)) << "part";
        return;
    }
    const auto* times = std::get_if<TimesChange>(&verdict);
    ASSERT_NE(times, nullptr) << "a box was blamed";
    ASSERT_TRUE(times->creation && times->lastAccess && times->lastWrite);
    EXPECT_EQ(UnixSeconds(*times->creation), c.utc.creation);
    EXPECT_EQ(UnixSeconds(*times->lastAccess), c.utc.lastAccess);
    EXPECT_EQ(UnixSeconds(*times->lastWrite), c.utc.lastWrite);
}

INSTANTIATE_TEST_SUITE_P(EditedTimes, EditedTimesVerdict, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<VerdictCase>& info) {
                             return std::string(info.param.name);
                         });

// A frame is a date with its time. Two are the same as the shown texts and stay empty in the
// change; the third has only its time edited, yet is read whole: 25/12/2007 09:05:00 is 08:05 UTC,
// 1'198'540'800 + 29'100 = 1'198'569'900.
TEST(EditedTimes, AFrameLeftAsShownIsLeftOutAndTheOthersRead) {
    const FrenchRegional regional;
    const FixedOffsetTimeZone zone(60);
    EditedTexts texts = ValidTexts();
    const EditedTexts shown = texts;
    texts.lastWriteTime = "09:05:00";
    const EditedVerdict verdict =
        ReadEditedTimes(texts, {EditScope::OneFile, true, shown}, regional, zone);
    const auto* change = std::get_if<TimesChange>(&verdict);
    ASSERT_NE(change, nullptr);
    EXPECT_FALSE(change->creation.has_value());
    EXPECT_FALSE(change->lastAccess.has_value());
    ASSERT_TRUE(change->lastWrite.has_value());
    EXPECT_EQ(UnixSeconds(*change->lastWrite), 1'198'569'900);
}

// The shown texts are a separate, equal set, so what counts is the text and not whether a box was
// touched. With all three frames left out the change is empty, which is a valid verdict and no
// blame.
TEST(EditedTimes, ATextEditedBackToWhatWasShownIsLeftOut) {
    const FrenchRegional regional;
    const FixedOffsetTimeZone zone(60);
    const EditedVerdict verdict =
        ReadEditedTimes(ValidTexts(), {EditScope::OneFile, true, ValidTexts()}, regional, zone);
    ASSERT_TRUE(std::get<TimesChange>(verdict).empty());
}

// The false in the options says that the creation time cannot be set. 99:99:99 would fail in
// either scope if it were looked at, so both scopes must skip the form check and the reading
// alike. With no shown texts given, the other two times are still read.
TEST(EditedTimes, ACreationTimeTheDiskCannotSetIsNeitherCheckedNorRead) {
    const FrenchRegional regional;
    const FixedOffsetTimeZone zone(60);
    EditedTexts texts = ValidTexts();
    texts.creationTime = "99:99:99";
    for (const EditScope scope : {EditScope::OneFile, EditScope::WholeFolder}) {
        const EditedVerdict verdict =
            ReadEditedTimes(texts, {scope, false, std::nullopt}, regional, zone);
        const auto* change = std::get_if<TimesChange>(&verdict);
        ASSERT_NE(change, nullptr);
        EXPECT_FALSE(change->creation.has_value());
        EXPECT_TRUE(change->lastAccess && change->lastWrite);
    }
}

// One change of clocks forward, as the zones keep it: `before` minutes east of UTC until
// `change` (UTC), `after` from then on. A wall time in the gap reads with the offset before.
class OneChangeZone : public TimeZone {
  public:
    // Offsets come in minutes and are kept in seconds, to be added to Unix seconds: -300 becomes
    // -18'000.
    OneChangeZone(std::int64_t change, int before, int after)
        : change_(change), before_(before * 60), after_(after * 60) {}
    // The wall time is counted as if it were UTC, then the later offset is tried first. Paris
    // 03:00:00 less 7'200 is the change itself, so that offset is kept. 02:30:00 less 7'200 falls
    // 1'800 short, so the earlier offset gives 01:30 UTC, which UtcToLocal turns into 03:30: a
    // skipped time does not come back as it was typed.
    FILETIME LocalToUtc(FILETIME local) const override {
        const std::int64_t wall = UnixSeconds(local);
        if (wall - after_ >= change_) return At(wall - after_);
        return At(wall - before_);
    }
    FILETIME UtcToLocal(FILETIME utc) const override {
        const std::int64_t instant = UnixSeconds(utc);
        return At(instant + (instant < change_ ? before_ : after_));
    }

  private:
    static FILETIME At(std::int64_t seconds) { return *FileTimeFromUnixSeconds(seconds); }
    std::int64_t change_;
    std::int64_t before_;
    std::int64_t after_;
};

struct SkippedCase {
    const char* name;
    OneChangeZone zone;
    const char* date;
    const char* skipped;  // a wall time the clocks jump over that night
    const char* kept;     // one just after
};
void PrintTo(const SkippedCase& c, std::ostream* os) { *os << c.name; }

class SkippedHour : public ::testing::TestWithParam<SkippedCase> {};

TEST_P(SkippedHour, IsRefusedInEachFieldAndTheHourAfterRead) {
    const SkippedCase& c = GetParam();
    const FrenchRegional regional;
    // Runs in step with names below: entry i of both must be the same field.
    const std::pair<std::string EditedTexts::*, std::string EditedTexts::*> fields[] = {
        {&EditedTexts::creationDate, &EditedTexts::creationTime},
        {&EditedTexts::lastAccessDate, &EditedTexts::lastAccessTime},
        {&EditedTexts::lastWriteDate, &EditedTexts::lastWriteTime}};
    const EditedField names[] = {kCreation, kAccess, kWrite};
    for (int i = 0; i < 3; ++i) {
        EditedTexts texts = ValidTexts();
        texts.*fields[i].first = c.date;
        texts.*fields[i].second = c.skipped;
        const EditedVerdict refused = ReadEditedTimes(texts, {kOne}, regional, c.zone);
        const auto* blame = std::get_if<EditedBlame>(&refused);
        ASSERT_NE(blame, nullptr) << i;
        EXPECT_TRUE(*blame == Blame(names[i], kTime)) << i;
        texts.*fields[i].second = c.kept;
        EXPECT_TRUE(
            std::holds_alternative<TimesChange>(ReadEditedTimes(texts, {kOne}, regional, c.zone)))
            << i;
    }
}

// New York's 02:59:59 is the last second of the gap: with the later offset it is 06:59:59 UTC, one
// second before the change.
INSTANTIATE_TEST_SUITE_P(Zones, SkippedHour,
                         ::testing::Values(
                             // Paris, 31 March 2024: 02:00 becomes 03:00 (01:00 UTC).
                             SkippedCase{"paris", OneChangeZone(1'711'846'800, 60, 120),
                                         "31/03/2024", "02:30:00", "03:00:00"},
                             // New York, 10 March 2024: 02:00 becomes 03:00 (07:00 UTC).
                             SkippedCase{"new_york", OneChangeZone(1'710'054'000, -300, -240),
                                         "10/03/2024", "02:59:59", "03:00:00"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavorel

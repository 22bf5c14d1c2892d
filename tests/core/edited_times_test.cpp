#include "core/edited_times.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "core/fixed_offset_time_zone.h"
#include "core/french_regional.h"

namespace tavorel {
namespace {

// Three valid fields, each its own day, so that a time read into the wrong field shows.
EditedTexts ValidTexts() {
    // Filled by position, so the order counts: date then time, for the creation, the last access
    // and the last write.
    return {"01/01/2001", "12:00:00", "14/07/2010", "08:15:30", "25/12/2007", "14:30:00"};
}
// The instants written, in UTC: the test's zone is one hour east of it.
struct Utc {
    // All three are Unix seconds.
    std::int64_t creation;
    std::int64_t lastAccess;
    std::int64_t lastWrite;
};
// ValidTexts less one hour: the creation written 12:00:00 is 11:00:00 UTC, that is 978'307'200 for
// the day plus 39'600.
constexpr Utc kValidUtc{978'346'800, 1'279'091'730, 1'198'589'400};

struct Change {
    // A pointer to a member, so that a row can name the box it changes and one loop can apply any
    // of them.
    std::string EditedTexts::*box;
    const char* text;
};

struct VerdictCase {
    const char* name;
    EditScope scope;
    // Applied to a fresh copy of ValidTexts. Their order has no bearing on the verdict, and some
    // rows list the later box first to show that the order of the checks is the reader's own.
    std::vector<Change> changes;
    std::optional<EditedBlame> blame;  // none: the three times are read, as below
    // Looked at when no blame is expected; rows that change nothing readable keep the default.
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
    for (const Change& change : c.changes) texts.*change.box = change.text;
    const FrenchRegional regional;
    const FixedOffsetTimeZone zone(60);
    const EditedVerdict verdict = ReadEditedTimes(texts, c.scope, regional, zone);
    if (c.blame) {
        const auto* blame = std::get_if<EditedBlame>(&verdict);
        ASSERT_NE(blame, nullptr) << "the texts were read";
        EXPECT_EQ(static_cast<int>(blame->field), static_cast<int>(c.blame->field)) << "field";
        EXPECT_EQ(static_cast<int>(blame->part), static_cast<int>(c.blame->part)) << "part";
        return;
    }
    const auto* times = std::get_if<FileTimes>(&verdict);
    ASSERT_NE(times, nullptr) << "a box was blamed";
    EXPECT_EQ(UnixSeconds(times->creation), c.utc.creation);
    EXPECT_EQ(UnixSeconds(times->lastAccess), c.utc.lastAccess);
    EXPECT_EQ(UnixSeconds(times->lastWrite), c.utc.lastWrite);
}

INSTANTIATE_TEST_SUITE_P(EditedTimes, EditedTimesVerdict, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<VerdictCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tavorel

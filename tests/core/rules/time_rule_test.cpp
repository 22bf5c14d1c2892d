#include "core/rules/time_rule.h"

#include <gtest/gtest.h>

#include "daylight_zones.h"

namespace tavorel {
namespace {

FILETIME Utc(DateTime value, std::uint64_t extraTicks = 0) {
    return FileTimeFromTicks(Ticks(*SystemTimeToFileTime(SystemTimeFromDateTime(value))) +
                             extraTicks);
}

// In the order the dialog shows them.
FileTimes Times(FILETIME creation, FILETIME lastWrite, FILETIME lastAccess) {
    return {creation, lastAccess, lastWrite};
}

const FileTimes kNow = Times(Utc({2018, 1, 2, 3, 4, 5}, 777), Utc({2018, 2, 3, 4, 5, 6}, 888),
                             Utc({2018, 3, 4, 5, 6, 7}, 999));

PreviewInput File(const char* name, DiskKind disk = DiskKind::Ext4,
                  TimesReading now = {FileFailure::None, kNow}) {
    return {std::string("/photos/") + name, now, disk};
}

struct RuleCase {
    const char* name;
    PreviewInput file;
    TimeRule rule;
    ChosenTimes chosen;
    DiskKind disk;
    RowMark mark;
    FileTimes kept;
};
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

TimeRule Offset(TimeOffset offset) { return {RuleKind::Offset, offset, {}}; }
TimeRule FromName() { return {RuleKind::NameDate, {}, {}}; }
TimeRule Copy(FileTimes times) { return {RuleKind::OtherFile, {}, times}; }
TimeRule FromCapture() { return {RuleKind::CaptureDate, {}, {}}; }
TimeRule FromOwn(TimeField field) { return {RuleKind::OwnTime, {}, {}, field}; }
TimeRule FromOrigin() { return {RuleKind::OtherFolder, {}, {}, TimeField::LastWrite, "/orig"}; }

PreviewInput WithCounterpart(const char* name, std::optional<FileTimes> times) {
    PreviewInput file = File(name);
    file.counterpart = times;
    file.counterpartOrigin = "/orig";
    return file;
}

PreviewInput WithUnreadCounterpart(const char* name, FileFailure failure, bool folder) {
    PreviewInput file = WithCounterpart(name, std::nullopt);
    file.counterpartUnread = {failure, folder};
    return file;
}

PreviewInput Captured(const char* name, std::optional<CaptureDate> date) {
    PreviewInput file = File(name);
    file.captured = date;
    file.captureRead = true;
    return file;
}

const FileTimes kOther = Times(Utc({2020, 5, 6, 7, 8, 9}, 5'555'555), Utc({2020, 5, 6, 7, 8, 11}),
                               Utc({2020, 5, 6, 7, 8, 13}));

class PreviewFileTable : public ::testing::TestWithParam<RuleCase> {};

TEST_P(PreviewFileTable, GivesTheRowShown) {
    const RuleCase& c = GetParam();
    static const auto paris = testing::DaylightZone::Paris();
    PreviewInput file = c.file;
    file.disk = c.disk;
    const PreviewRow row = PreviewFile(file, c.rule, c.chosen, {paris, DateOrder::DayMonthYear});
    EXPECT_EQ(row.mark, c.mark);
    if (c.rule.kind == RuleKind::OtherFolder) {
        EXPECT_EQ(row.failure, c.file.counterpartUnread.failure);
    }
    EXPECT_EQ(row.path, c.file.path);
    EXPECT_EQ(Ticks(row.kept.creation), Ticks(c.kept.creation));
    EXPECT_EQ(Ticks(row.kept.lastWrite), Ticks(c.kept.lastWrite));
    EXPECT_EQ(Ticks(row.kept.lastAccess), Ticks(c.kept.lastAccess));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PreviewFileTable,
    ::testing::Values(
        // The time chosen moves, its fraction of a second with it; the others stay as they are.
        RuleCase{"offset_moves_the_chosen_time_only",
                 File("a.jpg"),
                 Offset({0, 1, 0, 0, true}),
                 {false, true, false},
                 DiskKind::Ext4,
                 RowMark::None,
                 Times(kNow.creation, Utc({2018, 2, 3, 3, 5, 6}, 888), kNow.lastAccess)},
        RuleCase{"offset_on_fat_keeps_two_seconds",
                 File("a.jpg"),
                 Offset({0, 0, 0, 1, false}),
                 {false, true, true},
                 DiskKind::Fat,
                 RowMark::None,
                 Times(kNow.creation, Utc({2018, 2, 3, 4, 5, 6}), Utc({2018, 3, 3, 23, 0, 0}))},
        // 09:15 in Paris in July is 07:15 UTC.
        RuleCase{"name_gives_every_chosen_time",
                 File("IMG_20190714_091500.jpg"),
                 FromName(),
                 {true, true, true},
                 DiskKind::Ntfs,
                 RowMark::None,
                 Times(Utc({2019, 7, 14, 7, 15, 0}), Utc({2019, 7, 14, 7, 15, 0}),
                       Utc({2019, 7, 14, 7, 15, 0}))},
        // A zone in the name is that instant, whatever the user's own zone says.
        RuleCase{"name_with_its_zone_is_that_instant",
                 File("20190714T091500+0530.jpg"),
                 FromName(),
                 {false, true, false},
                 DiskKind::Ext4,
                 RowMark::None,
                 Times(kNow.creation, Utc({2019, 7, 14, 3, 45, 0}), kNow.lastAccess)},
        RuleCase{"name_in_utc",
                 File("PXL_20191225T091500Z.jpg"),
                 FromName(),
                 {false, true, false},
                 DiskKind::Ext4,
                 RowMark::None,
                 Times(kNow.creation, Utc({2019, 12, 25, 9, 15, 0}), kNow.lastAccess)},
        RuleCase{"name_with_a_time_that_cannot_exist",
                 File("IMG_20190714_250000.jpg"),
                 FromName(),
                 {false, true, false},
                 DiskKind::Ext4,
                 RowMark::NoDate,
                 kNow},
        // Another time of the same file, its fraction of a second with it; FAT keeps what it
        // can of each.
        RuleCase{"creation_from_the_last_write",
                 File("copie.jpg"),
                 FromOwn(TimeField::LastWrite),
                 {true, false, false},
                 DiskKind::Ntfs,
                 RowMark::None,
                 Times(kNow.lastWrite, kNow.lastWrite, kNow.lastAccess)},
        RuleCase{"last_write_and_access_from_the_creation",
                 File("copie.jpg"),
                 FromOwn(TimeField::Creation),
                 {false, true, true},
                 DiskKind::Ext4,
                 RowMark::None,
                 Times(kNow.creation, kNow.creation, kNow.creation)},
        RuleCase{"last_write_from_the_last_access_on_fat",
                 File("copie.jpg"),
                 FromOwn(TimeField::LastAccess),
                 {false, true, false},
                 DiskKind::Fat,
                 RowMark::None,
                 Times(kNow.creation, Utc({2018, 3, 4, 5, 6, 6}), kNow.lastAccess)},
        // The file of the same name in the other folder gives each chosen time, its fraction
        // of a second with it; a file without one is marked and left alone.
        RuleCase{"times_of_the_file_of_the_same_name",
                 WithCounterpart("a.jpg", kOther),
                 FromOrigin(),
                 {true, true, false},
                 DiskKind::Ntfs,
                 RowMark::None,
                 Times(kOther.creation, kOther.lastWrite, kNow.lastAccess)},
        RuleCase{"no_file_of_the_same_name",
                 WithCounterpart("new.jpg", std::nullopt),
                 FromOrigin(),
                 {false, true, false},
                 DiskKind::Ext4,
                 RowMark::NoCounterpart,
                 kNow},
        // One that is there but could not be read is not taken for none.
        RuleCase{"a_file_of_the_same_name_that_cannot_be_read",
                 WithUnreadCounterpart("a.jpg", FileFailure::AccessDenied, false),
                 FromOrigin(),
                 {false, true, false},
                 DiskKind::Ext4,
                 RowMark::CounterpartUnreadable,
                 kNow},
        RuleCase{"a_folder_on_the_way_there_that_cannot_be_listed",
                 WithUnreadCounterpart("sub/a.jpg", FileFailure::Other, true),
                 FromOrigin(),
                 {false, true, false},
                 DiskKind::Ext4,
                 RowMark::CounterpartFolderUnreadable,
                 kNow},
        RuleCase{"name_without_a_date",
                 File("vacances.jpg"),
                 FromName(),
                 {false, true, false},
                 DiskKind::Ext4,
                 RowMark::NoDate,
                 kNow},
        RuleCase{"name_with_two_readings",
                 File("Scan 07-08-2019.pdf"),
                 FromName(),
                 {false, true, false},
                 DiskKind::Ext4,
                 RowMark::Ambiguous,
                 kNow},
        RuleCase{"name_older_than_fat",
                 File("Scan 14-07-1975.pdf"),
                 FromName(),
                 {false, true, false},
                 DiskKind::Fat,
                 RowMark::OutOfRange,
                 kNow},
        // The camera's offset says the instant; without one, Paris's own offset that day.
        RuleCase{"capture_date_with_its_offset",
                 Captured("IMG_0001.JPG", CapturedAtInstant{Utc({2019, 7, 14, 9, 15, 0})}),
                 FromCapture(),
                 {false, true, false},
                 DiskKind::Ext4,
                 RowMark::None,
                 Times(kNow.creation, Utc({2019, 7, 14, 9, 15, 0}), kNow.lastAccess)},
        RuleCase{
            "capture_date_as_local_time_in_summer",
            Captured("IMG_0002.JPG", CapturedAtWallClock{{2019, 7, 14, 9, 15, 0}}),
            FromCapture(),
            {true, true, false},
            DiskKind::Ntfs,
            RowMark::None,
            Times(Utc({2019, 7, 14, 7, 15, 0}), Utc({2019, 7, 14, 7, 15, 0}), kNow.lastAccess)},
        RuleCase{"capture_date_as_local_time_in_winter",
                 Captured("IMG_0003.JPG", CapturedAtWallClock{{2019, 12, 25, 9, 15, 0}}),
                 FromCapture(),
                 {false, true, false},
                 DiskKind::Ext4,
                 RowMark::None,
                 Times(kNow.creation, Utc({2019, 12, 25, 8, 15, 0}), kNow.lastAccess)},
        RuleCase{"capture_date_none",
                 Captured("notes.txt", std::nullopt),
                 FromCapture(),
                 {false, true, false},
                 DiskKind::Ext4,
                 RowMark::NoCaptureDate,
                 kNow},
        // Every real date the disk cannot keep gets the same verdict, whatever its year.
        RuleCase{"capture_date_before_file_times",
                 Captured("old.jpg", CapturedAtWallClock{{1000, 1, 1, 0, 0, 0}}),
                 FromCapture(),
                 {false, true, false},
                 DiskKind::Ext4,
                 RowMark::OutOfRange,
                 kNow},
        RuleCase{"capture_date_in_the_year_9999",
                 Captured("late.jpg", CapturedAtInstant{Utc({9999, 12, 31, 22, 59, 59})}),
                 FromCapture(),
                 {false, true, false},
                 DiskKind::Ext4,
                 RowMark::OutOfRange,
                 kNow},
        RuleCase{"capture_date_older_than_fat",
                 Captured("scan.tif", CapturedAtWallClock{{1975, 7, 14, 9, 15, 0}}),
                 FromCapture(),
                 {false, true, false},
                 DiskKind::Fat,
                 RowMark::OutOfRange,
                 kNow},
        RuleCase{"other_file_exactly",
                 File("a.jpg"),
                 Copy(kOther),
                 {true, true, false},
                 DiskKind::Ntfs,
                 RowMark::None,
                 Times(kOther.creation, kOther.lastWrite, kNow.lastAccess)},
        RuleCase{"other_file_on_fat",
                 File("a.jpg"),
                 Copy(kOther),
                 {true, true, false},
                 DiskKind::Fat,
                 RowMark::None,
                 Times(Utc({2020, 5, 6, 7, 8, 9}, 5'500'000), Utc({2020, 5, 6, 7, 8, 10}),
                       kNow.lastAccess)},
        RuleCase{"offset_past_9999",
                 File("a.jpg"),
                 Offset({3'000'000, 0, 0, 0, false}),
                 {false, true, false},
                 DiskKind::Ext4,
                 RowMark::OutOfRange,
                 kNow},
        RuleCase{"unreadable_file",
                 File("a.jpg", DiskKind::Ext4, {FileFailure::NotFound, {}}),
                 Offset({1, 0, 0, 0, false}),
                 {false, true, false},
                 DiskKind::Ext4,
                 RowMark::Unreadable,
                 FileTimes{}},
        // 23:30 UTC on the last day of 9999 is already the year 10000 in Paris, which no box
        // shows: the file is unreadable, as one whose time is past 9999 in UTC, even for a rule
        // that would move another of its times.
        RuleCase{"a_time_the_zone_takes_past_9999",
                 File("a.jpg", DiskKind::Btrfs,
                      {FileFailure::None,
                       Times(kNow.creation, kNow.lastWrite, Utc({9999, 12, 31, 23, 30, 0}))}),
                 Offset({0, 1, 0, 0, true}),
                 {false, true, false},
                 DiskKind::Btrfs,
                 RowMark::Unreadable,
                 Times(kNow.creation, kNow.lastWrite, Utc({9999, 12, 31, 23, 30, 0}))},
        RuleCase{"a_shift_that_the_zone_takes_past_9999",
                 File("a.jpg", DiskKind::Btrfs,
                      {FileFailure::None,
                       Times(kNow.creation, Utc({9999, 12, 31, 22, 30, 0}), kNow.lastAccess)}),
                 Offset({0, 1, 0, 0, false}),
                 {false, true, false},
                 DiskKind::Btrfs,
                 RowMark::OutOfRange,
                 Times(kNow.creation, Utc({9999, 12, 31, 22, 30, 0}), kNow.lastAccess)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreviewFile, KeepsTheNanosecondsWhereTheTimeAndTheDiskHaveThem) {
    static const auto paris = testing::DaylightZone::Paris();
    PreviewInput file = File("IMG_20190714_091500.jpg");
    file.now.times.beyondTicks = {0, 0, 42};
    const ChosenTimes write{false, true, false};
    const PreviewContext context{paris, DateOrder::DayMonthYear};
    EXPECT_EQ(
        PreviewFile(file, Offset({0, 1, 0, 0, false}), write, context).kept.beyondTicks.lastWrite,
        42);
    EXPECT_EQ(PreviewFile(file, FromName(), write, context).kept.beyondTicks.lastWrite, 0);
    file.disk = DiskKind::Fat;
    EXPECT_EQ(
        PreviewFile(file, Offset({0, 1, 0, 0, false}), write, context).kept.beyondTicks.lastWrite,
        0);
}

TEST(PreviewTotals, CountEachMarkAndTheFilesThatChange) {
    static const auto paris = testing::DaylightZone::Paris();
    const PreviewContext context{paris, DateOrder::DayMonthYear};
    std::vector<PreviewRow> rows;
    for (const char* name : {"IMG_20190714_091500.jpg", "IMG_20190715_091500.jpg", "notes.txt",
                             "Scan 07-08-2019.pdf"}) {
        rows.push_back(PreviewFile(File(name), FromName(), {false, true, false}, context));
    }
    const PreviewTotals totals = TotalsOf(rows);
    EXPECT_EQ(totals.files, 4u);
    EXPECT_EQ(totals.changing, 2u);
    EXPECT_EQ(totals.noDate, 1u);
    EXPECT_EQ(totals.ambiguous, 1u);
}

TEST(KeptOtherwise, NamesOnlyTheChosenTimesThatDiffer) {
    static const auto paris = testing::DaylightZone::Paris();
    const PreviewRow row = PreviewFile(File("a.jpg"), Offset({0, 1, 0, 0, false}),
                                       {false, true, true}, {paris, DateOrder::DayMonthYear});
    FileTimes read = row.kept;
    EXPECT_TRUE(KeptOtherwise(row, read).empty());
    read.creation = Utc({2000, 1, 1, 0, 0, 0});  // not chosen: not looked at
    EXPECT_TRUE(KeptOtherwise(row, read).empty());
    read.lastAccess = Utc({2000, 1, 1, 0, 0, 0});
    EXPECT_EQ(KeptOtherwise(row, read), std::vector<TimeField>{TimeField::LastAccess});
}

}  // namespace
}  // namespace tavorel

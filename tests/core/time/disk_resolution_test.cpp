/*
 * Checks what time a disk would hold when asked to store a given one, by kind of disk and by which
 * of the file's times it is. KeptTime either rounds the wanted time down to the disk's step or
 * returns nothing when the disk cannot hold it. A daylight-saving zone takes part because FAT
 * keeps last access as a local day. A last test maps file system names to the kinds used here.
 */
#include "core/time/disk_resolution.h"

#include <gtest/gtest.h>

#include "core/time/fixed_offset_time_zone.h"
#include "daylight_zones.h"

namespace tavorel {
namespace {

// The conversion's result is dereferenced unchecked, so value must be a real date within the
// FILETIME range. extraTicks adds units of 100 ns below the second.
FILETIME Utc(DateTime value, std::uint64_t extraTicks = 0) {
    return FileTimeFromTicks(Ticks(*SystemTimeToFileTime(SystemTimeFromDateTime(value))) +
                             extraTicks);
}

struct KeptCase {
    const char* name;
    DiskKind kind;
    TimeField field;
    FILETIME wanted;
    // Empty where the disk cannot hold the wanted time, which is different from holding it
    // rounded.
    std::optional<FILETIME> kept;
};
void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

class KeptTimeTable : public ::testing::TestWithParam<KeptCase> {};

TEST_P(KeptTimeTable, GivesWhatTheDiskHolds) {
    const KeptCase& c = GetParam();
    // Static, so the zone is built at the first case and shared by the later ones in the same
    // process.
    static const auto paris = testing::DaylightZone::Paris();
    const auto kept = KeptTime(c.kind, c.field, c.wanted, paris);
    // Stops on a mismatch, so the comparison below never dereferences an empty value.
    ASSERT_EQ(kept.has_value(), c.kept.has_value());
    if (kept) {
        // Ticks are compared, not seconds, as several cases differ only below the second.
        EXPECT_EQ(Ticks(*kept), Ticks(*c.kept));
    }
}

// The odd second matters: 12:00:01.12 is nearer to 12:00:02, so a result of 12:00:00 shows that
// two-second steps round down.
constexpr DateTime kNoon{2019, 7, 14, 12, 0, 1};
constexpr std::uint64_t kOdd = 1'234'567;  // 0.1234567 s

// A step of 10 ms is 100,000 ticks, so 1,234,567 becomes 1,200,000. In winter Paris is one hour
// ahead: noon UTC on 14 January belongs to the local day that began at 23:00 UTC on the 13th. The
// same disk can differ by field, as FAT does for creation, write and access. Dates beyond a disk's
// range are refused, not moved to its nearest end.
INSTANTIATE_TEST_SUITE_P(
    Disks, KeptTimeTable,
    ::testing::Values(KeptCase{"ext4_keeps_every_tick", DiskKind::Ext4, TimeField::LastWrite,
                               Utc(kNoon, kOdd), Utc(kNoon, kOdd)},
                      KeptCase{"ext4_from_1901", DiskKind::Ext4, TimeField::LastWrite,
                               Utc({1901, 12, 14, 0, 0, 0}), Utc({1901, 12, 14, 0, 0, 0})},
                      KeptCase{"ext4_not_before_1901", DiskKind::Ext4, TimeField::LastWrite,
                               Utc({1901, 12, 13, 0, 0, 0}), std::nullopt},
                      KeptCase{"ext4_not_after_2446", DiskKind::Ext4, TimeField::LastAccess,
                               Utc({2446, 5, 11, 0, 0, 0}), std::nullopt},
                      KeptCase{"tmpfs_to_9999", DiskKind::Tmpfs, TimeField::LastWrite,
                               Utc({9999, 12, 31, 23, 59, 59}), Utc({9999, 12, 31, 23, 59, 59})},
                      KeptCase{"ntfs_keeps_100_ns", DiskKind::Ntfs, TimeField::Creation,
                               Utc(kNoon, kOdd), Utc(kNoon, kOdd)},
                      KeptCase{"ntfs_from_1601", DiskKind::Ntfs, TimeField::Creation,
                               Utc({1601, 1, 1, 0, 0, 0}), Utc({1601, 1, 1, 0, 0, 0})},
                      KeptCase{"fat_write_to_two_seconds", DiskKind::Fat, TimeField::LastWrite,
                               Utc(kNoon, kOdd), Utc({2019, 7, 14, 12, 0, 0})},
                      KeptCase{"fat_creation_to_10_ms", DiskKind::Fat, TimeField::Creation,
                               Utc(kNoon, kOdd), Utc(kNoon, 1'200'000)},
                      // 23:30 UTC is 01:30 on the 15th in Paris: the access keeps local midnight.
                      KeptCase{"fat_access_to_the_local_day", DiskKind::Fat, TimeField::LastAccess,
                               Utc({2019, 7, 14, 23, 30, 0}), Utc({2019, 7, 14, 22, 0, 0})},
                      KeptCase{"fat_access_in_winter", DiskKind::Fat, TimeField::LastAccess,
                               Utc({2019, 1, 14, 12, 0, 0}), Utc({2019, 1, 13, 23, 0, 0})},
                      KeptCase{"fat_not_before_1980", DiskKind::Fat, TimeField::LastWrite,
                               Utc({1979, 12, 31, 12, 0, 0}), std::nullopt},
                      KeptCase{"fat_not_after_2107", DiskKind::Fat, TimeField::LastWrite,
                               Utc({2108, 1, 1, 12, 0, 0}), std::nullopt},
                      KeptCase{"exfat_write_to_10_ms", DiskKind::ExFat, TimeField::LastWrite,
                               Utc(kNoon, kOdd), Utc(kNoon, 1'200'000)},
                      KeptCase{"exfat_access_to_two_seconds", DiskKind::ExFat,
                               TimeField::LastAccess, Utc(kNoon, kOdd),
                               Utc({2019, 7, 14, 12, 0, 0})}),
    [](const auto& info) { return std::string(info.param.name); });

// Several names may lead to one kind, as vfat and FAT32 do, and fuseblk counts as NTFS. A name
// that is not known, or an empty one, gives Unknown rather than a guess.
TEST(DiskKindFromName, ReadsTheNamesSystemsGive) {
    const struct {
        const char* name;
        DiskKind kind;
    } cases[] = {{"ext4", DiskKind::Ext4},    {"xfs", DiskKind::Xfs},   {"btrfs", DiskKind::Btrfs},
                 {"tmpfs", DiskKind::Tmpfs},  {"NTFS", DiskKind::Ntfs}, {"fuseblk", DiskKind::Ntfs},
                 {"vfat", DiskKind::Fat},     {"FAT32", DiskKind::Fat}, {"exFAT", DiskKind::ExFat},
                 {"nfs4", DiskKind::Unknown}, {"", DiskKind::Unknown}};
    for (const auto& c : cases) EXPECT_EQ(DiskKindFromName(c.name), c.kind) << c.name;
}

}  // namespace
}  // namespace tavorel

/*
 * Foretells what a file system will make of a time written to it. DiskKindFromName turns the
 * system's name for the file system into a kind, and KeptTime finds that kind's row in one
 * constant table. The time is then moved to the disk's own clock, checked against the range, cut
 * down to the field's step and moved back to UTC. Nothing is kept between calls.
 */
#include "core/time/disk_resolution.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace tavorel {
namespace {

// A FILETIME holds nothing finer than one tick, so this step cuts nothing, even for disks that
// store nanoseconds.
constexpr std::uint64_t kTick = 1;
constexpr std::uint64_t kTenMilliseconds = 100'000;
constexpr std::uint64_t kTwoSeconds = 2 * kTicksPerSecond;
constexpr std::uint64_t kDay = 86'400 * kTicksPerSecond;

enum class Clock { Utc, Local };

// The three steps are in ticks of 100 ns; both ends of the range are included.
struct Resolution {
    DiskKind kind;
    std::uint64_t creation;
    std::uint64_t lastWrite;
    std::uint64_t lastAccess;
    Clock clock;
    std::int64_t firstUnixSecond;  // the range kept, on the disk's own clock
    std::int64_t lastUnixSecond;
};

constexpr std::int64_t k1601 = -kSecondsFrom1601To1970;
constexpr std::int64_t k9999 = 253'402'300'799;
// Signed 32-bit seconds and the extra epoch bits of ext4's large inodes: 1901 to 2446.
constexpr std::int64_t k1901 = -2'147'483'648;
constexpr std::int64_t k2446 = 15'032'385'535;
// XFS's large timestamps, the default since 2021: 1901 to 2486.
constexpr std::int64_t k2486 = 16'299'260'424;
// FAT stores the year as seven bits counted from 1980, so the last one is 1980 + 127 = 2107.
constexpr std::int64_t k1980 = 315'532'800;
constexpr std::int64_t k2107 = 4'354'819'199;

// Each DiskKind needs a row here, because KeptTime uses the result of its search without checking
// for the end.
constexpr std::array kResolutions{
    Resolution{DiskKind::Ext4, kTick, kTick, kTick, Clock::Utc, k1901, k2446},
    Resolution{DiskKind::Xfs, kTick, kTick, kTick, Clock::Utc, k1901, k2486},
    Resolution{DiskKind::Btrfs, kTick, kTick, kTick, Clock::Utc, k1601, k9999},
    Resolution{DiskKind::Tmpfs, kTick, kTick, kTick, Clock::Utc, k1601, k9999},
    Resolution{DiskKind::Ntfs, kTick, kTick, kTick, Clock::Utc, k1601, k9999},
    Resolution{DiskKind::Fat, kTenMilliseconds, kTwoSeconds, kDay, Clock::Local, k1980, k2107},
    Resolution{DiskKind::ExFat, kTenMilliseconds, kTenMilliseconds, kTwoSeconds, Clock::Local,
               k1980, k2107},
    Resolution{DiskKind::Unknown, kTick, kTick, kTick, Clock::Utc, k1601, k9999},
};

// Folds ASCII letters only, whatever the locale; other bytes pass unchanged.
std::string Lower(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return lower;
}

}  // namespace

DiskKind DiskKindFromName(std::string_view name) {
    struct Name {
        std::string_view name;
        DiskKind kind;
    };
    // fuseblk is most often ntfs-3g; cifs and smb3 keep what the server's disk keeps, most
    // often NTFS.
    static constexpr std::array kNames{
        Name{"ext2", DiskKind::Ext4},    Name{"ext3", DiskKind::Ext4},
        Name{"ext4", DiskKind::Ext4},    Name{"xfs", DiskKind::Xfs},
        Name{"btrfs", DiskKind::Btrfs},  Name{"tmpfs", DiskKind::Tmpfs},
        Name{"ntfs", DiskKind::Ntfs},    Name{"ntfs3", DiskKind::Ntfs},
        Name{"fuseblk", DiskKind::Ntfs}, Name{"cifs", DiskKind::Ntfs},
        Name{"smb3", DiskKind::Ntfs},    Name{"refs", DiskKind::Ntfs},
        Name{"vfat", DiskKind::Fat},     Name{"msdos", DiskKind::Fat},
        Name{"fat", DiskKind::Fat},      Name{"fat12", DiskKind::Fat},
        Name{"fat16", DiskKind::Fat},    Name{"fat32", DiskKind::Fat},
        Name{"exfat", DiskKind::ExFat},
    };
    // The names in the table must be written in lower case, or they would never match.
    const std::string lower = Lower(name);
    for (const Name& known : kNames) {
        if (known.name == lower) return known.kind;
    }
    return DiskKind::Unknown;
}

std::optional<FILETIME> KeptTime(DiskKind kind, TimeField field, FILETIME wanted,
                                 const TimeZone& timeZone) {
    const auto found = std::find_if(kResolutions.begin(), kResolutions.end(),
                                    [kind](const Resolution& r) { return r.kind == kind; });
    const Resolution& r = *found;
    const std::uint64_t step = field == TimeField::Creation    ? r.creation
                               : field == TimeField::LastWrite ? r.lastWrite
                                                               : r.lastAccess;
    const FILETIME onDisk = r.clock == Clock::Local ? timeZone.UtcToLocal(wanted) : wanted;
    // For a local disk this counts wall-clock seconds as if they were UTC, which is how the limits
    // for 1980 and 2107 are written.
    const std::int64_t seconds = UnixSeconds(onDisk);
    if (seconds < r.firstUnixSecond || seconds > r.lastUnixSecond) return std::nullopt;
    // Ticks start at a midnight, so the remainder by a day is the time of day. With FAT's
    // two-second step, a last write at 12:00:05.5 loses 1.5 seconds and becomes 12:00:04.
    const FILETIME kept = FileTimeFromTicks(Ticks(onDisk) - Ticks(onDisk) % step);
    // A time already on a step skips the way back through local time, which could give another
    // instant in an hour that the clocks repeat.
    if (kept == onDisk) return wanted;
    return r.clock == Clock::Local ? timeZone.LocalToUtc(kept) : kept;
}

}  // namespace tavorel

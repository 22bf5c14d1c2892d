#pragma once

// What a disk keeps of a time it is given. Each kind of file system stores times in its own
// steps and range: ext4, XFS, Btrfs and tmpfs to the nanosecond, NTFS to 100 ns, FAT its last
// write to 2 seconds, its last access to the day and its creation to 10 ms, exFAT to 10 ms
// with its last access to 2 seconds. FAT and exFAT keep local wall-clock times from 1980 to
// 2107, so their day starts at local midnight. A time is cut down to the step, never rounded
// up, as the Linux drivers do.

#include <optional>
#include <string_view>

#include "core/time/file_time.h"
#include "core/time/time_zone.h"

namespace tavorel {

enum class DiskKind { Ext4, Xfs, Btrfs, Tmpfs, Ntfs, Fat, ExFat, Unknown };

enum class TimeField { Creation, LastWrite, LastAccess };

// From the name the system gives the file system ("ext4", "vfat", "NTFS", "FAT32", "exfat",
// "fuseblk", ...), in any case. An unknown name is Unknown, taken to keep every tick: what it
// really kept is read back after writing.
[[nodiscard]] DiskKind DiskKindFromName(std::string_view name);

// The value the disk will hold once `wanted` is written as `field`; nothing when the disk
// cannot hold that date at all.
[[nodiscard]] std::optional<FILETIME> KeptTime(DiskKind kind, TimeField field, FILETIME wanted,
                                               const TimeZone& timeZone);

}  // namespace tavorel

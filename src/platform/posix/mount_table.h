#pragma once

// The mounted file systems offered as drives, read from /proc/self/mountinfo.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/file_system_values.h"

namespace tavorel {

struct MountEntry {
    std::string mountPoint;
    std::string type;
    std::string source;
};

// The lines of a mountinfo text, in mount order, escapes ("\040" for a blank) decoded.
[[nodiscard]] std::vector<MountEntry> ParseMountInfo(std::string_view text);

// Those where a user keeps files: a mount point mounted over keeps only its last mount, pseudo
// and system file systems are left out, and the root comes first.
[[nodiscard]] std::vector<MountEntry> MountsHoldingFiles(const std::vector<MountEntry>& mounts);

// "\x20" and the like in the names udev gives to /dev/disk/by-label entries.
[[nodiscard]] std::string DecodeUdevName(std::string_view name);

// `labels` maps a device path to its label; a drive shows it after its mount point.
[[nodiscard]] std::vector<Drive> DrivesFromMounts(const std::vector<MountEntry>& mounts,
                                                  const std::map<std::string, std::string>& labels);

}  // namespace tavorel

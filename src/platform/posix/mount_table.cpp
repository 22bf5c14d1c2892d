/*
 * Turns mountinfo text into the drives a user can pick, in three stages that the caller chains.
 * ParseMountInfo cuts each line into fields and decodes the escapes, MountsHoldingFiles collapses
 * stacked mounts and drops system trees, and DrivesFromMounts adds the labels. The functions share
 * no state and do no I/O, so the caller may adjust the entries between stages. By the last stage,
 * each source must match a key of the label map exactly to get its label.
 */
#include "mount_table.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace tavorel {
namespace {

// The views point into the line, so the text behind it must outlive them. Runs of blanks yield no
// empty fields.
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (start < line.size()) {
        const std::size_t end = std::min(line.find(' ', start), line.size());
        if (end > start) fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }

// The kernel writes a blank, tab, line feed and backslash of a path as three octal digits.
std::string DecodeMountField(std::string_view field) {
    std::string decoded;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // \040 gives 0 * 64 + 4 * 8 + 0 = 32, a blank; an escape cut short is copied as it stands.
        if (field[i] == '\\' && i + 3 < field.size() && IsOctalDigit(field[i + 1]) &&
            IsOctalDigit(field[i + 2]) && IsOctalDigit(field[i + 3])) {
            decoded += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                         (field[i + 3] - '0'));
            // Skipping the digits keeps decoded text from being decoded twice: \134040 becomes
            // \040, not a blank.
            i += 3;
        } else {
            decoded += field[i];
        }
    }
    return decoded;
}

// The slash test compares whole path components: /dev/shm is under /dev, /devices is not.
bool IsUnder(std::string_view path, std::string_view folder) {
    return path == folder ||
           (path.size() > folder.size() && path.substr(0, folder.size()) == folder &&
            path[folder.size()] == '/');
}

constexpr std::array<std::string_view, 30> kPseudoTypes = {
    "proc",        "sysfs",       "devtmpfs",        "devpts",
    "cgroup",      "cgroup2",     "cpuset",          "securityfs",
    "debugfs",     "tracefs",     "pstore",          "bpf",
    "mqueue",      "hugetlbfs",   "fusectl",         "configfs",
    "binfmt_misc", "autofs",      "efivarfs",        "rpc_pipefs",
    "nsfs",        "selinuxfs",   "ramfs",           "nfsd",
    "fuse.lxcfs",  "fuse.portal", "fuse.gvfsd-fuse", "fuse.snapfuse",
    "sockfs",      "pipefs",
};

bool HoldsFiles(const MountEntry& mount) {
    const std::string_view point = mount.mountPoint;
    const std::string_view type = mount.type;
    if (std::find(kPseudoTypes.begin(), kPseudoTypes.end(), type) != kPseudoTypes.end()) {
        return false;
    }
    // The system's own trees; removable media mounted under /run/media are the user's.
    if (IsUnder(point, "/proc") || IsUnder(point, "/sys") || IsUnder(point, "/dev")) return false;
    if (IsUnder(point, "/run") && !IsUnder(point, "/run/media")) return false;
    // Memory file systems hold the system's run-time files, except a /tmp in memory.
    if (type == "tmpfs") return point == "/tmp";
    // Containers' layered roots are the machine's root; other layers are their inner parts.
    if (type == "overlay") return point == "/";
    // Application images of snap.
    if (type == "squashfs") return !IsUnder(point, "/snap") && !IsUnder(point, "/var/lib/snapd");
    return true;
}

// -1 marks a character that is no hex digit; DecodeUdevName tests for it before combining two
// values.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::vector<MountEntry> ParseMountInfo(std::string_view text) {
    std::vector<MountEntry> mounts;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const auto fields = SplitFields(text.substr(start, end - start));
        start = end + 1;
        // id parent major:minor root mount-point options [optional...] - type source options
        const auto separator = std::find(fields.begin(), fields.end(), "-");
        // Six fields come before the separator and at least type and source after it. The check
        // keeps the indexing below in bounds, and a line failing it is skipped.
        if (fields.size() < 5 || separator == fields.end() || fields.end() - separator < 3 ||
            separator - fields.begin() < 6) {
            continue;
        }
        mounts.push_back(MountEntry{DecodeMountField(fields[4]), DecodeMountField(separator[1]),
                                    DecodeMountField(separator[2])});
    }
    return mounts;
}

std::vector<MountEntry> MountsHoldingFiles(const std::vector<MountEntry>& mounts) {
    std::vector<MountEntry> visible;
    // Collapse before filtering: with a tmpfs mounted over an ext4 disk at /mnt, filtering first
    // would drop the tmpfs and offer the disk it hides.
    for (const MountEntry& mount : mounts) {
        const auto same = std::find_if(visible.begin(), visible.end(), [&](const MountEntry& m) {
            return m.mountPoint == mount.mountPoint;
        });
        if (same != visible.end()) {
            *same = mount;  // mounted over: only the last one is seen
        } else {
            visible.push_back(mount);
        }
    }
    std::vector<MountEntry> kept;
    std::copy_if(visible.begin(), visible.end(), std::back_inserter(kept), HoldsFiles);
    // Stable, so the other mounts keep their order behind the root.
    std::stable_partition(kept.begin(), kept.end(),
                          [](const MountEntry& m) { return m.mountPoint == "/"; });
    return kept;
}

std::string DecodeUdevName(std::string_view name) {
    std::string decoded;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' &&
            HexValue(name[i + 2]) >= 0 && HexValue(name[i + 3]) >= 0) {
            // \x20 gives 2 * 16 + 0 = 32, a blank. A multi-byte character written as several
            // escapes is rebuilt byte by byte.
            decoded += static_cast<char>(HexValue(name[i + 2]) * 16 + HexValue(name[i + 3]));
            i += 3;
        } else {
            decoded += name[i];
        }
    }
    return decoded;
}

std::vector<Drive> DrivesFromMounts(const std::vector<MountEntry>& mounts,
                                    const std::map<std::string, std::string>& labels) {
    std::vector<Drive> drives;
    for (const MountEntry& mount : mounts) {
        Drive drive{mount.mountPoint, mount.mountPoint};
        const auto label = labels.find(mount.source);
        // Only `display` gets the label, as in "/mnt/usb [BACKUP]"; the drive's other member keeps
        // the bare mount point.
        if (label != labels.end() && !label->second.empty()) {
            drive.display += " [" + label->second + "]";
        }
        drives.push_back(std::move(drive));
    }
    return drives;
}

}  // namespace tavorel

#pragma once

// What the window's tests check on the disk, read and set with the system's own calls rather
// than through the program's services, so that a test sees what the program really did. One
// source file per system, chosen by the build (posix/, win32/).

#include <QString>
#include <cstdint>

#include "wine.h"

namespace tavorel::testing {

// A file's last-access and last-write times, in whole seconds since 1970 (UTC).
struct DiskTimes {
    std::int64_t access = 0;
    std::int64_t write = 0;
};
[[nodiscard]] bool SetDiskTimes(const QString& path, DiskTimes times);
[[nodiscard]] DiskTimes ReadDiskTimes(const QString& path);

// The same to the precision the system keeps, in nanoseconds since 1970 (UTC): every
// nanosecond on Linux, whole 100 ns steps on Windows (a Windows set rounds down to one).
struct ExactDiskTimes {
    std::int64_t access = 0;
    std::int64_t write = 0;
    friend bool operator==(const ExactDiskTimes&, const ExactDiskTimes&) = default;
};
[[nodiscard]] bool SetExactDiskTimes(const QString& path, ExactDiskTimes times);
[[nodiscard]] ExactDiskTimes ReadExactDiskTimes(const QString& path);

// Read-only as the system has it: no write permission for anyone on Linux, the attribute on
// Windows.
[[nodiscard]] bool MakeReadOnly(const QString& path, bool readOnly);
[[nodiscard]] bool IsReadOnlyOnDisk(const QString& path);
// Everything the system keeps of a file's protection (Linux permission bits, Windows attribute
// bits): a change to the times must leave it as it was.
[[nodiscard]] std::uint32_t ProtectionOnDisk(const QString& path);

// Hidden as the system has it: listed in the folder's .hidden file on Linux (other names kept),
// the attribute on Windows.
[[nodiscard]] bool MakeHidden(const QString& path, bool hidden);
[[nodiscard]] bool IsHiddenOnDisk(const QString& path);

// Lets everything under the folder be removed again, whatever a test made read-only.
void MakeRemovable(const QString& folder);

}  // namespace tavorel::testing
